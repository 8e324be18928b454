/*
 * Exercises the commands that act on the selected entry of the month shown: copying or moving it
 * to another month, deleting it, searching the month's text and sorting. A test usually stores
 * entries with addentry, loads a month through show(), runs a command and compares the stored
 * entries with the globals numentries and totals and with the fake view's rows and selection.
 * Saves show up as indicator repaints, status messages and the returned Result. Entries and
 * counters pile up within a test, so later steps build on what earlier ones left.
 */
#include <gtest/gtest.h>

#include "ledger/menustate.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace {

class Selection : public fixtures::LedgerTest {
 protected:
  fakes::FakeMonthlyView& view = platform.monthly;

  void SetUp() override {
    LedgerTest::SetUp();
    // The commands under test end in a save, which returns Failed while the document has no file
    // to go to. Tests of that outcome take the file away again.
    givefile();
  }
  // Shows month `month` with `select` selected.
  void show(int64_t month, int select) {
    // The period goes first, because getnewmonth() loads the entries of whatever month it names.
    CXM::period = month;
    CXM::getnewmonth();
    view.setSelectedRow(select);
  }
  // Successful writes: nothing here sets the title, so every indicator
  // repaint comes from a save.
  int writes() const { return view.indicatorRepaints; }
};

TEST_F(Selection, SelectedEntryOfTheMonth) {
  EXPECT_EQ(CXM::getselecteditem(), -1);  // empty month
  addentry(1, {});
  addentry(1, {});
  show(1, -1);
  EXPECT_EQ(CXM::getselecteditem(), -1);
  view.setSelectedRow(1);
  EXPECT_EQ(CXM::getselecteditem(), 1);
  // Row 1 stays selected while the count drops to 1, so the only valid index is 0 and the
  // selection must be turned down.
  CXM::numentries = 1;  // a row beyond the month's entries is no entry
  EXPECT_EQ(CXM::getselecteditem(), -1);
}

TEST_F(Selection, CopyClampsTheDayToTheTargetMonth) {
  CXM::mydf.setfiscalyear(2024);  // February 2024 has 29 days
  struct Case {
    int64_t day, target, landed;
  };
  // The day that lands is the smaller of the source day and the length of the target month: 31
  // becomes 30 in April and 29 in February 2024, while 15 stays as it is.
  const Case cases[] = {{31, 4, 30}, {31, 2, 29}, {30, 2, 29}, {29, 2, 29}, {15, 2, 15}, {31, 3, 31}};
  for (const auto& c : cases) {
    CXM::period = 1;
    const int64_t i = addentry(1, {.day = c.day});
    show(1, int(i));
    (void)CXM::MoveOrCopySelectedItemTo(1, c.target);
    // A copy is appended, so the newest one is the last entry even though earlier cases already
    // put copies into the same month.
    const int64_t n = CXM::numentriesinperiod(c.target);
    EXPECT_EQ(entry(c.target, n - 1).theday(), c.landed) << c.day << " to " << c.target;
    EXPECT_EQ(entry(1, i).theday(), c.day);  // the source keeps its day
  }
  // Outside a leap year the same clamp gives 28, so the limit has to follow the document's fiscal
  // year.
  CXM::mydf.setfiscalyear(2023);
  const int64_t i = addentry(1, {.day = 30});
  show(1, int(i));
  (void)CXM::MoveOrCopySelectedItemTo(1, 2);
  EXPECT_EQ(entry(2, CXM::numentriesinperiod(2) - 1).theday(), 28);
}

// The first argument of MoveOrCopySelectedItemTo picks the mode, 1 to copy and 0 to move; the
// second is the target month.
TEST_F(Selection, CopyKeepsTheSourceAndItsSelection) {
  addentry(1, {.day = 4, .account = 14, .amount = 100, .comment = "a"});
  addentry(1, {.day = 5, .account = 14, .amount = 250, .tax1 = 9, .comment = "b", .payment = "Cash",
               .checked = true});
  auto reserved = CXM::mydf.stuff(CXM::getstuffindex(1, 1));
  reserved.setitemexpansionint1(42);
  reserved.setitemexpansionstr1("zz");
  addentry(4, {.account = 14, .amount = 1});
  show(1, 1);
  // This call repaints no indicator, so the single write counted below belongs to the copy.
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);

  (void)CXM::MoveOrCopySelectedItemTo(1, 4);
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{"Status: The item has been COPIED as requested."});
  ASSERT_EQ(CXM::numentriesinperiod(4), 2);
  vz::ONEENTRY copied = entry(4, 1);
  EXPECT_EQ(copied, entry(1, 1));  // every byte, check mark and reserved fields included
  EXPECT_EQ(CXM::period, 1);
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.listRedraws, 0) << "the month shown kept its rows";
  EXPECT_EQ(view.rows.size(), 2u);
  // 250 copied plus the 1 already there; the tax of 9 is not part of this account's total.
  EXPECT_EQ(total(4, 14), 251);  // the target month is recomputed
  EXPECT_EQ(CXM::mydf.lastsavedmonth(), 4);
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(CXM::totals[14], 350);  // through the month shown: month 4 comes later
}

TEST_F(Selection, MoveRemovesTheSource) {
  addentry(3, {.account = 14, .amount = 100, .comment = "a"});
  addentry(3, {.account = 14, .amount = 200, .comment = "b"});
  addentry(3, {.account = 14, .amount = 300, .comment = "c"});
  show(3, 0);
  (void)CXM::MoveOrCopySelectedItemTo(0, 1);
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{"Status: The item has been MOVED as requested."});
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(entry(3, 0).thecomment(), "b");
  EXPECT_EQ(entry(3, 1).thecomment(), "c");
  EXPECT_EQ(entry(3, 2).thetype(), 0);
  EXPECT_EQ(entry(1, 0).thecomment(), "a");
  EXPECT_EQ(view.selected, -1);
  EXPECT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(writes(), 1);  // once, after the entry has left the month shown
  EXPECT_EQ(CXM::mydf.lastsavedmonth(), 3);
  // totals runs from the first month through the one shown: 100 in month 1 plus the 500 left in
  // month 3 is still 600.
  EXPECT_EQ(CXM::totals[14], 600);  // the moved entry now counts in month 1
  EXPECT_EQ(total(3, 14), 500);
}

// With its one entry gone, the month shown must end with a count of zero and no rows, not a blank
// row.
TEST_F(Selection, MoveTheOnlyEntry) {
  addentry(5, {.comment = "only"});
  show(5, 0);
  (void)CXM::MoveOrCopySelectedItemTo(0, 6);
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(entry(6, 0).thecomment(), "only");
}

// A month holds 1000 entries. The copy takes the last free place, so the move after it meets a
// full month and must be refused before the source is removed, the selection changed or anything
// written.
TEST_F(Selection, RoomInTheTargetMonth) {
  for (int i = 0; i < 999; ++i) addentry(2, {});
  addentry(1, {.comment = "x"});
  show(1, 0);
  EXPECT_EQ(CXM::MoveOrCopySelectedItemTo(1, 2), CXM::Result::Done);
  EXPECT_EQ(CXM::numentriesinperiod(2), 1000);

  platform.dialogs.messages.clear();
  const int before = writes();
  EXPECT_EQ(CXM::MoveOrCopySelectedItemTo(0, 2), CXM::Result::Failed);  // refused: no success
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error: There is no room for a new item in the chosen month."});
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_EQ(CXM::numentriesinperiod(2), 1000);
  EXPECT_EQ(view.selected, 0);
  EXPECT_EQ(writes(), before);
}

TEST_F(Selection, NothingSelectedMovesNothing) {
  addentry(1, {});
  show(1, -1);
  (void)CXM::MoveOrCopySelectedItemTo(0, 2);
  (void)CXM::MoveOrCopySelectedItemTo(1, 2);
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_EQ(CXM::numentriesinperiod(2), 0);
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(writes(), 0);
}

// Copying within a month turns a, b into a, b, a. Moving the first entry then appends it and
// closes the gap, giving b, a, a with the count unchanged at 3.
TEST_F(Selection, CopyIntoTheMonthShown) {
  addentry(1, {.comment = "a"});
  addentry(1, {.comment = "b"});
  show(1, 0);
  (void)CXM::MoveOrCopySelectedItemTo(1, 1);
  EXPECT_EQ(CXM::numentries, 3);
  EXPECT_EQ(entry(1, 2).thecomment(), "a");
  show(1, 0);
  (void)CXM::MoveOrCopySelectedItemTo(0, 1);
  EXPECT_EQ(CXM::numentries, 3);
  EXPECT_EQ(entry(1, 0).thecomment(), "b");
  EXPECT_EQ(entry(1, 2).thecomment(), "a");
}

TEST_F(Selection, DeleteClosesTheGap) {
  struct Case {
    int count, select, selectedafter;
  };
  // The selection stays on the same row, which now holds the next entry. Deleting the last row
  // moves it up one (3 entries, row 2, then row 1), and an emptied month has none, -1.
  const Case cases[] = {{1, 0, -1}, {3, 2, 1}, {3, 0, 0}, {4, 1, 1}};
  for (const auto& c : cases) {
    // Each case starts from an empty month, or the counts and totals of the case before would be
    // added in.
    CXM::clearonemonthstuff(CXM::mydf, 7);
    for (int i = 0; i < c.count; ++i) addentry(7, {.account = 14, .amount = 10 * (i + 1), .comment = std::to_string(i)});
    show(7, c.select);
    const int before = writes();
    (void)CXM::deletetheselecteditem();
    EXPECT_EQ(CXM::numentries, c.count - 1);
    EXPECT_EQ(view.selected, c.selectedafter) << c.count << "/" << c.select;
    for (int i = 0; i < c.count - 1; ++i)
      EXPECT_EQ(entry(7, i).thecomment(), std::to_string(i < c.select ? i : i + 1));
    EXPECT_EQ(entry(7, c.count - 1), vz::ONEENTRY());  // the last used slot is emptied whole
    // The amounts are 10, 20, 30 and so on, which sum to 5 * count * (count + 1); the deleted one
    // is 10 * (select + 1). For 4 entries with row 1 deleted that is 100 - 20 = 80.
    EXPECT_EQ(total(7, 14), 5 * c.count * (c.count + 1) - 10 * (c.select + 1));
    EXPECT_EQ(writes(), before + 1);
  }
}

TEST_F(Selection, DeleteWithNothingSelectedBeeps) {
  addentry(1, {});
  show(1, -1);
  (void)CXM::deletetheselecteditem();
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(CXM::numentries, 1);
  EXPECT_EQ(writes(), 0);
}

TEST_F(Selection, Find) {
  addentry(1, {.comment = "Office rent", .payment = "Check"});
  addentry(1, {.comment = "Stamps", .payment = "VISA"});
  addentry(1, {.comment = "visa fee", .payment = "VISA"});
  addentry(1, {.comment = "Caf\x8E", .payment = ""});  // Mac Roman e-acute
  // The month is not loaded through show() here, so its count is set by hand.
  CXM::numentries = 4;
  // The search begins at the given index, that index included, and ignores case. Entry 1 matches
  // by its payment type alone.
  EXPECT_EQ(CXM::getmatchitem("visa", 0), 1);
  EXPECT_EQ(CXM::getmatchitem("visa", 2), 2);  // comment and payment type both match: found once
  EXPECT_EQ(CXM::getmatchitem("visa", 3), -1);
  EXPECT_EQ(CXM::getmatchitem("RENT", 0), 0);
  EXPECT_EQ(CXM::getmatchitem("CAF\x83", 0), 3);  // E-acute matches e-acute
  // Index 4 is just past the last entry. "Office rent" at 0 would match, so -1 also shows that the
  // search does not wrap round.
  EXPECT_EQ(CXM::getmatchitem("o", 4), -1);
  EXPECT_EQ(CXM::getmatchitem("o", 99), -1);
  EXPECT_EQ(CXM::getmatchitem("", 0), -1);
}

// Only the month shown has its move and copy items disabled, although the command itself copes
// with that month as a target.
TEST_F(Selection, MoveAndCopyItemsOfTheOtherMonths) {
  CXM::period = 3;
  CXM::dimhmenusonnodoc();
  CXM::adjustmovecopyitems();
  for (int64_t k = 1; k <= 12; ++k) {
    EXPECT_EQ(platform.menu.itemEnabled(CXM::moveitem(k)), k != 3) << k;
    EXPECT_EQ(platform.menu.itemEnabled(CXM::copyitem(k)), k != 3) << k;
  }
}

TEST_F(Selection, QuietMonthLoad) {
  addentry(2, {.account = 14, .amount = 50});
  CXM::period = 2;
  ASSERT_EQ((CXM::numentries = 1, CXM::savethemonth(false)), CXM::Result::Done);
  // The count is cleared so that the 1 expected next can only come from getnewmonth() reading the
  // stored month.
  CXM::numentries = 0;
  CXM::getnewmonth();
  EXPECT_EQ(CXM::numentries, 1);
  EXPECT_EQ(CXM::totals[14], 50);
  EXPECT_EQ(view.rows.size(), 1u);
  // Loading a month fills the count, totals and rows but leaves the window title and the menu
  // check marks alone.
  EXPECT_TRUE(view.title.empty());
  EXPECT_TRUE(platform.menu.checkedItems().empty());
}

}  // namespace

namespace {

// Every list command that writes hands the outcome of its save to its caller:
// Done with a file to write, Failed without one (the entry stays in memory).
TEST_F(Selection, ListCommandsHandOnTheOutcomeOfTheirSave) {
  struct Case {
    const char* what;
    CXM::Result (*run)();
  };
  const Case cases[] = {
      {"copy", [] { return CXM::MoveOrCopySelectedItemTo(1, 2); }},
      {"move", [] { return CXM::MoveOrCopySelectedItemTo(0, 2); }},
      {"delete", [] { return CXM::deletetheselecteditem(); }},
      {"sort from the menu", [] { return CXM::sortmonthby(CXM::kSortDate, true, false); }},
  };
  for (bool withfile : {true, false}) {
    for (const Case& c : cases) {
      if (withfile) givefile();
      else CXM::thedocfolderitem.reset();
      // A fresh entry for each run, since move and delete use one up and row 0 must exist to be
      // selected.
      addentry(1, {.day = 5});
      show(1, 0);
      EXPECT_EQ(c.run(), withfile ? CXM::Result::Done : CXM::Result::Failed)
          << c.what << (withfile ? " with a file" : " without a file");
    }
  }
  // A sort that does not save has nothing to fail.
  CXM::thedocfolderitem.reset();
  // The second argument decides whether the sort saves; with false the missing file does not
  // matter.
  EXPECT_EQ(CXM::sortmonthby(CXM::kSortDate, false, false), CXM::Result::Done);
  // A refusal is no success either: nothing selected to delete.
  view.setSelectedRow(-1);
  EXPECT_EQ(CXM::deletetheselecteditem(), CXM::Result::Failed);
}

}  // namespace

namespace {

// A failed save does not undo the change. The copy leaves months 1 and 2 with 2 and 1 entries, the
// move then with 1 and 2, yet neither may announce success.
TEST_F(Selection, AFailedSaveIsNotReportedAsACopyOrAMoveDone) {
  addentry(1, {.day = 5});
  addentry(1, {.day = 6});
  for (int mode : {1, 0}) {
    CXM::thedocfolderitem.reset();  // nowhere to write
    show(1, 0);
    platform.dialogs.messages.clear();
    EXPECT_EQ(CXM::MoveOrCopySelectedItemTo(mode, 2), CXM::Result::Failed) << mode;
    EXPECT_TRUE(platform.dialogs.messages.empty()) << mode;
  }
  EXPECT_EQ(CXM::numentriesinperiod(2), 2) << "both are in memory";
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
}

}  // namespace
