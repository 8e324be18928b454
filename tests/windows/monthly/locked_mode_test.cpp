// The lock indicator's clicks: the questions they ask and the Book's lock and
// unlock commands they lead to (locked mode itself: tests/ledger/book_test).
#include <gtest/gtest.h>

#include "document/docfile.h"
#include "ledger/book_state.h"
#include "window_fixture.h"
#include "support/controls.h"

namespace {

using fixtures::WindowTest;
using Answer = platform::Dialogs::Answer;
using Window = platform::Launcher::Window;

// Sends clicks to the lock indicator with dialog answers scripted beforehand, then checks the
// questions asked, the document's lock state and the bytes of its file. The fixture starts from
// one saved entry in month 1 and keeps the file as it stood then, which is how a revert is told
// from a save. The answers must be set before the click that asks for them.
class LockedModeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    addentry(1, {.day = 5, .amount = 100, .comment = "Before"});
    givefile();
    open(1);
    (void)CXM::saveeverything();
    saved = filebytes();
  }

  void click() { window->LockedFlagCanvas_MouseDown(10, 10); }

  // Locks, then deletes the month's entries: the save that follows is refused.
  void lockAndChange() {
    // Locking comes first: a deletion made before it would not count as a change made in Locked
    // Mode, which the flag checked below stands for.
    ASSERT_EQ(CXM::book().lock(), CXM::Result::Done);
    ASSERT_EQ(CXM::book().deleteallentries(), CXM::Result::Done);
    ASSERT_TRUE(CXM::lockedmodflag);
  }

  std::string saved;
};

TEST_F(LockedModeTest, LockingAsksAndUnlockingWithoutRefusedSavesAsksNothing) {
  platform.dialogs.answers = {Answer::No};
  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0].rfind("Do you wish to temporarily LOCK this document?\n\nNote:", 0), 0u);

  platform.dialogs.answers = {Answer::Yes};
  click();
  EXPECT_TRUE(CXM::mydf.doclocked());
  EXPECT_EQ(MonthlyWindow::indicatorText(), "Locked");

  // The question count stays at 2, one for each earlier click on the unlocked document.
  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(platform.dialogs.questions.size(), 2u);
  EXPECT_EQ(MonthlyWindow::indicatorText().rfind("Unlocked", 0), 0u);
  // Nothing happens with no document open.
  window->Event_Close();
  click();
  EXPECT_EQ(platform.dialogs.questions.size(), 2u);
}

TEST_F(LockedModeTest, RefusedSavesAskToRevertSaveOrStayLocked) {
  lockAndChange();
  // Moves the strip off kind 0, so that finding 0 again after the revert proves the window was
  // reset.
  window->toggleTotalsKind();
  platform.dialogs.buttonAnswers = {2};
  click();
  EXPECT_EQ(platform.dialogs.questions.back().rfind(
                "Changes were made while in Locked Mode. How do you wish to proceed?", 0),
            0u);
  EXPECT_TRUE(CXM::mydf.doclocked());

  // Button 0 reverts: the deleted entry is back and the file still equals the bytes kept at the
  // start.
  platform.dialogs.buttonAnswers = {0};
  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_EQ(window->totalsKind(), 0) << "the reverted document is shown afresh";
  EXPECT_EQ(platform.launcher.closed, (std::vector<Window>{Window::Invoice, Window::Reports, Window::Check}));
  EXPECT_EQ(filebytes(), saved);

  show(1);
  lockAndChange();
  platform.dialogs.buttonAnswers = {1};
  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  // The file is read into a separate document, so these checks see what was written and not what
  // is in memory.
  vz::BigDataFork back;
  back.setStringValue(filebytes());
  EXPECT_FALSE(back.doclocked());
  EXPECT_EQ(back.stuff(CXM::getstuffindex(1, 0)).thetype(), 0);
}

}  // namespace
