#include "entry/monthbanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/cxm.h"
#include "document/calendar.h"
#include "document/drawing.h"
#include "ledger/book_state.h"

namespace entry {
namespace {

constexpr double kTextSize = 24, kSmallestSize = 8, kBaseline = 24;
constexpr double kTextMargin = 4;  // between the frame and the text

}  // namespace

void drawmonthbanner(platform::Graphics& g, double w, double h) {
  if (CXM::docflag == 0 || CXM::period < 1 || CXM::period > 12) return;
  constexpr platform::Color black = platform::rgb(0, 0, 0);
  g.setColor(black);
  g.drawRect(0, 0, w, h);
  g.setColor(CXM::mydf.monthcolors(CXM::period - 1));
  g.fillRect(1, 1, w - 2, h - 2);
  g.setColor(black);
  g.setFont("System");
  g.setTextSize(kTextSize);
  g.setBold(true);
  // 24 points, or smaller when the name is wider than the frame leaves room
  // for ("September 2026" in a narrow banner); the text's middle stays where
  // it stands at 24 points.
  const std::string text = CXM::getdstr(CXM::period);
  const double room = w - 2 * kTextMargin;
  double size = kTextSize;
  if (double wide = g.textWidth(text); wide > room && wide > 0) {
    size = std::max(kSmallestSize, std::floor(size * room / wide));
    g.setTextSize(size);
    while (size > kSmallestSize && g.textWidth(text) > room) g.setTextSize(--size);
  }
  const double baseline = kBaseline - (kTextSize - size) * 0.35;
  CXM::centerdrawtextxy(text, 0, baseline, std::trunc(g.width()), g);
}

}  // namespace entry
