// Every way the open document is left while a change of it is in memory
// only (a save failed): the save is tried once more, and what each answer
// to the question that follows does.  And the desktop ending the program,
// with typed work open in a modal window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/session_end.h"
#include "app_fixture.h"
#include "ledger/opening.h"
#include "mileage/mileagelog.h"
#include "platform/document_lock.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "support/temp_dir.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/monthly/monthly_window.h"
#include "windows/settings/notesdialog.h"

namespace {

namespace fs = std::filesystem;
using Answer = platform::Dialogs::Answer;

// Runs the event loop until `done` holds (at most a few seconds).
bool rununtil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// The open document shown in the real main window, with its file.
class LeftDocument : public fixtures::AppTest {
 protected:
  MonthlyWindow* main = nullptr;
  std::string file;
  std::string ondisk;

  void SetUp() override {
    AppTest::SetUp();
    main = MonthlyWindow::instance();
    file = givefile();
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    ondisk = fakes::TempDir::read(file);
    CXM::handlemydfinplace();
  }
  void TearDown() override {
    readonly(false);
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    platform::letTornFileGo(file);
    delete main;
    platform::documentLock().release();
    AppTest::TearDown();
  }
  void readonly(bool on) const {
    fs::permissions(file, on ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
  }
  std::string companyondisk() const {
    vz::BigDataFork df;
    df.setStringValue(fakes::TempDir::read(file));
    return df.compname();
  }
  // A sync tool puts yesterday's file back over the document, in place,
  // after today's change ("Today") was saved; the document is only read
  // from then on.
  void restoredunder() {
    // The window's showing (its activation, and the check of the file on
    // coming to the front that follows it) is over before the file changes.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const std::string yesterday = fakes::TempDir::read(file);
    CXM::mydf.setcompname("Today");
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << yesterday;
    ondisk = yesterday;
    platform.dialogs.messages.clear();
  }
  // The file turns read-only and the next change ("Desk") is refused at its
  // save: the user is told it is kept in memory.
  void failedchange() {
    readonly(true);
    CXM::mydf.setcompname("Desk");
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
    platform.dialogs.messages.clear();
  }
};

// --- each way out, each answer ----------------------------------------------

enum class Way { WindowClose, FileClose, FileQuit, RestoreWindows, SessionEnd };
enum class Then { KeepOpen, DropChanges, Writable, KeepCopy, KeepBoth };

class WaysOut : public LeftDocument, public ::testing::WithParamInterface<std::tuple<Way, Then>> {
 protected:
  static bool quits(Way way) { return way != Way::WindowClose && way != Way::FileClose; }

  // Leaves the document as the user (or the desktop) does.
  void leave(Way way) {
    switch (way) {
      case Way::WindowClose:
        main->close();
        break;
      case Way::FileClose:
        QApplication::setActiveWindow(main);
        if (QApplication::activeWindow() != main) GTEST_SKIP() << "no window activation here";
        EXPECT_TRUE(app->_FileClose_Action());
        break;
      case Way::FileQuit:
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
    }
  }
};

TEST_P(WaysOut, TheSaveIsTriedOnceMoreThenTheUserDecides) {
  const auto [way, then] = GetParam();
  failedchange();
  if (then == Then::Writable) readonly(false);
  if (then == Then::DropChanges) platform.dialogs.buttonAnswers = {2};

  leave(way);
  if (IsSkipped()) return;

  const bool left = then != Then::KeepOpen;
  std::vector<std::string> asked;  // the question about the change (Restore asks its own first)
  for (const std::string& q : platform.dialogs.questions)
    if (q.find("are not saved") != std::string::npos) asked.push_back(q);
  if (then == Then::Writable) {
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(companyondisk(), "Desk") << "written by the save tried again";
  } else {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Locked or Read-Only"), std::string::npos);
    EXPECT_EQ(fakes::TempDir::read(file), ondisk);
  }
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
  if (quits(way)) {
    EXPECT_EQ(platform.lifecycle.quits, left ? 1 : 0);
    EXPECT_EQ(CXM::docflag, 1) << "the document closes as the run ends";
  } else {
    EXPECT_EQ(CXM::docflag, left ? 0 : 1);
    EXPECT_EQ(platform.lifecycle.quits, 0);
  }
  // Kept open, the change is still owed to the file and stays in memory.
  EXPECT_EQ(CXM::savefailedflag, !left);
  EXPECT_EQ(CXM::mydf.compname(), "Desk");
  if (left && quits(way)) {
    app->shutdown();
    EXPECT_EQ(CXM::docflag, 0);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << "nothing more is tried at the end";
  }
}

std::string wayname(const ::testing::TestParamInfo<WaysOut::ParamType>& info) {
  static const char* const ways[] = {"WindowClose", "FileClose", "FileQuit", "RestoreWindows", "SessionEnd"};
  static const char* const thens[] = {"KeepOpen", "DropChanges", "WritableAgain", "KeepCopy", "KeepBoth"};
  return std::string(ways[int(std::get<0>(info.param))]) + "_" + thens[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, WaysOut,
    ::testing::Combine(::testing::Values(Way::WindowClose, Way::FileClose, Way::FileQuit,
                                         Way::RestoreWindows, Way::SessionEnd),
                       ::testing::Values(Then::KeepOpen, Then::DropChanges, Then::Writable)),
    wayname);

// The same ways out after a save that wrote the document over in place and
// failed part-way (no new file can be made in its folder; the disk fails
// after `steps` steps of the write): while the disk still fails, every way
// out asks, with no answer that drops the change, and the whole copy stays;
// leaving with that copy kept (it holds every change) leaves the file as it
// is for the next open to offer the copy; once the disk writes again, every
// way out saves the document whole and the copy goes.
class TornWaysOut : public WaysOut {};

TEST_P(TornWaysOut, NoWayOutLeavesTheFileIncompleteWithoutTheChange) {
  const Way way = std::get<0>(GetParam());
  const bool heals = std::get<1>(GetParam()) == Then::Writable;
  const bool keepcopy = std::get<1>(GetParam()) == Then::KeepCopy;
  for (const int steps : {0, 3, 6, 7, 8}) {  // a first, middle and last part, the cut, the sync
    SCOPED_TRACE("failed after " + std::to_string(steps) + " steps");
    platform::testing::failSafeWritesAt(platform::testing::FailAt::Temporary, EACCES);
    platform::testing::failInPlaceAfter(steps);
    CXM::mydf.setcompname("Desk " + std::to_string(steps));
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
    ASSERT_FALSE(CXM::doc::tornsavecopy.empty());
    const std::string copy = CXM::doc::tornsavecopy;
    EXPECT_TRUE(fakes::TempDir::read(copy) == CXM::mydf.StringValue());
    platform.dialogs.messages.clear();
    platform.dialogs.questions.clear();
    platform.dialogs.captions.clear();
    if (heals) platform::testing::failInPlaceAfter(-1);
    platform.dialogs.buttonAnswers = {keepcopy ? 2 : 0};

    leave(way);
    if (IsSkipped()) break;

    std::vector<std::string> asked;
    for (const std::string& q : platform.dialogs.questions)
      if (q.find("is incomplete on disk") != std::string::npos) asked.push_back(q);
    // (The first save in place that succeeds says, once, why it is one.)
    for (const std::string& m : platform.dialogs.messages) EXPECT_EQ(m.find("Error"), std::string::npos) << m;
    if (heals) {
      EXPECT_TRUE(asked.empty());
      EXPECT_TRUE(fakes::TempDir::read(file) == CXM::mydf.StringValue()) << "saved whole on the way out";
      EXPECT_FALSE(fs::exists(copy));
      EXPECT_EQ(quits(way) ? platform.lifecycle.quits : 1 - CXM::docflag, 1);
      break;  // the document is gone
    }
    ASSERT_EQ(asked.size(), 1u);
    if (keepcopy) {
      // Left, with the file as it is and the copy of every change kept for
      // the next open.
      EXPECT_EQ(quits(way) ? platform.lifecycle.quits : 1 - CXM::docflag, 1);
      const auto copies = platform::keptSafetyCopies();
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_TRUE(fakes::TempDir::read(copies[0].path) == CXM::mydf.StringValue());
      break;
    }
    // The save tried on the way out kept a copy of its own, named in the
    // question; the earlier one went.
    const std::string kept = CXM::doc::tornsavecopy;
    EXPECT_NE(asked[0].find(kept), std::string::npos);
    EXPECT_TRUE(kept == copy || !fs::exists(copy));
    ASSERT_FALSE(platform.dialogs.captions.empty());
    EXPECT_EQ(platform.dialogs.captions.back(), (std::vector<std::string>{"Keep Open", "Back Up...", "Keep Copy"}));
    EXPECT_TRUE(fakes::TempDir::read(kept) == CXM::mydf.StringValue()) << "the whole copy stays";
    EXPECT_EQ(CXM::docflag, 1);
    EXPECT_EQ(platform.lifecycle.quits, 0);
    EXPECT_TRUE(CXM::savefailedflag);
  }
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, TornWaysOut,
    ::testing::Combine(::testing::Values(Way::WindowClose, Way::FileClose, Way::FileQuit,
                                         Way::RestoreWindows, Way::SessionEnd),
                       ::testing::Values(Then::KeepOpen, Then::Writable, Then::KeepCopy)),
    wayname);

// The same ways out once the program put the document into Locked Mode
// itself, as it could not hold its file against other copies, and a change
// was made after that: the change is asked about, never dropped unasked.
class UnheldWaysOut : public WaysOut {};

TEST_P(UnheldWaysOut, AChangeMadeInTheLockedModeOfALostHoldIsAskedAbout) {
  const auto [way, then] = GetParam();
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
  CXM::mydf.setcompname("Desk");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  ASSERT_TRUE(CXM::mydf.doclocked());
  CXM::mydf.setcompname("Desk and chair");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done) << "refused, as locked mode does";
  platform.dialogs.messages.clear();
  if (then == Then::DropChanges) platform.dialogs.buttonAnswers = {2};

  leave(way);
  if (IsSkipped()) return;

  std::vector<std::string> asked;
  for (const std::string& q : platform.dialogs.questions)
    if (q.find("are not saved") != std::string::npos) asked.push_back(q);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("cannot be locked against other copies"), std::string::npos);
  EXPECT_NE(asked[0].find("Unlocking the document (click the padlock) tries to save them again"), std::string::npos);
  EXPECT_EQ(platform.dialogs.captions.back(), (std::vector<std::string>{"Keep Open", "Back Up...", "Drop Changes"}));
  EXPECT_EQ(fakes::TempDir::read(file), ondisk);
  const bool left = then == Then::DropChanges;
  if (quits(way)) EXPECT_EQ(platform.lifecycle.quits, left ? 1 : 0);
  else EXPECT_EQ(CXM::docflag, left ? 0 : 1);
  EXPECT_EQ(CXM::mydf.compname(), "Desk and chair");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, UnheldWaysOut,
    ::testing::Combine(::testing::Values(Way::WindowClose, Way::FileClose, Way::FileQuit,
                                         Way::RestoreWindows, Way::SessionEnd),
                       ::testing::Values(Then::KeepOpen, Then::DropChanges)),
    wayname);

// Every way out of a document whose file a sync tool restored under it:
// one question, what becomes of both versions; kept open, nothing is
// written; Keep Both saves the document and keeps the restored file beside
// it, and the way out goes on.
class RestoredWaysOut : public WaysOut {};

TEST_P(RestoredWaysOut, AFileRestoredUnderTheDocumentIsAskedAboutOnce) {
  const auto [way, then] = GetParam();
  restoredunder();
  platform.dialogs.buttonAnswers = {then == Then::KeepBoth ? 1 : 0};

  leave(way);
  if (IsSkipped()) return;

  std::vector<std::string> asked;
  for (const std::string& q : platform.dialogs.questions)
    if (q.find("has changed on disk") != std::string::npos) asked.push_back(q);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(platform.dialogs.captions, (std::vector<std::vector<std::string>>{{"Keep Open", "Keep Both", "Save As..."}}));
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
  const bool left = then == Then::KeepBoth;
  if (quits(way)) EXPECT_EQ(platform.lifecycle.quits, left ? 1 : 0);
  else EXPECT_EQ(CXM::docflag, left ? 0 : 1);
  std::vector<std::string> aside;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find("(other version ") != std::string::npos) aside.push_back(e.path());
  if (left) {
    EXPECT_EQ(companyondisk(), "Today");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fakes::TempDir::read(aside[0]), ondisk) << "yesterday's file, kept beside it";
  } else {
    EXPECT_EQ(fakes::TempDir::read(file), ondisk);
    EXPECT_TRUE(aside.empty());
    EXPECT_EQ(CXM::mydf.compname(), "Today");
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, RestoredWaysOut,
    ::testing::Combine(::testing::Values(Way::WindowClose, Way::FileClose, Way::FileQuit,
                                         Way::RestoreWindows, Way::SessionEnd),
                       ::testing::Values(Then::KeepOpen, Then::KeepBoth)),
    wayname);

// The session manager's quit (after "save yourself", or "Shutdown
// Immediately") is a way out like the others: after its question and Back
// Up..., the program ends; it does not close the document and run on.
TEST_F(LeftDocument, TheSessionManagersQuitEndsTheProgram) {
  failedchange();
  app::SessionEnd end(nullptr, [](std::string_view) {});
  platform.dialogs.buttonAnswers = {1};  // Back Up...
  platform.files.answers = {dir.file("Copy.cx10")};
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
  ASSERT_TRUE(rununtil([&] { return platform.lifecycle.quits > 0; }));
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
  vz::BigDataFork copy;
  copy.setStringValue(fakes::TempDir::read(dir.file("Copy.cx10")));
  EXPECT_EQ(copy.compname(), "Desk");
  EXPECT_EQ(fakes::TempDir::read(file), ondisk);
  app->shutdown();
  EXPECT_EQ(CXM::docflag, 0);
}

// Coming back to the front finds the restored file and asks, once; not
// while a modal window is up (the next coming back asks).
TEST_F(LeftDocument, ComingBackToTheFrontAsksAboutAFileRestoredUnderTheDocument) {
  restoredunder();
  {
    QDialog dialog(main);
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(rununtil([] { return QApplication::activeModalWidget() != nullptr; }));
    app->Event_Activate();
    EXPECT_TRUE(platform.dialogs.questions.empty());
  }
  platform.dialogs.buttonAnswers = {2};  // Not Now
  app->Event_Activate();
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("Nothing has been written over it"), std::string::npos);
  EXPECT_EQ(platform.dialogs.captions[0], (std::vector<std::string>{"Keep Both", "Save As...", "Not Now"}));
  EXPECT_EQ(fakes::TempDir::read(file), ondisk);
  app->Event_Activate();
  EXPECT_EQ(platform.dialogs.questions.size(), 1u) << "the same file is met once";
  main->showUnsavedWork();
  EXPECT_TRUE(main->windowTitle().endsWith(QString::fromUtf8("\u2014 changes not saved")));

  // The desktop making the program active again reaches it, a moment
  // later: another version there is asked about, and Keep Both keeps it
  // beside the document.
  vz::BigDataFork again = CXM::mydf;
  again.setcompname("Again");
  std::ofstream(file, std::ios::binary | std::ios::in | std::ios::out) << again.StringValue();
  platform.dialogs.buttonAnswers = {0};  // Keep Both
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(platform.dialogs.questions.size(), 1u) << "not inside the activation";
  EXPECT_TRUE(rununtil([&] { return platform.dialogs.questions.size() == 2; }));
  EXPECT_EQ(companyondisk(), "Today");
}

// Open and the New commands act only with no document open: they leave the
// document, and its change, alone.
TEST_F(LeftDocument, OpenAndNewLeaveAnOpenDocumentAlone) {
  failedchange();
  EXPECT_TRUE(app->_FileOpen_Action());
  EXPECT_TRUE(app->_NewFirstTime_Action());
  EXPECT_TRUE(app->_NewWithImport_Action());
  app->Event_OpenDocument(dir.write("Other.cx10", "x"));
  EXPECT_TRUE(platform.files.opens.empty());
  EXPECT_TRUE(platform.launcher.opened.empty());
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_TRUE(CXM::savefailedflag);
  EXPECT_EQ(CXM::mydf.compname(), "Desk");
}

// --- the desktop ending the program with typed work open --------------------

class SessionEnding : public LeftDocument {
 protected:
  std::vector<std::string> told;  // what went to the terminal
  app::SessionEnd end{nullptr, [this](std::string_view text) { told.emplace_back(text); }};

  // Runs `dialog` modally; once it shows, `typed` fills it and the session
  // ends (twice: the second request changes nothing).  Returns once the
  // dialog has closed and the quit has been asked for, or the time is up.
  void endwhileopen(QDialog& dialog, const std::function<void()>& typed) {
    QTimer::singleShot(0, &dialog, [&] {
      typed();
      end.request();
      end.request();
    });
    dialog.exec();
    rununtil([&] { return platform.lifecycle.quits > 0; });
  }
  static QTableWidget* days(QWidget* w) { return w->findChild<QTableWidget*>("MileageList"); }
  // The mileage window of February with a day typed, ended while open.
  void endwithday(const char* destination, const char* distance) {
    CXM::period = 2;
    MileageDialog dialog;
    endwhileopen(dialog, [&] {
      days(&dialog)->item(2, 1)->setText(destination);
      days(&dialog)->item(2, 2)->setText(distance);
    });
  }
};

// The session's end lands as the user answers the front's question about a
// file restored under the document (Keep Both): the box's own loop, still
// running, gives the end its turn before the answer is acted on.  The end
// waits for that answer to be acted on and asks nothing more: the other
// version is kept beside the document once, and the run ends.
TEST_F(SessionEnding, AnEndLandingAsTheFrontsQuestionIsAnsweredDoesNotAskItAgain) {
  restoredunder();
  class Answering final : public platform::Dialogs {
   public:
    Answering(platform::Dialogs& fake, app::SessionEnd& end) : fake_(fake), end_(end) {}
    void beep() override { fake_.beep(); }
    void message(std::string_view text) override { fake_.message(text); }
    Answer yesNoCancel(std::string_view q) override { return fake_.yesNoCancel(q); }
    int threeButtons(std::string_view text, std::string_view a, std::string_view b, std::string_view c) override {
      return answered(fake_.threeButtons(text, a, b, c));
    }
    int threeButtonsFirstSafe(std::string_view text, std::string_view a, std::string_view b,
                              std::string_view c) override {
      return answered(fake_.threeButtonsFirstSafe(text, a, b, c));
    }
    int fourButtons(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                    std::string_view d, int escape) override {
      return answered(fake_.fourButtons(text, a, b, c, d, escape));
    }

   private:
    int answered(int answer) {
      if (!ended_) {
        ended_ = true;
        end_.request();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
      }
      return answer;
    }
    platform::Dialogs& fake_;
    app::SessionEnd& end_;
    bool ended_ = false;
  } answering(platform.dialogs, end);
  platform::install(static_cast<platform::Dialogs*>(&answering));
  platform.dialogs.buttonAnswers = {0, 0};  // Keep Both
  app->Event_Activate();
  EXPECT_TRUE(rununtil([&] { return platform.lifecycle.quits > 0; }));
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
  ASSERT_EQ(platform.dialogs.questions.size(), 1u) << platform.dialogs.questions.back();
  EXPECT_EQ(platform.dialogs.captions[0], (std::vector<std::string>{"Keep Both", "Save As...", "Not Now"}));
  EXPECT_EQ(companyondisk(), "Today");
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    aside += e.path().filename().string().find("(other version ") != std::string::npos;
  EXPECT_EQ(aside, 1);
}

TEST_F(SessionEnding, TypedMileageDaysAreSavedAsYesSavesThem) {
  endwithday("Client", "12");
  EXPECT_EQ(platform.lifecycle.quits, 1);
  EXPECT_TRUE(platform.dialogs.questions.empty());
  vz::BigDataFork back;
  back.setStringValue(fakes::TempDir::read(file));
  EXPECT_EQ(back.mileage(31 + 2).miles_business(), 12);
  EXPECT_EQ(back.mileage(31 + 2).destination(), "Client");
}

TEST_F(SessionEnding, ADistanceStillInTheCellsEditorIsSaved) {
  CXM::period = 2;
  MileageDialog dialog;
  endwhileopen(dialog, [&] {
    QTableWidget* list = days(&dialog);
    list->item(2, 1)->setText("Client");
    list->setCurrentCell(2, 2);
    list->editItem(list->item(2, 2));
    auto* editor = list->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("12");
  });
  EXPECT_EQ(platform.lifecycle.quits, 1);
  vz::BigDataFork back;
  back.setStringValue(fakes::TempDir::read(file));
  EXPECT_EQ(back.mileage(31 + 2).miles_business(), 12);
}

TEST_F(SessionEnding, DaysTheCheckRefusesAreAskedAboutAndTheRunEndsAfterTheAnswer) {
  platform.dialogs.answers = {Answer::No};
  endwithday("Client", "10000");
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0], CXM::kMileageChangedWarning);
  EXPECT_EQ(platform.lifecycle.quits, 1);
  EXPECT_EQ(fakes::TempDir::read(file), ondisk) << "No drops them, as the window's Cancel does";
}

// The user answers the window's question and stays in it (Cancel; or Yes,
// which its check then refuses aloud): the request is over, nothing quits,
// and the boxes shown after that are the user's.
TEST_F(SessionEnding, AnAnswerThatStaysInTheWindowEndsTheRequest) {
  for (const Answer answer : {Answer::Cancel, Answer::Yes}) {
    SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "Cancel");
    platform.dialogs = {};
    platform.dialogs.answers = {answer};
    CXM::period = 2;
    MileageDialog dialog;
    bool over = false, stayed = false;
    QTimer::singleShot(0, &dialog, [&] {
      days(&dialog)->item(2, 2)->setText("12");  // and no destination
      end.request();
      over = rununtil([&] { return !end.ending(); });
      stayed = dialog.isVisible();
      platform::dialogs().message("Later");
      dialog.done(QDialog::Rejected);
    });
    dialog.exec();
    EXPECT_TRUE(over);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(platform.lifecycle.quits, 0);
    EXPECT_EQ(platform.dialogs.questions, std::vector<std::string>{CXM::kMileageChangedWarning});
    std::vector<std::string> shown = {"Later"};
    if (answer == Answer::Yes) shown.insert(shown.begin(), CXM::kDestinationBlankMessage);
    EXPECT_EQ(platform.dialogs.messages, shown);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(fakes::TempDir::read(file), ondisk);
  }
}

// The mileage window's save meets a file it cannot write: the ending says so
// on the terminal and goes on to the question about the change not on disk.
TEST_F(SessionEnding, ANoticeTheEndingMeetsGoesToTheTerminal) {
  readonly(true);
  platform.dialogs.buttonAnswers = {2};  // Drop Changes
  endwithday("Client", "12");
  EXPECT_EQ(platform.lifecycle.quits, 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Locked or Read-Only"), std::string::npos) << told[0];
  EXPECT_TRUE(platform.dialogs.messages.empty());
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("are not saved"), std::string::npos);
}

TEST_F(SessionEnding, ATypedNoteIsSavedAsYesSavesIt) {
  NotesDialog dialog;
  endwhileopen(dialog, [&] {
    dialog.findChild<QPlainTextEdit*>("NotesArea")->insertPlainText("Call the bank");
  });
  EXPECT_EQ(platform.lifecycle.quits, 1);
  vz::BigDataFork back;
  back.setStringValue(fakes::TempDir::read(file));
  EXPECT_EQ(back.notes(CXM::period - 1), "Call the bank");
}

TEST_F(SessionEnding, KeepingTheDocumentOpenEndsTheRequestAndTheRunGoesOn) {
  failedchange();
  end.request();
  ASSERT_TRUE(rununtil([&] { return !end.ending(); }));
  EXPECT_EQ(platform.lifecycle.quits, 0);
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  // A later end asks again.
  platform.dialogs.buttonAnswers = {2};
  end.request();
  ASSERT_TRUE(rununtil([&] { return platform.lifecycle.quits > 0; }));
  EXPECT_EQ(platform.dialogs.questions.size(), 2u);
}

}  // namespace
