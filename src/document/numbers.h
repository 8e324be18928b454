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
// "nan" or "inf", no locale comma.  0 when the text begins with no number;
// kBeyondDoubles when its digits are more than a double holds.
inline constexpr double kBeyondDoubles = 1e308;
double leadingnumber(std::string_view s);

// True when a UTF-8 text holds a character other than "0" to "9" that
// stands for a number: a digit of another script ("\u0661\u0662",
// full-width "\uff11\uff12"), a numeral, fraction or superscript.
bool holdsothernumber(std::string_view s);

// How an amount text that a user typed, pasted or imported reads.  The whole
// text is read: blanks of any kind (spaces, no-break spaces, tabs) around it, one leading "-" or "+",
// digits, and an optional "." with decimals (".5" and "5." read as 0.5 and
// 5).  Where `grouping` allows, the digits before the point may be grouped by
// three with "," as the program writes its money texts ("1,234.56"), after a
// first group of one to three digits without a leading zero.
//
// A text without a digit ("", "n/a", "-") reads 0 and says so, for the
// places that count it 0.  Every other text that is not one whole amount is
// refused: a comma that is not a thousands separator ("12,5", "1.000,00",
// "1,00,000", or any comma where grouping is not allowed), and anything
// else ("$12.50", "1 000.00", "(12.50)", "USD 12.50", "1e3", "1,000-",
// "12.50abc", a minus that is not "-"), a text holding a digit of another
// script or any other number character ("\u0661\u0662\u0663", "\uff11\uff12",
// "\u00bd"), and a run of digits too long for a double.
struct AmountReading {
  enum Form { Number, NoDigit, CommaOutOfPlace, NotAnAmount };
  Form form = NoDigit;
  double value = 0.0;  // 0 unless a Number
  // A value that counts: a number, or the text without a digit (0).
  bool read() const { return form == Number || form == NoDigit; }
};
enum class Grouping { Commas, None };
AmountReading readamounttext(std::string_view s, Grouping grouping = Grouping::Commas);
// Its value where it reads (a text without a digit 0), nothing when refused.
std::optional<double> amountvalue(std::string_view s, Grouping grouping = Grouping::Commas);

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
