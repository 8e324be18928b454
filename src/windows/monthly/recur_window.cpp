#include "windows/monthly/recur_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/numbers.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "ledger/totals.h"
#include "platform/platform.h"
#include "platform/views.h"

namespace {

constexpr int64_t kMonthCapacity = 1000;

QLabel* label(QWidget* parent, const char* text, QRect r) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(r);
  return l;
}

}  // namespace

RecurWindow::RecurWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("RecurWindow");
  setWindowTitle("Recur Selected Item Dialog");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(600, 250);

  cancelButton_ = new QPushButton("Cancel", this);
  cancelButton_->setGeometry(500, 210, 80, 20);
  cancelButton_->setAutoDefault(false);
  staticText1_ = label(this,
                       "Task: This dialog allows you to recur the selected item in the current month to a "
                       "specified number of future months remaining in the fiscal year. You can customize "
                       "how the Payment Type, Amount, and Tax fields of the newly generated items will "
                       "appear.\n",
                       QRect(20, 14, 560, 61));
  staticText1_->setWordWrap(true);
  staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  staticText2_ = label(this, "In the PaymentType field of recurring entries, insert...", QRect(20, 87, 396, 20));
  staticText3_ = label(this, "In the Amount and Tax field of recurring entries, insert...", QRect(20, 119, 396, 20));
  paymentPopupMenu_ = new QComboBox(this);
  paymentPopupMenu_->setObjectName("PaymentPopupMenu");
  paymentPopupMenu_->setGeometry(428, 86, 152, 20);
  paymentPopupMenu_->addItems({"Blank Space", "Question Marks", "Original Data"});
  paymentPopupMenu_->setCurrentIndex(0);
  staticText2_->setBuddy(paymentPopupMenu_);
  amountPopupMenu_ = new QComboBox(this);
  amountPopupMenu_->setObjectName("AmountPopupMenu");
  amountPopupMenu_->setGeometry(428, 118, 152, 20);
  amountPopupMenu_->addItems({"Zeros (0.00)", "Original Data"});
  amountPopupMenu_->setCurrentIndex(0);
  staticText3_->setBuddy(amountPopupMenu_);
  recurButton_ = new QPushButton("Recur", this);
  recurButton_->setGeometry(500, 178, 80, 20);
  recurButton_->setDefault(true);
  staticText31_ = label(this, "Number of months to recur the selected item:", QRect(20, 150, 312, 20));
  timesText_ = new QLineEdit(this);
  timesText_->setObjectName("TimesText");
  timesText_->setGeometry(344, 148, 80, 22);
  timesText_->setMaxLength(2);
  timesText_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), timesText_));
  staticText31_->setBuddy(timesText_);

  connect(cancelButton_, &QPushButton::clicked, this, &RecurWindow::CancelButton_Action);
  connect(recurButton_, &QPushButton::clicked, this, &RecurWindow::RecurButton_Action);
  connect(timesText_, &QLineEdit::textChanged, this, &RecurWindow::TimesText_TextChange);

  // Proposes every month left in the year, selected so that typing replaces it.
  timesText_->setText(QString::number(12 - CXM::period));
  timesText_->selectAll();
  timesText_->setFocus();
  TimesText_TextChange();
}

bool RecurWindow::run() {
  RecurWindow dialog(QApplication::activeWindow());
  dialog.exec();
  return true;
}

int64_t RecurWindow::times() const {
  return int64_t(CXM::leadingnumber(timesText_->text().toStdString()));
}

void RecurWindow::TimesText_TextChange() {
  const int64_t n = times();
  recurButton_->setEnabled(n >= 1 && n <= 12 - CXM::period);
}

void RecurWindow::CancelButton_Action() { reject(); }

void RecurWindow::RecurButton_Action() {
  const int64_t n = times();
  const int64_t p = CXM::period;
  const int64_t sel = CXM::getselecteditem();
  // Only an open document with an entry selected in a month before the last
  // can be recurred, and only into the months that are left.
  if (CXM::docflag != 1 || sel < 0 || p < 1 || p >= 12 || n < 1 || n > 12 - p) {
    platform::beep();
    reject();
    return;
  }
  auto& df = CXM::mydf;
  const vz::ONEENTRY source = df.stuff(CXM::getstuffindex(p, sel));
  const int64_t day = source.theday();

  for (int64_t m = p + 1; m <= 12; ++m) {
    if (CXM::numentriesinperiod(m) >= kMonthCapacity) {
      platform::dialogs().message(
          "Error: One or more of the months ahead does not have room for an additional entry. No items "
          "have been added to any month.");
      reject();
      return;
    }
  }

  auto& view = platform::monthlyView();
  CXM::Result saved = CXM::Result::Done;
  for (int64_t m = p + 1; m <= p + n; ++m) {
    CXM::period = m;
    CXM::getnewmonth();
    view.redrawList();
    int64_t d = day;
    if (!CXM::isdayvalid(m, day)) {
      int64_t calmonth = 0, calyear = 0;
      std::string name;
      CXM::getfiscalmonthinfo(m, calmonth, calyear, name);
      d = CXM::daytable[CXM::isleap(calyear)][calmonth];
    }
    vz::ONEENTRY copy = source;
    copy.settheday(d);
    switch (paymentPopupMenu_->currentIndex()) {
      case 1: copy.setchecknum("???"); break;
      case 2: copy.setchecknum(source.checknum()); break;
      default: copy.setchecknum(""); break;
    }
    if (amountPopupMenu_->currentIndex() != 1) {
      copy.settheamount(0);
      copy.setthetax1amount(0);
      copy.setthetax2amount(0);
    }
    if (!CXM::ps.checkmarkonrecur()) copy.setthecheckmark(false);
    df.setstuff(CXM::getstuffindex(m, CXM::numentries), copy);
    CXM::numentries += 1;
    saved = CXM::both(saved, CXM::sortmonthby(CXM::ps.sortnewitemsby(), false, false));
    saved = CXM::both(saved, CXM::savethemonth(false));
  }
  saved = CXM::both(saved, CXM::savethemonth(true));
  CXM::alreadytold(saved);

  CXM::period = p;
  CXM::getnewmonth();
  view.setSelectedRow(int(sel));
  accept();
}
