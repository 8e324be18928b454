// The printed invoice: one portrait page drawn on platform::Graphics.  W and
// H are the page's printable width and height (g.width(), g.height()) as the
// print job reports them after its print dialog, so a paper changed there is
// followed by the shaded areas and by the right-aligned texts alike.
//
//   areas    eleven shaded rectangles in the document's shading colours, in
//            order, each filled and then (all but the page, area 0) framed
//            in black;
//   block    the company block at (2, 2): the custom picture or seven lines;
//   values   in the preferences' fixed-width print font and size; the 13
//            amounts and the total end at W - 7;
//   captions in the preferences' field-name print font and size; the three
//            of the date area one unit below their values;
//   title    "Helvetica" 24, ending at W - 12, baseline 37.
//
// A text that would run past an edge of the page at its size is drawn at a
// smaller one that keeps it on the page (print::drawonpage).  The values, the
// captions and the title each stand clear of one another and of what the
// page holds before them: where they would not at their size, the whole
// group is drawn at the largest size, half a point at a time, at which they
// do (print::drawclear).
#pragma once

#include <array>

#include "document/cxm.h"
#include "invoice/form.h"
#include "platform/graphics.h"
#include "print/printjob.h"

namespace invoice {

// One shaded area; a negative width or height is "W (or H) less that much".
struct InvoiceArea {
  double left, top, width, height;
};
inline constexpr std::array<InvoiceArea, 11> kInvoiceAreas = {{
    {2, 2, -4, -4},       // 0 page, not framed
    {287, 52, -289, 75},  // 1 date, number and customer
    {2, 142, -4, 30},     // 2 Bill To / Ship To title bar
    {2, 172, -4, 80},     // 3 Bill To / Ship To lines
    {2, 267, 130, 30},    // 4 Salesperson title
    {2, 297, 130, 30},    // 5 Salesperson value
    {132, 267, 150, 30},  // 6 Shipped Via title
    {132, 297, 150, 30},  // 7 Shipped Via value
    {282, 267, -284, 30}, // 8 Terms title
    {282, 297, -284, 30}, // 9 Terms value
    {2, 342, -4, -344},   // 10 description area
}};

// Draws the whole page.  `logo` is the custom picture when the document asks
// for it and it was found (see invoice/logo.h); nullptr prints the text block.
void drawinvoicepage(platform::Graphics& g, const InvoiceForm& form, const CXM::BigDataFork& df,
                     const CXM::ThePrefsStruct& ps, const platform::Picture* logo);

// What the invoice needs of the page: its total line (baseline 630) and the
// description area around it, and an inch of room for the values of the
// date area, which start at 395.  A narrower page would leave them no room
// to be read; a shorter one would lose the total.
inline const print::PageNeed kInvoiceNeed{"The invoice", 395 + 72, 640};

// "Print...": one print job of one page, portrait whatever the user chose,
// drawn from CXM::mydf and CXM::ps on the page the print dialog left, with
// the document's custom picture looked up once the dialogs have closed.  On
// a paper smaller than kInvoiceNeed nothing is printed and the user is told
// which papers it fits on.
print::JobResult printinvoice(const InvoiceForm& form);

}  // namespace invoice
