#include "document/numbers.h"

#include <charconv>
#include <string>

namespace CXM {

double leadingnumber(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  std::string whole, fraction;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) whole += s[i];
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) fraction += s[i];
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

double moneytextvalue(std::string_view s) {
  std::string plain;
  plain.reserve(s.size());
  for (char c : s)
    if (c != ',') plain += c;
  return leadingnumber(plain);
}

}  // namespace CXM
