// What each kind of field of the program's windows takes, and what a field
// says at a key, a paste or a drop it refuses: the sign beside the beep,
// naming what was refused and what the field takes.  Every text field is of
// one of these kinds; the windows mark each field with its kind and show the
// sign this table words, so that a user with the sound off or who types
// without looking up sees why a character did not go in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/textmoney.h"

namespace CXM {

enum class FieldKind {
  Text,           // any text the document can hold, up to the field's length
  AccountNumber,  // an account's number (a letter opens the list of accounts)
  Digits,         // a whole number typed as digits: a day, a count, a year, a size
  Distance,       // a mileage distance: a whole number
  Amount,         // money: digits, one point, two decimals, a minus in front
  ItemAmount,     // a split item's amount: as Amount, up to six whole digits
  PlainAmount,    // money without a sign (a check's amount)
  Budget,         // a budget: as PlainAmount, up to six whole digits
  Rate,           // a tax or mileage rate: one digit, the point, eight decimals
  PictureName,    // the invoice picture's name: begins with a letter or a digit
  Number,         // a number field of the desktop's own dialogs (page set-up, copies)
};

struct FieldKindRule {
  FieldKind kind;
  const char* name;        // for tests and for the reader of the table
  const char* takes;       // what the sign says the field takes; empty: only its length bounds it
  const char* characters;  // every character a field of the kind may hold; nullptr: any
  const char* unit;        // what its length counts: "character" or "digit"
  bool whole;              // a whole number: the digits after a refused point are refused too
  bool beeps;              // a key it refuses for its form beeps (the others refuse silently
                           // but for their sign); so do the digits after a refused point
};

// The table, one row per kind, in the order of FieldKind.
const std::vector<FieldKindRule>& fieldkinds();
const FieldKindRule& fieldkindrule(FieldKind kind);

// A refusal at a field of `kind`: `input` is the typed key's text or the
// pasted or dropped text; `room` how many characters the field's length
// (`limit` characters or digits) left for it (-1: its length was no
// reason); `range` names a Number field's bounds ("from 1 to 999").
struct FieldRefusal {
  FieldKind kind = FieldKind::Text;
  std::string input;
  int64_t limit = 0;
  int64_t room = -1;
  std::string range;
};

// The sign: `"O" is not taken: digits, one point and two decimals, a minus
// only in front`; `"k" is not taken: 10 characters at most`.  The characters
// of the input the kind never takes are named first; when it has none, what
// did not fit the room, or else the input itself (cut short when long).  A
// character that would show as nothing or as an empty box is named by its
// code.
std::string refusedsign(const FieldRefusal& refusal, DrawsCharacter draws = nullptr);

// The sign at a whole-number field for the digits typed after a point it
// refused: the figure stops at the point, so that "38.6" is never taken as 386.
std::string decimalsrefusedsign(FieldKind kind, std::string_view refused, DrawsCharacter draws = nullptr);

}  // namespace CXM
