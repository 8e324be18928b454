// The real program on a virtual X display (the test runs on one of its own,
// own_display.sh): started with a document named on the command line, its
// main window shows the document; closing the window closes the document,
// closing it again quits, and the preferences file holds the window's frame.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "program_support.h"
#include "support/process_maps.h"
#include "support/temp_dir.h"

// Xlib last: its macros clash with Qt's headers.
#include "support/x11_windows.h"

namespace {

using x11::findwindow;
using x11::titleof;
using e2e::programenvironment;
using e2e::waitfor;
using e2e::writedocument;

// Asks the window to close, as its close box does.
void closewindow(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
}

// The first top-level window whose title contains `text`.
std::optional<Window> titled(Display* d, const char* text, bool viewableonly = false) {
  return findwindow(
      d, [&](const std::string& t) { return t.find(text) != std::string::npos; }, viewableonly);
}

TEST(Program, OpensTheDocumentOfTheCommandLineAndQuitsWhenItsWindowCloses) {
  const char* program = std::getenv("VAZO_PROGRAM");
  if (!program || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the program and a display";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  fakes::TempDir dir;
  const std::string document = writedocument(dir, "Books.cx10", "Endtoend Company");

  QProcess run;
  run.setProcessEnvironment(programenvironment(dir));
  run.start(program, {QString::fromStdString(document)});
  ASSERT_TRUE(run.waitForStarted());

  std::optional<Window> main;
  ASSERT_TRUE(waitfor([&] {
    main = findwindow(display, [](const std::string& t) {
      return t.find("Endtoend Company") != std::string::npos &&
             t.find("(Books.cx10)") != std::string::npos;
    });
    return main.has_value();
  })) << "no main window showing the document";

  // The close box closes the document; the window stays, empty.
  closewindow(display, *main);
  EXPECT_TRUE(waitfor([&] { return titleof(display, *main).find("Books.cx10") == std::string::npos; }));
  EXPECT_EQ(run.state(), QProcess::Running);

  // With no document open it quits the program.
  closewindow(display, *main);
  ASSERT_TRUE(run.waitForFinished(20000));
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 0);
  XCloseDisplay(display);

  vz::ThePrefsStruct prefs;
  const std::string bytes = fakes::TempDir::read(dir.file("home/.config/RurozozizIvu10Dirud"));
  ASSERT_EQ(bytes.size(), CXM::kPrefsFileSize);
  prefs.setStringValue(bytes);
  EXPECT_EQ(prefs.prefsversion(), CXM::kPrefsVersion);
  EXPECT_GT(prefs.monthlywindowwidth(), 0);  // stored when the window closed
}

// Start-up loads only what its first windows show (the main window and, with
// the default preferences, the help window): no networking, no printing, no
// sounds, and no picture reader beyond Qt's own PNG one.
TEST(Program, StartsWithoutLoadingWhatItsFirstWindowsDoNotShow) {
  const char* program = std::getenv("VAZO_PROGRAM");
  if (!program || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the program and a display";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  fakes::TempDir dir;
  QProcess run;
  run.setProcessEnvironment(programenvironment(dir));
  run.start(program, {QString::fromStdString(writedocument(dir, "Lean.cx10", "Lean Company"))});
  ASSERT_TRUE(run.waitForStarted());
  std::optional<Window> main;
  ASSERT_TRUE(waitfor([&] {
    return (main = titled(display, "(Lean.cx10)", true)).has_value() && titled(display, "Help", true);
  })) << "no main window and help window";
  QThread::msleep(500);  // what runs just after the windows show counts too

  const pid_t pid = pid_t(run.processId());
  ASSERT_TRUE(fakes::mapped("libQt6Widgets", pid)) << "the map read is the program's";
  for (const char* library :
       {"libQt6Network", "libQt6PrintSupport", "libQt6Multimedia", "/imageformats/"})
    EXPECT_FALSE(fakes::mapped(library, pid)) << library;

  run.terminate();
  EXPECT_TRUE(run.waitForFinished(20000));
  XCloseDisplay(display);
}

// A second start hands its document to the copy that runs: refused (with a
// beep) while that copy has a document open, opened there once it has none.
// The second start itself ends at once.
TEST(Program, ASecondStartHandsItsDocumentToTheRunningCopy) {
  const char* program = std::getenv("VAZO_PROGRAM");
  if (!program || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the program and a display";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  fakes::TempDir dir;
  const QString first = QString::fromStdString(writedocument(dir, "First.cx10", "First Company"));
  const QString second = QString::fromStdString(writedocument(dir, "Second.cx10", "Second Company"));
  const QProcessEnvironment env = programenvironment(dir);
  auto start = [&](QProcess& p, const QString& doc) {
    p.setProcessEnvironment(env);
    p.start(program, {doc});
    return p.waitForStarted();
  };

  QProcess running;
  ASSERT_TRUE(start(running, first));
  std::optional<Window> main;
  ASSERT_TRUE(waitfor([&] { return (main = titled(display, "(First.cx10)")).has_value(); }));

  // A document is open: the later start ends, and nothing changes here.
  QProcess later;
  ASSERT_TRUE(start(later, second));
  ASSERT_TRUE(later.waitForFinished(20000));
  EXPECT_EQ(later.exitCode(), 0);
  QThread::msleep(500);
  EXPECT_NE(titleof(display, *main).find("(First.cx10)"), std::string::npos);
  EXPECT_FALSE(titled(display, "(Second.cx10)").has_value()) << "no second copy shows it";

  // With no document open, the handed document opens in the running copy.
  closewindow(display, *main);
  ASSERT_TRUE(waitfor([&] { return titleof(display, *main).find("First.cx10") == std::string::npos; }));
  QProcess again;
  ASSERT_TRUE(start(again, second));
  ASSERT_TRUE(again.waitForFinished(20000));
  EXPECT_EQ(again.exitCode(), 0);
  EXPECT_TRUE(waitfor([&] { return titleof(display, *main).find("(Second.cx10)") != std::string::npos; }));
  EXPECT_EQ(running.state(), QProcess::Running);

  closewindow(display, *main);
  ASSERT_TRUE(waitfor([&] { return titleof(display, *main).find("Second.cx10") == std::string::npos; }));
  closewindow(display, *main);
  ASSERT_TRUE(running.waitForFinished(20000));
  XCloseDisplay(display);
}

// Two copies started at the same moment: one of them runs, the other hands
// over to it and ends.
TEST(Program, TwoCopiesStartedAtOnceEndWithOneRunning) {
  const char* program = std::getenv("VAZO_PROGRAM");
  if (!program || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the program and a display";
  fakes::TempDir dir;
  const QProcessEnvironment env = programenvironment(dir);
  QProcess copies[2];
  for (QProcess& copy : copies) {
    copy.setProcessEnvironment(env);
    copy.start(program, {});
  }
  for (QProcess& copy : copies) ASSERT_TRUE(copy.waitForStarted());
  int gone = -1;
  ASSERT_TRUE(waitfor([&] {
    for (int i : {0, 1})
      if (copies[i].waitForFinished(50)) gone = i;
    return gone >= 0;
  })) << "both copies run";
  EXPECT_EQ(copies[gone].exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(copies[gone].exitCode(), 0);
  QProcess& left = copies[1 - gone];
  left.waitForFinished(1000);
  EXPECT_EQ(left.state(), QProcess::Running) << "no copy is left running";

  left.terminate();
  EXPECT_TRUE(left.waitForFinished(20000));
}

}  // namespace
