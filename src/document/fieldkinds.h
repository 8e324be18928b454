// What each kind of field of the program's windows takes, and what a field
// says at a key, a paste or a drop it refuses: the sign beside the beep,
// naming what was refused and what the field takes.  Every text field is of
// one of these kinds; the windows mark each field with its kind and show the
// sign this table words, so that a user with the sound off or who types
// without looking up sees why a character did not go in.
#pragma once

#include <cstdint>
#include <span>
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
  TaxRate,        // a tax rate, as a fraction: one digit, the point, eight decimals
  MileageRate,    // a mileage rate, in dollars a mile: one digit, the point, eight decimals
  KilometreRate,  // a mileage rate in a kilometre document, in dollars a kilometre
  PictureName,    // the invoice picture's name: begins with a letter or a digit
  Number,         // a number field of the desktop's own dialogs (page set-up, copies)
};

struct FieldKindRule {
  FieldKind kind;
  const char* name;        // for tests and for the reader of the table
  const char* takes;       // what the sign says the field takes; empty: only its length bounds it
  const char* characters;  // every character a field of the kind may hold; nullptr: any
  const char* unit;        // what its length counts: "character" or "digit"
  bool beeps;              // a key it refuses for its form beeps (the others refuse silently
                           // but for their sign), and so does a figure refused as it is left
  // A figure's form, judged whole (readfigure): the decimals it may have
  // (-1: the kind holds no figure; 0: a whole number, written without a
  // point), the digits before the point (0: as many as the field's length),
  // and whether it may be below zero (a minus in front).
  int decimals = -1;
  int wholedigits = 0;
  bool negative = false;
};

// The table, one row per kind, in the order of FieldKind.
const std::vector<FieldKindRule>& fieldkinds();
const FieldKindRule& fieldkindrule(FieldKind kind);

// The blanks other than a plain space that a figure is often written or
// copied with, each with the words that name it in a figure's sign ("a
// no-break space"; the plural drops the article and adds "s").  Around a
// pasted figure they are trimmed; inside one they are named.
struct BlankKind {
  char32_t c;
  const char* name;
};
std::span<const BlankKind> blankkinds();

// A refusal at a field of `kind`: `input` is the typed key's text or the
// pasted or dropped text; `room` how many characters the field's length
// (`limit` characters or digits) left for it (-1: its length was no
// reason); `range` names a Number field's bounds ("from 1 to 999").
struct FieldRefusal {
  FieldKind kind = FieldKind::Text;
  std::string input;
  int64_t limit = 0;
  int64_t room = -1;
  std::string range = {};
};

// The sign: `"O" is not taken: digits, one point and two decimals, a minus
// only in front`; `"k" is not taken: 10 characters at most`.  The characters
// of the input the kind never takes are named first; when it has none, what
// did not fit the room, or else the input itself (cut short when long).  A
// character that would show as nothing or as an empty box is named by its
// code.
std::string refusedsign(const FieldRefusal& refusal, DrawsCharacter draws = nullptr);

// A figure typed, pasted or dropped into a field of a figure kind, read
// whole by the program's one reader of typed figures (readamounttext, with
// "," a grouping mark only between groups of three digits), when the field
// is left or its window's command uses it.  Read: the value the user meant,
// to be stored as it is.  Refused: nothing is stored, and `sign` says why,
// naming the figure and what the field takes ("\"45,00\" is not taken: 45.00
// is written with a point", "\"1 200\" is not taken: 1200 is written
// without blanks").  A blank of any other kind (a no-break space, a narrow
// one, a tab between digits), a currency sign before or after the figure
// a currency name ("CHF", "EUR", "Fr."), an apostrophe between thousands
// ("1'234.50", "1’234.50") and a plus in front are named, and the figure
// is shown without them or as it is written ("\"2 180,00\" is not taken: it
// holds a blank (a no-break space); 2180.00 is written with a point"); the
// sign shows every blank as a plain one, never as nothing.  A round figure
// written with a dash for its decimals ("12.-", "45.–") is shown with its
// point form ("a round figure is written 12.00"), never as a minus.  A
// minus of another kind ("\u221212,00", the typographic minus, the en dash,
// the full-width hyphen-minus), an accountant's brackets ("(45.00)") and
// digits of another script ("\uff11\uff12\uff13") are named, and the figure
// shown with a plain minus in front and plain digits; a figure grouped in
// lakhs ("\u20b91,23,456.00") is shown without its commas, with its point
// form ("123456.00").  An account number is read as a whole number (its
// `limit` the digits it may have).  A text without a digit ("", "-")
// reads 0; blanks and tabs around the figure are no part of it.  `limit`:
// the digits a whole number may have (0: the kind's own bound).
struct Figure {
  bool read = false;
  double value = 0.0;
  std::string sign;
};
Figure readfigure(FieldKind kind, std::string_view text, int64_t limit = 0);

// Whether a figure's point stands where a thousands mark would: one to three
// digits (the first not 0), the point and three digits ("1.200", "-12.500").
// Such a text reads as a thousandth of the grouped figure it may mean; a
// money field refuses it, naming both figures it may mean ("\"1.005\" is
// not taken: its point may be a thousands mark; 1005.00 is written without
// the point, 1.01 with two decimals"), and so does any reader that takes
// more than two decimals.
bool groupsthousandswithapoint(std::string_view text);

// While a figure is typed: whether a key, a paste or a drop may put `text`
// into a field of `kind`.  Only a character that no figure of the kind could
// ever begin with is refused at once (a letter or a "$" before the first
// digit; a blank of any kind may stand there, and is named when the figure
// is read).  A digit of another script is a digit, and where the kind's
// figure may have a minus, a minus of another kind and an accountant's
// opening bracket stand as a minus does: kept as a paste keeps them, they
// are named by the reader, never dropped so that the figure reads as
// another ("\u221212,00" is never 12.00).  Any other mark after a digit (a blank, a tab, a point in a whole
// number, a second point, a letter between digits) stays as it was typed,
// and the figure is judged whole by readfigure, so that a refused key never
// changes the value of the digits around it: "1 200" is 1200 or refused,
// never 1 or 200, and "45,00" is 45.00 or refused, never 4,500.00.
bool maystandwhiletyped(FieldKind kind, std::string_view text);

// A field's text as a key, a paste or a drop finds it: the input replaces
// the selection, `length` characters from `start` (none: the caret stands
// at `start`).  Positions count characters, not bytes.
struct FieldText {
  std::string text;
  size_t start = 0;
  size_t length = 0;
};

// What a field of `kind` does with a typed key or a pasted or dropped text:
// the text as it would stand once the input has replaced the selection is
// judged whole (maystand), never the input beside the selection it
// replaces.  `limit` is the field's length (characters, or the digits of a
// figure: 0 for none but its kind's).
struct FieldInput {
  bool taken = false;
  std::string text;  // what the field holds after the input (the field's text when refused)
  size_t caret = 0;  // where the caret then stands, in characters
  std::string sign;  // why it was refused; for a figure pasted whole that does not read, the reader's words
};
// A key: one refused names the key, and what the field takes or its length.
FieldInput typedinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view key);
// A paste or a drop: the text comes without the blanks (of any kind, a
// byte-order mark, a line or paragraph separator), tabs and line breaks
// around it, as a spreadsheet's cell brings them.  In a field of a figure
// the text is always kept as pasted (on one line), never cut by the field's
// length, and judged whole by the one reader (readfigure): when it does not
// read, the reader's words say so at once, the same words as for the same
// text typed and as the command that uses it gives.  In any other field a
// text longer than the field keeps is cut as typing would cut it (its
// first characters stay, and the sign names the rest); one that may not
// stand otherwise is refused, the field left as it was.  An account number
// is kept as pasted too, on one line: "014" from a list is account 14 in
// the field, as it is typed, and "123" or "1 234,50" stays and is refused
// in the reader's words.
FieldInput pastedinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view pasted);

// A change from `before` to `after` that came by any way (a paste the
// field's own rule put in, a text an assistive tool set): as a key or a
// paste of what it put in would leave the field.  A text longer than the
// field keeps is cut as typing would cut it, its first characters kept and
// the sign naming the rest, never dropped whole.
FieldInput fittedinto(FieldKind kind, int64_t limit, std::string_view before, std::string_view after);

// Whether `after` is `before` with one run of characters taken out (a
// Backspace, a Delete, a cut): a change that puts no mark into a figure, so
// that a pasted text no key could have made is mended key by key.
bool onlytakesout(std::string_view before, std::string_view after);

// Whether a field of `kind` may hold `text` as a key, a paste or a drop
// leaves it: a figure that may stand while typed (maystandwhiletyped) of at
// most `limit` digits while no mark stands in it (once one does, the figure
// is refused whole anyway, and a digit refused after the mark would leave a
// shorter figure that reads), its leading zeros not counted, and a rate of
// at most its eight decimals; any other text of at most `limit`
// characters, an account number's leading zeros not counted ("019" is
// account 19, written as the program shows it).
bool maystand(FieldKind kind, int64_t limit, std::string_view text);

// What a field's length counts of `text`: the digits of a figure whose kind
// counts digits, an account number's characters, both after their leading
// zeros ("019" is the 19th, "0005" is 5), any other text's characters.
size_t fieldlength(FieldKind kind, std::string_view text);

// True for the kinds whose fields hold a figure or a number (never a text
// the document stores as such): a blank of any kind in one is a blank, to be
// read by the figure's reader, never a character the document cannot hold.
bool holdsfigure(FieldKind kind);

// The sign at a whole-number box of the desktop's own dialogs (which cannot
// hold a mark inside its number) for the digits typed right after a
// character `stop` it refused: the number stops there, so that "2.5" or
// "2 5" is never taken as 25.
std::string stoppedfiguresign(FieldKind kind, std::string_view refused, std::string_view stop,
                              DrawsCharacter draws = nullptr);

// A key a rate field takes as its point: "." and "," (a rate has one digit
// before its point, so a comma there never groups digits: "0,19" is 0.19).
bool isratepoint(char key);

// The kind of a mileage rate field in a document of miles or of kilometres.
FieldKind mileageratekind(bool kilometres);

}  // namespace CXM
