// A change whose month would get a total too large for its field is taken
// back in memory, whichever command made it, and is not reported as done.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "document/cxm.h"
#include "entry/entrylogic.h"
#include "ledger/monthlylist.h"
#include "ledger/recur.h"
#include "ledger/selection.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace {

// Each test starts from these three saved months. Amounts are in cents and must leave their
// month's totals within a signed 32-bit field, at most 2,147,483,647.
class RefusedChange : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    givefile();
    // Month 1 (shown): the entry to copy, and a large one beside it.  Month 2
    // has room; month 3 is one large entry away from its limit.
    addentry(1, {.account = 15, .amount = 10000000});
    // With the entry above, month 1 stands at 2,090,000,000, which leaves 57,483,647 of room. The
    // 999999.99 the cases post is 99,999,999 cents, so it cannot fit.
    addentry(1, {.account = 14, .amount = 2080000000});
    // Leaves 7,483,647 of room, less than the 10,000,000 of the entry that is copied, moved or
    // recurred here.
    addentry(3, {.account = 14, .amount = 2140000000});
    // Month 1 comes last so that the loop leaves it as the shown period, with its own entry count.
    for (int64_t m : {3, 2, 1}) {
      CXM::period = m;
      CXM::numentries = CXM::numentriesinperiod(m);
      // Proves the starting totals fit. A fatal failure in SetUp keeps the test body from running
      // on a bad start.
      ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
    }
    platform.monthly.setSelectedRow(0);
  }
};

TEST_F(RefusedChange, EveryCommandTakesItsChangeBack) {
  using Run = std::function<bool()>;  // true when the command reports the refusal
  // Only the first part is too large; the 5.00 alone would fit. The split must still post neither.
  const entry::SplitItems split{{{"Rent", "14", "999999.99"}, {"Ink", "16", "5.00"}, {}, {}}};
  const struct {
    const char* what;
    Run run;
  } cases[] = {
      {"new entry",
       [] {
         return entry::postentry({1, "Big", "", 14, {"999999.99", "0", "0"}}, false, 0, false) ==
                entry::PostOutcome::Refused;
       }},
      {"modified entry",
       [] {
         return entry::postentry({1, "Big", "", 14, {"999999.99", "0", "0"}}, true, 0, false) ==
                entry::PostOutcome::Refused;
       }},
      {"split",
       [&split] {
         const entry::SplitPosted r = entry::postsplit("2", "", split);
         return r.saved.refused() && r.posted == 0;
       }},
      {"recur into months 2 and 3", [] {
         // Month 2 has room and month 3 has not, so a refusal must also undo what went into month
         // 2.
         return !CXM::recurselecteditem({2, CXM::RecurPayment::Original, CXM::RecurAmounts::Original});
       }},
      {"copy to month 3", [] { return CXM::MoveOrCopySelectedItemTo(1, 3).refused(); }},
      {"move to month 3", [] { return CXM::MoveOrCopySelectedItemTo(0, 3).refused(); }},
  };
  // The document is not rebuilt between cases, so each one relies on the change before it having
  // been taken back in full.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform.dialogs.messages.clear();
    platform.monthly.setSelectedRow(0);
    CXM::theboxmodflag = false;
    const vz::BigDataFork before = CXM::mydf;
    const std::string ondisk = fakes::TempDir::read(*CXM::thedocfolderitem);

    EXPECT_TRUE(c.run());
    EXPECT_TRUE(CXM::mydf == before) << "the document in memory is as it was";
    EXPECT_EQ(CXM::period, 1);
    EXPECT_EQ(CXM::numentries, 2);
    EXPECT_FALSE(CXM::theboxmodflag);
    // 2,080,000,000 + 10,000,000, both entries of month 1.
    EXPECT_EQ(CXM::totals[CXM::line::kDeductibleSubtotal], 2090000000)
        << "the year-to-date totals are those of before";
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << "the refusal, and no report of success";
    EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
    EXPECT_EQ(fakes::TempDir::read(*CXM::thedocfolderitem), ondisk) << "nothing was written";
  }
}

// The three entries come to 2,100,000,000 with the credit and 2,200,000,000 without it, so
// removing an amount is what overflows. In the move, month 5 could take the credit; it is month 2,
// left behind, that cannot hold its total.
TEST_F(RefusedChange, TakingOutACreditThatHeldATotalDownIsTakenBack) {
  addentry(2, {.account = 14, .amount = 2100000000});
  addentry(2, {.account = 16, .amount = 100000000});
  addentry(2, {.account = 15, .amount = -100000000});
  CXM::period = 2;
  CXM::numentries = 3;
  CXM::generatethelist(-1);
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  const struct {
    const char* what;
    std::function<CXM::Result()> run;
  } cases[] = {
      {"delete", [] { return CXM::deletetheselecteditem(); }},
      {"move to month 5", [] { return CXM::MoveOrCopySelectedItemTo(0, 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows count from 0, so this is the third entry, the credit.
    platform.monthly.setSelectedRow(2);
    platform.dialogs.messages.clear();
    const vz::BigDataFork before = CXM::mydf;
    const CXM::Result r = c.run();
    EXPECT_TRUE(r.refused());
    EXPECT_TRUE(CXM::mydf == before);
    EXPECT_EQ(CXM::period, 2);
    EXPECT_EQ(CXM::numentries, 3);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << "the refusal, and no report of a move";
    EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
    // The saves made while setting up leave no file either, so one found here would come from the
    // command.
    EXPECT_FALSE(std::filesystem::exists(*CXM::thedocfolderitem)) << "nothing was written";
  }
}

// What a command keeps to take its change back is the parts of the
// document it may change, not the whole record.
TEST_F(RefusedChange, ACommandKeepsOnlyThePartsOfTheDocumentItMayChange) {
  constexpr size_t whole = vz::BigDataFork::kSize;
  // The bounds are shares of the whole record: a twelfth for each month kept. A month named twice
  // must be kept once, and 5 to 7 includes both ends, three months or a quarter.
  const struct {
    const char* what;
    size_t kept, most;
  } cases[] = {
      {"an entry of one month", CXM::TakeBack{1}.keptbytes(), whole / 12},
      {"a move between two months", CXM::TakeBack{2, 9}.keptbytes(), whole / 6},
      {"the same month named twice", CXM::TakeBack{4, 4}.keptbytes(), whole / 12},
      {"a recur into three months", CXM::TakeBack::ofmonths(5, 7).keptbytes(), whole / 4},
      {"the mileage", CXM::TakeBack{CXM::TakeBack::Mileage{}}.keptbytes(), whole / 20},
  };
  for (const auto& c : cases) EXPECT_LE(c.kept, c.most) << c.what;
}

}  // namespace
