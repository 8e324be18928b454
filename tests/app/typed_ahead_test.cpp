// Entries typed ahead while each one's save writes, on a disk slow to sync:
// the next entry's keys ("E", its fields, Return) come while the save runs
// and the window's thread leaves them queued; every entry is booked, in the
// order typed, with its figures, none of its keys lost to the dialog that
// was saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QToolTip>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/launcher.h"
#include "app/menu_bar.h"
#include "app_fixture.h"
#include "ledger/book.h"
#include "ledger/opening.h"
#include "ledger/sorting.h"
#include "platform/document_lock.h"
#include "platform/file_io.h"
#include "platform/long_work.h"
#include "platform/qt/qt_long_work.h"
#include "platform/qt/qt_platform.h"
#include "support/queued_keys.h"
#include "support/temp_dir.h"
#include "windows/entry/enterwindow.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/keys_ahead.h"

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

void presschord(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      nullptr, QEvent::KeyPress, key, modifiers, text, false, 1);
  QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
      nullptr, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

void typetext(const std::string& text) {
  for (char c : text) presskey(QChar(c).toUpper().unicode(), QString(QChar(c)));
}

// Receipt `n` from its comment on: the comment, Tab to the payment type,
// Tab to the account, the account, Tab to the amount, the amount, Return.
void typefields(size_t n, const std::string& account = "16") {
  typetext(kReceipts[n]);
  presskey(Qt::Key_Tab, "\t");
  presskey(Qt::Key_Tab, "\t");
  typetext(account);
  presskey(Qt::Key_Tab, "\t");
  typetext(std::to_string(n + 1) + ".50");
  presskey(Qt::Key_Return, "\r");
}

constexpr qint64 kBoundMs = 20000;

bool rununtil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < kBoundMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// rununtil's bound, kept inside the dialogs' own loops: a key lost or sent
// elsewhere leaves a dialog or a box standing that no key typed will close
// (its Return went elsewhere), and rununtil, waiting behind that dialog's
// loop, would never turn again.  Once the bound has passed, every dialog
// in front is closed unanswered, so that the test ends and tells what was
// booked instead of hanging.
class DialogsBound {
 public:
  void start() {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (clock_.elapsed() < kBoundMs) return;
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        closed_ = true;
        dialog->reject();
      }
    });
    timer_.start(50);
  }
  // Whether it has closed a dialog.
  bool closedany() const { return closed_; }

 private:
  QElapsedTimer clock_;
  QTimer timer_;
  bool closed_ = false;
};

class TypedAhead : public fixtures::AppTest {
 protected:
  app::QtLauncher launcher;
  platform::qt::QtLongWork work{24h};  // the save on a thread of its own, as on the desktop
  platform::LongWork* before = nullptr;
  MonthlyWindow* main = nullptr;
  std::string file;
  DialogsBound bound;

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
    bound.start();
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

// The month's entries from the first `from` on, as "comment account cents".
std::vector<std::string> bookedfrom(int64_t from) {
  std::vector<std::string> booked;
  for (int64_t i = from; i < CXM::numentries; ++i) {
    const auto e = CXM::mydf.stuff(CXM::getstuffindex(CXM::period, i));
    booked.push_back(e.thecomment() + " " + std::to_string(e.theaccount()) + " " + std::to_string(e.theamount()));
  }
  return booked;
}

std::string receipt(size_t n, int account = 16) {
  return kReceipts[n] + " " + std::to_string(account) + " " + std::to_string((n + 1) * 100 + 50);
}

// Types receipt 1 once its dialog has the keyboard ("E" first), from inside
// the dialog's own loop.
class FirstReceipt {
 public:
  FirstReceipt() {
    typetext("e");
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<EnterWindow*>(QApplication::activeModalWidget());
      if (!dialog || QGuiApplication::focusWindow() != dialog->windowHandle()) return;
      timer_.stop();
      typefields(0);
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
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
  FirstReceipt first;
  ASSERT_TRUE(rununtil([&] { return CXM::numentries == had + int64_t(kReceipts.size()); }))
      << CXM::numentries - had << " of " << kReceipts.size() << " booked";
  ASSERT_TRUE(rununtil([] { return !QApplication::activeModalWidget(); })) << "a dialog stands with keys in it";
  std::vector<std::string> meant;
  for (size_t n = 0; n < kReceipts.size(); ++n) meant.push_back(receipt(n));
  EXPECT_EQ(bookedfrom(had), meant);
  // The last save wrote them all.
  vz::BigDataFork ondisk;
  ondisk.setStringValue(fakes::TempDir::read(file));
  EXPECT_EQ(ondisk.StringValue(), CXM::mydf.StringValue());
}

// Chords typed for receipt 2 during receipt 1's save act in its dialog as
// typed there: Ctrl+A selects the comment typed wrong, and Ctrl+2 (in the
// main window, the menu bar's February) chooses nothing behind it.
TEST_F(TypedAhead, ChordsTypedDuringASaveActInTheDialogTheyWereTypedFor) {
  auto* window = qobject_cast<QMainWindow*>(main);
  ASSERT_TRUE(window);
  if (!window->menuWidget()) window->setMenuBar(MenuBar1::instance().makeMenuBar(window));
  QStringList chosen;
  QObject watch;
  QObject::connect(&MenuBar1::instance(), &MenuBar1::commandChosen, &watch,
                   [&chosen](const QString& name) { chosen << name; });
  const int64_t had = CXM::numentries;
  bool typed = false;
  platform::testing::whileSyncing([&typed](const std::string&) {
    if (std::exchange(typed, true)) return;
    typetext("e");
    typetext("Wrong");
    presschord(Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    presschord(Qt::Key_2, Qt::ControlModifier, "2");
    typefields(1);
  });
  FirstReceipt first;
  ASSERT_TRUE(rununtil([&] { return CXM::numentries == had + 2 && !QApplication::activeModalWidget(); }))
      << CXM::numentries - had << " booked";
  EXPECT_EQ(bookedfrom(had), (std::vector<std::string>{receipt(0), receipt(1)}));
  EXPECT_EQ(CXM::period, 1);
  EXPECT_TRUE(chosen.isEmpty()) << chosen.join(", ").toStdString();
}

// Receipt 2, typed during receipt 1's save, is refused in a box (its
// account is none); receipt 3, typed on at once, was typed before the box
// showed: none of its keys answers the box or goes into receipt 2's fields,
// and the sign at the field the box gives the keyboard back to says so.  The
// box is answered by a key typed once it stands; receipt 2 then takes the
// account typed for it and is booked with its own fields.
TEST_F(TypedAhead, KeysTypedBeforeARefusalsBoxShowedAnswerItNotAndGoIntoNoField) {
  platform::qt::QtDialogs real;
  platform::install(static_cast<platform::Dialogs*>(&real));
  const int64_t had = CXM::numentries;
  bool typed = false;
  platform::testing::whileSyncing([&typed](const std::string&) {
    if (std::exchange(typed, true)) return;
    typetext("e");
    typefields(1, "60");
    typetext("e");
    typefields(2);
  });
  FirstReceipt first;
  // From inside the box's loop, then the dialog's: once the box has the
  // keyboard and the loop has turned a while (every key typed before it is
  // through), what stands is noted and the box answered; once the dialog
  // has the keyboard back with the sign, receipt 2 takes its account.
  int step = 0, turns = 0;
  bool boxstood = false;
  std::vector<std::string> bookedunderbox;
  QString sign;
  QTimer script;
  QObject::connect(&script, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool focused = modal && QGuiApplication::focusWindow() == modal->windowHandle();
    if (step == 0) {
      if (!qobject_cast<QMessageBox*>(modal) || !focused || ++turns < 20) return;
      boxstood = true;
      bookedunderbox = bookedfrom(had);
      step = 1;
      presskey(Qt::Key_Return, "\r");
    } else if (step == 1) {
      if (!qobject_cast<EnterWindow*>(modal) || !focused || !QToolTip::text().contains("typed ahead")) return;
      sign = QToolTip::text();
      step = 2;
      script.stop();
      typetext("16");
      presskey(Qt::Key_Return, "\r");
    }
  });
  script.start(10);
  ASSERT_TRUE(rununtil([&] { return step == 2 && CXM::numentries == had + 2 && !QApplication::activeModalWidget(); }))
      << "step " << step;
  EXPECT_TRUE(boxstood);
  EXPECT_EQ(bookedunderbox, std::vector<std::string>{receipt(0)});
  // Receipt 3's "E", comment, two Tabs, account, Tab, amount and Return.
  EXPECT_TRUE(sign.contains(windows::unusedkeyswords(int(kReceipts[2].size()) + 11))) << sign.toStdString();
  EXPECT_EQ(bookedfrom(had), (std::vector<std::string>{receipt(0), receipt(1)}));
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
}

// A box shown while a dialog's save writes (another program changed the
// file, a write that failed) takes the keys typed once it stands, though
// every other key is held until the dialog has closed.
TEST_F(TypedAhead, ABoxRaisedDuringASaveIsAnsweredFromTheKeyboard) {
  platform::qt::QtDialogs real;
  platform::install(static_cast<platform::Dialogs*>(&real));
  QDialog dialog(main);
  dialog.show();
  ASSERT_TRUE(rununtil([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
  bool answered = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || QGuiApplication::focusWindow() != box->windowHandle()) return;
    answer.stop();
    presskey(Qt::Key_Return, "\r");
  });
  answer.start(10);
  // Not answered within the test's bound, the box is closed for it.
  EXPECT_FALSE(CXM::failed(windows::writewithkeyboardgivenback(&dialog, [this, &answered] {
    platform::dialogs().message("The write failed.");
    answered = !bound.closedany();
    return CXM::Result::Done;
  })));
  EXPECT_TRUE(answered) << "the box heard no key";
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
}

}  // namespace
