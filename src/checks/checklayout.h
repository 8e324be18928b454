// The printed check (the check and its two stubs on one page) and the
// check window's preview, drawn on a graphics context.  The font is the
// preferences' check font; the check uses the check size, the stubs 10
// points.  A part whose items' glyphs would meet at its size (the address
// lines too high for their step, a long pay-to line into the amount) has
// them all drawn at the largest size, half a point at a time, at which they
// stand clear (print::drawclear); an item too wide for its room on the check
// (from its place to the check's left or right edge; the date's on the check
// from the form's "DATE" beside it) is drawn smaller alone.
// The preview shows the check as it prints: its items at the preview's own
// places, each at the size it takes on paper.
#pragma once

#include <string>
#include <string_view>

#include "checks/checkdata.h"
#include "platform/graphics.h"

namespace checks {

// One part of the printed sheet is 252 points high: the check at y 0, the
// stubs at 252 and 504.
inline constexpr double kPartHeight = 252;
inline constexpr double kStubTextSize = 10;
// The right edge of the check and of each stub: the date and the amount end
// there, and no item runs past it.
inline constexpr double kCheckWidth = 565;

// The size the check's items print at (before any of them is made smaller
// alone to fit its room), measured in g's metrics; sets g's font to the
// check font.
double checkitemsize(platform::Graphics& g, const CheckData& check);

// The check (part 0) at the top of the page.
void drawcheck(platform::Graphics& g, const CheckData& check);
// Stub 2 or 3 (part 1 or 2): the picture and the check's items, or with Ink
// Saver seven labelled lines of text.
void drawstub(platform::Graphics& g, const CheckData& check, int part, bool inksaver,
              const platform::Picture& demo);
// The whole page: the check, then both stubs.
void drawcheckpage(platform::Graphics& g, const CheckData& check, bool inksaver,
                   const platform::Picture& demo);

// The preview on the check window's canvas: the check form picture, a
// frame around the canvas, and the check's items at the preview's places,
// in the check font at the sizes they print at.  The canvas measures text as
// the paper does (its fonts the printer's: Liberation Mono for "Courier").
void drawcheckpreview(platform::Graphics& g, const CheckData& check, const platform::Picture& form);

}  // namespace checks
