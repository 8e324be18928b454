// The shading of printed invoices: the background colours of its eleven
// shaded areas, loaded into the shading dialog's working colours and saved
// back, the nine preset schemes, random colours, and the dialog's miniature
// of the invoice drawn on Graphics.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/cxm.h"
#include "document/result.h"
#include "platform/graphics.h"
#include "platform/choosers.h"

namespace invoice {

// The shaded areas, in the document's order.
enum Shade : size_t {
  ShadePage,              // page background: the gaps between the areas
  ShadeDate,              // date area
  ShadeBillToTitle,       // Bill To / Ship To title bar
  ShadeBillToLines,       // Bill To / Ship To lines
  ShadeSalespersonTitle,
  ShadeSalesperson,
  ShadeShippedViaTitle,
  ShadeShippedVia,
  ShadeTermsTitle,
  ShadeTerms,
  ShadeDescription,       // the item lines with their amounts
};
inline constexpr size_t kShadeCount = 11;

// One colour (0x00RRGGBB) per area, in the order above.
using Shades = std::array<platform::Color, kShadeCount>;

// The document's shadepage .. shadedescription, as stored.
Shades shadesof(const CXM::BigDataFork& df);
void putshades(CXM::BigDataFork& df, const Shades& shades);
// Puts the colours into the open document and saves it, changed or not;
// saveeverything's result.
CXM::Result saveshades(const Shades& shades);

// The preset schemes: nine, numbered 0 to 8.  Within a scheme the four
// title bars share one colour and the six value areas (the date area among
// them) another.
inline constexpr int64_t kSchemeCount = 9;
Shades shadingscheme(int64_t scheme);
// Sets the colours to scheme `ideaindex` and gives the number of the scheme
// to apply next: one more, 0 after the last.
int64_t applyscheme(Shades& shades, int64_t ideaindex);

// Every area in 0xFFFFFF.
Shades whiteshades();

// A random opaque colour per area, in area order: three draws each (red,
// green, blue), each component the integer part of r x 255, so 0 to 254.
Shades randomshades(platform::RandomSource& source);

// A line of sample text in the miniature: its left end and baseline.
struct SampleLine {
  double x, y;
  std::string text;
  bool operator==(const SampleLine&) const = default;
};

// The sample lines of an area's canvas ("Courier" 14); `today` is the date
// shown in the date area.  The page background has none.
std::vector<SampleLine> shadesamplelines(Shade area, std::string_view today);

// An area of the miniature on the whole of g: filled in its colour, framed
// in black, its sample lines in black "Courier" 14.
void drawshadearea(platform::Graphics& g, Shade area, platform::Color color, std::string_view today);
// A gap strip: the whole of g in the page colour, no frame.
void drawshadestrip(platform::Graphics& g, platform::Color pagecolor);
// The company area: the company block's background as the document holds
// it (choice and custom colour), framed, with a note that points to the
// company info dialog.
void drawshadecompanyarea(platform::Graphics& g, int64_t backchoice, platform::Color customcolor);

}  // namespace invoice
