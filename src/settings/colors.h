// The month colours dialog: twelve working colours, taken from the open
// document, changed one by one, at random or back to the defaults, and
// handed back on Save.
#pragma once

#include <array>
#include <optional>

#include "document/result.h"
#include "platform/graphics.h"

namespace settings {

// Index i is fiscal month i + 1; each 0x00RRGGBB, as the document stores it.
using MonthColors = std::array<platform::Color, 12>;

MonthColors getmonthcolors();
// The program's twelve default colours (0xCC6666 for month 1 ...).
MonthColors defaultmonthcolors();

// One colour from three numbers of [0, 1): each channel int(x * 255), so
// 0..254.
platform::Color randomcolor(double r, double g, double b);
// Twelve random colours, month 1 first, red, green and blue drawn in that
// order from the platform's random source.
MonthColors randommonthcolors();

// The colour chooser started at `current`; nothing when the user cancels.
std::optional<platform::Color> choosecolor(platform::Color current);

// Save: all twelve go into the open document, which is written; the main
// window is told that its banner and indicator changed.  Failed when the write failed
// (the user has been told why).
CXM::Result savemonthcolors(const MonthColors& colors);

}  // namespace settings
