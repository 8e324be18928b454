/*
 * Builds the module's state in three nested steps, each running the one before it first, so every
 * call discards earlier state.
 */
#include "support/module_setup.h"

#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "ledger/book_state.h"

namespace fixtures {

void resetstate() {
  CXM::resetmodulestate();
  CXM::resetbook();
}

void startmodule() {
  resetstate();
  CXM::inittheprefs();
  CXM::ps.setshowhelpatstart(false);
  CXM::initmystuff();
}

void openblankdocument(int64_t fiscalyear, int64_t fiscalstartmonth) {
  startmodule();
  CXM::initadf(CXM::mydf);
  CXM::mydf.setfiscalyear(fiscalyear);
  CXM::mydf.setfiscalstartmonth(fiscalstartmonth);
  CXM::docflag = 1;
  CXM::period = 1;
  // With period at 1, addentry() raises this count only for month 1.
  CXM::numentries = 0;
}

}  // namespace fixtures
