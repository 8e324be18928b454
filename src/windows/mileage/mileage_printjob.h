// The landscape print job of the mileage printouts on Qt.  This is the one
// place the mileage log starts a print job; it gives way to the program's
// print layer once that is in.
#pragma once

#include "mileage/printouts.h"

namespace mileage {

// Page setup (Cancel: nothing printed), landscape forced, print dialog
// (Cancel: nothing printed), then the pages drawn in points.
bool qtLandscapePrintJob(const CXM::DrawPages& draw);

}  // namespace mileage
