// What a field says of a key, a paste or a drop it refused: the characters
// its kind never takes (or the refused text itself), then what it takes or
// the length it keeps to.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "document/fieldkinds.h"

namespace {

using CXM::FieldKind;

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
      // A paste names the characters the field never takes, each once...
      {{FieldKind::PlainAmount, "$1,735.00€"}, "\"$\" and \"€\" are not taken: digits, one point and two decimals"},
      // ... or, when every one could stand, the text itself, cut short when long.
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
      {{FieldKind::Digits, "x1", 2, 1}, "\"x\" is not taken: digits only"},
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
      {"1.200",        {"-",       "-",       "-",       "-",       "-",    "-",  "-",    "1.2",  "1.2"}},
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
      // A figure read is one the keys could have typed; so is every figure
      // that begins with a digit, read or not, so that it is judged whole.
      if ((figure.read && *row.typed) || (row.typed[0] >= '0' && row.typed[0] <= '9'))
        EXPECT_TRUE(CXM::maystandwhiletyped(c.kind, row.typed));
    }
  }
}

// The sign says what the field takes, in the words of its own kind, and
// shows a figure written with a decimal comma with its point.
TEST(FieldKinds, ARefusedFigureSaysWhatItsOwnFieldTakes) {
  const struct {
    FieldKind kind;
    const char* typed;
    int64_t limit;
    const char* sign;
  } cases[] = {
      {FieldKind::Amount, "45,00", 0, "\"45,00\" is not taken: 45.00 is written with a point"},
      {FieldKind::PlainAmount, "152,55", 0, "\"152,55\" is not taken: 152.55 is written with a point"},
      {FieldKind::Budget, "1.234,50", 0, "\"1.234,50\" is not taken: 1234.50 is written with a point"},
      {FieldKind::Amount, "12.345", 0,
       "\"12.345\" is not taken: digits, one point and two decimals, a minus only in front"},
      {FieldKind::Distance, "38,6", 4,
       "\"38,6\" is not taken: whole numbers only, a comma only between groups of three digits"},
      {FieldKind::Distance, "12,345", 4, "\"12,345\" is not taken: 4 digits at most"},
      {FieldKind::Digits, "38.6", 0, "\"38.6\" is not taken: digits only"},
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
      {FieldKind::Amount, "45.001", 0,
       "\"45.001\" is not taken: digits, one point and two decimals, a minus only in front"},
      {FieldKind::Distance, "1.200", 4, "\"1.200\" is not taken: whole numbers only"},
      {FieldKind::Digits, "12.", 2, "\"12.\" is not taken: digits only"},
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
      {FieldKind::Amount, "45.00\u00a0", 0,
       "\"45.00 \" is not taken: it holds a blank (a no-break space); 45.00 is written without it"},
      {FieldKind::Amount, "1\t200", 0, "\"1 200\" is not taken: it holds a blank (a tab); 1200 is written without blanks"},
      {FieldKind::Amount, "1\u200b200", 0,
       "\"1 200\" is not taken: it holds a blank (a zero-width space); 1200 is written without blanks"},
      // A currency sign before or after, a plus, a minus at the end.
      {FieldKind::Amount, "189,00\u00a0\u20ac", 0,
       "\"189,00 \u20ac\" is not taken: it holds a blank (a no-break space) and a currency sign (\"\u20ac\"); 189.00 "
       "is written with a point"},
      {FieldKind::PlainAmount, "$45", 0, "\"$45\" is not taken: it holds a currency sign (\"$\"); 45 is written without it"},
      {FieldKind::Amount, "-\u00a345.10", 0,
       "\"-\u00a345.10\" is not taken: it holds a currency sign (\"\u00a3\"); -45.10 is written without it"},
      {FieldKind::Amount, "+45", 0, "\"+45\" is not taken: it holds a plus sign; 45 is written without it"},
      {FieldKind::Amount, "45-", 0, "\"45-\" is not taken: -45 is written with the minus in front"},
      // Thousands grouped with a point: both figures it may mean.
      {FieldKind::Amount, "1.200", 0, "\"1.200\" is not taken: 1200 is written without the point, 1.20 with two decimals"},
      {FieldKind::Budget, "2.500,00", 0, "\"2.500,00\" is not taken: 2500.00 is written with a point"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CXM::readfigure(c.kind, c.typed, c.limit).sign, c.sign);
  }
}

// The same figure gets the same words whatever blank stands in it: the
// blank's kind is named, and the rest of the sign is the plain blank's.
TEST(FieldKinds, EveryKindOfBlankGetsThePlainBlanksWords) {
  for (const char* figure : {"2 180,00", "1 200", "1 200.50", "45 00"}) {
    const std::string plain = CXM::readfigure(FieldKind::Amount, figure).sign;
    const std::string why = plain.substr(plain.find(": ") + 2);
    for (const char* blank : {"\u00a0", "\u202f", "\u2009", "\u2007", "\u3000", "\u2005"}) {
      std::string typed = figure;
      typed.replace(typed.find(' '), 1, blank);
      const CXM::Figure got = CXM::readfigure(FieldKind::Amount, typed);
      SCOPED_TRACE(got.sign);
      EXPECT_FALSE(got.read);
      EXPECT_EQ(got.sign.rfind("\"" + std::string(figure) + "\" is not taken: it holds a blank (", 0), 0u);
      EXPECT_TRUE(got.sign.ends_with("); " + why));
      EXPECT_EQ(got.sign.find(blank), std::string::npos);  // never shown as itself
      EXPECT_EQ(got.sign.find("cannot"), std::string::npos);
    }
  }
}

// While a figure is typed only a mark no figure could begin with is refused
// at once; every mark after a digit stays for the figure to be judged whole.
TEST(FieldKinds, OnlyAMarkBeforeTheFigureIsRefusedWhileItIsTyped) {
  const struct {
    FieldKind kind;
    const char* text;
    bool stands;
  } cases[] = {
      {FieldKind::Amount, "$", false},       {FieldKind::Amount, "x1", false},     {FieldKind::Amount, "-1", true},
      {FieldKind::PlainAmount, "-1", false}, {FieldKind::Distance, ".5", false},   {FieldKind::Amount, " 45", true},
      {FieldKind::Amount, "1x", true},       {FieldKind::Amount, "1 200.50", true}, {FieldKind::Distance, "1.200", true},
      {FieldKind::Digits, "3 6", true},      {FieldKind::Budget, "12$", true},     {FieldKind::Text, "$", true},
  };
  for (const auto& c : cases) EXPECT_EQ(CXM::maystandwhiletyped(c.kind, c.text), c.stands) << c.text;
  EXPECT_TRUE(CXM::isratepoint(',') && CXM::isratepoint('.') && !CXM::isratepoint(' '));
  EXPECT_EQ(CXM::mileageratekind(true), FieldKind::KilometreRate);
  EXPECT_EQ(CXM::mileageratekind(false), FieldKind::MileageRate);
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
