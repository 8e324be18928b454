// What a field says of a key, a paste or a drop it refused: the characters
// its kind never takes (or the refused text itself), then what it takes or
// the length it keeps to.
#include <gtest/gtest.h>

#include <set>
#include <string>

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
      {{FieldKind::Rate, "%"}, "\"%\" is not taken: one digit, the point and eight decimals (0.05 for 5%)"},
      {{FieldKind::Digits, "x"}, "\"x\" is not taken: digits only"},
      {{FieldKind::Distance, "."}, "\".\" is not taken: whole numbers only"},
      // A paste names the characters the field never takes, each once...
      {{FieldKind::PlainAmount, "$1,735.00$"}, "\"$\" and \",\" are not taken: digits, one point and two decimals"},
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
      {{FieldKind::Rate, ""}, "One digit, the point and eight decimals (0.05 for 5%)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sign);
    EXPECT_EQ(CXM::refusedsign(c.refusal), c.sign);
  }
}

TEST(FieldKinds, TheDigitsAfterARefusedPointSayTheFigureStopsThere) {
  EXPECT_EQ(CXM::decimalsrefusedsign(FieldKind::Distance, "6"),
            "\"6\" is not taken: whole numbers only, the decimals after the point are left out");
  EXPECT_EQ(CXM::decimalsrefusedsign(FieldKind::Digits, "5"),
            "\"5\" is not taken: digits only, the decimals after the point are left out");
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
