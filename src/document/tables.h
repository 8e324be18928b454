// The fixed tables of the module and its set-up at start-up.
#pragma once

#include "document/cxm.h"

namespace CXM {

// Fills the month names, default account names, day table, popup comments,
// default payment types and month colours, and shows the help window when
// the preferences ask for it.  Runs once at start-up, after the preferences
// are in memory.
void initmystuff();

}  // namespace CXM
