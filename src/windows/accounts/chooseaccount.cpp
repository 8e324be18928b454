/*
 * Lets the user pick one account from a modal list and returns its slot number, or nothing after a
 * cancel. Row numbers equal slot numbers, so the selected row, copied to thepick at each selection
 * change, is itself the answer. OK is enabled only while that slot is choosable, and a double
 * click makes the same test for itself. Both then store chosen_ and accept, and choose() reads it
 * once the dialog has ended. Typed letters move the selection through accounts::nextmatch, from
 * whichever control has the focus.
 */
#include "windows/accounts/chooseaccount.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "accounts/accountservices.h"
#include "platform/platform.h"
#include "windows/shared/open_window.h"
#include "windows/shared/refusal_sign.h"

namespace {

// A list whose selection, once made, the user cannot clear.
class ChooserList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  // In a single-selection list, a Ctrl+click on the selected row asks Qt to deselect it. Answering
  // ClearAndSelect instead keeps that row selected; for an invalid index the base class's answer
  // stands.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override {
    auto flags = QListWidget::selectionCommand(index, event);
    if (index.isValid() && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
      return QItemSelectionModel::ClearAndSelect;
    return flags;
  }
};

}  // namespace

ChooseAccount::ChooseAccount(const QString& startingletter, QWidget* parent)
    : QDialog(parent), startingletter_(startingletter) {
  setObjectName("ChooseAccount");
  setWindowTitle("Choose an Expense or  Income Account...");
  // With these flags the window has a title bar but no close button; Cancel and Escape are the
  // ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  // The controls below sit at fixed coordinates, so the size must not change.
  setFixedSize(600, 400);
  QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);

  AccountList = new ChooserList(this);
  AccountList->setObjectName("AccountList");
  AccountList->setGeometry(20, 14, 560, 302);
  AccountList->setFont(system);
  AccountList->setSelectionMode(QAbstractItemView::SingleSelection);
  AccountList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  AccountList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AccountList->setAccessibleName("Accounts");

  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setGeometry(500, 360, 80, 20);
  CancelButton->setFont(system);
  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(500, 328, 80, 20);
  OKButton->setFont(system);
  OKButton->setDefault(true);
  StaticText1 = new QLabel(
      "Hint: If you know the letter the account you are looking for starts with, just press that "
      "letter, repeatedly, as needed. (For instance, \"R\" for \"Rent\", another \"R\" for "
      "\"Repairs\", etc.)",
      this);
  StaticText1->setObjectName("StaticText1");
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

  // The order of the next calls matters: the list sets thepick, OKButton_Open turns OK off, and
  // Event_Open then sets it from thepick. Without the last one OK would stay off even with a good
  // first match.
  thepick = 0;
  AccountList_Open();
  OKButton_Open();
  Event_Open();
  AccountList->setFocus();
}

// ---- Rows -------------------------------------------------------------------

std::optional<int64_t> ChooseAccount::selectedrow() const {
  // Single selection means that the first selected row found is the only one.
  for (int64_t r = 0; r < AccountList->count(); ++r)
    if (AccountList->item(int(r))->isSelected()) return r;
  return std::nullopt;
}

void ChooseAccount::selectrow(int64_t row) {
  QListWidgetItem* item = AccountList->item(int(row));
  // Moves the current row along with the selection, so the arrow keys go on from here. If the
  // selection changes, the signal runs AccountList_Change and updates thepick.
  AccountList->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
  AccountList->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// ---- Handlers ---------------------------------------------------------------

void ChooseAccount::AccountList_Open() {
  // One row is added for each slot, in order and with none left out; that is what allows a row
  // number to be used as an account number.
  AccountList->clear();
  for (int64_t r = 0; r < accounts::kSlots; ++r)
    AccountList->addItem(QString::fromStdString(accounts::chooserrowtext(r)));
  // Gives the list a selection even if no name matches the starting letter; thepick is then 0.
  AccountList->item(0)->setSelected(true);
  if (auto first = accounts::nextmatch(startingletter_.toStdString(), std::nullopt)) {
    selectrow(*first);
    // Set by hand because a match on the row already selected sends no signal.
    thepick = *first;
    OKButton->setEnabled(accounts::ischoosable(thepick));
  }
}

void ChooseAccount::AccountList_Change() {
  thepick = selectedrow().value_or(0);
  OKButton->setEnabled(accounts::ischoosable(thepick));
}

void ChooseAccount::AccountList_DoubleClick() {
  // Read afresh from the list. A row that cannot be chosen gives a beep and a sign, and the dialog
  // stays open.
  thepick = selectedrow().value_or(0);
  if (!accounts::ischoosable(thepick)) {
    platform::beep();
    windows::signrefusal(AccountList, QString::fromLatin1(accounts::kNotChoosableSign));
    return;
  }
  // Stored before accept() ends the dialog, so that chosen() has its value when the caller looks.
  chosen_ = int(thepick);
  accept();
}

void ChooseAccount::OKButton_Open() { OKButton->setEnabled(false); }

void ChooseAccount::Event_Open() { OKButton->setEnabled(accounts::ischoosable(thepick)); }

bool ChooseAccount::Event_KeyDown(const QString& key) {
  // The search is given the selected row, so pressing a letter again moves on: after R has found
  // "Rent", another R can reach "Repairs". Without a match the key is not used up and goes on to
  // the control.
  auto next = accounts::nextmatch(key.toStdString(), selectedrow());
  if (!next) return false;
  selectrow(*next);
  return true;
}

// chosen_ stays empty, which the caller sees as a cancel.
void ChooseAccount::CancelButton_Action() { reject(); }

void ChooseAccount::OKButton_Action() {
  // No test is made here, as OK is disabled whenever thepick is not choosable. Code that changes
  // thepick must keep the button in step.
  chosen_ = int(thepick);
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
    // Ctrl with a letter yields a control character, which is not printable, so it passes by.
    // Space is printable and does take part.
    if (!text.isEmpty() && text.at(0).isPrint() && Event_KeyDown(text)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<int> ChooseAccount::choose(const QString& startingletter) {
  ChooseAccount chooser(startingletter, QApplication::activeWindow());
  windows::openwindow(&chooser, std::nullopt, windows::Show::Modal);
  // The chooser lives only in this function, so its answer is copied out before it is destroyed.
  return chooser.chosen();
}

std::optional<int> QtAccountChooser::chooseAccount(std::string_view startingletter) {
  // A string_view need not end in a zero byte, so its length is passed along.
  return ChooseAccount::choose(
      QString::fromUtf8(startingletter.data(), qsizetype(startingletter.size())));
}
