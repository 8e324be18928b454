/*
 * Builds the modal dialog that starts an empty set of books for one company and one fiscal year.
 * The constructor places and connects the controls, proposes the current year ending in December
 * and tells the book to start a new document. Save stays off until both a four-digit year and a
 * company name are present. Pressing it writes the fields to the work record, asks the user to
 * confirm what the record now holds, and then creates the document. A refused year, an answer
 * other than yes or a failed creation returns to the open dialog.
 */
#include "windows/newdoc/newwindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "ledger/startingfile.h"
#include "platform/platform.h"
#include "windows/newdoc/fiscalyearfields.h"

namespace {

const char* const kDirections =
    "Task: Create a new set of books (a Vazoduzaz Ave document) for one company, one year.\n"
    "\n"
    "Directions:\n"
    " 1 - Set and Verify the business year that this Vazoduzaz Ave document will handle.\n"
    " 2 - Enter the Company Name\n"
    " 3 - Chose Mileage Type (Miles or Kilometers)\n"
    " 4 - Check everything twice, save the document, and you're ready to go.";

const char* const kNote =
    "Note: The Company Name, Fiscal Year Information and Mileage Unit Type are required in order "
    "to save a Vazoduzaz Ave document. Later, to further customize the document, see the various "
    "Settings and/or Information dialogs in the Utility Menu.";

}  // namespace

NewWindow::NewWindow(QWidget* parent) : QDialog(parent) {
  using newdoc::label;
  using newdoc::place;
  setWindowTitle("Create a New Set of Books...");
  // The frame keeps its title but has no close button, so the dialog is left through its own
  // buttons or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(700, 455);

  Canvas1 = new newdoc::BookCanvas(this);
  Canvas1->setObjectName("Canvas1");
  Canvas1->setGeometry(20, 15, 85, 116);
  StaticText1 = label(this, "StaticText1", 117, 15, 570, 129, kDirections);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText1->setWordWrap(true);
  StaticText2 = label(this, "StaticText2", 20, 156, 209, 20, "Ending Fiscal Year and Month:");
  YearText = place<QLineEdit>(this, "YearText", 241, 155, 80, 22);
  newdoc::setupyearfield(YearText);
  MonthPopupMenu = place<QComboBox>(this, "MonthPopupMenu", 333, 156, 204, 20);
  newdoc::setupmonthmenu(MonthPopupMenu);
  StaticText3 = label(this, "StaticText3", 20, 188, 256, 20, "VERIFY CALCULATED FISCAL YEAR -->");
  VerifyText = label(this, "VerifyText", 288, 188, 392, 20, "");
  StaticText4 = label(this, "StaticText4", 20, 220, 184, 20, "Enter the Company Name:");
  CompanyText = place<QLineEdit>(this, "CompanyText", 216, 218, 464, 22);
  // Qt cuts typed or pasted text at this length, so the save code does no length check of its own.
  CompanyText->setMaxLength(47);
  Separator1 = place<QFrame>(this, "Separator1", 40, 301, 600, 4);
  Separator1->setFrameShape(QFrame::HLine);
  Separator1->setFrameShadow(QFrame::Sunken);
  StaticText5 = label(this, "StaticText5", 20, 317, 660, 54, kNote);
  StaticText5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText5->setWordWrap(true);
  SaveButton = place<QPushButton>(this, "SaveButton", 565, 383, 115, 20);
  SaveButton->setText("Save as...");
  SaveButton->setDefault(true);
  SaveButton->setEnabled(false);
  CancelButton = place<QPushButton>(this, "CancelButton", 565, 415, 115, 20);
  CancelButton->setText("Cancel");
  MileageLabel1 = label(this, "MileageLabel1", 20, 252, 184, 20, "Choose Mileage Unit Type:");
  MilesRadioButton = place<QRadioButton>(this, "MilesRadioButton", 221, 252, 78, 20);
  MilesRadioButton->setText("Miles");
  // The two radio buttons share this dialog as parent, which makes Qt treat them as one exclusive
  // group. Checking one here means that a unit is chosen from the start, so enablesave() need not
  // test for it.
  MilesRadioButton->setChecked(true);
  KilometersRadioButton = place<QRadioButton>(this, "KilometersRadioButton", 326, 252, 100, 20);
  KilometersRadioButton->setText("Kilometers");

  // What assistive technology reads for each field.
  StaticText2->setBuddy(YearText);
  MonthPopupMenu->setAccessibleName("Ending Fiscal Month");
  VerifyText->setAccessibleDescription("Calculated fiscal year");
  StaticText4->setBuddy(CompanyText);
  MilesRadioButton->setAccessibleDescription("Choose Mileage Unit Type:");
  KilometersRadioButton->setAccessibleDescription("Choose Mileage Unit Type:");

  setTabOrder(YearText, MonthPopupMenu);
  setTabOrder(MonthPopupMenu, CompanyText);
  setTabOrder(CompanyText, SaveButton);
  setTabOrder(SaveButton, CancelButton);
  setTabOrder(CancelButton, MilesRadioButton);
  setTabOrder(MilesRadioButton, KilometersRadioButton);

  // Connected before the openers run, so that filling the year and month already passes through
  // the change slots.
  connect(YearText, &QLineEdit::textChanged, this, &NewWindow::YearText_TextChange);
  connect(MonthPopupMenu, &QComboBox::currentIndexChanged, this, &NewWindow::MonthPopupMenu_Change);
  connect(CompanyText, &QLineEdit::textChanged, this, &NewWindow::CompanyText_TextChange);
  connect(SaveButton, &QPushButton::clicked, this, &NewWindow::SaveButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &NewWindow::CancelButton_Action);
  connect(MilesRadioButton, &QRadioButton::clicked, this, &NewWindow::MilesRadioButton_Action);
  connect(KilometersRadioButton, &QRadioButton::clicked, this, &NewWindow::KilometersRadioButton_Action);

  YearText_Open();
  MonthPopupMenu_Open();
  VerifyText_Open();
  Event_Open();
  YearText->setFocus();
}

// Runs while the dialog is being built, so the book has begun its new document before Save can
// write the year, name and mileage unit into it.
void NewWindow::Event_Open() { (void)CXM::book().startnewdocument(); }

// Proposes the current year as the ending year, unlike the import dialog, which counts on from the
// old document. The selected text is replaced by the first digit typed.
void NewWindow::YearText_Open() {
  YearText->setText(QString::number(platform::clock().now().year));
  YearText->selectAll();
}

// Index 11 is December, which makes the proposed fiscal year the same as the calendar year.
void NewWindow::MonthPopupMenu_Open() { MonthPopupMenu->setCurrentIndex(11); }

// Must follow the year and month openers: the prompt gives way at once to the range worked out
// from their values.
void NewWindow::VerifyText_Open() {
  VerifyText->setText("(set year and month above)");
  settheverifyinfo();
}

// Recomputed from both fields each time, so it can be called after a change to either one: "2021"
// with index 2 (March) reads "April 2020 - March 2021".
void NewWindow::settheverifyinfo() {
  VerifyText->setText(newdoc::verifytext(YearText->text(), MonthPopupMenu->currentIndex()));
}

// Both fields' change slots call this, because either one may be the last to be completed. With
// "2021" typed and no company name Save stays off; the first character of the name turns it on.
// Whether the year lies in the accepted range is tested at saving.
void NewWindow::enablesave() {
  SaveButton->setEnabled(!CompanyText->text().isEmpty() && YearText->text().size() == 4);
}

void NewWindow::YearText_TextChange() {
  settheverifyinfo();
  enablesave();
}

// The menu has a month selected from the start, so a change here cannot affect whether Save is
// allowed.
void NewWindow::MonthPopupMenu_Change() { settheverifyinfo(); }

void NewWindow::CompanyText_TextChange() { enablesave(); }

// The button being turned on must come first: Qt ignores setChecked(false) on the checked button
// of an exclusive group, so the other one can be cleared only after this one has taken over.
void NewWindow::MilesRadioButton_Action() {
  MilesRadioButton->setChecked(true);
  KilometersRadioButton->setChecked(false);
}

void NewWindow::KilometersRadioButton_Action() {
  KilometersRadioButton->setChecked(true);
  MilesRadioButton->setChecked(false);
}

// The year is checked before the record is touched. The mileage unit is stored as 0 for miles and
// 1 for kilometers, and the starting month as a zero-based index: an ending month of June gives 6,
// which is July.
void NewWindow::SaveButton_Action() {
  int64_t year = 0;
  if (!newdoc::checkyear(YearText, year)) return;

  (void)CXM::book().setupnewdocument(year, newdoc::fiscalstartfor(MonthPopupMenu->currentIndex()),
                                     CompanyText->text().toStdString(), MilesRadioButton->isChecked() ? 0 : 1);

  // Name and months are read back from the record, not from the fields, so the user confirms what
  // will be saved. This needs setupnewdocument to have run first. Periods 1 and 12 are the first
  // and last months of the fiscal year.
  const std::string question = "A Quick Double-Check!\n\nCompany name: " +
                               CXM::domydef(CXM::doc::mydf.compname()) + "\n\nFiscal Year: " + CXM::getdstr(1) +
                               " to " + CXM::getdstr(12) + "\n\nIs this correct?";
  // By now the record is already filled. Declining keeps the dialog open, and the next Save writes
  // the fields to the record again as they then stand.
  if (!CXM::yesnocancel(question)) return;

  // A new set of books has no earlier entries to carry over, hence no import and an empty row
  // list; the payment type just fills the last argument.
  if (CXM::failed(CXM::book().createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace))) return;
  accept();
}

// Ends the dialog as rejected and does not itself undo anything in the work record.
void NewWindow::CancelButton_Action() { reject(); }
