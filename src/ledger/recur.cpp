#include "ledger/recur.h"

#include "document/fieldkinds.h"

#include <cmath>
#include <string>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/numbers.h"
#include "document/tables.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "platform/platform.h"
#include "platform/views.h"

namespace CXM {
namespace {

// The copy of `source` that goes into month m.
vz::ONEENTRY recurcopy(const vz::ONEENTRY& source, int64_t m, const RecurChoice& choice) {
  const int64_t day = source.theday();
  int64_t d = day;
  if (!isdayvalid(m, day)) {
    int64_t calmonth = 0, calyear = 0;
    std::string name;
    getfiscalmonthinfo(m, calmonth, calyear, name);
    d = daytable[isleap(calyear)][calmonth];
  }
  vz::ONEENTRY copy = source;
  copy.settheday(d);
  switch (choice.payment) {
    case RecurPayment::QuestionMarks: copy.setchecknum("???"); break;
    case RecurPayment::Original: copy.setchecknum(source.checknum()); break;
    case RecurPayment::Blank: copy.setchecknum(""); break;
  }
  if (choice.amounts != RecurAmounts::Original) {
    copy.settheamount(0);
    copy.setthetax1amount(0);
    copy.setthetax2amount(0);
  }
  if (!ps.checkmarkonrecur()) copy.setthecheckmark(false);
  return copy;
}

}  // namespace

bool canrecurfrom(int64_t month) { return month >= 1 && month < 12; }

int64_t recurmonthsleft() { return 12 - period; }

bool isrecurcountok(int64_t times) { return times >= 1 && times <= recurmonthsleft(); }

int64_t recurtimesof(std::string_view text) {
  // Read whole as a whole number: "3.6" or "3 6" is no count, never 3.
  const Figure figure = readfigure(FieldKind::Digits, text);
  return figure.read && figure.value <= 1000 ? int64_t(figure.value) : 0;  // anything larger is no count either
}

bool recurselecteditem(const RecurChoice& choice) {
  const int64_t n = choice.times;
  const int64_t p = period;
  const int64_t sel = getselecteditem();
  // Only an open document with an entry selected in a month before the last
  // can be recurred, and only into the months that are left.
  if (docflag != 1 || sel < 0 || !canrecurfrom(p) || n < 1 || n > 12 - p) {
    platform::beep();
    return false;
  }
  const vz::ONEENTRY source = mydf.stuff(getstuffindex(p, sel));

  for (int64_t m = p + 1; m <= 12; ++m) {
    if (!monthhasroom(numentriesinperiod(m))) {
      platform::dialogs().message(
          "Error: One or more of the months ahead does not have room for an additional entry. No items "
          "have been added to any month.");
      return false;
    }
  }

  auto& view = platform::monthlyView();
  TakeBack before = TakeBack::ofmonths(p + 1, p + n);
  Result saved = Result::Done;
  for (int64_t m = p + 1; m <= p + n && !saved.refused(); ++m) {
    period = m;
    getnewmonth();
    view.changed(platform::Changed::List);
    mydf.setstuff(getstuffindex(m, numentries), recurcopy(source, m, choice));
    numentries += 1;
    addoutcome(saved, sortmonthby(ps.sortnewitemsby(), false, false));
    addoutcome(saved, savethemonth(false));
  }
  if (!saved.refused()) addoutcome(saved, savethemonth(true));
  // A month whose totals a copy would make too large takes back every copy.
  if (before.settle(saved).refused()) {
    period = p;
    getnewmonth();
    view.changed(platform::Changed::List);
    return false;
  }
  alreadytold(saved);

  period = p;
  getnewmonth();
  view.setSelectedRow(int(sel));
  return true;
}

}  // namespace CXM
