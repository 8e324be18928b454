/*
 * Asks for a text and selects the item of the month that matches it in the monthly view. The text
 * lives in the shared CXM::thefindtext in the document's encoding, so it is converted when the
 * field is filled and again when Find reads it. A match moves the selection and closes the dialog,
 * while a miss leaves it open for another try.
 */
#include "windows/monthly/find_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/cxm.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "ledger/selection.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/refusal_sign.h"

FindWindow::FindWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("FindWindow");
  setWindowTitle("Find...");
  // The close button must be named, since CustomizeWindowHint removes the default ones.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(525, 150);

  staticText1_ = new QLabel("Task: Find an item in this month that includes the entered text...", this);
  staticText1_->setGeometry(76, 14, 429, 20);
  staticText1_->setObjectName("StaticText1");
  staticText2_ = new QLabel("Text to find:", this);
  staticText2_->setObjectName("StaticText2");
  staticText2_->setGeometry(76, 46, 99, 20);
  findText_ = new QLineEdit(this);
  findText_->setObjectName("FindText");
  findText_->setGeometry(187, 44, 318, 22);
  // The limit also cuts a text set by the program, so a longer stored text would show only its
  // first 31 characters.
  findText_->setMaxLength(31);
  staticText2_->setBuddy(findText_);
  findButton_ = new QPushButton("Find", this);
  findButton_->setObjectName("FindButton");
  findButton_->setGeometry(425, 78, 80, 20);
  findButton_->setDefault(true);
  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("CancelButton");
  cancelButton_->setGeometry(425, 110, 80, 20);
  cancelButton_->setAutoDefault(false);
  canvas1_ = new windows::CanvasWidget(this);
  canvas1_->setObjectName("Canvas1");
  canvas1_->setGeometry(14, 14, 45, 45);
  canvas1_->setPaintHandler([](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::zor_f(), g.width(), g.height());
  });

  connect(findText_, &QLineEdit::textChanged, this, &FindWindow::FindText_TextChange);
  connect(findButton_, &QPushButton::clicked, this, &FindWindow::FindButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &FindWindow::CancelButton_Action);

  // The text searched for last, selected so that typing replaces it.
  findText_->setText(QString::fromUtf8(CXM::domydef(CXM::thefindtext)));
  // Must follow setText(), which clears any selection.
  findText_->selectAll();
  findText_->setFocus();
  // An empty stored text changes nothing in the new field and sends no signal, so the button's
  // state is set by hand.
  FindText_TextChange();
}

// Spaces count as text: a single one enables Find.
void FindWindow::FindText_TextChange() { findButton_->setEnabled(!findText_->text().isEmpty()); }

void FindWindow::FindButton_Action() {
  // Kept whether or not it is found: Find Again searches for it too.
  CXM::thefindtext = CXM::domyencoding(findText_->text().toStdString());
  // The result serves as a row number, so 0 is a match and only a negative value is a miss.
  const int64_t match = CXM::getmatchitem(CXM::thefindtext, 0);
  if (match < 0) {
    // The dialog stays as it was, and says why beside the beep.
    platform::beep();
    // The sign quotes the field's own text, because fromStdString() expects UTF-8 and not the
    // document's encoding.
    windows::signrefusal(findText_, QString::fromStdString(CXM::nomatchsign(findText_->text().toStdString())));
    return;
  }
  auto& view = platform::monthlyView();
  // Cleared first, so that a match on the row already selected still goes from -1 to that row.
  view.setSelectedRow(-1);
  view.setSelectedRow(int(match));
  accept();
}

// A text kept by an earlier failed Find stays kept.
void FindWindow::CancelButton_Action() { reject(); }

