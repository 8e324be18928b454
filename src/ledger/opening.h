// Making the record in mydf the open document and showing it.
#pragma once

#ifdef VAZO_ABOVE_THE_CORE
#error "ledger/opening.h is the core's own: above the core, change the document through a Book command (ledger/book.h)"
#endif

namespace CXM {

// The fiscal year's first and last day, the Month menu in fiscal order, the
// month to show, the document marked open, the month shown in the main
// window, and the window itself shown.  The file is `thedocfolderitem`.
void handlemydfinplace();

// gfystart* and gfyend* from the open document's fiscal year.
void figurefiscaldates();

// `period` = the month to show after opening: today's month clamped to the
// fiscal year, or the last saved month when the preferences ask for it.
void settheperiod();

}  // namespace CXM
