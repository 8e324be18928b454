// Recurring the selected entry into the months ahead: the copies' day,
// payment type, amounts and check mark, their sorting, the save, and the
// refusals that change nothing.
#include <gtest/gtest.h>

#include "ledger/monthlylist.h"
#include "ledger/recur.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "support/ledger_fixture.h"

namespace {

using CXM::RecurAmounts;
using CXM::RecurPayment;

class Recur : public fixtures::LedgerTest {
 protected:
  // Shows month `month` with entry `select` selected, as the main window does.
  void show(int64_t month, int select) {
    // The month is set before the list is built, and the row is chosen last, so `select` counts
    // rows of the new month's list; -1 leaves nothing selected.
    CXM::period = month;
    CXM::getnewmonth();
    CXM::generatethelist(-1);
    platform.monthly.setSelectedRow(select);
  }
};

TEST_F(Recur, MonthsLeftBoundTheCount) {
  CXM::period = 5;
  // Months left are those after the shown one: 12 - 5 = 7. A count is accepted from 1 up to that
  // number, so 7 passes while 0, 8 and -1 fail.
  EXPECT_EQ(CXM::recurmonthsleft(), 7);
  for (auto [times, ok] : {std::pair{0, false}, {1, true}, {7, true}, {8, false}, {-1, false}})
    EXPECT_EQ(CXM::isrecurcountok(times), ok) << times;
}

TEST_F(Recur, CopiesIntoTheNextMonthsWithTheDayClamped) {
  // This earlier entry puts the source at row 1, so a recur that took the first row would show up
  // as a wrong comment and amount.
  addentry(1, {.day = 2, .amount = 50});
  addentry(1, {.day = 31, .account = 16, .amount = 2500, .tax1 = 125, .comment = "Rent",
               .payment = "Chk 12", .checked = true});
  // March already holds an entry, so each copy there lands after it; the checks below therefore
  // look at a month's last entry instead of a fixed index.
  addentry(3, {.day = 1, .amount = 10});
  const std::string path = givefile();

  struct Case {
    RecurPayment payment;
    RecurAmounts amounts;
    bool keepCheck;
    std::string checknum;
    int64_t amountCents;
    bool checked;
  } cases[] = {
      {RecurPayment::Blank, RecurAmounts::Zeros, false, "", 0, false},
      {RecurPayment::QuestionMarks, RecurAmounts::Original, true, "???", 2500, true},
      {RecurPayment::Original, RecurAmounts::Original, false, "Chk 12", 2500, false},
  };
  int64_t copies = 0;
  // The cases run on one document without a reset, so copies pile up: February holds one, then
  // two, then three, which `copies` follows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.checknum);
    show(1, 1);
    CXM::ps.setcheckmarkonrecur(c.keepCheck);
    EXPECT_TRUE(CXM::recurselecteditem({3, c.payment, c.amounts}));
    ++copies;
    // February 2021 has 28 days, March 31, April 30.
    const int64_t days[] = {0, 0, 28, 31, 30};
    // Three copies from month 1 reach months 2 to 4; `days` is indexed by month, its first two
    // places being unused.
    for (int64_t m = 2; m <= 4; ++m) {
      const int64_t last = CXM::numentriesinperiod(m) - 1;
      auto e = entry(m, last);
      EXPECT_EQ(e.theday(), days[m]);
      EXPECT_EQ(e.thecomment(), "Rent");
      EXPECT_EQ(e.theaccount(), 16);
      EXPECT_EQ(e.checknum(), c.checknum);
      EXPECT_EQ(e.theamount(), c.amountCents);
      // The tax follows the amount: zeroed amounts zero it too, while the original 2500 brings its
      // 125 along.
      EXPECT_EQ(e.thetax1amount(), c.amountCents ? 125 : 0);
      EXPECT_EQ(e.thecheckmark(), c.checked);
    }
    EXPECT_EQ(CXM::numentriesinperiod(2), copies);
    EXPECT_EQ(CXM::numentriesinperiod(5), 0);
    // Back at the starting month with the source selected; written once.
    EXPECT_EQ(CXM::period, 1);
    // The source month keeps just its own two entries, since recurring adds to the later months
    // alone.
    EXPECT_EQ(CXM::numentries, 2);
    EXPECT_EQ(CXM::getselecteditem(), 1);
    EXPECT_EQ(CXM::mydf.lastsavedmonth(), 4);
  }
  vz::BigDataFork back;
  back.setStringValue(fakes::TempDir::read(path));
  // Index 2 in April is the third copy, so the file took in the last recur as well. Of February's
  // three copies one has zero amounts, which leaves 2 * 2500 for account 16.
  EXPECT_EQ(back.stuff(CXM::getstuffindex(4, 2)).thecomment(), "Rent");
  EXPECT_EQ(total(2, 16), 2 * 2500);
}

TEST_F(Recur, InAYearFromJulyTakesTheLeapRuleOfTheEndingYearAndSortsTheCopies) {
  // Fiscal year 2024 from July: January 2024 is month 7, February (leap) 8.
  fixtures::openblankdocument(2024, 6);
  addentry(7, {.day = 31, .amount = 900, .comment = "Rent"});
  addentry(8, {.day = 30, .amount = 1, .comment = "Late"});
  addentry(8, {.day = 1, .amount = 2, .comment = "Early"});
  CXM::ps.setsortnewitemsby(CXM::kSortDate);
  show(7, 0);
  EXPECT_EQ(CXM::recurmonthsleft(), 5);
  // Two copies go into months 8 and 9. Day 31 becomes 29 in the leap February and stays 31 in
  // March, while month 10 gets nothing.
  EXPECT_TRUE(CXM::recurselecteditem({2, RecurPayment::Blank, RecurAmounts::Zeros}));
  // Sorted by day into February: the 1st, the 29th (the copy), the 30th.
  ASSERT_EQ(CXM::numentriesinperiod(8), 3);
  EXPECT_EQ(entry(8, 0).thecomment(), "Early");
  EXPECT_EQ(entry(8, 1).thecomment(), "Rent");
  EXPECT_EQ(entry(8, 1).theday(), 29);
  EXPECT_EQ(entry(8, 2).thecomment(), "Late");
  EXPECT_EQ(entry(9, 0).theday(), 31);
  EXPECT_EQ(CXM::numentriesinperiod(10), 0);
  EXPECT_EQ(CXM::period, 7);
  EXPECT_EQ(CXM::getselecteditem(), 0);
}

TEST_F(Recur, RefusedWhenAnyLaterMonthIsFull) {
  addentry(1, {.amount = 50});
  while (CXM::numentriesinperiod(9) < 1000) addentry(9, {.day = 2, .amount = 100});  // beyond the targets
  // The copies would go into months 2 and 3 alone, yet the full month 9 refuses them: room is
  // asked of later months, not just of the targets.
  show(1, 0);
  EXPECT_FALSE(CXM::recurselecteditem({2, RecurPayment::Blank, RecurAmounts::Zeros}));
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Error: One or more of the months ahead does not have room for an additional entry. No items "
            "have been added to any month.");
  // Both targets are still empty, so the refusal comes before a first copy is added, and no
  // half-done series is left behind.
  EXPECT_EQ(CXM::numentriesinperiod(2), 0);
  EXPECT_EQ(CXM::numentriesinperiod(3), 0);
  EXPECT_EQ(CXM::period, 1);
  EXPECT_EQ(CXM::getselecteditem(), 0);
}

TEST_F(Recur, RefusedWithABeepWithoutSelectionOrInTheLastMonthOrOutOfRange) {
  addentry(1, {.amount = 50});
  addentry(12, {.amount = 50});
  struct Case {
    int64_t month;
    int select;
    int64_t times;
  };
  int beeps = 0;
  // In turn: no row selected, no month left after the twelfth, a count of zero, and 12 where only
  // 11 months are left. Each refusal must add exactly one beep.
  for (auto [month, select, times] : {Case{1, -1, 1}, Case{12, 0, 1}, Case{1, 0, 0}, Case{1, 0, 12}}) {
    show(month, select);
    EXPECT_FALSE(CXM::recurselecteditem({times, RecurPayment::Blank, RecurAmounts::Zeros}));
    EXPECT_EQ(platform.dialogs.beeps, ++beeps) << month << " " << select << " " << times;
  }
  // Month 12 holds the one entry added above; the other months after the first must still be
  // empty.
  for (int64_t m = 2; m <= 12; ++m) EXPECT_EQ(CXM::numentriesinperiod(m), m == 12 ? 1 : 0);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

}  // namespace
