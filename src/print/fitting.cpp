#include "print/fitting.h"

#include <algorithm>

namespace print {
namespace {

template <class Fits>
double stepdown(platform::Graphics& g, double size, Fits fits) {
  g.setTextSize(size);
  while (size - kSizeStep >= kSmallestSize && !fits()) {
    size -= kSizeStep;
    g.setTextSize(size);
  }
  return size;
}

}  // namespace

double fittextsize(platform::Graphics& g, double size, const std::vector<std::string>& texts,
                   double room) {
  return stepdown(g, size, [&] {
    return std::all_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return g.textWidth(t) <= room; });
  });
}

double fittextsize(platform::Graphics& g, double size, std::string_view text, double room) {
  return stepdown(g, size, [&] { return g.textWidth(text) <= room; });
}

double roomonpage(const platform::Graphics& g, double x, Anchor anchor) {
  switch (anchor) {
    case Anchor::Left: return g.width() - x;
    case Anchor::Right: return x;
    case Anchor::Centre: return 2 * std::min(x, g.width() - x);
  }
  return 0;
}

void drawonpage(platform::Graphics& g, std::string_view text, double x, double y, Anchor anchor) {
  if (text.empty()) return;
  const double stored = g.textSize();
  if (g.textWidth(text) > roomonpage(g, x, anchor))
    fittextsize(g, stored, text, roomonpage(g, x, anchor));
  const double w = g.textWidth(text);
  const double left = anchor == Anchor::Left ? x : anchor == Anchor::Right ? x - w : x - w / 2;
  g.drawText(text, left, y);
  if (g.textSize() != stored) g.setTextSize(stored);
}

}  // namespace print
