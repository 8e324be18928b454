/*
 * Runs two list dialogs that differ in where the edited data lives. The comments dialog works on
 * copy_, a settings::RememberedEntries object, and its list widget merely displays copy_.rows().
 * The payment types dialog has no such copy: its list widget is the working list, and rows() reads
 * it back when needed. In both, Delete lets a settings function remove the selected rows and then
 * refills the widget, and the result is stored only by the Save button.
 */
#include "windows/shared/back_to_list.h"
#include "windows/settings/listwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/platform.h"
#include "windows/shared/dialogparts.h"

using entry::makebutton;
using entry::makecheckbox;
using entry::makelabel;
using settingswindows::filllist;
using settingswindows::makenote;
using settingswindows::selectedrows;
using settingswindows::toq;
using settingswindows::utf8;

namespace {

// Returns the widget itself, so a control can be created, named and stored in its member in a
// single statement.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

const char* const kCommentsTask =
    "Task: When you enter a new expense or income item, you add a Comment or Description about "
    "that particular item. Vazoduzaz Ave remembers these Comments and offers them as easy choices "
    "to save typing on future entries. This dialog allows you to customize aspects about this "
    "process.";
const char* const kCommentsNote =
    "Note: With this dialog, you can delete any automatically remembered comments that you no "
    "longer want. You can also choose to \"freeze\" the list of remembered comments if you are "
    "satisfied with the list as it is. (Newly-entered comments will NOT be remembered if you "
    "check the Freeze checkbox.) Vazoduzaz Ave remembers the PaymentTypes, Account "
    "Numbers/Names, Amounts and Taxes associated with each remembered Comment. This dialog also "
    "allows you to customize which, if any, of these items will be auto-inserted for you.";
const char* const kPaymentTask =
    "Task: When you enter a new transaction, you enter text into the PaymentType field that "
    "reminds you how that expense was paid or how that income was received. You can enter any "
    "text you want, but Vazoduzaz Ave offers a default list of suggestions, such as: Cash, Check, "
    "VISA, M/C, PayPal, etc. This dialog allows you to customize the suggestions that Vazoduzaz "
    "Ave offers you when entering text into the PaymentType field of new entries.";

}  // namespace

// --- Auto-comments -------------------------------------------------------------

CustomizeCommentsWindow::CustomizeCommentsWindow(QWidget* parent)
    : SettingsDialog(parent, "CustomizeCommentsWindow", "Customize Auto-Comments Dialog", 800,
                     650),
      copy_(settings::getremembered()) {
  makenote(this, "StaticText1", kCommentsTask, 116, 14, 664, 52);
  list_ = settingswindows::makelist(this, "CommentList", 20, 197, 760, 204);
  // The list has no label of its own, so its name for assistive technology is set by hand.
  list_->setAccessibleName("Remembered comments");
  freeze_ = named(makecheckbox(this,
                               "Freeze List (Newly-entered comments will NOT add to the list above)",
                               20, 445, 485, 20),
                  "FreezeCheckbox");
  saveButton_ = named(makebutton(this, "Save", 700, 573, 80, 20), "SaveButton");
  // Save answers Enter; Delete and Cancel switch autoDefault off, so that focusing them does not
  // move the default role away from Save.
  saveButton_->setDefault(true);
  deleteButton_ = named(makebutton(this, "Delete Selected Items", 20, 413, 217, 20), "DeleteButton");
  deleteButton_->setAutoDefault(false);
  cancelButton_ = named(makebutton(this, "Cancel", 700, 605, 80, 20), "CancelButton");
  cancelButton_->setAutoDefault(false);
  payment_ = named(makecheckbox(this, "PaymentType", 40, 509, 532, 20),
                   "AutoInsertPaymentTypeCheckBox");
  named(makelabel(this, "On Comment match, auto-insert the corresponding saved:", 20, 477, 388, 20),
        "Label1");
  account_ = named(makecheckbox(this, "Account Name and Number", 40, 541, 532, 20),
                   "AutoInsertAccountCheckBox");
  amount_ = named(makecheckbox(this, "Amount", 40, 573, 532, 20), "AutoInsertAmountCheckBox");
  taxes_ = named(makecheckbox(this, "Taxes", 40, 605, 532, 20), "AutoInsertTaxesCheckBox");
  makenote(this, "Label2", kCommentsNote, 20, 78, 760, 85);
  settingswindows::makeheader(this, "zor_cac", 20, 15, 84, 53);

  // Rows appear in the order of copy_.rows(). DeleteButton_Action applies the selected rows to
  // copy_, so the widget must not be sorted or filtered on its own.
  filllist(list_, copy_.rows());
  freeze_->setChecked(copy_.freezecomments);
  payment_->setChecked(copy_.autoinsertpaymenttype);
  account_->setChecked(copy_.autoinsertaccount);
  amount_->setChecked(copy_.autoinsertamount);
  taxes_->setChecked(copy_.autoinserttaxes);
  // Nothing is selected yet, and no selection signal has been connected so far, so the starting
  // state is set directly.
  deleteButton_->setEnabled(false);

  // Tab order follows neither the creation order nor the layout, so a new control has to be placed
  // in this list by hand.
  entry::settaborder({list_, freeze_, saveButton_, deleteButton_, cancelButton_, payment_, account_,
                      amount_, taxes_});
  list_->setFocus();
  connect(list_, &QListWidget::itemSelectionChanged, this,
          &CustomizeCommentsWindow::CommentList_Change);
  connect(saveButton_, &QPushButton::clicked, this, &CustomizeCommentsWindow::SaveButton_Action);
  windows::connectcommand(deleteButton_, list_, this, &CustomizeCommentsWindow::DeleteButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this,
          &CustomizeCommentsWindow::CancelButton_Action);
}

void CustomizeCommentsWindow::CommentList_Change() {
  // Delete is available only while at least one row is selected.
  deleteButton_->setEnabled(!selectedrows(list_).empty());
}

void CustomizeCommentsWindow::DeleteButton_Action() {
  // On false the method beeps and returns before the refill, so the widget keeps its rows and
  // selection.
  if (!settings::deleterememberedrows(copy_, selectedrows(list_))) {
    platform::beep();
    return;
  }
  // Refilling brings the row numbers back in step with copy_. If rows 1 and 3 are removed, the
  // former row 4 becomes row 2, and a later delete must use the new number.
  filllist(list_, copy_.rows());
}

void CustomizeCommentsWindow::SaveButton_Action() {
  // The checkboxes are not followed while the user clicks them; their states enter copy_ only
  // here. All five must be copied before saveremembered, or the values from when the dialog opened
  // would be stored. Deleted rows are already gone from copy_ by this point.
  copy_.freezecomments = freeze_->isChecked();
  copy_.autoinsertpaymenttype = payment_->isChecked();
  copy_.autoinsertaccount = account_->isChecked();
  copy_.autoinsertamount = amount_->isChecked();
  copy_.autoinserttaxes = taxes_->isChecked();
  // A failed write has told the user why; the list stays in memory.
  CXM::alreadytold(settings::saveremembered(copy_));
  accept();
}

// --- Payment types -------------------------------------------------------------

CustomizePaymentWindow::CustomizePaymentWindow(QWidget* parent)
    : SettingsDialog(parent, "CustomizePaymentWindow", "Customize Auto-PaymentTypes Dialog", 650,
                     380) {
  // This dialog keeps no list member of its own: the names shown in list_ are the data being
  // edited.
  makenote(this, "StaticText1", kPaymentTask, 111, 14, 519, 105);
  list_ = settingswindows::makelist(this, "PaymentList", 20, 151, 303, 209);
  list_->setAccessibleName("Payment types");
  doneButton_ = named(makebutton(this, "Save", 502, 308, 128, 20), "DoneButton");
  doneButton_->setDefault(true);
  deleteButton_ = named(makebutton(this, "Delete Selected Items", 335, 184, 295, 20), "DeleteButton");
  deleteButton_->setAutoDefault(false);
  cancelButton_ = named(makebutton(this, "Cancel", 502, 340, 128, 20), "CancelButton");
  cancelButton_->setAutoDefault(false);
  // The typing limit comes from the settings constant, so the field and the stored list share one
  // length. No label is passed, hence the accessible name set below.
  newText_ = named(entry::makefield(this, 335, 151, 155, 22, int(settings::kPaymentTypeLength),
                                    Qt::AlignLeft, nullptr),
                   "NewText");
  newText_->setAccessibleName("New payment type");
  addButton_ = named(makebutton(this, "Add to list", 502, 151, 128, 20), "AddButton");
  addButton_->setAutoDefault(false);
  restoreButton_ = named(makebutton(this, "Restore Default List", 335, 216, 295, 20), "RestoreButton");
  restoreButton_->setAutoDefault(false);
  settingswindows::makeheader(this, "zor_cap", 20, 20, 79, 70);
  named(entry::makeseparator(this, 20, 131, 610, 4), "Separator1");

  // From here on the widget is the only working copy. Add, Delete and Restore change it, and the
  // stored list stays as it was until Save.
  filllist(list_, settings::getpaymenttypes());
  // Both buttons start disabled, with no row selected and the text field empty. The slots that
  // update them run only on a later change, so the first state must be set here.
  deleteButton_->setEnabled(false);
  addButton_->setEnabled(false);

  entry::settaborder(
      {list_, doneButton_, deleteButton_, cancelButton_, newText_, addButton_, restoreButton_});
  list_->setFocus();
  connect(list_, &QListWidget::itemSelectionChanged, this,
          &CustomizePaymentWindow::PaymentList_Change);
  connect(doneButton_, &QPushButton::clicked, this, &CustomizePaymentWindow::DoneButton_Action);
  windows::connectcommand(deleteButton_, list_, this, &CustomizePaymentWindow::DeleteButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this,
          &CustomizePaymentWindow::CancelButton_Action);
  connect(newText_, &QLineEdit::textChanged, this, &CustomizePaymentWindow::NewText_TextChange);
  connect(addButton_, &QPushButton::clicked, this, &CustomizePaymentWindow::AddButton_Action);
  windows::connectcommand(restoreButton_, list_, this, &CustomizePaymentWindow::RestoreButton_Action);
}

// Reads the widget from top to bottom as UTF-8 strings, so the order shown is the order saved. An
// empty list gives an empty vector.
std::vector<std::string> CustomizePaymentWindow::rows() const {
  std::vector<std::string> r;
  for (int i = 0; i < list_->count(); ++i) r.push_back(utf8(list_->item(i)->text()));
  return r;
}

void CustomizePaymentWindow::PaymentList_Change() {
  deleteButton_->setEnabled(!selectedrows(list_).empty());
}

void CustomizePaymentWindow::NewText_TextChange() {
  // The answer depends on the current number of rows as well as on the text, so both are passed on
  // at each keystroke.
  addButton_->setEnabled(settings::canaddpaymenttype(utf8(newText_->text()), size_t(list_->count())));
}

void CustomizePaymentWindow::AddButton_Action() {
  const std::string text = utf8(newText_->text());
  // Repeats the check because the button's state dates from the last text change, and the row
  // count may have changed since then, for instance through Restore.
  if (!settings::canaddpaymenttype(text, size_t(list_->count()))) return;
  // The row is added before the field is cleared. Clearing emits textChanged, which runs
  // NewText_TextChange and sets the Add button anew, now with the larger count.
  list_->addItem(toq(text));
  newText_->clear();
}

void CustomizePaymentWindow::DeleteButton_Action() {
  // The deletion works on a temporary copy, so a refusal leaves the widget untouched. On success
  // the shortened copy replaces all rows.
  std::vector<std::string> types = rows();
  if (!settings::deletepaymenttyperows(types, selectedrows(list_))) {
    platform::beep();
    return;
  }
  filllist(list_, types);
}

void CustomizePaymentWindow::RestoreButton_Action() {
  // Discards every addition and deletion made so far, but only in the widget; Cancel still leaves
  // the stored list alone.
  filllist(list_, settings::defaultpaymenttypes());
}

void CustomizePaymentWindow::DoneButton_Action() {
  // A failed write has told the user why; the list stays in memory.
  CXM::alreadytold(settings::savepaymenttypes(rows()));
  // The dialog closes whether or not the write succeeded.
  accept();
}
