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

AmountReading readamounttext(std::string_view s, Grouping grouping) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t from = 0, to = s.size();
  while (from < to && blank(s[from])) ++from;
  while (to > from && blank(s[to - 1])) --to;
  const std::string_view t = s.substr(from, to - from);
  if (t.find_first_of("0123456789") == std::string_view::npos) return {AmountReading::NoDigit, 0.0};

  size_t i = 0;
  if (t[0] == '-' || t[0] == '+') ++i;
  // Anything but digits, commas and one point after the sign is no amount
  // of ours, whatever number it may begin with.
  const std::string_view body = t.substr(i);
  if (body.find_first_not_of("0123456789,.") != std::string_view::npos ||
      body.find('.') != body.rfind('.'))
    return {AmountReading::NotAnAmount, 0.0};

  std::string plain(t.substr(0, i));
  const size_t first = i, lead = digitrun(t, i);
  plain.append(t.substr(i, lead));
  i += lead;
  if (i < t.size() && t[i] == ',') {
    if (grouping == Grouping::None || lead == 0 || lead > 3 || t[first] == '0')
      return {AmountReading::CommaOutOfPlace, 0.0};
    for (; i < t.size() && t[i] == ','; i += 4) {
      if (digitrun(t, i + 1) != 3) return {AmountReading::CommaOutOfPlace, 0.0};
      plain.append(t.substr(i + 1, 3));
    }
  }
  if (i < t.size() && t[i] == '.') {
    const size_t decimals = digitrun(t, i + 1);
    plain.append(t.substr(i, decimals + 1));
    i += decimals + 1;
  }
  // What is left can only be a comma among or after the decimals.
  if (i != t.size()) return {AmountReading::CommaOutOfPlace, 0.0};
  return {AmountReading::Number, leadingnumber(plain)};
}

std::optional<double> amountvalue(std::string_view s, Grouping grouping) {
  const AmountReading a = readamounttext(s, grouping);
  if (!a.read()) return std::nullopt;
  return a.value;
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
