// A form typed in the invoice or the check window, at every way its window
// closes: its own close box and "Close" button, File > Close (Ctrl+W) with it
// in front, the document closing (the main window's close box, File > Close
// with the main window in front), Quit, Restore Default Window Positions,
// the desktop ending the program, and the revert of Locked Mode.  Typed work
// is asked about once, and each answer holds: saved as a template (in the
// file), dropped, or kept with everything left open.  A form as it was
// filled, or just printed, closes without a word.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "app/launcher.h"
#include "app/session_end.h"
#include "app_fixture.h"
#include "checks/checktemplates.h"
#include "invoice/templates.h"
#include "ledger/opening.h"
#include "platform/document_lock.h"
#include "platform/qt/qt_platform.h"
#include "support/controls.h"
#include "support/temp_dir.h"
#include "windows/checks/check_window.h"
#include "windows/invoice/invoice_window.h"
#include "windows/monthly/monthly_window.h"

namespace {

using Answer = platform::Dialogs::Answer;
using Window = platform::Launcher::Window;

enum class Form { Invoice, Check };
enum class Way {
  FormCloseBox, FormCloseButton, FormFileClose, MainCloseBox, MainFileClose, Quit, RestoreWindows,
  SessionEnd, Revert,
};
// The form as the way out meets it; typed, the answer given.
enum class State { Unchanged, Printed, KeepOpen, DontSave, SaveAsTemplate };

bool rununtil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class TypedForms : public fixtures::AppTest, public ::testing::WithParamInterface<std::tuple<Form, Way, State>> {
 protected:
  app::QtLauncher launcher;  // the real windows close with the document
  MonthlyWindow* main = nullptr;
  std::string file;

  void SetUp() override {
    AppTest::SetUp();
    platform::install(static_cast<platform::Launcher*>(&launcher));
    main = MonthlyWindow::instance();
    file = givefile();
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    CXM::handlemydfinplace();
  }
  void TearDown() override {
    platform.dialogs.buttonAnswers = {1, 1};  // "Don't Save" for what is left open
    for (QWidget* w : formwindows())
      if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main;
    platform::install(static_cast<platform::Launcher*>(&platform.launcher));
    platform::documentLock().release();
    AppTest::TearDown();
  }

  static std::vector<QWidget*> formwindows() { return {InvoiceWindow::existing(), CheckWindow::existing()}; }
  static QWidget* formwindow(Form form) {
    return form == Form::Invoice ? static_cast<QWidget*>(InvoiceWindow::existing()) : CheckWindow::existing();
  }
  static const char* closequestion(Form form) {
    return form == Form::Invoice ? invoice::kCloseTypedQuestion : checks::kCloseTypedQuestion;
  }
  static QLineEdit* field(QWidget* w, const char* name) { return fixtures::control<QLineEdit>(w, name); }
  // The field that names the customer, and what is typed there.
  static QLineEdit* namefield(Form form, QWidget* w) {
    return field(w, form == Form::Invoice ? "BillTo1Text" : "PayeeText");
  }

  // Opens the form's window (its menu command) and types a form into it
  // unless told not to.
  QWidget* openform(Form form, bool type) {
    EXPECT_TRUE(launcher.show(form == Form::Invoice ? Window::Invoice : Window::Check));
    QWidget* w = formwindow(form);
    if (!w || !type) return w;
    namefield(form, w)->setText("Hilltop Nursery");
    if (form == Form::Invoice) {
      field(w, "DescriptionText(0)")->setText("Hedge trimming");
      field(w, "AmountText(0)")->setText("720.00");
    } else {
      field(w, "AmountText")->setText("735.00");
    }
    return w;
  }

  // The document as its file holds it.
  vz::BigDataFork ondisk() const {
    vz::BigDataFork df;
    df.setStringValue(fakes::TempDir::read(file));
    return df;
  }
  static int64_t templates(Form form, const vz::BigDataFork& df) {
    return form == Form::Invoice ? df.numinvoices() : df.numchecks();
  }
  static std::string savedname(Form form, const vz::BigDataFork& df) {
    return form == Form::Invoice ? df.invoices(0).billto1() : df.checks(0).payeeline();
  }

  static bool quits(Way way) {
    return way == Way::Quit || way == Way::RestoreWindows || way == Way::SessionEnd;
  }
  static bool closesdocument(Way way) { return way == Way::MainCloseBox || way == Way::MainFileClose; }

  // Closes the window as the user (or the desktop) does.
  void leave(Way way, QWidget* w) {
    switch (way) {
      case Way::FormCloseBox:
        w->close();
        break;
      case Way::FormCloseButton:
        fixtures::control<QPushButton>(w, "CancelButton")->click();
        break;
      case Way::FormFileClose:
      case Way::MainFileClose: {
        QWidget* front = way == Way::FormFileClose ? w : main;
        front->show();
        QApplication::setActiveWindow(front);
        if (QApplication::activeWindow() != front) GTEST_SKIP() << "no window activation here";
        app->refreshmenus();
        ASSERT_TRUE(enabled("FileClose"));
        choose("FileClose");  // Ctrl+W
        break;
      }
      case Way::MainCloseBox:
        main->close();
        break;
      case Way::Quit:
        app->refreshmenus();
        choose("FileQuit");
        break;
      case Way::RestoreWindows:
        platform.dialogs.answers = {Answer::Yes};
        EXPECT_TRUE(app->_RestoreWindowsItem_Action());
        break;
      case Way::SessionEnd: {
        app::SessionEnd end;
        end.request();
        EXPECT_TRUE(rununtil([&] { return !end.ending() || platform.lifecycle.quits > 0; }));
        break;
      }
      case Way::Revert:
        // "Revert Changes" to the question of a change made in Locked Mode.
        platform.dialogs.buttonAnswers.push_front(0);
        EXPECT_TRUE(main->LockedFlagCanvas_MouseDown(0, 0));
        break;
    }
  }
};

TEST_P(TypedForms, TypedWorkIsAskedAboutAndEachAnswerHolds) {
  const auto [form, way, state] = GetParam();
  if (way == Way::Revert) {
    // A trial change in Locked Mode, which the revert drops.
    ASSERT_EQ(CXM::book().lock(), CXM::Result::Done);
    CXM::mydf.setcompname("Trial");
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
  }
  QWidget* w = openform(form, state != State::Unchanged);
  ASSERT_NE(w, nullptr);
  if (state == State::Printed) {
    fixtures::control<QPushButton>(w, "PrintButton")->click();
    ASSERT_EQ(platform.printer.pageCount(), 1);
  }
  if (state == State::KeepOpen) platform.dialogs.buttonAnswers = {2};
  if (state == State::DontSave) platform.dialogs.buttonAnswers = {1};
  if (state == State::SaveAsTemplate) platform.dialogs.buttonAnswers = {0};
  platform.dialogs.questions.clear();

  leave(way, w);
  if (IsSkipped()) return;

  std::vector<std::string> asked;
  for (const std::string& q : platform.dialogs.questions)
    if (q == closequestion(form)) asked.push_back(q);
  const bool typed = state != State::Unchanged && state != State::Printed;
  EXPECT_EQ(asked.size(), typed ? 1u : 0u);
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();

  const bool stays = state == State::KeepOpen;
  if (stays) {
    // Nothing closes and nothing quits; the form is as typed.
    ASSERT_EQ(formwindow(form), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(namefield(form, w)->text(), "Hilltop Nursery");
    EXPECT_EQ(platform.lifecycle.quits, 0);
    EXPECT_EQ(CXM::docflag, 1);
  } else if (quits(way)) {
    EXPECT_EQ(platform.lifecycle.quits, 1);
  } else if (closesdocument(way)) {
    EXPECT_EQ(CXM::docflag, 0);
  }
  if (quits(way) && !stays) app->shutdown();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!stays) {
    EXPECT_EQ(formwindow(form), nullptr);
  }

  // Saved as a template, it is in the file (after a revert: in the document
  // as it was before Locked Mode); no other answer stores anything.
  const vz::BigDataFork df = ondisk();
  if (state == State::SaveAsTemplate) {
    EXPECT_EQ(templates(form, df), 1);
    EXPECT_EQ(savedname(form, df), "Hilltop Nursery");
  } else {
    EXPECT_EQ(templates(form, df), 0);
  }
  if (way == Way::Revert) {
    EXPECT_FALSE(CXM::mydf.doclocked());
    EXPECT_NE(df.compname(), "Trial");
  }
}

std::string name(const ::testing::TestParamInfo<TypedForms::ParamType>& info) {
  static const char* const forms[] = {"Invoice", "Check"};
  static const char* const ways[] = {"FormCloseBox",   "FormCloseButton", "FormFileClose",
                                     "MainCloseBox",   "MainFileClose",   "Quit",
                                     "RestoreWindows", "SessionEnd",      "Revert"};
  static const char* const states[] = {"Unchanged", "Printed", "KeepOpen", "DontSave", "SaveAsTemplate"};
  return std::string(forms[int(std::get<0>(info.param))]) + "_" + ways[int(std::get<1>(info.param))] + "_" +
         states[int(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, TypedForms,
    ::testing::Combine(::testing::Values(Form::Invoice, Form::Check),
                       ::testing::Values(Way::FormCloseBox, Way::FormCloseButton, Way::FormFileClose,
                                         Way::MainCloseBox, Way::MainFileClose, Way::Quit,
                                         Way::RestoreWindows, Way::SessionEnd, Way::Revert),
                       ::testing::Values(State::Unchanged, State::Printed, State::KeepOpen, State::DontSave,
                                         State::SaveAsTemplate)),
    name);

// A form window kept open through the revert of Locked Mode stays with what
// was typed, its browser over the document as it is back (the template
// saved in Locked Mode is gone); saved later, the form goes into that
// document and its file.
TEST_F(TypedForms, KeptOpenThroughARevertTheBrowserFollowsTheDocument) {
  ASSERT_EQ(CXM::book().lock(), CXM::Result::Done);
  QWidget* w = openform(Form::Invoice, true);
  ASSERT_NE(w, nullptr);
  fixtures::control<QPushButton>(w, "SaveButton")->click();  // a trial template
  auto* choose = fixtures::control<QComboBox>(w, "ChoosePopupMenu");
  ASSERT_EQ(choose->count(), 2);
  namefield(Form::Invoice, w)->setText("Greenway Landscapes");
  platform.dialogs.buttonAnswers = {0, 2};  // "Revert Changes", then Cancel
  EXPECT_TRUE(main->LockedFlagCanvas_MouseDown(0, 0));
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(CXM::mydf.numinvoices(), 0);
  ASSERT_EQ(InvoiceWindow::existing(), w);
  EXPECT_EQ(namefield(Form::Invoice, w)->text(), "Greenway Landscapes");
  EXPECT_EQ(choose->count(), 1);
  EXPECT_EQ(choose->itemText(0), invoice::kNoTemplatesRow);
  EXPECT_FALSE(fixtures::control<QPushButton>(w, "DeleteButton")->isEnabled());

  platform.dialogs.buttonAnswers = {0};
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(InvoiceWindow::existing(), nullptr);
  const vz::BigDataFork df = ondisk();
  EXPECT_EQ(df.numinvoices(), 1);
  EXPECT_EQ(df.invoices(0).billto1(), "Greenway Landscapes");
}

// A failure that ends the run stops every write; the windows then close
// without a question that no save could honour.
TEST_F(TypedForms, AFailureEndingTheRunAsksNothing) {
  ASSERT_NE(openform(Form::Invoice, true), nullptr);
  ASSERT_NE(openform(Form::Check, true), nullptr);
  platform.dialogs.questions.clear();
  app->Event_UnhandledException(std::make_exception_ptr(std::runtime_error("test")));
  app->shutdown();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_EQ(InvoiceWindow::existing(), nullptr);
  EXPECT_EQ(CheckWindow::existing(), nullptr);
}

// The form's window closed while its "saved as a template" box stands (as
// an assistive tool may: the window itself or a close event) stands until
// the box is answered and then closes; what was typed meanwhile is asked
// about first, and kept when the user keeps the window.  The press action
// of its Close button, off behind the box, closes nothing.
TEST_F(TypedForms, ClosedWhileItsBoxStandsItClosesAfterTheBoxAndLosesNothingTyped) {
  enum class By { Close, CloseEvent, PressAction };
  platform::qt::QtDialogs real;
  platform::install(static_cast<platform::Dialogs*>(&real));
  for (Form form : {Form::Invoice, Form::Check})
    for (By by : {By::Close, By::CloseEvent, By::PressAction})
      for (bool typedmeanwhile : {false, true}) {
        SCOPED_TRACE(testing::Message() << int(form) << " " << int(by) << " " << typedmeanwhile);
        const int64_t before = templates(form, ondisk());
        QPointer<QWidget> w = openform(form, true);
        ASSERT_TRUE(w);
        QApplication::setActiveWindow(w);  // the box stands over it, its child
        const char* saved = form == Form::Invoice ? invoice::kSavedMessage : checks::kSavedMessage;
        bool closeasked = false, stoodunderbox = false, askedaftertypes = false;
        int ticks = 0;
        QTimer script;
        script.setInterval(20);
        QObject::connect(&script, &QTimer::timeout, [&] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          if (!box) return;
          if (box->text() == QString::fromUtf8(closequestion(form))) {
            askedaftertypes = true;
            for (QAbstractButton* b : box->buttons())
              if (b->text() == CXM::kCancel) b->click();  // keeps the window open
            return;
          }
          if (box->text() != QString::fromUtf8(saved)) return;
          if (!closeasked) {
            closeasked = true;
            if (typedmeanwhile) namefield(form, w)->setText("Greenway Landscapes");
            switch (by) {
              case By::Close: w->close(); break;
              case By::CloseEvent: {
                QCloseEvent event;
                QApplication::sendEvent(w, &event);
                break;
              }
              case By::PressAction:
                QAccessible::queryAccessibleInterface(fixtures::control<QPushButton>(w, "CancelButton"))
                    ->actionInterface()
                    ->doAction(QAccessibleActionInterface::pressAction());
                break;
            }
          } else if (++ticks == 15) {  // the close has had its time
            stoodunderbox = w && w->isVisible();
            box->button(QMessageBox::Ok)->click();
          }
        });
        script.start();
        fixtures::control<QPushButton>(w, "SaveButton")->click();
        EXPECT_TRUE(stoodunderbox);
        if (by == By::PressAction) {
          // Its Close button is off behind the box: the press ran nothing.
          QApplication::processEvents();
          ASSERT_TRUE(w && w->isVisible());
          EXPECT_FALSE(askedaftertypes);
          platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
          platform.dialogs.buttonAnswers = {1};  // "Don't Save"
          w->close();
          platform.dialogs.buttonAnswers.clear();
          platform::install(static_cast<platform::Dialogs*>(&real));
        } else if (typedmeanwhile) {
          EXPECT_TRUE(rununtil([&] { return askedaftertypes; }));
          QApplication::processEvents();
          ASSERT_TRUE(w && w->isVisible());
          EXPECT_EQ(namefield(form, w)->text(), "Greenway Landscapes");
          platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
          platform.dialogs.buttonAnswers = {1};  // "Don't Save"
          w->close();
          platform::install(static_cast<platform::Dialogs*>(&real));
        } else {
          EXPECT_TRUE(rununtil([&] { return !w || !w->isVisible(); }));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
        EXPECT_EQ(templates(form, ondisk()), before + 1);
      }
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
}

}  // namespace
