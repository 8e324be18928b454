/*
 * Checks what opening a ledger document does to the program's state: the fiscal year's bounds, the
 * month shown, the menus, the window and the stored totals. The tests work on shared CXM globals
 * and a fake platform, so each sets the document, the clock and the flags it needs, calls the
 * routines, then reads globals and recorded menu, window and dialog state. Bounds are figured from
 * the document's fiscal settings before the month is chosen from the clock. Months are counted
 * from the fiscal year's start, so 1 is July here.
 */
#include <gtest/gtest.h>

#include "document/tables.h"
#include "ledger/menustate.h"
#include "ledger/opening.h"
#include "document/monthsums.h"
#include "ledger/totals.h"
#include "support/temp_dir.h"
#include "support/ledger_fixture.h"

namespace {

// A fiscal year from July 2020 to June 2021.
class Opening : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::docflag = 0;
    CXM::period = 0;
    // Counted from 0, so 6 is July, while gfystartmonth counts from 1 and gives 7.
    CXM::mydf.setfiscalstartmonth(6);
    // A fiscal year is named by the calendar year it ends in: starting in July, 2021 begins in
    // 2020.
    CXM::mydf.setfiscalyear(2021);
    CXM::mydf.setcompname("Oak Street Bakery");
  }
  void today(int year, int month, int day) { platform.clock.when = {year, month, day, 12, 0, 0}; }
};

TEST_F(Opening, FiscalYearBounds) {
  CXM::figurefiscaldates();
  EXPECT_EQ(CXM::gfystartmonth, 7);
  EXPECT_EQ(CXM::gfystartyear, 2020);
  EXPECT_EQ(CXM::gfystartday, 1);
  EXPECT_EQ(CXM::gfyendmonth, 6);
  EXPECT_EQ(CXM::gfyendyear, 2021);
  EXPECT_EQ(CXM::gfyendday, 30);

  CXM::mydf.setfiscalstartmonth(2);  // March 2023 .. February 2024, a leap February
  CXM::mydf.setfiscalyear(2024);
  CXM::figurefiscaldates();
  EXPECT_EQ(CXM::gfyendmonth, 2);
  EXPECT_EQ(CXM::gfyendday, 29);
}

TEST_F(Opening, MonthToShow) {
  struct Case {
    int year, month, day;
    bool pref;
    int32_t lastsaved;
    int64_t period;
  };
  // With July as month 1, March is 9. A date before the year gives 1, one after it 12. The last
  // saved month wins only with the preference on and a value from 1 to 12: 4 is taken, while 0 and
  // 13 fall back to the date.
  const Case cases[] = {
      {2021, 3, 15, false, 0, 9},  {2020, 7, 1, false, 0, 1},  {2019, 5, 20, false, 0, 1},
      {2021, 6, 30, false, 0, 12}, {2021, 8, 10, false, 0, 12}, {2020, 12, 31, false, 0, 6},
      {2020, 7, 2, false, 0, 1},   {1950, 1, 1, false, 0, 1},  {2021, 3, 15, true, 4, 4},
      {2021, 3, 15, true, 0, 9},   {2021, 3, 15, false, 4, 9}, {2021, 3, 15, true, 13, 9},
  };
  for (const auto& c : cases) {
    today(c.year, c.month, c.day);
    CXM::ps.setopentolastsavedmonth(c.pref);
    CXM::mydf.setlastsavedmonth(c.lastsaved);
    CXM::figurefiscaldates();
    CXM::settheperiod();
    EXPECT_EQ(CXM::period, c.period) << c.year << "-" << c.month << "-" << c.day;
    // The whole list is compared, so the month checked by the case before must have been
    // unchecked.
    EXPECT_EQ(platform.menu.checkedItems(), std::vector<std::string>{"Month" + std::to_string(c.period)});
  }
}

TEST_F(Opening, OpenSequence) {
  today(2021, 3, 15);
  CXM::thedocfolderitem = "/home/someone/Books/Bakery-2021.cx10";
  // Set beforehand, so that finding it false afterwards shows that opening cleared it.
  CXM::theboxmodflag = true;
  addentry(9, {.account = 14, .amount = 100});
  addentry(9, {.account = 14, .amount = 200});
  CXM::handlemydfinplace();
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::period, 9);
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(CXM::docname, "Bakery-2021.cx10");
  EXPECT_FALSE(CXM::theboxmodflag);
  EXPECT_EQ(platform.monthly.title, "Oak Street Bakery  March 2021  (Bakery-2021.cx10)");
  EXPECT_EQ(platform.monthly.rows.size(), 2u);
  EXPECT_EQ(platform.monthly.shows, 1);
  // The window is shown last, once its title and rows are in place.
  EXPECT_EQ(platform.monthly.log.back(), "show");
  EXPECT_EQ(platform.menu.item("Month1").text, "July 2020");
  EXPECT_TRUE(platform.sounds.played.empty());  // no click when opening
}

TEST_F(Opening, MonthMenusInFiscalOrder) {
  // The start month is counted from 1 here, unlike the document's own setting.
  CXM::setfiscalmonthmenu(7);
  struct Case {
    int64_t k;
    const char* caption;
    const char* shortcut;
  };
  // Shortcuts follow the calendar month, not the fiscal one: July is fiscal month 1 yet keeps
  // Cmd+7. The year in the caption turns between months 6 and 7.
  const Case cases[] = {{1, "July 2020", "Cmd+7"},    {4, "October 2020", "Cmd+0"},
                        {5, "November 2020", "Cmd+-"}, {6, "December 2020", "Cmd+="},
                        {7, "January 2021", "Cmd+1"},  {12, "June 2021", "Cmd+6"}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform.menu.item(CXM::monthmenuitem(c.k)).text, c.caption);
    EXPECT_EQ(platform.menu.item(CXM::monthmenuitem(c.k)).shortcut, c.shortcut);
    EXPECT_EQ(platform.menu.item(CXM::moveitem(c.k)).text, c.caption);
    EXPECT_EQ(platform.menu.item(CXM::copyitem(c.k)).text, c.caption);
    EXPECT_TRUE(platform.menu.item(CXM::moveitem(c.k)).shortcut.empty());
  }

  // A year starting in January lies within one calendar year, so fiscal and calendar numbers agree
  // and k indexes both tables.
  CXM::mydf.setfiscalstartmonth(0);
  CXM::setfiscalmonthmenu(1);
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
  for (int64_t k = 1; k <= 12; ++k) {
    EXPECT_EQ(platform.menu.item(CXM::monthmenuitem(k)).text, CXM::themonths[k] + " 2021");
    EXPECT_EQ(platform.menu.item(CXM::monthmenuitem(k)).shortcut, std::string("Cmd+") + keys[k - 1]);
  }
}

TEST_F(Opening, MenuStateRoutines) {
  CXM::period = 5;
  CXM::checkmonthmenu();
  EXPECT_EQ(platform.menu.checkedItems(), std::vector<std::string>{"Month5"});
  // Period 0 stands for no month and leaves nothing checked.
  CXM::period = 0;
  CXM::checkmonthmenu();
  EXPECT_TRUE(platform.menu.checkedItems().empty());

  CXM::litesortbymenuitems();
  // Enabled first, so that a dimmed item below can only come from the routine called next.
  for (int64_t k = 1; k <= 12; ++k) {
    platform.menu.setItemEnabled(CXM::moveitem(k), true);
    platform.menu.setItemEnabled(CXM::copyitem(k), true);
    platform.menu.setItemEnabled(CXM::monthmenuitem(k), true);
  }
  CXM::dimhmenusonnodoc();
  for (int64_t k = 1; k <= 12; ++k) {
    EXPECT_FALSE(platform.menu.itemEnabled(CXM::moveitem(k)));
    EXPECT_FALSE(platform.menu.itemEnabled(CXM::copyitem(k)));
    EXPECT_TRUE(platform.menu.itemEnabled(CXM::monthmenuitem(k)));
  }
  // Still lit: dimming the Move and Copy items leaves the sort items alone.
  for (const char* item : CXM::kSortItems) EXPECT_TRUE(platform.menu.itemEnabled(item));
  CXM::dimsortbymenuitems();
  for (const char* item : CXM::kSortItems) EXPECT_FALSE(platform.menu.itemEnabled(item));
}

}  // namespace

// A month's stored total that its entries do not make (January: 50,000.00
// over entries adding to 10.00) is set from the entries when the file is
// opened, and said once naming the file: the totals strip, the accounts and
// the bottom line read the entries' figures, and the next save keeps them.
TEST_F(Opening, StoredTotalsAreTheEntriesOnceOpened) {
  today(2021, 1, 15);
  addentry(7, {.day = 4, .account = 14, .amount = 400});
  addentry(7, {.day = 5, .account = 14, .amount = 600});
  // Makes every stored figure agree with the entries, so the one spoiled next is the only
  // mismatch. January is fiscal month 7, and amounts are in cents: 400 + 600 = 1000.
  CXM::setfiguresfromentries(CXM::mydf);
  CXM::mydf.setcurrtotals(CXM::getctindex(7, 14), 5000000);
  const std::string path = givefile();
  ASSERT_FALSE(CXM::failed(CXM::saveeverything()));
  // Clears the wrong total in memory, so the figure reported below has to come from the file.
  CXM::mydf.setcurrtotals(CXM::getctindex(7, 14), 0);
  platform.dialogs.messages.clear();

  ASSERT_TRUE(CXM::readdocfile(CXM::mydf));
  CXM::handlemydfinplace();
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"The file \"Books-2021.cx10\" held values Vazoduzaz Ave never writes, which "
                                     "were set right: the totals of January 2021 (now the sums of the entries)."});
  EXPECT_EQ(CXM::period, 7);
  EXPECT_EQ(CXM::totals[14], 1000) << "the year to date through January";
  // The only entries are expenses, so the result is their sum negated.
  EXPECT_EQ(CXM::totals[CXM::line::kProfitLoss], -1000);
  // Carried to the year's last month, the total stays 1000, as no other month has entries.
  CXM::figuretotalstodate(12);
  EXPECT_EQ(CXM::totals[CXM::line::kTotalExpenses], 1000) << "the bottom line";

  ASSERT_FALSE(CXM::failed(CXM::saveeverything()));
  // Read into a separate object straight from disk, so the check doesn't lean on what mydf holds
  // in memory.
  vz::BigDataFork saved;
  saved.setStringValue(fakes::TempDir::read(path));
  EXPECT_EQ(saved.currtotals(CXM::getctindex(7, 14)), 1000);
  platform.dialogs.messages.clear();
  ASSERT_TRUE(CXM::readdocfile(CXM::mydf));
  EXPECT_TRUE(platform.dialogs.messages.empty()) << "said once: the file now holds the entries' figures";
}
