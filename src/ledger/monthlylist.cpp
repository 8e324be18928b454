#include "ledger/monthlylist.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
  std::vector<platform::MonthlyView::Row> rows;
  rows.reserve(size_t(std::max<int64_t>(n, 0)));
  for (int64_t r = 0; r < n; ++r)
    rows.push_back({getstufftextline(mydf, period, r, false, true, shrink),
                    std::as_const(mydf).stuff(getstuffindex(period, r)).thecheckmark()});
  view.addRows(rows);
  view.setSelectedRow(-1);
}

// What a rebuild ends with, its rows in place: row `selectrow` selected
// (and scrolled to when it is the last), the buttons set, the totals strip
// told.
void endlist(platform::MonthlyView& view, int64_t selectrow) {
  view.setButtonEnabled(Button::ClearCheckmarks, getnumcheckedinperiod(period) != 0);
  const int64_t n = rowcount();
  if (selectrow >= 0 && selectrow < n) {
    view.setSelectedRow(int(selectrow));
    if (selectrow == n - 1) view.setScrollPosition(int(selectrow));
  }
  setentrybuttons(selectrow >= 0 && selectrow < n);
  view.changed(platform::Changed::Totals);
}

// More rows changed than this, the list is rebuilt whole.
constexpr int kMostChangedRows = 16;

// One step through the rows: a row of the list kept, taken out, or a row of
// the month now put in.
enum class Step { Keep, Out, In };

// The fewest rows taken out and put in that turn `was` into `now`, as steps
// from the first row (the shortest edit, walked diagonal by diagonal);
// nothing when that takes more than `most`.
std::optional<std::vector<Step>> fewestchanges(const std::vector<vz::ONEENTRY>& was,
                                               const std::vector<vz::ONEENTRY>& now, int most) {
  const int n = int(was.size()), m = int(now.size());
  int head = 0, tail = 0;
  while (head < n && head < m && was[size_t(head)] == now[size_t(head)]) ++head;
  while (tail < n - head && tail < m - head && was[size_t(n - 1 - tail)] == now[size_t(m - 1 - tail)]) ++tail;
  const int a = n - head - tail, b = m - head - tail;
  auto same = [&](int x, int y) { return was[size_t(head + x)] == now[size_t(head + y)]; };
  const int limit = std::min(most, a + b), offset = limit + 1;
  // reach[offset + k]: how far along `was` the walk got on diagonal k.
  std::vector<int> reach(size_t(2 * limit + 3), 0);
  std::vector<std::vector<int>> rounds;  // reach before each round
  int found = -1;
  for (int d = 0; d <= limit && found < 0; ++d) {
    rounds.push_back(reach);
    for (int k = -d; k <= d; k += 2) {
      const bool in = k == -d || (k != d && reach[size_t(offset + k - 1)] < reach[size_t(offset + k + 1)]);
      int x = in ? reach[size_t(offset + k + 1)] : reach[size_t(offset + k - 1)] + 1, y = x - k;
      while (x < a && y < b && same(x, y)) ++x, ++y;
      reach[size_t(offset + k)] = x;
      if (x >= a && y >= b) {
        found = d;
        break;
      }
    }
  }
  if (found < 0) return std::nullopt;
  // Back from the end, one change a round.
  std::vector<Step> steps(size_t(tail), Step::Keep);
  int x = a, y = b;
  for (int d = found; d > 0; --d) {
    const std::vector<int>& before = rounds[size_t(d)];
    const int k = x - y;
    const bool in = k == -d || (k != d && before[size_t(offset + k - 1)] < before[size_t(offset + k + 1)]);
    const int fromk = in ? k + 1 : k - 1, fromx = before[size_t(offset + fromk)], fromy = fromx - fromk;
    for (; x > fromx + (in ? 0 : 1); --x, --y) steps.push_back(Step::Keep);
    steps.push_back(in ? Step::In : Step::Out);
    x = fromx;
    y = fromy;
  }
  steps.insert(steps.end(), size_t(x + head), Step::Keep);
  std::reverse(steps.begin(), steps.end());
  return steps;
}

// Walks the steps through the list: a row taken out where another is put
// in is set anew in its place.
void changerows(platform::MonthlyView& view, const std::vector<Step>& steps) {
  const bool shrink = shrunken();
  auto show = [&](int row, int64_t entry, bool anew) {
    const std::string text = getstufftextline(mydf, period, entry, false, true, shrink);
    if (anew) view.setRowText(row, text);
    else view.insertRow(row, text);
    view.setRowChecked(row, std::as_const(mydf).stuff(getstuffindex(period, entry)).thecheckmark());
  };
  int row = 0;
  int64_t entry = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step step = steps[i];
    const bool paired = i + 1 < steps.size() && step != Step::Keep && steps[i + 1] != Step::Keep && steps[i + 1] != step;
    if (step == Step::Keep) {
      ++row, ++entry;
    } else if (paired) {
      show(row++, entry++, true);
      ++i;
    } else if (step == Step::Out) {
      view.removeRow(row);
    } else {
      show(row++, entry++, false);
    }
  }
}

}  // namespace

void generatethelist(int64_t selectrow) {
  auto& view = platform::monthlyView();
  // Emptied first, so that the new heading is not measured against the old rows.
  view.deleteAllRows();
  setheading(view);
  addrows(view);
  endlist(view, selectrow);
}

ShownEntries shownentries() {
  ShownEntries shown{period, platform::monthlyView().rowCount(), {}};
  if (period < 1 || period > 12) return shown;
  const int64_t n = rowcount();
  shown.entries.reserve(size_t(n));
  for (int64_t i = 0; i < n; ++i) shown.entries.push_back(std::as_const(mydf).stuff(getstuffindex(period, i)));
  return shown;
}

void updatethelist(const ShownEntries& before, int64_t selectrow, bool fromtop) {
  auto& view = platform::monthlyView();
  std::optional<std::vector<Step>> steps;
  if (before.period == period && period >= 1 && period <= 12 && before.rows == int(before.entries.size()) &&
      view.rowCount() == before.rows)
    steps = fewestchanges(before.entries, shownentries().entries, kMostChangedRows);
  if (steps) {
    changerows(view, *steps);
    // As a rebuild leaves it: no row selected, none current, the list
    // scrolled where it stood.
    view.setSelectedRow(-1);
    endlist(view, selectrow);
  } else {
    generatethelist(selectrow);
  }
  if (fromtop) view.setScrollPosition(0);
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
