/*
 * Runs a modal dialog that copies one ledger entry into later months. The constructor remembers
 * the selected entry, builds the controls and proposes a month count; each edit of the count then
 * decides whether Recur can be pressed. Pressing it gathers the count and both menu choices, finds
 * the remembered entry again, selects its row and hands the choices to the ledger code, whose
 * answer becomes the dialog's result.
 */
#include "windows/monthly/recur_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ledger/recur.h"
#include "ledger/selection.h"
#include "platform/platform.h"
#include "platform/views.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/refusal_sign.h"

namespace {

QLabel* label(QWidget* parent, const char* text, QRect r) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(r);
  return l;
}

}  // namespace

// The entry is noted in the initializer list, before any control exists, so RecurButton_Action can
// later look for that entry rather than trust whatever row is selected by then.
RecurWindow::RecurWindow(QWidget* parent) : QDialog(parent), opened_(entry::openedon(CXM::getselecteditem())) {
  setObjectName("RecurWindow");
  setWindowTitle("Recur Selected Item Dialog");
  // CustomizeWindowHint with only the title hint leaves a title bar without a close box, so the
  // dialog is left through its buttons or the Escape key, which QDialog treats as reject.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(600, 250);

  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setObjectName("CancelButton");
  cancelButton_->setGeometry(500, 210, 80, 20);
  // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter with the
  // focus on Cancel would cancel instead of pressing Recur, the default button.
  cancelButton_->setAutoDefault(false);
  staticText1_ = label(this,
                       "Task: This dialog allows you to recur the selected item in the current month to a "
                       "specified number of future months remaining in the fiscal year. You can customize "
                       "how the Payment Type, Amount, and Tax fields of the newly generated items will "
                       "appear.\n",
                       QRect(20, 14, 560, 61));
  staticText1_->setObjectName("StaticText1");
  staticText1_->setWordWrap(true);
  staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  staticText2_ = label(this, "In the PaymentType field of recurring entries, insert...", QRect(20, 87, 396, 20));
  staticText3_ = label(this, "In the Amount and Tax field of recurring entries, insert...", QRect(20, 119, 396, 20));
  staticText2_->setObjectName("StaticText2");
  staticText3_->setObjectName("StaticText3");
  paymentPopupMenu_ = new QComboBox(this);
  paymentPopupMenu_->setObjectName("PaymentPopupMenu");
  paymentPopupMenu_->setGeometry(428, 86, 152, 20);
  // RecurButton_Action reads this menu by position (0 blank, 1 question marks, 2 original), so
  // reordering the items means changing its switch too.
  paymentPopupMenu_->addItems({"Blank Space", "Question Marks", "Original Data"});
  paymentPopupMenu_->setCurrentIndex(0);
  staticText2_->setBuddy(paymentPopupMenu_);
  amountPopupMenu_ = new QComboBox(this);
  amountPopupMenu_->setObjectName("AmountPopupMenu");
  amountPopupMenu_->setGeometry(428, 118, 152, 20);
  // Position matters here as well: index 1 is read as the original amounts, any other index as
  // zeros.
  amountPopupMenu_->addItems({"Zeros (0.00)", "Original Data"});
  amountPopupMenu_->setCurrentIndex(0);
  staticText3_->setBuddy(amountPopupMenu_);
  recurButton_ = new QPushButton("Recur", this);
  recurButton_->setObjectName("RecurButton");
  recurButton_->setGeometry(500, 178, 80, 20);
  recurButton_->setDefault(true);
  staticText31_ = label(this, "Number of months to recur the selected item:", QRect(20, 150, 312, 20));
  staticText31_->setObjectName("StaticText31");
  timesText_ = new QLineEdit(this);
  timesText_->setObjectName("TimesText");
  timesText_->setGeometry(344, 148, 80, 22);
  // The limit of 2 digits matches the one TimesText_TextChange passes to readfigure; change both
  // together.
  windows::makefigurefield(timesText_, CXM::FieldKind::Digits, 2);
  staticText31_->setBuddy(timesText_);

  connect(cancelButton_, &QPushButton::clicked, this, &RecurWindow::CancelButton_Action);
  connect(recurButton_, &QPushButton::clicked, this, &RecurWindow::RecurButton_Action);
  connect(timesText_, &QLineEdit::textChanged, this, &RecurWindow::TimesText_TextChange);

  // Proposes every month left in the year, selected so that typing replaces it.
  timesText_->setText(QString::number(CXM::recurmonthsleft()));
  timesText_->selectAll();
  timesText_->setFocus();
  // Called directly so that the Recur button's state is settled before the dialog shows, whether
  // or not setText emitted textChanged.
  TimesText_TextChange();
}

int64_t RecurWindow::times() const {
  return CXM::recurtimesof(timesText_->text().toStdString());
}

// Two separate tests run on each edit: isrecurcountok alone decides whether Recur is enabled,
// while the sign appears only for text that readfigure cannot read. A number that reads but is not
// an acceptable count just disables the button.
void RecurWindow::TimesText_TextChange() {
  const int64_t n = times();
  recurButton_->setEnabled(CXM::isrecurcountok(n));
  // A count the reader refuses says why where it is typed, not only by a
  // Recur button gone grey.
  const CXM::Figure typed = CXM::readfigure(CXM::FieldKind::Digits, timesText_->text().toStdString(), 2);
  if (!typed.read) windows::signrefusal(timesText_, QString::fromUtf8(typed.sign));
}

void RecurWindow::CancelButton_Action() { reject(); }

void RecurWindow::RecurButton_Action() {
  CXM::RecurChoice choice;
  choice.times = times();
  switch (paymentPopupMenu_->currentIndex()) {
    case 1: choice.payment = CXM::RecurPayment::QuestionMarks; break;
    case 2: choice.payment = CXM::RecurPayment::Original; break;
    // Blank also covers index -1, which a combo box reports when nothing is chosen.
    default: choice.payment = CXM::RecurPayment::Blank; break;
  }
  choice.amounts = amountPopupMenu_->currentIndex() == 1 ? CXM::RecurAmounts::Original
                                                         : CXM::RecurAmounts::Zeros;
  // The entry it was opened on, wherever it stands now; changed or gone, nothing is recurred.
  if (opened_.index >= 0) {
    const std::optional<int64_t> at = entry::stillthere(opened_);
    if (!at) {
      platform::beep();
      windows::signrefusal(recurButton_, QString::fromUtf8(entry::goneword(opened_)));
      // The dialog stays open here with nothing copied, so the user can read the sign and cancel.
      return;
    }
    // recurselecteditem receives only the choices, not an entry, so the selection has to be on the
    // right row first. An entry noted at row 4 that now stands at row 6 gets row 6 selected.
    platform::monthlyView().setSelectedRow(int(*at));
  }
  // Both outcomes close the dialog; the caller can tell them apart by the QDialog result.
  if (CXM::recurselecteditem(choice))
    accept();
  else
    reject();
}
