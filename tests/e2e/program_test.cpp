// The real program on a virtual X display (the test runs on one of its own,
// own_display.sh): started with a document named on the command line, its
// main window shows the document; closing the window closes the document,
// closing it again quits, and the preferences file holds the window's frame.
// Left alone, it rests, whatever another program puts on the clipboard or
// sends on an assistive tool's bus.
#include <gtest/gtest.h>

#include <poll.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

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

// The times the process's main thread was taken off the processor, each
// wait of its event loop among them: a thread at rest is never taken off.
long offtheprocessor(qint64 pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
      total += std::stol(line.substr(line.find(':') + 1));
  return total;
}

// Another program holding the clipboard with `text` (as UTF8_STRING and
// STRING), on a connection of its own, answering every request and counting
// them, until it goes.
class ClipboardHolder {
 public:
  explicit ClipboardHolder(std::string text) : text_(std::move(text)) {
    thread_ = std::thread([this] { hold(); });
    while (!owned_.load()) QThread::msleep(10);
  }
  ~ClipboardHolder() {
    stop_ = true;
    thread_.join();
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;
  int requests() const { return requests_.load(); }

 private:
  void hold() {
    Display* d = XOpenDisplay(nullptr);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), targets = XInternAtom(d, "TARGETS", False),
               utf8 = XInternAtom(d, "UTF8_STRING", False);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    XSync(d, False);
    owned_ = true;
    while (!stop_) {
      while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != SelectionRequest) continue;
        ++requests_;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        const Atom property = r.property != None ? r.property : r.target;
        if (r.target == targets) {
          Atom offered[] = {targets, utf8, XA_STRING};
          XChangeProperty(d, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<unsigned char*>(offered), 3);
          reply.xselection.property = property;
        } else if (r.target == utf8 || r.target == XA_STRING) {
          XChangeProperty(d, r.requestor, property, r.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text_.data()), int(text_.size()));
          reply.xselection.property = property;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, &reply);
        XFlush(d);
      }
      pollfd connection{ConnectionNumber(d), POLLIN, 0};
      poll(&connection, 1, 20);
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
  }

  std::string text_;
  std::atomic<bool> owned_{false}, stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A message bus of its own for assistive tools, in `folder`; ends with the
// object.
class OwnBus {
 public:
  explicit OwnBus(const std::filesystem::path& folder) {
    const std::filesystem::path config = folder / "bus.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:dir=" << folder.string()
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                             "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/>"
                             "</policy></busconfig>";
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start("dbus-daemon", {"--nofork", "--print-address", "--config-file", QString::fromStdString(config.string())});
    if (daemon_.waitForStarted() && daemon_.waitForReadyRead(20000))
      address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~OwnBus() {
    daemon_.terminate();
    daemon_.waitForFinished(20000);
  }
  OwnBus(const OwnBus&) = delete;
  OwnBus& operator=(const OwnBus&) = delete;
  const QString& address() const { return address_; }
  // What another application tells a screen reader: its focus moved.
  void sendmessage() const {
    QProcess::execute("dbus-send", {"--address=" + address_, "--type=signal", "/org/a11y/atspi/accessible/1",
                                    "org.a11y.atspi.Event.Object.StateChanged", "string:focused", "int32:1",
                                    "int32:0", "variant:int32:0"});
  }

 private:
  QProcess daemon_;
  QString address_;
};

TEST(Program, RestsWhileTheUserDoesNothing) {
  const char* program = std::getenv("VAZO_PROGRAM");
  if (!program || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the program and a display";
  if (QStandardPaths::findExecutable("dbus-daemon").isEmpty() || QStandardPaths::findExecutable("dbus-send").isEmpty())
    GTEST_SKIP() << "needs dbus-daemon and dbus-send for an assistive tools' bus";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  fakes::TempDir dir;
  const std::filesystem::path busfolder = fakes::socketfolder() / "idlebus";
  std::filesystem::create_directories(busfolder);
  const OwnBus bus(busfolder);
  ASSERT_FALSE(bus.address().isEmpty()) << "the bus did not start";

  // As with a screen reader running: the program speaks on the tools' bus.
  QProcessEnvironment env = programenvironment(dir);
  env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
  env.insert("AT_SPI_BUS_ADDRESS", bus.address());
  env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  QProcess run;
  run.setProcessEnvironment(env);
  run.start(program, {QString::fromStdString(writedocument(dir, "Idle.cx10", "Idle Company"))});
  ASSERT_TRUE(run.waitForStarted());
  ASSERT_TRUE(waitfor([&] { return titled(display, "(Idle.cx10)", true).has_value(); })) << "no main window";
  const qint64 pid = run.processId();

  // Whether, within a while, the program rests two seconds on end, with
  // `during` run through those seconds: neither woken nor asking the
  // clipboard (`requests`).
  auto rests = [&](const char* what, const std::function<int()>& requests,
                   const std::function<void()>& during = [] {}) {
    long wakes = -1;
    int asked = -1;
    for (int attempt = 0; attempt < 15; ++attempt) {
      const long before = offtheprocessor(pid);
      const int askedbefore = requests();
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 2000) {
        during();
        QThread::msleep(100);
      }
      wakes = offtheprocessor(pid) - before;
      asked = requests() - askedbefore;
      if (wakes == 0 && asked == 0) return;
    }
    ADD_FAILURE() << what << ": in the last two seconds, " << wakes << " wake-ups and " << asked
                  << " clipboard requests";
  };
  const auto none = [] { return 0; };

  rests("nothing on the clipboard", none);
  {
    const ClipboardHolder words("A few words copied in another program");
    rests("a few words on the clipboard", [&] { return words.requests(); });
  }
  {
    const ClipboardHolder large(std::string(10 * 1024 * 1024, 'x'));
    rests("10 MB on the clipboard", [&] { return large.requests(); });
  }
  rests("messages on the tools' bus", none, [&] { bus.sendmessage(); });
  EXPECT_EQ(run.state(), QProcess::Running);

  run.terminate();
  EXPECT_TRUE(run.waitForFinished(20000));
  XCloseDisplay(display);
}

}  // namespace
