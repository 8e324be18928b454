// The fixed-point field in which rates are typed: one digit, the point and
// up to eight decimals.  The point is always there and cannot be deleted; a
// typed "." or "," steps over it (CXM::isratepoint: "0,19" is 0.19); the
// first digit typed before it fills the digit position, and a digit typed
// after a 0 there goes past the point ("072" is 0.072).  A digit typed after
// any other digit before the point stays there as typed ("70" is 70, never
// 7.0), and so does any other mark typed after a digit ("0.3 6"): a figure
// the form does not hold, which the field's reader refuses aloud
// (CXM::readfigure).  A mark before any digit is refused, and so is a digit
// the form has no room for, so that the text the field shows is the text
// that is stored.  A pasted text comes without the blanks, tabs and line
// breaks around it.
#pragma once

#include <string>
#include <string_view>

namespace settings {

inline constexpr int kRateDecimals = 8;

// A rate field as the user edits it.  Positions count characters (a rate
// field holds plain ASCII); the selection runs from `anchor` to `caret`,
// none when the two are equal.
struct RateField {
  std::string text;
  int caret = 0;
  int anchor = 0;
  bool operator==(const RateField&) const = default;
};

enum class RateKey {
  Text,       // characters typed or pasted: `typed`
  Backspace,  // the selection, or the character before the caret
  Delete,     // the selection, or the character after the caret
};

// The field after the key, or refused with the field as it was (the caller
// beeps).  A text with no point gets one at its end first.  A text longer
// than the form (a stored rate shown whole) can still be shortened; a digit
// goes in only where the form has room for it.
struct RateEdit {
  bool refused = false;
  RateField field;
};
RateEdit editratefield(const RateField& field, RateKey key, std::string_view typed = {});

// True when `text` has the field's form: at most one digit, the point, at
// most eight decimals.
bool ratefits(std::string_view text);

// The text as a rate field shows it: with its point ("0" shows as "0.").
std::string withpoint(std::string text);

}  // namespace settings
