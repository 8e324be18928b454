#include "invoice/layout.h"

#include <algorithm>

#include "document/drawing.h"
#include "document/textmoney.h"
#include "invoice/companyblock.h"
#include "invoice/logo.h"
#include "invoice/printtext.h"
#include "invoice/shading.h"
#include "print/fitting.h"
#include "ledger/book_state.h"

namespace invoice {
namespace {

// Each shaded area is filled with the document's shade of the same index.
static_assert(kInvoiceAreas.size() == kShadeCount);

// Every text of the form keeps inside the frame of its area: one too wide
// for its room there at its font's size is drawn smaller (print::drawinroom).
// And it stands clear of the others and of the frames' lines: the values,
// the captions and the title are each drawn at their size or, where their
// lines would run into one another, into a frame or into what stands on the
// page before them, all of the group at one smaller size (print::drawclear).
using Align = print::Anchor;

// A text of the form on the page, in area `area` of kInvoiceAreas; x < 0
// means "W less that much".
struct Placed {
  FormField field;
  double x, y;
  Align align;
  size_t area;
};

std::vector<Placed> valueplaces() {
  std::vector<Placed> v = {
      {DateText, 395, 70, Align::Left, 1},        {InvoiceNumberText, 395, 90, Align::Left, 1},
      {CustomerNumberText, 395, 110, Align::Left, 1}, {SalespersonText, 10, 317, Align::Left, 5},
      {ShippedViaText, 140, 317, Align::Left, 7},  {TermsText, 290, 317, Align::Left, 9},
  };
  for (int k = 0; k < 4; ++k) v.push_back({BillToText(k), 10, 195.0 + 15 * k, Align::Left, 3});
  for (int k = 0; k < 4; ++k) v.push_back({ShipToText(k), 295, 195.0 + 15 * k, Align::Left, 3});
  for (int i = 0; i < kFormLines; ++i) {
    v.push_back({DescriptionText(i), 10, 410.0 + 15 * i, Align::Left, 10});
    v.push_back({AmountText(i), -7, 410.0 + 15 * i, Align::Right, 10});
  }
  v.push_back({TotalLineText, 10, 630, Align::Left, 10});
  v.push_back({TotalAmountText, -7, 630, Align::Right, 10});
  return v;
}

constexpr std::array<Placed, 9> kCaptionPlaces = {{
    {DateTitleText, 294, 71, Align::Left, 1},
    {InvoiceNumberTitleText, 294, 91, Align::Left, 1},
    {CustomerNumberTitleText, 294, 111, Align::Left, 1},
    {BillToTitleText, 10, 162, Align::Left, 2},
    {ShipToTitleText, 295, 162, Align::Left, 2},
    {SalespersonTitleText, 10, 286, Align::Left, 4},
    {ShippedViaTitleText, 137, 286, Align::Left, 6},
    {TermsTitleText, 290, 286, Align::Left, 8},
    {DescriptionTitleText, 10, 360, Align::Left, 10},
}};

// An area's box on a page W x H.
print::TextBox areabox(const InvoiceArea& a, double W, double H) {
  const double w = a.width < 0 ? W + a.width : a.width;
  const double h = a.height < 0 ? H + a.height : a.height;
  return {a.left, a.top, a.left + w, a.top + h};
}

// The room inside the frames (lines `pen` wide) of the page W x H.
struct Frames {
  double W, H, pen;
};

// A text drawn at its place, in the room its area leaves it; a text whose
// line holds a text anchored at its right end (a line's amount) keeps a
// blank before that one.
void drawplaced(platform::Graphics& g, const InvoiceForm& form, const Placed& p, const Frames& f,
                const std::vector<Placed>& row = {}) {
  const double x = p.x < 0 ? f.W + p.x : p.x;
  const print::TextBox box = areabox(kInvoiceAreas[p.area], f.W, f.H);
  const double inside = box.left + f.pen;
  double room = print::roomwithin(box.right - f.pen - inside, x - inside, p.align);
  if (p.align == Align::Left)
    for (const Placed& r : row) {
      const std::string after = CXM::asstored(form[r.field]);
      if (r.align != Align::Right || r.y != p.y || r.area != p.area || after.empty()) continue;
      const double right = r.x < 0 ? f.W + r.x : r.x;
      room = std::max(0.0, std::min(room, right - g.textWidth(after) - g.textWidth(" ") - x));
    }
  print::drawinroom(g, CXM::asstored(form[p.field]), x, p.y, p.align, room);
}

}  // namespace

void drawinvoicepage(platform::Graphics& g, const InvoiceForm& form, const CXM::BigDataFork& df,
                     const CXM::ThePrefsStruct& ps, const platform::Picture* logo) {
  const double W = g.width(), H = g.height();
  const Frames frames{W, H, g.penSize()};
  const Shades shades = shadesof(df);
  std::vector<print::TextBox> placed;
  for (size_t i = 0; i < kInvoiceAreas.size(); ++i) {
    const print::TextBox a = areabox(kInvoiceAreas[i], W, H);
    g.setColor(shades[i]);
    g.fillRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
    if (i == 0) continue;
    CXM::setblackcolor(g);
    g.drawRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
    // The frame's four lines: no text may run into them.
    const double p = frames.pen;
    placed.insert(placed.end(), {{a.left, a.top, a.right, a.top + p},
                                 {a.left, a.bottom - p, a.right, a.bottom},
                                 {a.left, a.top, a.left + p, a.bottom},
                                 {a.right - p, a.top, a.right, a.bottom}});
  }

  drawcompanyblock(g, 2, 2, companyblockof(df), logo, placed);
  CXM::setblackcolor(g);

  g.setFont(CXM::domydef(ps.FixedWidthFontName()));
  g.setTextSize(ps.invoicedataprintsize());
  print::drawclear(g, ps.invoicedataprintsize(), [&](platform::Graphics& m) {
    const std::vector<Placed> values = valueplaces();
    for (const Placed& p : values) drawplaced(m, form, p, frames, values);
  }, placed);

  g.setFont(CXM::domydef(ps.InvoiceFieldNamePrintFont()));
  g.setTextSize(ps.invoicefieldnameprintsize());
  print::drawclear(g, ps.invoicefieldnameprintsize(), [&](platform::Graphics& m) {
    for (const Placed& p : kCaptionPlaces) drawplaced(m, form, p, frames);
  }, placed);

  g.setFont("Helvetica");
  g.setTextSize(24);
  print::drawclear(g, 24, [&](platform::Graphics& m) {
    // Right of the company block's frame.
    const double right = W - 12, left = 2 + kCompanyBlockWidth;
    print::drawinroom(m, CXM::asstored(form[DocumentTypeText]), right, 37, Align::Right,
                      std::max(0.0, right - left));
  }, placed);
}

print::JobResult printinvoice(const InvoiceForm& form) {
  return print::printjob(platform::Orientation::Portrait, kInvoiceNeed, [&form](platform::PrintJob& job) {
    const auto logo = documentlogo(CXM::mydf);
    drawinvoicepage(job.page(), form, CXM::mydf, CXM::ps, logo.get());
  });
}

}  // namespace invoice
