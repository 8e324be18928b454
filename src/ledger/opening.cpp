/*
 * Turns the record already in mydf into the document on screen. The fiscal year's bounds come
 * first because settheperiod compares today with them, and the month is chosen before
 * doperiodchange runs. The steps hand their results on through shared globals such as
 * gfystartmonth and period.
 */
#include "ledger/opening.h"

#include <string>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/tables.h"
#include "ledger/book_state.h"
#include "ledger/menustate.h"
#include "ledger/monthlylist.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace CXM {

void figurefiscaldates() {
  std::string name;
  getfiscalmonthinfo(1, gfystartmonth, gfystartyear, name);
  getfiscalmonthinfo(12, gfyendmonth, gfyendyear, name);
  gfystartday = 1;
  gfyendday = daytable[isleap(gfyendyear)][gfyendmonth];
}

void settheperiod() {
  int64_t month = 0, day = 0, year = 0;
  std::string monthtext, daytext, yeartext;
  getnow(month, day, year, monthtext, daytext, yeartext);
  const int64_t today = getjday(month, day, year);
  const int64_t first = getjday(gfystartmonth, gfystartday, gfystartyear);
  const int64_t last = getjday(gfyendmonth, gfyendday, gfyendyear);
  if (today <= first) {
    period = 1;
  } else if (last <= today) {
    period = 12;
  } else {
    // With a July start, October gives 10 - 7 + 1 = 4; February gives 2 - 7 + 1 = -4, and adding
    // 12 makes it 8.
    period = month - gfystartmonth + 1;
    if (period < 1) period += 12;
  }
  // A last saved month outside 1..12 (a damaged file) is not followed.
  const int64_t saved = mydf.lastsavedmonth();
  if (ps.opentolastsavedmonth() && saved >= 1 && saved <= 12) period = saved;
  checkmonthmenu();
}

void handlemydfinplace() {
  figurefiscaldates();
  setfiscalmonthmenu(mydf.fiscalstartmonth() + 1);
  settheperiod();
  docflag = 1;
  docname = thedocfolderitem ? platform::fileNameOf(*thedocfolderitem) : "";
  theboxmodflag = false;
  doperiodchange(false);
  platform::monthlyView().showWindow();
}

}  // namespace CXM
