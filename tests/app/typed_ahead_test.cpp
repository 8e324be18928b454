// Entries typed ahead while each one's save writes, on a disk slow to sync:
// the next entry's keys ("E", its fields, Return) come while the save runs
// and the window's thread leaves them queued; every entry is booked, in the
// order typed, with its figures, none of its keys lost to the dialog that
// was saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/launcher.h"
#include "app_fixture.h"
#include "ledger/book.h"
#include "ledger/opening.h"
#include "ledger/sorting.h"
#include "platform/document_lock.h"
#include "platform/file_io.h"
#include "platform/long_work.h"
#include "platform/qt/qt_long_work.h"
#include "support/queued_keys.h"
#include "support/temp_dir.h"
#include "windows/entry/enterwindow.h"
#include "windows/monthly/monthly_window.h"

namespace {

using namespace std::chrono_literals;

// The receipts, no name the start of another (the comment's completion
// never turns one into another).
const std::vector<std::string> kReceipts = {"Flour", "Butter", "Yeast", "Sugar", "Salt",  "Eggs",
                                            "Milk",  "Cream",  "Jam",   "Honey", "Nuts", "Cocoa"};

// The keys of one key press, as the desktop queues them.
void presskey(int key, const QString& text) {
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      nullptr, QEvent::KeyPress, key, Qt::NoModifier, text, false, 1);
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      nullptr, QEvent::KeyRelease, key, Qt::NoModifier, text, false, 1);
}

void typetext(const std::string& text) {
  for (char c : text) presskey(QChar(c).toUpper().unicode(), QString(QChar(c)));
}

// Receipt `n` from its comment on: the comment, Tab to the payment type,
// Tab to the account, "16", Tab to the amount, the amount, Return.
void typefields(size_t n) {
  typetext(kReceipts[n]);
  presskey(Qt::Key_Tab, "\t");
  presskey(Qt::Key_Tab, "\t");
  typetext("16");
  presskey(Qt::Key_Tab, "\t");
  typetext(std::to_string(n + 1) + ".50");
  presskey(Qt::Key_Return, "\r");
}

bool rununtil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class TypedAhead : public fixtures::AppTest {
 protected:
  app::QtLauncher launcher;
  platform::qt::QtLongWork work{24h};  // the save on a thread of its own, as on the desktop
  platform::LongWork* before = nullptr;
  MonthlyWindow* main = nullptr;
  std::string file;

  void SetUp() override {
    AppTest::SetUp();
    platform::install(static_cast<platform::Launcher*>(&launcher));
    before = &platform::longWork();
    platform::install(&work);
    file = givefile();
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    CXM::ps.setstartoncomment(true);
    CXM::ps.setnewitemday(1);
    CXM::ps.setsortnewitemsby(CXM::kSortNone);  // kept in the order typed
    // The document opened in the main window, as the program opens it.
    CXM::docflag = 0;
    CXM::period = 0;
    main = MonthlyWindow::instance();
    CXM::handlemydfinplace();
    CXM::period = 1;
    CXM::doperiodchange(false);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(rununtil([this] { return QGuiApplication::focusWindow() == main->windowHandle(); }));
  }
  void TearDown() override {
    platform::testing::whileSyncing({});
    platform::install(before);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete main;
    platform::install(static_cast<platform::Launcher*>(&platform.launcher));
    platform::documentLock().release();
    AppTest::TearDown();
  }
};

TEST_F(TypedAhead, EveryEntryTypedDuringTheSaveBeforeItIsBookedInOrder) {
  const int64_t had = CXM::numentries;
  // Each save, slow to sync, finds the next receipt typed meanwhile: its
  // "E", its fields and its Return, at full speed.
  std::atomic<size_t> typed{1};
  platform::testing::whileSyncing([&typed](const std::string&) {
    if (const size_t n = typed.load(); n < kReceipts.size()) {
      typed = n + 1;
      typetext("e");
      typefields(n);
    }
    std::this_thread::sleep_for(20ms);
  });
  // The first receipt: "E", and its fields once the dialog has the keyboard
  // (looked for from inside the dialog's own loop).
  typetext("e");
  QTimer first;
  QObject::connect(&first, &QTimer::timeout, [&first] {
    auto* dialog = qobject_cast<EnterWindow*>(QApplication::activeModalWidget());
    if (!dialog || QGuiApplication::focusWindow() != dialog->windowHandle()) return;
    first.stop();
    typefields(0);
  });
  first.start(10);
  ASSERT_TRUE(rununtil([&] { return CXM::numentries == had + int64_t(kReceipts.size()); }))
      << CXM::numentries - had << " of " << kReceipts.size() << " booked";
  ASSERT_TRUE(rununtil([] { return !QApplication::activeModalWidget(); })) << "a dialog stands with keys in it";
  std::vector<std::string> booked, meant;
  for (int64_t i = had; i < CXM::numentries; ++i) {
    const auto e = CXM::mydf.stuff(CXM::getstuffindex(CXM::period, i));
    booked.push_back(e.thecomment() + " " + std::to_string(e.theaccount()) + " " + std::to_string(e.theamount()));
  }
  for (size_t n = 0; n < kReceipts.size(); ++n)
    meant.push_back(kReceipts[n] + " 16 " + std::to_string((n + 1) * 100 + 50));
  EXPECT_EQ(booked, meant);
  // The last save wrote them all.
  vz::BigDataFork ondisk;
  ondisk.setStringValue(fakes::TempDir::read(file));
  EXPECT_EQ(ondisk.StringValue(), CXM::mydf.StringValue());
}

}  // namespace
