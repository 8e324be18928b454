// The fixed-point field in which rates are typed.
#include <gtest/gtest.h>

#include <string>

#include "document/numbers.h"
#include "settings/ratefield.h"
#include "support/caret_marks.h"

namespace {

using settings::RateField;
using settings::RateKey;

// Turns a marked string into a field: "[0.05|" gives the text 0.05 with the caret at 4 and the
// anchor at 0. Without a "[" the anchor equals the caret, meaning no selection. A "|" is required,
// because unmark erases at the place it finds and std::string throws when there is none.
RateField parse(const std::string& marked) {
  const fixtures::Marked m = fixtures::unmark(marked);
  // Both positions are ints, so swapping them would still compile and would turn every selection
  // round.
  return {m.text, m.caret, m.anchor};
}

// The reverse of parse, so that comparing one string checks text, caret and selection together.
std::string show(const RateField& f) { return fixtures::mark(f.text, f.caret, f.anchor); }

TEST(RateField, EveryKeyAsTheFixedPointMaskTakesIt) {
  // One key or paste and its outcome, with before and after in the "|" and "[" marks; typed is
  // empty for Backspace and Delete.
  struct Case {
    const char* what;
    const char* before;
    RateKey key;
    const char* typed;
    const char* after;  // nullptr: refused, the field stays as it was
  };
  constexpr RateKey T = RateKey::Text, B = RateKey::Backspace, D = RateKey::Delete;
  // In "0[.0|7" the selection covers the point and the first decimal: the 0 goes, the point stays
  // and the 5 lands after it, giving "0.5|7". A key accepted without effect repeats its before
  // text, as "." at "0.|" does, since nullptr would mean refused.
  const Case cases[] = {
      {"the first digit fills the digit position", "|.", T, "0", "0|."},
      {"a typed point steps over the point", "0|.", T, ".", "0.|"},
      {"a point typed just past it changes nothing", "0.|", T, ".", "0.|"},
      {"a comma is the point: \"0,07\" pasted is 0.07", "|.", T, "0,07", "0.07|"},
      {"a comma typed steps over the point as a point does", "0|.", T, ",", "0.|"},
      {"and just past it changes nothing", "0.|", T, ",", "0.|"},
      {"a point typed first leaves the digit position empty", "|.", T, ".05", ".05|"},
      {"a digit typed after a 0 in the digit position goes past the point", "0|.", T, "5", "0.5|"},
      {"a digit typed after another digit stays before the point, as typed", "7|.", T, "0", "70|."},
      {"so a rate typed as 70 is never 7.0", "|.", T, "70", "70|."},
      {"12.5 typed stays 12.5", "|.", T, "12.5", "12.5|"},
      {"the rest of the digits go after it", "0|.", T, "07", "0.07|"},
      {"typing over the whole text", "[0.05|", T, "0.07", "0.07|"},
      {"typing over a selection that holds the point keeps the point", "0[.0|7", T, "5", "0.5|7"},
      {"typing over decimals", "0.[05|", T, "1", "0.1|"},
      {"a digit in the middle of the decimals", "0.0|7", T, "5", "0.05|7"},
      {"the eight decimals are full", "0.12345678|", T, "9", nullptr},
      {"and full when a digit would go past the point", "0|.12345678", T, "9", nullptr},
      {"a point among the decimals stays, judged whole: 1.2.3 is never 1.23", "0.07|", T, ".", "0.07.|"},
      {"a comma among the decimals too", "0.0|7", T, ",", "0.0,|7"},
      {"a digit before the digit that is there", "|1.5", T, "2", nullptr},
      {"a letter after a digit stays as typed, for the figure to be judged whole", "0.0|7", T, "a", "0.0a|7"},
      {"so does a blank: \"0.3 6\" is never 0.36", "0.3|", T, " ", "0.3 |"},
      {"a mark before any digit is refused", "|.", T, "x", nullptr},
      {"a minus sign", "|.", T, "-", nullptr},
      {"a letter beyond ASCII", "0.|", T, "\xC3\xA9", nullptr},
      {"a paste with a mark after its digits keeps it", "[0.05|", T, "0.07%", "0.07%|"},
      {"a cell pasted from a spreadsheet comes without its tab", "[0.05|", T, "0.19\t", "0.19|"},
      {"a paste of a negative rate", "[0.05|", T, "-0.05", nullptr},
      {"a text with no point gets one", "1|", T, ".5", "1.5|"},
      {"the empty text too", "|", T, "0", "0|."},
      {"nothing pasted changes nothing", "0.[05|", T, "", "0.[05|"},
      {"backspace", "0.07|", B, "", "0.0|"},
      {"backspace just past the point takes the digit before it", "0.|07", B, "", "|.07"},
      {"backspace with no digit before the point", ".|07", B, "", nullptr},
      {"backspace at the start", "|0.07", B, "", nullptr},
      {"backspace over a selection keeps the point", "[0.0|7", B, "", "|.7"},
      {"backspace over the point alone", "0[.|5", B, "", "0|.5"},
      {"delete", "0.|07", D, "", "0.|7"},
      {"delete just before the point takes the first decimal", "0|.07", D, "", "0|.7"},
      {"delete with no decimals", "0|.", D, "", nullptr},
      {"delete at the end", "0.07|", D, "", nullptr},
      {"delete over a selection", "0.[07|", D, "", "0.|"},
      {"a long stored rate can be shortened", "0.3333333333|", B, "", "0.333333333|"},
      {"but takes no digit past eight decimals", "0.3333333333|", T, "3", nullptr},
  };
  for (const Case& c : cases) {
    // The checks below don't stop the loop, so a failure has to name its row.
    SCOPED_TRACE(c.what);
    const RateField before = parse(c.before);
    const settings::RateEdit edit = settings::editratefield(before, c.key, c.typed);
    // Checked apart from the text, which alone can't tell a refused key from an accepted one that
    // changes nothing.
    EXPECT_EQ(edit.refused, c.after == nullptr);
    // A refused edit must still hand back the old field, caret and selection included, so callers
    // can take edit.field without looking at the flag.
    EXPECT_EQ(show(edit.field), c.after ? c.after : c.before);
  }
}

TEST(RateField, WhatTheFieldShowsIsWhatSaveReads) {
  // "0,07" typed key by key into an emptied field: the comma is refused and
  // the digits around it keep their value, 0.07, never 0 or 7.
  settings::RateField f = parse("[0.05|");
  // Each result feeds the next key, caret included: "0|.", "0.|", "0.0|", "0.07|".
  for (const char* k : {"0", ",", "0", "7"}) f = settings::editratefield(f, RateKey::Text, k).field;
  EXPECT_EQ(f.text, "0.07");
  // Compared with no tolerance, so the reader must give the very double that the literal 0.07
  // gives.
  EXPECT_EQ(CXM::leadingnumber(f.text), 0.07);
  for (const char* text : {".", "0.", ".5"}) EXPECT_TRUE(settings::ratefits(text)) << text;
  // These lack a point, have two digits before it, nine decimals, a sign, a letter or a comma.
  // Typing can leave "12.5" in the field, as a row above shows, so ratefits has to judge the text
  // again.
  for (const char* text : {"", "0", "12.5", "0.123456789", "-0.5", "0.5x", "0,5"})
    EXPECT_FALSE(settings::ratefits(text)) << text;
  // A bare "0" doesn't pass ratefits but "0." does; a text that has its point comes back
  // unchanged.
  EXPECT_EQ(settings::withpoint("0"), "0.");
  EXPECT_EQ(settings::withpoint("0.0875"), "0.0875");
}

}  // namespace
