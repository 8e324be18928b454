// The amount of a check in words and its range test.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace checks {

// The word tables: "One" to "Nineteen" at 1..19, "Ten" to "Ninety" at 1..9;
// the other entries are empty.
extern const std::array<const char*, 21> SmallOnes;
extern const std::array<const char*, 11> BigOnes;

// Appends the words of a three-digit chunk ("001" to "999"; "000" appends
// nothing), each word group led by one blank, no "and", no hyphen.
void ParseChunk(std::string_view chunk, std::string& words);

// " One Thousand Two Hundred Thirty Four and 56/100"; "Zero and 05/100" when
// the dollars are zero; the empty text for an amount not above 0 or from
// 1,000,000 on.  The cents are those of the value rounded to two decimals.
std::string ConvertAmountStringToWordString(std::string_view amount);

// The out-of-range message of the range test.
inline constexpr const char* kOutOfRangeMessage =
    "The check amount entered is out-of-range. Please re-enter. (Check amounts should be greater "
    "than 0.00 and less than a million!)";

// True, with `pennies` the amount in cents, when the amount can be printed;
// otherwise shows kOutOfRangeMessage and gives false with 0 cents.
bool ischecktotallineok(std::string_view amount, int64_t& pennies);

}  // namespace checks
