#include "ledger/newyear.h"

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "ledger/book_state.h"

namespace CXM {

void preparenewyear() {
  mydf = mydf2;
  numentriesinlastperiod = numentriesinperiod(12);
  for (int m = 1; m <= 12; ++m) clearonemonthstuff(mydf, m);
  clearcurrtotals(mydf);
  clearallmileage(mydf);
  // The rates are per mile or per kilometre: they keep their unit.
  mydf.setmileageunits(mydf2.mileageunits());
  for (int i = 0; i < 12; ++i) {
    mydf.setmileagebusinessrate(i, mydf2.mileagebusinessrate(11));
    mydf.setmileagecharitablerate(i, mydf2.mileagecharitablerate(11));
    mydf.setmileagemedicalrate(i, mydf2.mileagemedicalrate(11));
  }
}

}  // namespace CXM
