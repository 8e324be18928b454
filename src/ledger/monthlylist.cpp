#include "ledger/monthlylist.h"

#include <utility>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/checkmarks.h"
#include "ledger/menustate.h"
#include "ledger/recur.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "platform/sound.h"
#include "platform/views.h"

namespace CXM {
namespace {

using Button = platform::MonthlyView::Button;

bool shrunken() { return ps.shrinkmonthlycomments(); }

int64_t rowcount() { return clamptomonthcapacity(numentries); }

void setheading(platform::MonthlyView& view) {
  view.setListHeading(embedtaxnames(mydf, shrunken() ? kMonthlyHeadingShrunken : kMonthlyHeadingFull));
  view.setListColumns(textlinecolumns(mydf, shrunken()));
}

void addrows(platform::MonthlyView& view) {
  const bool shrink = shrunken();
  const int64_t n = rowcount();
  for (int64_t r = 0; r < n; ++r) {
    view.addRow(getstufftextline(mydf, period, r, false, true, shrink));
    view.setRowChecked(int(r), std::as_const(mydf).stuff(getstuffindex(period, r)).thecheckmark());
  }
  view.setSelectedRow(-1);
}

}  // namespace

void generatethelist(int64_t selectrow) {
  auto& view = platform::monthlyView();
  setheading(view);
  view.deleteAllRows();
  addrows(view);
  view.setButtonEnabled(Button::ClearCheckmarks, getnumcheckedinperiod(period) != 0);

  const int64_t n = rowcount();
  if (selectrow >= 0 && selectrow < n) {
    view.setSelectedRow(int(selectrow));
    if (selectrow == n - 1) view.setScrollPosition(int(selectrow));
  }

  setentrybuttons(selectrow >= 0 && selectrow < n);
  view.changed(platform::Changed::Totals);
}

void setentrybuttons(bool selected) {
  auto& view = platform::monthlyView();
  const bool room = !book().monthisfull();
  view.setButtonEnabled(Button::DeleteItem, selected);
  view.setButtonEnabled(Button::ModifyItem, selected);
  view.setButtonEnabled(Button::Recur, selected && canrecurfrom(period));
  view.setButtonEnabled(Button::NewItem, room);
  view.setButtonEnabled(Button::NewSplitItem, room);
  view.setButtonEnabled(Button::DuplicateItem, selected && room);
}

void regeneratethemonthlylist() {
  auto& view = platform::monthlyView();
  const int selected = view.selectedRow();
  const bool keep = selected >= 0 && selected < rowcount();
  view.deleteAllRows();
  addrows(view);
  setheading(view);
  if (keep) view.setSelectedRow(selected);
}

void doperiodchange(bool click) {
  numentries = numentriesinperiod(period);
  figuretotalstodate(period);
  generatethelist(-1);
  setwindowtitle();
  checkmonthmenu();
  if (click && ps.soundeffects()) platform::sounds().play("ScoreClick", 25);
  auto& view = platform::monthlyView();
  view.setButtonEnabled(Button::Left, period != 1);
  view.setButtonEnabled(Button::Right, period != 12);
}

}  // namespace CXM
