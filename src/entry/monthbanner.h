// The month banner of the entry dialogs: the shown month's name and year,
// centred on the month's colour inside a black frame.
#pragma once

#include "platform/graphics.h"

namespace entry {

// Draws the banner of month CXM::period on a surface w by h points; draws
// nothing while no document is open.
void drawmonthbanner(platform::Graphics& g, double w, double h);

}  // namespace entry
