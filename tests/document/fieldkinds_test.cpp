// What a field says of a key, a paste or a drop it refused: the characters
// its kind never takes (or the refused text itself), then what it takes or
// the length it keeps to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "document/fieldkinds.h"
#include "support/caret_marks.h"

namespace {

using CXM::FieldKind;
using fixtures::markedfield;

TEST(FieldKinds, TheSignNamesWhatWasRefusedAndWhatTheFieldTakes) {
  const struct {
    CXM::FieldRefusal refusal;
    const char* sign;
  } cases[] = {
      // A slip in a figure names the slip.
      {{FieldKind::Amount, "O"}, "\"O\" is not taken: digits, one point and two decimals, a minus only in front"},
      {{FieldKind::PlainAmount, "$"}, "\"$\" is not taken: digits, one point and two decimals"},
      {{FieldKind::TaxRate, "%"},
       "\"%\" is not taken: a percentage as a fraction: one digit, the point and eight decimals (0.05 for 5%)"},
      {{FieldKind::MileageRate, ","},
       "\",\" is not taken: a rate a mile in dollars: one digit, the point and eight decimals (0.58 for 58 cents)"},
      {{FieldKind::Digits, "x"}, "\"x\" is not taken: digits only"},
      {{FieldKind::Distance, "."}, "\".\" is not taken: whole numbers only"},
      // A number box of the desktop's dialogs names the characters it never
      // takes, each once...
      {{FieldKind::Number, "1x2y"}, "\"x\" and \"y\" are not taken: a number"},
      // ... a figure's field, which keeps any, the text itself, cut short when long.
      {{FieldKind::PlainAmount, "$1,735.00€"}, "\"$1,735.00€\" is not taken: digits, one point and two decimals"},
      {{FieldKind::Amount, "1.234"}, "\"1.234\" is not taken: digits, one point and two decimals, a minus only in front"},
      {{FieldKind::Budget, "1234567890.123456789"},
       "\"1234567890.12345\u2026\" is not taken: up to six digits, one point and two decimals"},
      // The length: what did not fit the room, in characters or digits.
      {{FieldKind::Text, "k", 10, 0}, "\"k\" is not taken: 10 characters at most"},
      {{FieldKind::Digits, "5", 2, 0}, "\"5\" is not taken: 2 digits at most"},
      {{FieldKind::Text, "!", 1, 0}, "\"!\" is not taken: 1 character at most"},
      {{FieldKind::Text, "Canadian Tire Store", 10, 14}, "\"Store\" is not taken: 10 characters at most"},
      {{FieldKind::Text, "Tire Store", 10, 0}, "\"Tire Store\" is not taken: 10 characters at most"},
      // A character the kind never takes is its own reason, over the length;
      // what fits the room is refused for the kind's form.
      {{FieldKind::Number, "x1", 2, 1}, "\"x\" is not taken: a number"},
      {{FieldKind::Digits, "x1", 2, 1}, "\"1\" is not taken: 2 digits at most"},
      {{FieldKind::Amount, "12", 11, 5}, "\"12\" is not taken: digits, one point and two decimals, a minus only in front"},
      // A spin box of the desktop's dialogs names its bounds.
      {{FieldKind::Digits, "x", 0, -1, "from 1 to 999"}, "\"x\" is not taken: digits only from 1 to 999"},
      // A character that shows as nothing is named by its code.
      {{FieldKind::Digits, "\u0301"}, "U+0301 is not taken: digits only"},
      // A refused change that put nothing in names nothing.
      {{FieldKind::TaxRate, ""}, "A percentage as a fraction: one digit, the point and eight decimals (0.05 for 5%)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sign);
    EXPECT_EQ(CXM::refusedsign(c.refusal), c.sign);
  }
}

// A typed figure is read whole, by the one reader, the same way in every
// kind of field: what is stored, or that nothing is.  The comma groups
// digits by three and is nothing else anywhere; no kind reshapes a figure.
TEST(FieldKinds, ATypedFigureIsReadWholeTheSameWayInEveryKind) {
  constexpr int64_t kDay = 2, kDistance = 4;  // the digits of a day, of a distance
  const struct Column {
    FieldKind kind;
    int64_t limit;
  } columns[] = {{FieldKind::Amount, 0},  {FieldKind::ItemAmount, 0}, {FieldKind::PlainAmount, 0},
                 {FieldKind::Budget, 0},  {FieldKind::Digits, 0},     {FieldKind::Digits, kDay},
                 {FieldKind::Distance, kDistance}, {FieldKind::TaxRate, 0}, {FieldKind::MileageRate, 0}};
  // What each column stores, in its order; "-": refused, nothing stored.
  const struct {
    const char* typed;
    std::vector<const char*> stored;
  } rows[] = {
      //                 amount     item       plain      budget     digits  day   km      tax     mileage
      {"45,00",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"1,200",        {"1200",    "1200",    "1200",    "1200",    "1200", "-",  "1200", "-",    "-"}},
      {"1,200.50",     {"1200.5",  "1200.5",  "1200.5",  "1200.5",  "-",    "-",  "-",    "-",    "-"}},
      {"1.234,50",     {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"38.6",         {"38.6",    "38.6",    "38.6",    "38.6",    "-",    "-",  "-",    "-",    "-"}},
      {"38,6",         {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"$45",          {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"45 00",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"4O",           {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"12.5%",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"70",           {"70",      "70",      "70",      "70",      "70",   "70", "70",   "-",    "-"}},
      {"0.72",         {"0.72",    "0.72",    "0.72",    "0.72",    "-",    "-",  "-",    "0.72", "0.72"}},
      {"0,72",         {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"-0",           {"0",       "0",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"1.2.3",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"1234567",      {"1234567", "-",       "1234567", "-",       "1234567", "-", "-",  "-",    "-"}},
      // Thousands grouped with blanks or points, a slip between digits,
      // decimals too many: refused whole, never read as their first group.
      {"1 200",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"1 200.50",     {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"1 200,50",     {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"1.200",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "1.2"}},
      {"1x23",         {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"3 6",          {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"45.001",       {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "-",    "-"}},
      {"12.",          {"12",      "12",      "12",      "12",      "-",    "-",  "-",    "-",    "-"}},
      // A cell copied from a spreadsheet ends with a tab: no part of the figure.
      {"1234.50\t",    {"1234.5",  "1234.5",  "1234.5",  "1234.5",  "-",    "-",  "-",    "-",    "-"}},
      {"\t16 ",        {"16",      "16",      "16",      "16",      "16",   "16", "16",   "-",    "-"}},
      {"",             {"0",       "0",       "0",       "0",       "0",    "0",  "0",    "0",    "0"}},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(row.stored.size(), std::size(columns));
    for (size_t i = 0; i < std::size(columns); ++i) {
      const Column& c = columns[i];
      SCOPED_TRACE(std::string(row.typed) + " in " + CXM::fieldkindrule(c.kind).name + " of " +
                   std::to_string(c.limit));
      const CXM::Figure figure = CXM::readfigure(c.kind, row.typed, c.limit);
      if (std::string(row.stored[i]) == "-") {
        EXPECT_FALSE(figure.read) << figure.value;
        // The figure is named without the blanks and tabs around it.
        std::string named = row.typed;
        named.erase(0, named.find_first_not_of(" \t"));
        named.erase(named.find_last_not_of(" \t") + 1);
        EXPECT_EQ(figure.sign.rfind("\"" + named + "\" is not taken: ", 0), 0u) << figure.sign;
      } else {
        EXPECT_TRUE(figure.read) << figure.sign;
        EXPECT_EQ(figure.value, std::stod(row.stored[i]));
      }
      // Every text, read or not, is one the keys may type, so that it is
      // judged whole.
      EXPECT_TRUE(CXM::maystand(c.kind, 0, row.typed));
    }
  }
}

// One reading of a figure in every locale: where the user's locale writes
// its decimals with a comma, a comma followed by three digits may be one and
// is refused, as a point followed by three digits is everywhere.  Every
// money field refuses or takes a text alike, and none ever reads it other
// than its user's locale reads it.
TEST(FieldKinds, AFigureIsReadAsTheUsersLocaleReadsItOrRefused) {
  struct PointAgain {
    ~PointAgain() { CXM::setdecimalmark("."); }
  } again;
  const struct {
    const char* name;
    const char* mark;  // the locale's decimal mark
  } locales[] = {{"de_DE", ","}, {"fr_FR", ","}, {"en_US", "."}, {"en_IN", "."}};
  const std::optional<double> refused;
  const struct {
    const char* typed;
    std::optional<double> point, comma;  // read where the decimal mark is the point, the comma
  } rows[] = {
      {"1,234", 1234.0, refused},  {"1.234", refused, refused},     {"1,23", refused, refused},
      {"12.000", refused, refused}, {"1,234.50", 1234.5, 1234.5}, {"1.234,50", refused, refused},
      {"-12,500", -12500.0, refused}, {"1,234,567", 1234567.0, 1234567.0}, {"0,234", refused, refused},
  };
  for (const auto& locale : locales) {
    CXM::setdecimalmark(locale.mark);
    for (const auto& row : rows)
      for (FieldKind kind :
           {FieldKind::Amount, FieldKind::TaxAmount, FieldKind::ItemAmount, FieldKind::PlainAmount, FieldKind::Budget}) {
        SCOPED_TRACE(std::string(row.typed) + " under " + locale.name + " in " + CXM::fieldkindrule(kind).name);
        std::optional<double> want = std::string_view(locale.mark) == "," ? row.comma : row.point;
        if (!CXM::fieldkindrule(kind).negative && row.typed[0] == '-') want = refused;
        if (kind == FieldKind::ItemAmount || kind == FieldKind::Budget)
          if (want && *want >= 1e6) want = refused;  // six digits at most
        const CXM::Figure figure = CXM::readfigure(kind, row.typed);
        EXPECT_EQ(figure.read, want.has_value()) << figure.sign;
        if (figure.read && want) {
          EXPECT_EQ(figure.value, *want);
        }
      }
    // The comma's two readings named, as the point's are; a whole number's
    // field takes the one reading it can hold.
    const bool comma = std::string_view(locale.mark) == ",";
    const CXM::Figure money = CXM::readfigure(FieldKind::Amount, "1,234");
    EXPECT_EQ(money.sign, comma ? "\"1,234\" is not taken: its comma may be a decimal mark; 1234.00 is written without "
                                  "the comma, 1.23 with two decimals"
                                : "");
    const CXM::Figure whole = CXM::readfigure(FieldKind::Digits, "1,234");
    EXPECT_EQ(whole.sign, comma ? "\"1,234\" is not taken: its comma may be a decimal mark; 1234 is written without "
                                  "the comma"
                                : "");
    EXPECT_EQ(whole.advice, comma ? "1234" : "");
    EXPECT_EQ(CXM::readfigure(FieldKind::Amount, "1.234").sign,
              "\"1.234\" is not taken: its point may be a thousands mark; 1234.00 is written without the point, 1.23 "
              "with two decimals");
  }
}

// Every refusal's advice, fed back into the same field, is taken and is the
// figure the text meant; a figure in another money than the books' is never
// offered as it stands, a tax rate's percentage is offered as its fraction,
// and where no sound advice exists (two readings, no minus allowed) none is.
TEST(FieldKinds, ARefusalsAdviceIsTakenByItsFieldAsTheFigureMeant) {
  const CXM::BooksMoney euro{"\u20ac", "EUR"}, rupee{"\u20b9", "INR"}, franc{"CHF", "CHF"}, dollar{"$", "USD"};
  const struct {
    FieldKind kind;
    int64_t limit;
    const char* typed;
    CXM::BooksMoney books;
    std::optional<double> meant;  // none: no advice
  } cases[] = {
      {FieldKind::Amount, 11, "45,00", euro, 45.0},
      {FieldKind::Amount, 11, "1 234 567,89", euro, 1234567.89},
      {FieldKind::Amount, 11, "1,234.50-", euro, -1234.5},
      {FieldKind::Amount, 11, "(45.00)", euro, -45.0},
      {FieldKind::Amount, 11, "12.-", euro, 12.0},
      {FieldKind::Amount, 11, "12,00 \u20ac", euro, 12.0},
      {FieldKind::Amount, 11, "\u20b91,23,456.00", euro, std::nullopt},
      {FieldKind::Amount, 11, "\u20b91,23,456.00", rupee, 123456.0},
      {FieldKind::Amount, 11, "\u20b91,23,456.00", {}, std::nullopt},
      {FieldKind::ItemAmount, 11, "123,456.50 \u20b9", euro, std::nullopt},
      {FieldKind::ItemAmount, 11, "999,999.99 CHF", franc, 999999.99},
      {FieldKind::Amount, 11, "CHF 1'234.50", euro, std::nullopt},
      {FieldKind::Amount, 11, "CHF 1'234.50", franc, 1234.5},
      {FieldKind::Amount, 14, "Rs. 12,345.50", euro, std::nullopt},
      {FieldKind::Amount, 14, "Rs. 12,345.50", rupee, 12345.5},
      {FieldKind::PlainAmount, 10, "12,345.50 $", euro, std::nullopt},
      {FieldKind::PlainAmount, 10, "12,345.50 $", dollar, 12345.5},
      {FieldKind::PlainAmount, 10, "-5", euro, std::nullopt},
      {FieldKind::Budget, 8, "1 200,50", euro, 1200.5},
      {FieldKind::Distance, 4, "120.-", euro, 120.0},
      {FieldKind::Digits, 2, "\uff11\uff19", euro, 19.0},
      {FieldKind::Amount, 11, "1.005", euro, std::nullopt},
      {FieldKind::TaxRate, 0, "5,5", euro, 0.055},
      {FieldKind::TaxRate, 0, "5.5", euro, 0.055},
      {FieldKind::TaxRate, 0, "5,5 %", euro, 0.055},
      {FieldKind::TaxRate, 0, "12.5%", euro, 0.125},
      {FieldKind::TaxRate, 0, "0,2", euro, 0.2},
      {FieldKind::TaxRate, 0, "250", euro, std::nullopt},
      {FieldKind::MileageRate, 0, "0,58", euro, 0.58},
      {FieldKind::MileageRate, 0, "58", euro, 0.58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + CXM::fieldkindrule(c.kind).name + ", the books in " + c.books.code);
    CXM::setbooksmoney(c.books);
    const int64_t digits = CXM::fieldkindrule(c.kind).decimals == 0 ? c.limit : 0;
    const CXM::Figure refused = CXM::readfigure(c.kind, c.typed, digits);
    ASSERT_FALSE(refused.read);
    if (!c.meant) {
      EXPECT_EQ(refused.advice, "") << refused.sign;
      continue;
    }
    ASSERT_NE(refused.advice, "") << refused.sign;
    EXPECT_NE(refused.sign.find(refused.advice), std::string::npos) << refused.sign;
    EXPECT_TRUE(CXM::maystand(c.kind, c.limit, refused.advice)) << refused.advice;
    const CXM::Figure taken = CXM::readfigure(c.kind, refused.advice, digits);
    EXPECT_TRUE(taken.read) << taken.sign;
    EXPECT_DOUBLE_EQ(taken.value, *c.meant) << refused.advice;
  }
  CXM::setbooksmoney({});
}

// The sign says what the field takes, in the words of its own kind, and
// shows a figure written with a decimal comma with its point.
TEST(FieldKinds, ARefusedFigureSaysWhatItsOwnFieldTakes) {
  const struct {
    FieldKind kind;
    const char* typed;
    int64_t limit;
    const char* sign;
    CXM::BooksMoney books = {};  // the books' money, where the figure is written with it
  } cases[] = {
      {FieldKind::Amount, "45,00", 0, "\"45,00\" is not taken: 45.00 is written with a point"},
      // A tax typed as its rate, with its percent sign however written.
      {FieldKind::TaxAmount, "19 %", 0,
       "\"19 %\" is not taken: a tax is an amount, worked out from the Item Amount at the tax's rate by the Tax#1 "
       "and Tax#2 buttons (the rates are set in Utility > Company Name and Tax Information...)"},
      {FieldKind::TaxAmount, "5,5%", 0,
       "\"5,5%\" is not taken: a tax is an amount, worked out from the Item Amount at the tax's rate by the Tax#1 "
       "and Tax#2 buttons (the rates are set in Utility > Company Name and Tax Information...)"},
      {FieldKind::TaxAmount, "45,00", 0, "\"45,00\" is not taken: 45.00 is written with a point"},
      {FieldKind::PlainAmount, "152,55", 0, "\"152,55\" is not taken: 152.55 is written with a point"},
      {FieldKind::Budget, "1.234,50", 0, "\"1.234,50\" is not taken: 1234.50 is written with a point"},
      {FieldKind::Amount, "12.345", 0,
       "\"12.345\" is not taken: its point may be a thousands mark; 12345.00 is written without the point, 12.35 "
       "with two decimals"},
      {FieldKind::Distance, "38,6", 4,
       "\"38,6\" is not taken: whole numbers only, a comma only between groups of three digits"},
      {FieldKind::Distance, "12,345", 4, "\"12,345\" is not taken: 4 digits at most"},
      // A point in a whole number is named first: decimals, or a thousands mark.
      {FieldKind::Digits, "38.6", 0, "\"38.6\" is not taken: it holds a point; digits only"},
      {FieldKind::Digits, "1.4", 2, "\"1.4\" is not taken: it holds a point; digits only"},
      {FieldKind::AccountNumber, "1.4", 2, "\"1.4\" is not taken: it holds a point; digits only"},
      {FieldKind::Distance, "1.234", 4,
       "\"1.234\" is not taken: its point may be a thousands mark; 1234 is written without the point"},
      {FieldKind::Distance, "12.345", 4, "\"12.345\" is not taken: it holds a point; whole numbers only"},
      {FieldKind::TaxRate, "0,72", 0, "\"0,72\" is not taken: 0.72 is written with a point"},
      {FieldKind::TaxRate, "12.5", 0,
       "\"12.5\" is not taken: a percentage as a fraction: one digit, the point and eight decimals (0.125 for 12.5%)"},
      {FieldKind::MileageRate, "70", 0,
       "\"70\" is not taken: a rate a mile in dollars: one digit, the point and eight decimals (0.7 for 70 cents)"},
      {FieldKind::MileageRate, "70.", 0,
       "\"70.\" is not taken: a rate a mile in dollars: one digit, the point and eight decimals (0.7 for 70 cents)"},
      {FieldKind::KilometreRate, "70.", 0,
       "\"70.\" is not taken: a rate a kilometre in dollars: one digit, the point and eight decimals (0.7 for 70 "
       "cents)"},
      // Thousands grouped with blanks are shown without them, a decimal comma with its point.
      {FieldKind::Amount, "1 200", 0, "\"1 200\" is not taken: 1200 is written without blanks"},
      {FieldKind::ItemAmount, "1 200.50", 0, "\"1 200.50\" is not taken: 1200.50 is written without blanks"},
      {FieldKind::Budget, "1 200,50", 0, "\"1 200,50\" is not taken: 1200.50 is written with a point"},
      {FieldKind::Distance, "1 200", 4, "\"1 200\" is not taken: 1200 is written without blanks"},
      {FieldKind::Amount, "1 20", 0, "\"1 20\" is not taken: digits, one point and two decimals, a minus only in front"},
      // A form the reader refuses says the field's own form, never a range.
      {FieldKind::Amount, "45.0012", 0,
       "\"45.0012\" is not taken: digits, one point and two decimals, a minus only in front"},
      {FieldKind::Distance, "1.200", 4,
       "\"1.200\" is not taken: its point may be a thousands mark; 1200 is written without the point"},
      {FieldKind::Digits, "12.", 2, "\"12.\" is not taken: it holds a point; digits only"},
      {FieldKind::Amount, "1x23", 0, "\"1x23\" is not taken: digits, one point and two decimals, a minus only in front"},
      {FieldKind::PlainAmount, "-5", 0, "\"-5\" is not taken: digits, one point and two decimals, no minus"},
      // A blank of any kind is named and shown as a blank; the figure is
      // shown as it is written, a decimal comma with its point.
      {FieldKind::Amount, "2\u00a0180,00", 0,
       "\"2 180,00\" is not taken: it holds a blank (a no-break space); 2180.00 is written with a point"},
      {FieldKind::ItemAmount, "1\u202f450,00", 0,
       "\"1 450,00\" is not taken: it holds a blank (a narrow no-break space); 1450.00 is written with a point"},
      {FieldKind::Distance, "1\u2009200", 4, "\"1 200\" is not taken: it holds a blank (a thin space); 1200 is written "
       "without blanks"},
      {FieldKind::Amount, "1\u00a0234\u00a0567", 0,
       "\"1 234 567\" is not taken: it holds blanks (no-break spaces); 1234567 is written without blanks"},
      {FieldKind::Amount, "1\t200", 0, "\"1 200\" is not taken: it holds a blank (a tab); 1200 is written without blanks"},
      {FieldKind::Amount, "1\u200b200", 0,
       "\"1 200\" is not taken: it holds a blank (a zero-width space); 1200 is written without blanks"},
      // A currency sign before or after, a plus, a minus at the end.
      {FieldKind::Amount, "189,00\u00a0\u20ac", 0,
       "\"189,00 \u20ac\" is not taken: it holds a blank (a no-break space) and a currency sign (\"\u20ac\"); 189.00 "
       "is written with a point", {"\u20ac", "EUR"}},
      {FieldKind::PlainAmount, "$45", 0, "\"$45\" is not taken: it holds a currency sign (\"$\"); 45 is written without it", {"$", "USD"}},
      {FieldKind::Amount, "-\u00a345.10", 0,
       "\"-\u00a345.10\" is not taken: it holds a currency sign (\"\u00a3\"); -45.10 is written without it", {"\u00a3", "GBP"}},
      {FieldKind::Amount, "+45", 0, "\"+45\" is not taken: it holds a plus sign; 45 is written without it"},
      {FieldKind::Amount, "45-", 0, "\"45-\" is not taken: -45 is written with the minus in front"},
      {FieldKind::Amount, "12.50-", 0, "\"12.50-\" is not taken: -12.50 is written with the minus in front"},
      // A currency named by letters, before or after, with or without a blank.
      {FieldKind::ItemAmount, "1\u00a0890.00 CHF", 0,
       "\"1 890.00 CHF\" is not taken: it holds a blank (a no-break space) and a currency name (\"CHF\"); 1890.00 "
       "is written without blanks", {"CHF", "CHF"}},
      {FieldKind::Amount, "CHF 1890.00", 0,
       "\"CHF 1890.00\" is not taken: it holds a currency name (\"CHF\"); 1890.00 is written without it", {"CHF", "CHF"}},
      {FieldKind::Amount, "-EUR12", 0, "\"-EUR12\" is not taken: it holds a currency name (\"EUR\"); -12 is written without it", {"\u20ac", "EUR"}},
      {FieldKind::PlainAmount, "45.50USD", 0,
       "\"45.50USD\" is not taken: it holds a currency name (\"USD\"); 45.50 is written without it", {"$", "USD"}},
      {FieldKind::Budget, "SFr. 300", 0, "\"SFr. 300\" is not taken: it holds a currency name (\"SFr.\"); 300 is written without it", {"CHF", "CHF"}},
      {FieldKind::Amount, "12 abc", 0, "\"12 abc\" is not taken: digits, one point and two decimals, a minus only in front"},
      // A round figure's dash is its decimals, never a minus.
      {FieldKind::Amount, "12.-", 0, "\"12.-\" is not taken: a round figure is written 12.00"},
      {FieldKind::Amount, "-12.\u2013", 0, "\"-12.\u2013\" is not taken: a round figure is written -12.00"},
      {FieldKind::PlainAmount, "45,-", 0, "\"45,-\" is not taken: a round figure is written 45.00"},
      {FieldKind::Distance, "120.-", 4, "\"120.-\" is not taken: a round figure is written 120"},
      {FieldKind::Amount, "Fr. 45.\u2013", 0,
       "\"Fr. 45.\u2013\" is not taken: it holds a currency name (\"Fr.\"); a round figure is written 45.00", {"CHF", "CHF"}},
      // An apostrophe between thousands is named a thousands mark.
      {FieldKind::Amount, "1'234.50", 0, "\"1'234.50\" is not taken: it holds a thousands mark (\"'\"); 1234.50 is written without it"},
      {FieldKind::Budget, "1\u2019234.50", 0,
       "\"1\u2019234.50\" is not taken: it holds a thousands mark (\"\u2019\"); 1234.50 is written without it"},
      {FieldKind::Distance, "1\u2019234", 4,
       "\"1\u2019234\" is not taken: it holds a thousands mark (\"\u2019\"); 1234 is written without it"},
      {FieldKind::Amount, "1'234'567,50", 0,
       "\"1'234'567,50\" is not taken: it holds thousands marks (\"'\"); 1234567.50 is written with a point"},
      {FieldKind::Amount, "1'200.\u2013", 0,
       "\"1'200.\u2013\" is not taken: it holds a thousands mark (\"'\"); a round figure is written 1200.00"},
      {FieldKind::Amount, "12'5", 0, "\"12'5\" is not taken: digits, one point and two decimals, a minus only in front"},
      // A point where a thousands mark would stand: both figures it may mean.
      {FieldKind::Amount, "1.200", 0,
       "\"1.200\" is not taken: its point may be a thousands mark; 1200.00 is written without the point, 1.20 with "
       "two decimals"},
      {FieldKind::Amount, "123.500", 0,
       "\"123.500\" is not taken: its point may be a thousands mark; 123500.00 is written without the point, 123.50 "
       "with two decimals"},
      {FieldKind::Amount, "-1.005", 0,
       "\"-1.005\" is not taken: its point may be a thousands mark; -1005.00 is written without the point, -1.01 "
       "with two decimals"},
      {FieldKind::Budget, "2.500,00", 0, "\"2.500,00\" is not taken: 2500.00 is written with a point"},
      {FieldKind::Amount, "1\u02bc234.50", 0,
       "\"1\u02bc234.50\" is not taken: it holds a thousands mark (\"\u02bc\"); 1234.50 is written without it"},
      // A minus of another kind, an accountant's brackets, digits of
      // another script and lakhs: named, with the figure's point form.
      {FieldKind::Amount, "\u221212,00", 0,
       "\"\u221212,00\" is not taken: it holds a typographic minus (\"\u2212\"); -12.00 is written with a point"},
      {FieldKind::ItemAmount, "\u2212500.00", 0,
       "\"\u2212500.00\" is not taken: it holds a typographic minus (\"\u2212\"); -500.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::Amount, "\u2013500.00", 0,
       "\"\u2013500.00\" is not taken: it holds a typographic minus (\"\u2013\"); -500.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::PlainAmount, "\u221245", 0,
       "\"\u221245\" is not taken: it holds a typographic minus (\"\u2212\"); digits, one point and two decimals, "
       "no minus"},
      {FieldKind::Amount, "(45.00)", 0,
       "\"(45.00)\" is not taken: it holds an accountant's brackets for a minus; -45.00 is written with a minus in "
       "front"},
      {FieldKind::Amount, "($1,200.00)", 0,
       "\"($1,200.00)\" is not taken: it holds an accountant's brackets for a minus and a currency sign (\"$\"); "
       "-1,200.00 is written without it and with a minus in front", {"$", "USD"}},
      {FieldKind::Budget, "(45.00)", 0,
       "\"(45.00)\" is not taken: it holds an accountant's brackets for a minus; up to six digits, one point and "
       "two decimals, no minus"},
      {FieldKind::ItemAmount, "\uff11\uff12\uff13", 0,
       "\"\uff11\uff12\uff13\" is not taken: it holds full-width digits; 123 is written with plain digits"},
      {FieldKind::Digits, "\uff11\uff19", 2,
       "\"\uff11\uff19\" is not taken: it holds full-width digits; 19 is written with plain digits"},
      {FieldKind::Amount, "\u20b91,23,456.00", 0,
       "\"\u20b91,23,456.00\" is not taken: it holds a currency sign (\"\u20b9\"); it is grouped in lakhs; "
       "123456.00 is written without commas", {"\u20b9", "INR"}},
      {FieldKind::Amount, "12,34,567", 0, "\"12,34,567\" is not taken: it is grouped in lakhs; 1234567.00 is written without commas"},
      {FieldKind::Amount, "\u20b91,23,45,678.00", 0,
       "\"\u20b91,23,45,678.00\" is not taken: it holds a currency sign (\"\u20b9\"); it is grouped in lakhs; "
       "12345678.00 is written without commas", {"\u20b9", "INR"}},
      {FieldKind::Amount, "1,23,45,67,890", 0,
       "\"1,23,45,67,890\" is not taken: it is grouped in lakhs; 1234567890.00 is written without commas"},
      // Every minus kind, and the digits of every script the reader knows.
      {FieldKind::Amount, "\u201012.00", 0,
       "\"\u201012.00\" is not taken: it holds a typographic minus (\"\u2010\"); -12.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::Amount, "\u201112.00", 0,
       "\"\u201112.00\" is not taken: it holds a typographic minus (\"\u2011\"); -12.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::Amount, "\u201212.00", 0,
       "\"\u201212.00\" is not taken: it holds a typographic minus (\"\u2012\"); -12.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::Amount, "\ufe6312.00", 0,
       "\"\ufe6312.00\" is not taken: it holds a typographic minus (\"\ufe63\"); -12.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::Amount, "\uff0d12.00", 0,
       "\"\uff0d12.00\" is not taken: it holds a typographic minus (\"\uff0d\"); -12.00 is written with a plain "
       "minus (\"-\")"},
      {FieldKind::Budget, "\u22124500", 0,
       "\"\u22124500\" is not taken: it holds a typographic minus (\"\u2212\"); up to six digits, one point and "
       "two decimals, no minus"},
      {FieldKind::Amount, "\u0661\u0662", 0,
       "\"\u0661\u0662\" is not taken: it holds digits of another script; 12 is written with plain digits"},
      {FieldKind::Amount, "\u06f1\u06f2", 0,
       "\"\u06f1\u06f2\" is not taken: it holds digits of another script; 12 is written with plain digits"},
      {FieldKind::Amount, "\u0967\u0968", 0,
       "\"\u0967\u0968\" is not taken: it holds digits of another script; 12 is written with plain digits"},
      {FieldKind::Amount, "\u09e7\u09e8\u09e9", 0,
       "\"\u09e7\u09e8\u09e9\" is not taken: it holds digits of another script; 123 is written with plain digits"},
      {FieldKind::Digits, "\u0e51\u0e59", 2,
       "\"\u0e51\u0e59\" is not taken: it holds digits of another script; 19 is written with plain digits"},
      {FieldKind::Amount, "\u20a61234.50", 0,
       "\"\u20a61234.50\" is not taken: it holds a currency sign (\"\u20a6\"); 1234.50 is written without it", {"\u20a6", "NGN"}},
      {FieldKind::Amount, "NGN 1,234.50", 0,
       "\"NGN 1,234.50\" is not taken: it holds a currency name (\"NGN\"); 1,234.50 is written without it", {"\u20a6", "NGN"}},
      {FieldKind::Amount, "12,00 \u20a6", 0,
       "\"12,00 \u20a6\" is not taken: it holds a currency sign (\"\u20a6\"); 12.00 is written with a point", {"\u20a6", "NGN"}},
      {FieldKind::Amount, "1\u200b234.50", 0,
       "\"1 234.50\" is not taken: it holds a blank (a zero-width space); 1234.50 is written without blanks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CXM::setbooksmoney(c.books);
    EXPECT_EQ(CXM::readfigure(c.kind, c.typed, c.limit).sign, c.sign);
  }
  CXM::setbooksmoney({});
}

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) return std::string(1, char(c));
  if (c < 0x800) return out + char(0xC0 | (c >> 6)) + char(0x80 | (c & 0x3F));
  return out + char(0xE0 | (c >> 12)) + char(0x80 | ((c >> 6) & 0x3F)) + char(0x80 | (c & 0x3F));
}

// Blanks a figure is written or copied with, of one, two and three bytes,
// by the words that name them: a tab, those that group thousands, one that
// shows nothing, a byte-order mark, a copied line's own end.
const CXM::BlankKind kNamedBlanks[] = {
    {U'\t', "a tab"},
    {0x00A0, "a no-break space"},
    {0x202F, "a narrow no-break space"},
    {0x2009, "a thin space"},
    {0x3000, "an ideographic space"},
    {0x200B, "a zero-width space"},
    {0xFEFF, "a zero-width no-break space"},
    {0x2029, "a paragraph separator"},
    {0x0085, "a next-line mark"},
};

// The same figure gets the same words whatever blank stands in it: the
// blank's kind is named, and the rest of the sign is the plain blank's.
// Around a paste every kind is trimmed, before it and after it.
TEST(FieldKinds, EveryKindOfBlankGetsThePlainBlanksWords) {
  for (const CXM::BlankKind& named : kNamedBlanks) {
    const auto known = std::ranges::find(CXM::blankkinds(), named.c, &CXM::BlankKind::c);
    ASSERT_NE(known, CXM::blankkinds().end()) << named.name << " is not known as a blank";
    EXPECT_STREQ(known->name, named.name);
  }
  for (const CXM::BlankKind& kind : CXM::blankkinds()) {
    const std::string blank = utf8(kind.c);
    SCOPED_TRACE(kind.name);
    for (const char* figure : {"2 180,00", "1 200", "1 200.50", "45 00"}) {
      const std::string plain = CXM::readfigure(FieldKind::Amount, figure).sign;
      const std::string why = plain.substr(plain.find(": ") + 2);
      std::string typed = figure;
      typed.replace(typed.find(' '), 1, blank);
      const CXM::Figure got = CXM::readfigure(FieldKind::Amount, typed);
      SCOPED_TRACE(got.sign);
      EXPECT_FALSE(got.read);
      EXPECT_EQ(got.sign, "\"" + std::string(figure) + "\" is not taken: it holds a blank (" + kind.name + "); " + why);
      EXPECT_EQ(got.sign.find(blank), std::string::npos);  // never shown as itself
    }
    // Two of a kind: named in the plural.
    const std::string name = kind.name;
    EXPECT_EQ(CXM::readfigure(FieldKind::Amount, "1" + blank + "234" + blank + "567").sign,
              "\"1 234 567\" is not taken: it holds blanks (" + name.substr(name.find(' ') + 1) +
                  "s); 1234567 is written without blanks");
    for (const std::string& pasted : {blank + "12.50", "12.50" + blank, blank + " 12.50 " + blank + blank}) {
      const CXM::FieldInput in = CXM::pastedinto(FieldKind::Amount, 11, markedfield("|"), pasted);
      EXPECT_EQ(in.text, "12.50");
      EXPECT_EQ(in.sign, "");
    }
  }
}

// While a figure is typed no mark is refused at once, before its first
// digit or after it: a currency's sign or name, a minus of any kind, a
// bracket, a letter stay, as a paste keeps them, for the reader to name.
TEST(FieldKinds, NoMarkIsRefusedWhileAFigureIsTyped) {
  const struct {
    FieldKind kind;
    const char* text;
  } cases[] = {
      {FieldKind::Amount, "$"},         {FieldKind::Amount, "x1"},        {FieldKind::PlainAmount, "-1"},
      {FieldKind::AccountNumber, "12.50"},
      {FieldKind::Distance, ".5"},      {FieldKind::Amount, "\u20a6"},   {FieldKind::ItemAmount, "NGN 1"},
      {FieldKind::Budget, "\u2212"},    {FieldKind::Budget, "("},         {FieldKind::PlainAmount, "\u2010"},
      {FieldKind::Digits, "\uff10"},    {FieldKind::TaxRate, "%"},        {FieldKind::AccountNumber, "1.4"},
  };
  for (const auto& c : cases) EXPECT_TRUE(CXM::maystand(c.kind, 8, c.text)) << c.text;
  // An account's digits are bounded while no mark stands in it.
  EXPECT_TRUE(CXM::maystand(FieldKind::AccountNumber, 2, "1.4"));
  EXPECT_FALSE(CXM::maystand(FieldKind::AccountNumber, 2, "123"));
  EXPECT_EQ(CXM::mileageratekind(true), FieldKind::KilometreRate);
  EXPECT_EQ(CXM::mileageratekind(false), FieldKind::MileageRate);
}

// The keys typed one by one from `field`, each judged as the field then
// stands; the field as they leave it, and the sign of the last refused key.
struct Typed {
  std::string text;
  std::string sign;
};
Typed typekeys(FieldKind kind, int64_t limit, CXM::FieldText field, const std::string& keys) {
  Typed out;
  for (size_t i = 0; i < keys.size();) {
    size_t n = 1;
    while (i + n < keys.size() && (keys[i + n] & 0xC0) == 0x80) ++n;
    const CXM::FieldInput in = CXM::typedinto(kind, limit, field, keys.substr(i, n));
    i += n;
    if (!in.taken) {
      out.sign = in.sign;
      continue;
    }
    field = {in.text, in.caret, 0};
  }
  out.text = field.text;
  return out;
}

// A sign, a bracket or a digit of another script that a paste keeps is kept
// typed too, and so is a leading zero where the value is the same: the text
// typed is the text pasted, and the reader refuses it in the same words.
TEST(FieldKinds, TypedSignsDigitsAndLeadingZerosStayAsPasted) {
  const struct {
    FieldKind kind;
    int64_t limit;
    const char* keys;
  } cases[] = {
      {FieldKind::Amount, 11, "\u221212,00"},    {FieldKind::Amount, 11, "(45.00)"},
      {FieldKind::ItemAmount, 0, "\uff11\uff12\uff13"}, {FieldKind::Amount, 14, "\u2212500.00"},
      {FieldKind::Digits, 2, "019"},             {FieldKind::Digits, 2, "0005"},
      {FieldKind::Digits, 4, "02021"},           {FieldKind::Distance, 4, "01200"},
      {FieldKind::Budget, 8, "000123456.00"},    {FieldKind::AccountNumber, 2, "019"},
      // A currency's sign or name before or after the figure, a minus of
      // every kind, the digits of every script, lakhs and crores.
      {FieldKind::Amount, 14, "\u20a61234.50"},  {FieldKind::Amount, 14, "NGN 1,234.50"},
      {FieldKind::ItemAmount, 0, "\u20ac12,00"}, {FieldKind::PlainAmount, 10, "$12.00"},
      {FieldKind::Budget, 8, "\u22124500"},      {FieldKind::PlainAmount, 10, "\u22124500"},
      {FieldKind::Amount, 14, "12,00 \u20a6"},   {FieldKind::Amount, 14, "\u201012.00"},
      {FieldKind::Amount, 14, "\u201112.00"},    {FieldKind::Amount, 14, "\u201212.00"},
      {FieldKind::Amount, 14, "\ufe6312.00"},    {FieldKind::Budget, 8, "(45.00)"},
      {FieldKind::Digits, 2, "\u09e7\u09e8"},    {FieldKind::Distance, 4, "\u0e51\u0e52\u0e53"},
      {FieldKind::Amount, 0, "\u20b91,23,45,678.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Typed typed = typekeys(c.kind, c.limit, markedfield("|"), c.keys);
    EXPECT_EQ(typed.text, c.keys) << typed.sign;
    const CXM::FieldInput pasted = CXM::pastedinto(c.kind, c.limit, markedfield("|"), c.keys);
    EXPECT_EQ(pasted.text, typed.text);
    const bool whole = CXM::fieldkindrule(c.kind).decimals == 0 || c.kind == FieldKind::AccountNumber;
    EXPECT_EQ(pasted.sign, CXM::readfigure(c.kind, c.keys, whole ? c.limit : 0).sign);
  }
  EXPECT_EQ(CXM::readfigure(FieldKind::Digits, "019", 2).value, 19.0);
  EXPECT_EQ(CXM::readfigure(FieldKind::Digits, "0005", 2).value, 5.0);
  // A third digit that counts is still refused by the field's length.
  EXPECT_EQ(typekeys(FieldKind::Digits, 2, markedfield("|"), "0195").sign, "\"5\" is not taken: 2 digits at most");
}

// The figure fields of the windows, as their fields judge what is put in:
// kind and length (characters, or the digits of a figure counted in digits).
struct Field {
  const char* name;
  FieldKind kind;
  int64_t limit;
};
const Field kFigureFields[] = {
    {"item amount", FieldKind::Amount, 11},     {"tax", FieldKind::Amount, 14},
    {"split item", FieldKind::ItemAmount, 0},   {"check amount", FieldKind::PlainAmount, 10},
    {"budget", FieldKind::Budget, 8},           {"day, recur count, text size", FieldKind::Digits, 2},
    {"year", FieldKind::Digits, 4},             {"distance", FieldKind::Distance, 4},
};

int64_t readerlimit(const Field& f) { return CXM::fieldkindrule(f.kind).decimals == 0 ? f.limit : 0; }

// Typed over a selection, a key replaces the selection first, and the text
// it makes is what is judged: a four-digit distance is typed over, the
// right figure over a refused one, in every kind of figure field.
TEST(FieldKinds, AKeyTypedOverASelectionReplacesItAndTheTextItMakesIsJudged) {
  const struct {
    const char* before;  // marked
    const char* keys;
    const char* after;
  } cases[] = {
      {"[12|", "34", "34"},        // all of a full field selected
      {"|12[", "56", "56"},        // selected from the end back
      {"1[2|", "3", "13"},         // part of it
      {"[1.2|", "13", "13"},       // a refused figure typed over
      {"[12|", "x", "x"},          // a mark no figure begins with, over all of it: kept
      {"1[2|", "x", "1x"},         // after a digit a mark stays as typed
  };
  for (const Field& f : kFigureFields) {
    SCOPED_TRACE(f.name);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.before);
      EXPECT_EQ(typekeys(f.kind, f.limit, markedfield(c.before), c.keys).text, c.after);
    }
  }
  // A full field: a key over a selection is taken, at its caret refused by
  // the length it names.
  const Field distance = kFigureFields[7];
  EXPECT_EQ(typekeys(distance.kind, distance.limit, markedfield("[1200|"), "1300").text, "1300");
  EXPECT_EQ(typekeys(distance.kind, distance.limit, markedfield("12[0|0"), "5").text, "1250");
  const Typed full = typekeys(distance.kind, distance.limit, markedfield("1200|"), "5");
  EXPECT_EQ(full.text, "1200");
  EXPECT_EQ(full.sign, "\"5\" is not taken: 4 digits at most");
  EXPECT_EQ(typekeys(distance.kind, distance.limit, markedfield("[1.200|"), "1200").text, "1200");
  EXPECT_EQ(typekeys(FieldKind::Amount, 11, markedfield("[12345678.50|"), "9").text, "9");
  EXPECT_EQ(typekeys(FieldKind::Amount, 11, markedfield("12345678901|"), "2").sign, "\"2\" is not taken: 11 characters at most");
  // A text no figure comes of any more is kept past the length, for the
  // reader to refuse whole: never cut to another figure.
  EXPECT_EQ(typekeys(FieldKind::Amount, 11, markedfield("12345678.50|"), "9").text, "12345678.509");
  // A text field with a length, and an account number.
  EXPECT_EQ(typekeys(FieldKind::Text, 5, markedfield("[Paris|"), "Lyon").text, "Lyon");
  EXPECT_EQ(typekeys(FieldKind::Text, 5, markedfield("Pa[ri|s"), "xy").text, "Paxys");
  EXPECT_EQ(typekeys(FieldKind::Text, 5, markedfield("Paris|"), "!").sign, "\"!\" is not taken: 5 characters at most");
  EXPECT_EQ(typekeys(FieldKind::AccountNumber, 2, markedfield("[14|"), "27").text, "27");
}

// Pasted or dropped, a figure is kept as pasted, without the blanks, tabs
// and line breaks around it, and judged whole by the one reader: the words
// the same text gets typed and left, or at Save.  A blank of any kind in it
// is a blank.  Whatever it holds it is never dropped; what is longer than
// the field ends as the same text typed ends, what was left out named.
TEST(FieldKinds, APastedFigureIsKeptAsTypedAndJudgedByTheReaderAsTypedText) {
  const std::string nbsp = "\u00a0", narrow = "\u202f", thin = "\u2009";
  const struct {
    std::string pasted;
    std::string kept;  // what the field then holds over "[7|"
  } pastes[] = {
      {"1 450,00", "1 450,00"},
      {"1" + nbsp + "450,00", "1" + nbsp + "450,00"},
      {"1" + narrow + "450,00", "1" + narrow + "450,00"},
      {"1" + thin + "450,00", "1" + thin + "450,00"},
      {"2" + nbsp + "180", "2" + nbsp + "180"},
      {"189,00 €", "189,00 €"},
      {"12.50\t", "12.50"},
      {"\t12\r\n", "12"},
      {narrow + "45" + nbsp + "\n", "45"},
      {"1 200", "1 200"},
      {"38", "38"},
      // What no figure begins with, and what is longer than any field.
      {"1" + nbsp + "890.00 CHF", "1" + nbsp + "890.00 CHF"},
      {"CHF 1890.00", "CHF 1890.00"},
      {"Fr. 45.\u2013", "Fr. 45.\u2013"},
      {"$25", "$25"},
      {"abc", "abc"},
      {"123456789012.50", "123456789012.50"},
      {"12\n50", "12 50"},
  };
  for (const Field& f : kFigureFields) {
    SCOPED_TRACE(f.name);
    for (const auto& p : pastes) {
      SCOPED_TRACE(p.pasted);
      const CXM::FieldInput in = CXM::pastedinto(f.kind, f.limit, markedfield("[7|"), p.pasted);
      const std::string typed = typekeys(f.kind, f.limit, markedfield("[7|"), p.kept).text;
      ASSERT_TRUE(in.taken);
      EXPECT_EQ(in.text, typed);
      EXPECT_EQ(in.caret, markedfield(typed + "|").start) << "the caret after what was put in";
      EXPECT_EQ(in.whole, typed == p.kept);
      if (in.whole)
        EXPECT_EQ(in.sign, CXM::readfigure(f.kind, p.kept, readerlimit(f)).sign) << "the reader's own words, or none";
      else
        EXPECT_TRUE(in.sign.ends_with(" at most")) << in.sign;
    }
  }
  // Pasted at the caret or over part of the figure, the text it makes is judged.
  EXPECT_EQ(CXM::pastedinto(FieldKind::Distance, 4, markedfield("1[2|"), "34").text, "134");
  EXPECT_EQ(CXM::pastedinto(FieldKind::Distance, 4, markedfield("|"), " 1 200 ").text, "1 200");
  const CXM::FieldInput five = CXM::pastedinto(FieldKind::Distance, 4, markedfield("123|"), "45");
  EXPECT_EQ(five.text, "1234");
  // A control character inside is kept for the reader to refuse, never
  // dropped so that the rest reads as another figure.
  const CXM::FieldInput control = CXM::pastedinto(FieldKind::Amount, 11, markedfield("|"), "12\x7f" "34");
  EXPECT_EQ(control.text, "12\x7f" "34");
  EXPECT_FALSE(control.sign.empty());
  EXPECT_EQ(five.sign, "\"5\" is not taken: 4 digits at most");
  // An account number from a list: "014", as typed, is the account 14; letters that
  // fit stand for Save to refuse, more than fit are refused in words.
  EXPECT_EQ(CXM::pastedinto(FieldKind::AccountNumber, 2, markedfield("[5|"), "014\n").text, "014");
  EXPECT_EQ(CXM::pastedinto(FieldKind::AccountNumber, 2, markedfield("|"), "ab").text, "ab");
  // One that is no account of the field's digits stays as pasted, on one
  // line, and the reader says so at once; a third digit is left out as a
  // third digit typed is.
  const struct {
    const char* pasted;
    const char* kept;
    const char* sign;
  } accounts[] = {
      {"abc", "abc", "\"abc\" is not taken: digits only"},
      {"123", "12", "\"3\" is not taken: 2 digits at most"},
      {"1.4", "1.4", "\"1.4\" is not taken: it holds a point; digits only"},
      {"1\u00a0234,50", "1\u00a0234,50", "\"1 234,50\" is not taken: it holds a blank (a no-break space); digits only"},
      {"12\n34\n", "12 34", "\"12 34\" is not taken: digits only"},
      {"1\t2", "1\t2", "\"1 2\" is not taken: it holds a blank (a tab); digits only"},
  };
  for (const auto& a : accounts) {
    const CXM::FieldInput in = CXM::pastedinto(FieldKind::AccountNumber, 2, markedfield("|"), a.pasted);
    EXPECT_TRUE(in.taken) << a.pasted;
    EXPECT_EQ(in.text, a.kept);
    EXPECT_EQ(in.sign, a.sign);
  }
  // A text field keeps a paste of its length, and of a longer one the
  // characters typing would keep, the sign naming the rest.
  EXPECT_EQ(CXM::pastedinto(FieldKind::Text, 5, markedfield("[x|"), "Paris").text, "Paris");
  const CXM::FieldInput cut = CXM::pastedinto(FieldKind::Text, 5, markedfield("x|"), "Paris");
  EXPECT_TRUE(cut.taken);
  EXPECT_EQ(cut.text, "xPari");
  EXPECT_EQ(cut.caret, 5u);
  EXPECT_EQ(cut.sign, "\"s\" is not taken: 5 characters at most");
  const std::string name(59, 'n');
  EXPECT_EQ(CXM::pastedinto(FieldKind::Text, 50, markedfield("|"), name).text, name.substr(0, 50));
  EXPECT_EQ(CXM::pastedinto(FieldKind::Text, 5, markedfield("é€\u00e7Zo|"), "xy").taken, false);
  // A change that came by another way is fitted alike, in whole characters.
  const CXM::FieldInput set = CXM::fittedinto(FieldKind::Text, 5, "ab", "a\u00e9\u00e9\u00e9\u00e9\u00e9b");
  EXPECT_EQ(set.text, "a\u00e9\u00e9\u00e9b");
  EXPECT_EQ(set.caret, 4u);
  EXPECT_EQ(set.sign, "\"\u00e9\u00e9\" is not taken: 5 characters at most");
  EXPECT_EQ(CXM::fittedinto(FieldKind::Text, 5, "abc", "abXc").text, "abXc");
}

// A cut falls between characters, never inside one: a text longer than
// its field, of characters of two and of four bytes, typed or pasted; a
// change that shares a character's first bytes, or its last, with the text
// it changed.
TEST(FieldKinds, ACutFallsBetweenCharacters) {
  const std::string two = "\u00e9", four = "\U0001d7cf";
  const struct {
    FieldKind kind;
    int64_t limit;
    const char* before;  // marked
    std::string input, text, sign;
  } cuts[] = {
      {FieldKind::Text, 5, "ab|", two + two + two + two, "ab" + two + two + two,
       "\"" + two + "\" is not taken: 5 characters at most"},
      {FieldKind::Text, 4, "|", "1" + four + four + four + four, "1" + four + four + four,
       "U+1D7CF is not taken: 4 characters at most"},
      {FieldKind::Text, 3, "[12|", four + two + four + two, four + two + four,
       "\"" + two + "\" is not taken: 3 characters at most"},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.text);
    const CXM::FieldInput pasted = CXM::pastedinto(c.kind, c.limit, markedfield(c.before), c.input);
    EXPECT_EQ(pasted.text, c.text);
    EXPECT_EQ(pasted.sign, c.sign);
    EXPECT_FALSE(pasted.whole);
    EXPECT_EQ(typekeys(c.kind, c.limit, markedfield(c.before), c.input).text, c.text);
  }
  const struct {
    std::string before, after;
    size_t caret;
  } changes[] = {
      {"a\u00e9", "a\u00e8", 2},                         // the same first byte
      {"x\U0001f600y", "x\U0001f680y", 2},               // the same first two bytes and last byte
      {"\u00e9\u00e9", "\u00e9\u00e8\u00e9", 2},         // one put in between
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.after);
    const CXM::FieldInput set = CXM::fittedinto(FieldKind::Text, 5, c.before, c.after);
    EXPECT_EQ(set.text, c.after);
    EXPECT_EQ(set.caret, c.caret);
  }
  const CXM::FieldInput over = CXM::fittedinto(FieldKind::Text, 3, "ab", "a" + four + four + "b");
  EXPECT_EQ(over.text, "a" + four + "b");
  EXPECT_EQ(over.sign, "U+1D7CF is not taken: 3 characters at most") << "named by its code where no font shows it";
}

// The first character of `t` (UTF-8).
std::string firstcharacter(const std::string& t) {
  size_t n = 1;
  while (n < t.size() && (t[n] & 0xC0) == 0x80) ++n;
  return t.substr(0, n);
}

// The last character of `t` (UTF-8), its bytes counted from the end.
std::string lastcharacter(const std::string& t) {
  size_t n = 1;
  while (n < t.size() && (t[t.size() - n] & 0xC0) == 0x80) ++n;
  return t.substr(t.size() - n);
}

// Whether `piece` begins or ends with a blank, which a paste comes without.
bool blankatends(const std::string& piece) {
  const auto blank = [](const std::string& c) {
    if (c.size() == 1) return std::isspace(static_cast<unsigned char>(c[0])) != 0;
    return std::ranges::any_of(CXM::blankkinds(), [&](const CXM::BlankKind& b) { return utf8(b.c) == c; });
  };
  return !piece.empty() && (blank(firstcharacter(piece)) || blank(lastcharacter(piece)));
}

// One text, one answer: in a field of every kind, a text the field may hold
// is that very text, with the caret after it, whether it is typed key by
// key, typed over all or part of what the field held, typed or pasted in
// the middle of it, or pasted whole; with a blank of every kind the reader
// knows inside it, and characters of two and three bytes before the caret
// and the selection.  An account number is typed as the program writes it,
// with three digits.
TEST(FieldKinds, OneTextIsTheSameTextByEveryWayIn) {
  std::vector<std::string> texts = {"019", "004", "0", "45", "1200", "12.50", "-3.5", "0.05", "é€x", "Zoë"};
  for (const CXM::BlankKind& b : CXM::blankkinds()) {
    texts.push_back("1" + utf8(b.c) + "234,50");
    texts.push_back("é" + utf8(b.c) + "€");
  }
  for (const CXM::FieldKindRule& rule : CXM::fieldkinds()) {
    SCOPED_TRACE(rule.name);
    const int64_t limit = rule.kind == FieldKind::AccountNumber ? 2 : 8;
    int stood = 0;
    for (const std::string& t : texts) {
      // A text whose every part typed may stand: within the field's length.
      if (!CXM::maystand(rule.kind, limit, t) || CXM::fieldlength(rule.kind, t) > size_t(limit)) continue;
      ++stood;
      SCOPED_TRACE(t);
      // Split as its first character, the middle, and its last character.
      const std::string head = firstcharacter(t);
      const std::string rest = t.substr(head.size());
      const CXM::FieldText at = markedfield(t + "|");
      // A figure's field holds a paste on one line (a line or paragraph
      // separator inside it is a blank there; a tab stays, for the reader
      // to name), as it shows it.
      std::string onone = t;
      if (rule.decimals >= 0 || rule.kind == FieldKind::AccountNumber)
        for (const char* breaks : {"\u0085", "\u2028", "\u2029"})
          for (size_t at; (at = onone.find(breaks)) != std::string::npos;) onone.replace(at, std::strlen(breaks), " ");
      const auto same = [&](const CXM::FieldInput& in, const char* way) {
        EXPECT_TRUE(in.taken) << way << ": " << in.sign;
        EXPECT_EQ(in.text, onone) << way;
      };
      EXPECT_EQ(typekeys(rule.kind, limit, markedfield("|"), t).text, t) << "typed key by key";
      EXPECT_EQ(typekeys(rule.kind, limit, markedfield("[99|"), t).text, t) << "typed over all";
      EXPECT_EQ(typekeys(rule.kind, limit, markedfield("|99["), t).text, t) << "typed over all, selected backwards";
      same(CXM::pastedinto(rule.kind, limit, markedfield("[99|"), t), "pasted over all");
      same(CXM::pastedinto(rule.kind, limit, markedfield("|"), t), "pasted");
      if (rest.empty()) continue;
      EXPECT_EQ(typekeys(rule.kind, limit, markedfield(head + "[9|"), rest).text, t) << "typed over part";
      // A paste comes without the blanks around it: only a piece without
      // them is pasted.
      if (!blankatends(rest)) {
        const CXM::FieldInput middle = CXM::pastedinto(rule.kind, limit, markedfield(head + "|"), rest);
        same(middle, "pasted after the first character");
        EXPECT_EQ(middle.caret, at.start) << "the caret after the paste, in characters";
      }
      const std::string last = lastcharacter(t);
      if (rest.size() <= last.size()) continue;
      const std::string inside = rest.substr(0, rest.size() - last.size());
      EXPECT_EQ(typekeys(rule.kind, limit, markedfield(head + "|" + last), inside).text, t) << "typed in the middle";
      if (blankatends(inside)) continue;
      same(CXM::pastedinto(rule.kind, limit, markedfield(head + "|" + last), inside), "pasted in the middle");
      same(CXM::pastedinto(rule.kind, limit, markedfield(head + "[xy|" + last), inside), "pasted over part");
    }
    EXPECT_GT(stood, 0);
  }
  // Refused, a key or a paste leaves the text as it was, the caret where it stood.
  const CXM::FieldInput refused = CXM::typedinto(FieldKind::AccountNumber, 2, markedfield("1é2|"), "1");
  EXPECT_TRUE(refused.taken) << "a mark stands: the reader refuses the account whole";
  const CXM::FieldInput third = CXM::typedinto(FieldKind::AccountNumber, 2, markedfield("1|2"), "1");
  EXPECT_FALSE(third.taken);
  EXPECT_EQ(third.text, "12");
  EXPECT_EQ(third.caret, 1u);
  // An account's leading zero is no digit against its length; a third digit is.
  const Typed account = typekeys(FieldKind::AccountNumber, 2, markedfield("|"), "0195");
  EXPECT_EQ(account.text, "019");
  EXPECT_EQ(account.sign, "\"5\" is not taken: 2 digits at most");
  EXPECT_EQ(typekeys(FieldKind::AccountNumber, 2, markedfield("|"), "190").sign, "\"0\" is not taken: 2 digits at most");
}

// One row for every kind, in the order of the kinds, each with a name.
TEST(FieldKinds, TheTableHasEveryKindOnce) {
  std::set<std::string> names;
  for (size_t i = 0; i < CXM::fieldkinds().size(); ++i) {
    const CXM::FieldKindRule& rule = CXM::fieldkinds()[i];
    EXPECT_EQ(int(rule.kind), int(i));
    EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
    EXPECT_EQ(&CXM::fieldkindrule(rule.kind), &rule);
  }
  EXPECT_EQ(int(CXM::fieldkinds().back().kind), int(FieldKind::Number));
}

}  // namespace
