// The program as it runs (app::runprogram), with work left pending the way a
// user leaves it: the first entry of the month shown ticked in the main list,
// a preference changed in memory (the reports window's comment shrink), and
// something open, chosen by the argument after the document:
//   mileage          days typed into the mileage window
//   mileage-editing  the same, the distance still in the cell's open editor
//   notes            a note typed into Notes
//   message, question, threebuttons, filedialog, dialog
//                    a box of that kind (or a plain modal dialog) over the
//                    main window
//   refused          a distance typed on a day with no destination: the
//                    window's check refuses it, so the ending asks
//   startup          nothing: the test makes the start-up show a notice
//   restored         nothing more: the test then puts another version of
//                    the file in its place; the user answers the question
//                    about it with Keep Both, having said "asked" and the
//                    question's buttons
//   folders          nothing: it says "documents" and the Documents folder
//                    it found at start-up
//   waiting          nothing more: the test then puts another version of
//                    the file in its place; the user never answers the
//                    questions about it, having said "asked" and each
//                    question's buttons
// It prints "ready" once all is in place and runs on until something ends
// it: the test sends it a signal.
//
// In "refused" a user answers the mileage window's question: the first time
// Cancel (after the signal of the third argument came once more while the
// question was up), then, staying in the window, opens a notice and a
// question and answers each after a while; it prints what it saw, then
// "done", and answers No when the next ending asks again.
#include <signal.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "app/startup.h"
#include "document/cxm.h"
#include "mileage/mileagelog.h"
#include "platform/desktop.h"
#include "platform/filedialogs.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "windows/monthly/monthly_window.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Calls `then` with the modal window once one of `kind` shows (any, for null).
void onceopen(const char* objectname, const std::function<void(QWidget*)>& then) {
  QWidget* open = QApplication::activeModalWidget();
  if (!open || !open->isVisible() || (objectname && open->objectName() != QLatin1String(objectname))) {
    QTimer::singleShot(20, [objectname, then] { onceopen(objectname, then); });
    return;
  }
  then(open);
}

QTableWidget* days(QWidget* mileage) { return mileage->findChild<QTableWidget*>("MileageList"); }

// --- the user of "refused" ---------------------------------------------------

struct User {
  int signal = SIGTERM;
  int questions = 0;  // mileage questions seen
  bool done = false;
};

// Shows a box of the program's while the user stays in the mileage window,
// and says whether it stayed up until the user answered it (a box the
// program closes returns at once).
void showandanswer(const char* name, const std::function<void()>& show) {
  QTimer::singleShot(600, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
  QElapsedTimer clock;
  clock.start();
  show();
  say(std::string(name) + (clock.elapsed() >= 500 ? " answered by the user" : " closed by the program"));
}

void watchquestions(User* user) {
  QTimer::singleShot(10, [user] { watchquestions(user); });
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible() || box->text() != QLatin1String(CXM::kMileageChangedWarning) ||
      box->property("seen").toBool())
    return;
  box->setProperty("seen", true);
  say("asked");
  if (++user->questions > 1) {
    if (user->done) box->button(QMessageBox::No)->click();
    return;
  }
  // The signal once more while the question is up; then Cancel.
  ::raise(user->signal);
  QTimer::singleShot(300, box, [box, user] {
    box->button(QMessageBox::Cancel)->click();
    QTimer::singleShot(300, [user] {
      QWidget* open = QApplication::activeModalWidget();
      say(open && open->objectName() == QLatin1String("MileageDialog") ? "stayed in the window"
                                                                       : "the window closed");
      showandanswer("notice", [] { platform::dialogs().message("A later notice"); });
      showandanswer("question", [] { (void)platform::dialogs().yesNoCancel("A later question?"); });
      say("questions " + std::to_string(user->questions));
      user->done = true;
      say("done");
    });
  });
}

// --- what stays open ---------------------------------------------------------

// Types the day's distance (and, but in "refused", its destination); false
// when the cell's editor did not open.
bool typemileage(QWidget* open, const std::string& mode) {
  QTableWidget* list = days(open);
  if (mode != "refused") list->item(0, 1)->setText("Client visit");
  if (mode == "mileage-editing") {
    list->setCurrentCell(0, 2);
    list->editItem(list->item(0, 2));
    // The cell's editor, whether or not the window has the keyboard yet.
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    if (!editor) {
      say("no editor");
      return false;
    }
    editor->setText("12");
  } else {
    list->item(0, 2)->setText("12");
  }
  return true;
}

void openbox(const std::string& mode) {
  platform::Dialogs& dialogs = platform::dialogs();
  if (mode == "message") dialogs.message("A notice");
  if (mode == "question") (void)dialogs.yesNoCancel("A question?");
  if (mode == "threebuttons") (void)dialogs.threeButtons("Three ways", "One", "Two", "Three");
  if (mode == "filedialog") {
    platform::FileDialogs::Request request;
    request.title = "Open";
    (void)platform::fileDialogs().openFile(request);
  }
  if (mode == "dialog") {
    QDialog dialog(MonthlyWindow::instance());
    new QLineEdit(&dialog);
    dialog.exec();
  }
}

// The user of "restored": answers the question about the changed file
// (Keep Both); the one of "waiting" only says it is asked.
void answerchangedfile(bool answers) {
  QTimer::singleShot(10, [answers] { answerchangedfile(answers); });
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible() || !box->text().contains("has changed on disk") || box->property("seen").toBool())
    return;
  box->setProperty("seen", true);
  std::string buttons;
  QAbstractButton* keepboth = nullptr;
  for (QAbstractButton* b : box->buttons()) {
    buttons += " [" + b->text().toStdString() + "]";
    if (b->text() == QLatin1String("Keep Both")) keepboth = b;
  }
  say("asked" + buttons);
  if (keepboth && answers) keepboth->click();
}

void leavepending(MonthlyWindow* main, const std::string& mode, int signal) {
  if (mode == "folders") {
    say("documents " + platform::folders().documentsFolder());
    say("ready");
    return;
  }
  main->findChild<QTreeWidget*>("MonthlyList")->topLevelItem(0)->setCheckState(0, Qt::Checked);
  CXM::ps.setshrinkreportcomments(true);
  if (mode == "restored" || mode == "waiting") {
    answerchangedfile(mode == "restored");
    say("ready");
    return;
  }
  if (mode == "startup") return;
  const bool mileage = mode.rfind("mileage", 0) == 0 || mode == "refused";
  if (!mileage && mode != "notes") {
    onceopen(nullptr, [](QWidget*) { say("ready"); });
    openbox(mode);
    return;
  }
  onceopen(mileage ? "MileageDialog" : "NotesDialog", [mode, signal](QWidget* open) {
    if (mode == "notes")
      open->findChild<QPlainTextEdit*>("NotesArea")->insertPlainText("Call the bank");
    else if (!typemileage(open, mode))
      return;
    if (mode == "refused") watchquestions(new User{signal});
    say("ready");
  });
  // Modal: returns once the window has closed.
  main->findChild<QPushButton*>(mileage ? "MileageButton" : "NotesButton")->click();
}

// A start-up notice shows before the main window: watched from the moment
// the application exists.
void watchstartup() {
  if (QCoreApplication::arguments().value(2) == QLatin1String("startup"))
    QTimer::singleShot(0, [] { onceopen(nullptr, [](QWidget*) { say("ready"); }); });
}
Q_COREAPP_STARTUP_FUNCTION(watchstartup)

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc > 2 ? argv[2] : "mileage";
  const int signal = argc > 3 ? std::atoi(argv[3]) : SIGTERM;
  return app::runprogram(argc, argv, [mode, signal] {
    MonthlyWindow* main = MonthlyWindow::instance();
    // Once the start's own file work (the check on coming to the front) is done.
    QTimer::singleShot(0, main, [main, mode, signal] {
      platform::afterLongWork([main, mode, signal] { leavepending(main, mode, signal); });
    });
    return main;
  });
}
