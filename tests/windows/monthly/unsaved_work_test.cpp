// While changes are kept only in memory (a save failed, the user answered
// Not Now, the Locked Mode the program put the document in holds changes),
// the main window says so in its title and its indicator's accessible text,
// and Save Again beside the padlock saves them; the unlock question of that
// Locked Mode says why it came.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "ledger/leaving.h"
#include "platform/document_lock.h"
#include "platform/safe_file.h"
#include "support/controls.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using fixtures::WindowTest;
using fixtures::control;

class UnsavedWork : public WindowTest {
 protected:
  std::string file;

  void SetUp() override {
    WindowTest::SetUp();
    addentry(1, {.day = 5, .amount = 100});
    file = givefile();
    open(1);
    ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
    window->show();
  }
  void TearDown() override {
    readonly(false);
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    platform::documentLock().release();
    WindowTest::TearDown();
  }
  void readonly(bool on) const {
    if (!fs::exists(file)) return;
    fs::permissions(file, on ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
  }
  // The program waits for the user a moment: whatever changed shows.
  static void idle() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  QPushButton* saveagain() const { return control<QPushButton>(window, "SaveAgainButton"); }
  bool marked() const {
    return window->windowTitle().endsWith(QString::fromUtf8(" \u2014 changes not saved")) &&
           MonthlyWindow::indicatorText().find(", changes not saved") != std::string::npos &&
           control<QWidget>(window, "LockedFlagCanvas")->accessibleDescription().contains("changes not saved");
  }
  std::string company() const {
    vz::BigDataFork df;
    df.setStringValue(filebytes());
    return df.compname();
  }
};

TEST_F(UnsavedWork, AFailedSaveShowsUntilSaveAgainWritesIt) {
  EXPECT_FALSE(marked());
  EXPECT_FALSE(saveagain()->isVisible());
  readonly(true);
  CXM::mydf.setcompname("Desk");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
  idle();
  EXPECT_TRUE(marked()) << window->windowTitle().toStdString();
  EXPECT_TRUE(saveagain()->isVisible());
  EXPECT_TRUE(saveagain()->isEnabled());
  EXPECT_EQ(saveagain()->text(), "Save Again");

  // Still read-only: told again, still shown.
  platform.dialogs.messages.clear();
  saveagain()->click();
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_TRUE(marked());
  // Writable again: saved, and the mark and the button go.
  readonly(false);
  saveagain()->click();
  EXPECT_EQ(company(), "Desk");
  EXPECT_FALSE(marked());
  EXPECT_FALSE(saveagain()->isVisible());
  EXPECT_TRUE(window->windowTitle().endsWith("(Books-2021.cx10)")) << window->windowTitle().toStdString();
}

TEST_F(UnsavedWork, TheProgramsLockedModeShowsItsChangesAndSaveAgainUnlocks) {
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
  CXM::mydf.setcompname("Desk");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  ASSERT_TRUE(CXM::mydf.doclocked());
  idle();
  EXPECT_TRUE(marked());
  EXPECT_TRUE(saveagain()->isVisible());
  saveagain()->click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(company(), "Desk");
  EXPECT_FALSE(marked());
}

// In the user's own Locked Mode, which writes nothing, a change whose save
// failed before locking shows, but nothing offers to save it there.
TEST_F(UnsavedWork, TheUsersOwnLockedModeShowsTheMarkWithoutSaveAgain) {
  readonly(true);
  CXM::mydf.setcompname("Desk");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
  ASSERT_EQ(CXM::book().lock(), CXM::Result::Done);
  idle();
  EXPECT_TRUE(marked());
  EXPECT_FALSE(saveagain()->isVisible());
  // Trial changes alone are no unsaved work.
  readonly(false);
  ASSERT_EQ(CXM::book().unlock(CXM::Book::Unlock::KeepChanges), CXM::Result::Done);
  saveagain()->click();
  ASSERT_EQ(CXM::book().lock(), CXM::Result::Done);
  CXM::mydf.setcompname("Trial");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
  idle();
  EXPECT_FALSE(marked());
}

// The unlock question of the Locked Mode a lost hold put the document in
// says why it came; the user's own keeps its words.
TEST_F(UnsavedWork, TheUnlockQuestionSaysWhoEngagedTheLockedMode) {
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
  CXM::mydf.setcompname("Desk");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Failed);
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  platform.dialogs.buttonAnswers = {2};  // Cancel
  window->LockedFlagCanvas_MouseDown(10, 10);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  const std::string& asked = platform.dialogs.questions[0];
  EXPECT_EQ(asked, CXM::lostholdunlockquestion(platform::WriteFailure::CannotLock));
  EXPECT_EQ(asked.find("engaged"), std::string::npos);
  EXPECT_NE(asked.find("which Vazoduzaz Ave put it in because it cannot be locked against other copies"),
            std::string::npos)
      << asked;
  EXPECT_TRUE(CXM::mydf.doclocked());
}

}  // namespace
