/*
 * Checks the account figures from single texts up to a whole year. The percentage and slot tests
 * work on plain numbers, while the tests on AccountsTest need its open document. The last one
 * posts twelve months, compares figuresthrough with what CXM::figuretotalstodate puts in the
 * module's arrays, and then adds up the four quarters to reach the same year.
 */
#include <gtest/gtest.h>

#include "accounts/accountfigures.h"
#include "accounts_fixture.h"
#include "document/textmoney.h"

namespace {

using namespace CXM;
using accountstests::AccountsTest;

TEST(AccountPercentages, TextsAndWidths) {
  struct Case {
    int64_t value, divisor, width;
    // The width is a minimum: 123400.00% takes ten characters and is not cut to eight. A negative
    // share that rounds to zero loses its sign, so -1 of 1000000 gives 0.00%.
    const char* text;
  } cases[] = {
      {125, 1000, 8, "  12.50%"}, {125, 1000, 0, "12.50%"},   {300, 900, 8, "  33.33%"},
      {-25, 100, 8, " -25.00%"},  {125, 100, 8, " 125.00%"}, {10, 1, 8, "1000.00%"},
      {1234, 1, 8, "123400.00%"}, {-1, 1, 8, "-100.00%"},     {-1, 1000000, 0, "0.00%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(getpercentagestring(c.value, c.divisor, c.width), c.text) << c.value << "/" << c.divisor;
}

TEST(AccountPercentages, ShareOfTheSectionsSubtotal) {
  vz::CheckedArray<int64_t, 108> f{};
  f[7] = 30000;
  // The subtotal is set by hand and is not the sum of its section, so 30000 of 90000 giving 33.33%
  // shows that slot 51 itself is the divisor.
  f[51] = 90000;
  f[54] = 50000;
  f[55] = -50000;  // the non-deductible section cancels out: subtotal 0
  f[102] = 100;
  f[105] = 400;
  EXPECT_EQ(percentofsubtotal(f, 7, 8), "  33.33%");
  EXPECT_EQ(percentofsubtotal(f, 8, 0), "0.00%");
  // A subtotal of 0 gives dashes instead of a division by zero, padded to the width like a figure.
  // Slot 68 below gets them too, though its own value is 0.
  EXPECT_EQ(percentofsubtotal(f, 54, 8), " ------%");
  EXPECT_EQ(percentofsubtotal(f, 64, 8), " 100.00%");
  EXPECT_EQ(percentofsubtotal(f, 102, 0), "25.00%");
  EXPECT_EQ(percentofsubtotal(f, 68, 0), "------%");
  // A subtotal is the whole of its own section and reads 100% even where its value is 0, as for 78
  // and 91 here.
  for (int64_t s : {51, 64, 78, 91, 105}) EXPECT_EQ(percentofsubtotal(f, s, 8), " 100.00%") << s;
  for (int64_t s : {65, 92, 94, 96, 97, 99, 100, 107}) EXPECT_EQ(percentofsubtotal(f, s, 8), " -------") << s;
  for (int64_t s : {0, 52, 53, 66, 67, 79, 80, 93, 95, 98, 101, 106}) {
    EXPECT_EQ(percentofsubtotal(f, s, 8), "") << s;
    EXPECT_FALSE(slothasfigures(s)) << s;
  }
}

TEST(AccountSlots, TypeTexts) {
  struct Case {
    int64_t slot;
    const char* text;
  } cases[] = {{1, "Deductible Expense"},     {50, "Deductible Expense"}, {54, "Non-Deductible Expense"},
               {63, "Non-Deductible Expense"}, {68, "Taxable Income"},     {77, "Taxable Income"},
               {81, "Non-Taxable Income"},     {90, "Non-Taxable Income"}};
  for (const auto& c : cases) EXPECT_EQ(gettypeofaccountstring(c.slot), c.text) << c.slot;
  for (int64_t s : {0, 51, 52, 64, 65, 91, 92, 102, 107}) EXPECT_EQ(gettypeofaccountstring(s), "") << s;
}

TEST_F(AccountsTest, AccountsInUse) {
  EXPECT_FALSE(isaccountbeingused(19));
  // The account is written straight into an entry of month 12 without posting it, and that is
  // enough to count as use.
  CXM::mydf.stuff(CXM::getstuffindex(12, 999)).settheaccount(19);
  EXPECT_TRUE(isaccountbeingused(19));
  CXM::mydf.stuff(CXM::getstuffindex(12, 999)).settheaccount(0);
  EXPECT_FALSE(isaccountbeingused(19));
}

TEST_F(AccountsTest, PeriodFiguresMatchTheModulesAndQuartersAddUpToTheYear) {
  // A fiscal year from July: the quarters are fiscal, not calendar ones.
  CXM::mydf.setfiscalstartmonth(6);
  for (int64_t m = 1; m <= 12; ++m)
    post(m, {{1, 16, 1000 * m, 10 * m, 5}, {2, 70, 7000 + m, 70, 7 * m}, {3, 55, -300 * m, 0, 1}});
  // Months count from 0 here and each takes 31 places, so 4 * 31 is the first day of month 5. 100
  // miles at 0.5 make the 5000 cents expected in slot 102.
  CXM::mydf.setmileagebusinessrate(4, 0.5);
  CXM::mydf.mileage(4 * 31).setmiles_business(100);
  // Posts nothing, but recomputes month 5 so that the mileage set after its entries reaches its
  // tables.
  post(5, {});

  // A marker no posting gives. It has to be checked before figuretotalstodate below fills the same
  // array.
  CXM::totals.fill(-1);
  const PeriodFigures year = figuresthrough(12);
  EXPECT_EQ(CXM::totals[16], -1);  // the module's figures are left alone
  CXM::figuretotalstodate(12);
  for (int64_t s = 0; s < 108; ++s) {
    EXPECT_EQ(year.totals[s], CXM::totals[s]) << s;
    EXPECT_EQ(year.tax1totals[s], CXM::tax1totals[s]) << s;
    EXPECT_EQ(year.tax2totals[s], CXM::tax2totals[s]) << s;
  }
  EXPECT_EQ(year.totals[102], 5000);

  PeriodFigures sum;
  for (int64_t q = 1; q <= 4; ++q) {
    const PeriodFigures f = *bottomlinefigures(q);
    for (int64_t s = 0; s < 108; ++s) {
      sum.totals[s] += f.totals[s];
      sum.tax1totals[s] += f.tax1totals[s];
      sum.tax2totals[s] += f.tax2totals[s];
    }
  }
  for (int64_t s = 0; s < 108; ++s) {
    EXPECT_EQ(sum.totals[s], year.totals[s]) << s;
    EXPECT_EQ(sum.tax1totals[s], year.tax1totals[s]) << s;
    EXPECT_EQ(sum.tax2totals[s], year.tax2totals[s]) << s;
  }
  const PeriodFigures q4 = *bottomlinefigures(4);
  // Quarter 4 is fiscal months 10 to 12, so account 16 holds 33000.
  EXPECT_EQ(q4.totals[16], 1000 * (10 + 11 + 12));
  EXPECT_EQ(q4.totals[94], q4.totals[78] - q4.totals[51]);
  EXPECT_EQ(bottomlinefigures(0)->totals[16], year.totals[16]);
  // 0 asks for the whole year and 1 to 4 for a quarter; anything else gives no figures.
  EXPECT_FALSE(bottomlinefigures(5));
  EXPECT_FALSE(bottomlinefigures(-1));
}

}  // namespace
