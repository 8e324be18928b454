#include "document/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace CXM {
namespace {

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

// How many digits stand at s[from] and after.
size_t digitrun(std::string_view s, size_t from) {
  size_t n = 0;
  while (from + n < s.size() && isdigitchar(s[from + n])) ++n;
  return n;
}

}  // namespace

double leadingnumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::string whole, fraction;
  for (; i < s.size() && isdigitchar(s[i]); ++i) whole += s[i];
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && isdigitchar(s[i]); ++i) fraction += s[i];
  if (whole.empty() && fraction.empty()) return 0.0;
  // Let the library round the digits to the nearest double, so that "0.575"
  // reads as the same value as the literal 0.575.
  std::string text = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range)  // absurdly long digit runs
    value = whole.find_first_not_of('0') == std::string::npos ? 0.0 : 1e308;
  return negative ? -value : value;
}

std::optional<double> moneytextvalue(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  const size_t first = i;
  std::string plain(s.substr(0, first));  // blanks and sign as they stand
  const size_t lead = digitrun(s, first);
  plain.append(s.substr(first, lead));
  i += lead;
  if (i < s.size() && s[i] == ',') {
    if (lead == 0 || lead > 3 || s[first] == '0') return std::nullopt;
    for (; i < s.size() && s[i] == ','; i += 4) {
      if (digitrun(s, i + 1) != 3) return std::nullopt;
      plain.append(s.substr(i + 1, 3));
    }
  }
  if (s.find(',', i) != std::string_view::npos) return std::nullopt;
  plain.append(s.substr(i));
  return leadingnumber(plain);
}

std::string fixedtext(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  if (!std::isfinite(value)) value = 0.0;
  // 309 digits before the point at most, the decimals and the sign.
  char buf[340];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s = ec == std::errc() ? std::string(buf, end) : std::string();
  if (s.empty()) return "0" + (decimals > 0 ? "." + std::string(size_t(decimals), '0') : std::string());
  // A value that rounds to zero shows no sign.
  if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  return s;
}

std::string centstext(int64_t cents) {
  const uint64_t magnitude = cents < 0 ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
  const uint64_t part = magnitude % 100;
  return std::string(cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         char('0' + part / 10) + char('0' + part % 10);
}

std::string shortestdecimaltext(double value) {
  if (!std::isfinite(value)) return "0";
  // A double needs at most 1074 decimals and 309 digits before the point.
  char buf[1500];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace CXM
