// File > New With Import: last year's document (read into mydf2) becomes the
// work area of the new year in mydf.
#pragma once

#ifdef VAZO_ABOVE_THE_CORE
#error "ledger/newyear.h is the core's own: above the core, change the document through a Book command (ledger/book.h)"
#endif

namespace CXM {

// Same set-up as last year, no entries, no totals, an empty mileage log at
// last year's final rates and unit; numentriesinlastperiod counts last
// year's final month.
void preparenewyear();

}  // namespace CXM
