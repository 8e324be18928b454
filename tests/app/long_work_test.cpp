// Long file work away from the window: the event loop runs on while it
// does (timers fire, windows paint), the user's keys wait until it is done,
// a progress box shows only for work that takes more than a moment, and
// what comes meanwhile and would touch the file (the program coming to the
// front, the session's end) is handled once the work is done, never inside
// it and never lost.  The work here waits for what the window's side has
// done meanwhile, so each test checks what came before what, never how
// long anything took (timings are the benchmarks' business).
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
#include "support/queued_keys.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kShowAfter = 300ms;

// On the work's side: waits until `done` holds, which the window's side
// makes hold, or the guard runs out (the test then fails on what it checks).
void waituntil(const std::function<bool()>& done, std::chrono::milliseconds guard = 30s) {
  const auto end = std::chrono::steady_clock::now() + guard;
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
}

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

// What a timer saw while the work ran: each of its turns calls `each`.  The
// work reads `turns` and `boxseen` from its own thread.
struct Probe {
  QElapsedTimer clock;
  QTimer timer;
  std::atomic<int> turns{0};  // turns done, `each` included
  std::atomic<bool> boxseen{false};
  qint64 boxseenat = -1;  // ms into the work the progress box was first seen
  bool boxatlastturn = false;
  explicit Probe(std::function<void(int turn)> each = {}) {
    clock.start();
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [this, each] {
      const bool box = progressbox() != nullptr;
      if (box && boxseenat < 0) boxseenat = clock.elapsed();
      boxatlastturn = box;
      if (each) each(turns + 1);
      if (box) boxseen = true;
      ++turns;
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
  // Long work that only lasts until `done` holds.
  static void until(const std::function<bool()>& done) {
    platform::doLongWork("Saving \"Books-2021.cx10\"...", -1, [&done] { waituntil(done); });
  }
};

// A save whose disk takes its time to sync: the window lives on, a key
// pressed meanwhile reaches its field after the save, and the progress box
// shows only past the moment and is gone with the work.  Work within its
// moment (one no sync here outlasts) shows none, however many turns the
// event loop took meanwhile; past it the box comes, never before.
TEST_F(LongFileWork, ASlowSyncLeavesTheWindowAliveAndShowsProgressOnlyPastAMoment) {
  platform::qt::QtLongWork withinthemoment{24h};
  const struct {
    platform::qt::QtLongWork* work;
    bool box;
  } cases[] = {{&withinthemoment, false}, {&work, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box ? "past the moment" : "within the moment");
    platform::install(c.work);
    QLineEdit field;
    field.show();
    field.activateWindow();
    ASSERT_TRUE(rununtil([&] { return field.windowHandle() && field.windowHandle()->isExposed(); }));
    bool keysent = false;
    Probe probe([&](int) {
      if (keysent) return;
      keysent = true;
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
          field.windowHandle(), QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), false, 1);
    });
    platform::testing::whileSyncing([&](const std::string&) {
      waituntil([&] { return probe.turns >= 10 && (!c.box || probe.boxseen); });
    });
    CXM::mydf.setcompname("Slow");
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    EXPECT_EQ(field.text(), QString()) << "a key reached the window during the save";
    EXPECT_EQ(progressbox(), nullptr);
    EXPECT_GE(probe.turns.load(), 10) << "the event loop stood still";
    if (c.box) {
      EXPECT_GE(probe.boxseenat, kShowAfter.count()) << "the box came before its moment";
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
  until([&] { return probe.turns >= 1; });
  EXPECT_GE(probe.turns.load(), 1);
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
  until([&] { return probe.turns >= 10 && probe.boxseen; });
  EXPECT_GE(probe.turns.load(), 10);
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
  std::atomic<bool> first{false}, asked{false}, nestedran{false};
  bool firstdonebefore = false;
  Probe probe([&](int turn) {
    if (turn != 1) return;
    asked = true;
    platform::doLongWork("Checking...", -1, [&] {
      nestedran = true;
      firstdonebefore = first;
    });
  });
  // The first work goes on a while after the second is asked for: long
  // enough for work run beside it to show.
  platform::doLongWork("Saving...", -1, [&] {
    waituntil([&] { return asked.load(); });
    waituntil([&] { return nestedran.load(); }, 300ms);
    first = true;
  });
  ASSERT_TRUE(nestedran);
  EXPECT_TRUE(firstdonebefore) << "two pieces of file work ran side by side";
}

}  // namespace
