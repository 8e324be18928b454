// The reports window and the viewer, driven through their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "document/monthsums.h"
#include "app/launcher.h"
#include "ledger/savetextfile.h"
#include "search/reportlines.h"
#include "shell/launchers.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/search/peruse_dialog.h"
#include "windows/search/report_list.h"
#include "windows/search/reports_window.h"

namespace {

using Window = platform::Launcher::Window;

// Gathers the text of column 0 in display order, so that a test can compare a list's whole content
// in one step. A list without rows gives an empty QStringList.
QStringList rows(const QTreeWidget* list) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
  return out;
}

// Each test starts with an open window and three entries: two on day 9 of month 1, entered with
// account 40 ahead of account 12, and a sale in month 5. The tests judge a search by how many of
// the three it finds, in what order, and by the total row after them.
class ReportsWindowTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The account label is expected to show this name beside 12 once the field holds that number.
    CXM::mydf.setacctnames(12, "Rent");
    addentry(1, {.day = 9, .account = 40, .amount = 3000, .comment = "GAS STATION", .payment = "VISA"});
    addentry(1, {.day = 9, .account = 12, .amount = 500, .tax1 = 25, .comment = "Paper", .payment = "cash"});
    addentry(5, {.day = 2, .account = 68, .amount = 10000, .comment = "Sale", .payment = "Chk"});
    // The window is made after the ledger is filled, so whatever it reads while it is created
    // already has these entries.
    w = ReportsWindow::instance();
    w->show();
  }
  void TearDown() override {
    // A test may have closed the window made in SetUp and opened another, so the one alive now is
    // looked up and w is not relied on.
    if (ReportsWindow::existing()) ReportsWindow::existing()->close();
    // Lets the event loop finish what the close left queued, so that the window does not live on
    // into the next test.
    QApplication::processEvents();
  }
  template <class T>
  T* child(const char* name) {
    // The control is found by its object name under the window w points to now. A test that
    // replaces the window must set w again before calling this.
    return fixtures::control<T>(w, name);
  }
  void choose(QComboBox* menu, int row) {
    // Setting the index from code does not make Qt send activated, which stands for a user's own
    // choice, so the signal is emitted by hand. It goes out even when the row was already current.
    menu->setCurrentIndex(row);
    emit menu->activated(row);
  }

  // A reference into the platform's fakes: an answer set here is the one the window's chooser
  // gives.
  fakes::FakeAccountChooser& chooser = platform.chooser;
  ReportsWindow* w = nullptr;
};

TEST_F(ReportsWindowTest, OpensWithTheDefaultCriteria) {
  EXPECT_STREQ(w->metaObject()->className(), "ReportsWindow");
  EXPECT_EQ(w->windowTitle(), "Reports and Transaction Search Window");
  EXPECT_EQ(child<QComboBox>("ReportTypePopupMenu")->currentText(), "All Transactions");
  EXPECT_EQ(child<QComboBox>("SortTypePopupMenu")->currentText(), "Date");
  EXPECT_EQ(child<QComboBox>("DateRangePopupMenu")->currentText(), "Auto-Set From/To");
  // Row 0 is the caption, row 1 the whole year, rows 2 to 5 the quarters and rows 6 to 17 the
  // single months, which makes 18.
  EXPECT_EQ(child<QComboBox>("DateRangePopupMenu")->count(), 18);
  EXPECT_EQ(child<QComboBox>("FromPopupMenu")->currentText(), "January 2021");
  EXPECT_EQ(child<QComboBox>("ToPopupMenu")->currentText(), "December 2021");
  EXPECT_EQ(w->startperiod, 1);
  EXPECT_EQ(w->endperiod, 12);
  EXPECT_FALSE(child<QCheckBox>("taxbox")->isChecked());
  for (const char* b : {"PrintButton", "SaveButton", "ExportButton"})
    EXPECT_FALSE(child<QPushButton>(b)->isEnabled()) << b;
  EXPECT_TRUE(child<QPushButton>("GenerateButton")->isEnabled());
  auto* list = child<QTreeWidget>("ReportList");
  EXPECT_EQ(list->topLevelItemCount(), 0);
  // The heading is built from the open document, and false asks for the full-length line, not the
  // shrunk one.
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), CXM::reportheading(CXM::mydf, false));
  EXPECT_FALSE(list->header()->sectionsClickable());
}

TEST_F(ReportsWindowTest, DateRangeMenuAppliesItsChoiceThenShowsItsCaption) {
  auto* range = child<QComboBox>("DateRangePopupMenu");
  auto* from = child<QComboBox>("FromPopupMenu");
  auto* to = child<QComboBox>("ToPopupMenu");
  // Row 3 is the second quarter, months 4 to 6. Month 8 stands at 6 + 8 - 1 = row 13 and gives a
  // range of that one month. Row 1 restores the whole year, and row 5 is the last quarter, 10 to
  // 12.
  const struct {
    int row;
    int64_t start, end;
  } cases[] = {{3, 4, 6}, {6 + 8 - 1, 8, 8}, {1, 1, 12}, {5, 10, 12}};
  for (const auto& c : cases) {
    choose(range, c.row);
    EXPECT_EQ(w->startperiod, c.start);
    EXPECT_EQ(w->endperiod, c.end);
    // Periods count from 1 and menu rows from 0, so month 4 is row 3.
    EXPECT_EQ(from->currentIndex(), c.start - 1);
    EXPECT_EQ(to->currentIndex(), c.end - 1);
    // The menu falls back to its caption after each choice, so the same row can be picked again
    // later.
    EXPECT_EQ(range->currentIndex(), 0);
  }
  // A month chosen directly changes only its end of the range.
  from->setCurrentIndex(1);
  // Row 1 is February. The end is still the 12 left by the last case above, which shows that it
  // was not touched.
  EXPECT_EQ(w->startperiod, 2);
  EXPECT_EQ(w->endperiod, 12);
}

TEST_F(ReportsWindowTest, ReturnGeneratesTheListAndEnablesTheOutputs) {
  // This report type leaves out the sale of month 5, so two entries and the total remain.
  child<QComboBox>("ReportTypePopupMenu")->setCurrentIndex(1);
  fixtures::type(child<QLineEdit>("SearchText"), Qt::Key_Return);
  const QStringList lines = rows(child<QTreeWidget>("ReportList"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].contains("Paper"));  // same day: account 12 before 40
  EXPECT_TRUE(lines[1].contains("GAS STATION"));
  EXPECT_TRUE(lines[2].startsWith(CXM::kReportTotalLabel));
  // The amounts 3000 and 500 come to 35.00. The tax of 25 on the second entry is not added into
  // this figure.
  EXPECT_TRUE(lines[2].contains("35.00"));
  for (const char* b : {"PrintButton", "SaveButton", "ExportButton"})
    EXPECT_TRUE(child<QPushButton>(b)->isEnabled()) << b;
  EXPECT_EQ(child<QTreeWidget>("ReportList")->selectedItems().size(), 0);

  // Escape presses nothing.
  fixtures::type(w, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());

  // A range that ends before it starts: the message, and the old list stays.
  child<QComboBox>("FromPopupMenu")->setCurrentIndex(3);
  // The range now runs from period 4 to period 2. Each menu is set by itself, so the window
  // accepts the reversed range until Generate checks it.
  child<QComboBox>("ToPopupMenu")->setCurrentIndex(1);
  child<QPushButton>("GenerateButton")->click();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::kDateRangeErrorMessage);
  // The range is checked before the list is cleared, so a refused search costs the user nothing
  // already on screen.
  EXPECT_EQ(rows(child<QTreeWidget>("ReportList")), lines);
}

// The account field says when its text holds a digit but is no whole
// number, and leaves the keyboard there; a blank field, 0, 51 or any other
// number that names no account searches every account without a word.
TEST_F(ReportsWindowTest, TheAccountFieldSaysWhenItsTextIsNoWholeNumber) {
  // The test asks which widget has the keyboard focus, and Qt names one only while a window of the
  // program is active.
  fixtures::showactive(w);
  auto* account = child<QLineEdit>("AccountNumberText");
  child<QComboBox>("ReportTypePopupMenu")->setCurrentIndex(1);
  // Report type 1 finds two entries when no account narrows it. "12" and "40" find one each, while
  // "52", "95" and "-1" are whole numbers that name no account, so both entries are found. The
  // refused texts include 12 in Arabic-Indic and in full-width digits, and the single character
  // for one half.
  const struct {
    const char* text;
    int found;  // rows found besides the total; -1: refused
  } cases[] = {
      {"", 2}, {" ", 2}, {"12", 1}, {"40", 1}, {"51", 2}, {"52", 2}, {"0", 2}, {"-1", 2}, {"95", 2},
      {"\u0661\u0662", -1}, {"\uff11\uff12", -1}, {"1a", -1}, {".5", -1}, {"1-", -1}, {"\u00bd", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A refused search leaves the old rows in place, so they are cleared here. Otherwise the rows
    // of the case before would hide whether this one searched.
    child<QTreeWidget>("ReportList")->clear();
    platform.dialogs.messages.clear();
    // setText sends no key events, so the letter in "1a" does not open the account chooser as a
    // typed letter would.
    account->setText(QString::fromUtf8(c.text));
    child<QPushButton>("GenerateButton")->click();
    if (c.found >= 0) {
      EXPECT_TRUE(platform.dialogs.messages.empty());
      // The total row comes on top of the entries found: "12" finds one entry and leaves two rows.
      EXPECT_EQ(rows(child<QTreeWidget>("ReportList")).size(), c.found + 1);
      continue;
    }
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0],
              "Account Number Error: \"" + std::string(c.text) +
                  "\" is not the number of an account. Please enter an account number (1 to 50, 54 to 63, 68 "
                  "to 77 or 81 to 90), or leave the field empty to search every account.");
    EXPECT_EQ(rows(child<QTreeWidget>("ReportList")).size(), 0) << "nothing is searched";
    // The user can correct the number at once, without clicking back into the field.
    EXPECT_EQ(QApplication::focusWidget(), account);
  }
  // Typed as the program writes an account, a leading zero is no digit
  // against the field's two; a third digit is.
  account->clear();
  account->setFocus();
  fixtures::typekeys(account, "0125");
  EXPECT_EQ(account->text(), "012");
}

TEST_F(ReportsWindowTest, ShrinkCommandRebuildsTheListByName) {
  child<QPushButton>("GenerateButton")->click();
  CXM::ps.setshrinkreportcomments(true);
  // The method is called by its name through Qt's meta-object system, so it must stay a slot or be
  // marked invokable, under this exact spelling. Otherwise invokeMethod returns false.
  ASSERT_TRUE(QMetaObject::invokeMethod(w, "generatethereportlist"));
  auto* list = child<QTreeWidget>("ReportList");
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), CXM::reportheading(CXM::mydf, true));
  // A shrunk line has 124 characters against the 151 of a full one.
  EXPECT_EQ(list->topLevelItem(0)->text(0).size(), 124);
}

TEST_F(ReportsWindowTest, ALetterInTheAccountFieldOpensTheChooser) {
  auto* account = child<QLineEdit>("AccountNumberText");
  auto* name = child<QLabel>("AccountNameText");
  account->setText("5");
  // The label follows the text as it changes, without Return or a loss of focus. A number that
  // names no account, such as 51 below, empties it.
  EXPECT_EQ(name->text(), "Commissions");
  account->setText("12");
  EXPECT_EQ(name->text(), "Rent");
  account->setText("51");
  EXPECT_EQ(name->text(), "");

  account->setText("7");
  // The capital reaches the chooser as a small "r". A cancelled choice leaves both the digit and
  // the field as they were, so the letter itself is not entered either.
  fixtures::type(account, Qt::Key_R, Qt::ShiftModifier, "R");  // cancelled
  EXPECT_EQ(chooser.letters, std::vector<std::string>{"r"});
  EXPECT_EQ(account->text(), "7");

  chooser.answer = 12;
  fixtures::type(account, Qt::Key_R, Qt::NoModifier, "r");
  // The chosen number replaces the 7 that stood there and is not added after it, and the name
  // label follows.
  EXPECT_EQ(account->text(), "12");
  EXPECT_EQ(name->text(), "Rent");

  // Ctrl with a letter counts as the letter, as in the entry dialogs.
  chooser.answer = std::nullopt;
  // With Ctrl held the event's text is the control character 0x14 and not "t", so the letter
  // cannot be taken from that text as it stands.
  fixtures::type(account, Qt::Key_T, Qt::ControlModifier, "\x14");
  EXPECT_EQ(chooser.letters.back(), "t");
  EXPECT_EQ(account->text(), "12");
  // Qt offers a key to the focused widget as a ShortcutOverride before it looks for a matching
  // shortcut. Accepting it makes the key arrive as an ordinary key press, and the menu command
  // does not run.
  QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_T, Qt::ControlModifier, "\x14");
  QApplication::sendEvent(account, &claim);
  EXPECT_TRUE(claim.isAccepted()) << "the field takes it before the menu's Ctrl+T";

  fixtures::type(account, Qt::Key_3, Qt::NoModifier, "3");  // the field holds two characters at most
  EXPECT_EQ(account->text(), "12");
}

TEST_F(ReportsWindowTest, SaveAndExportWriteTheReportFiles) {
  child<QLineEdit>("SearchText")->setText("a");
  child<QPushButton>("GenerateButton")->click();
  // The title lines tell the search that made the rows, not later changes.
  child<QLineEdit>("SearchText")->setText("zzz");
  const std::string path = dir.path().string() + "/report.txt";
  // The fake file dialog hands out the queued paths, one for each click that asks. Save and Export
  // get the same path here, so the second replaces the first one's file.
  platform.files.answers.push_back(path);
  child<QPushButton>("SaveButton")->click();
  ASSERT_EQ(platform.files.saves.size(), 1u);
  EXPECT_EQ(platform.files.saves[0].suggestedName, "ZOR-CustomSearchReport.txt");
  EXPECT_EQ(platform.files.saves[0].title, CXM::kReportSaveTitle);
  std::string text = fakes::TempDir::read(path);
  // The fixed beginning, "Custom Search Report: ", is 22 characters long; the rest of the line is
  // not compared.
  EXPECT_EQ(text.substr(0, 22), "Custom Search Report: ");
  EXPECT_NE(text.find("Match Acct#: (none), Match Text: a\n"), std::string::npos);
  EXPECT_NE(text.find(std::string(CXM::kReportDashes) + "\n"), std::string::npos);

  platform.files.answers.push_back(path);
  child<QPushButton>("ExportButton")->click();
  EXPECT_EQ(platform.files.saves[1].title, CXM::kReportExportTitle);
  text = fakes::TempDir::read(path);
  // An export is meant for other programs: it has no line of dashes, its fields are parted by
  // tabs, and the account is written with three digits, 40 as 040.
  EXPECT_EQ(text.find(CXM::kReportDashes), std::string::npos);
  EXPECT_NE(text.find("\tVISA\t040\t"), std::string::npos);

  // Never over a file named like the open document.
  CXM::thedocfolderitem = "/elsewhere/report.txt";
  platform.files.answers.push_back(path);
  // The file of the export above must go first, or its presence would look like a save that was
  // not refused.
  std::filesystem::remove(path);
  child<QPushButton>("SaveButton")->click();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(platform.dialogs.beeps, 1);
  // The folders differ and only the file name is the same, which is enough for a refusal.
  // Comparing the whole list also shows that the two earlier writes raised no message.
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{CXM::textfilerefusedmessage(path)});
}

TEST_F(ReportsWindowTest, TheLauncherPlacesItOnlyWhenItIsCreated) {
  app::QtLauncher launcher;
  // SetUp already opened a window, and it has to be gone before the launcher can be seen creating
  // one. From here until w is set again, child must not be called.
  launcher.close(Window::Reports);
  QApplication::processEvents();
  EXPECT_EQ(ReportsWindow::existing(), nullptr);

  // A new window goes to the stored frame the command hands on, with a fresh report.
  CXM::storeframe(Window::Reports, {40, 50, 1050, 620});
  // The launcher does not look up the frame itself; the caller reads the stored one and passes it
  // in.
  ASSERT_TRUE(launcher.showAt(Window::Reports, CXM::storedframe(Window::Reports)));
  w = ReportsWindow::existing();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->geometry(), QRect(40, 50, 1050, 620));
  EXPECT_EQ(child<QTreeWidget>("ReportList")->topLevelItemCount(), 0);

  // An open one stays where the user put it.
  child<QPushButton>("GenerateButton")->click();
  // The new place differs from the stored 40, 50, so a second placing by the launcher would show.
  w->move(80, 90);
  ASSERT_TRUE(launcher.showAt(Window::Reports, CXM::storedframe(Window::Reports)));
  EXPECT_EQ(ReportsWindow::existing(), w);
  EXPECT_EQ(w->pos(), QPoint(80, 90));
  // The three entries and their total are still listed: showing an open window does not start a
  // fresh report.
  EXPECT_EQ(child<QTreeWidget>("ReportList")->topLevelItemCount(), 4);
}

TEST_F(ReportsWindowTest, PrintPrintsTheReportInLandscape) {
  child<QPushButton>("GenerateButton")->click();
  fakes::FakePrinting& printer = platform.printer;
  child<QPushButton>("PrintButton")->click();
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Landscape);
  ASSERT_EQ(printer.pageCount(), 1);
  const auto texts = printer.pageTexts(1);
  ASSERT_EQ(texts.size(), 9u);  // three title lines, heading, dashes, three rows, total
  EXPECT_EQ(texts[0].rfind("Custom Search Report: ", 0), 0u);
  // The last printed line is the list's own total row, character for character.
  EXPECT_EQ(QString::fromStdString(texts.back()), rows(child<QTreeWidget>("ReportList")).back());

  // Turning down the page setup counts as a choice and not as an error, so the earlier page stays
  // the last one and no message appears.
  printer.confirmPageSetup = false;  // cancelled: nothing more
  child<QPushButton>("PrintButton")->click();
  EXPECT_EQ(printer.pageCount(), 1);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(ReportsWindowTest, ALineWiderThanTheListScrollsSideways) {
  CXM::ps.setreportslistdisplaysize(20);  // 151 characters: far wider than the list
  auto* list = child<QTreeWidget>("ReportList");
  // The list was built in SetUp with the earlier size, so the new preference has to be applied to
  // it before rows are made and measured.
  searchwindows::setreportlistfont(list);
  child<QPushButton>("GenerateButton")->click();
  w->resize(1000, 640);
  // The new geometry reaches the header and the scroll bar through the event loop; widths measured
  // before that could be the old ones.
  QApplication::processEvents();
  const int linewidth = QFontMetrics(list->font()).horizontalAdvance(rows(list)[0]);
  // This is the condition the rest depends on: if the line fitted the list, there would be nothing
  // to scroll.
  ASSERT_GT(linewidth, list->viewport()->width());
  EXPECT_GE(list->header()->sectionSize(0), linewidth);
  QScrollBar* bar = list->horizontalScrollBar();
  // The bar must reach at least as far as the part of the line that does not fit, or the end of
  // the line could not be brought into view.
  EXPECT_GE(bar->maximum(), linewidth - list->viewport()->width());
  bar->setValue(bar->maximum());  // the tax columns come into view
  EXPECT_GT(list->header()->offset(), 0);

  // A wide window shows the whole line; the column still fills the list.
  w->resize(2600, 640);
  QApplication::processEvents();
  ASSERT_GT(list->viewport()->width(), linewidth);
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  // The column is as wide as the line or the list, whichever is wider.
  EXPECT_EQ(list->header()->sectionSize(0), list->viewport()->width());
}

// The dialog reads documents from a folder of the test's own. The open document's first tax is
// named AAA and the perused ones use VAT, so the heading tells which document the dialog is
// working from.
class PeruseDialogTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    // The folder must exist and be set as the documents folder before a test creates the dialog,
    // which lists its files as it opens.
    std::filesystem::create_directory(docs);
    platform.folders.documents = docs;
    CXM::mydf.setthetax1name("AAA");
  }
  void TearDown() override {
    if (PeruseDialog::existing()) PeruseDialog::existing()->close();
    QApplication::processEvents();
  }
  // The document as a writer leaves it: its figures are its entries'.
  void writedoc(const std::string& name, vz::BigDataFork d) {
    CXM::setfiguresfromentries(d);
    // The file is the document's memory image, kSize bytes, and binary mode keeps the stream from
    // translating any byte that looks like a line end.
    std::ofstream out(docs + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(d.cbytes()), std::streamsize(vz::BigDataFork::kSize));
  }
  template <class T>
  T* child(const char* name) {
    return fixtures::control<T>(w, name);
  }

  // Built from the base class's temporary folder, which C++ constructs before the members of this
  // class.
  const std::string docs = dir.path().string() + "/Documents";
  PeruseDialog* w = nullptr;
};

TEST_F(PeruseDialogTest, ReadsTheFirstDocumentAndSearchesIt) {
  vz::BigDataFork other;
  // Version 1000 is the format the dialog reads. The second file gets 900 and is refused as a v9
  // document.
  other.setdfversion(1000);
  other.setfiscalyear(2019);
  other.setthetax1name("VAT");
  auto put = [&](int64_t m, int64_t i, int day, int account, const char* comment) {
    auto e = other.stuff(CXM::getstuffindex(m, i));
    e.settheday(day);
    e.setthetype(1);
    e.settheaccount(account);
    e.setthecomment(comment);
    e.settheamount(100);
  };
  // Within one day account 40 is stored ahead of account 12, the reverse of the order expected in
  // the list, so the order seen there comes from sorting. "Books" has the earliest date but does
  // not match the search.
  put(2, 0, 3, 40, "Fuel");
  put(2, 1, 3, 12, "fuel too");
  put(1, 0, 8, 5, "Books");
  writedoc("a.cx10", other);
  vz::BigDataFork old;
  old.setdfversion(900);
  writedoc("b.cx10", old);
  // Perusing must not disturb the document open in the main program, so its whole content is kept
  // here and compared at the end.
  const std::string before = CXM::mydf.StringValue();

  w = PeruseDialog::instance();
  w->show();
  EXPECT_STREQ(w->metaObject()->className(), "PeruseDialog");
  auto* files = child<QListWidget>("FileListBox");
  ASSERT_EQ(files->count(), 2);
  EXPECT_EQ(files->currentRow(), 0);
  auto* generate = child<QPushButton>("GenerateButton");
  auto* shrink = child<QPushButton>("ShrinkButton");
  // The first file was selected and read on opening, so a search can start at once. Shrinking
  // needs a generated list and has to wait.
  EXPECT_TRUE(generate->isEnabled());
  EXPECT_FALSE(shrink->isEnabled());

  child<QLineEdit>("SearchText")->setText("FUEL");
  fixtures::type(child<QLineEdit>("SearchText"), Qt::Key_Return);
  auto* list = child<QTreeWidget>("PeruseList");
  QStringList lines = rows(list);
  // Two entries match, whatever the case of their letters. The third row is blank; this list ends
  // without a total.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].contains("fuel too"));  // same date: account 12 first
  // Month 2 and day 3, with the year taken from the perused document's fiscal year 2019.
  EXPECT_TRUE(lines[0].startsWith("02/03/19"));
  EXPECT_TRUE(lines[1].contains("Fuel"));
  EXPECT_EQ(lines[2], "");
  EXPECT_TRUE(shrink->isEnabled());
  EXPECT_TRUE(list->headerItem()->text(0).contains("VAT:T1"));  // the perused document's tax name

  shrink->click();
  // The button switches between the two line lengths and rebuilds the rows each time: 124
  // characters, then 151 again.
  EXPECT_EQ(rows(list)[0].size(), 124);
  EXPECT_TRUE(shrink->isEnabled());
  shrink->click();
  EXPECT_EQ(rows(list)[0].size(), 151);

  // A document of another version: refused, nothing to generate from.
  files->setCurrentRow(1);
  EXPECT_FALSE(generate->isEnabled());
  EXPECT_FALSE(shrink->isEnabled());
  // The rows of the document chosen before are removed as well, so they cannot be taken for those
  // of the refused file.
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(platform.dialogs.beeps, 2);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);  // the document reader's own message
  EXPECT_EQ(platform.dialogs.messages[0],
            "The file \"b.cx10\" cannot be opened because it is a Vazoduzaz Ave v9 document. "
            "Convert it to a v10 document with the File menu first.");
  EXPECT_TRUE(list->headerItem()->text(0).contains("AAA:T1"));  // not the refused file's bytes
  // Return normally generates, but without a readable document it has no effect.
  fixtures::type(w, Qt::Key_Return);
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(CXM::mydf.StringValue(), before);  // the open document is untouched
}

// A file name that is not UTF-8 is shown as well as it can be and read by
// its own bytes; the caption names the folder listed: whole, or where it is
// too long for the caption (as the temporary folder it stands in may be)
// shortened in the middle, its beginning and its end shown and the whole
// folder in the caption's tip.
TEST_F(PeruseDialogTest, ADocumentWhoseNameIsNotUtf8OpensAndTheCaptionNamesTheFolder) {
  vz::BigDataFork other;
  CXM::initadf(other);
  other.setthetax1name("VAT");
  writedoc("caf\xe9.cx10", other);

  w = PeruseDialog::instance();
  w->show();
  auto* files = child<QListWidget>("FileListBox");
  ASSERT_EQ(files->count(), 1);
  // The byte E9 by itself is not valid UTF-8, so the list shows the replacement character in its
  // place. That text no longer names the file, which must be opened by its original bytes.
  EXPECT_EQ(files->item(0)->text(), QString::fromUtf8("caf\uFFFD.cx10"));
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_TRUE(child<QPushButton>("GenerateButton")->isEnabled());
  EXPECT_TRUE(child<QTreeWidget>("PeruseList")->headerItem()->text(0).contains("VAT:T1"));

  QLabel* caption = nullptr;
  // The caption is recognised as the label whose buddy is the file list, so the link between the
  // two has to stay.
  for (QLabel* label : w->findChildren<QLabel*>())
    if (label->buddy() == files) caption = label;
  ASSERT_NE(caption, nullptr);
  const QString before = "Choose ZOR Document: (as found in: ", after = " folder)";
  const QString folder = QString::fromStdString(docs);
  const QString text = caption->text();
  ASSERT_TRUE(text.startsWith(before) && text.endsWith(after)) << text.toStdString();
  // Cuts the fixed words off both ends, which leaves the folder as it is shown.
  const QString shown = text.mid(before.size(), text.size() - before.size() - after.size());
  if (shown == folder) {
    EXPECT_EQ(caption->toolTip(), QString());
  } else {
    // Qt's ellipsis, or three points in a font without one.
    const QString ellipsis = shown.contains(QChar(0x2026)) ? QString(QChar(0x2026)) : QStringLiteral("...");
    const QStringList ends = shown.split(ellipsis);
    // Exactly one cut is allowed, so splitting at the ellipsis gives two pieces: the folder's
    // beginning and its end.
    ASSERT_EQ(ends.size(), 2) << shown.toStdString();
    EXPECT_FALSE(ends[0].isEmpty());
    EXPECT_TRUE(folder.startsWith(ends[0])) << shown.toStdString();
    EXPECT_TRUE(folder.endsWith(ends[1])) << shown.toStdString();
    EXPECT_TRUE(ends[1].endsWith("/Documents")) << "the folder listed keeps its own name";
    EXPECT_EQ(caption->toolTip(), folder);
  }
}

TEST_F(PeruseDialogTest, AnEmptyFolderLeavesNothingToGenerate) {
  app::QtLauncher launcher;
  ASSERT_TRUE(launcher.showAt(Window::Peruse, platform::Launcher::Frame{40, 50, 1100, 650}));
  w = PeruseDialog::existing();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(child<QListWidget>("FileListBox")->count(), 0);
  EXPECT_FALSE(child<QPushButton>("GenerateButton")->isEnabled());
  // With no file to read, the heading falls back on the open document's tax name.
  EXPECT_TRUE(child<QTreeWidget>("PeruseList")->headerItem()->text(0).contains("AAA:T1"));
  child<QPushButton>("CancelButton")->click();
  QApplication::processEvents();
  EXPECT_EQ(PeruseDialog::existing(), nullptr);
  // After the close the preferences hold a width for this dialog.
  EXPECT_NE(CXM::ps.perusedialogwidth(), 0);
}

}  // namespace
