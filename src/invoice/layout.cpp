#include "invoice/layout.h"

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

// Every text of the page keeps to the page: one too wide for its place at
// its font's size is drawn smaller (print::drawonpage).  And it stands clear
// of the others: the values, the captions and the title are each drawn at
// their size or, where their lines would run into one another or into what
// stands on the page before them, all of the group at one smaller size
// (print::drawclear).
using Align = print::Anchor;

// A text of the form on the page; x < 0 means "W less that much".
struct Placed {
  FormField field;
  double x, y;
  Align align;
};

std::vector<Placed> valueplaces() {
  std::vector<Placed> v = {
      {DateText, 395, 70, Align::Left},        {InvoiceNumberText, 395, 90, Align::Left},
      {CustomerNumberText, 395, 110, Align::Left}, {SalespersonText, 10, 317, Align::Left},
      {ShippedViaText, 140, 317, Align::Left},  {TermsText, 290, 317, Align::Left},
  };
  for (int k = 0; k < 4; ++k) v.push_back({BillToText(k), 10, 195.0 + 15 * k, Align::Left});
  for (int k = 0; k < 4; ++k) v.push_back({ShipToText(k), 295, 195.0 + 15 * k, Align::Left});
  for (int i = 0; i < kFormLines; ++i) {
    v.push_back({DescriptionText(i), 10, 410.0 + 15 * i, Align::Left});
    v.push_back({AmountText(i), -7, 410.0 + 15 * i, Align::Right});
  }
  v.push_back({TotalLineText, 10, 630, Align::Left});
  v.push_back({TotalAmountText, -7, 630, Align::Right});
  return v;
}

constexpr std::array<Placed, 9> kCaptionPlaces = {{
    {DateTitleText, 294, 71, Align::Left},
    {InvoiceNumberTitleText, 294, 91, Align::Left},
    {CustomerNumberTitleText, 294, 111, Align::Left},
    {BillToTitleText, 10, 162, Align::Left},
    {ShipToTitleText, 295, 162, Align::Left},
    {SalespersonTitleText, 10, 286, Align::Left},
    {ShippedViaTitleText, 137, 286, Align::Left},
    {TermsTitleText, 290, 286, Align::Left},
    {DescriptionTitleText, 10, 360, Align::Left},
}};

void drawplaced(platform::Graphics& g, const InvoiceForm& form, const Placed& p) {
  const double x = p.x < 0 ? g.width() + p.x : p.x;
  const std::string text = CXM::asstored(form[p.field]);
  print::drawonpage(g, text, x, p.y, p.align);
}

}  // namespace

void drawinvoicepage(platform::Graphics& g, const InvoiceForm& form, const CXM::BigDataFork& df,
                     const CXM::ThePrefsStruct& ps, const platform::Picture* logo) {
  const double W = g.width(), H = g.height();
  const Shades shades = shadesof(df);
  for (size_t i = 0; i < kInvoiceAreas.size(); ++i) {
    const InvoiceArea& a = kInvoiceAreas[i];
    const double w = a.width < 0 ? W + a.width : a.width;
    const double h = a.height < 0 ? H + a.height : a.height;
    g.setColor(shades[i]);
    g.fillRect(a.left, a.top, w, h);
    if (i == 0) continue;
    CXM::setblackcolor(g);
    g.drawRect(a.left, a.top, w, h);
  }

  std::vector<print::TextBox> placed;
  drawcompanyblock(g, 2, 2, companyblockof(df), logo, placed);
  CXM::setblackcolor(g);

  g.setFont(CXM::domydef(ps.FixedWidthFontName()));
  g.setTextSize(ps.invoicedataprintsize());
  print::drawclear(g, ps.invoicedataprintsize(), [&](platform::Graphics& m) {
    for (const Placed& p : valueplaces()) drawplaced(m, form, p);
  }, placed);

  g.setFont(CXM::domydef(ps.InvoiceFieldNamePrintFont()));
  g.setTextSize(ps.invoicefieldnameprintsize());
  print::drawclear(g, ps.invoicefieldnameprintsize(), [&](platform::Graphics& m) {
    for (const Placed& p : kCaptionPlaces) drawplaced(m, form, p);
  }, placed);

  g.setFont("Helvetica");
  g.setTextSize(24);
  print::drawclear(g, 24, [&](platform::Graphics& m) {
    print::drawonpage(m, CXM::asstored(form[DocumentTypeText]), W - 12, 37, Align::Right);
  }, placed);
}

print::JobResult printinvoice(const InvoiceForm& form) {
  return print::printjob(platform::Orientation::Portrait, kInvoiceNeed, [&form](platform::PrintJob& job) {
    const auto logo = documentlogo(CXM::mydf);
    drawinvoicepage(job.page(), form, CXM::mydf, CXM::ps, logo.get());
  });
}

}  // namespace invoice
