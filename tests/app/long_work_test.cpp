// Long file work away from the window: the event loop runs on while it
// does (timers fire, windows paint), the user's keys wait until it is done,
// a progress box shows only for work that takes more than a moment, and
// what comes meanwhile and would touch the file (the program coming to the
// front, the session's end) is handled once the work is done, never inside
// it and never lost.
#include <gtest/gtest.h>

#include <signal.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <ios>
#include <thread>

#include "app/failures.h"
#include "app/session_end.h"
#include "app_fixture.h"
#include "document/docfile.h"
#include "ledger/book.h"
#include "platform/document_lock.h"
#include "platform/long_work.h"
#include "platform/qt/qt_end_signals.h"
#include "platform/qt/qt_long_work.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "support/temp_dir.h"

// A key as the desktop hands it over: queued until the event loop takes it.
// Qt's own test functions deliver it at once, so the queueing entry of its
// window system interface is declared here as Qt's platform plugins see it.
QT_BEGIN_NAMESPACE
class Q_GUI_EXPORT QWindowSystemInterface {
 public:
  struct AsynchronousDelivery;
  template <typename Delivery>
  static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                             const QString& text, bool autorepeat, ushort count);
};
QT_END_NAMESPACE

namespace {

using namespace std::chrono_literals;

constexpr auto kShowAfter = 300ms;

bool rununtil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The progress box, when one is shown.
QProgressDialog* progressbox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// What a timer saw while the work ran: each of its turns calls `each`.
struct Probe {
  QElapsedTimer clock;
  QTimer timer;
  int turns = 0;
  qint64 boxseenat = -1;  // ms into the work the progress box was first seen
  bool boxatlastturn = false;
  explicit Probe(std::function<void(int turn)> each = {}) {
    clock.start();
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this, each] {
      ++turns;
      const bool box = progressbox() != nullptr;
      if (box && boxseenat < 0) boxseenat = clock.elapsed();
      boxatlastturn = box;
      if (each) each(turns);
    });
    timer.start();
  }
};

class LongFileWork : public fixtures::AppTest {
 protected:
  platform::qt::QtLongWork work{kShowAfter};
  platform::LongWork* before = nullptr;
  std::string file;

  void SetUp() override {
    AppTest::SetUp();
    before = &platform::longWork();
    platform::install(&work);
    file = givefile();
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void TearDown() override {
    platform::testing::whileSyncing({});
    platform::install(before);
    platform::documentLock().release();
    AppTest::TearDown();
  }
  // Long work that only takes its time.
  static void slowly(std::chrono::milliseconds ms) {
    platform::doLongWork("Saving \"Books-2021.cx10\"...", -1, [ms] { std::this_thread::sleep_for(ms); });
  }
};

// A save whose disk takes its time to sync: the window lives on, a key
// pressed meanwhile reaches its field after the save, and the progress box
// shows only past the moment and is gone with the work.
TEST_F(LongFileWork, ASlowSyncLeavesTheWindowAliveAndShowsProgressOnlyPastAMoment) {
  const struct {
    std::chrono::milliseconds sync;
    bool box;
  } cases[] = {{50ms, false}, {900ms, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sync.count());
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(rununtil([&] { return field.windowHandle() && field.windowHandle()->isExposed(); }));
    platform::testing::whileSyncing([&](const std::string&) { std::this_thread::sleep_for(c.sync); });
    bool keysent = false;
    Probe probe([&](int) {
      if (keysent) return;
      keysent = true;
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
          field.windowHandle(), QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), false, 1);
    });
    CXM::mydf.setcompname("Slow");
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    EXPECT_EQ(field.text(), QString()) << "a key reached the window during the save";
    EXPECT_EQ(progressbox(), nullptr);
    if (c.box) {
      EXPECT_GE(probe.turns, 10) << "the event loop stood still";
      EXPECT_GE(probe.boxseenat, kShowAfter.count());
      EXPECT_TRUE(probe.boxatlastturn);
    } else {
      EXPECT_EQ(probe.boxseenat, -1);
    }
    vz::BigDataFork ondisk;
    ondisk.setStringValue(fakes::TempDir::read(file));
    EXPECT_EQ(ondisk.compname(), "Slow");
    if (keysent) {
      EXPECT_TRUE(rununtil([&] { return field.text() == "x"; }));
    }
  }
}

// Coming to the front while the work runs checks the file once it is done:
// a file put back under the document meanwhile is asked about then.
TEST_F(LongFileWork, ComingToTheFrontDuringTheWorkChecksTheFileAfterIt) {
  const std::string yesterday = fakes::TempDir::read(file);
  CXM::mydf.setcompname("Today");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << yesterday;
  platform.dialogs.buttonAnswers = {2};  // Not Now
  Probe probe([&](int turn) {
    if (turn == 1) app->Event_Activate();
  });
  slowly(500ms);
  EXPECT_GE(probe.turns, 1);
  EXPECT_TRUE(platform.dialogs.questions.empty()) << "checked inside the work";
  ASSERT_TRUE(rununtil([&] { return !platform.dialogs.questions.empty(); }));
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(fakes::TempDir::read(file), yesterday);
}

// SIGTERM during the work: the ending waits for it (nothing of it runs, the
// progress box stays, nothing quits), then runs as it always does.
TEST_F(LongFileWork, TheSessionsEndDuringTheWorkWaitsForItThenEnds) {
  app::SessionEnd end(nullptr, [](std::string_view) {});
  platform::qt::EndSignals endsignals;
  QObject::connect(&endsignals, &platform::qt::EndSignals::received, &end, &app::SessionEnd::request);
  bool endedduring = false;
  Probe probe([&](int turn) {
    if (turn == 1) ::raise(SIGTERM);
    endedduring = endedduring || end.ending() || platform.lifecycle.quits > 0;
  });
  slowly(900ms);
  EXPECT_GE(probe.turns, 10);
  EXPECT_FALSE(endedduring);
  EXPECT_TRUE(probe.boxatlastturn) << "the progress box was closed by the ending";
  EXPECT_TRUE(rununtil([&] { return platform.lifecycle.quits > 0; }));
  app->shutdown();
}

// A failure of the work comes out of the wait, the desktop's as the plain
// one's: a save whose disk fails in a way nothing expects is no save that
// went through, and ends the run by the unhandled-failure path, the user's
// version kept for the next opening.
TEST_F(LongFileWork, AFailureOfTheWorkComesOutOfEitherWait) {
  platform.folders.data = dir.file("data");
  for (const bool desktop : {true, false}) {
    SCOPED_TRACE(desktop ? "the desktop's wait" : "the plain wait");
    platform::install(desktop ? static_cast<platform::LongWork*>(&work) : nullptr);
    platform::testing::whileSyncing([](const std::string&) { throw std::ios_base::failure("the disk went away"); });
    CXM::mydf.setdoclocked(false);
    CXM::mydf.setcompname(desktop ? "Desktop" : "Plain");
    std::string told;
    try {
      (void)CXM::saveeverything();
      ADD_FAILURE() << "the failure was dropped";
    } catch (...) {
      told = app::endrunafter(std::current_exception());
    }
    platform::testing::whileSyncing({});
    EXPECT_NE(told.find("Type: IOException"), std::string::npos) << told;
    EXPECT_NE(told.find("has been kept"), std::string::npos) << told;
    const auto kept = platform::keptSafetyCopies();
    ASSERT_EQ(kept.size(), 1u);
    vz::BigDataFork version;
    version.setStringValue(platform::readSafetyCopy(kept[0], CXM::kDocFileSize + 1).data);
    EXPECT_EQ(version.compname(), desktop ? "Desktop" : "Plain");
    platform::removeSafetyCopy(kept[0]);
  }
}

// File work asked for from the window's event loop while other work runs
// (nothing should, but should it) waits for that work rather than running
// beside it on another thread.
TEST_F(LongFileWork, WorkAskedForMeanwhileWaitsForTheWorkUnderWay) {
  std::atomic<bool> first{false};
  bool nestedran = false, firstdonebefore = false;
  Probe probe([&](int turn) {
    if (turn != 1) return;
    platform::doLongWork("Checking...", -1, [&] {
      nestedran = true;
      firstdonebefore = first;
    });
  });
  platform::doLongWork("Saving...", -1, [&] {
    std::this_thread::sleep_for(300ms);
    first = true;
  });
  ASSERT_TRUE(nestedran);
  EXPECT_TRUE(firstdonebefore) << "two pieces of file work ran side by side";
}

}  // namespace
