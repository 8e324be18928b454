// Keeping text on the page.  A printout drawn at its stored text size may
// hold a line wider than the room the page leaves it (a long company name,
// a full-width column listing on portrait paper).  Such a line, or the whole
// printout, is drawn at a smaller size instead: the size steps down from the
// stored one, half a point at a time, until the text fits.  Nothing is cut
// or wrapped, and the stored size stays the largest size used.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace print {

// The step and the floor of the step-down, in points.
inline constexpr double kSizeStep = 0.5;
inline constexpr double kSmallestSize = 1;

// Sets g's text size to the largest of size, size - kSizeStep, ... (not
// below kSmallestSize) at which every text measures at most `room`, and
// returns it.  Texts that fit at `size` leave it unchanged.
double fittextsize(platform::Graphics& g, double size, const std::vector<std::string>& texts,
                   double room);
double fittextsize(platform::Graphics& g, double size, std::string_view text, double room);

// For a printout whose texts stand where its fixed layout puts them, line
// under line: the largest of size, size - kSizeStep, ... (not below
// kSmallestSize) at which every text that `drawpages` draws, set to that size
// on g, lies within the page (0 .. g.width(), 0 .. g.height(), ascent above
// and the rest of a line below its baseline).  `drawpages` draws every page
// of the printout on the context it is given, which only measures; g's font,
// size and bold are as before afterwards.
double fitpagessize(platform::Graphics& g, double size,
                    const std::function<void(platform::Graphics&)>& drawpages);

// Where x stands on a drawn text: its left end, its right end or its middle.
enum class Anchor { Left, Right, Centre };

// The room a text anchored at x has between the page's two edges (0 and
// g.width()): from x to the right edge, from the left edge to x, or twice
// the nearer of the two for a centred text.
double roomonpage(const platform::Graphics& g, double x, Anchor anchor);

// Draws text anchored at x on baseline y in g's font, at g's size when it
// stays on the page there and otherwise at the size fittextsize gives for
// its room; g's size is put back afterwards.  The empty text draws nothing.
void drawonpage(platform::Graphics& g, std::string_view text, double x, double y, Anchor anchor);

}  // namespace print
