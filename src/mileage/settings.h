// The mileage settings of mydf: the distance unit and the business,
// charitable and medical rates of each fiscal month, as the settings dialog
// edits them (texts), checked and stored back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/result.h"

namespace CXM {

enum MileageRateKind : int { kBusinessRate = 0, kCharitableRate = 1, kMedicalRate = 2 };

struct MileageSettings {
  bool miles = true;  // false: kilometres (stored 1)
  bool kilometres = false;  // as loaded: both off for a stored unit other than 0 and 1
  std::array<std::array<std::string, 3>, 12> rates;  // [fiscal month - 1][kind]
};

// A rate as shown: 4 to 8 decimals, the fewest whose text reads back as the
// stored value; a rate that needs more is shown whole, as the shortest plain
// decimal that reads back.  "." whatever the locale.
std::string mileageratetext(double rate);

// The unit and the 36 rates of mydf.
MileageSettings loadmileagesettings();

// The first rate, row by row (business, charitable, medical within a row),
// whose text the one reader refuses as a rate of the settings' unit ("70"
// is never 70 dollars a mile), with the message that says why in the
// reader's words, or kMileageRateRangeMessage for a number below 0 or
// above 100 ("-1.0", "150.0").  A stored rate shown as it is stays as it is.
inline constexpr const char* kMileageRateRangeMessage =
    "The highlighted Mileage Rate shown is out-of-range. Please enter a reasonable decimal number. For "
    "instance, if the rate is 44.5 cents per mile, '0.445' should be entered.";
struct MileageRateField {
  int row = 0;
  int kind = 0;
  std::string message;
};
std::optional<MileageRateField> checkmileagerates(const MileageSettings& s);

// Copies row `row`'s three texts into every later row.
void replicatemileagerow(MileageSettings& s, int row);

// Checks the rates, stores the unit (0 for miles, else 1) and the rates read
// from their texts (a text still as mileageratetext shows the stored rate
// keeps that rate exactly), re-costs months 1..12 and the year-to-date totals
// through `period`, tells the main window its totals changed and saves the
// document.  Failed with nothing stored when a rate is out of range
// (checkmileagerates says which, nothing is told) or a month's costs do not
// fit (everything taken back, the message shown); Failed after the save's own
// message when the document file could not be written.
[[nodiscard]] Result storemileagesettings(const MileageSettings& s);

}  // namespace CXM
