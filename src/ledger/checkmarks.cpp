/*
 * Counts and clears check marks in the document held in memory, and finds the chosen row of the
 * accounts list.
 */
#include "ledger/checkmarks.h"

#include <utility>

#include "document/cxm.h"
#include "document/monthsums.h"
#include "ledger/book_state.h"
#include "platform/views.h"

namespace CXM {

int64_t getnumcheckedinperiod(int64_t month) {
  if (month < 1 || month > 12) return 0;
  const int64_t n = clamptomonthcapacity(numentries);
  int64_t count = 0;
  for (int64_t i = 0; i < n; ++i)
    if (std::as_const(mydf).stuff(getstuffindex(month, i)).thecheckmark()) ++count;
  return count;
}

void cleartheboxdata() {
  for (int64_t slot = 0; slot < 12000; ++slot) mydf.stuff(slot).setthecheckmark(false);
}

int64_t getselectedaccountitem() {
  const auto& list = platform::accountsListView();
  // Rows are tried from 0 upwards, so with several selected the lowest one is given.
  for (int64_t r = 0; r < kAccountSlots; ++r)
    if (list.isRowSelected(r)) return r;
  return -1;
}

}  // namespace CXM
