// The older interim forms of the Utility menu: the expense and income entry
// forms (accounts on the left, a ruled table on the right) and the
// two-column mileage form, always printed in portrait.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace CXM {

// kind 1 the expense form, 2 the income form; month 0 the blank month line,
// 1..12 a fiscal month of the open document.  Draws in the font the context
// holds ("Courier" 11 from its callers).
void drawinterimexpenseincomeform(platform::Graphics& g, int64_t kind, int64_t month);

// The two-column mileage form; reads nothing of the document.  Draws in the
// font the context holds ("Courier" 12 from its caller).
void drawinterimmileageform(platform::Graphics& g);

// The print jobs of the four menu items; true on every path.  A form whose
// texts would not all stay on the paper at its size is printed smaller; one
// whose rules do not fit the paper is not printed, and the user is told which
// papers it fits on (print::printjob).
bool printinterimexpenseform();           // "Print (old) Interim Expense Entry Form..."
bool printinterimincomeform();            // "Print (old) Interim Income Entry Form..."
bool printfullyearexpenseincomeforms();   // 24 pages: expense, income of each month
bool printinterimmileageform();           // "Print (old) Interim Mileage Form..."

}  // namespace CXM
