/*
 * Lets the user pick a paper form, see it in reduced size with a description, and print it. The
 * index of the popup menu is the one piece of state: the preview, the description, the Print
 * button and the print job are all looked up from it through the form table. A change of the menu
 * refreshes the text and button at once and schedules a repaint of the preview, which reads the
 * index again when it draws. Printing leaves the dialog open for another form.
 */
#include "windows/print/printinterimdialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "document/cxm.h"
#include "document/drawing.h"
#include "ledger/book.h"
#include "print/formchoices.h"
#include "resources/resources.h"
#include "windows/shared/canvas_widget.h"

namespace {

// Used both for the canvas's geometry and for the drawing call, so the form is scaled to exactly
// the area that shows it. At left 573 the width ends at 960, leaving a margin of 20 in the
// 980-wide window.
constexpr int kPreviewWidth = 387, kPreviewHeight = 500;

}  // namespace

PrintInterimDialog::PrintInterimDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("PrintInterimDialog");
  setWindowTitle("Print Interim Forms Dialog");
  // No close, minimise or maximise buttons; not resizable.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(980, 700);

  staticText1_ = new QLabel(
      "Task: Many Vazoduzaz Ave users prefer to enter their business income, expenses and "
      "mileage entries on paper first, and then transfer that info into Vazoduzaz Ave at month "
      "end. The Print Interim Forms dialog allows you to print various forms onto which you can "
      "enter expense or income transactions and mileage entries. A customized Account List Crib "
      "Sheet can also be printed.",
      this);
  staticText1_->setObjectName("StaticText1");
  staticText1_->setGeometry(81, 14, 879, 52);
  staticText1_->setWordWrap(true);
  staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  printButton_ = new QPushButton("Print", this);
  printButton_->setObjectName("PrintButton");
  printButton_->setGeometry(880, 631, 80, 20);
  printButton_->setDefault(true);
  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("CancelButton");
  cancelButton_->setGeometry(880, 663, 80, 20);
  // An auto-default button takes over the default role while it has the focus; without this,
  // Return on a focused Cancel would cancel instead of print.
  cancelButton_->setAutoDefault(false);

  canvas1_ = new windows::CanvasWidget(this);
  canvas1_->setObjectName("Canvas1");
  canvas1_->setGeometry(20, 14, 49, 46);
  canvas1_->setPaintHandler([](platform::Graphics& g) {
    CXM::centerdrawpictinrect(g, res::zor_p(), g.width(), g.height());
  });

  demoCanvas_ = new windows::CanvasWidget(this);
  demoCanvas_->setObjectName("DemoCanvas");
  demoCanvas_->setGeometry(573, 94, kPreviewWidth, kPreviewHeight);
  demoCanvas_->setAccessibleName("Form example");
  // The handler uses demoPopupMenu_, which is created further down. That works because painting
  // starts from the event loop, after the constructor has finished. When the menu index has no
  // form, nothing is drawn.
  demoCanvas_->setPaintHandler([this](platform::Graphics& g) {
    const CXM::FormChoice* c = CXM::formchoice(demoPopupMenu_->currentIndex());
    if (!c) return;
    CXM::drawformpreview(g, res::formdemo_gray(), res::picture(c->picturename), kPreviewWidth,
                         kPreviewHeight);
  });

  separator1_ = new QFrame(this);
  separator1_->setObjectName("Separator1");
  separator1_->setFrameShape(QFrame::HLine);
  separator1_->setFrameShadow(QFrame::Sunken);
  separator1_->setGeometry(20, 72, 940, 10);

  demoPopupMenu_ = new QComboBox(this);
  demoPopupMenu_->setObjectName("DemoPopupMenu");
  demoPopupMenu_->setGeometry(97, 94, 464, 20);

  label1_ = new QLabel("Choose:", this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(20, 95, 65, 20);
  label1_->setBuddy(demoPopupMenu_);
  label2_ = new QLabel("Info:", this);
  label2_->setObjectName("Label2");
  label2_->setGeometry(20, 127, 65, 20);
  label3_ = new QLabel("(a reduced-size form example)", this);
  label3_->setObjectName("Label3");
  label3_->setGeometry(573, 599, 387, 20);
  label3_->setAlignment(Qt::AlignCenter);

  demoInfoText_ = new QTextEdit(this);
  demoInfoText_->setObjectName("DemoInfoText");
  demoInfoText_->setGeometry(97, 127, 464, 467);
  demoInfoText_->setReadOnly(true);
  // A bar that is always present keeps the text width the same for short and long descriptions, so
  // lines do not rewrap between forms.
  demoInfoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  demoInfoText_->setStyleSheet("QTextEdit { background: white; }");
  label2_->setBuddy(demoInfoText_);

  setTabOrder(demoPopupMenu_, demoInfoText_);
  setTabOrder(demoInfoText_, printButton_);
  setTabOrder(printButton_, cancelButton_);

  connect(printButton_, &QPushButton::clicked, this, &PrintInterimDialog::PrintButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &PrintInterimDialog::CancelButton_Action);
  // Connected after the canvas, text and Print button exist, because the slot uses all three and
  // the first addItem below already triggers it.
  connect(demoPopupMenu_, &QComboBox::currentIndexChanged, this,
          &PrintInterimDialog::DemoPopupMenu_Change);

  // Rows are added in table order, so that a menu index can serve directly as the row number for
  // formchoice, isformprintable and printformchoice. Sorting the menu would pair captions with the
  // wrong forms.
  for (int row = 0; row < CXM::kFormChoiceCount; ++row)
    demoPopupMenu_->addItem(QString::fromUtf8(CXM::formchoice(row)->caption));
  demoPopupMenu_->setCurrentIndex(0);
  // Adding the first item has already made it current, so setCurrentIndex(0) emits no signal here;
  // the direct call fills the panel without depending on one.
  DemoPopupMenu_Change();
  demoPopupMenu_->setFocus();
}

// update() only queues a repaint, so the picture follows once control is back in the event loop.
// An index without a form empties the description. Whether Print is allowed depends on the form
// and on docflag being nonzero, and is worked out anew at each change.
void PrintInterimDialog::DemoPopupMenu_Change() {
  const int row = demoPopupMenu_->currentIndex();
  demoCanvas_->update();
  const CXM::FormChoice* c = CXM::formchoice(row);
  demoInfoText_->setPlainText(c ? res::text(c->infoname) : QString());
  printButton_->setEnabled(CXM::isformprintable(row, CXM::doc::docflag != 0));
}

void PrintInterimDialog::PrintButton_Action() {
  // The job has dialogs of its own; this one stays open with its choice.
  CXM::printformchoice(demoPopupMenu_->currentIndex());
}

void PrintInterimDialog::CancelButton_Action() { reject(); }

