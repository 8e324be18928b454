// The company block at the top left of a printed invoice: seven centred
// lines of text on a background colour, or the custom company picture in
// their place.  One routine draws it wherever it stands (the invoice page,
// the company info dialog's previews), given its top-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "platform/graphics.h"
#include "print/fitting.h"

namespace invoice {

inline constexpr double kCompanyBlockWidth = 270;
inline constexpr double kCompanyBlockHeight = 125;

// What the text variant of the block shows.  Texts are UTF-8.
struct CompanyBlock {
  // Company name, three address lines, telephone, e-mail, web site.
  std::array<std::string, 7> lines;
  // 0 light gray, 1 light blue, any other value the custom colour.
  int64_t backchoice = 0;
  platform::Color customcolor = 0;
};

// The block as the document holds it (the lines read through domydef).
CompanyBlock companyblockof(const CXM::BigDataFork& df);

// The background colour of the text variant: 0xCCCCCC for choice 0,
// 0x99FFFF for choice 1, the custom colour for any other.
platform::Color companyblockbackground(int64_t backchoice, platform::Color customcolor);

// Baselines of the seven lines below the block's top: 20, 35, 50, 65, then
// 85, 100, 115 (20 between the third address line and the telephone line).
inline constexpr std::array<double, 7> kCompanyLineBaselines = {20, 35, 50, 65, 85, 100, 115};

inline constexpr double kCompanyLineSize = 15;

// The text variant at (left, top): the block filled in its background, framed
// in black, then the seven lines in "System" 15, each centred across the
// block's width on its baseline (empty lines draw nothing; a line wider than
// the room inside the block's frame, or than the surface leaves it, is drawn
// smaller, print::drawinroom).  Where the glyphs of two lines would meet at
// 15 (a tall accented capital under a descender), all seven are drawn at the
// largest size, half a point at a time, at which they stand clear of one
// another and of the texts `placed` holds (print::drawclear); their boxes
// join it.  Leaves the colour black
// and the size 15.
void drawcompanyblocktext(platform::Graphics& g, double left, double top, const CompanyBlock& block,
                          std::vector<print::TextBox>& placed);
void drawcompanyblocktext(platform::Graphics& g, double left, double top, const CompanyBlock& block);

// The picture variant at (left, top): a picture no larger than the block is
// drawn at its own size centred in it (fractional positions kept); a larger
// one (wider or higher) shows its top-left 270 x 125 unscaled at (left, top),
// the rest cut off.  Then the block is framed in black.  No background fill.
void drawcompanyblockpicture(platform::Graphics& g, double left, double top,
                             const platform::Picture& picture);

// The block as it prints: the picture variant when `logo` is given, else the
// text variant, whose lines' boxes join `placed`.
void drawcompanyblock(platform::Graphics& g, double left, double top, const CompanyBlock& block,
                      const platform::Picture* logo, std::vector<print::TextBox>& placed);

}  // namespace invoice
