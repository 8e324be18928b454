// Text, money and question helpers used by nearly every window, list and
// printout.  Texts are UTF-8 unless said otherwise; lengths and widths count
// characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/bytes.h"

namespace vz {
class BigDataFork;
}

namespace CXM {

// Money "-###,##0.00" from cents: 123456 gives "1,234.56", -5 gives "-0.05".
// Always "," and "." whatever the locale.
std::string getfps(int64_t pennies);
// getfps padded in front with blanks to at least `width` characters.
std::string getfpss(int64_t pennies, int64_t width);
// Whole number "-###,##0" padded in front to at least `width` characters.
std::string getfiss(int64_t n, int64_t width);

// Dollars to cents, rounded half away from zero: trunc(x * 100 + 0.5), or
// - 0.5 below zero.  The product is a double, so 1.005 gives 100.  NaN gives
// 0; values beyond the 64-bit range are clamped.
int64_t dollartopennies(double dollars);

// Blanks appended / put in front until s has n characters; never cuts.
std::string padwithspacesafter(std::string s, int64_t n);
std::string padwithspacesbefore(std::string s, int64_t n);
// Longer than n characters: its first n - 2 characters and "..".
std::string shrinkcommentto(std::string s, int64_t n);

// True when s has at least one character and every character is a blank.
bool isallspaces(std::string_view s);
// The check printer's amount field: digits and at most one ".", at most two
// characters after it; the empty text passes.
bool ischeckamountstrok(std::string_view s);

// UTF-8 to the Mac Roman bytes stored in the record (a character with no Mac
// Roman form becomes '?'; a line break without one, U+0085, U+2028 or
// U+2029, becomes CR, and another control character without one, U+0080 to
// U+009F, is left out), and Mac Roman bytes read from the record to UTF-8.
// Line breaks and control characters are the record's text fields' business:
// their sets apply the one-line rule (vz::bytes::oneline) or, for the notes,
// keep the line breaks as CR.
std::string domyencoding(std::string_view utf8);
std::string domydef(std::string_view macroman);
// A text as it reads back once stored: what printouts draw of a typed text.
inline std::string asstored(std::string_view utf8) { return domydef(domyencoding(utf8)); }

// s with its first "XXX" replaced by the tax-1 name of df and then its first
// "YYY" by the tax-2 name, each padded in front to 3 characters.
std::string embedtaxnames(const vz::BigDataFork& df, std::string s);
// "DE-", "NE-", "TI-" or "NI-" and the account's name in df on one line; the
// empty text for every other number.
std::string gettypedaccountname(const vz::BigDataFork& df, int64_t account);

// Asks in a Yes/No/Cancel box; true only for Yes.
bool yesnocancel(std::string_view message);

// The character of a UTF-8 text at byte i; i moves past it.  A malformed
// sequence gives U+FFFD and moves one byte.
char32_t nextcharacter(std::string_view utf8, size_t& i);

// Number of characters of a UTF-8 text.
int64_t textlength(std::string_view s);

// The characters the one-line rule sets right (vz::bytes::breaksline and
// vz::bytes::iscontrol, the same for every form of text).
using vz::bytes::breaksline;
using vz::bytes::iscontrol;
// The text on one line, as a one-line field holds it, the record stores it
// and a line of a text file writes it: each character that breaks the line
// becomes a blank, a carriage return followed by a line feed one blank; any
// other control character is left out (vz::bytes::linerule, the one rule of
// every form of text).  Everything else stays byte for byte (a malformed
// UTF-8 sequence too).
std::string oneline(std::string_view utf8);
std::u16string oneline(std::u16string_view utf16);

// Whether a text has a stored form: every character of it is a Mac Roman
// character, or a control character the one-line rule sets right.  A text
// without one is refused aloud by every place that stores a text (a field,
// the month import), never stored with '?' in place of a character.
bool hasstoredform(std::string_view utf8);
// The characters of a text that have no stored form, each once, in the
// order they first stand in it (UTF-8); empty when the text has a stored
// form.  A malformed UTF-8 sequence counts as U+FFFD.
std::string unstorablecharacters(std::string_view utf8);
// Whether the font a text is shown in draws a character; the window that
// shows the text knows (nullptr: every character the rule below leaves is
// drawn).
using DrawsCharacter = bool (*)(char32_t);
// Those characters named for a message: `the character "✓"`, `the
// characters "Ł" and "ř"`.  One that would show as nothing or as an empty box
// is named by its code, U+0301: a mark or space that shows nothing alone, a
// character beyond the first 65,536 (an emoji, U+1F600), one of private use or
// none at all, and one that `draws` says the font lacks.
std::string namecharacters(std::string_view characters, DrawsCharacter draws = nullptr);
// "A Vazoduzaz Ave document cannot hold the characters "Ł" and "ř"."
std::string cannotholdmessage(std::string_view characters, DrawsCharacter draws = nullptr);
// Characters as a sign at a field names them: `"ł"`, `"$" and "%"`, each
// by its code where it would show as nothing or as an empty box.
std::string signnames(std::string_view characters, DrawsCharacter draws = nullptr);
// The short word at a field that refused a typed key for its character:
// `"ł" cannot be kept in a document`.
std::string cannotkeepsign(std::string_view characters, DrawsCharacter draws = nullptr);

}  // namespace CXM
