// An amount text read by hand, apart from the program's reader, for the
// fuzz targets to compare it with: blanks of any kind around it, one "-"
// or "+", digits (grouped by three with "," after a first group of one to
// three digits that does not begin with 0, where commas are allowed), one
// "." and decimals.  Nothing else is an amount: no exponent, no "nan" or
// "inf", no locale comma, no currency sign, no digit of another script.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzcheck {

struct PlainAmount {
  enum Form { Amount, NoDigit, Other };
  Form form = Other;
  bool negative = false;
  std::string whole;     // the digits before the point, commas left out
  std::string decimals;  // the digits after it

  // Whether its cents are known exactly here: few enough digits before the
  // point (at most 10) and decimals that a double holds exactly, so that
  // the amount read, its hundredfold and the half cent added to it are all
  // exact and the reader's rounding has one answer.  That is at most two
  // decimals, or (trailing zeros left out) up to twelve whose value is a
  // multiple of 5 to the power of their count: 0.125, 0.375 or 0.0625 are
  // exact, 0.005 is not.  Half a cent is then rounded away from zero.
  bool exact() const {
    if (whole.size() > 10) return false;
    std::string_view d = decimals;
    while (!d.empty() && d.back() == '0') d.remove_suffix(1);
    if (d.size() <= 2) return true;
    if (d.size() > 12) return false;
    int64_t value = 0, power = 1;
    for (char c : d) {
      value = value * 10 + (c - '0');
      power *= 5;
    }
    return value % power == 0;
  }
  // The amount in cents, half a cent away from zero (the decimals after the
  // second decide); only for an amount of at most 16 digits before the point.
  int64_t cents() const {
    int64_t c = 0;
    for (char d : whole) c = c * 10 + (d - '0');
    for (size_t k = 0; k < 2; ++k) c = c * 10 + (k < decimals.size() ? decimals[k] - '0' : 0);
    if (decimals.size() > 2 && decimals[2] >= '5') ++c;
    return negative ? -c : c;
  }
};

inline bool plaindigit(char c) { return c >= '0' && c <= '9'; }

// The length in bytes of a blank of any kind that `text` begins with (or,
// `atend`, ends with): a space, a tab, a line break, or one of the blanks a
// figure is written or copied with (no-break, narrow, thin, the quads and
// the other typographic spaces, the ideographic one, a zero-width one, a
// byte-order mark, a line or paragraph separator, a next-line mark); 0 for
// none.  Blanks around an amount are no part of it.
inline size_t blankat(std::string_view text, bool atend) {
  static constexpr std::string_view kBlanks[] = {
      " ", "\t", "\n", "\r", "\v", "\f", "\u00a0", "\u202f", "\u2000", "\u2001", "\u2002", "\u2003",
      "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a", "\u200b", "\u205f", "\u1680",
      "\u3000", "\ufeff", "\u2028", "\u2029", "\u0085"};
  for (std::string_view b : kBlanks)
    if (atend ? text.ends_with(b) : text.starts_with(b)) return b.size();
  return 0;
}
inline std::string_view withoutblanks(std::string_view text) {
  for (size_t n; (n = blankat(text, false)) > 0;) text.remove_prefix(n);
  for (size_t n; (n = blankat(text, true)) > 0;) text.remove_suffix(n);
  return text;
}

inline PlainAmount readplainamount(std::string_view text, bool commas) {
  PlainAmount r;
  bool anydigit = false;
  for (char c : text) anydigit = anydigit || plaindigit(c);
  std::string_view t = withoutblanks(text);
  if (!anydigit) {
    // Any byte beyond ASCII may be a digit of another script: it is no
    // amount, and no text without a digit either.
    for (char c : t)
      if (static_cast<unsigned char>(c) >= 0x80) return r;
    r.form = PlainAmount::NoDigit;
    return r;
  }
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    r.negative = t[0] == '-';
    t.remove_prefix(1);
  }
  // The part before the point, cut at the commas.
  const size_t point = t.find('.');
  const std::string_view before = t.substr(0, point);
  const std::string_view after = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
  std::vector<std::string_view> groups;
  for (size_t at = 0;;) {
    const size_t comma = before.find(',', at);
    groups.push_back(before.substr(at, comma == std::string_view::npos ? comma : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  for (std::string_view g : groups)
    for (char c : g)
      if (!plaindigit(c)) return r;
  for (char c : after)
    if (!plaindigit(c)) return r;
  if (groups.size() > 1) {
    if (!commas) return r;
    if (groups[0].empty() || groups[0].size() > 3 || groups[0][0] == '0') return r;
    for (size_t g = 1; g < groups.size(); ++g)
      if (groups[g].size() != 3) return r;
  }
  for (std::string_view g : groups) r.whole += g;
  r.decimals = after;
  r.form = PlainAmount::Amount;
  return r;
}

// The fields of a line of a month text file: cut at every tab, the missing
// ones empty.
inline std::vector<std::string_view> tabfields(std::string_view line, size_t count) {
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
    if (tab == std::string_view::npos) break;
    at = tab + 1;
  }
  fields.resize(count < fields.size() ? fields.size() : count);
  return fields;
}

// The cents an import money field must give once the reader took it: an
// empty or blank field is 0; `slack` is set to 1 where the text has more
// decimals than cents (rounding through a double may then differ by one).
inline bool importedcents(std::string_view field, int64_t& cents, int64_t& slack) {
  const PlainAmount a = readplainamount(field, true);
  if (a.form == PlainAmount::NoDigit) {
    // Only a blank field counts 0; "-" or "n/a" is refused.
    cents = 0;
    slack = 0;
    return field.find_first_not_of(" \t") == std::string_view::npos;
  }
  if (a.form != PlainAmount::Amount || a.whole.size() > 16) return false;
  // A point where a thousands mark would stand ("1.200", "-12.500") is refused.
  if (!a.whole.empty() && a.whole.size() <= 3 && a.whole[0] != '0' && a.decimals.size() == 3) return false;
  cents = a.cents();
  slack = a.exact() ? 0 : 1;
  return true;
}

}  // namespace fuzzcheck
