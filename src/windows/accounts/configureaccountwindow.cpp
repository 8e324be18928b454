/*
 * Shows one account's type and name, and lets the user type a new name and budget figure. The
 * constructor builds and places the widgets, connects the buttons, and then fills the fields from
 * a single read of the account's setup. Save passes the text of both fields to
 * CXM::configureaccount and acts on the result: a message with the focus moved, no further step,
 * or closing with accept. The account number is fixed at construction, so a dialog serves one
 * account for its whole life.
 */
#include "windows/accounts/configureaccountwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/accountfigures.h"
#include "accounts/accountsetup.h"
#include "platform/platform.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/refusal_sign.h"

namespace {

// The parent owns the returned label and deletes it with the dialog, so callers may drop the
// pointer. The rectangle is in the dialog's own coordinates; nothing is laid out automatically,
// which fits the fixed window size.
QLabel* label(QWidget* parent, const char* text, QRect r) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setGeometry(r);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

constexpr const char* kCautionaryNote =
    "The Configure Account Dialog is a deceptively simple dialog, but you should treat it with great "
    "care because it is also potentially dangerous. Some accounting programs do NOT allow you to "
    "change the name of an Account once entered. Vazoduzaz Ave does allow you to do this. For "
    "instance, if you made a simple spelling error when you added a new account, you can easily fix "
    "the account name, even after you've added items in that account. Or, maybe you had an account "
    "called 'FedEx Charges' and you'd like to generalize that account by renaming it 'Shipping "
    "Charges'. These changes are perfectly reasonable and easy to accomplish. But, what if you had "
    "items already entered into an account called 'Shipping Expenses' and you renamed the account to "
    "'Laundry Expenses'. Now, it's possible that a shipping expense and a laundry expense might both "
    "be in the same account. This is probably not what you want. So, remember, you have the power to "
    "change the names of the accounts as you desire. But, use this power wisely.";

}  // namespace

ConfigureAccountWindow::ConfigureAccountWindow(int64_t account, QWidget* parent)
    : QDialog(parent), theselectedaccount(account) {
  setObjectName("ConfigureAccountWindow");
  setWindowTitle("Configure Account Dialog");
  // CustomizeWindowHint drops the default title bar buttons, leaving just the title. Escape still
  // reaches QDialog's own handling and rejects the dialog.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(525, 270);

  auto* staticText1 = label(this,
                            "Task: To carefully change the name of the selected account and/or adjust the "
                            "monthly budget/projection for that account.",
                            QRect(20, 14, 484, 42));
  staticText1->setWordWrap(true);
  staticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* staticText2 = label(this, "Selected Account Type:", QRect(20, 68, 165, 20));
  auto* staticText3 = label(this, "Current Account Name:", QRect(20, 100, 165, 20));
  typeText_ = label(this, "", QRect(197, 68, 307, 20));
  typeText_->setObjectName("AccountTypeText");
  currentName_ = label(this, "", QRect(197, 100, 307, 20));
  currentName_->setObjectName("CurrentAccountNameText");
  staticText2->setBuddy(typeText_);
  staticText3->setBuddy(currentName_);
  auto* staticText4 = label(this, "Change to:", QRect(97, 132, 88, 20));
  staticText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  changeTo_ = new QLineEdit(this);
  changeTo_->setObjectName("ChangeToText");
  changeTo_->setGeometry(197, 131, 307, 22);
  // QLineEdit applies this limit to setText as well as to typing, so it also bears on the name
  // filled in below.
  changeTo_->setMaxLength(21);
  staticText4->setBuddy(changeTo_);
  auto* staticText5 = label(this, "Optional Monthly Expense Budget or Income Projection:", QRect(20, 170, 372, 20));
  budget_ = new QLineEdit(this);
  budget_->setObjectName("BudgetText");
  budget_->setGeometry(404, 168, 100, 22);
  budget_->setAlignment(Qt::AlignRight);
  windows::makefigurefield(budget_, CXM::FieldKind::Budget, 8);
  staticText5->setBuddy(budget_);
  save_ = new QPushButton("Save", this);
  save_->setObjectName("SaveButton");
  save_->setGeometry(424, 202, 80, 20);
  // Return presses Save. The other two buttons turn autoDefault off, because in a QDialog an
  // autoDefault button takes over Return while it has the focus.
  save_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("CancelButton");
  cancel_->setGeometry(424, 234, 80, 20);
  cancel_->setAutoDefault(false);
  warning_ = new QPushButton("A Cautionary Note...", this);
  warning_->setObjectName("WarningButton");
  warning_->setGeometry(20, 230, 165, 20);
  warning_->setAutoDefault(false);

  connect(save_, &QPushButton::clicked, this, &ConfigureAccountWindow::SaveButton_Action);
  connect(cancel_, &QPushButton::clicked, this, &ConfigureAccountWindow::CancelButton_Action);
  connect(warning_, &QPushButton::clicked, this, &ConfigureAccountWindow::WarningButton_Action);

  // The fields are filled after the limits and the figure handling are in place, so the initial
  // text meets the same setup as typed text.
  const CXM::AccountSetup setup = CXM::getaccountsetup(account);
  currentName_->setText(QString::fromStdString(setup.name));
  // An empty label would be read out as its caption.
  if (setup.name.empty()) currentName_->setAccessibleName(QStringLiteral("No name"));
  changeTo_->setText(QString::fromStdString(setup.name));
  typeText_->setText(QString::fromStdString(CXM::gettypeofaccountstring(account)));
  budget_->setText(QString::fromStdString(setup.budget));
  changeTo_->setFocus();
  // With the old name selected, the first key typed replaces it.
  changeTo_->selectAll();
}

void ConfigureAccountWindow::SaveButton_Action() {
  // The texts go over unchecked and as typed, because the checking is left to configureaccount.
  const CXM::SetupResult r = CXM::configureaccount(
      theselectedaccount, {changeTo_->text().toStdString(), budget_->text().toStdString()});
  if (r.field != CXM::SetupResult::Field::None) {
    platform::dialogs().message(r.message);
    // A refusal that is not about the name is taken to be about the budget, so a new Field value
    // would need its own case here.
    QLineEdit* field = r.field == CXM::SetupResult::Field::Name ? changeTo_ : budget_;
    field->setFocus();
    field->selectAll();
    return;
  }
  // Not written: the user has been told; the dialog stays open.
  if (!r.saved) return;
  // Reached when no field was refused and the result says saved, so a caller can read Accepted as
  // a stored change.
  accept();
}

// No undo is needed, since the edits have lived in the two line edits alone.
void ConfigureAccountWindow::CancelButton_Action() { reject(); }

void ConfigureAccountWindow::WarningButton_Action() { platform::dialogs().message(kCautionaryNote); }
