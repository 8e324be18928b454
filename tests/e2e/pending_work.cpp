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
//   idle, slowsave, progress, checking, asking, locked
//                    the first entry of the month shown ticked and
//                    duplicated (its save writing both), and then: nothing
//                    more; that save on a disk whose sync lasts until the
//                    test has sent its signal ("ready" while it syncs); the
//                    same, "ready" once the save's progress box shows; then
//                    the check of the file on coming to the front, on a disk
//                    as slow ("ready" while it runs); the file changed by another
//                    program first, so that the save asks about it; the save
//                    refused for a lost hold (its message answered), the
//                    document in Locked Mode, the entry duplicated once more
//                    and the way out asking about the changes.  Besides the
//                    signals that end a session, SIGUSR1 takes the display
//                    away (the program ends from the window's thread, as
//                    Qt's X11 plugin ends it when its connection breaks) and
//                    SIGUSR2 raises a failure nothing expects, whose message
//                    is answered.
// It prints "ready" once all is in place and runs on until something ends
// it: the test sends it a signal, then says so with a line on standard
// input.
//
// In "refused" a user answers the mileage window's question: the first time
// Cancel (after the signal of the third argument came once more while the
// question was up), then, staying in the window, opens a notice and a
// question and answers each after a while; it prints what it saw, then
// "done", and answers No when the next ending asks again.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/app.h"
#include "app/startup.h"
#include "document/cxm.h"
#include "ledger/book.h"
#include "ledger/leaving.h"
#include "mileage/mileagelog.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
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
// program closes returns before the user comes to it).
void showandanswer(const char* name, const std::function<void()>& show) {
  auto answered = std::make_shared<bool>(false);
  QTimer::singleShot(600, [answered] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      *answered = true;
      box->reject();
    }
  });
  show();
  say(std::string(name) + (*answered ? " answered by the user" : " closed by the program"));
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

// --- the endings of idle, slowsave, asking and locked --------------------

int gEndings[2] = {-1, -1};

void onending(int signal) {
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(gEndings[1], &byte, 1);
}

void watchendings() {
  if (::pipe2(gEndings, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(gEndings[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    unsigned char byte = 0;
    while (::read(gEndings[0], &byte, 1) > 0) {
    }
    if (byte == SIGUSR1) {
      // From the window's thread, as Qt's X11 plugin ends it.
      qWarning("The X11 connection broke (error 1). Did the X11 server die?");
      std::exit(1);
    }
    throw std::runtime_error("a failure nothing expects");
  });
  ::signal(SIGUSR1, onending);
  ::signal(SIGUSR2, onending);
}

// Answers each message box whose text holds `text` with OK.
void answermessages(const char* text) {
  QTimer::singleShot(10, [text] { answermessages(text); });
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box && box->isVisible() && box->text().contains(QLatin1String(text)) && !box->property("seen").toBool()) {
    box->setProperty("seen", true);
    box->accept();
  }
}

// The file changed in place by another program: another company name.
void changefileunder() {
  const std::string path = *CXM::doc::thedocfolderitem;
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
  }
  vz::BigDataFork other;
  other.setStringValue(bytes);
  other.setcompname("Yesterday");
  if (FILE* f = std::fopen(path.c_str(), "r+b")) {
    const std::string changed = other.StringValue();
    std::fwrite(changed.data(), 1, changed.size(), f);
    std::fclose(f);
  }
}

// A slow disk's part of some work: it lasts until the test has sent its
// signal (a line on standard input), however long the test takes to send
// it, and at most a minute.
void untilthesignalwassent() {
  pollfd in{0, POLLIN, 0};
  (void)::poll(&in, 1, 60000);
}

void leavemoment(const std::string& mode) {
  watchendings();
  answermessages("Unhandled Exception");
  if (mode == "slowsave" || mode == "progress") {
    const bool boxed = mode == "progress";
    auto slow = std::make_shared<bool>(true);
    platform::testing::whileSyncing([slow, boxed](const std::string&) {
      if (!std::exchange(*slow, false)) return;
      if (!boxed) say("ready");
      untilthesignalwassent();
    });
    if (boxed) onceopen("LongWorkProgress", [](QWidget*) { say("ready"); });
  }
  if (mode == "asking") {
    changefileunder();
    onceopen(nullptr, [](QWidget*) { say("ready"); });
  }
  if (mode == "locked") {
    platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
    answermessages("Locked Mode");
  }
  (void)CXM::book().duplicateentry(0, false);
  if (mode == "idle") say("ready");
  if (mode == "checking") {
    auto slow = std::make_shared<bool>(true);
    platform::testing::beforeLongWork([slow](std::string_view) {
      if (!std::exchange(*slow, false)) return;
      say("ready");
      untilthesignalwassent();
    });
    (void)CXM::checkfileatthefront();
    return;
  }
  if (mode != "locked") return;
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  (void)CXM::book().duplicateentry(0, false);
  onceopen(nullptr, [](QWidget*) { say("ready"); });
  QTimer::singleShot(0, [] { (void)App().requestquit(); });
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
  if (mode == "idle" || mode == "slowsave" || mode == "progress" || mode == "checking" || mode == "asking" ||
      mode == "locked") {
    QTimer::singleShot(0, [mode] { leavemoment(mode); });
    return;
  }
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
