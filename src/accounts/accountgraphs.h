// The accounts window's drawings: the monthly and cumulative bar graphs of
// the selected account or section, and the month banner above the list.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics.h"

namespace CXM {

// Draws graph `kind` (0 the month's totals, any other the totals through the
// month) of list row `selected` (-1 for none) for fiscal month `month`
// (1..12) onto g, whose width and height set the geometry.  A named account
// gets a bar per fiscal month through `month`, scaled over all twelve months
// and its budget; a section header (0, 53, 67, 80) a bar per account of the
// section; every other row only the frame.  `dark`: the window's background
// is dark, and the frame, title and ticks are drawn in white.
void drawtheaccountgraphs(platform::Graphics& g, int64_t kind, int64_t selected, int64_t month,
                          bool dark);

// The graph's title for that row ("Monthly Totals - Acct#:004 - Car
// Expenses"), or the empty text for a row without a graph.
std::string accountgraphtitle(int64_t kind, int64_t selected);

// The banner "<month> - Accounts Dialog" on the fiscal month's colour.
void drawaccountsbanner(platform::Graphics& g, int64_t month);

}  // namespace CXM
