// The recur and find dialogs, driven through their controls and handlers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "document/textmoney.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "window_fixture.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/recur_window.h"

namespace {

using fixtures::WindowTest;

// The proposal is the number of months after the open one: 12 - 5 = 7.
TEST_F(WindowTest, RecurProposesTheMonthsLeftAndEnablesOnlyThoseInRange) {
  addentry(5, {.amount = 100});
  open(5);
  select(0);
  RecurWindow dialog(window.get());
  EXPECT_EQ(dialog.windowTitle(), "Recur Selected Item Dialog");
  EXPECT_EQ(dialog.TimesText()->text(), "7");
  EXPECT_TRUE(dialog.RecurButton()->isEnabled());
  // From month 5, "8" would reach past month 12, and an empty text or "0" would copy nothing, so
  // the button goes off as the text changes.
  for (const char* text : {"", "0", "8", "12"}) {
    dialog.TimesText()->setText(text);
    EXPECT_FALSE(dialog.RecurButton()->isEnabled()) << text;
  }
  dialog.TimesText()->setText("1");
  EXPECT_TRUE(dialog.RecurButton()->isEnabled());
  EXPECT_EQ(dialog.PaymentPopupMenu()->currentText(), "Blank Space");
  EXPECT_EQ(dialog.AmountPopupMenu()->currentText(), "Zeros (0.00)");
}

// Each pass recurs the same source, the entry at index 1, with another choice of payment, amount
// and check mark. The copies pile up in months 2 to 4, so later passes also show that earlier
// copies do no harm.
TEST_F(WindowTest, RecurCopiesIntoTheNextMonthsWithTheDayClamped) {
  addentry(1, {.day = 2, .amount = 50});
  addentry(1, {.day = 31, .account = 16, .amount = 2500, .tax1 = 125, .comment = "Rent",
               .payment = "Chk 12", .checked = true});
  addentry(3, {.day = 1, .amount = 10});
  givefile();
  open(1);
  select(1);

  struct Case {
    int payment, amount;
    bool keepCheck;
    std::string checknum;
    int64_t amountCents;
    bool checked;
  } cases[] = {
      {0, 0, false, "", 0, false},
      {1, 1, true, "???", 2500, true},
      {2, 1, false, "Chk 12", 2500, false},
  };
  int64_t copies = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payment);
    // The source is checked, so the copy's mark depends on this setting alone.
    CXM::ps.setcheckmarkonrecur(c.keepCheck);
    RecurWindow dialog(window.get());
    dialog.TimesText()->setText("3");
    dialog.PaymentPopupMenu()->setCurrentIndex(c.payment);
    dialog.AmountPopupMenu()->setCurrentIndex(c.amount);
    dialog.RecurButton_Action();
    ++copies;
    // February 2021 has 28 days, March 31, April 30.
    const int64_t days[] = {0, 0, 28, 31, 30};
    for (int64_t m = 2; m <= 4; ++m) {
      // The newest copy is the last entry of its month. Month 3 already held one entry, so its
      // index there is one higher than in months 2 and 4.
      const int64_t last = CXM::numentriesinperiod(m) - 1;
      auto e = entry(m, last);
      // The day is clamped from the source's 31 for each month anew: March gets 31 again although
      // February's copy fell to 28.
      EXPECT_EQ(e.theday(), days[m]);
      EXPECT_EQ(e.thecomment(), "Rent");
      EXPECT_EQ(e.theaccount(), 16);
      EXPECT_EQ(e.checknum(), c.checknum);
      EXPECT_EQ(e.theamount(), c.amountCents);
      EXPECT_EQ(e.thetax1amount(), c.amountCents ? 125 : 0);
      EXPECT_EQ(e.thecheckmark(), c.checked);
    }
    // Month 2 began empty, so its count equals the passes made; three times from month 1 ends at
    // month 4 and leaves month 5 empty.
    EXPECT_EQ(CXM::numentriesinperiod(2), copies);
    EXPECT_EQ(CXM::numentriesinperiod(5), 0);
    // Back at the starting month with the source selected; written once.
    EXPECT_EQ(CXM::period, 1);
    EXPECT_EQ(CXM::numentries, 2);
    EXPECT_EQ(CXM::getselecteditem(), 1);
    EXPECT_EQ(CXM::mydf.lastsavedmonth(), 4);
  }
  vz::BigDataFork back;
  back.setStringValue(filebytes());
  // Month 4 holds only the three copies, so index 2 is the last pass's, read from the file's bytes
  // and not from memory.
  EXPECT_EQ(back.stuff(CXM::getstuffindex(4, 2)).thecomment(), "Rent");
  // Of the three copies in month 2 the first has a zero amount, which leaves two of 2500 cents.
  EXPECT_EQ(total(2, 16), 2 * 2500);
}

// The fiscal year ends in 2024, a leap year, but began in 2023. Taking the leap rule from the
// starting year would clamp the copy to the 28th.
TEST_F(WindowTest, RecurInAYearFromJulyTakesTheLeapRuleOfTheEndingYearAndSortsTheCopies) {
  // Fiscal year 2024 from July: January 2024 is month 7, February (leap) 8.
  fixtures::openblankdocument(2024, 6);
  addentry(7, {.day = 31, .amount = 900, .comment = "Rent"});
  addentry(8, {.day = 30, .amount = 1, .comment = "Late"});
  addentry(8, {.day = 1, .amount = 2, .comment = "Early"});
  // With this order set, a copy does not stay at the end of its month, so the checks below find it
  // by its sorted place.
  CXM::ps.setsortnewitemsby(CXM::kSortDate);
  open(7);
  select(0);
  RecurWindow dialog(window.get());
  EXPECT_EQ(dialog.TimesText()->text(), "5");
  dialog.TimesText()->setText("2");
  dialog.RecurButton_Action();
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

// Room is checked in all the later months before anything is copied. The two target months are
// empty here, and still the full month 9 stops the whole run, so no partial set of copies is left.
TEST_F(WindowTest, RecurIsRefusedWhenAnyLaterMonthIsFull) {
  addentry(1, {.amount = 50});
  fill(9, 1000);  // beyond the two target months, still checked
  open(1);
  select(0);
  RecurWindow dialog(window.get());
  dialog.TimesText()->setText("2");
  dialog.RecurButton_Action();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Error: One or more of the months ahead does not have room for an additional entry. No items "
            "have been added to any month.");
  EXPECT_EQ(CXM::numentriesinperiod(2), 0);
  EXPECT_EQ(CXM::numentriesinperiod(3), 0);
  // A refusal must also leave the open month and the selection where they were.
  EXPECT_EQ(CXM::period, 1);
  EXPECT_EQ(CXM::getselecteditem(), 0);
}

// The search ignores case and looks at the payment text as well as the comment. Entry 2 is
// selected beforehand and matches too, so landing on entry 1 shows that the earlier match wins
// over the current selection.
TEST_F(WindowTest, FindSelectsTheFirstMatchAndKeepsTheText) {
  addentry(1, {.amount = 1, .comment = "Groceries"});
  addentry(1, {.amount = 2, .comment = "Paper", .payment = "VISA"});
  addentry(1, {.amount = 3, .comment = "visa fee"});
  open(1);
  select(2);

  {
    FindWindow dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), "Find...");
    EXPECT_TRUE(dialog.FindText()->text().isEmpty());
    EXPECT_FALSE(dialog.FindButton()->isEnabled());
    EXPECT_EQ(dialog.FindText()->maxLength(), 31);
    dialog.FindText()->setText("visa");
    EXPECT_TRUE(dialog.FindButton()->isEnabled());
    dialog.FindButton_Action();
    EXPECT_EQ(CXM::getselecteditem(), 1);  // the payment type matches first
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(CXM::thefindtext, "visa");
  EXPECT_NE(CXM::ps.findwindowwidth(), 0);

  {
    FindWindow dialog(window.get());
    EXPECT_EQ(dialog.FindText()->text(), "visa");
    // No entry holds this text: the dialog beeps once, stays open and leaves the selection alone.
    // The é also tests the way into the record's encoding and back, which plain ASCII would not.
    dialog.FindText()->setText("café");
    const int beeps = platform.dialogs.beeps;
    dialog.FindButton_Action();
    EXPECT_EQ(platform.dialogs.beeps, beeps + 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(CXM::getselecteditem(), 1);
    dialog.CancelButton_Action();
  }
  // Kept, in the record's encoding, though nothing was found.
  EXPECT_EQ(CXM::thefindtext, CXM::domyencoding("café"));
  // A third dialog turns the kept bytes back into the text as typed, although the one before it
  // was cancelled.
  FindWindow again(window.get());
  EXPECT_EQ(again.FindText()->text(), "café");
}

}  // namespace
