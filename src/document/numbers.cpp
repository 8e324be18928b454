#include "document/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "document/fieldkinds.h"
#include "document/textmoney.h"

namespace CXM {
namespace {

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

// How many digits stand at s[from] and after.
size_t digitrun(std::string_view s, size_t from) {
  size_t n = 0;
  while (from + n < s.size() && isdigitchar(s[from + n])) ++n;
  return n;
}

// The characters other than "0" to "9" that stand for a number: the digits
// of every other script ("\u0661", "\uff11"), and numerals, fractions,
// superscripts and circled numbers ("\u00bd", "\u00b2", "\u2160"): Unicode's
// decimal digits, letter numbers and other numbers (Unicode 14), as ranges.
struct Range {
  char32_t first, last;
};
constexpr Range kOtherNumbers[] = {{0xB2, 0xB3}, {0xB9, 0xB9}, {0xBC, 0xBE}, {0x660, 0x669}, {0x6F0, 0x6F9}, {0x7C0, 0x7C9}, {0x966, 0x96F}, {0x9E6, 0x9EF}, {0x9F4, 0x9F9}, {0xA66, 0xA6F}, {0xAE6, 0xAEF}, {0xB66, 0xB6F}, {0xB72, 0xB77}, {0xBE6, 0xBF2}, {0xC66, 0xC6F}, {0xC78, 0xC7E}, {0xCE6, 0xCEF}, {0xD58, 0xD5E}, {0xD66, 0xD78}, {0xDE6, 0xDEF}, {0xE50, 0xE59}, {0xED0, 0xED9}, {0xF20, 0xF33}, {0x1040, 0x1049}, {0x1090, 0x1099}, {0x1369, 0x137C}, {0x16EE, 0x16F0}, {0x17E0, 0x17E9}, {0x17F0, 0x17F9}, {0x1810, 0x1819}, {0x1946, 0x194F}, {0x19D0, 0x19DA}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99}, {0x1B50, 0x1B59}, {0x1BB0, 0x1BB9}, {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0x2070, 0x2070}, {0x2074, 0x2079}, {0x2080, 0x2089}, {0x2150, 0x2182}, {0x2185, 0x2189}, {0x2460, 0x249B}, {0x24EA, 0x24FF}, {0x2776, 0x2793}, {0x2CFD, 0x2CFD}, {0x3007, 0x3007}, {0x3021, 0x3029}, {0x3038, 0x303A}, {0x3192, 0x3195}, {0x3220, 0x3229}, {0x3248, 0x324F}, {0x3251, 0x325F}, {0x3280, 0x3289}, {0x32B1, 0x32BF}, {0xA620, 0xA629}, {0xA6E6, 0xA6EF}, {0xA830, 0xA835}, {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59}, {0xABF0, 0xABF9}, {0xFF10, 0xFF19}, {0x10107, 0x10133}, {0x10140, 0x10178}, {0x1018A, 0x1018B}, {0x102E1, 0x102FB}, {0x10320, 0x10323}, {0x10341, 0x10341}, {0x1034A, 0x1034A}, {0x103D1, 0x103D5}, {0x104A0, 0x104A9}, {0x10858, 0x1085F}, {0x10879, 0x1087F}, {0x108A7, 0x108AF}, {0x108FB, 0x108FF}, {0x10916, 0x1091B}, {0x109BC, 0x109BD}, {0x109C0, 0x109CF}, {0x109D2, 0x109FF}, {0x10A40, 0x10A48}, {0x10A7D, 0x10A7E}, {0x10A9D, 0x10A9F}, {0x10AEB, 0x10AEF}, {0x10B58, 0x10B5F}, {0x10B78, 0x10B7F}, {0x10BA9, 0x10BAF}, {0x10CFA, 0x10CFF}, {0x10D30, 0x10D39}, {0x10E60, 0x10E7E}, {0x10F1D, 0x10F26}, {0x10F51, 0x10F54}, {0x10FC5, 0x10FCB}, {0x11052, 0x1106F}, {0x110F0, 0x110F9}, {0x11136, 0x1113F}, {0x111D0, 0x111D9}, {0x111E1, 0x111F4}, {0x112F0, 0x112F9}, {0x11450, 0x11459}, {0x114D0, 0x114D9}, {0x11650, 0x11659}, {0x116C0, 0x116C9}, {0x11730, 0x1173B}, {0x118E0, 0x118F2}, {0x11950, 0x11959}, {0x11C50, 0x11C6C}, {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x11FC0, 0x11FD4}, {0x12400, 0x1246E}, {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x16B5B, 0x16B61}, {0x16E80, 0x16E96}, {0x1D2E0, 0x1D2F3}, {0x1D360, 0x1D378}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149}, {0x1E2F0, 0x1E2F9}, {0x1E8C7, 0x1E8CF}, {0x1E950, 0x1E959}, {0x1EC71, 0x1ECAB}, {0x1ECAD, 0x1ECAF}, {0x1ECB1, 0x1ECB4}, {0x1ED01, 0x1ED2D}, {0x1ED2F, 0x1ED3D}, {0x1F100, 0x1F10C}, {0x1FBF0, 0x1FBF9}};

bool isothernumber(char32_t c) {
  const auto* r = std::upper_bound(std::begin(kOtherNumbers), std::end(kOtherNumbers), c,
                                   [](char32_t v, const Range& range) { return v < range.first; });
  return r != std::begin(kOtherNumbers) && c <= std::prev(r)->last;
}

}  // namespace

bool holdsothernumber(std::string_view s) {
  for (size_t i = 0; i < s.size();)
    if (isothernumber(nextcharacter(s, i))) return true;
  return false;
}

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
    value = whole.find_first_not_of('0') == std::string::npos ? 0.0 : kBeyondDoubles;
  return negative ? -value : value;
}

AmountReading readamounttext(std::string_view s, Grouping grouping) {
  // Blanks of any kind around it are no part of it.
  const std::string_view t = withoutblanksaround(s);
  // A number in another script's digits is a number all the same: never 0.
  if (holdsothernumber(t)) return {AmountReading::NotAnAmount, 0.0};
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
  // A run of digits too long for a double is no amount anyone means.
  const double value = leadingnumber(plain);
  if (!std::isfinite(value) || std::fabs(value) >= kBeyondDoubles) return {AmountReading::NotAnAmount, 0.0};
  return {AmountReading::Number, value};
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
