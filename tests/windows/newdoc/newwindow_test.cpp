/*
 * Drives the two dialogs that create a set of books, one from nothing and one from last year's
 * document, by setting their controls and calling Save or Cancel. What a Save did is then read
 * from the CXM globals, from the fake platform's record of messages, questions and save dialogs,
 * and from the bytes of the written file. Those globals outlive a window, so a test sets them
 * before it constructs one, and loops reset what the previous round left. Replies to questions and
 * save dialogs are queued before the Save that uses them up.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "document/calendar.h"
#include "document/defaults.h"
#include "ledger/textline.h"
#include "support/ledger_fixture.h"
#include "support/temp_dir.h"
#include "support/controls.h"
#include "windows/newdoc/fiscalyearfields.h"
#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"

namespace {

using fixtures::control;

// Compared as the whole list of messages, so a second message or a changed word fails the test.
// Both dialogs must refuse with this same text.
const char* const kOutOfRange = "Error. The Year field is out-of-range. Please re-enter...";

// No document is open while a New dialog runs; the fake clock says 15 March 2021.
class NewDialogTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // Starting from 0 lets a test take a docflag of 1 after Save as proof that the dialog opened
    // the document.
    CXM::docflag = 0;
    CXM::period = 0;
  }
  // Fiscal months count from 1, entries within a month from 0. Reading through a given record lets
  // a test look into a file it has read back instead of the open document.
  static vz::ONEENTRY entryof(const vz::BigDataFork& df, int64_t month, int64_t i) {
    return df.stuff(CXM::getstuffindex(month, i));
  }
};

}  // namespace

TEST_F(NewDialogTest, VerificationText) {
  struct Case {
    const char* year;
    int month;
    const char* text;
  };
  // The month is the pop-up's row for the ending month, 0 for January to 11 for December. Only
  // December keeps both ends in one year; with row 5 and 2021 the year starts in July of 2021 - 1
  // = 2020. The ending year is shown as typed while the starting year is calculated, so "0999"
  // gives 998 beside 0999, and an empty field counts as 0 and gives -1.
  const Case cases[] = {
      {"2021", 11, "January 2021 - December 2021"},
      {"2021", 5, "July 2020 - June 2021"},
      {"2021", 0, "February 2020 - January 2021"},
      {"2021", 10, "December 2020 - November 2021"},
      {"202", 11, "January 202 - December 202"},
      {"", 11, "January  - December "},
      {"", 5, "July -1 - June "},
      {"0999", 2, "April 998 - March 0999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(newdoc::verifytext(c.year, c.month).toStdString(), c.text) << c.year << " " << c.month;
  }
  // The stored starting month counts from 0 and follows the ending one: row 5 (June) gives 6 for
  // July, and row 11 (December) wraps round to 0 for January.
  const int64_t starts[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(newdoc::fiscalstartfor(i), starts[i]) << i;
}

TEST_F(NewDialogTest, OpensWithAFreshRecordAndSaveDisabled) {
  // Dirty values put in before the window exists: the empty name and version 1000 below show that
  // opening the dialog resets mydf.
  CXM::mydf.setcompname("left over");
  CXM::mydf.setdfversion(0);
  NewWindow w;
  EXPECT_EQ(w.windowTitle(), "Create a New Set of Books...");
  EXPECT_EQ(w.size(), QSize(700, 455));
  EXPECT_EQ(CXM::mydf.dfversion(), 1000);
  EXPECT_EQ(CXM::mydf.compname(), "");
  // The year comes from the fake clock. It is selected whole, so the first key typed replaces it.
  EXPECT_EQ(control<QLineEdit>(&w, "YearText")->text(), "2021");
  EXPECT_EQ(control<QLineEdit>(&w, "YearText")->selectedText(), "2021");
  EXPECT_EQ(control<QComboBox>(&w, "MonthPopupMenu")->currentText(), "December");
  EXPECT_EQ(control<QLabel>(&w, "VerifyText")->text(), "January 2021 - December 2021");
  EXPECT_TRUE(control<QRadioButton>(&w, "MilesRadioButton")->isChecked());
  EXPECT_FALSE(control<QRadioButton>(&w, "KilometersRadioButton")->isChecked());
  EXPECT_FALSE(control<QPushButton>(&w, "SaveButton")->isEnabled());
  EXPECT_EQ(control<QPushButton>(&w, "SaveButton")->geometry(), QRect(565, 383, 115, 20));
  EXPECT_EQ(control<QLineEdit>(&w, "CompanyText")->maxLength(), 47);

  // Save follows the company name and a four-digit year.
  control<QLineEdit>(&w, "CompanyText")->setText("Acme");
  EXPECT_TRUE(control<QPushButton>(&w, "SaveButton")->isEnabled());
  control<QLineEdit>(&w, "CompanyText")->setText("");
  EXPECT_FALSE(control<QPushButton>(&w, "SaveButton")->isEnabled());
  control<QLineEdit>(&w, "CompanyText")->setText("   ");
  EXPECT_TRUE(control<QPushButton>(&w, "SaveButton")->isEnabled()) << "blanks count as a name";
  control<QLineEdit>(&w, "YearText")->setText("202");
  EXPECT_FALSE(control<QPushButton>(&w, "SaveButton")->isEnabled());
  EXPECT_EQ(control<QLabel>(&w, "VerifyText")->text(), "January 202 - December 202");
  // The text is worked out again when the month changes too: June with year 202 starts in July of
  // 201.
  control<QComboBox>(&w, "MonthPopupMenu")->setCurrentIndex(5);
  EXPECT_EQ(control<QLabel>(&w, "VerifyText")->text(), "July 201 - June 202");

  // The year field takes four digits at most; a mark stays as typed, as a
  // paste keeps it, to be refused whole at Save.
  control<QLineEdit>(&w, "YearText")->clear();
  // insert() has the field check each addition, which setText() does not. The limit counts digits
  // and not characters: "20245" loses its 5, while "a2024" below keeps all five characters.
  for (QChar ch : QString("20245"))
    control<QLineEdit>(&w, "YearText")->insert(ch);  // as if typed
  EXPECT_EQ(control<QLineEdit>(&w, "YearText")->text(), "2024");
  control<QLineEdit>(&w, "YearText")->clear();
  for (QChar ch : QString("a2024"))
    control<QLineEdit>(&w, "YearText")->insert(ch);
  EXPECT_EQ(control<QLineEdit>(&w, "YearText")->text(), "a2024");
}

TEST_F(NewDialogTest, YearOutsideItsRangeIsRefused) {
  struct Case {
    const char* year;
    bool accepted;
  };
  // 1961 and 2099 are the first and last years accepted, each tested beside its refused neighbour.
  // "0999" has the four digits that enable Save, so only the range check stops it.
  const Case cases[] = {{"1960", false}, {"2100", false}, {"0999", false}, {"1961", true}, {"2099", true}};
  for (const Case& c : cases) {
    NewWindow w;
    control<QLineEdit>(&w, "CompanyText")->setText("Acme");
    control<QLineEdit>(&w, "YearText")->setText(c.year);
    // The fakes gather over the whole test, so they are emptied for the counts below to belong to
    // this year alone.
    platform.dialogs.messages.clear();
    platform.dialogs.questions.clear();
    w.SaveButton_Action();  // the question is not answered Yes: nothing is saved
    if (c.accepted) {
      EXPECT_TRUE(platform.dialogs.messages.empty()) << c.year;
      EXPECT_EQ(platform.dialogs.questions.size(), 1u) << c.year;
      // The fields go into mydf before the question is asked, so the typed year is there although
      // nothing was confirmed.
      EXPECT_EQ(CXM::mydf.fiscalyear(), QString(c.year).toInt());
    } else {
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kOutOfRange}) << c.year;
      EXPECT_TRUE(platform.dialogs.questions.empty()) << c.year;
      // 2021 is the year of the fresh record the window made on opening, so a refusal comes before
      // any field is copied.
      EXPECT_EQ(CXM::mydf.fiscalyear(), 2021) << c.year << ": nothing written";
      EXPECT_EQ(CXM::mydf.compname(), "") << c.year;
    }
    EXPECT_TRUE(platform.files.saves.empty());
  }
}

TEST_F(NewDialogTest, SaveWritesTheNewDocumentAndOpensIt) {
  NewWindow w;
  control<QLineEdit>(&w, "YearText")->setText("2021");
  control<QComboBox>(&w, "MonthPopupMenu")->setCurrentIndex(5);  // ends in June
  control<QLineEdit>(&w, "CompanyText")->setText(QString::fromUtf8("Café Zürich"));
  control<QRadioButton>(&w, "KilometersRadioButton")->click();
  EXPECT_FALSE(control<QRadioButton>(&w, "MilesRadioButton")->isChecked());

  // No, then a cancelled save dialog: the dialog stays, nothing is written.
  platform.dialogs.answers = {platform::Dialogs::Answer::No, platform::Dialogs::Answer::Yes,
                              platform::Dialogs::Answer::Yes};
  // Takes the No, which ends the Save before any save dialog is shown.
  w.SaveButton_Action();
  EXPECT_TRUE(platform.files.saves.empty());
  w.SaveButton_Action();
  // The second Save got its Yes and did ask for a file, but no path was queued, which the fake
  // plays as a cancel. The document must then stay closed and without a path.
  ASSERT_EQ(platform.files.saves.size(), 1u);
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_FALSE(CXM::thedocfolderitem.has_value());

  const std::string path = dir.file("Acme-2021.cx10");
  platform.files.answers = {path};
  w.SaveButton_Action();
  ASSERT_EQ(platform.dialogs.questions.size(), 3u);
  // Earlier questions stay in the record, so the third Save's is at index 2. It must show the name
  // as typed, accents included, and the year range that ends in the chosen June.
  EXPECT_EQ(platform.dialogs.questions[2],
            "A Quick Double-Check!\n\nCompany name: Café Zürich\n\nFiscal Year: July 2020 to June 2021"
            "\n\nIs this correct?");
  ASSERT_EQ(platform.files.saves.size(), 2u);
  EXPECT_EQ(platform.files.saves[1].title, "Save the Vazoduzaz Ave document as...");
  // The suggestion is a fixed text with the fiscal year added; the typed company name does not go
  // into it.
  EXPECT_EQ(platform.files.saves[1].suggestedName, "ShortCompanyName-Books-2021");
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::docname, "Acme-2021.cx10");
  EXPECT_EQ(platform.monthly.shows, 1);

  // The file: a fresh document with the dialog's fields.
  auto expected = std::make_unique<vz::BigDataFork>();
  // The whole file is compared byte for byte with this record, so a field the dialog sets wrongly,
  // forgets or sets needlessly makes the test fail.
  CXM::initadf(*expected);
  expected->setfiscalyear(2021);
  // Ending row 5, June, is stored as starting month 6, July counted from 0.
  expected->setfiscalstartmonth(6);
  // Text is stored in Mac Roman, one byte a character: 8E is é and 9F is ü. UTF-8 would take two
  // bytes for each.
  expected->setcompname("Caf\x8E Z\x9Frich");
  // The one name field of the dialog fills the invoice name as well.
  expected->setcompnameoninvoice("Caf\x8E Z\x9Frich");
  // 1 stands for kilometres, the button clicked above.
  expected->setmileageunits(1);
  EXPECT_EQ(fakes::TempDir::read(path), expected->StringValue());
}

TEST_F(NewDialogTest, CancelLeavesNoDocument) {
  NewWindow w;
  control<QLineEdit>(&w, "CompanyText")->setText("Acme");
  // A name is typed first, so Cancel is tested with Save enabled and must still ask for no file.
  control<QPushButton>(&w, "CancelButton")->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_TRUE(platform.files.saves.empty());
}

namespace {

// Last year's document as File > New With Import hands it over: read into
// mydf2, copied into mydf with its months, totals and mileage log emptied.
class NewImportTest : public NewDialogTest {
 protected:
  void SetUp() override {
    NewDialogTest::SetUp();
    vz::BigDataFork& last = CXM::mydf;  // built in place, then handed over
    last.setfiscalyear(2024);
    last.setcompname("Acme");
    last.setaddressline1("1 Main St");
    last.setmileagebusinessrate(11, 0.58);
    // Rows keep this order and not that of the days: Phone is 0, Fees 1 and Rent 2, and the tests
    // choose entries by these numbers. Phone carries a tax and a check mark so that a test can see
    // both cleared. Days 31 and 30 are there for the shorter months.
    addentry(12, {.day = 31, .account = 16, .amount = 1000, .tax1 = 50, .comment = "Phone", .payment = "Visa",
                  .checked = true});
    addentry(12, {.day = 15, .account = 70, .amount = 2000, .comment = "Fees", .payment = "Chq 7"});
    addentry(12, {.day = 30, .account = 20, .amount = 3000, .comment = "Rent", .payment = "Cash"});
    // An entry outside the final month, which the dialog's list must leave out.
    addentry(3, {.day = 2, .account = 16, .amount = 99, .comment = "March only"});
    last.setcurrtotals(CXM::getctindex(12, 16), 1000);
    CXM::docflag = 0;
    CXM::period = 0;
    CXM::numentries = 0;

    // The copy has to come before the clearing below, because the dialog lists last year's entries
    // from mydf2.
    CXM::mydf2 = CXM::mydf;
    CXM::thedocfolderitem = "/home/someone/Acme-Books-2024.cx10";
    // Counted while month 12 is still filled. A count of 0 would leave the dialog's list empty, as
    // the last part of RefusalsAndAnEmptyFinalMonth shows.
    CXM::numentriesinlastperiod = CXM::numentriesinperiod(12);
    for (int64_t m = 1; m <= 12; ++m) CXM::clearonemonthstuff(CXM::mydf, m);
    CXM::clearcurrtotals(CXM::mydf);
    CXM::clearallmileage(CXM::mydf);
    // All twelve months start at last year's final rate. Rates count months from 0, so 11 is the
    // twelfth, while the entry months above run from 1 to 12.
    for (int64_t m = 0; m < 12; ++m) CXM::mydf.setmileagebusinessrate(m, CXM::mydf2.mileagebusinessrate(11));
  }
};

}  // namespace

TEST_F(NewImportTest, OpensWithLastYearsMonth12) {
  NewImportWindow w;
  EXPECT_EQ(w.windowTitle(), "Create a New Set of Books (with Import)...");
  EXPECT_EQ(w.size(), QSize(780, 630));
  // One year after the imported 2024, and not the fake clock's 2021.
  EXPECT_EQ(control<QLineEdit>(&w, "YearText")->text(), "2025");
  EXPECT_EQ(control<QLineEdit>(&w, "YearText")->selectedText(), "2025");
  EXPECT_EQ(control<QComboBox>(&w, "MonthPopupMenu")->currentText(), "December");
  EXPECT_EQ(control<QLabel>(&w, "VerifyText")->text(), "January 2025 - December 2025");
  EXPECT_EQ(control<QLabel>(&w, "ImportedFromText")->text(), "Acme-Books-2024.cx10");
  ASSERT_EQ(control<QListWidget>(&w, "DecemberListbox")->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(control<QListWidget>(&w, "DecemberListbox")->item(i)->text().toStdString(),
              CXM::getstufftextline(CXM::mydf2, 12, i, false, true, false));
  }
  EXPECT_TRUE(control<QListWidget>(&w, "DecemberListbox")->selectedItems().isEmpty());
  EXPECT_EQ(control<QLabel>(&w, "NumToRecurText")->text(), "0");
  EXPECT_FALSE(control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->isChecked());
  EXPECT_EQ(control<QComboBox>(&w, "CheckPopupMenu")->currentText(), "Blank Space");
  // Save is enabled at once: the company name came with the import and the proposed year has four
  // digits.
  EXPECT_TRUE(control<QPushButton>(&w, "SaveButton")->isEnabled());

  control<QLineEdit>(&w, "YearText")->setText("202");
  EXPECT_FALSE(control<QPushButton>(&w, "SaveButton")->isEnabled());
  // A year before the imported one is no reason to disable Save.
  control<QLineEdit>(&w, "YearText")->setText("2023");
  EXPECT_TRUE(control<QPushButton>(&w, "SaveButton")->isEnabled());

  // The count and the first-month box follow the selection; the tick stays.
  control<QListWidget>(&w, "DecemberListbox")->item(0)->setSelected(true);
  // Selecting a second row keeps the first, so the list must allow several rows at once.
  control<QListWidget>(&w, "DecemberListbox")->item(2)->setSelected(true);
  EXPECT_EQ(control<QLabel>(&w, "NumToRecurText")->text(), "2");
  EXPECT_TRUE(control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->isEnabled());
  control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->setChecked(true);
  control<QListWidget>(&w, "DecemberListbox")->clearSelection();
  EXPECT_EQ(control<QLabel>(&w, "NumToRecurText")->text(), "0");
  EXPECT_FALSE(control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->isEnabled());
  EXPECT_TRUE(control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->isChecked());
}

TEST_F(NewImportTest, ChosenEntriesRecurWithClearedAmountsAndClampedDays) {
  struct Case {
    const char* what;
    bool firstMonthOnly;
    int payment;
    const char* paymentText0;
    const char* paymentText2;
  };
  // The number is the payment pop-up's row: 0 blank, 1 question marks, 2 the original text. The
  // last two columns belong to list rows 0 (Phone) and 2 (Rent), the ones selected below.
  const Case cases[] = {
      {"every month, blank payment", false, 0, "", ""},
      {"first month only, question marks", true, 1, "???", "???"},
      {"every month, original payment", false, 2, "Visa", "Cash"},
  };
  for (const Case& c : cases) {
    NewImportWindow w;
    control<QLineEdit>(&w, "YearText")->setText("2024");
    control<QComboBox>(&w, "MonthPopupMenu")->setCurrentIndex(5);  // July 2023 .. June 2024
    control<QListWidget>(&w, "DecemberListbox")->item(0)->setSelected(true);
    control<QListWidget>(&w, "DecemberListbox")->item(2)->setSelected(true);
    control<QCheckBox>(&w, "FirstMonthOnlyCheckbox")->setChecked(c.firstMonthOnly);
    control<QComboBox>(&w, "CheckPopupMenu")->setCurrentIndex(c.payment);
    // The case's position in the table goes into the name, so each case writes and reads back a
    // file of its own.
    const std::string path = dir.file(std::string("new-") + std::to_string(&c - cases) + ".cx10");
    platform.files.answers = {path};
    // The previous case's Save left a document open; without this the check for 1 below would pass
    // on the old value.
    CXM::docflag = 0;
    // No answer to a question is queued, so this Save needs no Yes as the plain New dialog does.
    w.SaveButton_Action();
    ASSERT_EQ(w.result(), QDialog::Accepted) << c.what;
    EXPECT_EQ(CXM::docflag, 1);

    auto df = std::make_unique<vz::BigDataFork>();
    df->setStringValue(fakes::TempDir::read(path));
    EXPECT_EQ(df->fiscalyear(), 2024);
    EXPECT_EQ(df->fiscalstartmonth(), 6);
    // Fiscal month 1 is July (31 days), 3 September (30), 8 February 2024 (29).
    const int64_t day31[13] = {0, 31, 31, 30, 31, 30, 31, 31, 29, 31, 30, 31, 30};
    for (int64_t m = 1; m <= 12; ++m) {
      const bool filled = m == 1 || !c.firstMonthOnly;
      // The selected rows 0 and 2 become entries 0 and 1: chosen entries are packed together,
      // without a gap for the skipped Fees.
      vz::ONEENTRY phone = entryof(*df, m, 0), rent = entryof(*df, m, 1);
      // Type 0 marks an unused place, so exactly two entries were written.
      EXPECT_EQ(entryof(*df, m, 2).thetype(), 0) << c.what << " month " << m;
      // This counts in the open document, while the entries above come from the file. In the
      // second case months 2 to 12 must be empty although the first case had filled them in mydf.
      EXPECT_EQ(CXM::numentriesinperiod(m), filled ? 2 : 0) << c.what << " month " << m;
      if (!filled) continue;
      EXPECT_EQ(phone.theday(), day31[m]) << c.what << " month " << m;
      // Rent's day 30 fits every month but February, where it becomes 29. Phone's 31 drops to the
      // last day of each shorter month.
      EXPECT_EQ(rent.theday(), std::min<int64_t>(30, day31[m])) << c.what << " month " << m;
      EXPECT_EQ(phone.thecomment(), "Phone");
      EXPECT_EQ(rent.thecomment(), "Rent");
      EXPECT_EQ(phone.theaccount(), 16);
      EXPECT_EQ(rent.theaccount(), 20);
      EXPECT_EQ(phone.thetype(), 1);
      EXPECT_EQ(phone.checknum(), c.paymentText0) << c.what;
      EXPECT_EQ(rent.checknum(), c.paymentText2) << c.what;
      EXPECT_EQ(phone.theamount(), 0);
      EXPECT_EQ(phone.thetax1amount(), 0);
      EXPECT_EQ(phone.thetax2amount(), 0);
      EXPECT_FALSE(phone.thecheckmark());
    }
    // Last year's set-up goes over as the opener prepared it; totals stay 0.
    EXPECT_EQ(df->compname(), "Acme");
    EXPECT_EQ(df->addressline1(), "1 Main St");
    // The set-up put 1000 here, so 0 shows that last year's totals did not come along.
    EXPECT_EQ(df->currtotals(CXM::getctindex(12, 16)), 0);
    EXPECT_EQ(df->mileagebusinessrate(0), 0.58);
    EXPECT_EQ(CXM::totals[16], 0);
  }
}

TEST_F(NewImportTest, RefusalsAndAnEmptyFinalMonth) {
  NewImportWindow w;
  for (const char* year : {"1960", "2100"}) {
    control<QLineEdit>(&w, "YearText")->setText(year);
    platform.dialogs.messages.clear();
    w.SaveButton_Action();
    EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kOutOfRange}) << year;
    // The imported document's own year is still in mydf, so the refusal came before any change.
    EXPECT_EQ(CXM::mydf.fiscalyear(), 2024) << year << ": nothing written";
    EXPECT_TRUE(platform.files.saves.empty());
  }

  // An earlier year passes; a cancelled save dialog keeps the dialog open
  // and the next Save places no entry twice.
  control<QLineEdit>(&w, "YearText")->setText("2019");
  control<QListWidget>(&w, "DecemberListbox")->item(1)->setSelected(true);
  w.SaveButton_Action();
  // A dialog that has not finished also reports Rejected, so this only shows that the Save was not
  // accepted.
  EXPECT_EQ(w.result(), QDialog::Rejected);
  // Entries are placed in mydf before the file is asked for, so Fees is already there after the
  // cancel. The second Save must replace it: still 1 below, not 2.
  EXPECT_EQ(CXM::numentriesinperiod(4), 1);
  const std::string path = dir.file("again.cx10");
  platform.files.answers = {path};
  w.SaveButton_Action();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(CXM::numentriesinperiod(4), 1);
  EXPECT_EQ(CXM::mydf.fiscalyear(), 2019);

  // Nothing in last year's final month: the list is empty, all months too.
  CXM::numentriesinlastperiod = 0;
  CXM::docflag = 0;
  NewImportWindow empty;
  EXPECT_EQ(control<QListWidget>(&empty, "DecemberListbox")->count(), 0);
  platform.files.answers = {dir.file("empty.cx10")};
  empty.SaveButton_Action();
  EXPECT_EQ(empty.result(), QDialog::Accepted);
  // mydf still held Fees from the Save before, so a Save with nothing chosen must leave the months
  // empty and not as they were.
  for (int64_t m = 1; m <= 12; ++m) EXPECT_EQ(CXM::numentriesinperiod(m), 0);
}

// Selected rows of the list read clearly in a light and in a dark palette:
// painted in the palette's highlight colour, their text in its highlighted
// text colour.
TEST_F(NewImportTest, SelectedRowsReadClearlyInLightAndDarkPalettes) {
  // The palette belongs to the whole application, so it is kept here and put back at the end for
  // the tests that follow.
  const QPalette before = QApplication::palette();
  for (bool dark : {false, true}) {
    QPalette p = before;
    if (dark) {
      p.setColor(QPalette::Base, QColor(30, 30, 30));
      p.setColor(QPalette::Text, QColor(230, 230, 230));
      p.setColor(QPalette::Highlight, QColor(42, 130, 218));
      p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    } else {
      p.setColor(QPalette::Base, QColor(255, 255, 255));
      p.setColor(QPalette::Text, QColor(0, 0, 0));
      p.setColor(QPalette::Highlight, QColor(48, 140, 198));
      p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    }
    QApplication::setPalette(p);
    {
      NewImportWindow w;
      auto* list = control<QListWidget>(&w, "DecemberListbox");
      list->item(1)->setSelected(true);
      w.show();
      // Lets the shown window lay itself out and paint before the row's place and pixels are read.
      QApplication::processEvents();
      // visualItemRect() gives viewport coordinates, so the viewport alone is grabbed and not the
      // list with its frame.
      const QImage image = list->viewport()->grab().toImage();
      const QRect row = list->visualItemRect(list->item(1)).intersected(image.rect());
      SCOPED_TRACE(dark ? "dark" : "light");
      // Taken near the right end, at half height, where the row's text is not expected to reach.
      const QColor band = image.pixelColor(row.right() - 4, row.center().y());
      EXPECT_EQ(band, p.color(QPalette::Highlight)) << "the row is a band of the highlight colour";
      // Lightness runs from 0 to 255. The dark highlight has (218 + 42) / 2 = 130 and white text
      // 255, a difference of 125, well over 80. Smoothed edges of letters may fall below that, so
      // 50 clear pixels are enough.
      int contrasting = 0;
      for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y < row.bottom(); ++y)
          if (std::abs(image.pixelColor(x, y).lightness() - band.lightness()) > 80) ++contrasting;
      EXPECT_GT(contrasting, 50) << "its text stands out from the band";
    }
  }
  QApplication::setPalette(before);
}

// Screen readers announce these names. The ending month's pop-up must have the same one in both
// dialogs.
TEST_F(NewImportTest, PopUpsAndTheListHaveNamesOfTheirOwn) {
  NewImportWindow w;
  EXPECT_EQ(control<QComboBox>(&w, "MonthPopupMenu")->accessibleName(), "Ending Fiscal Month");
  EXPECT_EQ(control<QComboBox>(&w, "CheckPopupMenu")->accessibleName(), "PaymentType of recurring entries");
  EXPECT_EQ(control<QListWidget>(&w, "DecemberListbox")->accessibleName(), "Items to recur monthly");
  NewWindow n;
  EXPECT_EQ(control<QComboBox>(&n, "MonthPopupMenu")->accessibleName(), "Ending Fiscal Month");
}
