// Reading and writing numbers: the money reader's commas, the plain number
// texts, and the program's numbers under a German and a French locale.
#include "document/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accountfigures.h"
#include "document/textmoney.h"
#include "entry/entrylogic.h"
#include "mileage/settings.h"
#include "settings/company.h"
#include "support/locales.h"

namespace {

TEST(MoneyTextValue, ThousandsSeparatorsCountAndAnyOtherCommaGivesNoValue) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      // Plain decimals, and what leadingnumber makes of the rest.
      {"", 0.0}, {"letters", 0.0}, {"12.5", 12.5}, {"-0.005", -0.005}, {".5", 0.5}, {"5.", 5.0},
      {"  7", 7.0}, {"+3", 3.0}, {"12.5abc", 12.5}, {"1000000", 1000000.0},
      // The program's own form: groups of three after a first group of one
      // to three digits.
      {"1,000.00", 1000.0}, {"12,345", 12345.0}, {"-1,234.56", -1234.56}, {"+999,999.99", 999999.99},
      {"1,000,000.00", 1000000.0}, {"100,000", 100000.0}, {"1,000.", 1000.0}, {"1,234 USD", 1234.0},
      // A decimal comma, or commas that are no thousands separators.
      {"12,5", std::nullopt}, {"0,50", std::nullopt}, {"1.000,00", std::nullopt},
      {"1,00,000", std::nullopt}, {",5", std::nullopt}, {"1,,000", std::nullopt},
      {"-12,50", std::nullopt}, {"1,0000", std::nullopt}, {"1234,567", std::nullopt},
      {"0,500", std::nullopt},  // a leading zero: no one groups "0,500" as five hundred
      {"012,345", std::nullopt}, {"1,", std::nullopt}, {"1,234.5,6", std::nullopt},
      {"1,234,5", std::nullopt}, {"12 , 5", std::nullopt}, {",", std::nullopt},
      {"n/a, 5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CXM::moneytextvalue(c.text), c.value) << c.text;
}

TEST(NumberText, FixedDecimalsCentsAndShortestRates) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {CXM::fixedtext(5, 2), "5.00"},
      {CXM::fixedtext(3999999.96, 2), "3999999.96"},
      {CXM::fixedtext(-0.001, 2), "0.00"},  // no sign on a zero
      {CXM::fixedtext(-0.005, 2), "-0.01"},
      {CXM::fixedtext(0.125, 2), "0.12"},  // to nearest, ties to even as "%.2f" had it
      {CXM::fixedtext(-12.5, 2), "-12.50"},
      {CXM::fixedtext(0.575, 4), "0.5750"},
      {CXM::fixedtext(std::nan(""), 2), "0.00"},
      {CXM::centstext(0), "0.00"},
      {CXM::centstext(-5), "-0.05"},
      {CXM::centstext(-350), "-3.50"},
      {CXM::centstext(1250), "12.50"},
      {CXM::centstext(1299999987), "12999999.87"},
      {CXM::centstext(std::numeric_limits<int64_t>::min()), "-92233720368547758.08"},
      {CXM::shortestdecimaltext(0.0875), "0.0875"},
      {CXM::shortestdecimaltext(3), "3"},
      {CXM::shortestdecimaltext(-0.0), "-0"},
      {CXM::shortestdecimaltext(INFINITY), "0"},
  };
  for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
  EXPECT_EQ(CXM::leadingnumber(CXM::shortestdecimaltext(1.0 / 3)), 1.0 / 3);
  // The widest text there is: 309 digits, the point and 20 decimals.
  EXPECT_EQ(CXM::fixedtext(std::numeric_limits<double>::lowest(), 20).size(), 331u);
}

// Every number text of the program, written and read back, under locales
// whose decimal point is "," and whose thousands separator is "." or a
// narrow space.  The texts must stay those of the "C" locale.
class UnderLocale : public testing::TestWithParam<const char*> {};

TEST_P(UnderLocale, TheProgramsNumbersKeepTheirForm) {
  fixtures::InLocale locale(GetParam());
  if (!locale.ok()) GTEST_SKIP() << locale.why();
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");  // the locale is in force
  const std::vector<std::pair<std::string, std::string>> cases = {
      {CXM::getfps(123456), "1,234.56"},  // lists, reports, exports
      {CXM::getfps(-123456), "-1,234.56"},
      {CXM::getfiss(-1234, 0), "-1,234"},
      {CXM::centstext(-1250), "-12.50"},                      // entry fields, Add, budgets
      {entry::plaintotal({"12.5", "1237.5", ""}), "1250.00"},  // the entry dialog's total
      {entry::plaintotal({"-12.5", "", ""}), "-12.50"},
      {CXM::getpercentagestring(0, 100, 0), "0.00%"},  // accounts window and export
      {CXM::getpercentagestring(-1, 3, 9), "  -33.33%"},
      {settings::ratetext(0.0875), "0.0875"},    // tax rates
      {CXM::mileageratetext(0.575), "0.5750"},  // mileage rates
      {CXM::fixedtext(-0.001, 2), "0.00"},
  };
  for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
  EXPECT_EQ(CXM::leadingnumber("12.5"), 12.5);
  EXPECT_EQ(CXM::moneytextvalue("-1,234.56"), -1234.56);
  EXPECT_EQ(CXM::moneytextvalue("12,5"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(GermanAndFrench, UnderLocale, testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"));

}  // namespace
