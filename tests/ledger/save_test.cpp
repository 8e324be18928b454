// Saving the open document: what reaches the disk, what the user is told
// and what stays in memory, also when a save cannot go the usual way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/module_fixture.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/stopped_writes.h"

using namespace CXM;
using platform::testing::FailAt;
namespace fs = std::filesystem;

namespace {

// Where the change is after a failed save, and what lets the file take it:
// something to wait for or do ...
std::string keptonce(const char* once) {
  return std::string(" Your changes are kept in memory, and are saved with your next change (or with 'Save "
                     "Again', beside the padlock) once ") + once + ".";
}
// ... or nothing.  The version is kept for the next start meanwhile.
constexpr const char* kKeptOnly =
    " Your changes are kept in memory (and, should Vazoduzaz Ave end first, offered back from a copy in your "
    "data folder): as things stand this file cannot take them, so keep them in a backup copy with File > "
    "Backup Vazoduzaz Ave data...";

using Saving = fixtures::ModuleTest;

TEST_F(Saving, LockedModeRefusesEverySave) {
  initadf(mydf);
  mydf.setcompname("Oak Street Bakery");
  const std::string path = dir.file("Books.cx10");
  thedocfolderitem = path;
  ASSERT_EQ(saveeverything(), CXM::Result::Done);
  const std::string before = fakes::TempDir::read(path);
  docflag = 1;
  mydf.setdoclocked(true);
  mydf.setcompname("Changed while locked");
  theboxmodflag = true;

  EXPECT_EQ(saveeverything(), CXM::Result::Done);
  EXPECT_TRUE(lockedmodflag);
  EXPECT_TRUE(lockedfileindicatorflag);
  EXPECT_TRUE(theboxmodflag);
  EXPECT_EQ(fakes::TempDir::read(path), before);
}

TEST_F(Saving, SaveWithoutTargetOrFolder) {
  theboxmodflag = true;
  thedocfolderitem.reset();
  EXPECT_EQ(saveeverything(), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.beeps, 0);

  EXPECT_TRUE(platform.dialogs.messages.empty());

  thedocfolderitem = dir.file("missing-folder/Books.cx10");
  docflag = 1;
  EXPECT_EQ(saveeverything(), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" "
                "because its folder does not exist." + keptonce("its folder is back")});
  EXPECT_EQ(platform.lifecycle.quits, 0);
  EXPECT_TRUE(theboxmodflag);
}

TEST_F(Saving, AFailingWriteKeepsTheOldFileAndTheChange) {
  const std::string path = dir.write("Books.cx10", "old contents");
  thedocfolderitem = path;
  docflag = 1;
  theboxmodflag = true;
  for (auto step : {platform::testing::FailAt::Write, platform::testing::FailAt::Sync,
                    platform::testing::FailAt::Rename}) {
    platform::testing::failSafeWritesAt(step);
    EXPECT_EQ(saveeverything(), CXM::Result::Failed);
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    EXPECT_EQ(fakes::TempDir::read(path), "old contents");
  }
  ASSERT_EQ(platform.dialogs.messages.size(), 3u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because "
            "of an input/output error." + keptonce("the disk works again"));
  // The program goes on: every change is still in memory for the next save.
  EXPECT_EQ(platform.lifecycle.quits, 0);
  EXPECT_TRUE(theboxmodflag);
  EXPECT_FALSE(autosaveindicatorflag);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(Saving, ReadOnlyDocumentIsNotReplaced) {
  const std::string path = dir.write("Books.cx10", "old contents");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  thedocfolderitem = path;
  EXPECT_EQ(saveeverything(), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(fakes::TempDir::read(path), "old contents");
}

TEST_F(Saving, IndicatorsNeedAnOpenDocument) {
  showautosave();
  showlockedfile();
  EXPECT_FALSE(autosaveindicatorflag || lockedfileindicatorflag || lockedmodflag);
  EXPECT_EQ(platform.monthly.indicatorRepaints, 0);
  docflag = 1;
  showautosave();
  EXPECT_TRUE(autosaveindicatorflag);
  EXPECT_FALSE(lockedmodflag);
  showlockedfile();
  EXPECT_TRUE(lockedfileindicatorflag && lockedmodflag);
  EXPECT_EQ(platform.monthly.indicatorRepaints, 2);
}

TEST_F(Saving, SuccessfulSaveClearsPendingCheckMarks) {
  thedocfolderitem = dir.file("Books.cx10");
  theboxmodflag = true;
  EXPECT_EQ(saveeverything(), CXM::Result::Done);  // no document open: the New dialogs' first write
  EXPECT_FALSE(theboxmodflag);
  EXPECT_FALSE(autosaveindicatorflag);
}

class SaveFailures : public fixtures::ModuleTest {
 protected:
  void SetUp() override {
    initadf(mydf);
    mydf.setcompname("Before");
    path = dir.write("Books.cx10", mydf.StringValue());
    thedocfolderitem = path;
    docflag = 1;
    period = 1;
    // The change that is to be saved.
    mydf.setcompname("After");
    theboxmodflag = true;
  }
  void TearDown() override {
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::watchTemporaries({});
  }
  std::string ondisk() {
    BigDataFork df;
    df.setStringValue(fakes::TempDir::read(path));
    return df.compname();
  }
  size_t filesinfolder() {
    return size_t(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
  }

  std::string path;
};

TEST_F(SaveFailures, EachCaseSaysWhyAndKeepsTheChange) {
  const struct {
    const char* what;
    std::vector<FailAt> fail;
    int error;
    bool saved;
    std::string told;  // empty: nothing
  } cases[] = {
      {"no temporary can be made: written in place", {FailAt::Temporary}, EACCES, true, ""},
      {"no free inodes: written in place", {FailAt::Temporary}, ENOSPC, true, ""},
      {"neither a temporary nor in place, disk full", {FailAt::Temporary, FailAt::InPlace}, ENOSPC,
       false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because the "
       "disk is full." + keptonce("there is space on the disk again")},
      {"neither, no permission", {FailAt::Temporary, FailAt::InPlace}, EACCES, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because you "
       "do not have permission to write there." + keptonce("you may write to the file and its folder")},
      {"the temporary's write finds the disk full", {FailAt::Write}, ENOSPC, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because the "
       "disk is full." + keptonce("there is space on the disk again")},
      {"read-only disk at the rename", {FailAt::Rename}, EROFS, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because the "
       "disk is read-only." + keptonce("the disk may be written to")},
      {"sync fails", {FailAt::Sync}, EIO, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because of "
       "an input/output error." + keptonce("the disk works again")},
      // What a file system does not keep stops no save.
      {"no modes, owners, marks or sync here", {FailAt::Unsupported}, 0, true, ""},
      {"the same, written in place", {FailAt::Temporary, FailAt::Unsupported}, EACCES, true, ""},
      // Every failure names its own cause.
      {"a write the disk does not support", {FailAt::Write}, ENOSYS, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because the "
       "disk does not support a step that saving needs." + std::string(kKeptOnly)},
      {"the disk taken away at the rename", {FailAt::Rename}, ENODEV, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because the "
       "disk it lies on is no longer there." + keptonce("its disk is back")},
      {"the network share lost during the write", {FailAt::Write}, ECONNABORTED, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because the "
       "disk it lies on is no longer there." + keptonce("its disk is back")},
      {"an error of no known kind", {FailAt::Write}, EBADMSG, false,
       "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because of "
       "an unexpected error." + std::string(kKeptOnly)},
  };
  inplacetold = path;  // the word on saves in place has been said (see below)
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new file for each case, which the document's lock does not hold yet.
    fs::remove(path);
    platform::documentFile().close();
    BigDataFork before = mydf;
    before.setcompname("Before");
    dir.write("Books.cx10", before.StringValue());
    platform.dialogs.messages.clear();
    theboxmodflag = true;
    platform::testing::failSafeWritesAt(c.fail,
                                        c.error);
    const Result r = saveeverything();
    platform::testing::failSafeWritesAt(FailAt::None);
    EXPECT_EQ(r.done(), c.saved);
    EXPECT_EQ(ondisk(), c.saved ? "After" : "Before");
    EXPECT_EQ(mydf.compname(), "After");  // the change stays in memory either way
    EXPECT_EQ(theboxmodflag, !c.saved);
    if (c.told.empty())
      EXPECT_TRUE(platform.dialogs.messages.empty());
    else
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{c.told});
    EXPECT_EQ(platform.lifecycle.quits, 0);
    EXPECT_EQ(filesinfolder(), 1u);  // no temporary left behind
  }
  // Once the disk takes it again, the next save writes every change.
  EXPECT_EQ(saveeverything(), Result::Done);
  EXPECT_EQ(ondisk(), "After");
}

TEST_F(SaveFailures, OnlyAReadOnlyFileGetsTheLockedOrReadOnlyMessage) {
  // Refused by its permissions, even for a user who could write it anyway.
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(saveeverything(), Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\". "
                "Please check that you are not trying to modify a Locked or Read-Only File." +
                keptonce("the file is no longer locked or read-only")});
  EXPECT_EQ(ondisk(), "Before");
  EXPECT_EQ(platform.lifecycle.quits, 0);
}

TEST_F(SaveFailures, AFolderClosedToWritingStillSavesAWritableDocumentInPlace) {
  // The folder refuses a new file (as a folder closed to writing does, even
  // for root here), the document itself takes the bytes.  The first such
  // save says why, once.
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  const Result r = saveeverything();
  EXPECT_TRUE(r.done());
  EXPECT_EQ(ondisk(), "After");
  EXPECT_EQ(fs::file_size(path), kDocFileSize);
  mydf.setcompname("Again");
  EXPECT_TRUE(saveeverything().done());
  platform::testing::failSafeWritesAt(FailAt::None);
  EXPECT_EQ(ondisk(), "Again");
  // Each save knew the file as it wrote it: none took its own write for another program's.
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "The file \"Books.cx10\" cannot be saved the safe way (as a new file that takes "
                "its place once it is whole): no new file can be made in its folder, because you "
                "do not have permission to write there. It is saved by writing over it instead. "
                "During each such save a whole copy of it is kept in \"" +
                platform::safetyCopyFolder() +
                "\"; should Vazoduzaz Ave be stopped part-way, it offers you that copy the next "
                "time you open the document. To save it the safe way, move it to a folder you may "
                "write to."});
  // Each copy went once its save was done.
  EXPECT_TRUE(fs::is_empty(platform::safetyCopyFolder()));
  EXPECT_EQ(filesinfolder(), 1u);
}

TEST_F(SaveFailures, AVeryLongNameStillGetsATemporary) {
  // 250 bytes: a temporary named after the whole name would pass 255.
  const std::string name = std::string(240, 'n') + "-2021.cx10";
  path = dir.write(name, "old");
  thedocfolderitem = path;
  platform::testing::failSafeWritesAt(FailAt::InPlace, EIO);  // the temporary must do it
  std::string temp;
  platform::testing::watchTemporaries([&](const std::string& t) { temp = t; });
  EXPECT_EQ(saveeverything(), Result::Done);
  EXPECT_EQ(ondisk(), "After");
  EXPECT_LT(platform::fileNameOf(temp).size(), 80u);
}

TEST_F(SaveFailures, TheSavedFileKeepsItsModeOwnerAndGroup) {
  struct stat was {};
  // Also on a disk that refuses to change a new file's permissions (a
  // user-space mount): the new file is made with them.
  for (bool refused : {false, true}) {
    for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
      SCOPED_TRACE(std::to_string(mode) + (refused ? ", refused" : ""));
      if (refused) platform::testing::failSafeWritesAt(FailAt::Unsupported);
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      ASSERT_EQ(::stat(path.c_str(), &was), 0);
      mode_t whilewritten = 0;
      off_t sizewhilewatched = -1;
      platform::testing::watchTemporaries([&](const std::string& temp) {
        struct stat t {};
        ASSERT_EQ(::stat(temp.c_str(), &t), 0);
        whilewritten = t.st_mode & 07777;
        sizewhilewatched = t.st_size;
      });
      ASSERT_EQ(saveeverything(), Result::Done);
      platform::testing::watchTemporaries({});
      platform::testing::failSafeWritesAt(FailAt::None);
      // The user's alone until it takes the name (never more open than the
      // document), from before any byte; made with the document's mode
      // where the disk refuses to change it.
      EXPECT_EQ(whilewritten, refused ? mode : mode_t(0600));
      EXPECT_EQ(sizewhilewatched, 0);
      struct stat now {};
      ASSERT_EQ(::stat(path.c_str(), &now), 0);
      EXPECT_EQ(now.st_mode & 07777, mode);
      EXPECT_EQ(now.st_uid, was.st_uid);
      EXPECT_EQ(now.st_gid, was.st_gid);
    }
  }
  // A file in another of the user's groups keeps that group.
  gid_t groups[64];
  const int n = ::getgroups(64, groups);
  for (int i = 0; i < n; ++i) {
    if (groups[i] == ::getegid()) continue;
    ASSERT_EQ(::chown(path.c_str(), uid_t(-1), groups[i]), 0);
    ASSERT_EQ(saveeverything(), Result::Done);
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_gid, groups[i]);
    break;
  }
}

// A document with other names (hard links) is written where it is, so that
// every name shows each save; the user is told once why it is saved so.
TEST_F(SaveFailures, ADocumentWithOtherNamesKeepsThemAll) {
  const std::string other = dir.file("Books (shared).cx10");
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  for (const char* company : {"After", "Again"}) {
    SCOPED_TRACE(company);
    mydf.setcompname(company);
    ASSERT_EQ(saveeverything(), Result::Done);
    EXPECT_EQ(ondisk(), company);
    EXPECT_TRUE(fs::equivalent(path, other));
    EXPECT_EQ(fakes::TempDir::read(other), fakes::TempDir::read(path));
  }
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("has other names on its disk (hard links)"), std::string::npos);
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_TRUE(fs::is_empty(platform::safetyCopyFolder()));
}

// A temporary as a save of the document at `path` makes it: named so, the
// user's alone, and marked as the program's.
std::string leftover(fakes::TempDir& dir, const std::string& name, const std::string& bytes,
                     const std::string& path) {
  const std::string made = dir.write(name, bytes);
  EXPECT_EQ(::chmod(made.c_str(), 0600), 0);
  const int fd = ::open(made.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  platform::markTemporary(fd, platform::resolvedPath(path), platform::TemporaryStage::Made);
  ::close(fd);
  return made;
}

TEST_F(SaveFailures, TemporariesOfAKilledSaveAreRemovedNextTime) {
  // One left by a process that is gone, one of a save still running (this
  // process's, which marked it).
  const std::string gone = leftover(dir, ".Books.cx10.2147483646.vzt7", "half", path);
  const std::string running = leftover(dir, ".Books.cx10." + std::to_string(::getpid()) + ".vzt1", "busy", path);
  const std::string other = leftover(dir, ".Other.cx10.2147483646.vzt1", "not ours", dir.file("Other.cx10"));
  const std::string lookalike = dir.write(".Books.cx10.notes", "the user's");
  // A document of the user's named like a temporary: only the mark tells.
  const std::string named = dir.write(".Books.cx10.2147483646.vzt3", "the user's");

  // Opening the document clears what a killed save left.
  BigDataFork df;
  ASSERT_TRUE(readdocfile(df));
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(lookalike));
  EXPECT_TRUE(fs::exists(named));

  // So does a save.
  leftover(dir, ".Books.cx10.2147483646.vzt8", "half", path);
  ASSERT_EQ(saveeverything(), Result::Done);
  EXPECT_FALSE(fs::exists(dir.file(".Books.cx10.2147483646.vzt8")));
  EXPECT_TRUE(fs::exists(running));
}

}  // namespace
