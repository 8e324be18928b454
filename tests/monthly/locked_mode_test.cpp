// Locking the document, refused saves, and the three ways out of locked mode.
#include <gtest/gtest.h>

#include "document/docfile.h"
#include "ledger/selection.h"
#include "window_fixture.h"
#include "support/controls.h"

namespace {

using fixtures::control;

using fixtures::WindowTest;
using Answer = platform::Dialogs::Answer;
using Window = platform::Launcher::Window;

// Every test starts from an unlocked document with one entry, month 1 open and its file just
// saved. Comparing the file with `saved` then tells whether anything was written since.
class LockedModeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    addentry(1, {.day = 5, .amount = 100, .comment = "Before"});
    givefile();
    open(1);
    (void)CXM::saveeverything();
    // Read only after the save, so that these bytes are what the program itself writes for this
    // state.
    saved = filebytes();
  }

  // One handler serves both ways: it locks an unlocked document and unlocks a locked one. Answers
  // must be queued before the call.
  void click() { window->LockedFlagCanvas_MouseDown(10, 10); }

  // Locks, then deletes the entry: the save that follows is refused.
  void lockAndChange() {
    platform.dialogs.answers = {Answer::Yes};
    click();
    ASSERT_TRUE(CXM::mydf.doclocked());
    select(0);
    // Deleting asks a question of its own, so lockAndChange leaves two questions on record.
    platform.dialogs.answers = {Answer::Yes};
    control<QPushButton>(window, "DeleteItemButton")->click();
    ASSERT_EQ(CXM::numentries, 0);
  }

  std::string saved;
};

TEST_F(LockedModeTest, LockingAsksAndUnlockingWithoutSavesAsksNothing) {
  platform.dialogs.answers = {Answer::No};
  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0].rfind("Do you wish to temporarily LOCK this document?\n\nNote:", 0), 0u);

  platform.dialogs.answers = {Answer::Yes};
  click();
  EXPECT_TRUE(CXM::mydf.doclocked());
  // mydf2 is the copy to go back to, taken without the lock; reverting to it therefore also
  // unlocks.
  EXPECT_FALSE(CXM::mydf2.doclocked());
  EXPECT_EQ(CXM::mydf2.stuff(CXM::getstuffindex(1, 0)).thecomment(), "Before");
  EXPECT_FALSE(CXM::lockedmodflag);

  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  // The count stays at 2, from the refused and the accepted lock: with no save refused in between,
  // unlocking has nothing to ask.
  EXPECT_EQ(platform.dialogs.questions.size(), 2u);
  EXPECT_EQ(filebytes(), saved);
}

TEST_F(LockedModeTest, RefusedSavesThenRevertBringsBackTheSnapshot) {
  lockAndChange();
  EXPECT_EQ(filebytes(), saved);
  EXPECT_TRUE(CXM::lockedmodflag);
  // Moves the totals off kind 0, so that the return to 0 below can be seen as part of the revert.
  window->toggleTotalsKind();

  platform.dialogs.buttonAnswers = {0};
  click();
  EXPECT_EQ(platform.dialogs.questions.back().rfind(
                "Changes were made while in Locked Mode. How do you wish to proceed?", 0),
            0u);
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_EQ(entry(1, 0).thecomment(), "Before");
  EXPECT_EQ(window->totalsKind(), 0);
  EXPECT_EQ(platform.launcher.closed, (std::vector<Window>{Window::Invoice, Window::Reports, Window::Check}));
  EXPECT_EQ(filebytes(), saved);
}

TEST_F(LockedModeTest, SaveChangesWritesTheRecordUnlocked) {
  lockAndChange();
  platform.dialogs.buttonAnswers = {1};
  click();
  EXPECT_FALSE(CXM::mydf.doclocked());
  vz::BigDataFork back;
  back.setStringValue(filebytes());
  EXPECT_FALSE(back.doclocked());
  // Type 0 in the first slot shows that the deletion made while locked reached the file.
  EXPECT_EQ(back.stuff(CXM::getstuffindex(1, 0)).thetype(), 0);
  // Unlike a revert, keeping the changes closes no other window.
  EXPECT_TRUE(platform.launcher.closed.empty());
}

TEST_F(LockedModeTest, CancelStaysLockedAndClosingDropsTheChanges) {
  lockAndChange();
  platform.dialogs.buttonAnswers = {2};
  click();
  EXPECT_TRUE(CXM::mydf.doclocked());
  click();  // asks again
  // Four questions: the lock, the deletion, and one for each of the two clicks.
  EXPECT_EQ(platform.dialogs.questions.size(), 4u);

  // Pending check marks are not written while locked either.
  addentry(1, {.amount = 7});
  show(1);
  // The tick is still pending when the window closes, and closing must not write it or the new
  // entry.
  tick(0, true);
  window->Event_Close();
  EXPECT_EQ(filebytes(), saved);
  EXPECT_EQ(CXM::docflag, 0);
  // Nothing happens with no document open.
  click();
  EXPECT_EQ(platform.dialogs.questions.size(), 4u);
}

}  // namespace
