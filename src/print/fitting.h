// Keeping text on the page.  A printout drawn at its stored text size may
// hold a line wider than the room the page leaves it (a long company name,
// a full-width column listing on portrait paper).  Such a line, or the whole
// printout, is drawn at a smaller size instead: the size steps down from the
// stored one, half a point at a time, until the text fits.  Nothing is cut
// or wrapped, and the stored size stays the largest size used.  (What fits
// at a size fits at every smaller one: the sizes are searched, not walked.)
// Texts at
// fixed places whose glyphs would meet at the size (lines too near, or texts
// that would run into one another) step down the same way, a block of them
// at a time; where their glyphs stand clear they keep the stored size.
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

// The largest of size - kSizeStep, size - 2 kSizeStep, ... (not below
// kSmallestSize) at which fits(at) holds, or 0 where none does.  What fits
// at a size is taken to fit at every smaller one, so only a few sizes are
// looked at: `guess` (a size worked out from what did not fit; 0 for none)
// and its neighbour first, then halving the sizes left.
double largestbelow(double size, const std::function<bool(double)>& fits, double guess = 0);

// Sets g's text size to the largest of size, size - kSizeStep, ... (not
// below kSmallestSize) at which every text measures at most `room`, and
// returns it.  Texts that fit at `size` leave it unchanged.
double fittextsize(platform::Graphics& g, double size, const std::vector<std::string>& texts,
                   double room);
double fittextsize(platform::Graphics& g, double size, std::string_view text, double room);

// For a printout whose texts stand where its fixed layout puts them, line
// under line: the largest of size, size - kSizeStep, ... (not below
// kSmallestSize) at which the ink of every text that `drawpages` draws, set
// to that size on g, lies within the page (0 .. g.width(), 0 .. g.height():
// across its characters, down its glyphs' reach above and below its
// baseline).  `drawpages` draws every page of the printout on the context it
// is given, which only measures; g's font, size and bold are as before
// afterwards.
double fitpagessize(platform::Graphics& g, double size,
                    const std::function<void(platform::Graphics&)>& drawpages);

// What a printout drawn on a context that only measures came to: the
// smallest size it drew a text at (0 when it drew none), whether the ink
// of any text left the page (across its characters, down the reach of its
// glyphs above and below its baseline).
struct Measured {
  double smallest = 0;
  bool beyond = false;
  std::vector<double> sizes;  // the size of every text with ink, in the order drawn
};
// Runs `draw` on a context that draws nothing, measures in the fonts of
// `fonts` and stands for a page of width x height; fonts' font, size and bold
// are as before afterwards.
Measured measure(platform::Graphics& fonts, double width, double height,
                 const std::function<void(platform::Graphics&)>& draw);

// Texts at fixed places (an invoice's lines, a check's items) stand clear of
// one another when their glyphs do not meet: no two of their ink boxes
// overlap.  A text's box runs across its characters (the blanks at either
// end take no room; a blank text none) and down its ink, from the top of its
// highest glyph to the foot of its lowest (platform::Graphics::textInk), not
// its font's line, whose leading holds room for accents and descenders that
// the text may not have.
struct TextBox {
  double left, top, right, bottom;
};

// The box of `text` drawn in g's font and size with its left end at x and
// its baseline at y.
TextBox inkbox(const platform::Graphics& g, std::string_view text, double x, double y);

// A block of texts at fixed places (a form's values, its captions), drawn
// by `draw` in g's font: the largest of size, size - kSizeStep, ... (not
// below kSmallestSize) at which its texts stand clear of one another and of
// `placed`, the boxes of the texts already on the page (boxes that share no
// more than an edge stand clear).  Where the block's lines stand too near
// for a large size they step down together, and a text that would run into
// another steps its whole block down.  Measures only; g's size is put back.
double clearsize(platform::Graphics& g, double size,
                 const std::function<void(platform::Graphics&)>& draw,
                 const std::vector<TextBox>& placed);

// The block drawn at clearsize's size on g, its boxes added to `placed`;
// returns the size.  g's size is put back afterwards.
double drawclear(platform::Graphics& g, double size,
                 const std::function<void(platform::Graphics&)>& draw,
                 std::vector<TextBox>& placed);

// The distance between the baselines of a listing's lines in g's font and
// size, a whole number of points (the listings step down the page in whole
// points): the font's line height, or more where the glyphs of a line of
// accented capitals and descenders (kTallestLine) would otherwise come
// nearer than kLineGap to the line above, at every size.  It measures ink:
// a listing takes it once for its size, not once a line.
inline constexpr const char* kTallestLine = "\u00C9\u00C0\u00C7gjpy|";
inline constexpr double kLineGap = 0.25;
double linestep(const platform::Graphics& g);

// Where x stands on a drawn text: its left end, its right end or its middle.
enum class Anchor { Left, Right, Centre };

// The room a text anchored at x has between 0 and `right` (the page's right
// edge, or the edge of a form narrower than the page), x taken as it lies
// between them (an anchor past an edge is moved onto it: no room where there
// is no page): from x to the right edge, from the left edge to x, or twice
// the nearer of the two for a centred text.
double roomwithin(double right, double x, Anchor anchor);
// The same between the page's two edges (0 and g.width()).
double roomonpage(const platform::Graphics& g, double x, Anchor anchor);

// Draws text anchored at x on baseline y in g's font, at g's size when it
// measures at most `room` there and otherwise at the size fittextsize gives
// for it; g's size is put back afterwards.  The empty text draws nothing.
void drawinroom(platform::Graphics& g, std::string_view text, double x, double y, Anchor anchor,
                double room);

// Draws text anchored at x on baseline y so that it stays on the page: an
// anchor past an edge is moved onto it, and the text is drawn at g's size or
// smaller to fit its room there (drawinroom, roomonpage).
void drawonpage(platform::Graphics& g, std::string_view text, double x, double y, Anchor anchor);

}  // namespace print
