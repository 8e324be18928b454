// Letter case of Mac Roman text as it lies in the record: comparisons that
// ignore case fold both texts to lower case byte by byte (ASCII and the
// accented capitals of Mac Roman).
#pragma once

#include <string>
#include <string_view>

namespace CXM {

unsigned char macromanlower(unsigned char c);
std::string macromanlower(std::string_view s);
// True when the two texts are equal ignoring letter case.
bool macromanequalnocase(std::string_view a, std::string_view b);
// True when `needle` occurs in `haystack`, letters compared ignoring case.
bool macromancontainsnocase(std::string_view haystack, std::string_view needle);

}  // namespace CXM
