/*
 * Moves the twelve month colours between the open document and a working array that callers can
 * change freely, since the document is altered only by savemonthcolors.
 */
#include "settings/colors.h"

#include "document/cxm.h"
#include "document/docfile.h"
#include "document/tables.h"
#include "ledger/book_state.h"
#include "platform/choosers.h"
#include "platform/views.h"

namespace settings {

MonthColors getmonthcolors() {
  MonthColors c{};
  for (int i = 0; i < 12; ++i) c[size_t(i)] = CXM::mydf.monthcolors(i);
  return c;
}

MonthColors defaultmonthcolors() {
  MonthColors c{};
  for (int i = 0; i < 12; ++i) c[size_t(i)] = CXM::monthcolors[i];
  return c;
}

platform::Color randomcolor(double r, double g, double b) {
  auto channel = [](double x) { return int(x * 255); };
  return platform::rgb(channel(r), channel(g), channel(b));
}

MonthColors randommonthcolors() {
  MonthColors c{};
  auto& source = platform::randomSource();
  for (auto& colour : c) {
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const double r = source.next();
    const double g = source.next();
    const double b = source.next();
    colour = randomcolor(r, g, b);
  }
  return c;
}

std::optional<platform::Color> choosecolor(platform::Color current) {
  return platform::colorChooser().chooseColor(current, "");
}

CXM::Result savemonthcolors(const MonthColors& colors) {
  for (int i = 0; i < 12; ++i) CXM::mydf.setmonthcolors(i, colors[size_t(i)]);
  const CXM::Result saved = CXM::saveeverything();
  // The view is told even when the save failed, because the open document already holds the new
  // colours.
  platform::monthlyView().changed(platform::Changed::Banner | platform::Changed::Indicator);
  return saved;
}

}  // namespace settings
