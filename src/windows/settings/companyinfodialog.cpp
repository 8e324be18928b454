/*
 * Shows the company name, two tax names with their rates, and two display options in a modal form,
 * and writes them back on Save. The constructor loads the stored values straight into the widgets,
 * and these hold the only edited copy while the dialog is open. On Save, shown() gathers the
 * widgets into one settings::CompanyInfo, and settings::savecompanyinfo either accepts it or names
 * the field it refuses. A refusal keeps the dialog open with the focus on that field; otherwise
 * the dialog closes. Cancel closes it without reading the widgets.
 */
#include "windows/settings/companyinfodialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/cxm.h"
#include "windows/shared/dialogparts.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/rate_field.h"

using entry::makebutton;
using entry::makecheckbox;
using entry::makefield;
using entry::makelabel;
using settingswindows::makenote;
using settingswindows::toq;
using settingswindows::utf8;

namespace {

const char* const kTask =
    "Task: Customize the company name and tax information. The company name appears on many "
    "Vazoduzaz Ave reports and cannot be blank. Other company info (address, phone, web/email "
    "addresses) is set in the Invoice Company Info dialog.";
const char* const kTaxCalcNote =
    "Note: When entering transactions, you can always manually enter any applicable taxes. But, "
    "if you wish to use the \"Tax Calc\" buttons on the Transaction Entry dialog, you must enter "
    "applicable tax rates here.";
const char* const kTaxHelp =
    "Tax Names: Enter 3-Letter Abbreviations. For example: GST (Goods and Service Tax), SST "
    "(State Sales Tax), etc.\nTax Rates: Enter a number from 0 to 1. For 5%, enter \"0.05\". For "
    "8.75%, enter \"0.0875\". Enter \"0\" to disable tax buttons.";

// Returns the widget with its concrete type, so that creating, naming and assigning to a member
// fit in one expression without a cast.
template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// A rate field: a figure field of the tax rate's kind, at most eight
// decimals as the user types; a stored rate is shown whole even when it
// has more.
QLineEdit* ratefield(QWidget* parent, const char* name, int l, int t, QLabel* label) {
  // The field is built first as a plain left-aligned field, and makeratefield then turns it into a
  // figure field, so the call must come after makefield.
  QLineEdit* field = named(makefield(parent, l, t, 112, 22, 32767, Qt::AlignLeft, label), name);
  windows::makeratefield(field, CXM::FieldKind::TaxRate);
  return field;
}

}  // namespace

// Widgets are made first, then filled, then put in tab order and connected. The member pointers
// have no initial values, so each must be assigned before the later steps use it.
CompanyInfoDialog::CompanyInfoDialog(QWidget* parent)
    : SettingsDialog(parent, "CompanyInfoDialog", "Company Name and Tax Information Dialog", 900,
                     490) {
  makenote(this, "StaticText1", kTask, 77, 17, 803, 37);
  QLabel* nameLabel = named(makelabel(this, "Company Name:", 20, 127, 125, 20), "StaticText2");
  companyName_ =
      named(makefield(this, 157, 126, 500, 22, 47, Qt::AlignLeft, nameLabel), "CompanyNameText");
  named(entry::makeseparator(this, 21, 155, 859, 12), "Separator1");
  // The four labels are made before their fields because makefield takes the matching label as its
  // last argument.
  QLabel* name1 = named(makelabel(this, "Tax Name#1:", 21, 232, 103, 20), "StaticText9");
  QLabel* rate1 = named(makelabel(this, "Tax Rate #1:", 21, 266, 103, 20), "StaticText10");
  QLabel* name2 = named(makelabel(this, "Tax Name#2:", 290, 232, 97, 20), "StaticText11");
  QLabel* rate2 = named(makelabel(this, "Tax Rate #2:", 290, 266, 97, 20), "StaticText12");
  // The limit of 3 characters matches the three-letter abbreviations that kTaxHelp asks for.
  taxName1_ = named(makefield(this, 135, 232, 80, 22, 3, Qt::AlignLeft, name1), "TaxName1Text");
  taxRate1_ = ratefield(this, "TaxRate1Text", 135, 266, rate1);
  taxName2_ = named(makefield(this, 404, 232, 80, 22, 3, Qt::AlignLeft, name2), "TaxName2Text");
  taxRate2_ = ratefield(this, "TaxRate2Text", 404, 266, rate2);
  saveButton_ = named(makebutton(this, "Save", 800, 420, 80, 20), "SaveButton");
  // Enter presses the default button. Cancel gives up autoDefault below, so it does not take over
  // that role when it gets the focus.
  saveButton_->setDefault(true);
  cancelButton_ = named(makebutton(this, "Cancel", 800, 452, 80, 20), "CancelButton");
  cancelButton_->setAutoDefault(false);
  makenote(this, "StaticText13", kTaxHelp, 21, 181, 859, 39);
  named(entry::makeseparator(this, 21, 300, 859, 12), "Separator2");
  named(makelabel(this,
                  "Advanced Tax Display Settings: (see the Taxes section in the Vazoduzaz Ave Help "
                  "window for more info)",
                  20, 324, 716, 20),
        "Label1");
  hideTTA_ = named(makecheckbox(this, "Hide Total Transaction Amount in Enter Expense/Income Dialog",
                                52, 388, 474, 20),
                   "HideTTACheckbox");
  hideTTA_->setToolTip(
      "By default, the Enter Expense/Income dialog includes an auto-calculated field called Total "
      "Transaction Amount. Vazoduzaz Ave automatically adds together the Item Amount and the "
      "amounts in the Tax#1 and Tax#2 fields. This sum often corresponds to the Total Transaction "
      "Amount (that is, the total money changing hands.) If you do NOT wish Vazoduzaz Ave to "
      "display this calculation, check this checkbox. See the Taxes Help Topic for more info.");
  showGross_ = named(makecheckbox(this, "Include Taxes in Amounts shown in Monthly Lists and Reports",
                                  52, 356, 474, 20),
                     "ShowGrossCheckbox");
  showGross_->setToolTip(
      "By default, the Amounts shown in Monthly Lists and Reports corresponds to the Item Amount "
      "that is entered in the Enter Expense/Income dialog. This is usually the intrinsic cost of "
      "an item, exclusive of taxes. If you wish to include the taxes in the Amounts shown in "
      "Monthly Lists and Reports, check this checkbox.");
  named(entry::makeseparator(this, 20, 107, 860, 7), "Separator3");
  settingswindows::makeheader(this, "zor_c", 20, 14, 45, 40);
  makenote(this, "Label2", kTaxCalcNote, 20, 66, 859, 33);

  // One snapshot fills all seven controls. Later edits stay in the widgets and do not touch this
  // copy.
  const settings::CompanyInfo info = settings::getcompanyinfo();
  companyName_->setText(toq(info.compname));
  taxName1_->setText(toq(info.tax1name));
  taxName2_->setText(toq(info.tax2name));
  // Rates travel as text in both directions. No number is parsed here, so judging whether a rate
  // is acceptable is left to savecompanyinfo.
  taxRate1_->setText(toq(info.tax1rate));
  taxRate2_->setText(toq(info.tax2rate));
  showGross_->setChecked(info.showgross);
  hideTTA_->setChecked(info.hidetta);

  // Tab order differs from the layout: each tax name is followed by its own rate, and the two
  // checkboxes come after the buttons, the lower one first.
  entry::settaborder({companyName_, taxName1_, taxRate1_, taxName2_, taxRate2_, saveButton_,
                      cancelButton_, hideTTA_, showGross_});
  companyName_->setFocus();
  // With the whole name selected, the first key typed replaces it.
  companyName_->selectAll();
  connect(saveButton_, &QPushButton::clicked, this, &CompanyInfoDialog::SaveButton_Action);
  connect(cancelButton_, &QPushButton::clicked, this, &CompanyInfoDialog::CancelButton_Action);
}

// The values are matched to the struct by position: company name, both tax names, both rates, then
// showGross before hideTTA. Neighbours share a type, so swapping two of them would still compile
// and would store them under the wrong setting. The order also differs from the tab order, where
// names and rates alternate.
settings::CompanyInfo CompanyInfoDialog::shown() const {
  return {utf8(companyName_->text()), utf8(taxName1_->text()), utf8(taxName2_->text()),
          utf8(taxRate1_->text()),    utf8(taxRate2_->text()), showGross_->isChecked(),
          hideTTA_->isChecked()};
}

void CompanyInfoDialog::SaveButton_Action() {
  // The form is submitted as a whole; no field is checked one by one in this dialog.
  const settings::CompanySaveResult r = settings::savecompanyinfo(shown());
  // Only None closes the dialog. Each other case returns with the dialog still open and the typed
  // text intact, so the user can correct the field and press Save again.
  switch (r.refused) {
    case settings::CompanyField::None:
      // A failed write has told the user why; the values stay in memory.
      CXM::alreadytold(r.saved);
      accept();
      return;
    // The name is only focused, not selected, so the existing text can be edited further.
    case settings::CompanyField::CompanyName:
      companyName_->setFocus();
      return;
    case settings::CompanyField::TaxRate1:
      // Selecting the refused rate lets the user type a new one over it at once.
      taxRate1_->selectAll();
      taxRate1_->setFocus();
      return;
    case settings::CompanyField::TaxRate2:
      taxRate2_->selectAll();
      taxRate2_->setFocus();
      return;
  }
}

// The edits exist only in the widgets, so closing without a call to savecompanyinfo drops them and
// nothing needs undoing.
void CompanyInfoDialog::CancelButton_Action() { done(QDialog::Rejected); }

