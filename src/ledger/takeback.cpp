#include "ledger/takeback.h"

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/totals.h"
#include "platform/views.h"

namespace CXM {

TakeBack::TakeBack()
    : before_(mydf), period_(period), numentries_(numentries), modflag_(theboxmodflag) {}

Result TakeBack::settle(Result r) {
  if (!r.refused()) return r;
  mydf = before_;
  period = period_;
  numentries = numentries_;
  theboxmodflag = modflag_;
  figuretotalstodate(period);
  // The row selected stays selected where it is still an entry of the month.
  platform::MonthlyView& view = platform::monthlyView();
  const int64_t row = view.selectedRow();
  generatethelist(row >= 0 && row < numentries ? row : -1);
  view.changed(platform::Changed::Totals);
  return r;
}

}  // namespace CXM
