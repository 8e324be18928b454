// The check window on the offscreen platform: its fields and the amount
// filter, "T", the templates, printing through a scripted job, its frame,
// its keys, and how the launcher opens and closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "app/front_window.h"
#include "app/launcher.h"
#include "checks/checkprinting.h"
#include "checks/checktemplates.h"
#include "checks/checkwords.h"
#include "document/cxm.h"
#include "resources/resource_windows.h"
#include "support/desktop_fakes.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"
#include "windows/checks/check_window.h"

namespace {

// Stands in for the page setup and print dialogs and the printer. It counts how often each step is
// reached, and its runs draw into the same page.
class ScriptedJob final : public checks::CheckPrintJob {
 public:
  // One switch answers both dialogs. When it is false the run already ends at page setup, which
  // returns nullopt as a cancelled dialog.
  bool confirm = true;
  int setups = 0, prints = 0;
  fakes::RecordingGraphics page;
  std::optional<std::string> pageSetup() override {
    ++setups;
    return confirm ? std::optional<std::string>("Letter;portrait") : std::nullopt;
  }
  bool printPortraitPage(const std::function<void(platform::Graphics&)>& draw) override {
    // Counted before the answer is looked at, so a cancelled print dialog would count as well.
    ++prints;
    if (!confirm) return false;
    draw(page);
    return true;
  }
};

// Gives each test a ledger, a faked desktop and a scripted job, and connects the window to them
// through static pointers and hooks. These outlive a single test, so they are set before a window
// opens and cleared once it is gone.
class CheckWindowTest : public fixtures::LedgerTest {
 protected:
  fakes::FakeDesktop desktop;
  ScriptedJob job;
  int prefsWrites = 0;

  void SetUp() override {
    LedgerTest::SetUp();
    // Saving or deleting a template writes the document, so it needs a file to go to.
    CXM::thedocfolderitem = dir.file("book.cx10");
    CheckWindow::printjob = &job;
    CheckWindow::purchasechecksaddress = "https://example.org/checks";
    // The comma expression counts the write and then reports success, so tests can tell how often
    // preferences were stored without a real file.
    res::savetheprefs = [this] { return ++prefsWrites, true; };
  }
  void TearDown() override {
    // The window is reached through a static accessor, so one left open would carry its fields
    // over into the next test.
    if (CheckWindow* w = CheckWindow::existing()) w->close();
    // A closed window is deleted by a posted event, and no event loop runs here to deliver it.
    // Sending it now destroys the window while the job and the hook are still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CheckWindow::printjob = nullptr;
    res::savetheprefs = nullptr;
  }

  fakes::TempDir dir;

  template <class T>
  static T* control(QWidget* w, const char* name) {
    // Controls are found by object name, so these names are part of what the tests rely on. A
    // renamed control is reported with the name that was looked for.
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Sends press and release straight to the widget, so it works without keyboard focus or a
  // running event loop. The text matters for characters; Return, Enter and Escape need only the
  // key code.
  static void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
  }
  // Saves the way a user would, through the fields and the button, so the amount passes the
  // field's filter and the other fields are stored as they stand. The new template goes to the
  // front.
  static void saveTemplate(CheckWindow* w, const char* payee, const char* amount) {
    control<QLineEdit>(w, "PayeeText")->setText(payee);
    control<QLineEdit>(w, "AmountText")->setText(amount);
    w->SaveButton()->click();
  }
  static std::vector<std::string> menuRows(QComboBox* menu) {
    std::vector<std::string> rows;
    for (int i = 0; i < menu->count(); ++i) rows.push_back(menu->itemText(i).toStdString());
    return rows;
  }
};

TEST_F(CheckWindowTest, OpensOnAnEmptyStoreWithItsControls) {
  // Set before the window exists, because the box takes its state from the preference when the
  // window opens.
  CXM::ps.setinksaver(true);
  CheckWindow* w = CheckWindow::instance();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Check Printer Window");
  EXPECT_EQ(w->centralWidget()->size(), QSize(1000, 700));
  for (const char* name : {"DateText", "PayeeText", "AmountText", "AddressLine1Text",
                           "AddressLine2Text", "AddressLine3Text", "AddressLine4Text"})
    EXPECT_EQ(control<QLineEdit>(w, name)->text(), "") << name;
  EXPECT_EQ(control<QLineEdit>(w, "DateText")->maxLength(), 23);
  EXPECT_EQ(control<QLineEdit>(w, "PayeeText")->maxLength(), 35);
  EXPECT_EQ(control<QLineEdit>(w, "AddressLine3Text")->maxLength(), 35);
  EXPECT_EQ(control<QLineEdit>(w, "AddressLine4Text")->maxLength(), 39);
  // Ticked although nothing was saved: an empty store shows the reset record, which has address
  // printing on.
  EXPECT_TRUE(control<QCheckBox>(w, "PrintAddressCheckBox")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(w, "InkSaverCheckBox")->isChecked());
  for (const char* name : {"LeftButton", "RightButton", "DeleteButton"})
    EXPECT_FALSE(control<QPushButton>(w, name)->isEnabled()) << name;
  EXPECT_EQ(menuRows(control<QComboBox>(w, "ChoosePopupMenu")), std::vector<std::string>{"(none)"});
  EXPECT_EQ(control<QLabel>(w, "Label8")->buddy(), w->PayeeText());
  EXPECT_TRUE(control<QPushButton>(w, "PrintButton")->isDefault());
  EXPECT_EQ(app::classifywindow(w), app::FrontWindow::Check);
}

TEST_F(CheckWindowTest, TheAmountFieldRefusesFailingTextsHoweverTheyCome) {
  CheckWindow* w = CheckWindow::instance();
  QLineEdit* amount = w->AmountText();
  for (QString k : {"1", "2", "3", ".", "4", "5"}) key(amount, k[0].unicode(), k);
  EXPECT_EQ(amount->text(), "123.45");
  EXPECT_EQ(platform.dialogs.beeps, 0);
  key(amount, Qt::Key_6, "6");  // a third decimal
  EXPECT_EQ(amount->text(), "123.45");
  EXPECT_EQ(amount->cursorPosition(), 6);
  EXPECT_EQ(platform.dialogs.beeps, 1);
  amount->setCursorPosition(0);
  key(amount, Qt::Key_Minus, "-");
  EXPECT_EQ(amount->text(), "123.45");
  EXPECT_EQ(amount->cursorPosition(), 6);  // the caret goes to the end
  amount->selectAll();
  amount->insert("12,5");  // a paste over everything
  EXPECT_EQ(amount->text(), "123.45");
  amount->setText("12345678901");  // too long: refused whole, not cut to 10
  EXPECT_EQ(amount->text(), "123.45");
  amount->setText("");
  amount->insert(".");
  EXPECT_EQ(amount->text(), ".");
  EXPECT_EQ(w->oldamounttext(), ".");
  EXPECT_EQ(platform.dialogs.beeps, 4);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(CheckWindowTest, UseTodayWritesTheDateByTheClock) {
  platform.clock.when = {2021, 3, 5, 9, 0, 0};
  CheckWindow* w = CheckWindow::instance();
  w->DateText()->setText("something else");
  // Replaces whatever the field held, and the day is written without a leading zero.
  w->UseTodayButton()->click();
  EXPECT_EQ(w->DateText()->text(), "March 5, 2021");
}

TEST_F(CheckWindowTest, SaveStepPickAndDeleteTemplates) {
  CheckWindow* w = CheckWindow::instance();
  // Unticked before the first save, so the record must carry the state of the box. Alice, saved
  // first, ends up at index 2, where it is checked.
  w->PrintAddressCheckBox()->setChecked(false);
  saveTemplate(w, "Alice", "10");
  EXPECT_EQ(platform.dialogs.messages.back(), checks::kSavedMessage);
  saveTemplate(w, "Bob", "20.5");
  saveTemplate(w, "Carol", "30");
  EXPECT_EQ(CXM::mydf.numchecks(), 3);
  EXPECT_FALSE(CXM::mydf.checks(2).printaddresslines());
  QComboBox* menu = w->ChoosePopupMenu();
  EXPECT_EQ(menuRows(menu), (std::vector<std::string>{"Choose:", "Carol", "Bob", "Alice"}));
  EXPECT_FALSE(w->LeftButton()->isEnabled());
  EXPECT_TRUE(w->RightButton()->isEnabled());

  // Stepping to another template replaces text that was not saved, without asking.
  w->PayeeText()->setText("typed, not saved");
  w->RightButton()->click();
  EXPECT_EQ(w->PayeeText()->text(), "Bob");
  EXPECT_EQ(w->AmountText()->text(), "20.5");
  EXPECT_TRUE(w->LeftButton()->isEnabled());

  // Row 0 is the heading, so row 3 stands for index 2. After a pick the menu returns to the
  // heading, which lets the same row be picked again.
  menu->setCurrentIndex(3);  // Alice, the oldest
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(w->PayeeText()->text(), "Alice");
  EXPECT_EQ(menu->currentIndex(), 0);
  EXPECT_FALSE(w->RightButton()->isEnabled());

  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  w->DeleteButton()->click();
  EXPECT_EQ(CXM::mydf.numchecks(), 3);
  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  w->DeleteButton()->click();  // the oldest: the new oldest is shown
  EXPECT_EQ(platform.dialogs.questions.back(), checks::kDeleteQuestion);
  EXPECT_EQ(CXM::mydf.numchecks(), 2);
  // Index 2 no longer exists among two templates, so the window moves to index 1, Bob.
  EXPECT_EQ(w->inum, 1);
  EXPECT_EQ(w->PayeeText()->text(), "Bob");
  EXPECT_EQ(menuRows(menu), (std::vector<std::string>{"Choose:", "Carol", "Bob"}));

  // The store reached the file.
  std::ifstream file(*CXM::thedocfolderitem, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of reading the file.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Has to stop the test on a short file, since the next line reads a byte far inside it. That
  // byte matches the two templates left after the delete.
  ASSERT_EQ(bytes.size(), 1600000u);
  EXPECT_EQ(bytes[1368903], 2);
}

TEST_F(CheckWindowTest, AFillAfterADamagedAmountShowsItEmpty) {
  CheckWindow* w = CheckWindow::instance();
  saveTemplate(w, "Good", "12.5");
  saveTemplate(w, "Damaged", "7");
  CXM::mydf.checks(0).setamount("7x");
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = CheckWindow::instance();
  EXPECT_EQ(w->PayeeText()->text(), "Damaged");
  EXPECT_EQ(w->AmountText()->text(), "");
  EXPECT_EQ(w->oldamounttext(), "");
  w->RightButton()->click();
  EXPECT_EQ(w->AmountText()->text(), "12.5");
  w->LeftButton()->click();  // not the previous template's amount under this payee
  EXPECT_EQ(w->AmountText()->text(), "");
  EXPECT_EQ(platform.dialogs.beeps, 0);
}

TEST_F(CheckWindowTest, PrintRefusesAnOutOfRangeAmountAndSelectsIt) {
  CheckWindow* w = CheckWindow::instance();
  w->AmountText()->setText("1000000");
  // Moves the focus away first, so the check below proves that Print brings it back to the amount
  // and selects the text for retyping.
  w->DateText()->setFocus();
  w->PrintButton()->click();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{checks::kOutOfRangeMessage});
  EXPECT_EQ(job.setups, 0);
  // Asks the window for its own focus widget, which doesn't depend on the window being the active
  // one.
  EXPECT_EQ(w->focusWidget(), w->AmountText());
  EXPECT_EQ(w->AmountText()->selectedText(), "1000000");
}

TEST_F(CheckWindowTest, ReturnPrintsFromAnyFieldAndTheInkSaverChoiceIsStored) {
  CheckWindow* w = CheckWindow::instance();
  w->PayeeText()->setText("Alice");
  w->AmountText()->setText("4.35");
  w->InkSaverCheckBox()->setChecked(true);
  key(w->PayeeText(), Qt::Key_Return);
  EXPECT_EQ(job.prints, 1);
  // The date is empty and draws nothing, so the payee is text 0 and the words are text 1.
  EXPECT_EQ(job.page.texts()[1], " Four and 35/100");  // after the payee
  EXPECT_TRUE(CXM::ps.inksaver());
  EXPECT_EQ(prefsWrites, 1);
  // Index 3 is the fourth address line. With the menu and even the Cancel button, Return or Enter
  // prints too, which makes four prints in all but still a single preference write.
  key(w->AddressLineText(3), Qt::Key_Enter);  // unchanged box: nothing written
  key(w->ChoosePopupMenu(), Qt::Key_Return);
  key(w->CancelButton(), Qt::Key_Return);
  EXPECT_EQ(job.prints, 4);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(prefsWrites, 1);
  w->InkSaverCheckBox()->setChecked(false);
  // The box now differs from the stored choice, so only the cancelled dialog keeps the preference
  // from changing.
  job.confirm = false;  // cancelled: nothing stored
  key(w->AmountText(), Qt::Key_Return);
  EXPECT_TRUE(CXM::ps.inksaver());
  EXPECT_EQ(prefsWrites, 1);
  // Escape does not close the window, so typed text is not lost by a stray key.
  key(w->PayeeText(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CheckWindowTest, TheLauncherOpensOnceRaisesAndClosesStoringTheFrame) {
  app::QtLauncher launcher;
  using W = platform::Launcher::Window;
  ASSERT_TRUE(launcher.show(W::Check));
  CheckWindow* w = CheckWindow::existing();
  ASSERT_NE(w, nullptr);
  w->PayeeText()->setText("kept");
  // A second show must find the open window; the typed payee proves that it was neither rebuilt
  // nor refilled.
  ASSERT_TRUE(launcher.show(W::Check));
  EXPECT_EQ(CheckWindow::existing(), w);
  EXPECT_EQ(w->PayeeText()->text(), "kept");
  w->move(40, 50);
  // Taken before closing, since the window is destroyed by the next two calls. The same rectangle
  // must appear in the preferences and again on the window opened afterwards.
  const QRect frame = w->geometry();
  launcher.close(W::Check);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CheckWindow::existing(), nullptr);
  EXPECT_EQ(CXM::ps.checkwindowleft(), frame.left());
  EXPECT_EQ(CXM::ps.checkwindowtop(), frame.top());
  EXPECT_EQ(CXM::ps.checkwindowwidth(), frame.width());
  EXPECT_EQ(CXM::ps.checkwindowheight(), frame.height());
  launcher.close(W::Check);  // not open: nothing happens
  w = CheckWindow::instance();
  EXPECT_EQ(w->geometry(), frame);
}

TEST_F(CheckWindowTest, ThePreviewShowsTheFieldsAsTyped) {
  CheckWindow* w = CheckWindow::instance();
  w->PayeeText()->setText("Zoë");
  w->AmountText()->setText("12.5");
  w->AddressLineText(0)->setText("not printed");
  w->PrintAddressCheckBox()->setChecked(false);
  w->InkSaverCheckBox()->setChecked(true);  // no effect on the preview
  fakes::RecordingGraphics g;
  // Paints into the recorder directly, so the result doesn't depend on when the canvas is
  // repainted. The empty date and the address line switched off by its box leave just three texts.
  w->CheckCanvas_Paint(g);
  EXPECT_EQ(g.texts(), (std::vector<std::string>{"Zoë", " Twelve and 50/100", "12.5"}));
  EXPECT_EQ(g.calls.front(), "picture checkpic 0,0");
}

TEST_F(CheckWindowTest, PurchaseChecksOpensTheFormsPage) {
  CheckWindow* w = CheckWindow::instance();
  w->PurchaseChecksButton()->click();
  // The faked desktop records the address set in SetUp, exactly once, so no browser is started.
  EXPECT_EQ(desktop.web.opened, std::vector<std::string>{"https://example.org/checks"});
}

}  // namespace
