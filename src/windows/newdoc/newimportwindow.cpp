/*
 * Builds the modal dialog that turns last year's books into a new year's document. The constructor
 * places the controls, connects their signals and then runs the openers, which fill the fields
 * from the work record CXM::doc::mydf and list the last month's entries from CXM::doc::mydf2.
 * Edits to the year or month recompute the fiscal-year text, and a change of selection updates the
 * count and the checkbox. Save checks the year, writes the fiscal year to the book and then
 * creates the document with the chosen rows. The dialog is accepted once that succeeds; a refused
 * year or a failed creation leaves it open with its entries intact.
 */
#include "windows/newdoc/newimportwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "document/cxm.h"
#include "document/defaults.h"
#include "ledger/book.h"
#include "ledger/startingfile.h"
#include "ledger/textline.h"
#include "platform/safe_file.h"
#include "windows/newdoc/fiscalyearfields.h"

namespace {

const char* const kDirections =
    "Task: Create a new set of books (a Vazoduzaz Ave document) for one company for one year, "
    "importing data from a previous year's document. The company name, address, phone, email, web "
    "site, account customizations, invoices, budgets, notes and tax rates will all be be carried "
    "over.\n"
    "\n"
    "Directions:\n"
    " 1 - Set and Verify the business year that this new Vazoduzaz Ave document will represent.\n"
    " 2 - Choose items from the last month of the previous year to auto-recur in the new year.\n"
    " 3 - Check everything twice, save the document, and you're ready to go.";

}  // namespace

NewImportWindow::NewImportWindow(QWidget* parent) : QDialog(parent) {
  using newdoc::label;
  using newdoc::place;
  setWindowTitle("Create a New Set of Books (with Import)...");
  // CustomizeWindowHint with just the title hint gives a title bar without a close button, so the
  // dialog is left through its own buttons or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  // The controls sit at absolute positions with no layout behind them, so the size is fixed; a
  // resized window would not move or stretch them.
  setFixedSize(780, 630);

  Canvas1 = new newdoc::BookCanvas(this);
  Canvas1->setObjectName("Canvas1");
  Canvas1->setGeometry(20, 46, 85, 116);
  StaticText1 = label(this, "StaticText1", 117, 46, 643, 137, kDirections);
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StaticText1->setWordWrap(true);
  StaticText2 = label(this, "StaticText2", 20, 196, 209, 20, "Ending Fiscal Year and Month:");
  YearText = place<QLineEdit>(this, "YearText", 241, 195, 80, 22);
  newdoc::setupyearfield(YearText);
  MonthPopupMenu = place<QComboBox>(this, "MonthPopupMenu", 333, 196, 204, 20);
  newdoc::setupmonthmenu(MonthPopupMenu);
  StaticText3 = label(this, "StaticText3", 20, 228, 256, 20, "VERIFY CALCULATED FISCAL YEAR -->");
  VerifyText = label(this, "VerifyText", 288, 228, 472, 20, "");
  SaveButton = place<QPushButton>(this, "SaveButton", 645, 558, 115, 20);
  SaveButton->setText("Save as...");
  SaveButton->setDefault(true);
  // Save starts off. YearText_Open turns it on through the textChanged signal once a four-digit
  // year is in the field.
  SaveButton->setEnabled(false);
  CancelButton = place<QPushButton>(this, "CancelButton", 645, 590, 115, 20);
  CancelButton->setText("Cancel");
  StaticText6 = label(this, "StaticText6", 20, 14, 167, 20, "Settings Imported From:");
  ImportedFromText = label(this, "ImportedFromText", 199, 14, 531, 20, "");
  StaticText7 = label(this, "StaticText7", 20, 291, 710, 20,
                      "Choose items from the last month of the imported document to recur monthly in the "
                      "new document:");
  DecemberListbox = place<QListWidget>(this, "DecemberListbox", 20, 323, 740, 166);
  DecemberListbox->setFont(QFont("Courier", 12));
  // Extended selection lets the user pick several separate entries with Ctrl and Shift;
  // selectedrows() collects them.
  DecemberListbox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DecemberListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DecemberListbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  DecemberListbox->setDragEnabled(false);
  // A dotted line under each row; a style sheet for items replaces the
  // style's own selection, so selected rows are painted in the palette's
  // highlight colours (light and dark alike).
  DecemberListbox->setStyleSheet(
      "QListWidget::item { border-bottom: 1px dotted #b0b0b0; }"
      "QListWidget::item:selected { background: palette(highlight); color: palette(highlighted-text); }");
  StaticText8 = label(this, "StaticText8", 20, 501, 366, 20, "Number of selected transactions to make recurring:");
  NumToRecurText = label(this, "NumToRecurText", 398, 501, 100, 20, "");
  StaticText9 = label(this, "StaticText9", 20, 533, 366, 20, "In the PaymentType field of recurring entries, insert...");
  CheckPopupMenu = place<QComboBox>(this, "CheckPopupMenu", 398, 532, 143, 20);
  // SaveButton_Action casts the menu index straight to CXM::CarriedPaymentType, so these captions
  // must stay in the order of that enum's values.
  CheckPopupMenu->addItems({"Blank Space", "Question Marks", "Original Data"});
  CheckPopupMenu->setCurrentIndex(0);
  FirstMonthOnlyCheckbox = place<QCheckBox>(this, "FirstMonthOnlyCheckbox", 20, 565, 521, 20);
  FirstMonthOnlyCheckbox->setText("Recur selected items into first month only");
  Separator1 = place<QFrame>(this, "Separator1", 20, 275, 740, 4);
  Separator1->setFrameShape(QFrame::HLine);
  Separator1->setFrameShadow(QFrame::Sunken);

  // What assistive technology reads for each field.
  StaticText2->setBuddy(YearText);
  MonthPopupMenu->setAccessibleName("Ending Fiscal Month");
  VerifyText->setAccessibleDescription("Calculated fiscal year");
  ImportedFromText->setAccessibleDescription("Settings Imported From:");
  StaticText7->setBuddy(DecemberListbox);
  NumToRecurText->setAccessibleDescription("Number of selected transactions to make recurring:");
  StaticText9->setBuddy(CheckPopupMenu);
  DecemberListbox->setAccessibleName("Items to recur monthly");
  CheckPopupMenu->setAccessibleName("PaymentType of recurring entries");

  // Each call starts from the widget the previous call placed last; changing one pair alone would
  // break the chain. The buttons come before the list here, although they stand below it on
  // screen.
  setTabOrder(YearText, MonthPopupMenu);
  setTabOrder(MonthPopupMenu, SaveButton);
  setTabOrder(SaveButton, CancelButton);
  setTabOrder(CancelButton, DecemberListbox);
  setTabOrder(DecemberListbox, CheckPopupMenu);
  setTabOrder(CheckPopupMenu, FirstMonthOnlyCheckbox);

  // The connections must come before the openers below: YearText_Open relies on its setText
  // emitting textChanged to enable Save.
  connect(YearText, &QLineEdit::textChanged, this, &NewImportWindow::YearText_TextChange);
  connect(MonthPopupMenu, &QComboBox::currentIndexChanged, this, &NewImportWindow::MonthPopupMenu_Change);
  connect(DecemberListbox, &QListWidget::itemSelectionChanged, this, &NewImportWindow::DecemberListbox_Change);
  connect(SaveButton, &QPushButton::clicked, this, &NewImportWindow::SaveButton_Action);
  connect(CancelButton, &QPushButton::clicked, this, &NewImportWindow::CancelButton_Action);

  YearText_Open();
  MonthPopupMenu_Open();
  VerifyText_Open();
  ImportedFromText_Open();
  DecemberListbox_Open();
  NumToRecurText_Open();
  FirstMonthOnlyCheckbox_Open();
  Event_Open();
  YearText->setFocus();
}

// The work record stays as the opener prepared it.
void NewImportWindow::Event_Open() {}

// Proposes the year after the imported one: a record for 2020 gives "2021". The text is selected,
// so with the focus the constructor sets at its end, the first digit typed replaces the proposal.
void NewImportWindow::YearText_Open() {
  YearText->setText(QString::number(int64_t(CXM::doc::mydf.fiscalyear()) + 1));
  YearText->selectAll();
}

// Index 11 is December, so the proposal is a plain calendar year: 2021 then runs from January to
// December 2021.
void NewImportWindow::MonthPopupMenu_Open() { MonthPopupMenu->setCurrentIndex(11); }

// The year and month openers must have run before this one, since the prompt is replaced at once
// by the range computed from their fields.
void NewImportWindow::VerifyText_Open() {
  VerifyText->setText("(set year and month above)");
  settheverifyinfo();
}

// Shows the file name without its folder, or nothing when no document file is set.
void NewImportWindow::ImportedFromText_Open() {
  ImportedFromText->setText(
      CXM::doc::thedocfolderitem ? QString::fromStdString(platform::fileNameOf(*CXM::doc::thedocfolderitem)) : QString());
}

// Reads period 12 from mydf2 because the months in mydf have been emptied by now. Row i of the
// list is entry i of that period, and Save hands these row numbers to createdocument, so the list
// must not be sorted or filtered. The stored entry count is clamped to a month's capacity before
// it drives the loop.
void NewImportWindow::DecemberListbox_Open() {
  DecemberListbox->clear();
  const int64_t rows = CXM::clamptomonthcapacity(CXM::doc::numentriesinlastperiod);
  for (int64_t i = 0; i < rows; ++i) {
    DecemberListbox->addItem(QString::fromStdString(CXM::getstufftextline(CXM::doc::mydf2, 12, i, false, true, false)));
    DecemberListbox->item(int(i))->setSelected(false);
  }
}

void NewImportWindow::NumToRecurText_Open() { NumToRecurText->setText("0"); }

// With no rows selected yet there is nothing for the choice to apply to; DecemberListbox_Change
// enables it.
void NewImportWindow::FirstMonthOnlyCheckbox_Open() { FirstMonthOnlyCheckbox->setEnabled(false); }

// Derives the text from both fields on every call and keeps no copy: "2021" with index 5 (June)
// shows "July 2020 - June 2021".
void NewImportWindow::settheverifyinfo() {
  VerifyText->setText(newdoc::verifytext(YearText->text(), MonthPopupMenu->currentIndex()));
}

// The field takes digits only and at most four, so a length of 4 means a complete year. The range
// is left to checkyear at saving: "1500" enables Save but is then refused as below 1961.
void NewImportWindow::YearText_TextChange() {
  settheverifyinfo();
  SaveButton->setEnabled(YearText->text().size() == 4);
}

void NewImportWindow::MonthPopupMenu_Change() { settheverifyinfo(); }

// Walks the rows by index instead of using selectedItems(), whose order Qt does not promise to be
// that of the rows.
std::vector<int64_t> NewImportWindow::selectedrows() const {
  std::vector<int64_t> rows;
  for (int i = 0; i < DecemberListbox->count(); ++i) {
    if (DecemberListbox->item(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

// The box keeps its tick while it is disabled: it takes effect again once
// rows are chosen anew.
void NewImportWindow::DecemberListbox_Change() {
  const size_t n = selectedrows().size();
  NumToRecurText->setText(QString::number(n));
  FirstMonthOnlyCheckbox->setEnabled(n > 0);
}

// The steps depend on their order: the year is checked before anything is written, and the fiscal
// year is in the book before createdocument runs. For June, index 5, fiscalstartfor gives 6,
// meaning that the year starts in July.
void NewImportWindow::SaveButton_Action() {
  int64_t year = 0;
  if (!newdoc::checkyear(YearText, year)) return;
  (void)CXM::book().setupnewyear(year, newdoc::fiscalstartfor(MonthPopupMenu->currentIndex()));

  const std::vector<int64_t> rows = selectedrows();
  // An empty selection is valid: the document is then created with no recurring entries, whatever
  // the checkbox and the payment menu say.
  const bool importing = !rows.empty();
  const auto payment = static_cast<CXM::CarriedPaymentType>(CheckPopupMenu->currentIndex());
  // On failure the dialog stays open, so the user can press Save again without choosing the rows
  // anew.
  if (CXM::failed(CXM::book().createdocument(importing, FirstMonthOnlyCheckbox->isChecked(), rows, payment)))
    return;
  accept();
}

void NewImportWindow::CancelButton_Action() { reject(); }
