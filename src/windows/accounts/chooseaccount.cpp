#include "windows/accounts/chooseaccount.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "document/cxm.h"
#include "platform/platform.h"
#include "windows/accounts/accountservices.h"
#include "document/textmoney.h"
#include "ledger/totals.h"

namespace {

constexpr int64_t kSlots = 108;

QString storedname(int64_t slot) {
  return QString::fromStdString(CXM::domydef(CXM::mydf.acctnames(slot)));
}

// The first character of a slot's stored name in upper case; empty for an
// empty name.
QString initialof(int64_t slot) {
  QString name = storedname(slot);
  return name.isEmpty() ? QString() : name.left(1).toUpper();
}

// A list whose selection, once made, the user cannot clear.
class ChooserList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    auto flags = QListWidget::selectionCommand(index, event);
    if (index.isValid() && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
      return QItemSelectionModel::ClearAndSelect;
    return flags;
  }
};

}  // namespace

ChooseAccount::ChooseAccount(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Choose an Expense or  Income Account...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(600, 400);
  QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);

  AccountList = new ChooserList(this);
  AccountList->setGeometry(20, 14, 560, 302);
  AccountList->setFont(system);
  AccountList->setSelectionMode(QAbstractItemView::SingleSelection);
  AccountList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AccountList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AccountList->setAccessibleName("Accounts");

  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setGeometry(500, 360, 80, 20);
  CancelButton->setFont(system);
  OKButton = new QPushButton("OK", this);
  OKButton->setGeometry(500, 328, 80, 20);
  OKButton->setFont(system);
  OKButton->setDefault(true);
  StaticText1 = new QLabel(
      "Hint: If you know the letter the account you are looking for starts with, just press that "
      "letter, repeatedly, as needed. (For instance, \"R\" for \"Rent\", another \"R\" for "
      "\"Repairs\", etc.)",
      this);
  StaticText1->setGeometry(20, 328, 430, 59);
  StaticText1->setFont(system);
  StaticText1->setWordWrap(true);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QWidget::setTabOrder(AccountList, CancelButton);
  QWidget::setTabOrder(CancelButton, OKButton);

  connect(CancelButton, &QPushButton::clicked, this, &ChooseAccount::CancelButton_Action);
  connect(OKButton, &QPushButton::clicked, this, &ChooseAccount::OKButton_Action);
  connect(AccountList, &QListWidget::itemSelectionChanged, this, [this] { AccountList_Change(); });
  connect(AccountList, &QListWidget::itemDoubleClicked, this, [this] { AccountList_DoubleClick(); });
  // Letters reach the type-ahead whichever control has the focus.
  for (QWidget* w : {static_cast<QWidget*>(AccountList), static_cast<QWidget*>(CancelButton),
                     static_cast<QWidget*>(OKButton)})
    w->installEventFilter(this);

  thepick = 0;
  AccountList_Open();
  OKButton_Open();
  Event_Open();
  AccountList->setFocus();
}

// ---- Rows -------------------------------------------------------------------

QString ChooseAccount::rowtext(int64_t slot) {
  std::string text = QString("%1").arg(slot, 3, 10, QChar('0')).toStdString() + "  " +
                     CXM::domydef(CXM::mydf.acctnames(slot));
  CXM::getspecialaccountnamesforlist(slot, text);
  return QString::fromStdString(text);
}

bool ChooseAccount::ischoosable(int64_t slot) {
  return slot >= 0 && slot < kSlots && CXM::isaccount(slot) && !storedname(slot).isEmpty();
}

std::optional<int64_t> ChooseAccount::nextmatch(const QString& key, std::optional<int64_t> current) {
  if (key.isEmpty()) return std::nullopt;
  QString wanted = key.toUpper();
  int64_t from = current ? *current + 1 : 0;
  for (int64_t r = from; r < kSlots; ++r)
    if (initialof(r) == wanted) return r;
  if (current)
    for (int64_t r = 0; r <= *current; ++r)
      if (initialof(r) == wanted) return r;
  return std::nullopt;
}

std::optional<int64_t> ChooseAccount::selectedrow() const {
  for (int64_t r = 0; r < AccountList->count(); ++r)
    if (AccountList->item(int(r))->isSelected()) return r;
  return std::nullopt;
}

void ChooseAccount::selectrow(int64_t row) {
  QListWidgetItem* item = AccountList->item(int(row));
  AccountList->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
  AccountList->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// ---- Handlers ---------------------------------------------------------------

void ChooseAccount::AccountList_Open() {
  AccountList->clear();
  for (int64_t r = 0; r < kSlots; ++r) AccountList->addItem(rowtext(r));
  AccountList->item(0)->setSelected(true);
  if (auto first = nextmatch(QString::fromStdString(CXM::thestartingaccountletter), std::nullopt)) {
    selectrow(*first);
    thepick = *first;
    OKButton->setEnabled(ischoosable(thepick));
  }
}

void ChooseAccount::AccountList_Change() {
  thepick = selectedrow().value_or(0);
  OKButton->setEnabled(ischoosable(thepick));
}

void ChooseAccount::AccountList_DoubleClick() {
  thepick = selectedrow().value_or(0);
  if (!ischoosable(thepick)) {
    platform::beep();
    return;
  }
  CXM::thechosenaccountnumber = thepick;
  accept();
}

void ChooseAccount::OKButton_Open() { OKButton->setEnabled(false); }

void ChooseAccount::Event_Open() { OKButton->setEnabled(ischoosable(thepick)); }

bool ChooseAccount::Event_KeyDown(const QString& key) {
  auto next = nextmatch(key, selectedrow());
  if (!next) return false;
  selectrow(*next);
  return true;
}

void ChooseAccount::CancelButton_Action() { reject(); }

void ChooseAccount::OKButton_Action() {
  CXM::thechosenaccountnumber = thepick;
  accept();
}

void ChooseAccount::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The list knows its height only now: bring the selected row to the top.
  if (auto row = selectedrow()) AccountList->scrollToItem(AccountList->item(int(*row)), QAbstractItemView::PositionAtTop);
}

bool ChooseAccount::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Only printable keys take part in the type-ahead; Return, Escape and the
    // arrows go on to the dialog and the list.
    QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() && Event_KeyDown(text)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void accounts::showChooseAccount() {
  ChooseAccount chooser(QApplication::activeWindow());
  chooser.exec();
}
