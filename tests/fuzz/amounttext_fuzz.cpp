// The reader of amounts typed, pasted or imported (readamounttext): any
// text reads as the same amount as a reading by hand gives it
// (plainamount.h), with and without the grouping commas; a text that is not
// one whole amount is never taken as one: no exponent, no "nan" or "inf",
// no locale comma, no currency sign, no digit of another script.  What the
// amount fields take (readfigure) is what it reads.
//
// The words the amount fields give are judged too, from a reading by hand:
// every kind of blank in a figure is named by its name and shown as a plain
// blank; a point where a thousands mark would stand ("123.500") is never
// read and its words give both figures it may mean; a round figure's dash
// ("12.-") is never told as a minus; an apostrophe between thousands and a
// currency's three-letter name are named; every minus kind, an accountant's
// brackets and every script's digits are named and the figure shown with
// its own signs and digits; a figure grouped in lakhs and crores is shown
// without its commas.  Pasted, any text is kept whole, every character of
// it (a tab, a control character, a minus of any kind as much as a letter
// or a digit), but the blanks around it and its line breaks made blanks,
// and judged in the same words; pasted into a field of a length, it ends
// as the same text typed key by key ends, cut between characters.
//
// Byte 0 of an input picks the grouping (bit 0: commas allowed); the rest
// is the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/textline.h"
#include "plainamount.h"
#include "storedtext.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using fuzzcheck::PlainAmount;

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool holdsfolded(std::string_view text, std::string_view word) {
  std::string lower(text);
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return holds(lower, word);
}

// What no reading may take as an amount, whatever else the text holds.
bool mustberefused(std::string_view text) {
  for (char c : text) {
    const auto b = uint8_t(c);
    // Any character beyond ASCII (another script's digits, a currency
    // sign, a non-breaking space) and the exponent's letter.
    if (b >= 0x80 || c == 'e' || c == 'E' || c == '$') return true;
  }
  return holdsfolded(text, "nan") || holdsfolded(text, "inf");
}

// Whether the text holds a digit of another script or a number sign, from a
// few well-known blocks: Arabic-Indic and extended Arabic-Indic, Devanagari
// and full-width digits, superscripts and vulgar fractions.  Such a text is
// refused, never read as 0.
bool holdsforeigndigit(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = [&](size_t k) { return i + k < text.size() ? uint8_t(text[i + k]) : 0; };
    const bool arabic = b(0) == 0xD9 && b(1) >= 0xA0 && b(1) <= 0xA9;           // U+0660..0669
    const bool persian = b(0) == 0xDB && b(1) >= 0xB0 && b(1) <= 0xB9;          // U+06F0..06F9
    const bool devanagari = b(0) == 0xE0 && b(1) == 0xA5 && b(2) >= 0xA6 && b(2) <= 0xAF;  // U+0966..096F
    const bool fullwidth = b(0) == 0xEF && b(1) == 0xBC && b(2) >= 0x90 && b(2) <= 0x99;   // U+FF10..FF19
    const bool latin1 = b(0) == 0xC2 && (b(1) == 0xB2 || b(1) == 0xB3 || b(1) == 0xB9 ||
                                         (b(1) >= 0xBC && b(1) <= 0xBE));  // ² ³ ¹ ¼ ½ ¾
    if (arabic || persian || devanagari || fullwidth || latin1) return true;
  }
  return false;
}

// The reader's amount against the reading by hand.
void sameamount(const CXM::AmountReading& r, const PlainAmount& plain) {
  const size_t digits = plain.whole.size() + plain.decimals.size();
  if (digits > 300) return;  // a run of digits a double does not hold may be refused
  check(r.form == CXM::AmountReading::Number);
  check(!std::signbit(r.value) || plain.negative);
  if (plain.whole.size() > 16) return;
  const int64_t cents = CXM::dollartopennies(r.value);
  if (plain.exact())
    check(cents == plain.cents());
  else if (plain.whole.size() <= 12)
    check(std::llabs(cents - plain.cents()) <= 1);
}

void readingholds(std::string_view text, CXM::Grouping grouping) {
  const bool commas = grouping == CXM::Grouping::Commas;
  const CXM::AmountReading r = CXM::readamounttext(text, grouping);
  const PlainAmount plain = fuzzcheck::readplainamount(text, commas);
  if (r.form != CXM::AmountReading::Number) check(r.value == 0.0);
  switch (plain.form) {
    case PlainAmount::Amount:
      sameamount(r, plain);
      break;
    case PlainAmount::NoDigit:
      check(r.form == CXM::AmountReading::NoDigit);
      break;
    case PlainAmount::Other:
      check(r.form != CXM::AmountReading::Number);
      // Without a digit of its own the text is another number's (a digit of
      // another script) or none.
      break;
  }
  if (mustberefused(fuzzcheck::withoutblanks(text))) check(r.form != CXM::AmountReading::Number);
  if (holdsforeigndigit(text)) check(r.form == CXM::AmountReading::NotAnAmount);
  // A comma is a thousands separator or nothing.
  if (!commas && holds(text, ",")) check(r.form != CXM::AmountReading::Number);
  const std::optional<double> v = CXM::amountvalue(text, grouping);
  check(v.has_value() == r.read());
  if (v) check(*v == r.value);
}

// The blanks other than a plain space a figure is written or copied with,
// in UTF-8, and the words that name each (the plural adds "s" to them).
struct Blank {
  const char* bytes;
  const char* name;
};
constexpr Blank kBlanks[] = {
    {"\t", "tab"},
    {"\u00a0", "no-break space"},
    {"\u202f", "narrow no-break space"},
    {"\u2009", "thin space"},
    {"\u2007", "figure space"},
    {"\u2008", "punctuation space"},
    {"\u200a", "hair space"},
    {"\u2000", "en quad"},
    {"\u2001", "em quad"},
    {"\u2002", "en space"},
    {"\u2003", "em space"},
    {"\u2004", "three-per-em space"},
    {"\u2005", "four-per-em space"},
    {"\u2006", "six-per-em space"},
    {"\u205f", "medium mathematical space"},
    {"\u1680", "Ogham space mark"},
    {"\u3000", "ideographic space"},
    {"\u200b", "zero-width space"},
    {"\ufeff", "zero-width no-break space"},
    {"\u2028", "line separator"},
    {"\u2029", "paragraph separator"},
    {"\u0085", "next-line mark"},
};

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks of any kind and tabs around it, as a
// field's reader takes it.
std::string_view plaintrimmed(std::string_view t) { return fuzzcheck::withoutblanks(t); }

// Every blank of another kind inside a figure is named, and never shown as
// itself (around it, it is no part of it).
void blanksnamed(std::string_view t, const std::string& sign) {
  if (std::none_of(t.begin(), t.end(), isdigit) || !fuzzcheck::isutf8(t)) return;
  for (const Blank& b : kBlanks) {
    if (!holds(t, b.bytes)) continue;
    check(holds(sign, b.name));
    check(!holds(sign, b.bytes));
  }
}

// "123.500", "-1.005": one to three digits, the first not 0, a point and
// three decimals.  Refused by every money reader, its words give both
// figures: without the point, and its thousandths rounded to cents.
void pointgroupsnamed(std::string_view t, const CXM::Figure& figure) {
  const bool minus = t.starts_with('-');
  const std::string_view body = t.substr(minus ? 1 : 0);
  const size_t point = body.find('.');
  if (point == std::string_view::npos || point < 1 || point > 3 || body[0] == '0' || body.size() != point + 4) return;
  if (!std::all_of(body.begin(), body.begin() + long(point), isdigit) ||
      !std::all_of(body.begin() + long(point) + 1, body.end(), isdigit))
    return;
  check(!figure.read);
  const std::string grouped = std::string(body.substr(0, point)) + std::string(body.substr(point + 1));
  const int64_t thousandths = std::stoll(grouped);
  const int64_t cents = (thousandths + 5) / 10;
  std::string centstext = std::to_string(cents / 100) + "." + char('0' + cents / 10 % 10) + char('0' + cents % 10);
  const std::string sign = minus ? "-" : "";
  check(figure.sign.ends_with("its point may be a thousands mark; " + sign + grouped + ".00 is written without the point, " +
                              sign + centstext + " with two decimals"));
}

// "12.-", "45.\u2013", "-12,-": a round figure, told with its point form, never a minus.
void roundfigurenamed(std::string_view t, const CXM::Figure& figure) {
  static const std::string_view kDashes[] = {"--", "-", "\u2013", "\u2014"};
  size_t end = std::string_view::npos;
  for (std::string_view dash : kDashes)
    if (t.ends_with(dash)) {
      end = t.size() - dash.size();
      break;
    }
  if (end == std::string_view::npos || end == 0 || (t[end - 1] != '.' && t[end - 1] != ',')) return;
  const bool minus = t.starts_with('-');
  const std::string_view digits = t.substr(minus ? 1 : 0, end - 1 - (minus ? 1 : 0));
  if (digits.empty() || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), isdigit)) return;
  check(!figure.read);
  check(!holds(figure.sign, "minus"));
  const int64_t whole = std::stoll(std::string(digits));
  check(figure.sign.ends_with(": a round figure is written " + std::string(minus && whole != 0 ? "-" : "") +
                              std::to_string(whole) + ".00"));
}

// "1'234.50", "1\u2019234", "1\u02bc234": apostrophes between groups of three, named.
void apostrophesnamed(std::string_view t, const CXM::Figure& figure) {
  size_t i = 0, lead = 0;
  while (i < t.size() && isdigit(t[i])) ++i;
  lead = i;
  if (lead == 0 || lead > 3 || t[0] == '0') return;
  std::string plain(t.substr(0, lead));
  size_t marks = 0;
  for (;;) {
    const size_t mark = t.substr(i).starts_with('\'')        ? 1
                        : t.substr(i).starts_with("\u2019") ? 3
                        : t.substr(i).starts_with("\u02bc") ? 2
                                                            : 0;
    if (mark == 0) break;
    const std::string_view group = t.substr(i + mark, 3);
    if (group.size() != 3 || !std::all_of(group.begin(), group.end(), isdigit)) return;
    plain += group;
    i += mark + 3;
    ++marks;
  }
  if (marks == 0 || (i < t.size() && isdigit(t[i]))) return;
  const std::string_view rest = t.substr(i);
  if (!rest.empty() && !(rest[0] == '.' && rest.size() <= 3 && std::all_of(rest.begin() + 1, rest.end(), isdigit)))
    return;
  check(!figure.read);
  check(holds(figure.sign, marks == 1 ? "a thousands mark (" : "thousands marks ("));
  check(holds(figure.sign, "; " + plain + std::string(rest) + " is written without"));
}

// "CHF 1890.00", "12.50 EUR": an ISO code of three capitals before or after
// a plain figure is named as a currency.
void currencynamed(std::string_view t, const CXM::Figure& figure) {
  const auto capitals = [](std::string_view s) {
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  };
  const auto plainfigure = [](std::string_view s) {
    while (s.starts_with(' ')) s.remove_prefix(1);
    while (s.ends_with(' ')) s.remove_suffix(1);
    return !s.empty() && isdigit(s[0]) && isdigit(s.back()) &&
           std::all_of(s.begin(), s.end(), [](char c) { return isdigit(c) || c == '.'; }) &&
           std::count(s.begin(), s.end(), '.') <= 1;
  };
  std::string_view name;
  if (t.size() > 3 && capitals(t.substr(0, 3)) && plainfigure(t.substr(3))) name = t.substr(0, 3);
  if (t.size() > 3 && capitals(t.substr(t.size() - 3)) && plainfigure(t.substr(0, t.size() - 3))) name = t.substr(t.size() - 3);
  if (name.empty()) return;
  check(!figure.read);
  check(holds(figure.sign, "a currency name (\"" + std::string(name) + "\")"));
}

// A plain figure: 1 to 12 digits, and a point with two decimals or none.
bool plainfigure(std::string_view s) {
  const size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  if (whole.empty() || whole.size() > 12 || !std::all_of(whole.begin(), whole.end(), isdigit)) return false;
  if (point == std::string_view::npos) return true;
  const std::string_view decimals = s.substr(point + 1);
  return decimals.size() == 2 && std::all_of(decimals.begin(), decimals.end(), isdigit);
}

// The dashes written for a minus, each named as a typographic minus and the
// figure shown with a plain one.
constexpr const char* kMinusKinds[] = {"\u2212", "\u2012", "\u2010", "\u2011", "\u2013", "\ufe63", "\uff0d"};

void minusesnamed(std::string_view t, const CXM::Figure& figure) {
  for (std::string_view minus : kMinusKinds) {
    if (!t.starts_with(minus) || !plainfigure(t.substr(minus.size()))) continue;
    check(!figure.read);
    check(holds(figure.sign, "it holds a typographic minus (\"" + std::string(minus) + "\"); -" +
                                 std::string(t.substr(minus.size())) + " is written with a plain minus (\"-\")"));
  }
}

// "(45.00)": an accountant's brackets, named, the figure shown with a minus.
void bracketsnamed(std::string_view t, const CXM::Figure& figure) {
  if (t.size() < 3 || t.front() != '(' || t.back() != ')' || !plainfigure(t.substr(1, t.size() - 2))) return;
  check(!figure.read);
  check(figure.sign.ends_with("it holds an accountant's brackets for a minus; -" + std::string(t.substr(1, t.size() - 2)) +
                              " is written with a minus in front"));
}

// The zero of each script whose digits the reader knows, and the words for
// one digit and for several.
struct Script {
  char32_t zero;
  const char* one;
  const char* several;
};
constexpr Script kScripts[] = {
    {0xFF10, "a full-width digit", "full-width digits"},
    {0x0660, "a digit of another script", "digits of another script"},  // Arabic-Indic
    {0x06F0, "a digit of another script", "digits of another script"},  // extended Arabic-Indic
    {0x0966, "a digit of another script", "digits of another script"},  // Devanagari
    {0x09E6, "a digit of another script", "digits of another script"},  // Bengali
    {0x0E50, "a digit of another script", "digits of another script"},  // Thai
};

// The characters of a UTF-8 text, each with its bytes.
struct Character {
  char32_t c;
  std::string_view bytes;
};
std::vector<Character> characters(std::string_view t) {
  std::vector<Character> out;
  for (size_t i = 0; i < t.size();) {
    const auto lead = uint8_t(t[i]);
    const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; k < n && i + k < t.size(); ++k) c = (c << 6) | (uint8_t(t[i + k]) & 0x3F);
    out.push_back({c, t.substr(i, std::min(n, t.size() - i))});
    i += n;
  }
  return out;
}

// A figure all of one script's digits (1 to 12): named, and shown with plain digits.
void scriptdigitsnamed(std::string_view t, const CXM::Figure& figure) {
  const std::vector<Character> cs = characters(t);
  if (cs.empty() || cs.size() > 12) return;
  for (const Script& s : kScripts) {
    std::string plain;
    for (const Character& ch : cs)
      if (ch.c >= s.zero && ch.c <= s.zero + 9) plain += char('0' + (ch.c - s.zero));
    if (plain.size() != cs.size()) continue;
    check(!figure.read);
    check(figure.sign.ends_with(std::string("it holds ") + (cs.size() == 1 ? s.one : s.several) + "; " + plain +
                                " is written with plain digits"));
  }
}

// "1,23,456.00", "-12,34,56,789": a first group of one or two digits (not
// 0), groups of two, a last group of three, and two decimals or none: lakhs
// and crores, shown without their commas.
void lakhsnamed(std::string_view t, const CXM::Figure& figure) {
  const bool minus = t.starts_with('-');
  std::string_view body = t.substr(minus ? 1 : 0);
  std::string decimals = ".00";
  if (const size_t point = body.find('.'); point != std::string_view::npos) {
    const std::string_view d = body.substr(point + 1);
    if (d.size() != 2 || !std::all_of(d.begin(), d.end(), isdigit)) return;
    decimals = "." + std::string(d);
    body = body.substr(0, point);
  }
  std::vector<std::string_view> groups;
  for (size_t from = 0;;) {
    const size_t comma = body.find(',', from);
    groups.push_back(body.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (groups.size() < 3 || groups.front().empty() || groups.front().size() > 2 || groups.front()[0] == '0' ||
      groups.back().size() != 3)
    return;
  std::string digits;
  for (size_t k = 0; k < groups.size(); ++k) {
    if (!std::all_of(groups[k].begin(), groups[k].end(), isdigit)) return;
    if (k > 0 && k + 1 < groups.size() && groups[k].size() != 2) return;
    digits += groups[k];
  }
  if (digits.size() > 13) return;
  check(!figure.read);
  check(figure.sign.ends_with("it is grouped in lakhs; " + std::string(minus ? "-" : "") + digits + decimals +
                              " is written without commas"));
}

// A character a paste comes without around the text: a blank of any kind,
// a tab, a line break.
bool blankaround(const Character& ch) {
  if (ch.c == U' ' || (ch.c >= 0x09 && ch.c <= 0x0D)) return true;
  return std::any_of(std::begin(kBlanks), std::end(kBlanks), [&](const Blank& b) { return ch.bytes == b.bytes; });
}

// A character that breaks a line (but a tab), which a figure's field shows
// as a blank.
bool linebreak(char32_t c) {
  return (c >= 0x0A && c <= 0x0D) || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The text as a figure's field keeps it pasted, by hand: each line break a
// blank, and without the blanks around it; every other character, in its
// order.
std::string keptwhole(std::string_view t) {
  std::vector<Character> cs = characters(t);
  for (Character& ch : cs)
    if (linebreak(ch.c)) ch = {U' ', " "};
  size_t from = 0, to = cs.size();
  while (from < to && blankaround(cs[from])) ++from;
  while (to > from && blankaround(cs[to - 1])) --to;
  std::string out;
  for (size_t k = from; k < to; ++k) out += cs[k].bytes;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  readingholds(text, data[0] & 1 ? CXM::Grouping::Commas : CXM::Grouping::None);
  // A figure an amount field takes is the amount the one reader reads,
  // with its grouping commas: no field reads a comma its own way.
  for (const CXM::FieldKind kind : {CXM::FieldKind::Amount, CXM::FieldKind::PlainAmount}) {
    const CXM::Figure figure = CXM::readfigure(kind, text);
    if (!figure.read) continue;
    const CXM::AmountReading grouped = CXM::readamounttext(text, CXM::Grouping::Commas);
    check(grouped.read() && grouped.value == figure.value);
  }
  // The words of an amount field.
  const std::string_view t = plaintrimmed(text);
  const CXM::Figure amount = CXM::readfigure(CXM::FieldKind::Amount, text);
  blanksnamed(t, amount.sign);
  pointgroupsnamed(t, amount);
  roundfigurenamed(t, amount);
  apostrophesnamed(t, amount);
  currencynamed(t, amount);
  minusesnamed(t, amount);
  bracketsnamed(t, amount);
  lakhsnamed(t, amount);
  if (fuzzcheck::isutf8(t)) scriptdigitsnamed(t, amount);
  // Pasted, any text is kept whole and judged in the reader's words.
  const CXM::FieldInput pasted = CXM::pastedinto(CXM::FieldKind::Amount, 0, {}, text);
  check(pasted.taken && pasted.whole);
  if (fuzzcheck::isutf8(text)) check(pasted.text == keptwhole(text));
  check(pasted.sign == CXM::readfigure(CXM::FieldKind::Amount, pasted.text).sign);
  if (fuzzcheck::isutf8(text))
    for (const Blank& b : kBlanks) check(!pasted.text.starts_with(b.bytes) && !pasted.text.ends_with(b.bytes));
  // Into a field of 11 characters: its first 11 characters, and past them
  // only what leaves no figure to come of it, the rest named by the field's
  // length; a text that is no figure never becomes one for what was left out.
  if (!fuzzcheck::isutf8(text)) return 0;
  const CXM::FieldInput eleven = CXM::pastedinto(CXM::FieldKind::Amount, 11, {}, text);
  const std::string whole = keptwhole(text);
  const std::vector<Character> kept = characters(whole);
  std::string first;
  for (size_t k = 0; k < kept.size() && k < 11; ++k) first += kept[k].bytes;
  check(eleven.text.starts_with(first));
  if (kept.size() <= 11 || eleven.whole) check(eleven.whole && eleven.text == whole);
  if (!CXM::readfigure(CXM::FieldKind::Amount, whole).read)
    check(eleven.text == whole || !CXM::readfigure(CXM::FieldKind::Amount, eleven.text).read);
  check(eleven.whole ? eleven.sign == CXM::readfigure(CXM::FieldKind::Amount, eleven.text).sign
                     : eleven.sign.ends_with(" not taken: 11 characters at most"));
  return 0;
}
