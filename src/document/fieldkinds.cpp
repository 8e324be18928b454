#include "document/fieldkinds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "document/bytes.h"
#include "document/neverwritten.h"
#include "document/numbers.h"

namespace CXM {

namespace {

// What the figures of each kind may hold while they are typed: a comma
// everywhere it may group digits by three (a rate has one digit before its
// point, so never).
constexpr const char* kWhole = "0123456789,";
constexpr const char* kSigned = "0123456789.,-";
constexpr const char* kUnsigned = "0123456789.,";
constexpr const char* kRate = "0123456789.";
constexpr size_t kLongest = 16;  // characters of a refused text a sign quotes

// The money the books are kept in (setbooksmoney).
BooksMoney& heldbooksmoney() {
  static BooksMoney money;
  return money;
}

// Whether the user's locale writes its decimals with a comma (setdecimalmark).
bool& decimalcomma() {
  static bool comma = false;
  return comma;
}

// Length in bytes of the UTF-8 character that begins with `lead`.
size_t utf8length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The characters of `text` (UTF-8), each once, that `characters` lacks.
std::string nottaken(std::string_view text, const char* characters) {
  std::string out;
  const std::string_view allowed = characters ? characters : "";
  for (size_t i = 0; i < text.size();) {
    const size_t n = std::min(utf8length(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view c = text.substr(i, n);
    i += n;
    const bool ok = n == 1 && allowed.find(c[0]) != std::string_view::npos;
    if (!ok && out.find(c) == std::string::npos) out.append(c);
  }
  return out;
}

// The byte offset of character `n` of `text` (its end when shorter).
size_t utf8offset(std::string_view text, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < text.size(); ++k)
    i += std::min(utf8length(static_cast<unsigned char>(text[i])), text.size() - i);
  return i;
}

size_t charactercount(std::string_view text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The refused text as the sign names it, and whether it names more than one thing.
std::string named(std::string_view refused, const char* characters, DrawsCharacter draws, bool& several) {
  if (characters) {
    if (const std::string out = nottaken(refused, characters); !out.empty()) {
      several = charactercount(out) > 1;
      return signnames(out, draws);
    }
  }
  several = false;
  if (charactercount(refused) <= 1) return signnames(refused, draws);
  std::string shown;
  size_t count = 0, i = 0;
  for (; i < refused.size() && count < kLongest; ++count) {
    const size_t n = std::min(utf8length(static_cast<unsigned char>(refused[i])), refused.size() - i);
    shown.append(refused.substr(i, n));
    i += n;
  }
  if (i < refused.size()) shown += "\u2026";
  return "\"" + shown + "\"";
}

std::string nottakenphrase(bool several) { return several ? " are not taken: " : " is not taken: "; }

// Blanks of the kinds a spreadsheet, a word processor or a web page writes
// between thousands or before a currency sign, or that come with a copied
// cell (a byte-order mark in front, a line or paragraph separator after),
// named as the sign names them.  A tab counts among them inside a figure
// (around it, it is no part of it).
constexpr BlankKind kOtherBlanks[] = {
    {U'\t', "a tab"},
    {0x00A0, "a no-break space"},
    {0x202F, "a narrow no-break space"},
    {0x2009, "a thin space"},
    {0x2007, "a figure space"},
    {0x2008, "a punctuation space"},
    {0x200A, "a hair space"},
    {0x2000, "an en quad"},
    {0x2001, "an em quad"},
    {0x2002, "an en space"},
    {0x2003, "an em space"},
    {0x2004, "a three-per-em space"},
    {0x2005, "a four-per-em space"},
    {0x2006, "a six-per-em space"},
    {0x205F, "a medium mathematical space"},
    {0x1680, "an Ogham space mark"},
    {0x3000, "an ideographic space"},
    {0x200B, "a zero-width space"},
    {0xFEFF, "a zero-width no-break space"},
    {0x2028, "a line separator"},
    {0x2029, "a paragraph separator"},
    {0x0085, "a next-line mark"},
};

const BlankKind* otherblank(char32_t c) {
  for (const BlankKind& b : kOtherBlanks)
    if (b.c == c) return &b;
  return nullptr;
}

// The length in bytes of the blank that begins at byte `i` of `t`, 0 when
// none stands there: a space, a line break, or a blank of another kind
// above (those that group digits or come with a copied cell).
size_t blankat(std::string_view t, size_t i) {
  const unsigned c = i < t.size() ? unsigned(static_cast<unsigned char>(t[i])) : 0u;
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  size_t next = i;
  return i < t.size() && otherblank(nextcharacter(t, next)) ? next - i : 0;
}

}  // namespace

std::span<const BlankKind> blankkinds() { return kOtherBlanks; }

std::string_view withoutblanksaround(std::string_view t) {
  for (size_t n = 0; !t.empty() && (n = blankat(t, 0)) > 0;) t.remove_prefix(n);
  for (bool more = true; more;) {
    more = false;
    for (size_t n = 1; n <= 3 && n <= t.size() && !more; ++n)
      if (blankat(t, t.size() - n) == n) {
        t.remove_suffix(n);
        more = true;
      }
  }
  return t;
}

namespace {

// The value of a decimal digit of another script ("\uFF11" is 1): full-width
// digits, as an East Asian input method types them, and the digits of the
// scripts a desktop may write figures in; -1 for any other character.
int otherdigit(char32_t c) {
  for (char32_t zero : {char32_t(0xFF10), char32_t(0x0660), char32_t(0x06F0), char32_t(0x0966), char32_t(0x09E6),
                        char32_t(0x0E50)})
    if (c >= zero && c <= zero + 9) return int(c - zero);
  return -1;
}

// A dash written for a minus: the typographic minus (what a spreadsheet or
// a keyboard layout with one types), the figure dash, the hyphens, the en
// dash, the small and the full-width hyphen-minus.
bool minuskind(char32_t c) {
  return c == 0x2212 || c == 0x2012 || c == 0x2010 || c == 0x2011 || c == 0x2013 || c == 0xFE63 || c == 0xFF0D;
}

// The digits a figure holds, of any script, and where the first begins.
size_t digitcount(std::string_view t) {
  size_t n = 0;
  for (size_t i = 0; i < t.size();) {
    const char32_t c = nextcharacter(t, i);
    if ((c >= U'0' && c <= U'9') || otherdigit(c) >= 0) ++n;
  }
  return n;
}

size_t firstdigit(std::string_view t) {
  for (size_t i = 0; i < t.size();) {
    const size_t at = i;
    const char32_t c = nextcharacter(t, i);
    if ((c >= U'0' && c <= U'9') || otherdigit(c) >= 0) return at;
  }
  return t.size();
}

}  // namespace

void setbooksmoney(BooksMoney money) { heldbooksmoney() = std::move(money); }

void setdecimalmark(std::string_view mark) { decimalcomma() = mark == ","; }

const std::vector<FieldKindRule>& fieldkinds() {
  static const std::vector<FieldKindRule> table = {
      {FieldKind::Text, "text", "", nullptr, "character", true},
      {FieldKind::AccountNumber, "account number", "", nullptr, "digit", true},
      {FieldKind::Digits, "digits", "digits only", kWhole, "digit", false, 0},
      {FieldKind::Distance, "distance", "whole numbers only", kWhole, "digit", true, 0},
      {FieldKind::Amount, "amount", "digits, one point and two decimals, a minus only in front", kSigned,
       "character", true, 2, 0, true},
      {FieldKind::TaxAmount, "tax amount", "digits, one point and two decimals, a minus only in front", kSigned,
       "character", true, 2, 0, true},
      {FieldKind::ItemAmount, "item amount",
       "up to six digits, one point and two decimals, a minus only in front", kSigned, "character", true, 2, 6,
       true},
      {FieldKind::PlainAmount, "plain amount", "digits, one point and two decimals", kUnsigned, "character", true,
       2},
      {FieldKind::Budget, "budget", "up to six digits, one point and two decimals", kUnsigned, "digit", false,
       2, 6},
      {FieldKind::TaxRate, "tax rate", "a percentage as a fraction: one digit, the point and eight decimals (0.05 for 5%)",
       kRate, "character", true, 8, 1},
      {FieldKind::MileageRate, "mileage rate",
       "a rate a mile in dollars: one digit, the point and eight decimals (0.58 for 58 cents)", kRate, "character",
       true, 8, 1},
      {FieldKind::KilometreRate, "kilometre rate",
       "a rate a kilometre in dollars: one digit, the point and eight decimals (0.58 for 58 cents)", kRate,
       "character", true, 8, 1},
      {FieldKind::PictureName, "picture name", "a name that begins with a letter or a digit", nullptr,
       "character", false},
      {FieldKind::Number, "number", "a number", "0123456789.", "character", false},
  };
  return table;
}

const FieldKindRule& fieldkindrule(FieldKind kind) {
  const auto& table = fieldkinds();
  return *std::find_if(table.begin(), table.end(), [kind](const FieldKindRule& r) { return r.kind == kind; });
}

std::string refusedsign(const FieldRefusal& r, DrawsCharacter draws) {
  const FieldKindRule& rule = fieldkindrule(r.kind);
  // A character the field never takes is the reason, whatever the length
  // (a figure's field keeps any, for its reader to name).
  const bool foreign = rule.characters && rule.decimals < 0 && !nottaken(r.input, rule.characters).empty();
  const size_t count = charactercount(r.input);
  const bool bylength = !foreign && r.limit > 0 && r.room >= 0 && count > size_t(r.room);
  std::string takes = rule.takes;
  std::string refused = r.input;
  if (bylength) {
    takes = std::to_string(r.limit) + " " + rule.unit + (r.limit == 1 ? "" : "s") + " at most";
    refused = r.input.substr(utf8offset(r.input, size_t(r.room)));
  } else if (!r.range.empty()) {
    takes += " " + r.range;
  }
  // A change that put nothing in (a deletion the field refused) names nothing.
  if (refused.empty()) {
    if (!takes.empty()) takes[0] = char(std::toupper(static_cast<unsigned char>(takes[0])));
    return takes;
  }
  bool several = false;
  const std::string what = named(refused, foreign ? rule.characters : nullptr, draws, several);
  if (takes.empty()) return what + (several ? " are" : " is") + " not taken";
  return what + nottakenphrase(several) + takes;
}

std::string stoppedfiguresign(FieldKind kind, std::string_view refused, std::string_view stop, DrawsCharacter draws) {
  bool several = false;
  const std::string what = named(refused, nullptr, draws, several) + nottakenphrase(several) + fieldkindrule(kind).takes;
  if (stop == "." && fieldkindrule(kind).decimals == 0) return what + ", the decimals after the point are left out";
  return what + ", the figure stops at " + signnames(stop, draws);
}

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// How many digits stand at t[from] and after.
size_t digitsat(std::string_view t, size_t from) {
  size_t n = 0;
  while (from + n < t.size() && digit(t[from + n])) ++n;
  return n;
}

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

// The figure written the other way round: its points and commas exchanged,
// the grouping marks left out ("1.234,50" is "1234.50").
std::string withpointforcomma(std::string_view t) {
  std::string out;
  for (char c : t) {
    if (c == ',') out += '.';
    else if (c != '.') out += c;
  }
  return out;
}

// The figure without the blanks that group its digits by three, as many
// users write thousands ("1 200", "1 200,50"); empty when a blank stands
// anywhere else.
std::string withoutgroupingblanks(std::string_view t) {
  std::string out;
  bool grouped = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != ' ') {
      out += t[i];
      continue;
    }
    // A blank between a digit and a group of exactly three digits.
    const std::string_view after = t.substr(i + 1);
    const size_t run = std::min(after.find_first_not_of("0123456789"), after.size());
    if (i == 0 || !digit(t[i - 1]) || run != 3) return {};
    grouped = true;
  }
  return grouped ? out : std::string();
}

// Every character of `t` one the kind's figures may hold.
bool holdsonly(const FieldKindRule& rule, std::string_view t) {
  return !rule.characters || nottaken(t, rule.characters).empty();
}

size_t decimalsof(std::string_view t) {
  const size_t point = t.find('.');
  return point == std::string_view::npos ? 0 : t.size() - point - 1;
}

// What a rate field takes, its example made of the figure typed: "12.5" as a
// tax rate is "(0.125 for 12.5%)", "70" as a mileage rate "(0.7 for 70 cents)".
std::string ratetakes(const FieldKindRule& rule, double value, std::string_view typed) {
  const std::string takes = rule.takes;
  const std::string fraction = shortestdecimaltext(value / 100);
  if (typed.ends_with('%')) typed = withoutblanksaround(typed.substr(0, typed.size() - 1));
  if (typed.ends_with('.')) typed.remove_suffix(1);  // the point a rate field always shows
  const std::string example = rule.kind == FieldKind::TaxRate ? fraction + " for " + std::string(typed) + "%"
                                                              : fraction + " for " + std::string(typed) + " cents";
  return takes.substr(0, takes.rfind(" (")) + " (" + example + ")";
}

}  // namespace

namespace {

// A figure judged whole: its value, or why it is refused (what follows
// "is not taken: " in its sign).
struct Judged {
  bool read = false;
  double value = 0.0;
  std::string why;
  std::string advice;  // the text the field takes for the figure meant, named in `why`
};

Judged judge(const FieldKindRule& rule, std::string_view t, int64_t limit);

// A rate written as a percentage (`percent`, as `typed`): refused with the
// rate's own form, "0.055" for "5,5", as its advice where the field takes
// that fraction (a tax rate of at most 100 %, eight decimals at most).
Judged ratewritten(const FieldKindRule& rule, double percent, std::string_view typed) {
  std::string fraction = shortestdecimaltext(percent / 100);
  const size_t point = fraction.find('.');
  const bool fits = (rule.kind != FieldKind::TaxRate || percent / 100 <= kLargestTaxRate) &&
                    (point == std::string::npos || fraction.size() - point - 1 <= size_t(rule.decimals));
  return {false, 0.0, ratetakes(rule, percent, typed), fits ? std::move(fraction) : std::string()};
}

// Whether a rate's refusal is its percentage's: it has the fraction to advise.
bool isratefraction(const FieldKindRule& rule, const Judged& j) {
  return rule.kind == FieldKind::TaxRate && !j.read && j.why.ends_with("%)");
}

// A tax rate written with a percent sign ("12.5%", "5,5 %"): the percentage.
std::optional<double> percentof(const FieldKindRule& rule, std::string_view t) {
  if (rule.kind != FieldKind::TaxRate || !t.ends_with('%')) return std::nullopt;
  std::string figure(withoutblanksaround(t.substr(0, t.size() - 1)));
  std::replace(figure.begin(), figure.end(), ',', '.');
  const AmountReading a = readamounttext(figure);
  if (a.form != AmountReading::Number || a.value < 0) return std::nullopt;
  return a.value;
}

// Whether a currency's sign or name, as a figure was written with it, is
// the books' own money: its sign, its code, or a short name of it.
bool isbooksmoney(std::string_view shown) {
  const BooksMoney& books = heldbooksmoney();
  if (shown.ends_with('.')) shown.remove_suffix(1);
  if (!books.sign.empty() && shown == books.sign) return true;
  if (books.code.empty()) return false;
  std::string upper(shown);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (upper == books.code) return true;
  static constexpr std::pair<const char*, const char*> kShortNames[] = {
      {"CHF", "FR"}, {"CHF", "SFR"}, {"INR", "RS"}, {"INR", "RE"}, {"IDR", "RP"},
      {"SEK", "KR"}, {"NOK", "KR"}, {"DKK", "KR"}, {"ISK", "KR"}};
  return std::any_of(std::begin(kShortNames), std::end(kShortNames),
                     [&](const auto& n) { return books.code == n.first && upper == n.second; });
}

// What a figure in another money is told: never the figure as it stands,
// which the books would take as their own money.
std::string convertwords() {
  const BooksMoney& books = heldbooksmoney();
  std::string money = books.sign.empty() ? books.code : books.code.empty() || books.code == books.sign
                                                            ? books.sign
                                                            : books.sign + " (" + books.code + ")";
  if (money.empty()) return "the books are kept in one money, and a figure in another is converted into it first";
  return "the books are kept in " + money + ", and a figure in another money is converted into it first";
}


// Currency signs written before or after a figure.
bool currencysign(char32_t c) {
  return c == U'$' || c == 0x00A2 || c == 0x00A3 || c == 0x00A4 || c == 0x00A5 || (c >= 0x20A0 && c <= 0x20CF);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t k = 0; k < parts.size(); ++k)
    out += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
  return out;
}

// The text with every blank of another kind as a plain blank: how a sign
// shows it, so that no blank of the figure is shown as nothing.
std::string plainblanks(std::string_view t) {
  std::string out;
  for (size_t i = 0; i < t.size();) {
    const size_t start = i;
    if (otherblank(nextcharacter(t, i)))
      out += ' ';
    else
      out.append(t.substr(start, i - start));
  }
  return out;
}

// A currency named by letters before or after a figure: an ISO code of
// three capitals ("CHF", "EUR", "USD") or the franc's short forms ("Fr.",
// "SFr."); its length in bytes at the start of `t` (`atend`: at its end),
// a point after it included, 0 when none stands there.
size_t currencyname(std::string_view t, bool atend) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto known = [](std::string_view name) {
    const bool iso = name.size() == 3 && std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // The franc's, the rupee's, the rupiah's and the crowns' short names.
    for (const char* other : {"Fr", "fr", "SFr", "sFr", "Rs", "Re", "Rp", "kr", "Kr"})
      if (name == other) return true;
    return iso;
  };
  size_t n = 0;
  if (atend) {
    const size_t dot = t.ends_with('.') ? 1 : 0;
    while (n + dot < t.size() && letter(t[t.size() - dot - n - 1])) ++n;
    if (n == 0 || n + dot == t.size() || !known(t.substr(t.size() - dot - n, n))) return 0;
    // After the figure, at once or after a blank.
    const char before = t[t.size() - dot - n - 1];
    return before == ' ' || before == '.' || before == '-' || digit(before) ? n + dot : 0;
  }
  while (n < t.size() && letter(t[n])) ++n;
  if (!known(t.substr(0, n))) return 0;
  if (n < t.size() && t[n] == '.') ++n;
  // Before the figure, at once or after a blank.
  const size_t next = t.find_first_not_of(' ', n);
  return next != std::string_view::npos && (digit(t[next]) || t[next] == '-' || t[next] == '.') ? n : 0;
}

// The apostrophes written between thousands ("1'234.50", the typographic
// "1’234.50" and the modifier letter some desktops group with): their
// length in bytes at t[i], 0 when none.
size_t thousandsmarkat(std::string_view t, size_t i) {
  for (std::string_view mark : {std::string_view("'"), std::string_view("\u2019"), std::string_view("\u02bc")})
    if (t.substr(i).starts_with(mark)) return mark.size();
  return 0;
}

// The marks a figure is often written with that no field holds: blanks of
// other kinds (kept as plain blanks, which the figure is then judged with),
// apostrophes between thousands, a currency sign or name in front or at the
// end, a plus in front.  `notes` names each kind found ("a blank (a
// no-break space)", "a currency sign ("€")", "a thousands mark ("'")");
// `count` how many marks the text held.
struct Marks {
  std::string text;
  std::vector<std::string> notes;
  size_t count = 0;
  // How the figure is written instead of the marks it holds in place of
  // its own characters ("with a plain minus", "with plain digits"); the
  // other marks are left out.
  std::vector<std::string> written;
  size_t replaced = 0;
  std::string currency;  // the currency's sign or name, as written
};

size_t roundfigureend(std::string_view t);

// The characters that stand for a figure's own in `t`, as its own: a dash
// written for a minus (but the dash a round figure ends with, "45.\u2013"),
// a digit of another script.  Each kind found is named in `m`.
std::string withownsigns(std::string_view t, Marks& m) {
  std::string out;
  std::string minuses;  // the dashes found, each once
  size_t dashes = 0, fullwidth = 0, script = 0;
  const size_t end = t.size() - roundfigureend(t);
  for (size_t i = 0; i < t.size();) {
    const size_t at = i;
    const char32_t c = nextcharacter(t, i);
    if (minuskind(c) && at < end) {
      const std::string_view shown = t.substr(at, i - at);
      if (minuses.find(shown) == std::string::npos)
        minuses += (minuses.empty() ? "\"" : ", \"") + std::string(shown) + "\"";
      ++dashes;
      out += '-';
    } else if (const int d = otherdigit(c); d >= 0) {
      ++(c >= 0xFF10 ? fullwidth : script);
      out += char('0' + d);
    } else {
      out.append(t.substr(at, i - at));
    }
  }
  if (dashes > 0) {
    m.notes.push_back((dashes == 1 ? "a typographic minus (" : "typographic minuses (") + minuses + ")");
    m.written.push_back("a plain minus (\"-\")");
  }
  if (fullwidth > 0) m.notes.push_back(fullwidth == 1 ? "a full-width digit" : "full-width digits");
  if (script > 0) m.notes.push_back(script == 1 ? "a digit of another script" : "digits of another script");
  if (fullwidth + script > 0) m.written.push_back("plain digits");
  m.count += dashes + fullwidth + script;
  m.replaced += dashes + fullwidth + script;
  return out;
}

Marks withoutmarks(std::string_view given) {
  Marks m;
  const std::string own = withownsigns(given, m);
  const std::string_view t = own;
  std::vector<std::pair<const BlankKind*, size_t>> blanks;
  std::string thousands;  // the apostrophes found, each once
  size_t apostrophes = 0;
  for (size_t i = 0; i < t.size();) {
    const size_t start = i;
    // An apostrophe between a digit and a group of three digits.
    if (const size_t mark = thousandsmarkat(t, i);
        mark > 0 && i > 0 && digit(t[i - 1]) && digitsat(t, i + mark) == 3) {
      const std::string_view shown = t.substr(i, mark);
      if (thousands.find(shown) == std::string::npos) thousands += (thousands.empty() ? "\"" : ", \"") + std::string(shown) + "\"";
      ++apostrophes;
      i += mark;
      continue;
    }
    const BlankKind* b = otherblank(nextcharacter(t, i));
    if (!b) {
      m.text.append(t.substr(start, i - start));
      continue;
    }
    m.text += ' ';
    auto seen = std::find_if(blanks.begin(), blanks.end(), [b](const auto& p) { return p.first == b; });
    if (seen == blanks.end()) blanks.push_back({b, 1});
    else ++seen->second;
  }
  if (!blanks.empty()) {
    std::vector<std::string> kinds;
    size_t total = 0;
    for (const auto& [b, n] : blanks) {
      const std::string name = b->name;
      kinds.push_back(n == 1 ? name : name.substr(name.find(' ') + 1) + "s");
      total += n;
    }
    m.notes.push_back((total == 1 ? "a blank (" : "blanks (") + listed(kinds) + ")");
    m.count += total;
  }
  if (apostrophes > 0) {
    m.notes.push_back((apostrophes == 1 ? "a thousands mark (" : "thousands marks (") + thousands + ")");
    m.count += apostrophes;
  }
  std::string_view rest = trimmed(m.text);
  // An accountant's brackets around a figure for a minus ("(45.00)" is -45.00).
  bool minus = false;
  if (rest.size() > 2 && rest.front() == '(' && rest.back() == ')' && rest.find_first_of("()", 1) == rest.size() - 1 &&
      digitcount(rest) > 0) {
    m.notes.push_back("an accountant's brackets for a minus");
    m.written.push_back("a minus in front");
    ++m.count;
    ++m.replaced;
    // A minus inside them too stays, and the figure is refused whole.
    rest = trimmed(rest.substr(1, rest.size() - 2));
    minus = true;
  }
  // A minus before a currency sign stays with the figure ("-$45" is -45).
  if (!minus && rest.starts_with('-')) {
    minus = true;
    rest.remove_prefix(1);
  }
  const auto currency = [&](const char* what, std::string_view sign) {
    m.notes.push_back(std::string(what) + " (\"" + std::string(sign) + "\")");
    m.currency = std::string(sign);
    ++m.count;
  };
  size_t i = 0;
  if (!rest.empty() && currencysign(nextcharacter(rest, i))) {
    currency("a currency sign", rest.substr(0, i));
    rest = trimmed(rest.substr(i));
  } else if (const size_t name = currencyname(rest, false); name > 0) {
    currency("a currency name", rest.substr(0, name));
    rest = trimmed(rest.substr(name));
  } else if (const size_t last = currencyname(rest, true); last > 0) {
    currency("a currency name", rest.substr(rest.size() - last));
    rest = trimmed(rest.substr(0, rest.size() - last));
  } else if (rest.size() > 1) {
    // At the end: the last character.
    size_t end = rest.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80) --end;
    size_t j = end;
    if (currencysign(nextcharacter(rest, j))) {
      currency("a currency sign", rest.substr(end));
      rest = trimmed(rest.substr(0, end));
    }
  }
  if (!minus && rest.starts_with('+')) {
    m.notes.push_back("a plus sign");
    ++m.count;
    rest.remove_prefix(1);
  }
  m.text = (minus ? "-" : "") + std::string(rest);
  return m;
}

// The length in bytes of the dash a round figure ends with after its point
// or comma ("12.-", "45.–", "12,—", "12.--"), 0 when the text ends otherwise.
size_t roundfigureend(std::string_view t) {
  for (std::string_view end : {std::string_view(".--"), std::string_view(".-"), std::string_view(".\u2013"),
                               std::string_view(".\u2014"), std::string_view(",--"), std::string_view(",-"),
                               std::string_view(",\u2013"), std::string_view(",\u2014")})
    if (t.size() > end.size() && t.ends_with(end) && digit(t[t.size() - end.size() - 1])) return end.size();
  return 0;
}

bool pointgroups(std::string_view t);
bool commagroups(std::string_view t);

// Whether the figure's commas group it in lakhs and crores, as figures in
// rupees are written: two digits a group but the last three
// ("1,23,456.00", "12,34,56,789").
bool lakhgroups(std::string_view t) {
  if (t.starts_with('-')) t.remove_prefix(1);
  t = t.substr(0, t.find('.'));
  const size_t first = digitsat(t, 0);
  if (first < 1 || first > 2) return false;
  size_t i = first, groups = 0;
  while (i < t.size() && t[i] == ',' && digitsat(t, i + 1) == 2 && i + 3 < t.size()) {
    i += 3;
    ++groups;
  }
  return groups > 0 && i < t.size() && t[i] == ',' && digitsat(t, i + 1) == 3 && i + 4 == t.size();
}

Judged judge(const FieldKindRule& rule, std::string_view t, int64_t limit) {
  const auto refuse = [](std::string why, std::string advice = {}) {
    return Judged{false, 0.0, std::move(why), std::move(advice)};
  };
  // A tax written as its rate ("19 %") is no amount: its buttons work it out.
  if (rule.kind == FieldKind::TaxAmount && t.ends_with('%') && digitcount(t) > 0)
    return refuse(
        "a tax is an amount, worked out from the Item Amount at the tax's rate by the Tax#1 and Tax#2 buttons (the "
        "rates are set in Utility > Company Name and Tax Information...)");
  // Marks no figure holds, named, and what the figure is without them.
  if (const Marks marks = withoutmarks(t); marks.count > 0 && marks.text.find_first_of("0123456789") != std::string::npos) {
    // One mark of each kind is shown away; a text with more (a sign at both
    // ends) is told what the field takes.
    const std::string_view inner = trimmed(marks.text);
    const std::string held = "it holds " + listed(marks.notes) + "; ";
    // A figure in another money is none of the books' until converted: it
    // is never offered as it stands.
    if (!marks.currency.empty() && !isbooksmoney(marks.currency)) return refuse(held + convertwords());
    const Judged without = withoutmarks(inner).count == 0 ? judge(rule, inner, limit) : Judged{false, 0.0, rule.takes, {}};
    // Left out, or written with the figure's own signs and digits.
    std::vector<std::string> how;
    if (const size_t out = marks.count - marks.replaced; out > 0) how.push_back(out == 1 ? "without it" : "without them");
    if (!marks.written.empty()) how.push_back("with " + listed(marks.written));
    if (without.read) return refuse(held + std::string(inner) + " is written " + listed(how), std::string(inner));
    return refuse(held + without.why, without.advice);
  }
  const AmountReading a = readamounttext(t, Grouping::Commas);
  switch (a.form) {
    case AmountReading::NoDigit:  // "", "-" or "." alone: nothing typed, 0
      if (holdsonly(rule, t) && t.find_first_not_of("-.") == std::string_view::npos) return {true, 0.0, {}, {}};
      return refuse(rule.takes);
    case AmountReading::NotAnAmount: {
      // Thousands grouped with blanks: the refusal shows the figure without them.
      if (const std::string other = withoutgroupingblanks(t); !other.empty()) {
        const Judged joined = judge(rule, other, limit);
        if (joined.read) return refuse(other + " is written without blanks", other);
        if (joined.why.ends_with(" is written with a point")) return refuse(joined.why, joined.advice);
      }
      // A round figure, its decimals a dash ("12.-", "45.–"): never a minus.
      if (const size_t end = roundfigureend(t); end > 0)
        if (const Judged whole = judge(rule, t.substr(0, t.size() - end), limit); whole.read) {
          const std::string round = fixedtext(whole.value, std::max(rule.decimals, 0));
          return refuse("a round figure is written " + round, round);
        }
      // A minus at the end, as some ledgers write it.
      if (rule.negative && t.size() > 1 && t.back() == '-' && t.front() != '-') {
        const std::string front = "-" + std::string(t.substr(0, t.size() - 1));
        if (judge(rule, front, limit).read) return refuse(front + " is written with the minus in front", front);
      }
      // A rate written as a percentage ("5,5 %", "12.5%"): its fraction.
      if (const std::optional<double> percent = percentof(rule, t)) return ratewritten(rule, *percent, t);
      return refuse(rule.takes);
    }
    case AmountReading::CommaOutOfPlace: {
      // Grouped in lakhs: the refusal shows the figure without its commas.
      if (std::string whole(t); lakhgroups(t)) {
        std::erase(whole, ',');
        if (const Judged joined = judge(rule, whole, limit); joined.read) {
          const std::string plain = fixedtext(joined.value, std::max(rule.decimals, 0));
          return refuse("it is grouped in lakhs; " + plain + " is written without commas", plain);
        }
      }
      // Written with a decimal comma: the refusal shows it with the point
      // (a tax rate's percentage as its fraction: "5,5" is 0.055).
      const std::string other = withpointforcomma(t);
      if (rule.decimals > 0) {
        const Judged pointed = judge(rule, other, limit);
        if (pointed.read) return refuse(other + " is written with a point", other);
        if (isratefraction(rule, pointed)) return ratewritten(rule, readamounttext(other).value, t);
      }
      if (std::string_view(rule.characters).find(',') == std::string_view::npos) return refuse(rule.takes);
      return refuse(std::string(rule.takes) + ", a comma only between groups of three digits");
    }
    case AmountReading::Number:
      break;
  }
  // A mark between thousands that may be the figure's decimal mark ("1.005"
  // anywhere, "1,234" where the comma is the decimal mark): refused, naming
  // both figures it may mean, so that no figure is ever read a thousand
  // times larger or smaller than its user meant it.
  const auto tworeadings = [&](char mark, const std::string& may) {
    std::string grouped(t);
    std::erase(grouped, mark);
    if (!judge(rule, grouped, limit).read) return refuse(may + "; " + rule.takes);
    const std::string without = " is written without the " + std::string(mark == '.' ? "point" : "comma");
    if (rule.decimals == 0) return refuse(may + "; " + grouped + without, grouped);
    // Its thousandths rounded to cents, half away from zero: "1.005" is 1.01.
    const bool minus = grouped.starts_with('-');
    const int64_t thousandths = std::stoll(grouped.substr(minus ? 1 : 0));
    const std::string cents = centstext((minus ? -1 : 1) * ((thousandths + 5) / 10));
    return refuse(may + "; " + grouped + ".00" + without + ", " + cents + " with two decimals");
  };
  if (decimalcomma() && (rule.decimals == 0 || rule.decimals == 2) && commagroups(t))
    return tworeadings(',', "its comma may be a decimal mark");
  // A plus, a minus where the kind has no sign, a point in a whole number,
  // too many decimals.
  if (t.front() == '-' && !rule.negative) return refuse(std::string(rule.takes) + ", no minus");
  // A point in a whole number: a thousands mark ("1.234") or decimals ("1.4").
  if (std::string whole(t); rule.decimals == 0 && std::erase(whole, '.') > 0 && holdsonly(rule, whole)) {
    if (pointgroups(t) && judge(rule, whole, limit).read)
      return refuse("its point may be a thousands mark; " + whole + " is written without the point", whole);
    return refuse("it holds a point; " + std::string(rule.takes));
  }
  if (!holdsonly(rule, t)) return refuse(rule.takes);
  // Thousands grouped with a point ("1.200", "1.005"): both figures it may mean.
  if (rule.decimals == 2 && pointgroups(t))
    if (std::string grouped(t); std::erase(grouped, '.') > 0 && judge(rule, grouped, limit).read)
      return tworeadings('.', "its point may be a thousands mark");
  if ((rule.decimals == 0 && t.find('.') != std::string_view::npos) || decimalsof(t) > size_t(rule.decimals))
    return refuse(rule.takes);
  const int64_t digits = rule.wholedigits > 0 ? rule.wholedigits : limit;
  if (digits > 0 && std::fabs(a.value) >= std::pow(10.0, double(digits))) {
    if (rule.wholedigits == 0) return refuse(std::to_string(digits) + " digits at most");
    if (rule.decimals == 8) return ratewritten(rule, a.value, t);
    return refuse(rule.takes);
  }
  // A tax rate is a fraction of 1: "5.5" is a percentage (one whose
  // fraction the field takes; any other is out of range, as Save says).
  if (rule.kind == FieldKind::TaxRate && a.value > kLargestTaxRate)
    if (Judged percent = ratewritten(rule, a.value, t); !percent.advice.empty()) return percent;
  return {true, a.value == 0.0 ? 0.0 : a.value, {}, {}};
}

// Whether `mark` stands in `t` as between thousands: one to three digits
// (the first not 0), the mark and three digits ("1.200", "-12,500").
bool groupswith(std::string_view t, char mark) {
  if (t.starts_with('-') || t.starts_with('+')) t.remove_prefix(1);
  const size_t at = t.find(mark);
  if (at == std::string_view::npos || at == 0 || at > 3 || t[0] == '0') return false;
  if (t.size() != at + 4) return false;
  return std::all_of(t.begin(), t.end(), [mark](char c) { return digit(c) || c == mark; }) &&
         t.find(mark, at + 1) == std::string_view::npos;
}

bool pointgroups(std::string_view t) { return groupswith(t, '.'); }
bool commagroups(std::string_view t) { return groupswith(t, ','); }

}  // namespace

bool readstwoways(std::string_view text) {
  const std::string_view t = trimmed(text);
  return pointgroups(t) || (decimalcomma() && commagroups(t));
}

Figure readfigure(FieldKind kind, std::string_view text, int64_t limit) {
  // An account number is read as a whole number is.
  const FieldKindRule& rule = fieldkindrule(kind == FieldKind::AccountNumber ? FieldKind::Digits : kind);
  if (rule.decimals < 0) return {true, 0.0, {}, {}};  // no figure: nothing to read
  // Blanks of any kind alone are no figure at all, as a paste of them is.
  // Blanks of any kind around it are no part of it, typed or pasted.
  const std::string_view t = withoutblanksaround(text);
  const Judged judged = judge(rule, t, limit);
  if (judged.read) return {true, judged.value, {}, {}};
  // A lone character is named as it is (by its code where it shows nothing).
  bool several = false;
  const std::string shown = charactercount(t) > 1 ? plainblanks(t) : std::string(t);
  return {false, 0.0, named(shown, nullptr, nullptr, several) + " is not taken: " + judged.why, judged.advice};
}

bool holdsfigure(FieldKind kind) {
  return fieldkindrule(kind).decimals >= 0 || kind == FieldKind::AccountNumber || kind == FieldKind::Number;
}

namespace {

// A figure's length counts its digits where its kind says so (a day, a
// distance, a budget, an account number); any other field's its characters.
bool countsdigits(const FieldKindRule& rule) {
  return (rule.decimals >= 0 || rule.kind == FieldKind::AccountNumber) && std::string_view(rule.unit) == "digit";
}

// What a field's length counts of `text`.  An account number is written
// with three digits everywhere the program shows one ("019"), so its
// leading zeros count for nothing: "019" and "19" are the same account.
size_t countedlength(const FieldKindRule& rule, std::string_view text) {
  if (countsdigits(rule)) {
    // Nor does a figure's: "019" is the 19th, "0005" is 5.
    const size_t first = firstdigit(text);
    const size_t zeros = std::min(text.find_first_not_of('0', first), text.size()) - first;
    return digitcount(text) - zeros;
  }
  // The blanks around a figure are no part of it.
  if (rule.decimals >= 0) return charactercount(withoutblanksaround(text));
  return charactercount(text);
}

// Whether `text` holds a mark no figure of the kind holds (a blank, a
// letter, a sign, a point in a whole number or an account number): the
// figure is then refused whole by its reader, so its digits are no longer
// bounded while typed.
bool holdsmark(const FieldKindRule& rule, std::string_view text) {
  text = withoutblanksaround(text);
  if (rule.kind == FieldKind::AccountNumber) return text.find_first_not_of("0123456789") != std::string_view::npos;
  return !holdsonly(rule, text);
}

// The field's text with the selection replaced by `input`; `caret` is set
// to the character just after what was put in.
std::string replaced(const FieldText& field, std::string_view input, size_t& caret) {
  const size_t from = utf8offset(field.text, field.start);
  const size_t to = from + utf8offset(std::string_view(field.text).substr(from), field.length);
  caret = charactercount(std::string_view(field.text).substr(0, from)) + charactercount(input);
  return field.text.substr(0, from) + std::string(input) + field.text.substr(to);
}

// The digits a whole number may have, for its reader (0: the kind's own bound).
int64_t readerlimit(const FieldKindRule& rule, int64_t limit) {
  return rule.decimals == 0 || rule.kind == FieldKind::AccountNumber ? limit : 0;
}

// Whether a figure of the kind's form can still come of `text` by more
// typed at its end: a group of digits yet to be completed ("1,23"), a
// figure begun ("-", "12."), or digits past what the kind or the field
// bounds, which the field's length leaves out.  A text no figure comes of
// ("1,234.50-", "1,2347", "12.509" for money) is refused whole by the
// reader whatever follows.
bool becomesfigure(const FieldKindRule& rule, std::string_view text) {
  const std::string_view t = withoutblanksaround(text);
  for (std::string_view more : {"", "0", "00", "000"}) {
    const std::string figure = std::string(t) + std::string(more);
    const AmountReading a = readamounttext(figure);
    if (a.form == AmountReading::NoDigit) return holdsonly(rule, figure);
    if (a.form != AmountReading::Number || figure.starts_with('+')) continue;
    if (figure.starts_with('-') && !rule.negative) continue;
    if (figure.find('.') != std::string::npos && (rule.decimals == 0 || decimalsof(figure) > size_t(rule.decimals)))
      continue;
    return true;
  }
  return false;
}

}  // namespace

bool maystand(FieldKind kind, int64_t limit, std::string_view text) {
  const FieldKindRule& rule = fieldkindrule(kind);
  // A rate's form bounds its decimals while it holds only what a rate may.
  if (rule.decimals == 8 && holdsonly(rule, text) && decimalsof(text) > size_t(rule.decimals)) return false;
  if (limit <= 0 || countedlength(rule, text) <= size_t(limit)) return true;
  // A figure's length bounds a figure, never a text the reader refuses
  // whole: once a mark stands in it (a blank, a currency's sign or name, a
  // minus after the digits) it is kept as typed, so that no character left
  // out makes another figure of it ("123,456.50 \u20b9" is never 123,456.50).
  const bool figure = rule.decimals >= 0 || kind == FieldKind::AccountNumber;
  const FieldKindRule& form = kind == FieldKind::AccountNumber ? fieldkindrule(FieldKind::Digits) : rule;
  return figure && (holdsmark(rule, text) || !becomesfigure(form, text));
}

size_t fieldlength(FieldKind kind, std::string_view text) { return countedlength(fieldkindrule(kind), text); }

FieldInput enteredinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view input) {
  // Character by character, as the keys put it in: each stays where the
  // text it makes may stand, and the others are named.
  size_t caret = 0;
  const std::string before = replaced(field, "", caret);
  const size_t at = utf8offset(before, field.start);
  std::string kept;
  std::string left;  // what did not go in
  for (size_t i = 0; i < input.size();) {
    const size_t n = std::min(utf8length(static_cast<unsigned char>(input[i])), input.size() - i);
    const std::string_view c = input.substr(i, n);
    i += n;
    const std::string would = before.substr(0, at) + kept + std::string(c) + before.substr(at);
    if (maystand(kind, limit, would))
      kept += c;
    else
      left += c;
  }
  FieldInput out;
  out.taken = !kept.empty() || input.empty();
  out.text = out.taken ? before.substr(0, at) + kept + before.substr(at) : field.text;
  out.caret = out.taken ? field.start + charactercount(kept) : field.start;
  if (left.empty()) return out;
  // A text put in at once (a paste) that is no figure as a whole never
  // becomes one for what its field's length left out of it: it is kept
  // whole, for its reader to refuse ("12345678901.5.6" is never 12345678901).
  // A rate's decimals are left out as its keys leave them.
  const FieldKindRule& rule = fieldkindrule(kind);
  const FieldKind reader = kind == FieldKind::AccountNumber ? FieldKind::Digits : kind;
  if (charactercount(input) > 1 && rule.decimals >= 0 && rule.decimals != 8) {
    const std::string whole = before.substr(0, at) + std::string(input) + before.substr(at);
    if (readfigure(reader, out.text).read && !readfigure(reader, whole).read)
      return {true, whole, field.start + charactercount(input), {}, true};
  }
  // Refused for the field's length, or for a rate's decimals.
  out.whole = false;
  out.sign = refusedsign({kind, left, limit, limit > 0 ? 0 : -1});
  return out;
}

FieldInput typedinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view key) {
  return enteredinto(kind, limit, field, key);
}

namespace {

// `t` with each character that breaks a line (but a tab, which the reader
// names) as a blank: every other character stays for the reader to name,
// never dropped, so that no paste reads as another figure.
std::string breaksasblanks(std::string_view t) {
  std::string out;
  for (size_t i = 0; i < t.size();) {
    const size_t at = i;
    const char32_t c = nextcharacter(t, i);
    if (c != U'\t' && vz::bytes::breaksline(c)) out += ' ';
    else out.append(t.substr(at, i - at));
  }
  return out;
}

}  // namespace

FieldInput pastedinto(FieldKind kind, int64_t limit, const FieldText& field, std::string_view pasted) {
  const FieldKindRule& rule = fieldkindrule(kind);
  // A figure's field holds it on one line, as the window shows it.
  const bool figure = rule.decimals >= 0 || kind == FieldKind::AccountNumber;
  const std::string input =
      figure ? std::string(withoutblanksaround(breaksasblanks(pasted))) : std::string(withoutblanksaround(pasted));
  FieldInput out = enteredinto(kind, limit, field, input);
  // A figure that goes in whole and does not read is said at once in the
  // reader's words, as the command that uses it says them.
  if (figure && out.sign.empty()) out.sign = readfigure(kind, out.text, readerlimit(rule, limit)).sign;
  return out;
}

FieldInput fittedinto(FieldKind kind, int64_t limit, std::string_view before, std::string_view after) {
  // What the change put in: `after` but what it shares with `before` at
  // either end, in whole characters.
  const auto within = [](std::string_view t, size_t i) { return i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80; };
  size_t head = size_t(std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin());
  while (head > 0 && (within(before, head) || within(after, head))) --head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  while (tail > 0 && (within(before, before.size() - tail) || within(after, after.size() - tail))) --tail;
  const FieldText field{std::string(before), charactercount(before.substr(0, head)),
                        charactercount(before.substr(head, before.size() - head - tail))};
  return enteredinto(kind, limit, field, after.substr(head, after.size() - head - tail));
}

bool onlytakesout(std::string_view before, std::string_view after) {
  if (after.size() >= before.size()) return false;
  const size_t same = size_t(std::mismatch(after.begin(), after.end(), before.begin()).first - after.begin());
  return before.ends_with(after.substr(same));
}

FieldKind mileageratekind(bool kilometres) { return kilometres ? FieldKind::KilometreRate : FieldKind::MileageRate; }

}  // namespace CXM
