// Keeping text on the page.  A printout drawn at its stored text size may
// hold a line wider than the room the page leaves it (a long company name,
// a full-width column listing on portrait paper).  Such a line, or the whole
// printout, is drawn at a smaller size instead: the size steps down from the
// stored one, half a point at a time, until the text fits.  Nothing is cut
// or wrapped, and the stored size stays the largest size used.  Texts at
// fixed places whose lines are too near for the size, or that would run into
// one another, step down the same way, a block of them at a time.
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

// Texts at fixed places (an invoice's lines, a check's items) stand clear of
// one another when no two of their boxes overlap.  A text's box runs across
// its characters (the blanks at either end take no room; a blank text none)
// and down from its ascent above its baseline to the end of its line
// (textHeight() below the box's top).
struct TextBox {
  double left, top, right, bottom;
};

// Lines stand at whole points: a listing's lines one line height apart, each
// baseline truncated, may stand up to a point nearer than their height.  Two
// lines that share less than this much of their height still stand clear
// (the height holds the room for accents above and descenders below).
inline constexpr double kLineShare = 1;

// A block of texts at fixed places (a form's values, its captions), drawn
// by `draw` in g's font, at one size: the largest of size, size - kSizeStep,
// ... (not below kSmallestSize) at which its texts stand clear of one
// another and of `placed`, the boxes of the texts already on the page: no
// two boxes share more than an edge across and kLineShare or more down.
// Where the block's lines stand too near for a large size they step down
// together, and a text that would run into another steps its whole block
// down.  Draws the block at that size on g, adds its boxes to `placed` and
// returns the size; g's size is put back afterwards.
double drawclear(platform::Graphics& g, double size,
                 const std::function<void(platform::Graphics&)>& draw,
                 std::vector<TextBox>& placed);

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
