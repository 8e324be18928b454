/*
 * Checks the list of one month's entries by filling the document, building the list and reading
 * what a fake view recorded: heading, rows, selection, scroll position, button states and repaints
 * of the totals strip. A full build takes the row to select, or -1 for none; a regeneration and a
 * month change are tested against the same view. The current month and its entry count are
 * globals, so a test that moves to another month sets both before it adds or saves entries.
 */
#include <gtest/gtest.h>

#include "ledger/monthlylist.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace {

using Button = platform::MonthlyView::Button;

class MonthlyList : public fixtures::LedgerTest {
 protected:
  fakes::FakeMonthlyView& view = platform.monthly;

  struct Buttons {
    bool del, modify, recur, dup, add, split, clear;
  };
  // Covers the seven buttons that act on entries; the Left and Right month buttons are checked in
  // MonthChange.
  void expectbuttons(const Buttons& b) {
    EXPECT_EQ(view.buttonEnabled(Button::DeleteItem), b.del);
    EXPECT_EQ(view.buttonEnabled(Button::ModifyItem), b.modify);
    EXPECT_EQ(view.buttonEnabled(Button::Recur), b.recur);
    EXPECT_EQ(view.buttonEnabled(Button::DuplicateItem), b.dup);
    EXPECT_EQ(view.buttonEnabled(Button::NewItem), b.add);
    EXPECT_EQ(view.buttonEnabled(Button::NewSplitItem), b.split);
    EXPECT_EQ(view.buttonEnabled(Button::ClearCheckmarks), b.clear);
  }
};

// The heading carries the document's own tax names, padded on the left to a fixed width: "GST:T1"
// follows ten blanks and "VA:T2" eleven, 16 characters either way.
TEST_F(MonthlyList, EmptyMonthShowsTheHeadingOnly) {
  CXM::mydf.setthetax1name("GST");
  CXM::mydf.setthetax2name("VA");
  CXM::generatethelist(-1);
  EXPECT_EQ(view.heading,
            "  DAY COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME          "
            "          AMOUNT          GST:T1           VA:T2");
  EXPECT_TRUE(view.rows.empty());
  expectbuttons({.del = false, .modify = false, .recur = false, .dup = false, .add = true, .split = true,
                 .clear = false});
  EXPECT_EQ(view.totalsRepaints, 1);
}

TEST_F(MonthlyList, RowsWithTheirCheckMarks) {
  addentry(1, {.day = 3, .comment = "a", .checked = true});
  addentry(1, {.day = 4, .comment = "b"});
  addentry(1, {.day = 5, .comment = "c", .checked = true});
  CXM::mydf.stuff(CXM::getstuffindex(1, 1)).wbytes()[84] = 2;  // not a check mark
  CXM::generatethelist(-1);
  ASSERT_EQ(view.rows.size(), 3u);
  for (int64_t r = 0; r < 3; ++r)
    EXPECT_EQ(view.rows[size_t(r)].text, CXM::getstufftextline(CXM::mydf, 1, r, false, true, false));
  EXPECT_TRUE(view.rows[0].checked);
  EXPECT_FALSE(view.rows[1].checked);
  EXPECT_TRUE(view.rows[2].checked);
  EXPECT_TRUE(view.buttonEnabled(Button::ClearCheckmarks));
  EXPECT_EQ(view.selected, -1);

  // With rows 0 and 2 unchecked, the middle row still holds 2 in its mark byte. The button must go
  // off all the same, so it has to judge marks by the same rule as the rows do.
  CXM::mydf.stuff(CXM::getstuffindex(1, 0)).setthecheckmark(false);
  CXM::mydf.stuff(CXM::getstuffindex(1, 2)).setthecheckmark(false);
  CXM::generatethelist(-1);
  EXPECT_FALSE(view.buttonEnabled(Button::ClearCheckmarks));
}

TEST_F(MonthlyList, SelectionScrollAndEntryButtons) {
  for (int i = 0; i < 5; ++i) addentry(1, {});
  CXM::generatethelist(4);
  EXPECT_EQ(view.selected, 4);
  EXPECT_EQ(view.scroll, 4);  // the last row is brought into view
  expectbuttons({.del = true, .modify = true, .recur = true, .dup = true, .add = true, .split = true,
                 .clear = false});

  // No row has the number -1, so finding it afterwards proves that the scroll position was left
  // alone.
  view.scroll = -1;
  CXM::generatethelist(2);
  EXPECT_EQ(view.selected, 2);
  EXPECT_EQ(view.scroll, -1);  // a row in the middle is not scrolled to

  // In month 12 Recur is off even with an entry selected; the other buttons stay as they were in
  // month 1.
  CXM::period = 12;
  CXM::numentries = 0;
  addentry(12, {});
  CXM::generatethelist(0);
  expectbuttons({.del = true, .modify = true, .recur = false, .dup = true, .add = true, .split = true,
                 .clear = false});
}

TEST_F(MonthlyList, FullMonthOffersNoNewEntry) {
  // A thousand entries fill the month. Whatever would add one to it goes off, while Delete, Modify
  // and Recur still follow the selection.
  for (int i = 0; i < 1000; ++i) addentry(1, {});
  CXM::generatethelist(10);
  expectbuttons({.del = true, .modify = true, .recur = true, .dup = false, .add = false, .split = false,
                 .clear = false});
  CXM::generatethelist(-1);
  expectbuttons({.del = false, .modify = false, .recur = false, .dup = false, .add = false, .split = false,
                 .clear = false});
  EXPECT_EQ(view.rows.size(), 1000u);
}

TEST_F(MonthlyList, ShrunkenComments) {
  CXM::ps.setshrinkmonthlycomments(true);
  addentry(1, {.comment = "Milk"});
  CXM::generatethelist(-1);
  EXPECT_EQ(view.heading,
            "  DAY COMMENT(SHRUNKEN)       PAYMENTTYPE  ACCOUNT#/TYPE/NAME                    AMOUNT       "
            "   TAX:T1          TAX:T2");
  // The shrunken comment takes 23 characters: "Milk", 17 blanks and two dots. That is 27 fewer
  // than the full 50, which is why rows shrink from 144 characters to 117.
  EXPECT_EQ(view.rows[0].text.substr(4, 23), "Milk" + std::string(17, ' ') + "..");

  CXM::ps.wbytes()[14] = 2;  // only 1 means shrunken
  CXM::generatethelist(-1);
  EXPECT_EQ(view.rows[0].text.size(), 144u);
}

TEST_F(MonthlyList, RegenerationKeepsTheSelectedRow) {
  for (int i = 0; i < 3; ++i) addentry(1, {.comment = "x"});
  CXM::generatethelist(1);
  // Emptying the recorded buttons and noting the repaint count lets the checks below tell "not
  // touched" from "set again to the same value".
  view.buttons.clear();
  view.scroll = -1;
  const int repaints = view.totalsRepaints;
  CXM::ps.setshrinkmonthlycomments(true);
  CXM::regeneratethemonthlylist();
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.rows[1].text.size(), 117u);
  EXPECT_NE(view.heading.find("(SHRUNKEN)"), std::string::npos);
  EXPECT_TRUE(view.buttons.empty());  // buttons, scroll and totals strip untouched
  EXPECT_EQ(view.scroll, -1);
  EXPECT_EQ(view.totalsRepaints, repaints);

  view.setSelectedRow(-1);
  CXM::regeneratethemonthlylist();
  EXPECT_EQ(view.selected, -1);
}

TEST_F(MonthlyList, MonthChange) {
  addentry(2, {.account = 14, .amount = 100});
  addentry(3, {.account = 14, .amount = 300});
  addentry(3, {.account = 14, .amount = 5});
  // The global month is itself the loop counter, since savethemonth works on the current month.
  // Its entry count must be set before each save, and the loop leaves the month at 4, so each case
  // below sets its own.
  for (CXM::period = 1; CXM::period <= 3; ++CXM::period) {
    CXM::numentries = CXM::numentriesinperiod(CXM::period);
    ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  }
  CXM::mydf.setcompname("Oak Street Bakery");
  CXM::docname = "Bakery-2021.cx10";

  struct Case {
    int64_t month;
    bool click, sounds;
    int64_t count, ytd;
    bool left, right;
    size_t played;
  };
  // Account 14 gets 100 in month 2 and 300 + 5 in month 3, so its year-to-date total is 0 in month
  // 1, 100 in month 2 and 405 from month 3 on, even in the empty month 12. A sound needs both the
  // click and the sound setting. The months are visited out of order, so totals left over from a
  // later month would show.
  const Case cases[] = {
      {3, true, true, 2, 405, true, true, 1},  {1, true, false, 0, 0, false, true, 0},
      {12, false, true, 0, 405, true, false, 0}, {2, true, true, 1, 100, true, true, 1},
  };
  for (const auto& c : cases) {
    platform.sounds.played.clear();
    CXM::ps.setsoundeffects(c.sounds);
    CXM::period = c.month;
    CXM::doperiodchange(c.click);
    EXPECT_EQ(CXM::numentries, c.count) << c.month;
    EXPECT_EQ(CXM::totals[14], c.ytd) << c.month;
    EXPECT_EQ(view.rows.size(), size_t(c.count)) << c.month;
    EXPECT_EQ(view.buttonEnabled(Button::Left), c.left) << c.month;
    EXPECT_EQ(view.buttonEnabled(Button::Right), c.right) << c.month;
    // Comparing the whole list also proves that the previous month's menu item lost its check.
    EXPECT_EQ(platform.menu.checkedItems(), std::vector<std::string>{"Month" + std::to_string(c.month)});
    ASSERT_EQ(platform.sounds.played.size(), c.played) << c.month;
    if (c.played) {
      EXPECT_EQ(platform.sounds.played[0], (fakes::FakeSounds::Played{"ScoreClick", 25}));
    }
  }
  // February, because month 2 is the last case; keep it last or change this title.
  EXPECT_EQ(view.title, "Oak Street Bakery  February 2021  (Bakery-2021.cx10)");
}

}  // namespace
