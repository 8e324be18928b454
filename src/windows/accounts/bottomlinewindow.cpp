/*
 * Shows the bottom line report for the period chosen in a popup and saves, exports or prints it.
 * The popup's index is the period number, and ReportPopupMenu_Change turns it into figures_, from
 * which filllist fills the list. The three output commands use the same figures_ together with the
 * current popup index, so nothing is computed a second time for them. The constructor makes the
 * first fill itself, and an event filter turns the letters S, E and P into clicks on the matching
 * buttons.
 */
#include "windows/accounts/bottomlinewindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "accounts/accountreports.h"
#include "accounts/accountservices.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "windows/shared/report_list.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/canvas_widget.h"

using windows::AnchorBottom;
using windows::AnchorLeft;
using windows::AnchorRight;
using windows::AnchorTop;

namespace {

// Makes a wrapped, top-aligned text that the mouse cannot select. The parent owns the label, so
// callers only have to place it.
QLabel* note(QWidget* parent, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

}  // namespace

BottomLineWindow::BottomLineWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("BottomLineWindow");
  setWindowTitle("Bottom Line Report");
  auto* layout = windows::anchoreddialog(this, QSize(900, 600));

  auto* staticText1 = note(this,
                           "Task: The Bottom Line Report is a complete summary of how your business is "
                           "doing. Each report is a summary of the totals of your transactions throughout "
                           "the chosen period broken down by account. The Profit/Loss, any Taxes Paid In "
                           "or Out and Mileage costs for this business are shown near the end of each "
                           "report.");
  layout->addAnchored(staticText1, QRect(87, 14, 793, 52), AnchorLeft | AnchorTop | AnchorRight);

  list_ = new windows::ReportList(this);
  list_->setObjectName("BottomLineList");
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setAccessibleName("Bottom Line Report");
  layout->addAnchored(list_, QRect(20, 165, 860, 377), AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);

  auto button = [&](const char* name, const char* caption, QRect r, int anchors) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    // Keeps Return with OK: an auto-default button would become the default as soon as it had the
    // focus.
    b->setAutoDefault(false);
    layout->addAnchored(b, r, anchors);
    return b;
  };
  save_ = button("SaveButton", "Save as text...(S)", QRect(20, 560, 132, 20), AnchorLeft | AnchorBottom);
  export_ = button("ExportButton", "Export (tab-delimited)...(E)", QRect(164, 560, 222, 20),
                   AnchorLeft | AnchorBottom);
  print_ = button("PrintButton", "Print...(P)", QRect(398, 560, 104, 20), AnchorLeft | AnchorBottom);
  ok_ = button("OKButton", "OK", QRect(815, 560, 65, 20), AnchorRight | AnchorBottom);
  ok_->setDefault(true);

  auto* staticText2 = new QLabel("Choose Bottom Line Report Type:", this);
  layout->addAnchored(staticText2, QRect(20, 133, 234, 20), AnchorLeft | AnchorTop);
  popup_ = new QComboBox(this);
  popup_->setObjectName("ReportPopupMenu");
  // The order is part of the logic, because quarter() returns the index: 0 is the full year and 1
  // to 4 are the quarters. A new entry in between would shift the numbers handed to the report
  // functions.
  popup_->addItems({"Full Fiscal Year Report", "1st Quarter Only", "2nd Quarter Only", "3rd Quarter Only",
                    "4th Quarter Only"});
  staticText2->setBuddy(popup_);
  layout->addAnchored(popup_, QRect(266, 133, 192, 20), AnchorLeft | AnchorTop);

  auto* canvas1 = new windows::CanvasWidget(this);
  canvas1->setObjectName("Canvas1");
  canvas1->setPaintHandler([](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::zor_b(), g.width(), g.height());
  });
  layout->addAnchored(canvas1, QRect(20, 14, 55, 46), AnchorLeft | AnchorTop);

  auto* label1 = note(this,
                      "Note: The Full Year Report is the most comprehensive. It includes a summary of "
                      "every single transaction made throughout the full year. Quarterly Reports "
                      "include only those transactions that occurred during the specified quarter.");
  layout->addAnchored(label1, QRect(20, 72, 860, 37), AnchorLeft | AnchorTop | AnchorRight);

  connect(save_, &QPushButton::clicked, this, &BottomLineWindow::SaveButton_Action);
  connect(export_, &QPushButton::clicked, this, &BottomLineWindow::ExportButton_Action);
  connect(print_, &QPushButton::clicked, this, &BottomLineWindow::PrintButton_Action);
  connect(ok_, &QPushButton::clicked, this, &BottomLineWindow::OKButton_Action);
  // The letters reach the window whichever control has the keyboard.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The dialog watches itself as well, for keys sent to it and not to one of its controls.
  installEventFilter(this);

  // The list: font, heading, then the full fiscal year.
  list_->setListFont(int(CXM::ps.bottomlinedisplaysize()));
  list_->setHeading(CXM::kBottomLineHeading);
  list_->setColumns(CXM::bottomlinecolumns());
  popup_->setCurrentIndex(0);
  // Called by hand, since addItems has already put the popup at index 0 and choosing 0 again sends
  // no signal. The connection is made only afterwards, so the first fill happens once.
  ReportPopupMenu_Change();
  connect(popup_, &QComboBox::currentIndexChanged, this, &BottomLineWindow::ReportPopupMenu_Change);
}

// An example: with "2nd Quarter Only" chosen the index is 2, and 2 is what the figures, the file
// and the printout are asked for.
int64_t BottomLineWindow::quarter() const { return popup_->currentIndex(); }

void BottomLineWindow::ReportPopupMenu_Change() {
  // The result is optional and is unpacked only when there is one, so figures_ is never assigned
  // from an empty result.
  if (auto f = CXM::bottomlinefigures(quarter()))
    figures_ = *f;
  else
    platform::dialogs().message("Oops");
  filllist();
}

void BottomLineWindow::filllist() {
  // The rows are made from figures_ alone, so it has to be up to date before this is called.
  list_->setRows(CXM::bottomlinelistrows(figures_));
}

// The file helper tells the user of a refused or failed file itself.
void BottomLineWindow::SaveButton_Action() { (void)CXM::bottomlinesaveas(figures_, 0, quarter()); }

// 1 asks for the tab-delimited form, where Save passes 0. The period goes along as a separate
// argument beside the figures.
void BottomLineWindow::ExportButton_Action() { (void)CXM::bottomlinesaveas(figures_, 1, quarter()); }

void BottomLineWindow::PrintButton_Action() {
  // Cancels are silent; a failed job has told the user.
  (void)CXM::printreport(CXM::bottomlineprintout(figures_, quarter()));
}

void BottomLineWindow::OKButton_Action() { accept(); }

bool BottomLineWindow::Event_KeyDown(const QString& key) {
  // Capitals count like small letters. Keys without text, such as the arrows, give an empty
  // string, match none of the three and return false.
  const QString k = key.toLower();
  QPushButton* b = k == "s" ? save_ : k == "e" ? export_ : k == "p" ? print_ : nullptr;
  if (!b) return false;
  // A click, not a direct call of the slot, so the key obeys the button's enabled state and runs
  // whatever is connected to it.
  b->click();
  return true;
}

bool BottomLineWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt combinations pass on untouched. A letter taken here does not reach the popup's
    // own keyboard search, while other keys do: "1" can still find "1st Quarter Only".
    if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Event_KeyDown(key->text()))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

