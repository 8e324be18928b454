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
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/launcher.h"
#include "search/reportlines.h"
#include "support/desktop_fakes.h"
#include "support/ledger_fixture.h"
#include "windows/search/peruse_dialog.h"
#include "windows/search/reports_window.h"

namespace {

using Window = platform::Launcher::Window;

// Stands in for the window launcher: the account chooser answers `answer`
// (0: cancelled) and remembers the letter it was opened with.
class ChooserScript final : public platform::Launcher {
 public:
  int64_t answer = 0;
  std::vector<std::string> letters;
  // Takes the place of the current launcher for as long as this object lives. The destructor puts
  // the previous one back, so that one must outlive this object.
  explicit ChooserScript(platform::Launcher* previous) : previous_(previous) { platform::install(this); }
  ~ChooserScript() override { platform::install(previous_); }
  bool show(Window w) override {
    if (w != Window::ChooseAccount) return false;
    letters.push_back(CXM::thestartingaccountletter);
    // The choice goes back through this shared variable. An answer of 0 leaves it alone while
    // show() still returns true, so the return value does not tell a cancelled chooser from a used
    // one.
    if (answer != 0) CXM::thechosenaccountnumber = answer;
    return true;
  }

 private:
  platform::Launcher* previous_;
};

// sendEvent delivers straight to the widget and returns once the event is handled, so a test can
// check the outcome on its next line without running an event loop.
void press(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &down);
  QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(w, &up);
}

QStringList rows(const QTreeWidget* list) {
  QStringList out;
  for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
  return out;
}

// Binary mode keeps the line ends as they were written, since the tests look for exact text with
// "\n". A file that cannot be opened reads as an empty string.
std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ReportsWindowTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::mydf.setacctnames(12, "Rent");
    // Added before Paper although it must be listed after it: both fall on day 9, and account 12
    // goes before account 40.
    addentry(1, {.day = 9, .account = 40, .amount = 3000, .comment = "GAS STATION", .payment = "VISA"});
    addentry(1, {.day = 9, .account = 12, .amount = 500, .tax1 = 25, .comment = "Paper", .payment = "cash"});
    addentry(5, {.day = 2, .account = 68, .amount = 10000, .comment = "Sale", .payment = "Chk"});
    w = ReportsWindow::instance();
    w->show();
  }
  void TearDown() override {
    // Asks existing() instead of using w, because a test may have closed or replaced the window.
    // Processing the events lets the closing finish before the next test opens its own window.
    if (ReportsWindow::existing()) ReportsWindow::existing()->close();
    QApplication::processEvents();
  }
  template <class T>
  T* child(const char* name) {
    // Looks a control up by its type and object name, so renaming a control in the window makes
    // the tests that use it fail here.
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void choose(QComboBox* menu, int row) {
    menu->setCurrentIndex(row);
    // Qt sends activated when a user picks a row, not when setCurrentIndex is called from code, so
    // the signal is sent by hand to act as a real choice.
    emit menu->activated(row);
  }

  // Built after the base fixture and destroyed before it, so the fixture's own launcher is back in
  // place when the base is taken down.
  ChooserScript chooser{&views.launcher};
  fakes::TempDir dir_;
  ReportsWindow* w = nullptr;
};

TEST_F(ReportsWindowTest, OpensWithTheDefaultCriteria) {
  EXPECT_STREQ(w->metaObject()->className(), "ReportsWindow");
  EXPECT_EQ(w->windowTitle(), "Reports and Transaction Search Window");
  EXPECT_EQ(child<QComboBox>("ReportTypePopupMenu")->currentText(), "All Transactions");
  EXPECT_EQ(child<QComboBox>("SortTypePopupMenu")->currentText(), "Date");
  EXPECT_EQ(child<QComboBox>("DateRangePopupMenu")->currentText(), "Auto-Set From/To");
  // Row 0 is the caption. The next test finds month 8 at row 6 + 8 - 1 = 13; by the same count
  // month 12 is row 17, the last of 18.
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
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), CXM::reportheading(CXM::mydf, false));
  EXPECT_FALSE(list->header()->sectionsClickable());
}

TEST_F(ReportsWindowTest, DateRangeMenuAppliesItsChoiceThenShowsItsCaption) {
  auto* range = child<QComboBox>("DateRangePopupMenu");
  auto* from = child<QComboBox>("FromPopupMenu");
  auto* to = child<QComboBox>("ToPopupMenu");
  // Row 3 stands for months 4 to 6, row 5 for months 10 to 12 and row 1 for the whole year. The
  // choices run on one window, so row 1 must also widen the range that the single month 8
  // narrowed.
  const struct {
    int row;
    int64_t start, end;
  } cases[] = {{3, 4, 6}, {6 + 8 - 1, 8, 8}, {1, 1, 12}, {5, 10, 12}};
  for (const auto& c : cases) {
    choose(range, c.row);
    EXPECT_EQ(w->startperiod, c.start);
    EXPECT_EQ(w->endperiod, c.end);
    // Periods count from 1 and menu rows from 0, hence the difference of one.
    EXPECT_EQ(from->currentIndex(), c.start - 1);
    EXPECT_EQ(to->currentIndex(), c.end - 1);
    EXPECT_EQ(range->currentIndex(), 0);
  }
  // A month chosen directly changes only its end of the range.
  from->setCurrentIndex(1);
  EXPECT_EQ(w->startperiod, 2);
  EXPECT_EQ(w->endperiod, 12);
}

TEST_F(ReportsWindowTest, ReturnGeneratesTheListAndEnablesTheOutputs) {
  // Row 1 limits the report to expenses, so Sale drops out. That leaves two entries and the total
  // row, 3000 + 500 = 3500 cents, shown as 35.00.
  child<QComboBox>("ReportTypePopupMenu")->setCurrentIndex(1);
  press(child<QLineEdit>("SearchText"), Qt::Key_Return);
  const QStringList lines = rows(child<QTreeWidget>("ReportList"));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].contains("Paper"));  // same day: account 12 before 40
  EXPECT_TRUE(lines[1].contains("GAS STATION"));
  EXPECT_TRUE(lines[2].startsWith(CXM::kReportTotalLabel));
  EXPECT_TRUE(lines[2].contains("35.00"));
  for (const char* b : {"PrintButton", "SaveButton", "ExportButton"})
    EXPECT_TRUE(child<QPushButton>(b)->isEnabled()) << b;
  EXPECT_EQ(child<QTreeWidget>("ReportList")->selectedItems().size(), 0);

  // Escape presses nothing.
  press(w, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());

  // A range that ends before it starts: the message, and the old list stays.
  child<QComboBox>("FromPopupMenu")->setCurrentIndex(3);
  // From is now month 4 and To is month 2. Changing the menus alone leaves the list as it was; the
  // range is judged when Generate is pressed.
  child<QComboBox>("ToPopupMenu")->setCurrentIndex(1);
  child<QPushButton>("GenerateButton")->click();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::kDateRangeErrorMessage);
  EXPECT_EQ(rows(child<QTreeWidget>("ReportList")), lines);
}

TEST_F(ReportsWindowTest, ShrinkCommandRebuildsTheListByName) {
  child<QPushButton>("GenerateButton")->click();
  CXM::ps.setshrinkreportcomments(true);
  // The method is looked up by its name at run time, so it has to stay known to Qt's meta-object
  // system under this spelling. After a rename the code would still compile and this call would
  // return false.
  ASSERT_TRUE(QMetaObject::invokeMethod(w, "generatethereportlist"));
  auto* list = child<QTreeWidget>("ReportList");
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), CXM::reportheading(CXM::mydf, true));
  EXPECT_EQ(list->topLevelItem(0)->text(0).size(), 124);
}

TEST_F(ReportsWindowTest, ALetterInTheAccountFieldOpensTheChooser) {
  auto* account = child<QLineEdit>("AccountNumberText");
  auto* name = child<QLabel>("AccountNameText");
  account->setText("5");
  EXPECT_EQ(name->text(), "Commissions");
  account->setText("12");
  EXPECT_EQ(name->text(), "Rent");
  // 51 is not the number of an account, so the name must be emptied instead of still showing Rent
  // from the number before.
  account->setText("51");
  EXPECT_EQ(name->text(), "");

  account->setText("7");
  press(account, Qt::Key_R, Qt::ShiftModifier, "R");  // cancelled
  // The key was a capital R, yet the chooser is opened with a lower-case letter. As it was
  // cancelled, the field keeps its 7.
  EXPECT_EQ(chooser.letters, std::vector<std::string>{"r"});
  EXPECT_EQ(account->text(), "7");

  chooser.answer = 12;
  // The chosen number replaces the whole text of the field instead of being added to the 7, and
  // the name beside it follows.
  press(account, Qt::Key_R, Qt::NoModifier, "r");
  EXPECT_EQ(account->text(), "12");
  EXPECT_EQ(name->text(), "Rent");

  press(account, Qt::Key_3, Qt::NoModifier, "3");  // the field holds two characters at most
  EXPECT_EQ(account->text(), "12");
}

TEST_F(ReportsWindowTest, SaveAndExportWriteTheReportFiles) {
  child<QLineEdit>("SearchText")->setText("a");
  child<QPushButton>("GenerateButton")->click();
  // The title lines tell the search that made the rows, not later changes.
  child<QLineEdit>("SearchText")->setText("zzz");
  const std::string path = dir_.path().string() + "/report.txt";
  // The save dialog is answered from this list, so a path is added before each press of a button
  // that writes a file. What the window asked for is kept in saves.
  services.files.answers.push_back(path);
  child<QPushButton>("SaveButton")->click();
  ASSERT_EQ(services.files.saves.size(), 1u);
  EXPECT_EQ(services.files.saves[0].suggestedName, "ZOR-CustomSearchReport.txt");
  EXPECT_EQ(services.files.saves[0].title, CXM::kReportSaveTitle);
  std::string text = readfile(path);
  EXPECT_EQ(text.substr(0, 22), "Custom Search Report: ");
  EXPECT_NE(text.find("Match Acct#: (none), Match Text: a\n"), std::string::npos);
  EXPECT_NE(text.find(std::string(CXM::kReportDashes) + "\n"), std::string::npos);

  services.files.answers.push_back(path);
  child<QPushButton>("ExportButton")->click();
  EXPECT_EQ(services.files.saves[1].title, CXM::kReportExportTitle);
  text = readfile(path);
  // The export went to the same path and replaced the saved report. It leaves out the dashed line
  // and separates its columns with tabs, writing the account as three digits.
  EXPECT_EQ(text.find(CXM::kReportDashes), std::string::npos);
  EXPECT_NE(text.find("\tVISA\t040\t"), std::string::npos);

  // Never over a file named like the open document.
  CXM::thedocfolderitem = "/elsewhere/report.txt";
  services.files.answers.push_back(path);
  // The folders differ and the file name alone is the same, which is enough to refuse the save.
  // The exported file is removed first, so that a file found afterwards could come from this press
  // alone.
  std::filesystem::remove(path);
  child<QPushButton>("SaveButton")->click();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(platform.dialogs.beeps, 1);
}

TEST_F(ReportsWindowTest, TheLauncherShowsAndClosesItAndTheFrameIsStored) {
  app::QtLauncher launcher;
  w->resize(1100, 640);
  launcher.close(Window::Reports);
  QApplication::processEvents();
  EXPECT_EQ(ReportsWindow::existing(), nullptr);
  EXPECT_NE(CXM::ps.reportswindowwidth(), 0);
  ASSERT_TRUE(launcher.show(Window::Reports));
  // The window w pointed to was closed above, so w has to be set again before child() searches it.
  w = ReportsWindow::existing();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(child<QTreeWidget>("ReportList")->topLevelItemCount(), 0);  // a fresh window
}

class PeruseDialogTest : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    desktop.folders.documents = docs.path().string();
    // Differs from the tax name in the perused document, so the list heading shows which of the
    // two documents it was built from.
    CXM::mydf.setthetax1name("AAA");
  }
  void TearDown() override {
    if (PeruseDialog::existing()) PeruseDialog::existing()->close();
    QApplication::processEvents();
  }
  void writedoc(const std::string& name, const vz::BigDataFork& d) {
    std::ofstream out(docs.path().string() + "/" + name, std::ios::binary);
    // Writes the document's bytes unchanged and at their full fixed size, including for a document
    // with hardly any field set.
    out.write(reinterpret_cast<const char*>(d.cbytes()), std::streamsize(vz::BigDataFork::kSize));
  }
  template <class T>
  T* child(const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  fakes::FakeDesktop desktop;
  fakes::TempDir docs;
  PeruseDialog* w = nullptr;
};

TEST_F(PeruseDialogTest, ReadsTheFirstDocumentAndSearchesIt) {
  vz::BigDataFork other;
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
  // Two entries share fiscal month 2, day 3, stored with account 40 before account 12, so the list
  // must swap them. Books does not contain the search text and must be left out.
  put(2, 0, 3, 40, "Fuel");
  put(2, 1, 3, 12, "fuel too");
  put(1, 0, 8, 5, "Books");
  writedoc("a.cx10", other);
  vz::BigDataFork old;
  // Differs from the 1000 used above, which is what gets this file refused when it is selected.
  old.setdfversion(900);
  writedoc("b.cx10", old);
  // A copy of the open document's contents, compared at the end to show that perusing another file
  // did not write into it.
  const std::string before = CXM::mydf.StringValue();

  w = PeruseDialog::instance();
  w->show();
  EXPECT_STREQ(w->metaObject()->className(), "PeruseDialog");
  auto* files = child<QListWidget>("FileListBox");
  ASSERT_EQ(files->count(), 2);
  EXPECT_EQ(files->currentRow(), 0);
  auto* generate = child<QPushButton>("GenerateButton");
  auto* shrink = child<QPushButton>("ShrinkButton");
  EXPECT_TRUE(generate->isEnabled());
  EXPECT_FALSE(shrink->isEnabled());

  child<QLineEdit>("SearchText")->setText("FUEL");
  press(child<QLineEdit>("SearchText"), Qt::Key_Return);
  auto* list = child<QTreeWidget>("PeruseList");
  QStringList lines = rows(list);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].contains("fuel too"));  // same date: account 12 first
  EXPECT_TRUE(lines[0].startsWith("02/03/19"));
  EXPECT_TRUE(lines[1].contains("Fuel"));
  // The viewer ends its list with an empty row, where the reports window has its total.
  EXPECT_EQ(lines[2], "");
  EXPECT_TRUE(shrink->isEnabled());
  EXPECT_TRUE(list->headerItem()->text(0).contains("VAT:T1"));  // the perused document's tax name

  // The button toggles: the first press shortens the rows from 151 to 124 characters, the second
  // brings back the full width. It must stay enabled in between, or there would be no way back.
  shrink->click();
  EXPECT_EQ(rows(list)[0].size(), 124);
  EXPECT_TRUE(shrink->isEnabled());
  shrink->click();
  EXPECT_EQ(rows(list)[0].size(), 151);

  // A document of another version: refused, nothing to generate from.
  files->setCurrentRow(1);
  EXPECT_FALSE(generate->isEnabled());
  EXPECT_FALSE(shrink->isEnabled());
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_TRUE(list->headerItem()->text(0).contains("AAA:T1"));  // not the refused file's bytes
  // Return must not get round the disabled Generate button, so the list stays empty.
  press(w, Qt::Key_Return);
  EXPECT_EQ(list->topLevelItemCount(), 0);
  EXPECT_EQ(CXM::mydf.StringValue(), before);  // the open document is untouched
}

TEST_F(PeruseDialogTest, AnEmptyFolderLeavesNothingToGenerate) {
  app::QtLauncher launcher;
  ASSERT_TRUE(launcher.showAt(Window::Peruse, platform::Launcher::Frame{40, 50, 1100, 650}));
  w = PeruseDialog::existing();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(child<QListWidget>("FileListBox")->count(), 0);
  EXPECT_FALSE(child<QPushButton>("GenerateButton")->isEnabled());
  // With no file to read, the heading takes its tax names from the open document.
  EXPECT_TRUE(child<QTreeWidget>("PeruseList")->headerItem()->text(0).contains("AAA:T1"));
  child<QPushButton>("CancelButton")->click();
  QApplication::processEvents();
  EXPECT_EQ(PeruseDialog::existing(), nullptr);
  // Closing through the Cancel button must store the frame too, so the width is no longer 0.
  EXPECT_NE(CXM::ps.perusedialogwidth(), 0);
}

}  // namespace
