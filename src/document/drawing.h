// Colour setters and small drawing routines on a graphics context.
#pragma once

#include <string_view>

#include "platform/graphics.h"

namespace CXM {

void setblackcolor(platform::Graphics& g);  // RGB 000000
void setredcolor(platform::Graphics& g);    // RGB FF0000
void setgreencolor(platform::Graphics& g);  // RGB 00FF00
void setbluecolor(platform::Graphics& g);   // RGB 0000FF
void setgraycolor(platform::Graphics& g);   // RGB CCCCCC
void setcyancolor(platform::Graphics& g);   // RGB 99FFFF
void setwhitecolor(platform::Graphics& g);  // RGB FFFFFF

// Fill / frame the rectangle between the corners (left, top) and (right,
// bottom), in the current colour; corners the wrong way round are swapped.
void myfillrect(platform::Graphics& g, double left, double top, double right, double bottom);
void mydrawrect(platform::Graphics& g, double left, double top, double right, double bottom);
// Text centred in the column from `left`, `width` wide, baseline at y.
void centerdrawtextxy(std::string_view text, double left, double y, double width,
                      platform::Graphics& g);
// Picture at its own size centred in the rectangle (0, 0, w, h).
void centerdrawpictinrect(platform::Graphics& g, const platform::Picture& pic, double w, double h);

}  // namespace CXM
