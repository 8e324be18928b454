/*
 * Draws on the caller's graphics context and keeps no state of its own; a colour setter changes
 * the context's current colour, so it must run before the rectangle routine that uses it.
 */
#include "document/drawing.h"

#include <algorithm>
#include <cmath>

namespace CXM {

void setblackcolor(platform::Graphics& g) { g.setColor(0x000000); }
void setredcolor(platform::Graphics& g) { g.setColor(0xFF0000); }
void setgreencolor(platform::Graphics& g) { g.setColor(0x00FF00); }
void setbluecolor(platform::Graphics& g) { g.setColor(0x0000FF); }
void setgraycolor(platform::Graphics& g) { g.setColor(0xCCCCCC); }
void setcyancolor(platform::Graphics& g) { g.setColor(0x99FFFF); }
void setwhitecolor(platform::Graphics& g) { g.setColor(0xFFFFFF); }

// Corners given the wrong way round (a bar below the zero line has its
// "bottom" above its "top") still mean the area between them.
void myfillrect(platform::Graphics& g, double left, double top, double right, double bottom) {
  // The context takes a corner and a size: top 100 with bottom 80 becomes y 80, height 20.
  g.fillRect(std::min(left, right), std::min(top, bottom), std::abs(right - left),
             std::abs(bottom - top));
}

void mydrawrect(platform::Graphics& g, double left, double top, double right, double bottom) {
  g.drawRect(std::min(left, right), std::min(top, bottom), std::abs(right - left),
             std::abs(bottom - top));
}

void centerdrawtextxy(std::string_view text, double left, double y, double width,
                      platform::Graphics& g) {
  // A 40-wide text in a 100-wide column from 10 starts at 40; wider text overhangs both sides
  // equally.
  g.drawText(text, left + (width - g.textWidth(text)) / 2.0, y);
}

void centerdrawpictinrect(platform::Graphics& g, const platform::Picture& pic, double w, double h) {
  // A picture larger than w or h gets a negative offset, which keeps its middle on the
  // rectangle's.
  g.drawPicture(pic, (w - pic.width()) / 2.0, (h - pic.height()) / 2.0);
}

}  // namespace CXM
