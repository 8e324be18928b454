#include "ledger/selection.h"

#include <utility>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"
#include "ledger/menustate.h"
#include "ledger/monthlylist.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "platform/platform.h"
#include "platform/views.h"

namespace CXM {
namespace {

bool validmonth(int64_t m) { return m >= 1 && m <= 12; }

}  // namespace

int64_t getselecteditem() {
  if (numentries <= 0 || !validmonth(period)) return -1;
  const int selected = platform::monthlyView().selectedRow();
  return selected >= 0 && selected < numentries ? selected : -1;
}

void getnewmonth() {
  numentries = numentriesinperiod(period);
  figuretotalstodate(period);
  generatethelist(-1);
}

namespace {

// Takes entry `sel` out of the month shown, closes the gap, recomputes and
// writes the month; the list loses that row alone, and then has `select`
// selected (-1: none).
Result deleteentry(int64_t sel, int64_t select) {
  TakeBack before{period};
  const ShownEntries shown = shownentries();
  for (int64_t i = sel; i <= numentries - 2; ++i)
    mydf.setstuff(getstuffindex(period, i), std::as_const(mydf).stuff(getstuffindex(period, i + 1)));
  clearonestuff(mydf, period, numentries - 1);
  --numentries;
  // Taking out a credit can make a total too large, too: the entry comes back.
  const Result saved = before.settle(savethemonth(true));
  if (saved.refused()) return saved;
  updatethelist(shown, select, false);
  return saved;
}

}  // namespace

Result MoveOrCopySelectedItemTo(int64_t mode, int64_t month) {
  const int64_t sel = getselecteditem();
  if (sel < 0 || !validmonth(month)) return Result::Done;
  if (!monthhasroom(numentriesinperiod(month))) {
    platform::dialogs().message("Error: There is no room for a new item in the chosen month.");
    return Result::Failed;
  }
  const vz::ONEENTRY source = std::as_const(mydf).stuff(getstuffindex(period, sel));
  int64_t day = source.theday();
  if (!isdayvalid(month, day)) day = getnumdaysinperiod(month);

  // The other month is worked on out of sight: the list shows the month
  // shown throughout, and changes only where that month does.
  const int64_t shown = period;
  TakeBack before{shown, month};
  period = month;
  numentries = numentriesinperiod(month);
  auto target = mydf.stuff(getstuffindex(month, numentries));
  target = source;
  target.settheday(day);
  ++numentries;
  // A move writes once, after the entry has left the month shown.  A copy
  // that would make a total of its month too large is taken back: nothing
  // is copied, nothing is moved (the list, rebuilt, keeps its selection).
  Result saved = before.settle(savethemonth(mode != 0));
  period = shown;
  numentries = numentriesinperiod(shown);
  figuretotalstodate(shown);
  if (saved.refused()) return saved;

  auto& view = platform::monthlyView();
  if (mode != 0) {
    // The rows stand as they were: the list is only brought to its end as
    // after any change (the buttons, the totals, the selection).
    updatethelist(shownentries(), sel, false);
    // A failed save has told the user already; it is not reported as done.
    if (!failed(saved)) platform::dialogs().message("Status: The item has been COPIED as requested.");
  } else {
    addoutcome(saved, deleteentry(sel, -1));
    // The entry that cannot leave this month does not stay in the other.
    if (before.settle(saved).refused()) {
      view.changed(platform::Changed::List);
      return saved;
    }
    if (!failed(saved)) platform::dialogs().message("Status: The item has been MOVED as requested.");
  }
  return saved;
}

Result deletetheselecteditem() {
  const int64_t sel = getselecteditem();
  if (sel < 0) {
    platform::beep();
    return Result::Failed;
  }
  // The entry that took its place is selected, or the last one.
  return deleteentry(sel, numentries <= 1 ? -1 : sel == numentries - 1 ? sel - 1 : sel);
}

int64_t getmatchitem(std::string_view text, int64_t start) {
  if (text.empty() || !validmonth(period)) return -1;
  if (start < 0) start = 0;
  const int64_t n = clamptomonthcapacity(numentries);
  for (int64_t i = start; i < n; ++i) {
    const vz::ONEENTRY e = std::as_const(mydf).stuff(getstuffindex(period, i));
    if (macromancontainsnocase(e.thecomment(), text) || macromancontainsnocase(e.checknum(), text))
      return i;
  }
  return -1;
}

std::string nomatchsign(std::string_view text, bool afterselected) {
  return std::string(afterselected ? "No entry after the selected one holds \u201c" : "No entry of this month holds \u201c") +
         std::string(text) + "\u201d";
}

void adjustmovecopyitems() {
  auto& menu = platform::menuView();
  for (int64_t k = 1; k <= 12; ++k) {
    menu.setItemEnabled(moveitem(k), true);
    menu.setItemEnabled(copyitem(k), true);
  }
  if (validmonth(period)) {
    menu.setItemEnabled(moveitem(period), false);
    menu.setItemEnabled(copyitem(period), false);
  }
}

}  // namespace CXM
