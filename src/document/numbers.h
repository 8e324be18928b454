// Reading numbers out of typed or imported texts, and writing them.  Both
// ways the decimal point is "." (and a thousands separator, where one is
// read, ","), whatever the locale of the C library or of the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CXM {

// The number a text begins with: leading blanks skipped, then an optional
// sign, digits, and an optional "." followed by digits.  No exponent, no
// "nan" or "inf", no locale comma.  0 when the text begins with no number.
double leadingnumber(std::string_view s);

// A money text as the program writes it (getfps) or as a user types one:
// the number it begins with, read as leadingnumber reads it, where the
// digits before the point may be grouped by three with "," ("1,234.56" is
// 1234.56, "12,345" is 12345, the empty text 0).  A first group has one to
// three digits and no leading zero.  Any other comma in the text ("12,5",
// "0,50", "1.000,00", "1,00,000", ",5") gives no value: read as a thousands
// separator it would make the amount ten or a thousand times too large.
std::optional<double> moneytextvalue(std::string_view s);

// `value` with exactly `decimals` decimals (0 to 20), rounded to nearest:
// a minus sign only when a digit shown is not zero, no thousands separator
// ("-#####0.00" for two: "12.50", "-3.50", "0.00").  Not finite: 0.
std::string fixedtext(double value, int decimals);

// Cents as "-#####0.00", exactly: "0.00", "12.50", "-0.05", "12999999.87".
std::string centstext(int64_t cents);

// The shortest plain decimal that leadingnumber reads back as `value` (no
// exponent, no grouping): "0.07", "0.5", "3".  Not finite: "0".
std::string shortestdecimaltext(double value);

}  // namespace CXM
