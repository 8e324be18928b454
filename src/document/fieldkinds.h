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
  TaxAmount,      // a tax's amount: as Amount; its buttons work it out from a rate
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

// `text` without the blanks of any kind (a plain one, a no-break, narrow,
// thin or zero-width one, a byte-order mark, a line or paragraph separator),
// tabs and line breaks around it: what every reader of a figure leaves out.
std::string_view withoutblanksaround(std::string_view text);

// A blank other than a plain space, by the words that name it in a
// figure's sign ("a no-break space"; the plural drops the article and adds
// "s").
struct BlankKind {
  char32_t c;
  const char* name;
};
// Every such kind the reader of figures knows.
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
// reads 0; blanks of any kind (a no-break space too) and tabs around the
// figure are no part of it, typed as pasted.  `limit`:
// the digits a whole number may have (0: the kind's own bound).
//
// Every refusal's advice is a text the same field takes and reads as the
// figure the text meant (`advice`; empty where no sound one exists, and
// then none is named): a figure in another money than the books' (a
// currency's sign or name other than theirs, setbooksmoney) is never offered
// as it stands, the words say it is converted into the books' money first;
// a tax rate written as a percentage ("5,5", "12.5%") is offered as its
// fraction ("0.055 for 5,5%"); a figure with two readings ("1.005") names
// both and advises neither.
struct Figure {
  bool read = false;
  double value = 0.0;
  std::string sign;
  std::string advice;
};
Figure readfigure(FieldKind kind, std::string_view text, int64_t limit = 0);

// The money the books are kept in, as the desktop's settings for money name
// it ("\u20ac" and "EUR"), set once at the start; empty where none is known.
// A figure written with this money's sign, code or short name ("Fr." for
// CHF) is shown without it; with any other money it is refused, with no
// figure offered.
struct BooksMoney {
  std::string sign;
  std::string code;
};
void setbooksmoney(BooksMoney money);

// The mark the user's locale writes its decimals with ("," under de_DE and
// fr_FR, "." under en_US and en_IN), set once at the start from the
// desktop's settings; "." where none is set.  The figures themselves are
// always written with the point; the mark only keeps a figure from being
// read other than its user reads it: where the comma is the decimal mark,
// one comma followed by three digits ("1,234", "-12,500") may be one, and
// such a figure is refused, naming both figures it may mean ("\"1,234\" is
// not taken: its comma may be a decimal mark; 1234.00 is written without
// the comma, 1.23 with two decimals"), as "1.234" is refused everywhere.
void setdecimalmark(std::string_view mark);

// Whether a figure may be read two ways, a thousand times apart: one to
// three digits (the first not 0), a mark and three digits, where the mark
// is a point ("1.200", "-12.500": a thousands mark, or the decimal point),
// or a comma where the user's locale writes its decimals with one ("1,234":
// a decimal mark there, or a thousands mark).  A money field refuses such a
// text, naming both figures it may mean ("\"1.005\" is not taken: its
// point may be a thousands mark; 1005.00 is written without the point, 1.01
// with two decimals"), and so does any reader that takes more than two
// decimals.
bool readstwoways(std::string_view text);

// A field's text as a key, a paste or a drop finds it: the input replaces
// the selection, `length` characters from `start` (none: the caret stands
// at `start`).  Positions count characters, not bytes.
struct FieldText {
  std::string text;
  size_t start = 0;
  size_t length = 0;
};

// What a field of `kind` does with a typed key, a pasted or dropped text or
// any other change: the one answer for a text, whichever way it comes in.
// `limit` is the field's length (characters, or the digits of a figure: 0
// for none but its kind's).
struct FieldInput {
  bool taken = false;
  std::string text;  // what the field holds after the input (the field's text when refused)
  size_t caret = 0;  // where the caret then stands, in characters
  std::string sign;  // why it was refused; for a figure pasted whole that does not read, the reader's words
  bool whole = true; // all of the input went in
};
// The input put in as the keys put it in, character by character, in place
// of the selection: each character stays where the text it makes may stand
// (maystand), the others are left out and named in the sign by what refused
// them (the field's length, a rate's decimals).  Taken when any of it went
// in; refused, the field as it was, when none of it did.  A figure's field
// refuses no character for its form: a currency sign or name, a minus of
// any kind, a bracket, a letter or a digit of another script stays as typed
// and pasted, and the figure is judged whole by its reader, so that no
// refused key makes of a figure another.
FieldInput enteredinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view input);
// A key: enteredinto, nothing more.
FieldInput typedinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view key);
// A paste or a drop: the text comes without the blanks (of any kind, a
// byte-order mark, a line or paragraph separator), tabs and line breaks
// around it, as a spreadsheet's cell brings them, and a figure's on one
// line (its line breaks blanks); it then goes in by enteredinto, so that it
// ends as the same text typed ends.  A figure (an account number too) that
// goes in whole and does not read is said at once in the reader's words,
// the same words the figure typed gets as its field is left and the command
// that uses it gives.
FieldInput pastedinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view pasted);

// A change from `before` to `after` that came by any way (a text an
// assistive tool set, a combo box's own edit): what it put in, put in by
// enteredinto.
FieldInput fittedinto(FieldKind kind, int64_t limit, std::string_view before, std::string_view after);

// Whether `after` is `before` with one run of characters taken out (a
// Backspace, a Delete, a cut): a change that puts no mark into a figure, so
// that a pasted text no key could have made is mended key by key.
bool onlytakesout(std::string_view before, std::string_view after);

// Whether a field of `kind` may hold `text` as a key, a paste or a drop
// leaves it: the one rule every way in asks (through enteredinto).  A
// figure of at most `limit` digits or characters (the blanks around it not
// counted, nor its leading zeros where digits count) and a rate of at most
// its eight decimals; an account number of at most `limit` digits so
// counted ("019" is account 19, as the program shows it); any other text of
// at most `limit` characters.  A figure's length bounds only a figure: a
// text longer than it that no figure can come of any more (a mark stands in
// it, a currency's sign or name, a minus after the digits) stays whole, for
// its reader to refuse, so that no character left out makes another figure
// of it.  A figure's field takes any character: its reader names what is
// wrong.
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

// The kind of a mileage rate field in a document of miles or of kilometres.
FieldKind mileageratekind(bool kilometres);

}  // namespace CXM
