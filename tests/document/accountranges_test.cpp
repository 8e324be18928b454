// The account model's table of account numbers: which slot belongs to which
// group, and the lines that sum each group.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "document/monthsums.h"

namespace {

using CXM::AccountGroup;

TEST(AccountRanges, EverySlotHasTheGroupOfItsNumber) {
  struct Case {
    int64_t first, last;
    std::optional<AccountGroup> group;
  };
  // Every slot from -1 to 108, in runs.
  const Case cases[] = {
      {-1, 0, std::nullopt},  // 0: the deductible heading
      {1, 50, AccountGroup::DeductibleExpense},
      {51, 53, std::nullopt},  // subtotal, blank, heading
      {54, 63, AccountGroup::NonDeductibleExpense},
      {64, 67, std::nullopt},
      {68, 77, AccountGroup::TaxableIncome},
      {78, 80, std::nullopt},
      {81, 90, AccountGroup::NonTaxableIncome},
      {91, 108, std::nullopt},  // totals, taxes, mileage, and beyond the slots
  };
  int64_t next = -1;
  for (const Case& c : cases) {
    ASSERT_EQ(c.first, next) << "the cases leave a gap";
    next = c.last + 1;
    for (int64_t a = c.first; a <= c.last; ++a) {
      const CXM::AccountRange* r = CXM::accountrangeof(a);
      ASSERT_EQ(r != nullptr, c.group.has_value()) << a;
      EXPECT_EQ(CXM::isaccount(a), c.group.has_value()) << a;
      const bool expense = c.group == AccountGroup::DeductibleExpense ||
                           c.group == AccountGroup::NonDeductibleExpense;
      EXPECT_EQ(CXM::isexpenseaccount(a), c.group && expense) << a;
      EXPECT_EQ(CXM::isincomeaccount(a), c.group && !expense) << a;
      if (r) {
        EXPECT_EQ(r->group, *c.group) << a;
      }
    }
  }

  // Each group sums into its own line, the heading row right above it.
  std::array<int64_t, CXM::kAccountSlots> t{};
  for (int64_t a = 0; a < CXM::kAccountSlots; ++a) t[size_t(a)] = CXM::isaccount(a) ? 1 : 1000;
  CXM::figuresubtotals(t);
  const int64_t counts[] = {50, 10, 10, 10};
  const int lines[] = {51, 64, 78, 91};
  const int headings[] = {0, 53, 67, 80};
  for (size_t g = 0; g < 4; ++g) {
    const CXM::AccountRange& r = CXM::accountrange(AccountGroup(g));
    EXPECT_EQ(r.group, AccountGroup(g));
    EXPECT_EQ(r.total, lines[g]);
    EXPECT_EQ(r.heading, headings[g]);
    EXPECT_EQ(t[size_t(lines[g])], counts[g]);
  }
  EXPECT_EQ(t[CXM::line::kTotalExpenses], 60);
  EXPECT_EQ(t[CXM::line::kTotalIncome], 20);
}

}  // namespace
