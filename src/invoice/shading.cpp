/*
 * Moves the invoice's area colours between the document and a plain array, fills that array from
 * presets or random draws, and paints the dialog's miniature. The array index is the Shade value
 * throughout, and it also selects the accessor in kShadeFields and the colour group in groupof.
 * Changes to a Shades array stay out of the document until putshades or saveshades writes them;
 * only saveshades goes on to save the file.
 */
#include "invoice/shading.h"

#include <cmath>

#include "document/docfile.h"
#include "invoice/appearance.h"
#include "invoice/companyblock.h"
#include "ledger/book_state.h"

namespace invoice {
namespace {

using Getter = uint32_t (CXM::BigDataFork::*)() const;
using Setter = void (CXM::BigDataFork::*)(int64_t);
struct ShadeField {
  Getter get;
  Setter set;
};

#define VZ_SHADE(name) ShadeField{&CXM::BigDataFork::name, &CXM::BigDataFork::set##name}
// Entry i must belong to Shade value i: shadesof and putshades pair them by position alone, so a
// swapped entry would still compile but read and write another area's colour.
constexpr ShadeField kShadeFields[kShadeCount] = {
    VZ_SHADE(shadepage),          VZ_SHADE(shadedate),        VZ_SHADE(shadebilltotitle),
    VZ_SHADE(shadebilltolines),   VZ_SHADE(shadesalesmantitle), VZ_SHADE(shadesalesman),
    VZ_SHADE(shadeshippedviatitle), VZ_SHADE(shadeshippedvia), VZ_SHADE(shadetermstitle),
    VZ_SHADE(shadeterms),         VZ_SHADE(shadedescription),
};
#undef VZ_SHADE

enum class Group { Background, Title, Value };

// Tells which of a scheme's three colours an area takes. An area added to Shade without a case
// here falls to the default and is coloured as a value area.
constexpr Group groupof(size_t area) {
  switch (area) {
    case ShadePage:
      return Group::Background;
    case ShadeBillToTitle:
    case ShadeSalespersonTitle:
    case ShadeShippedViaTitle:
    case ShadeTermsTitle:
      return Group::Title;
    default:
      return Group::Value;
  }
}

struct Scheme {
  platform::Color background, titles, values;
};
constexpr Scheme kSchemes[kSchemeCount] = {
    {0xCCCCCC, 0xCCCCCC, 0xCCCCCC}, {0xFFFFFF, 0xCCCCCC, 0xCCCCCC}, {0xCCCCCC, 0xFFFFFF, 0xFFFFFF},
    {0xCCCCCC, 0xAAFFFF, 0xAAFFFF}, {0xFFFFFF, 0xCCCCCC, 0xFFCC99}, {0xFFFFFF, 0xCCCCCC, 0xCCCCFF},
    {0xFFFFFF, 0xCCCCCC, 0xFFCCCC}, {0xAAAAAA, 0xCCCCFF, 0xCCFFCC}, {0xFFFFFF, 0xCCCCFF, 0xFF9999},
};

// One component from a draw in [0, 1): its integer part of r x 255.  A
// source that strays outside [0, 1) is held to 0 .. 254.
int component(double r) {
  // Written as a negated comparison so that NaN, which fails every ordering test, also gives 0 and
  // never reaches the conversion to int.
  if (!(r >= 0)) return 0;
  const double v = std::trunc(r * 255.0);
  // A draw of 0.5 gives 127.5, cut to 127; a stray 1.0 gives 255 and is held to 254.
  return v > 254 ? 254 : int(v);
}

const std::string kDescriptionLine =
    "This is a typical description area line including an amount  111.11";

}  // namespace

Shades shadesof(const CXM::BigDataFork& df) {
  Shades s{};
  for (size_t i = 0; i < kShadeCount; ++i) s[i] = (df.*kShadeFields[i].get)();
  return s;
}

void putshades(CXM::BigDataFork& df, const Shades& shades) {
  for (size_t i = 0; i < kShadeCount; ++i) (df.*kShadeFields[i].set)(shades[i]);
}

CXM::Result saveshades(const Shades& shades) {
  // The colours go into the record first because saveeverything writes the record as it stands. If
  // the save fails, they stay there in memory and are not rolled back.
  putshades(CXM::mydf, shades);
  return CXM::saveeverything();
}

Shades shadingscheme(int64_t scheme) {
  // Any number outside 0 to 8 falls back to scheme 0, so the table is never read out of bounds.
  const Scheme& s = kSchemes[scheme >= 0 && scheme < kSchemeCount ? scheme : 0];
  Shades out{};
  for (size_t i = 0; i < kShadeCount; ++i) {
    switch (groupof(i)) {
      case Group::Background: out[i] = s.background; break;
      case Group::Title: out[i] = s.titles; break;
      case Group::Value: out[i] = s.values; break;
    }
  }
  return out;
}

int64_t applyscheme(Shades& shades, int64_t ideaindex) {
  shades = shadingscheme(ideaindex);
  const int64_t next = ideaindex + 1;
  // After scheme 8 the next would be 9, so it wraps to 0. An index of -5 applies scheme 0 and also
  // gives 0 rather than -4.
  return next > kSchemeCount - 1 || next < 0 ? 0 : next;
}

Shades whiteshades() {
  Shades s{};
  s.fill(0xFFFFFF);
  return s;
}

Shades randomshades(platform::RandomSource& source) {
  Shades s{};
  for (auto& color : s) {
    // The three draws are separate statements because C++ leaves the evaluation order of function
    // arguments open; drawn inside the rgb call, red, green and blue could take each other's
    // values from the same source.
    const int r = component(source.next());
    const int g = component(source.next());
    const int b = component(source.next());
    color = platform::rgb(r, g, b);
  }
  return s;
}

std::vector<SampleLine> shadesamplelines(Shade area, std::string_view today) {
  switch (area) {
    case ShadePage:
      return {};
    case ShadeDate:
      return {{5, 20, "Date:           " + std::string(today)},
              {5, 35, "Invoice#:       123456789012345"},
              {5, 50, "Customer#:      123456789012345"}};
    case ShadeBillToTitle:
      return {{5, 20, "Bill To:                          Ship To:"}};
    case ShadeBillToLines:
      return {{5, 16, "John Doe                          John Doe"},
              {5, 31, "123 Main Street                   123 Main Street"},
              {5, 46, "Anytown, NH 12345                 Anytown, NH 12345"},
              {5, 61, "USA                               USA"}};
    case ShadeSalespersonTitle:
      return {{5, 20, "Salesperson:"}};
    case ShadeSalesperson:
      return {{5, 20, "123456789012"}};
    case ShadeShippedViaTitle:
      return {{5, 20, "Shipped Via"}};
    case ShadeShippedVia:
      return {{5, 20, "123456789012345"}};
    case ShadeTermsTitle:
      return {{5, 20, "Terms:"}};
    case ShadeTerms:
      return {{5, 20, "12345678901234567890"}};
    case ShadeDescription: {
      std::vector<SampleLine> lines;
      // Baselines run 17 apart, from 17 to 153. The total below sits at 204, twelve steps of 17,
      // which leaves two line places empty between them.
      for (int i = 0; i < 9; ++i) lines.push_back({5, 17.0 * i + 17, kDescriptionLine});
      lines.push_back({5, 204, "Amount Due:                                                  999.99"});
      return lines;
    }
  }
  // Reached only by a value that is none of the enumerators, which gets no sample text.
  return {};
}

void drawshadearea(platform::Graphics& g, Shade area, platform::Color color, std::string_view today) {
  // The swatch is painted before the text so that it does not cover it. No colour is set in
  // between, so the text relies on the one drawcolorswatch leaves in g.
  drawcolorswatch(g, color);
  g.setFont("Courier");
  g.setTextSize(14);
  for (const SampleLine& line : shadesamplelines(area, today)) g.drawText(line.text, line.x, line.y);
}

void drawshadestrip(platform::Graphics& g, platform::Color pagecolor) {
  g.setColor(pagecolor);
  g.fillRect(0, 0, std::floor(g.width()), std::floor(g.height()));
}

void drawshadecompanyarea(platform::Graphics& g, int64_t backchoice, platform::Color customcolor) {
  drawcolorswatch(g, companyblockbackground(backchoice, customcolor));
  g.setFont("Courier");
  g.setTextSize(14);
  g.drawText("To customize this area...", 10, 30);
  g.drawText("please see the...", 10, 50);
  g.drawText("Invoice Company Info dialog", 10, 70);
}

}  // namespace invoice
