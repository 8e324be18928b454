// Leaving the open document while a change of it is in memory only: the save
// is tried once more, and what the user answers when it still fails.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "ledger/leaving.h"
#include "platform/document_file.h"
#include "support/ledger_fixture.h"

namespace {

namespace fs = std::filesystem;
using CXM::Leave;
using CXM::Result;

std::string company(const std::string& bytes) {
  vz::BigDataFork df;
  df.setStringValue(bytes);
  return df.compname();
}

class Leaving : public fixtures::LedgerTest {
 protected:
  std::string file;
  std::string ondisk;  // the file's bytes before the change

  // A saved document whose file then turns read-only, and a change ("Desk")
  // whose save fails: the user has been told it is kept in memory.
  void SetUp() override {
    LedgerTest::SetUp();
    file = givefile();
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    ondisk = fakes::TempDir::read(file);
    readonly(true);
    CXM::mydf.setcompname("Desk");
    ASSERT_EQ(CXM::saveeverything(), Result::Failed);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    platform.dialogs.messages.clear();
  }
  void TearDown() override {
    readonly(false);
    platform::documentFile().close();
    LedgerTest::TearDown();
  }
  void readonly(bool on) const {
    fs::permissions(file, on ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
  }
};

TEST_F(Leaving, AFailedSaveIsAChangeNotOnDiskUntilASaveWritesIt) {
  EXPECT_TRUE(CXM::savefailedflag);
  // A backup that fails says nothing of the document's own file.
  readonly(false);
  ASSERT_EQ(CXM::saveeverything(), Result::Done);
  EXPECT_FALSE(CXM::savefailedflag);
  EXPECT_EQ(CXM::book().writebackup(dir.file("no-folder/copy.cx10")), Result::Failed);
  EXPECT_FALSE(CXM::savefailedflag);
}

TEST_F(Leaving, EachAnswerWhenTheSaveStillFails) {
  const struct {
    const char* name;
    std::deque<int> buttons;  // 0 Keep Open, 1 Back Up..., 2 Drop Changes
    std::optional<std::string> backup;
    Leave leave;
    size_t questions;
  } cases[] = {
      {"keep open", {0}, std::nullopt, Leave::Stay, 1},
      {"drop the change", {2}, std::nullopt, Leave::Go, 1},
      {"back up first", {1}, "Copy.cx10", Leave::Go, 1},
      {"backup cancelled, then keep open", {1, 0}, std::nullopt, Leave::Stay, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CXM::savefailedflag = true;
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers = c.buttons;
    platform.files.answers.clear();
    platform.files.answers.push_back(c.backup ? std::optional(dir.file(*c.backup)) : std::nullopt);

    EXPECT_EQ(CXM::mayleavedocument(), c.leave);
    ASSERT_EQ(platform.dialogs.questions.size(), c.questions);
    const std::string& question = platform.dialogs.questions[0];
    EXPECT_NE(question.find("\"Books-2021.cx10\""), std::string::npos) << question;
    EXPECT_NE(question.find("Locked or Read-Only"), std::string::npos) << question;
    EXPECT_TRUE(platform.dialogs.messages.empty()) << "the question gives the reason, once";
    EXPECT_EQ(fakes::TempDir::read(file), ondisk);
    // Kept open, the change is still owed to the file; let go (or backed up), it is not.
    EXPECT_EQ(CXM::savefailedflag, c.leave == Leave::Stay);
    EXPECT_EQ(CXM::docflag, 1) << "the caller closes the document";
    if (c.backup) { EXPECT_EQ(company(fakes::TempDir::read(dir.file(*c.backup))), "Desk"); }
  }
}

// File > Backup while the file cannot take the changes keeps them in the
// copy: the window and the way out name it, and closing loses nothing, so
// nothing says they are lost or offers to drop them.  A change made since is
// in no copy, and is asked about as before.
TEST_F(Leaving, ABackupTellsWhereTheChangesAreUntilTheNextChange) {
  const std::string backup = dir.file("Backup.cx10");
  platform.files.answers.push_back(backup);
  ASSERT_EQ(CXM::backupdocument(), Result::Done);
  EXPECT_TRUE(CXM::unsavedwork()) << "its file still lacks them";
  EXPECT_EQ(CXM::unsavedworknote(), "changes kept in the backup copy \"Backup.cx10\"");
  // A copy moved away (or written over) holds nothing for sure: the words
  // go back to the changes not saved, and come again with the copy.
  ASSERT_EQ(::rename(backup.c_str(), dir.file("Moved.cx10").c_str()), 0);
  EXPECT_EQ(CXM::unsavedworknote(), "changes not saved");
  ASSERT_EQ(::rename(dir.file("Moved.cx10").c_str(), backup.c_str()), 0);
  EXPECT_EQ(CXM::unsavedworknote(), "changes kept in the backup copy \"Backup.cx10\"");
  platform.dialogs.questions.clear();
  platform.dialogs.buttonAnswers = {0, 1};  // Keep Open, then Close
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  const std::string question = platform.dialogs.questions[0];
  EXPECT_NE(question.find("in the backup copy \"" + backup + "\""), std::string::npos) << question;
  EXPECT_EQ(question.find("lost"), std::string::npos) << question;
  EXPECT_EQ(question.find(CXM::kDropChanges), std::string::npos) << question;
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_EQ(company(fakes::TempDir::read(backup)), "Desk");
  EXPECT_EQ(fakes::TempDir::read(file), ondisk);

  // A change after the backup.
  CXM::savefailedflag = true;
  CXM::mydf.setcompname("Desk 2");
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  EXPECT_EQ(CXM::unsavedworknote(), "changes not saved");
  platform.dialogs.questions.clear();
  platform.dialogs.buttonAnswers = {0};
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("are lost if the document is closed now"), std::string::npos);
}

TEST_F(Leaving, TheSaveTriedAgainWritesTheChangeOnceTheFileCanBeWritten) {
  readonly(false);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(company(fakes::TempDir::read(file)), "Desk");
  EXPECT_FALSE(CXM::savefailedflag);
}

TEST_F(Leaving, NothingIsAskedWithNoChangeOwedOrForTheTrialsOfLockedMode) {
  CXM::savefailedflag = false;
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);

  // The user's own Locked Mode writes nothing and drops its trial changes at
  // the close, as always.
  ASSERT_EQ(CXM::book().lock(), Result::Done);
  CXM::mydf.setcompname("Trial");
  ASSERT_EQ(CXM::saveeverything(), Result::Done);
  ASSERT_TRUE(CXM::lockedmodflag);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);

  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_EQ(fakes::TempDir::read(file), ondisk);
}

// A change whose save failed before the user locked the document is no
// trial: it is asked about.
TEST_F(Leaving, AChangeWhoseSaveFailedBeforeLockingIsAskedAbout) {
  CXM::savefailedflag = true;
  CXM::savefailedreason = platform::WriteFailure::DiskFull;
  ASSERT_EQ(CXM::book().lock(), Result::Done);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0], CXM::unsavedchangesquestion(file, platform::WriteFailure::DiskFull));
}

TEST_F(Leaving, CheckMarksWhoseFirstSaveFailsAtTheCloseAreAskedAbout) {
  addentry(1, {.amount = 100});
  CXM::savefailedflag = false;
  ASSERT_EQ(CXM::book().setcheckmark(0, true), Result::Done);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);

  platform.dialogs.buttonAnswers = {2};
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_FALSE(CXM::theboxmodflag) << "dropped with the rest";
  ASSERT_EQ(CXM::book().closedocument(), Result::Done) << "the close writes nothing more";
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

// The Locked Mode the program puts a document in, whichever way it came,
// holds changes no save wrote, asked about as the document is left; the
// user's own Locked Mode holds trials, dropped as always.
class LockedModes : public fixtures::LedgerTest {
 protected:
  void TearDown() override {
    platform::testing::betweenOpenAndLock({});
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    (void)CXM::book().closedocument();
    LedgerTest::TearDown();
  }
};

TEST_F(LockedModes, TheProgramsLockedModeKeepsItsChangesForTheUserToDecide) {
  enum class Into { OpenedUnheld, LostAtASave, UsersOwn };
  enum class Change { Company, CheckMark };
  const struct {
    const char* what;
    Into into;
    Change change;
    bool asked;
  } cases[] = {
      {"opened where no lock holds it, a change", Into::OpenedUnheld, Change::Company, true},
      {"opened where no lock holds it, a check mark", Into::OpenedUnheld, Change::CheckMark, true},
      {"its hold lost at a save, a later change", Into::LostAtASave, Change::Company, true},
      {"the user's own, a change", Into::UsersOwn, Change::Company, false},
      {"the user's own, a check mark", Into::UsersOwn, Change::CheckMark, false},
  };
  const std::string path = dir.file("Books-2021.cx10");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CXM::mydf.setdoclocked(false);
    CXM::mydf.setcompname("Opened");
    if (CXM::numentriesinperiod(1) == 0) addentry(1, {.amount = 100});
    const std::string opened = CXM::mydf.StringValue();
    dir.write("Books-2021.cx10", opened);
    if (c.into == Into::OpenedUnheld) {
      // The file is replaced at every attempt to lock it.
      platform::testing::betweenOpenAndLock([&] {
        dir.write("again", fakes::TempDir::read(path));
        ASSERT_EQ(std::rename(dir.file("again").c_str(), path.c_str()), 0);
      });
    }
    ASSERT_EQ(CXM::book().opendocument(path), Result::Done);
    platform::testing::betweenOpenAndLock({});
    ASSERT_EQ(CXM::book().showmonth(1), Result::Done);
    if (c.into == Into::LostAtASave) {
      platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
      CXM::mydf.setcompname("Lost");
      ASSERT_EQ(CXM::saveeverything(), Result::Failed);
      platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    }
    if (c.into == Into::UsersOwn) { ASSERT_EQ(CXM::book().lock(), Result::Done); }
    ASSERT_TRUE(CXM::mydf.doclocked());
    if (c.change == Change::Company) {
      CXM::mydf.setcompname("Desk");
      ASSERT_EQ(CXM::saveeverything(), Result::Done) << "refused, as Locked Mode does";
    } else {
      ASSERT_EQ(CXM::book().setcheckmark(0, true), Result::Done);
    }
    platform.dialogs = {};

    EXPECT_EQ(CXM::mayleavedocument(), c.asked ? Leave::Stay : Leave::Go);
    ASSERT_EQ(platform.dialogs.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(platform.dialogs.captions[0], (std::vector<std::string>{"Keep Open", "Back Up...", "Drop Changes"}));
    }
    EXPECT_TRUE(fakes::TempDir::read(path) == opened) << "nothing written in Locked Mode";
    EXPECT_EQ(CXM::unsavedwork(), c.asked) << "the window shows what is kept only in memory";
    (void)CXM::book().closedocument();
  }
}

// Back Up... at the way out writes the copy and nothing else: no message,
// no save of the document's own file and no question after it (here its
// file was changed by another program while in Locked Mode).
TEST_F(LockedModes, BackUpAtTheWayOutWritesOnlyTheCopy) {
  const std::string path = dir.file("Books-2021.cx10");
  CXM::mydf.setcompname("Opened");
  dir.write("Books-2021.cx10", CXM::mydf.StringValue());
  ASSERT_EQ(CXM::book().opendocument(path), Result::Done);
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
  CXM::mydf.setcompname("Desk");
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  CXM::mydf.setcompname("Theirs");
  const std::string theirs = dir.write("theirs", CXM::mydf.StringValue());
  ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
  CXM::mydf.setcompname("Desk");
  const std::string ondisk = fakes::TempDir::read(path);
  platform.dialogs = {};
  platform.dialogs.buttonAnswers = {1};
  platform.files.answers = {dir.file("Copy.cx10")};

  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
  EXPECT_TRUE(fakes::TempDir::read(path) == ondisk);
  EXPECT_EQ(company(fakes::TempDir::read(dir.file("Copy.cx10"))), "Desk");
}

}  // namespace
