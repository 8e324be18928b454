// Reading numbers out of typed or imported texts.
#pragma once

#include <string_view>

namespace CXM {

// The number a text begins with: leading blanks skipped, then an optional
// sign, digits, and an optional "." followed by digits.  No exponent, no
// "nan" or "inf", no locale comma.  0 when the text begins with no number.
double leadingnumber(std::string_view s);

// A money text as getfps writes it: the "," thousands separators are dropped,
// then the number it begins with is read ("1,234.56" gives 1234.56, the empty
// text 0).
double moneytextvalue(std::string_view s);

}  // namespace CXM
