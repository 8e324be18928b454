// PRINT LAYER STAND-IN.  The reports window prints through this one call;
// when the program's print-job interface lands, this call becomes that job
// (page setup, forced orientation, print dialog, pages as platform::Graphics)
// and these two files go.
#pragma once

#include <functional>

#include "platform/graphics.h"

namespace searchwindows {

// Draws one job: `draw` gets the first page, the printable height in points
// and a function that starts the next page and returns it.
using DrawPages = std::function<void(platform::Graphics& first, double pageheight,
                                     const std::function<platform::Graphics&()>& nextpage)>;

// Shows the page-setup dialog (Cancel: nothing printed; OK: its setup text
// goes to CXM::pagesettingsstr), forces landscape, shows the print dialog
// (Cancel: nothing printed) and draws the pages in points.
void printlandscape(const DrawPages& draw);

}  // namespace searchwindows
