#include "entry/monthbanner.h"

#include <cmath>

#include "document/cxm.h"
#include "document/calendar.h"
#include "document/drawing.h"

namespace entry {

void drawmonthbanner(platform::Graphics& g, double w, double h) {
  if (CXM::docflag == 0 || CXM::period < 1 || CXM::period > 12) return;
  constexpr platform::Color black = platform::rgb(0, 0, 0);
  g.setColor(black);
  g.drawRect(0, 0, w, h);
  g.setColor(CXM::mydf.monthcolors(CXM::period - 1));
  g.fillRect(1, 1, w - 2, h - 2);
  g.setColor(black);
  g.setFont("System");
  g.setTextSize(24);
  g.setBold(true);
  CXM::centerdrawtextxy(CXM::getdstr(CXM::period), 0, 24, std::trunc(g.width()), g);
}

}  // namespace entry
