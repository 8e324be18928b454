// Printing an account report.  PRINT LAYER CALL SITE: printreport is the one
// place where the account reports meet a print job; it shows the print
// dialog, then draws the report page by page (CXM::drawreportpages).  Until
// the program's print layer is in, it runs its own small job over QPrinter.
#pragma once

#include "accounts/reportprint.h"

namespace accounts {

// The print dialog, then the pages; a cancelled dialog prints nothing.
void printreport(const CXM::PrintedReport& report);

}  // namespace accounts
