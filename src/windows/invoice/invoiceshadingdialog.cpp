/*
 * Builds a miniature invoice from clickable canvases and recolours it through one working array,
 * colors. The constructor creates and wires the canvases and buttons, then loads the document's
 * colours. Clicks and the colour buttons change colors and then ask the canvases concerned to
 * repaint; their paint handlers read colors at that moment, so a change without a repaint request
 * may stay unseen. Only SaveButton_Action hands the colours back to the document.
 */
#include "windows/invoice/invoiceshadingdialog.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "document/cxm.h"
#include "document/drawing.h"
#include "document/prefs.h"
#include "ledger/book.h"
#include "platform/choosers.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "windows/invoice/placed_controls.h"
#include "windows/shared/canvas_widget.h"

namespace {

using namespace invoice;

// The places below are absolute, so the size goes with them: the areas end at 20 + 583 = 603,
// which leaves a right margin of 20 like the left one.
constexpr int kWidth = 623;
constexpr int kHeight = 750;

// Rectangles are in dialog coordinates. The Bill To title covers rows 196 to 227 and its lines
// start at 229, so row 228 stays uncovered as a thin line between them.
struct Place {
  const char* name;
  const char* accessible;
  int left, top, width, height;
};

// The ten areas, by area number (the page background has the strips).
const Place kAreaPlaces[kShadeCount] = {
    {nullptr, nullptr, 0, 0, 0, 0},
    {"DateAreaCanvas", "Date area", 298, 113, 305, 65},
    {"BillToTitleCanvas", "Bill To title bar", 20, 196, 583, 32},
    {"BillToInfoCanvas", "Bill To and Ship To lines", 20, 229, 583, 70},
    {"SalespersonTitleCanvas", "Salesperson title", 20, 316, 126, 30},
    {"SalespersonInfoCanvas", "Salesperson", 20, 347, 126, 30},
    {"ShippedViaTitleCanvas", "Shipped Via title", 148, 316, 168, 30},
    {"ShippedViaInfoCanvas", "Shipped Via", 148, 347, 168, 30},
    {"TermsTitleCanvas", "Terms title", 318, 316, 285, 30},
    {"TermsInfoCanvas", "Terms", 318, 347, 285, 30},
    {"DescriptionCanvas", "Description area", 20, 399, 583, 240},
};

// The five gap strips, all showing the page background.
const Place kStripPlaces[5] = {
    {"CanvasBit1", "Page background", 279, 78, 324, 34},
    {"CanvasBit2", "Page background", 279, 111, 18, 69},
    {"CanvasBit3", "Page background", 20, 179, 583, 16},
    {"CanvasBit4", "Page background", 20, 300, 583, 15},
    {"CanvasBit5", "Page background", 20, 378, 583, 20},
};

// The areas in the order the buttons ask them to repaint.
constexpr Shade kRepaintOrder[] = {ShadeDate,       ShadeBillToTitle,     ShadeBillToLines,
                                   ShadeSalespersonTitle, ShadeSalesperson, ShadeShippedViaTitle,
                                   ShadeShippedVia, ShadeTermsTitle,      ShadeTerms,
                                   ShadeDescription};

// Converted with fromLatin1, so the text must stay within Latin-1.
const char kTaskText[] =
    "Task: Use this Invoice Shading Dialog to customize the background color of any section of a "
    "typical invoice form. Click the appropriate section to customize it.";

windows::CanvasWidget* canvas(QWidget* parent, const Place& p) {
  return invoicewindows::canvas(parent, p.name, p.accessible, p.left, p.top, p.width, p.height);
}

// Today in the desktop's short date form.
std::string todayshort() {
  // Taken from the platform's clock rather than QDate::currentDate, so the sample date follows
  // that clock. The area paint handlers call this afresh on each paint.
  const platform::DateTime now = platform::clock().now();
  return QLocale::system().toString(QDate(now.year, now.month, now.day), QLocale::ShortFormat).toStdString();
}

}  // namespace

using invoicewindows::button;
using invoicewindows::separator;

// Loading the colours comes last because repaintminiature dereferences the entries of areas_ and
// strips_, which must hold canvases by then.
InvoiceShadingDialog::InvoiceShadingDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("InvoiceShadingDialog");
  setWindowTitle("Invoice Shading Dialog");
  // A movable modal dialog without a close box; a window manager's close
  // still comes as Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(kWidth, kHeight);

  CompanyInfoCanvas_ = canvas(this, {"CompanyInfoCanvas", "Company info area", 20, 78, 258, 100});
  // Starts after the page background, whose table row has null names and no size; its slot in
  // areas_ stays null.
  for (size_t a = ShadeDate; a < kShadeCount; ++a) areas_[a] = canvas(this, kAreaPlaces[a]);
  auto* save = button(this, "SaveButton", "Save", 523, 678, 80);
  // The button helper turns autoDefault off, so Save remains the default while another button has
  // the focus.
  save->setDefault(true);
  auto* cancel = button(this, "CancelButton", "Cancel", 523, 710, 80);
  auto* possible = button(this, "PossibleButton", "Simple Color Possibilities", 20, 678, 208);
  auto* restore = button(this, "RestoreDefaultsButton", "Restore Last Saved Colors", 20, 710, 208);
  auto* task = new QLabel(QString::fromLatin1(kTaskText), this);
  task->setObjectName("Label1");
  task->setGeometry(88, 14, 515, 39);
  task->setWordWrap(true);
  task->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  separator(this, "Separator1", QFrame::HLine, 5, 58, 613, 1);
  for (size_t i = 0; i < strips_.size(); ++i) strips_[i] = canvas(this, kStripPlaces[i]);
  auto* white = button(this, "WhiteButton", "Set All White", 240, 710, 161);
  auto* icon = canvas(this, {"Canvas1", "Invoice shading", 5, 5, 71, 48});
  auto* scary = button(this, "ScaryRandomButton", "Scary Random Colors", 240, 678, 161);
  separator(this, "Separator2", QFrame::HLine, 5, 658, 613, 1);
  separator(this, "Separator3", QFrame::VLine, 5, 58, 1, 600);
  separator(this, "Separator4", QFrame::VLine, 617, 58, 1, 600);

  // The company area gets no mouse handler: its colour is not one of the working colours and
  // cannot be changed here.
  CompanyInfoCanvas_->setPaintHandler([this](platform::Graphics& g) { CompanyInfoCanvas_Paint(g); });
  icon->setPaintHandler([this](platform::Graphics& g) { Canvas1_Paint(g); });
  for (size_t a = ShadeDate; a < kShadeCount; ++a) {
    // Captured by value, because the handlers run long after the loop variable is gone.
    const auto area = Shade(a);
    areas_[a]->setPaintHandler(
        [this, area](platform::Graphics& g) { drawshadearea(g, area, colors[area], todayshort()); });
    areas_[a]->setMouseDownHandler([this, area](int, int) { return Canvas_MouseDown(area); });
  }
  for (auto* s : strips_) {
    s->setPaintHandler([this](platform::Graphics& g) { drawshadestrip(g, colors[ShadePage]); });
    s->setMouseDownHandler([this](int, int) { return Canvas_MouseDown(ShadePage); });
  }
  // The miniature from the keyboard: each area a Tab stop in reading order,
  // the page background once (its first strip; the other four answer a
  // click and assistive technology alike), then the buttons.
  for (size_t i = 1; i < strips_.size(); ++i) strips_[i]->setFocusPolicy(Qt::ClickFocus);
  // This differs from the area numbers: the three titles come before the three values beneath
  // them, while the numbers pair each title with its value.
  QWidget* order[] = {strips_[0],
                      areas_[ShadeDate],
                      areas_[ShadeBillToTitle],
                      areas_[ShadeBillToLines],
                      areas_[ShadeSalespersonTitle],
                      areas_[ShadeShippedViaTitle],
                      areas_[ShadeTermsTitle],
                      areas_[ShadeSalesperson],
                      areas_[ShadeShippedVia],
                      areas_[ShadeTerms],
                      areas_[ShadeDescription],
                      save,
                      cancel,
                      possible,
                      restore,
                      white,
                      scary};
  // Links neighbours from front to back, since each call puts its second widget right after its
  // first.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(save, &QPushButton::clicked, this, &InvoiceShadingDialog::SaveButton_Action);
  connect(cancel, &QPushButton::clicked, this, &InvoiceShadingDialog::CancelButton_Action);
  connect(possible, &QPushButton::clicked, this, &InvoiceShadingDialog::PossibleButton_Action);
  connect(restore, &QPushButton::clicked, this, &InvoiceShadingDialog::RestoreDefaultsButton_Action);
  connect(white, &QPushButton::clicked, this, &InvoiceShadingDialog::WhiteButton_Action);
  connect(scary, &QPushButton::clicked, this, &InvoiceShadingDialog::ScaryRandomButton_Action);

  colors = shadesof(CXM::doc::mydf);
  repaintminiature();
}

// Opens the chooser on the area's current colour. Without a choice nothing changes, and the result
// is false either way.
bool InvoiceShadingDialog::Canvas_MouseDown(Shade area) {
  const auto chosen = platform::colorChooser().chooseColor(colors[area], "");
  if (!chosen) return false;
  // Keeps the low 24 bits, the 0x00RRGGBB form: 0xFF336699 becomes 0x336699.
  colors[area] = *chosen & 0xFFFFFF;
  // The page has no canvas in areas_, so indexing it there would dereference null; its colour
  // shows on the strips.
  if (area == ShadePage)
    repaintstrips();
  else {
    areas_[area]->setAccessibleDescription(windows::colourtext(colors[area]));
    areas_[area]->update();
  }
  return false;
}

// The returned index is kept for the next press. White, random and restore leave it alone, so the
// schemes carry on from where they were.
void InvoiceShadingDialog::PossibleButton_Action() {
  ideaindex = applyscheme(colors, ideaindex);
  repaintminiature();
}

void InvoiceShadingDialog::WhiteButton_Action() {
  colors = whiteshades();
  repaintminiature();
}

void InvoiceShadingDialog::ScaryRandomButton_Action() {
  colors = randomshades(platform::randomSource());
  repaintminiature();
}

// Reads the document's record again instead of a copy kept from opening.
void InvoiceShadingDialog::RestoreDefaultsButton_Action() {
  colors = shadesof(CXM::doc::mydf);
  repaintminiature();
}

void InvoiceShadingDialog::SaveButton_Action() {
  // Written even when nothing changed.  A failed write has told the user
  // (and ends the program); in locked mode the colours stay in the record in
  // memory.  The dialog closes either way.
  CXM::alreadytold(saveshades(colors));
  accept();
}

// Escape and the window manager's close call reject() directly, so work added here would not run
// for them.
void InvoiceShadingDialog::CancelButton_Action() { reject(); }

void InvoiceShadingDialog::CompanyInfoCanvas_Paint(platform::Graphics& g) {
  // The company block's background as saved, not as the company info dialog
  // may be showing it.
  drawshadecompanyarea(g, CXM::doc::mydf.invoicebackcolorchoice(), CXM::doc::mydf.invoicecustomcolor());
}

void InvoiceShadingDialog::Canvas1_Paint(platform::Graphics& g) {
  CXM::centerdrawpictinrect(g, res::zor_is(), g.width(), g.height());
}

// Refreshes the ten areas through kRepaintOrder, then the strips. An area missing from that list
// would keep its old description and get no repaint request. The description is updated with the
// paint so that assistive technology reports the same colour.
void InvoiceShadingDialog::repaintminiature() {
  for (Shade a : kRepaintOrder) {
    areas_[a]->setAccessibleDescription(windows::colourtext(colors[a]));
    areas_[a]->update();
  }
  repaintstrips();
}

// The strips share one colour, so they are refreshed together.
void InvoiceShadingDialog::repaintstrips() {
  for (auto* s : strips_) {
    s->setAccessibleDescription(windows::colourtext(colors[ShadePage]));
    s->update();
  }
}

