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
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/front_window.h"
#include "app/launcher.h"
#include "app/web_pages.h"
#include "checks/checkprinting.h"
#include "checks/checktemplates.h"
#include "checks/checkwords.h"
#include "document/cxm.h"
#include "platform/qt/qt_graphics.h"
#include "shell/launchers.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"
#include "support/qt_window_fixture.h"
#include "windows/checks/check_window.h"
#include "windows/shared/canvas_widget.h"
#include "windows/shared/command_popup.h"
#include "windows/shared/fit_screen.h"
#include "windows/shared/open_window.h"

namespace {

using fixtures::control;

class CheckWindowTest : public fixtures::LedgerTest {
 protected:
  fakes::FakePrinting& printer = platform.printer;
  // The preferences file writes asked for.
  int& prefsWrites = platform.preferences.writes;

  void SetUp() override {
    LedgerTest::SetUp();
    givefile("book.cx10");
  }
  void TearDown() override {
    platform.dialogs.buttonAnswers = {1};  // "Don't Save" for a check left typed
    if (CheckWindow* w = CheckWindow::existing()) w->close();
    flushDeletes();
  }

  // The check window as "Check Printer..." opens it: through the launcher,
  // at its stored frame.
  static CheckWindow* opencheck() {
    using W = platform::Launcher::Window;
    app::QtLauncher().showAt(W::Check, CXM::storedframe(W::Check));
    return CheckWindow::existing();
  }
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  static QLineEdit* field(CheckWindow* w, const char* name) { return control<QLineEdit>(w, name); }
  static QPushButton* button(CheckWindow* w, const char* name) { return control<QPushButton>(w, name); }
  static QCheckBox* box(CheckWindow* w, const char* name) { return control<QCheckBox>(w, name); }
  static void key(QWidget* w, int k, const QString& text = {}) {
    fixtures::type(w, k, Qt::NoModifier, text);
  }
  static void saveTemplate(CheckWindow* w, const char* payee, const char* amount) {
    field(w, "PayeeText")->setText(payee);
    field(w, "AmountText")->setText(amount);
    button(w, "SaveButton")->click();
  }
  static std::vector<std::string> menuRows(QComboBox* menu) {
    std::vector<std::string> rows;
    for (int i = 0; i < menu->count(); ++i) rows.push_back(menu->itemText(i).toStdString());
    return rows;
  }
};

TEST_F(CheckWindowTest, OpensOnAnEmptyStoreWithItsControls) {
  CXM::ps.setinksaver(true);
  CheckWindow* w = opencheck();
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
  EXPECT_TRUE(control<QCheckBox>(w, "PrintAddressCheckBox")->isChecked());
  EXPECT_TRUE(control<QCheckBox>(w, "InkSaverCheckBox")->isChecked());
  for (const char* name : {"LeftButton", "RightButton", "DeleteButton"})
    EXPECT_FALSE(control<QPushButton>(w, name)->isEnabled()) << name;
  EXPECT_EQ(menuRows(control<QComboBox>(w, "ChoosePopupMenu")), std::vector<std::string>{"(none)"});
  EXPECT_EQ(control<QLabel>(w, "Label8")->buddy(), field(w, "PayeeText"));
  EXPECT_TRUE(control<QPushButton>(w, "PrintButton")->isDefault());
  EXPECT_EQ(app::classifywindow(w), app::FrontWindow::Check);
}

TEST_F(CheckWindowTest, TheAmountFieldRefusesFailingTextsHoweverTheyCome) {
  CheckWindow* w = opencheck();
  QLineEdit* amount = field(w, "AmountText");
  // A currency sign typed first stays, as pasted, for Print to name.
  fixtures::clearsign();
  fixtures::typekeys(amount, "$735.00");
  EXPECT_EQ(amount->text(), "$735.00");
  EXPECT_EQ(fixtures::shownsign(), "");
  EXPECT_EQ(platform.dialogs.beeps, 0);
  amount->clear();
  fixtures::typekeys(amount, "123.45");
  EXPECT_EQ(amount->text(), "123.45");
  EXPECT_EQ(platform.dialogs.beeps, 0);
  // A refused key or paste beeps and leaves the text, the caret and the
  // selection as they were.
  fixtures::checkedits(amount, fixtures::kAmountRefusals, platform.dialogs.beeps);
  fixtures::checkedits(amount,
                       {
                           // The figure's form is read whole at Print, never cut by a key.
                           {"a third decimal", "123.4|5", "6", nullptr, "123.46|5", 0},
                           {"a minus sign stays, for Print to name", "|123.45", "-", nullptr, "-|123.45", 0},
                           {"an eleventh character", "12345678|.9", "0", nullptr, "12345678|.9", 1},
                       },
                       platform.dialogs.beeps);
  amount->setText("123.45");
  amount->setText("12345678901");  // too long: refused whole, not cut to 10
  EXPECT_EQ(amount->text(), "123.45");
  amount->setText("");
  amount->insert(".");
  EXPECT_EQ(amount->text(), ".");
  EXPECT_EQ(w->oldamounttext(), ".");
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(CheckWindowTest, UseTodayWritesTheDateByTheClock) {
  platform.clock.when = {2021, 3, 5, 9, 0, 0};
  CheckWindow* w = opencheck();
  field(w, "DateText")->setText("something else");
  button(w, "UseTodayButton")->click();
  EXPECT_EQ(field(w, "DateText")->text(), "March 5, 2021");
}

TEST_F(CheckWindowTest, SaveStepPickAndDeleteTemplates) {
  CheckWindow* w = opencheck();
  box(w, "PrintAddressCheckBox")->setChecked(false);
  saveTemplate(w, "Alice", "10");
  EXPECT_EQ(platform.dialogs.messages.back(), checks::kSavedMessage);
  saveTemplate(w, "Bob", "20.5");
  saveTemplate(w, "Carol", "30");
  EXPECT_EQ(CXM::mydf.numchecks(), 3);
  EXPECT_FALSE(CXM::mydf.checks(2).printaddresslines());
  QComboBox* menu = control<QComboBox>(w, "ChoosePopupMenu");
  EXPECT_EQ(menuRows(menu), (std::vector<std::string>{"Choose:", "Carol", "Bob", "Alice"}));
  EXPECT_FALSE(button(w, "LeftButton")->isEnabled());
  EXPECT_TRUE(button(w, "RightButton")->isEnabled());

  field(w, "PayeeText")->setText("typed, not saved");
  platform.dialogs.buttonAnswers = {1};  // "Don't Save"
  button(w, "RightButton")->click();
  EXPECT_EQ(platform.dialogs.questions, std::vector<std::string>{checks::kRecallTypedQuestion});
  EXPECT_EQ(field(w, "PayeeText")->text(), "Bob");
  EXPECT_EQ(field(w, "AmountText")->text(), "20.5");
  EXPECT_TRUE(button(w, "LeftButton")->isEnabled());

  // Only a pick recalls: the wheel, a key or a row shown over the closed
  // pop-up leave what was typed.
  EXPECT_NE(qobject_cast<windows::CommandPopup*>(menu), nullptr);
  fixtures::wheel(menu, -1);
  key(menu, Qt::Key_Down);
  menu->hidePopup();
  key(menu, Qt::Key_A, "A");
  menu->setCurrentIndex(2);
  EXPECT_EQ(field(w, "PayeeText")->text(), "Bob");
  EXPECT_EQ(w->inum, 1);
  fixtures::pick(menu, 3);  // Alice, the oldest
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(field(w, "PayeeText")->text(), "Alice");
  EXPECT_EQ(menu->currentIndex(), 0);
  EXPECT_FALSE(button(w, "RightButton")->isEnabled());

  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  button(w, "DeleteButton")->click();
  EXPECT_EQ(CXM::mydf.numchecks(), 3);
  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  button(w, "DeleteButton")->click();  // the oldest: the new oldest is shown
  EXPECT_EQ(platform.dialogs.questions.back(), checks::kDeleteQuestion);
  EXPECT_EQ(CXM::mydf.numchecks(), 2);
  EXPECT_EQ(w->inum, 1);
  EXPECT_EQ(field(w, "PayeeText")->text(), "Bob");
  EXPECT_EQ(menuRows(menu), (std::vector<std::string>{"Choose:", "Carol", "Bob"}));

  // The store reached the file.
  std::ifstream file(*CXM::thedocfolderitem, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 1600000u);
  EXPECT_EQ(bytes[1368903], 2);
}

TEST_F(CheckWindowTest, AFillAfterADamagedAmountShowsItEmpty) {
  CheckWindow* w = opencheck();
  saveTemplate(w, "Good", "12.5");
  saveTemplate(w, "Damaged", "7");
  CXM::mydf.checks(0).setamount("x7777777777");
  w->close();
  flushDeletes();
  w = opencheck();
  EXPECT_EQ(field(w, "PayeeText")->text(), "Damaged");
  EXPECT_EQ(field(w, "AmountText")->text(), "");
  EXPECT_EQ(w->oldamounttext(), "");
  button(w, "RightButton")->click();
  EXPECT_EQ(field(w, "AmountText")->text(), "12.5");
  button(w, "LeftButton")->click();  // not the previous template's amount under this payee
  EXPECT_EQ(field(w, "AmountText")->text(), "");
  EXPECT_EQ(platform.dialogs.beeps, 0);
}

TEST_F(CheckWindowTest, PrintRefusesAnOutOfRangeAmountAndSelectsIt) {
  CheckWindow* w = opencheck();
  field(w, "AmountText")->setText("1000000");
  field(w, "DateText")->setFocus();
  button(w, "PrintButton")->click();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{checks::kOutOfRangeMessage});
  EXPECT_EQ(printer.jobs, 0);
  EXPECT_EQ(w->focusWidget(), field(w, "AmountText"));
  EXPECT_EQ(field(w, "AmountText")->selectedText(), "1000000");
}

TEST_F(CheckWindowTest, ReturnPrintsFromAnyFieldAndTheInkSaverChoiceIsStored) {
  CheckWindow* w = opencheck();
  field(w, "PayeeText")->setText("Alice");
  field(w, "AmountText")->setText("4.35");
  box(w, "InkSaverCheckBox")->setChecked(true);
  key(field(w, "PayeeText"), Qt::Key_Return);
  EXPECT_EQ(printer.pageCount(), 1);
  EXPECT_EQ(printer.pageTexts(1)[1], " Four and 35/100");  // after the payee
  EXPECT_TRUE(CXM::ps.inksaver());
  EXPECT_EQ(prefsWrites, 1);
  key(field(w, "AddressLine4Text"), Qt::Key_Enter);  // unchanged box: nothing written
  key(control<QComboBox>(w, "ChoosePopupMenu"), Qt::Key_Return);
  key(button(w, "CancelButton"), Qt::Key_Return);
  EXPECT_EQ(printer.pageCount(), 4);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(prefsWrites, 1);
  box(w, "InkSaverCheckBox")->setChecked(false);
  printer.confirmPrint = false;  // cancelled: nothing stored
  key(field(w, "AmountText"), Qt::Key_Return);
  EXPECT_TRUE(CXM::ps.inksaver());
  EXPECT_EQ(prefsWrites, 1);
  key(field(w, "PayeeText"), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CheckWindowTest, TheLauncherOpensOnceRaisesAndClosesStoringTheFrame) {
  app::QtLauncher launcher;
  using W = platform::Launcher::Window;
  CheckWindow* w = opencheck();
  ASSERT_NE(w, nullptr);
  field(w, "PayeeText")->setText("kept");
  w->move(40, 50);
  const QRect frame = w->geometry();
  // Opened again: the open window keeps its fields and its place.
  ASSERT_TRUE(launcher.showAt(W::Check, platform::Launcher::Frame{300, 300, 1000, 700}));
  EXPECT_EQ(CheckWindow::existing(), w);
  EXPECT_EQ(field(w, "PayeeText")->text(), "kept");
  EXPECT_EQ(w->geometry(), frame);
  platform.dialogs.buttonAnswers = {1};  // the typed payee: "Don't Save"
  launcher.close(W::Check);
  flushDeletes();
  EXPECT_EQ(CheckWindow::existing(), nullptr);
  EXPECT_EQ(CXM::ps.checkwindowleft(), frame.left());
  EXPECT_EQ(CXM::ps.checkwindowtop(), frame.top());
  EXPECT_EQ(CXM::ps.checkwindowwidth(), frame.width());
  EXPECT_EQ(CXM::ps.checkwindowheight(), frame.height());
  launcher.close(W::Check);  // not open: nothing happens
  w = opencheck();  // a fresh window, at the stored frame
  EXPECT_EQ(field(w, "PayeeText")->text(), "");
  EXPECT_EQ(w->geometry(), frame);
}

TEST_F(CheckWindowTest, TheMenuBarStandsAboveTheContentOfFixedSize) {
  CheckWindow* w = CheckWindow::instance();
  auto* bar = new QMenuBar(w);
  bar->addMenu(QStringLiteral("&File"));
  windows::addmenubar(w, bar);
  windows::openwindow(w, std::nullopt, windows::Show::Modeless);
  ASSERT_EQ(w->menuWidget(), bar);
  EXPECT_EQ(w->centralWidget()->size(), QSize(1000, 700));
  EXPECT_EQ(w->height(), 700 + bar->height());
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

TEST_F(CheckWindowTest, OnASmallScreenTheFormScrollsUnderTheMenuBarAndKeepsItsKeys) {
  CheckWindow* w = opencheck();
  const QRect room(0, 30, 1066, 620);
  ASSERT_TRUE(windows::fitscreen(w, room));
  QApplication::processEvents();
  QScrollArea* scroll = windows::fitscrollarea(w);
  EXPECT_TRUE(room.contains(w->geometry()));
  EXPECT_EQ(scroll->widget()->size(), QSize(1000, 700));
  EXPECT_FALSE(scroll->isAncestorOf(w->menuWidget()));
  for (const char* name : {"PrintButton", "SaveButton", "CancelButton", "PurchaseChecksButton"})
    EXPECT_TRUE(fixtures::scrollsinto(scroll, button(w, name))) << name;
  // Return in a field still prints.
  field(w, "AmountText")->setText("4.35");
  key(field(w, "PayeeText"), Qt::Key_Return);
  EXPECT_EQ(printer.pageCount(), 1);
}

TEST_F(CheckWindowTest, ThePreviewShowsTheFieldsAsTyped) {
  CheckWindow* w = opencheck();
  field(w, "PayeeText")->setText("Zoë");
  field(w, "AmountText")->setText("12.5");
  field(w, "AddressLine1Text")->setText("not printed");
  box(w, "PrintAddressCheckBox")->setChecked(false);
  box(w, "InkSaverCheckBox")->setChecked(true);  // no effect on the preview
  fakes::RecordingGraphics g;
  w->CheckCanvas_Paint(g);
  EXPECT_EQ(g.texts(), (std::vector<std::string>{"Zoë", " Twelve and 50/100", "12.5"}));
  EXPECT_EQ(g.calls.front(), "picture checkpic 0,0");
}

// The preview draws as the paper does: in the printer's faces (Liberation
// Mono for "Courier", unhinted), so that it measures, steps down and shows
// the check's items as they print.
TEST_F(CheckWindowTest, ThePreviewDrawsInThePrintersFaces) {
  CheckWindow* w = opencheck();
  field(w, "DateText")->setText("Wednesday, September 28");
  field(w, "PayeeText")->setText("Oak Street Bakehouse");
  field(w, "AddressLine1Text")->setText("1200 Shore Road");
  field(w, "AmountText")->setText("720.00");
  auto* canvas = control<windows::CanvasWidget>(w, "CheckCanvas");
  QImage shown(canvas->size(), QImage::Format_RGB32), paper(canvas->size(), QImage::Format_RGB32);
  shown.fill(Qt::white);
  paper.fill(Qt::white);
  canvas->render(&shown);
  {
    QPainter p(&paper);
    platform::qt::QtGraphics g(p, canvas->width(), canvas->height(),
                               platform::qt::QtGraphics::Surface::Paper);
    w->CheckCanvas_Paint(g);
  }
  EXPECT_TRUE(shown == paper);
}

TEST_F(CheckWindowTest, PurchaseChecksOpensTheFormsPage) {
  CheckWindow* w = opencheck();
  button(w, "PurchaseChecksButton")->click();
  EXPECT_EQ(platform.web.opened, std::vector<std::string>{app::web::kCheckFormsPage});
}

// Typed work is a check that differs from what the fields were last filled
// with, saved as a template or printed (the print-address box with them, the
// Ink Saver box not: no template keeps it); only that is asked about as the
// window closes (unanswered, the window stays).
TEST_F(CheckWindowTest, OnlyACheckChangedSinceItsFillSaveOrPrintIsAskedAbout) {
  const auto type = [](CheckWindow* w) {
    field(w, "PayeeText")->setText("Alice");
    field(w, "AmountText")->setText("4.35");
  };
  const struct {
    const char* name;
    std::function<void(CheckWindow*)> act;
    bool asked;
  } cases[] = {
      {"as opened", [](CheckWindow*) {}, false},
      {"typed", type, true},
      {"the print-address box", [](CheckWindow* w) { box(w, "PrintAddressCheckBox")->click(); }, true},
      {"the Ink Saver box", [](CheckWindow* w) { box(w, "InkSaverCheckBox")->click(); }, false},
      {"Use Today", [](CheckWindow* w) { button(w, "UseTodayButton")->click(); }, true},
      {"typed and printed",
       [&](CheckWindow* w) {
         type(w);
         button(w, "PrintButton")->click();
       },
       false},
      {"typed, the print refused for its amount",
       [&](CheckWindow* w) {
         type(w);
         field(w, "AmountText")->setText("0");
         button(w, "PrintButton")->click();
       },
       true},
      {"typed and saved as a template",
       [&](CheckWindow* w) {
         type(w);
         button(w, "SaveButton")->click();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckWindow* w = opencheck();
    c.act(w);
    platform.dialogs.questions.clear();
    w->close();
    flushDeletes();
    EXPECT_EQ(platform.dialogs.questions,
              c.asked ? std::vector<std::string>{checks::kCloseTypedQuestion} : std::vector<std::string>{});
    EXPECT_EQ(CheckWindow::existing() != nullptr, c.asked);
    if (CheckWindow* left = CheckWindow::existing()) {
      platform.dialogs.buttonAnswers = {1};
      left->close();
    }
    flushDeletes();
  }
  EXPECT_EQ(printer.pageCount(), 1);
}

// A template recalled over typed work asks first: Cancel keeps the check,
// "Save as Template" saves it and then shows the template chosen, now one
// place further on; a delete says that the typed work goes with it.
TEST_F(CheckWindowTest, ARecallOrADeleteOverTypedWorkAsksFirst) {
  CheckWindow* w = opencheck();
  saveTemplate(w, "Alice", "10");
  saveTemplate(w, "Bob", "20");  // Bob 0, Alice 1
  field(w, "PayeeText")->setText("Carol");
  platform.dialogs.questions.clear();
  platform.dialogs.buttonAnswers = {2};  // Cancel
  button(w, "RightButton")->click();
  EXPECT_EQ(w->inum, 0);
  EXPECT_EQ(field(w, "PayeeText")->text(), "Carol");
  platform.dialogs.buttonAnswers = {0};  // "Save as Template", then Alice
  button(w, "RightButton")->click();
  EXPECT_EQ(CXM::mydf.numchecks(), 3);
  EXPECT_EQ(CXM::mydf.checks(0).payeeline(), "Carol");
  EXPECT_EQ(w->inum, 2);
  EXPECT_EQ(field(w, "PayeeText")->text(), "Alice");
  EXPECT_EQ(platform.dialogs.questions, std::vector<std::string>(2, checks::kRecallTypedQuestion));

  field(w, "AmountText")->setText("11");
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  button(w, "DeleteButton")->click();
  EXPECT_EQ(platform.dialogs.questions.back(), checks::kDeleteTypedQuestion);
  EXPECT_EQ(field(w, "AmountText")->text(), "11");
  EXPECT_EQ(CXM::mydf.numchecks(), 3);
}

}  // namespace
