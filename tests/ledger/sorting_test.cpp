/*
 * Exercises the month sorts, sortmonthby and sortmonthfromtoby, on small hand-made months. A test
 * fills one or more months, sorts, and reads the order back through the entries' comments, which
 * serve as labels. Side effects are read from the platform fakes: selection, scroll, repaints,
 * sounds and questions. Those fakes keep adding up within a test, so a count or index checked late
 * in a test includes what earlier calls caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "support/ledger_fixture.h"

using fixtures::Entry;

namespace {

class Sorting : public fixtures::LedgerTest {
 protected:
  fakes::FakeMonthlyView& view = platform.monthly;

  void SetUp() override {
    LedgerTest::SetUp();
    givefile();
  }
  // Comments of the month's entries, in order.
  static std::vector<std::string> comments(int64_t month) {
    // Since labels are compared as a whole list, a lost or doubled entry fails a test just as a
    // wrong order does.
    std::vector<std::string> v;
    for (int64_t i = 0; i < CXM::numentriesinperiod(month); ++i) v.push_back(entry(month, i).thecomment());
    return v;
  }
  static void fill(int64_t month, const std::vector<Entry>& entries) {
    for (const auto& e : entries) addentry(month, e);
  }
  // Writes are not counted directly: the repaints of the view's indicator stand for them.
  int writes() const { return view.indicatorRepaints; }
};

TEST_F(Sorting, EachKeyWithItsSecondKey) {
  struct Case {
    int64_t key;
    std::vector<Entry> entries;
    std::vector<std::string> order;
  };
  // The first case has days 9, 3, 3, 3: the day 3 entries go by account, so c (10) precedes b and
  // d (both 30), which tie and keep their order. In the amount case the taxes pull the other way:
  // with tax included, "twelve" would be -7800 and "minus" 8500, reversing the order, so the
  // amount alone counts. In the type case i1 (account 81, day 1) comes before i9 (account 68, day
  // 9), so within a type the day decides, not the account number.
  const std::vector<Case> cases = {
      {CXM::kSortDate,
       {{.day = 9, .account = 20, .comment = "a"}, {.day = 3, .account = 30, .comment = "b"},
        {.day = 3, .account = 10, .comment = "c"}, {.day = 3, .account = 30, .comment = "d"}},
       {"c", "b", "d", "a"}},
      {CXM::kSortComment,
       {{.day = 5, .comment = "beta"}, {.day = 9, .comment = "Alpha"}, {.day = 2, .comment = "alpha"}},
       {"alpha", "Alpha", "beta"}},
      {CXM::kSortComment,  // Mac Roman capitals fold too: E-acute and e-acute are one run
       {{.day = 8, .comment = "\x83t\x8E"}, {.day = 1, .comment = "\x8Et\x8E"}, {.day = 4, .comment = "zoo"}},
       {"zoo", "\x8Et\x8E", "\x83t\x8E"}},  // accented letters order by their codes, after ASCII
      {CXM::kSortPaymentType,
       {{.day = 7, .comment = "a", .payment = "visa"}, {.day = 2, .comment = "b", .payment = "Cash"},
        {.day = 1, .comment = "c", .payment = "VISA"}},
       {"b", "c", "a"}},
      {CXM::kSortAccount,
       {{.day = 7, .account = 68, .comment = "a"}, {.day = 9, .account = 5, .comment = "b"},
        {.day = 2, .account = 68, .comment = "c"}},
       {"b", "c", "a"}},
      {CXM::kSortAmount,
       {{.amount = 1200, .tax1 = -9000, .comment = "twelve"}, {.amount = -500, .tax1 = 9000, .comment = "minus"},
        {.amount = 0, .comment = "zero"}},
       {"minus", "zero", "twelve"}},
      {CXM::kSortType,
       {{.day = 9, .account = 68, .comment = "i9"}, {.day = 4, .account = 14, .comment = "e4"},
        {.day = 1, .account = 81, .comment = "i1"}, {.day = 2, .account = 14, .comment = "e2"}},
       {"e2", "e4", "i1", "i9"}},
  };
  for (const auto& c : cases) {
    // The cases share month 1, so it is emptied and its entry count reset before each one;
    // otherwise rows of the previous case would be sorted in with the new ones.
    CXM::clearonemonthstuff(CXM::mydf, 1);
    CXM::numentries = 0;
    fill(1, c.entries);
    (void)CXM::sortmonthby(c.key, false, false);
    EXPECT_EQ(comments(1), c.order) << "key " << c.key;
  }
  EXPECT_EQ(writes(), 0);  // from a dialog: the dialog writes
  EXPECT_TRUE(platform.sounds.played.empty());
}

TEST_F(Sorting, EqualKeysKeepTheirOrder) {
  // All entries have the same account, so the second key ties too and only a stable sort passes.
  // The length matters: many library sorts use insertion sort, itself stable, on short ranges.
  std::vector<Entry> entries;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    entries.push_back({.day = 10 - i % 3, .account = 14, .comment = std::to_string(i)});
  }
  // Entry i has day 10 - i % 3, so the expected order is 2, 5, ... 38 (day 8), then 1, 4, ... 37
  // (day 9), then 0, 3, ... 39 (day 10).
  for (int day = 8; day <= 10; ++day)
    for (int i = 0; i < 40; ++i)
      if (10 - i % 3 == day) expected.push_back(std::to_string(i));
  fill(1, entries);
  (void)CXM::sortmonthby(CXM::kSortDate, false, false);
  EXPECT_EQ(comments(1), expected);
}

TEST_F(Sorting, FromTheMenu) {
  fill(1, {{.day = 9, .comment = "late"}, {.day = 1, .comment = "early"}});
  // Row 1 is "early" before the sort and "late" after it, so a selection kept by row number would
  // move to another entry; the sort drops it instead.
  view.setSelectedRow(1);
  (void)CXM::sortmonthby(CXM::kSortDate, true, true);
  EXPECT_EQ(comments(1), (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(view.selected, -1);
  EXPECT_EQ(view.scroll, 0);
  EXPECT_EQ(platform.sounds.played, (std::vector<fakes::FakeSounds::Played>{{"missletter2", 50}}));
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(CXM::mydf.lastsavedmonth(), 1);

  // Emptied first, so that the check below sees only what the second sort plays.
  platform.sounds.played.clear();
  CXM::ps.setsoundeffects(false);
  (void)CXM::sortmonthby(CXM::kSortDate, true, true);
  EXPECT_TRUE(platform.sounds.played.empty());
}

TEST_F(Sorting, EmptyMonthAndOddKeys) {
  (void)CXM::sortmonthby(CXM::kSortComment, true, true);  // nothing to sort, the rest still happens
  EXPECT_EQ(view.scroll, 0);
  EXPECT_EQ(platform.sounds.played.size(), 1u);
  EXPECT_EQ(writes(), 1);

  fill(1, {{.day = 9, .comment = "b"}, {.day = 1, .comment = "a"}});
  CXM::generatethelist(1);
  // Forgets what filling and listing did to the view, so that anything logged from here on comes
  // from the sort with key 0.
  view.log.clear();
  (void)CXM::sortmonthby(CXM::kSortNone, true, true);  // key 0: nothing at all
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(view.selected, 1);
  // Still the single write of the empty month's sort above; key 0 added none.
  EXPECT_EQ(writes(), 1);

  (void)CXM::sortmonthby(7, true, false);  // unknown key: rebuilt and written, not sorted
  EXPECT_EQ(comments(1), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(view.selected, -1);
  EXPECT_EQ(writes(), 2);
}

TEST_F(Sorting, AllMonthsWithTheOptionKey) {
  for (int64_t m = 1; m <= 12; ++m) fill(m, {{.day = 20, .comment = "b"}, {.day = 2, .comment = "a"}});
  // A current month other than the first, so that the checks after the sort of all months can tell
  // whether it came back to where it started.
  CXM::period = 5;
  CXM::getnewmonth();
  platform.keyboard.alt = true;

  (void)CXM::sortmonthby(CXM::kSortDate, true, true);  // the question goes unanswered: Cancel
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0], "Sort ALL months (not just the current month) by Date. OK?");
  EXPECT_EQ(comments(5), (std::vector<std::string>{"b", "a"}));
  EXPECT_TRUE(platform.sounds.played.empty());
  EXPECT_EQ(writes(), 0);

  // No leaves the months unwritten just as Cancel does.
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  (void)CXM::sortmonthby(CXM::kSortComment, true, true);
  EXPECT_EQ(platform.dialogs.questions[1], "Sort ALL months (not just the current month) by Comment. OK?");
  EXPECT_EQ(writes(), 0);

  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  (void)CXM::sortmonthby(CXM::kSortType, true, true);  // all of one type: then by day
  for (int64_t m = 1; m <= 12; ++m) EXPECT_EQ(comments(m), (std::vector<std::string>{"a", "b"})) << m;
  EXPECT_EQ(platform.dialogs.questions[2], "Sort ALL months (not just the current month) by Type. OK?");
  // Going through twelve months must not leave the last one current: the period and its entry
  // count are again those of month 5.
  EXPECT_EQ(CXM::period, 5);
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(view.selected, -1);
  EXPECT_EQ(view.scroll, 0);
  EXPECT_GE(view.listRedraws, 1);
  // One write covers all twelve months, not one for each.
  EXPECT_EQ(writes(), 1);
}

TEST_F(Sorting, DialogsNeverAskForAllMonths) {
  fill(1, {{.day = 20, .comment = "b"}, {.day = 2, .comment = "a"}});
  fill(2, {{.day = 20, .comment = "b"}, {.day = 2, .comment = "a"}});
  // The same key held down as in the test above, but a sort from a dialog neither asks nor goes
  // beyond the current month.
  platform.keyboard.alt = true;
  (void)CXM::sortmonthby(CXM::kSortDate, false, false);
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_EQ(comments(1), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(comments(2), (std::vector<std::string>{"b", "a"}));
}

TEST_F(Sorting, RangeSortTouchesOnlyItsRange) {
  fill(1, {{.day = 5, .comment = "a"}, {.day = 4, .comment = "b"}, {.day = 3, .comment = "c"},
           {.day = 2, .comment = "d"}});
  // Rows count from 0 and both ends are included: b (day 4) and c (day 3) change places, while d
  // stays last although its day 2 is the lowest.
  CXM::sortmonthfromtoby(1, 2, CXM::kSortDate);
  EXPECT_EQ(comments(1), (std::vector<std::string>{"a", "c", "b", "d"}));
  // A range of one row, a range whose end lies before its start, and key 0 each change nothing.
  // Were 3 to 0 read as 0 to 3, d would move to the front.
  CXM::sortmonthfromtoby(2, 2, CXM::kSortDate);
  CXM::sortmonthfromtoby(3, 0, CXM::kSortDate);
  CXM::sortmonthfromtoby(0, 3, 0);
  EXPECT_EQ(comments(1), (std::vector<std::string>{"a", "c", "b", "d"}));
}

}  // namespace
