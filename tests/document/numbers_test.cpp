// Reading and writing numbers: the amount reader, the plain number
// texts, and the program's numbers under a German and a French locale.
#include "document/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "accounts/accountfigures.h"
#include "accounts/accountsetup.h"
#include "checks/checkwords.h"
#include "document/textmoney.h"
#include "entry/entrylogic.h"
#include "invoice/printtext.h"
#include "invoice/templates.h"
#include "ledger/recur.h"
#include "ledger/textline.h"
#include "mileage/mileagelog.h"
#include "mileage/settings.h"
#include "search/search.h"
#include "settings/company.h"
#include "settings/prefoptions.h"
#include "support/ledger_fixture.h"
#include "support/locales.h"

namespace {

// Every amount a user types, pastes or imports is read whole or refused.
TEST(AmountReading, ReadsTheWholeTextOrRefusesIt) {
  using F = CXM::AmountReading::Form;
  struct Case {
    std::string text;
    F form;
    double value = 0.0;
    F ungrouped = F(-1);  // the form where no comma is allowed, when it differs
  };
  std::vector<Case> cases = {
      // Plain decimals, with blanks around them and one sign.
      {"12.5", F::Number, 12.5}, {"-0.005", F::Number, -0.005}, {".5", F::Number, 0.5},
      {"5.", F::Number, 5.0}, {"  7 ", F::Number, 7.0}, {"\t-7\t", F::Number, -7.0},
      {"+3", F::Number, 3.0}, {"-0", F::Number, -0.0}, {"1000000", F::Number, 1000000.0},
      {"007.50", F::Number, 7.5}, {"999999.99", F::Number, 999999.99},
      {"123456789012345678901234567890", F::Number, 123456789012345678901234567890.0},
      // The program's own grouping.
      {"1,000.00", F::Number, 1000.0, F::CommaOutOfPlace},
      {"12,345", F::Number, 12345.0, F::CommaOutOfPlace},
      {"-1,234.56", F::Number, -1234.56, F::CommaOutOfPlace},
      {"+999,999.99", F::Number, 999999.99, F::CommaOutOfPlace},
      {"1,000,000.00", F::Number, 1000000.0, F::CommaOutOfPlace},
      {"1,000.", F::Number, 1000.0, F::CommaOutOfPlace},
      {"1,234", F::Number, 1234.0, F::CommaOutOfPlace},
      // No digit at all: 0, and told apart from a number.
      {"", F::NoDigit}, {"   ", F::NoDigit}, {"letters", F::NoDigit}, {"-", F::NoDigit},
      {".", F::NoDigit}, {"n/a", F::NoDigit}, {"$", F::NoDigit},
      // A decimal comma, or commas that are no thousands separators.
      {"12,5", F::CommaOutOfPlace}, {"0,50", F::CommaOutOfPlace}, {"1.000,00", F::CommaOutOfPlace},
      {"1,00,000", F::CommaOutOfPlace}, {",5", F::CommaOutOfPlace}, {"1,,000", F::CommaOutOfPlace},
      {"-12,50", F::CommaOutOfPlace}, {"1,0000", F::CommaOutOfPlace},
      {"1234,567", F::CommaOutOfPlace}, {"0,500", F::CommaOutOfPlace},
      {"012,345", F::CommaOutOfPlace}, {"1,", F::CommaOutOfPlace},
      {"1,234.5,6", F::CommaOutOfPlace}, {"1,234,5", F::CommaOutOfPlace},
      // Other people's forms: never the number they begin with.
      {"$12.50", F::NotAnAmount}, {"12.50$", F::NotAnAmount}, {"1 000.00", F::NotAnAmount},
      {"1\u202f000.00", F::NotAnAmount}, {"1\u00a0000.00", F::NotAnAmount},
      // Blanks of any kind around a figure, and a line's end, are no part of it.
      {"\u00a012.50\u202f", F::Number, 12.5}, {"12\r\n", F::Number, 12},
      {"\u221212.50", F::NotAnAmount}, {"(12.50)", F::NotAnAmount}, {"USD 12.50", F::NotAnAmount},
      {"1,234 USD", F::NotAnAmount}, {"1e3", F::NotAnAmount}, {"1E3", F::NotAnAmount},
      {"1,000-", F::NotAnAmount}, {"12.50-", F::NotAnAmount}, {"12.50abc", F::NotAnAmount},
      {"--5", F::NotAnAmount}, {"+-5", F::NotAnAmount}, {"- 5", F::NotAnAmount},
      {"1.2.3", F::NotAnAmount}, {"12 , 5", F::NotAnAmount}, {"0x10", F::NotAnAmount},
      {"12\n1", F::NotAnAmount}, {"inf", F::NoDigit}, {"nan", F::NoDigit}, {"1 2", F::NotAnAmount},
      // One letter after a number, whatever it is: never the number.
      {"12.5x", F::NotAnAmount}, {"12x", F::NotAnAmount}, {"x12", F::NotAnAmount},
      {"12.50\u00e9", F::NotAnAmount}, {"-12.5X", F::NotAnAmount}, {"1,234.5x", F::NotAnAmount},
      // Digits of other scripts and other number characters: a number, never 0.
      {"\u0661\u0662\u0663", F::NotAnAmount},            // Arabic-Indic
      {"\u06f1\u06f2", F::NotAnAmount},                   // Persian
      {"\uff11\uff12", F::NotAnAmount},                   // full-width
      {"\uff11\uff12.50", F::NotAnAmount}, {"1\uff12", F::NotAnAmount},
      {"\u0967\u0968", F::NotAnAmount},                   // Devanagari
      {"\U0001D7CF\U0001D7D0", F::NotAnAmount},           // mathematical bold
      {"\u00bd", F::NotAnAmount}, {"1\u00bd", F::NotAnAmount}, {"\u00b2", F::NotAnAmount},
      {"\u2167", F::NotAnAmount}, {"\u2460", F::NotAnAmount}, {" \u0661 ", F::NotAnAmount},
      {"-\u0665", F::NotAnAmount}, {"\u4e94", F::NoDigit},  // a CJK numeral is a letter
      // A run of digits too long for a double.
      {std::string(400, '9'), F::NotAnAmount}, {("-" + std::string(309, '9')), F::NotAnAmount},
      {("1" + std::string(400, '0') + ".00"), F::NotAnAmount},
      // Long runs that a double holds: read, and the places' bounds refuse them.
      {std::string(300, '9'), F::Number, 1e300},
      {("0." + std::string(400, '0') + "1"), F::Number, 0.0},
      {std::string(400, '0'), F::Number, 0.0},
  };
  // The nine of every other script's digits (Unicode 14), and of the
  // superscripts and subscripts: the last of each range, which a range cut
  // one short reads as no digit (alone: after a digit any character refuses).
  const std::string nines =
      "\u0669\u06f9\u07c9\u096f\u09ef\u0a6f\u0aef\u0b6f\u0bef\u0c6f\u0cef\u0d6f\u0def\u0e59\u0ed9\u0f29"
      "\u1049\u1099\u17e9\u1819\u194f\u19d9\u1a89\u1a99\u1b59\u1bb9\u1c49\u1c59\ua629\ua8d9\ua909\ua9d9"
      "\ua9f9\uaa59\uabf9\uff19\U000104a9\U00010d39\U0001106f\U000110f9\U0001113f\U000111d9\U000112f9"
      "\U00011459\U000114d9\U00011659\U000116c9\U00011739\U000118e9\U00011959\U00011c59\U00011d59"
      "\U00011da9\U00016a69\U00016ac9\U00016b59\U0001d7d7\U0001d7e1\U0001d7eb\U0001d7f5\U0001d7ff"
      "\U0001e149\U0001e2f9\U0001e959\U0001fbf9\u2079\u2089";
  for (size_t i = 0; i < nines.size();) {
    const size_t from = i;
    CXM::nextcharacter(nines, i);
    cases.push_back({nines.substr(from, i - from), F::NotAnAmount});
  }
  for (const Case& c : cases) {
    for (const auto grouping : {CXM::Grouping::Commas, CXM::Grouping::None}) {
      const CXM::AmountReading got = CXM::readamounttext(c.text, grouping);
      const F form = grouping == CXM::Grouping::None && c.ungrouped != F(-1) ? c.ungrouped : c.form;
      EXPECT_EQ(got.form, form) << "\"" << c.text << "\"";
      if (c.text.size() < 300 || form != F::Number)
        EXPECT_EQ(got.value, form == F::Number ? c.value : 0.0) << "\"" << c.text << "\"";
      else
        EXPECT_DOUBLE_EQ(got.value, c.value) << "\"" << c.text << "\"";
      EXPECT_EQ(got.read(), form == F::Number || form == F::NoDigit) << c.text;
    }
  }
  EXPECT_TRUE(std::signbit(CXM::readamounttext("-0.00").value));
}

// Every place that reads a number out of a user's text reads it whole: fed
// a value it takes, that value with something after it or before it, and
// a grouped form, each place takes the plain one, refuses the others in its
// own manner (never counting the digits they begin with), and takes the
// grouped one only where its field or file can hold a comma.
class EveryAmountReader : public fixtures::LedgerTest {};

TEST_F(EveryAmountReader, TakesAWholeNumberOrRefusesTheText) {
  givefile();
  CXM::period = 3;  // nine months left to recur into
  CXM::numentries = 0;
  struct Place {
    const char* what;
    std::string plain;    // a value the place takes
    std::string grouped;  // the same kind of value with a thousands separator
    bool takesgrouped;
    std::function<bool(const std::string&)> takes;
  };
  int64_t cents = 0;
  const std::vector<Place> places = {
      {"invoice Add", "12.50", "1,234.50", true,
       [&](const std::string& t) { return invoice::isinvoicetotallineok(t, cents); }},
      {"month import", "12.50", "1,234.50", true,
       [](const std::string& t) { return CXM::importline("5\tc\tp\t016\tx\t" + t + "\t0\t0", false).taken; }},
      {"mileage distance", "12", "1,234", true,
       [](const std::string& t) { return CXM::mileagecellcommit(CXM::kBusinessColumn, t).message.empty(); }},
      {"mileage rate", "0.5", "1,000", false,
       [](const std::string& t) {
         CXM::MileageSettings s = CXM::loadmileagesettings();
         s.rates[4][1] = t;
         return !CXM::checkmileagerates(s);
       }},
      {"tax rate", "0.05", "1,000", false,
       [](const std::string& t) {
         settings::CompanyInfo info = settings::getcompanyinfo();
         info.compname = "Firm";
         info.tax2rate = t;
         return settings::checkcompanyinfo(info) == settings::CompanyField::None;
       }},
      {"entry amount", "12.50", "1,234.50", true,
       [](const std::string& t) { return entry::fieldamount(t).has_value(); }},
      {"entry day and account", "16", "1,016", true,
       [](const std::string& t) { return entry::textinteger(t) != 0; }},
      {"search account", "16", "1,016", false,
       [](const std::string& t) { return CXM::accountfieldvalue(t) == 16; }},
      {"budget", "12.50", "1,234.50", true,
       [](const std::string& t) {
         return CXM::configureaccount(16, {"Office Supplies", t}).field == CXM::SetupResult::Field::None;
       }},
      {"check amount", "12.50", "1,234.50", true,
       [&](const std::string& t) { return checks::ischecktotallineok(t, cents); }},
      {"recur months", "5", "1,005", false, [](const std::string& t) { return CXM::recurtimesof(t) == 5; }},
      {"font size", "12", "1,012", false, [](const std::string& t) { return settings::fontsizevalue(t) == 12; }},
      {"invoice number", "1042", "1,042", false,
       [](const std::string& t) { return invoice::recordlastinvoicenumber(CXM::mydf, t); }},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    EXPECT_TRUE(p.takes(p.plain)) << p.plain;
    // Blanks of any kind around a figure are no part of it, typed or pasted.
    for (const char* blank : {" ", "\u00a0", "\u202f"})
      EXPECT_TRUE(p.takes(blank + p.plain + blank)) << "blanks around";
    for (const std::string& refused :
         {p.plain + "abc", "$" + p.plain, p.plain + "-", "(" + p.plain + ")", p.plain + "e0",
          "\u2212" + p.plain, "1\u00a0" + p.plain, "1 " + p.plain, p.plain + "x",
          std::string("\u0661\u0662\u0663"), std::string("\uff11\uff12"), std::string("\u0967\u0968"),
          std::string("\u00bd"), std::string(400, '9')})
      EXPECT_FALSE(p.takes(refused)) << refused;
    EXPECT_EQ(p.takes(p.grouped), p.takesgrouped) << p.grouped;
  }
}

// One figure gets one answer from every command that judges it: Save's
// reader, the tax command, the invoice's Add, a month import's line and the
// check's Print each store the same cents, or refuse the text in the one
// reader's words, or call it out of range only where it reads and lies past
// the bounds.
TEST_F(EveryAmountReader, OneFigureGetsOneAnswerFromEveryCommand) {
  givefile();
  CXM::period = 3;
  const char* const range = "<range>";
  struct Row {
    const char* text;
    const char* why;  // the reader's words after "is not taken: ", or range; nullptr: stored
    int64_t cents = 0;
    const char* tax1 = "";  // 5% of it, worked out by the tax command
  };
  const Row rows[] = {
      {"2\u00a0180,00", "it holds a blank (a no-break space); 2180.00 is written with a point"},
      {"1\u202f450,00", "it holds a blank (a narrow no-break space); 1450.00 is written with a point"},
      {"1\u00a0049.95", "it holds a blank (a no-break space); 1049.95 is written without blanks"},
      {"1 200", "1200 is written without blanks"},
      {"850,00", "850.00 is written with a point"},
      {"2.500,00", "2500.00 is written with a point"},
      // A point where a thousands mark would stand, never its thousandth.
      {"1.200", "its point may be a thousands mark; 1200.00 is written without the point, 1.20 with two decimals"},
      {"123.500", "its point may be a thousands mark; 123500.00 is written without the point, 123.50 with two decimals"},
      {"1.005", "its point may be a thousands mark; 1005.00 is written without the point, 1.01 with two decimals"},
      {"1.125", "its point may be a thousands mark; 1125.00 is written without the point, 1.13 with two decimals"},
      {"1x23", "digits, one point and two decimals"},
      // A round figure, a currency's name, an apostrophe between thousands.
      {"12.-", "a round figure is written 12.00"},
      // A figure in another money: never offered as it stands (no money
      // is known for these books).
      {"Fr. 45.\u2013", "it holds a currency name (\"Fr.\"); the books are kept in one money, and a figure in "
                         "another is converted into it first"},
      {"1\u00a0890.00 CHF", "it holds a blank (a no-break space) and a currency name (\"CHF\"); the books are kept in "
                            "one money, and a figure in another is converted into it first"},
      {"1\u2019234.50", "it holds a thousands mark (\"\u2019\"); 1234.50 is written without it"},
      {"189,00\u00a0\u20ac", "it holds a blank (a no-break space) and a currency sign (\"\u20ac\"); the books are "
                               "kept in one money, and a figure in another is converted into it first"},
      {"$45", "it holds a currency sign (\"$\"); the books are kept in one money, and a figure in another is "
              "converted into it first"},
      {"1000000", range},
      {"1,200", nullptr, 120000, "60.00"},
      {"999999.99", nullptr, 99999999, "50000.00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string text = row.text;
    // What each command said (empty: nothing) and stored.
    const auto saved = entry::checkitemvalidity({5, "", "", 16, {text, "", ""}, "5"});
    const entry::TaxCalculation tax = entry::calcthetaxes(entry::kTax1Only, {text, "", ""}, 0.05, 0, false);
    platform.dialogs.messages.clear();
    int64_t invoicecents = -1, checkcents = -1;
    const bool added = invoice::isinvoicetotallineok(text, invoicecents);
    const bool printed = checks::ischecktotallineok(text, checkcents);
    const std::vector<std::string> told = platform.dialogs.messages;
    const int64_t before = CXM::numentries;
    const CXM::ImportedLine imported = CXM::importline("5\tc\tp\t016\tx\t" + text + "\t0\t0", false);
    if (!row.why) {
      EXPECT_FALSE(saved);
      EXPECT_EQ(tax.refused, "");
      EXPECT_EQ(tax.fields.tax1, row.tax1);
      EXPECT_TRUE(added && printed && imported.taken);
      EXPECT_EQ(told, std::vector<std::string>{});
      EXPECT_EQ(invoicecents, row.cents);
      EXPECT_EQ(checkcents, row.cents);
      EXPECT_EQ(entry(3, before).theamount(), row.cents);
      continue;
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->field, entry::EntryField::Amount);
    EXPECT_EQ(tax.refused, saved->message);  // the tax command says what Save says
    EXPECT_FALSE(added || printed || imported.taken);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(CXM::numentries, before);
    const std::vector<std::string> said = {saved->message, told[0], told[1], imported.why};
    for (const std::string& words : said) {
      if (row.why == range) {
        EXPECT_TRUE(words.find("out-of-range") != std::string::npos || words.find("is not an amount from") != std::string::npos)
            << words;
      } else {
        EXPECT_NE(words.find("is not taken: " + std::string(row.why)), std::string::npos) << words;
        EXPECT_EQ(words.find("out-of-range"), std::string::npos) << words;
      }
    }
  }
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
  EXPECT_EQ(CXM::readamounttext("-1,234.56").value, -1234.56);
  EXPECT_EQ(CXM::readamounttext("12,5").form, CXM::AmountReading::CommaOutOfPlace);
}

INSTANTIATE_TEST_SUITE_P(GermanAndFrench, UnderLocale, testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"));

}  // namespace
