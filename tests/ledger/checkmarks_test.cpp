/*
 * Checks how check marks are counted for a month and cleared across the whole document, and how
 * the selected account row is reported.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ledger/checkmarks.h"
#include "support/ledger_fixture.h"

namespace {

class CheckMarks : public fixtures::LedgerTest {};

TEST_F(CheckMarks, CountOfTheMonthShown) {
  EXPECT_EQ(CXM::getnumcheckedinperiod(1), 0);
  addentry(1, {.checked = true});
  addentry(1, {});
  addentry(1, {.checked = true});
  addentry(1, {});
  CXM::mydf.stuff(CXM::getstuffindex(1, 3)).wbytes()[84] = 2;  // only 1 is a check mark
  EXPECT_EQ(CXM::getnumcheckedinperiod(1), 2);
  // Only the first two entries now count, one checked and one not, so the checked third drops out.
  CXM::numentries = 2;  // counted up to the entries of the month shown
  EXPECT_EQ(CXM::getnumcheckedinperiod(1), 1);
}

TEST_F(CheckMarks, ClearedInEveryMonth) {
  addentry(1, {.comment = "a", .checked = true});
  addentry(12, {.comment = "b", .checked = true});
  // The last slot, past December's single entry: clearing must reach unused slots too.
  CXM::mydf.stuff(11999).setthecheckmark(true);
  CXM::cleartheboxdata();
  for (int64_t slot = 0; slot < 12000; ++slot)
    ASSERT_FALSE(std::as_const(CXM::mydf).stuff(slot).thecheckmark()) << slot;
  // Clearing takes the mark alone; the entry's comment stays.
  EXPECT_EQ(entry(12, 0).thecomment(), "b");
}

TEST_F(CheckMarks, SelectedAccountRow) {
  // With no row selected the result is -1, since 0 is a real row.
  EXPECT_EQ(CXM::getselectedaccountitem(), -1);
  platform.accounts.selected = 0;
  EXPECT_EQ(CXM::getselectedaccountitem(), 0);
  platform.accounts.selected = 107;
  EXPECT_EQ(CXM::getselectedaccountitem(), 107);
}

}  // namespace
