// Saves that have to write the document over in place (no new file can be
// made in its folder): killed at any moment, they leave either a whole
// document or a whole safety copy that the next open offers back; and what
// that offer does with each answer.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fcntl.h>


#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/xxhash_inline.h"
#include "support/file_identity.h"
#include "support/other_users.h"
#include "support/unfinished_saves.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "platform/dateformat.h"
#include "platform/document_file.h"
#include "platform/known_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/stopped_writes.h"

using namespace CXM;
using platform::testing::FailAt;
using Answer = platform::Dialogs::Answer;
namespace fs = std::filesystem;

namespace {

class UnfinishedSaves : public fixtures::OpenDocumentSaveTest {
 protected:
  void TearDown() override {
    platform::testing::watchTemporaries({});
    platform::testing::watchInPlaceWrites({});
    platform::testing::copyFolderLocks(true);
    OpenDocumentSaveTest::TearDown();
  }

  // Opens `path` afresh, answering its question Keep Both: true when it opened.
  bool openkeepingboth(const std::string& path) {
    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {1};  // Keep Both
    docflag = 0;
    return book().opendocument(path).done();
  }

  // Saves mydf in a child process that ends itself with SIGKILL as it first
  // syncs: true when it was killed.
  static bool savekilledsyncing() {
    const pid_t child = ::fork();
    if (child == 0) {
      platform::testing::whileSyncing([](const std::string&) { ::raise(SIGKILL); });
      (void)saveeverything();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
  }

  // Saves mydf in a child process that ends itself with SIGKILL at the
  // `at`-th step of the save it reaches (the safety copy's temporaries, then
  // each step of the write in place).  True when it was killed, false when
  // the save finished first.  `inchild` runs first in the child (false: it
  // could not do its part).
  static bool savekilledat(int at, const std::function<bool()>& inchild) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (inchild && !inchild()) ::_exit(3);
      int steps = 0;
      auto step = [&] {
        if (steps++ == at) ::raise(SIGKILL);
      };
      platform::testing::watchTemporaries([&](const std::string&) { step(); });
      platform::testing::watchInPlaceWrites([&](platform::testing::InPlaceStep, size_t) { step(); });
      ::_exit(saveeverything().done() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed in the child";
    return false;
  }

  // Kills a save at every step in turn; after each, the document is whole
  // (old or new) or a whole copy of the new one is kept, and opening the
  // document (answering Yes to any offer) gives a whole document, with no
  // copy and nothing else left.  `asuser` (true, then false) surrounds the
  // open, for a save made as another user.  Gives the number of steps.
  int killateverystep(const std::function<bool()>& inchild,
                      const std::function<void(bool)>& asuser = {}) {
    int at = 0;
    for (; at < 100; ++at) {
      SCOPED_TRACE("killed at step " + std::to_string(at));
      mydf.setStringValue(after);
      docflag = 1;
      const bool killed = savekilledat(at, inchild);
      if (asuser) asuser(true);
      const std::string ondisk = fakes::TempDir::read(path);
      const auto copies = fixtures::copiesof(path);
      const bool whole = ondisk == before || ondisk == after;
      const bool copywhole = copies.size() == 1 && fakes::TempDir::read(copies[0].path) == after;
      EXPECT_TRUE(whole || copywhole) << ondisk.size() << " bytes on disk, " << copies.size()
                                      << " copies";
      if (!killed) {
        EXPECT_EQ(ondisk, after);
        EXPECT_TRUE(copies.empty());
      }
      // Opened again, as the next start of the program would.
      docflag = 0;
      platform.dialogs.questions.clear();
      platform.dialogs.messages.clear();
      platform.dialogs.answers = {Answer::Yes};
      EXPECT_TRUE(book().opendocument(path).done());
      const std::string opened = fakes::TempDir::read(path);
      EXPECT_EQ(platform.dialogs.questions.size(), copywhole && ondisk != after ? 1u : 0u);
      EXPECT_EQ(opened, copywhole ? after : ondisk);
      EXPECT_TRUE(fixtures::copiesof(path).empty());
      // Nothing a killed save left stays in the data folder once the
      // document has been opened again.
      EXPECT_TRUE(!fs::exists(platform::safetyCopyFolder()) || fs::is_empty(platform::safetyCopyFolder()));
      platform::documentFile().close();
      if (asuser) asuser(false);
      dir.write("Books.cx10", before);
      if (!killed) break;
    }
    return at;
  }

};

// The moments of a write in place: the copy's record and the copy (each
// while its temporary is written), the copy kept, seven parts of the
// document, the document cut to length, synced, and the copy removed.
constexpr int kInPlaceSteps = 13;

TEST_F(UnfinishedSaves, AKillAtAnyStepOfAWriteInPlaceLeavesAWholeDocumentOrItsCopy) {
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  EXPECT_EQ(killateverystep({}), kInPlaceSteps);
}

// A save in place killed after two of its seven parts, then the data folder
// removed with the whole copy it kept: the document, half new and half old,
// knows it from its own mark, and its opening says it is torn and what may
// be missing, never only that values were set right.  Whole again, it says
// nothing.
TEST_F(UnfinishedSaves, ATornSaveInPlaceIsToldWhateverBecameOfTheDataFolder) {
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  mydf.setStringValue(after);
  docflag = 1;
  ASSERT_TRUE(savekilledat(5, {}));
  const std::string torn = fakes::TempDir::read(path);
  ASSERT_TRUE(torn != before && torn != after);
  fs::remove_all(platform::safetyCopyFolder());
  platform::testing::failSafeWritesAt(FailAt::None);
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "opened again" : "opened first");
    docflag = 0;
    platform.dialogs = {};
    EXPECT_TRUE(book().opendocument(path).done());
    bool said = false;
    for (const std::string& m : platform.dialogs.messages) {
      said = said || m.find("So the document is torn") != std::string::npos;
      EXPECT_EQ(m.find("which were set right"), std::string::npos) << m;
    }
    EXPECT_EQ(said, !again);
    (void)book().closedocument();
    platform::documentFile().close();
  }
}

TEST_F(UnfinishedSaves, AFolderTheUserMayNotWriteToAsARealUser) {
  // Root may write to any folder: the save then runs as "nobody".
  std::function<bool()> dropprivileges;
  std::function<void(bool)> asuser;
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "running as root and there is no user \"nobody\" to run the save as";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // The folders down to the document may be passed through, not written;
    // the document and the user's data folder are the user's own.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(userdata.path().c_str(), 0700), 0);
    ASSERT_EQ(::chown(userdata.path().c_str(), uid, gid), 0);
    for (fs::path p = dir.path().parent_path(); p != p.root_path(); p = p.parent_path()) {
      struct stat st {};
      if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0)
        GTEST_SKIP() << p << " cannot be passed through by \"nobody\"";
    }
    dropprivileges = [uid, gid] {
      return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
    };
    // The copies are the user's own: the next run, opening the document, is
    // that user too.
    asuser = [uid, gid](bool become) {
      if (become) {
        ASSERT_EQ(::setegid(gid), 0);
        ASSERT_EQ(::seteuid(uid), 0);
      } else {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
      }
    };
  } else {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  }
  EXPECT_EQ(killateverystep(dropprivileges, asuser), kInPlaceSteps);
  EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "Books.cx10");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(UnfinishedSaves, NoSafetyCopyMeansNoWriteInPlace) {
  // The data folder cannot be made: a file stands where it would be.
  platform.folders.data = dir.write("not-a-folder", "") + "/vazoduzaz-ave";
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  theboxmodflag = true;
  EXPECT_EQ(saveeverything(), Result::Failed);
  EXPECT_EQ(fakes::TempDir::read(path), before);
  EXPECT_TRUE(theboxmodflag);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" "
                "because no new file can be made in its folder and no safety copy of it could be "
                "kept in your data folder. Your changes are kept only in memory: as things stand this "
                "file cannot take them, so keep them in a backup copy with File > Backup Vazoduzaz Ave "
                "data..."});
}

// A document with other names is written in place for them; without a
// safety copy it is not, and the message says why it had to be in place.
TEST_F(UnfinishedSaves, AHardLinkedDocumentWithoutASafetyCopyIsToldSo) {
  platform.folders.data = dir.write("not-a-folder", "") + "/vazoduzaz-ave";
  ASSERT_EQ(::link(path.c_str(), dir.file("Books (other name).cx10").c_str()), 0);
  theboxmodflag = true;
  EXPECT_EQ(saveeverything(), Result::Failed);
  EXPECT_EQ(fakes::TempDir::read(path), before);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find(
                "because it has other names (hard links), so it must be written over where it is, and no safety "
                "copy of it could be kept in your data folder first."),
            std::string::npos)
      << platform.dialogs.messages[0];
}

using fixtures::leavecopy;

// The folder of a copy; the record beside the copy in it.
fs::path folderof(const std::string& copy) { return fs::path(copy).parent_path(); }
fs::path recordof(const std::string& copy) { return folderof(copy) / "unfinished-save.record"; }

// Writes a file's bytes over it in place: the same file, written anew.
void rewrite(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

constexpr int kNobody = 65534;

TEST_F(UnfinishedSaves, WhatTheOfferDoesWithEachCopy) {
  BigDataFork other;
  initadf(other);
  other.setfiscalyear(2021);
  other.setcompname("Other");
  const std::string otherdoc = dir.write("Other.cx10", other.StringValue());
  other.setnotes(11, "Other's change");
  const std::string otherafter = other.StringValue();
  BigDataFork damaged;
  damaged.setStringValue(after);
  damaged.stuff(0).setthetype(1);
  damaged.stuff(0).settheday(0);  // a day no writer produces
  BigDataFork pens;
  pens.setStringValue(before);
  pens.setcompname("Pens");
  pens.setnotes(11, "Saved since");
  const std::string saved = pens.StringValue();
  // The file as the killed save left it: its first blocks written.
  const std::string torn = after.substr(0, 256 * 1024) + before.substr(256 * 1024);
  const std::string asleft =
      "Vazoduzaz Ave did not finish writing over the document \"Books.cx10\", so the "
      "document may be damaged. A whole copy of what it was saving was kept as \"";
  // Yes keeps the document as it is then beside it, under another version's name.
  const std::string aside = platform::otherVersionName(platform::resolvedPath(path));
  const std::string asleftend = "\".\n\nPut that copy back in place of the document? Yes will " +
                                keepbothwords("the copy", path, aside) +
                                "; No opens the document as it is and keeps the copy (you will be asked again the next "
                                "time you open the document); Cancel opens nothing.";
  enum Doc { Untouched, Torn, SavedSince, Replaced };  // the document when it is opened
  enum Plant { Nothing, CopyIsALink, RecordIsALink, CopyOfAnotherUser, FolderOpenToOthers };
  const struct {
    const char* what;
    std::string copied;  // what the copy holds
    Doc doc;
    Plant plant;
    std::vector<Answer> answers;
    std::vector<int> buttons;
    int asked;            // 0: nothing, 1: as the save left it
    bool opened;
    std::string ondisk;   // the document afterwards
    bool copystays;
  } cases[] = {
      {"untouched: Yes puts the copy back", after, Untouched, Nothing, {Answer::Yes}, {}, 1, true, after, false},
      {"untouched: No opens it as it is", after, Untouched, Nothing, {Answer::No}, {}, 1, true, before, true},
      {"untouched: Cancel opens nothing", after, Untouched, Nothing, {Answer::Cancel}, {}, 1, false, before, true},
      {"torn: Yes puts the copy back", after, Torn, Nothing, {Answer::Yes}, {}, 1, true, after, false},
      {"torn: No keeps the copy", after, Torn, Nothing, {Answer::No}, {}, 1, true, torn, true},
      {"saved since (or another book): told, not offered", after, SavedSince, Nothing, {}, {}, 0, true, saved, true},
      {"equal to the document: goes without a word", before, Untouched, Nothing, {}, {}, 0, true, before, false},
      {"cut short: no document", after.substr(0, 1000), Untouched, Nothing, {}, {}, 0, true, before, true},
      {"another version", std::string(4, '\0') + after.substr(4), Untouched, Nothing, {}, {}, 0, true, before, true},
      {"a damaged entry", damaged.StringValue(), Untouched, Nothing, {}, {}, 0, true, before, true},
      {"a new file at the path holding what the save found: offered", after, Replaced, Nothing, {Answer::Yes}, {}, 1, true, after, false},
      {"the copy is a link", after, Untouched, CopyIsALink, {}, {}, 0, true, before, true},
      {"the record is a link", after, Untouched, RecordIsALink, {}, {}, 0, true, before, true},
      {"the copy is another user's", after, Untouched, CopyOfAnotherUser, {}, {}, 0, true, before, true},
      {"its folder is open to others", after, Untouched, FolderOpenToOthers, {}, {}, 0, true, before, true},
  };
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.plant == CopyOfAnotherUser && !fakes::othersCanBeMade()) {
      passedby = true;
      continue;
    }
    dir.write("Books.cx10", before);
    const std::string copy = leavecopy(path, c.copied);
    ASSERT_FALSE(copy.empty());
    const std::string othercopy = leavecopy(otherdoc, otherafter);  // never offered for Books
    switch (c.doc) {
      case Untouched: break;
      case Torn: rewrite(path, torn); break;
      case SavedSince: rewrite(path, saved); break;
      case Replaced: {
        // Another file of the same name takes the path.
        const std::string other = dir.write("Books.new", before);
        fs::rename(other, path);
        break;
      }
    }
    const std::string planted = dir.write("planted.cx10", after);
    switch (c.plant) {
      case Nothing: break;
      case CopyIsALink:
        fs::remove(copy);
        fs::create_symlink(planted, copy);
        break;
      case RecordIsALink: {
        const std::string record = dir.write("planted.record", fakes::TempDir::read(recordof(copy)));
        fs::remove(recordof(copy));
        fs::create_symlink(record, recordof(copy));
        break;
      }
      case CopyOfAnotherUser: ASSERT_EQ(::chown(copy.c_str(), kNobody, kNobody), 0); break;
      case FolderOpenToOthers: fs::permissions(folderof(copy), fs::perms::others_write, fs::perm_options::add); break;
    }
    const std::string document = fakes::TempDir::read(path);
    platform.dialogs.questions.clear();
    platform.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    platform.dialogs.buttonAnswers.assign(c.buttons.begin(), c.buttons.end());
    docflag = 0;
    EXPECT_EQ(book().opendocument(path).done(), c.opened);
    EXPECT_EQ(docflag, c.opened ? 1 : 0);
    ASSERT_EQ(platform.dialogs.questions.size(), c.asked ? 1u : 0u);
    if (c.asked == 1) {
      EXPECT_EQ(platform.dialogs.questions[0], asleft + copy + asleftend);
    }
    if (c.doc == SavedSince) {
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      EXPECT_NE(platform.dialogs.messages[0].find("kept as \"" + copy + "\""), std::string::npos)
          << platform.dialogs.messages[0];
      platform.dialogs.messages.clear();
    }
    // Put back, the document as it was is kept beside it.
    EXPECT_EQ(fs::exists(aside), c.asked == 1 && c.answers == std::vector<Answer>{Answer::Yes});
    if (fs::exists(aside)) {
      EXPECT_TRUE(fakes::TempDir::read(aside) == document) << "kept beside it as it was";
      fs::remove(aside);
    }
    const std::string ondisk = c.ondisk == before ? document : c.ondisk;
    EXPECT_TRUE(fakes::TempDir::read(path) == ondisk) << "the document is not what it should be";
    if (c.opened) {
      EXPECT_TRUE(mydf.StringValue() == ondisk);
    }
    EXPECT_EQ(fs::exists(fs::symlink_status(copy)), c.copystays);
    if (c.plant == Nothing) {
      EXPECT_EQ(fixtures::copiesof(path).size(), c.copystays ? 1u : 0u);
    }
    EXPECT_TRUE(fs::exists(othercopy));
    // Nothing planted was written through or removed.
    EXPECT_TRUE(fakes::TempDir::read(planted) == after);
    platform::documentFile().close();
    fs::remove_all(platform::safetyCopyFolder());
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("another user's copy is made with chown");
  }
}

// A temporary as a save of the document `document` leaves it, named as the
// program names its own, the user's alone (0600), holding `holds` and marked
// `stage` by the program (for the document and this file) with the hash of
// `marked`, and with what the document held as its save found it (`was`;
// by default what it holds now).
std::string leavetemporary(fakes::TempDir& dir, const std::string& name, const std::string& document,
                           const std::string& holds, platform::TemporaryStage stage, const std::string& marked,
                           const platform::FileIdentity* replaces = nullptr,
                           std::optional<uint64_t> was = std::nullopt) {
  const std::string temp = dir.write(name, holds);
  EXPECT_EQ(::chmod(temp.c_str(), 0600), 0);
  const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  if (!was && fs::exists(document)) was = platform::fingerprintOf(fakes::TempDir::read(document));
  platform::markTemporary(fd, platform::resolvedPath(document), stage, marked, std::nullopt, replaces, was);
  ::close(fd);
  return temp;
}

// The document at `path`, holding `holds`, as an earlier version of the
// program left every document it saved: the user's alone, still carrying
// its save's mark.
void markasearlierversionsdid(const std::string& path, const std::string& holds) {
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  const XXH128_hash_t h = XXH3_128bits(holds.data(), holds.size());
  char hash[33];
  std::snprintf(hash, sizeof hash, "%016llx%016llx", static_cast<unsigned long long>(h.high64),
                static_cast<unsigned long long>(h.low64));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  const std::string mark = "vazoduzaz-ave temporary 2\nstage synced\ninode " + std::to_string(st.st_ino) +
                           "\nborn 0\nbytes " + hash + "\ndocument " + platform::resolvedPath(path);
  ASSERT_EQ(::setxattr(path.c_str(), "user.vazoduzaz-ave.temporary", mark.data(), mark.size(), 0), 0);
}

// A save stopped before its new file took the document's name left that file
// beside the document.  Written whole (after its last byte, with the hash of
// what it wrote) or synced too, it holds the user's newest version: no save
// removes it, and the next opening keeps it and offers it.  Cut off while
// written ("1"), torn (its bytes lack the hash its mark gives: a power cut
// took part of them), or holding what the document holds, it goes without a
// word.  A whole one is known by its hash whenever it was left: a power cut
// that takes the synced mark after the sync leaves it offered.  An earlier
// version's mark (its hash, and a seal whose key is no longer kept) is
// taken on the file alone, the user's alone, and told so; a mark of no form
// the program knows is never taken: never offered, never removed.
TEST_F(UnfinishedSaves, AWholeNewVersionAStoppedSaveLeftIsOfferedNeverRemoved) {
  enum Mark { Made, Written, WrittenTorn, Synced, Unknown, Earlier, EarlierTorn };
  const struct {
    Mark mark;
    bool newer;    // it holds the user's version, not the file's
    bool offered;
  } cases[] = {{Made, true, false},     {Written, true, true},  {WrittenTorn, true, false}, {Synced, true, true},
               {Unknown, true, false},  {Synced, false, false}, {Written, false, false},    {Earlier, true, true},
               {EarlierTorn, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.mark)) + (c.newer ? " newer" : " the same"));
    dir.write("Books.cx10", before);
    const std::string holds = c.newer ? after : before;
    const std::string name = ".Books.cx10.2147483646.vzt1";
    using Stage = platform::TemporaryStage;
    const bool earlier = c.mark == Earlier || c.mark == EarlierTorn;
    const std::string leftover =
        c.mark == Unknown || earlier
            ? dir.write(name, holds)
            : leavetemporary(dir, name, path, holds,
                             c.mark == Made ? Stage::Made : c.mark == Synced ? Stage::Synced : Stage::Written,
                             c.mark == WrittenTorn ? holds + "the rest" : holds);
    if (c.mark == Unknown) {
      ASSERT_EQ(::setxattr(leftover.c_str(), "user.vazoduzaz-ave.temporary", "3", 1, 0), 0);
    }
    if (earlier) {
      ASSERT_EQ(::chmod(leftover.c_str(), 0600), 0);
      const std::string hashed = c.mark == EarlierTorn ? holds + "the rest" : holds;
      char mark[100];
      std::snprintf(mark, sizeof mark, "3%016llx/%064d",
                    static_cast<unsigned long long>(XXH3_64bits(hashed.data(), hashed.size())), 7);
      ASSERT_EQ(::setxattr(leftover.c_str(), "user.vazoduzaz-ave.temporary", mark, std::strlen(mark), 0), 0);
    }
    // Its save ran a while ago: the offer dates the version by it.
    const timespec savedat[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), savedat, AT_SYMLINK_NOFOLLOW), 0);
    const bool cutoff = c.mark == Made || c.mark == WrittenTorn || c.mark == EarlierTorn;
    // Past the clock's tick, so that the file the save makes is born after it.
    ::usleep(20000);
    // A save meets it first: only one cut off goes.
    docflag = 1;
    thedocfolderitem = path;
    mydf.setStringValue(before);
    ASSERT_TRUE(saveeverything().done());
    EXPECT_EQ(fs::exists(leftover), !cutoff);

    platform.dialogs = {};
    docflag = 0;
    ASSERT_TRUE(book().opendocument(path).done());
    EXPECT_EQ(fs::exists(leftover), c.mark == Unknown);
    const auto kept = fixtures::copiesof(path, platform::CopyKind::WaitingVersion);
    EXPECT_EQ(platform.dialogs.questions.empty(), !c.offered);
    ASSERT_EQ(kept.size(), c.offered ? 1u : 0u);
    if (c.offered) {
      EXPECT_TRUE(platform::readSafetyCopy(kept[0], kDocFileSize + 1).data == after);
      const std::string& asked = platform.dialogs.questions[0];
      // Dated by its save; a save made since tells nothing of which is
      // newer: both hold the same entries.
      EXPECT_NE(asked.find(earlier ? "a version of it saved on " + platform::momentText(1600000000) +
                                         " by an earlier version of Vazoduzaz Ave was found beside the document"
                                   : "it saved a version of it on " + platform::momentText(1600000000) +
                                         ", but the save did not finish"),
                std::string::npos)
          << asked;
      EXPECT_NE(asked.find("Which of the two is newer is not known from what they hold."), std::string::npos) << asked;
      EXPECT_EQ(asked.find("waited for your answer"), std::string::npos);
    }
    (void)book().closedocument();
    for (const auto& copy : kept) platform::removeSafetyCopy(copy);
    fs::remove(leftover);
  }
}

// A file at a temporary's name is the user's unfinished save only when the
// program made it, for this document, and only the user could have written
// it: the user's own, with one name and no right for others to write it
// (reading proves nothing), carrying its mark (copied with it, as a restore
// does, it is told as found there).  Another user's file (his own document,
// with a mark any owner may write) or a temporary of another document whose
// name starts with the same 40 bytes is never offered, never moved into
// the user's folders, and left as it is; the user's own that others may
// write, or with a second name, is never offered either, but put in sight
// under another version's name and told.
TEST_F(UnfinishedSaves, OnlyTheUsersOwnTemporaryOfThisDocumentIsOffered) {
  const std::string stem = "Harbour Street Joinery and Cabinet Makers Consulting";
  const std::string draft = dir.write(stem + " (draft).cx10", before);
  const std::string final = dir.write(stem + " (final).cx10", before);
  ASSERT_EQ(fs::path(draft).filename().string().substr(0, 40), fs::path(final).filename().string().substr(0, 40));
  // The temporaries' names start with the first 40 bytes of the document's.
  const std::string prefix = "." + fs::path(final).filename().string().substr(0, 40) + ".";
  using Stage = platform::TemporaryStage;
  enum Plant { Own, Others, CopiedMark, FolderMoved, OtherDocument, ReadableByOthers, WritableByGroup, SecondName };
  const struct {
    const char* what;
    Plant plant;
    bool offered;
    bool insight;  // not offered, but put in sight and told
  } cases[] = {
      {"the user's own, made for it", Own, true, false},
      {"another user's, marked as the program marks its own", Others, false, false},
      {"the user's file given a copied mark", CopiedMark, true, false},
      {"the user's own, marked for the document in its folder's former place", FolderMoved, true, false},
      {"another document's, its name starting alike", OtherDocument, false, false},
      {"the user's own, readable by others", ReadableByOthers, true, false},
      {"the user's own, writable by its group", WritableByGroup, false, true},
      {"the user's own, with a second name", SecondName, false, true},
  };
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.plant == Others && !fakes::othersCanBeMade()) {
      passedby = true;
      continue;
    }
    const std::string name = prefix + "2147483646.vzt1";
    std::string leftover;
    switch (c.plant) {
      case Own: leftover = leavetemporary(dir, name, final, after, Stage::Synced, after); break;
      case Others:
        leftover = leavetemporary(dir, name, final, after, Stage::Synced, after);
        ASSERT_EQ(::chown(leftover.c_str(), 65534, 65534), 0);
        break;
      case CopiedMark: {
        const std::string made = leavetemporary(dir, prefix + "2147483645.vzt1", final, after, Stage::Synced, after);
        // The mark names the document: as long as the temporary folder's name makes it.
        std::string mark(size_t(std::max<ssize_t>(0, ::getxattr(made.c_str(), "user.vazoduzaz-ave.temporary", nullptr, 0))), '\0');
        ASSERT_FALSE(mark.empty());
        ASSERT_EQ(::getxattr(made.c_str(), "user.vazoduzaz-ave.temporary", mark.data(), mark.size()), ssize_t(mark.size()));
        fs::remove(made);
        leftover = dir.write(name, after);
        ASSERT_EQ(::setxattr(leftover.c_str(), "user.vazoduzaz-ave.temporary", mark.data(), mark.size(), 0), 0);
        break;
      }
      case FolderMoved:
        // Its mark keeps what the document held when its save began.
        leftover = leavetemporary(dir, name, "/media/stick/Books 2021/" + fs::path(final).filename().string(), after,
                                  Stage::Synced, after, nullptr, platform::fingerprintOf(before));
        break;
      case OtherDocument: leftover = leavetemporary(dir, name, draft, after, Stage::Synced, after); break;
      case ReadableByOthers:
      case WritableByGroup:
        leftover = leavetemporary(dir, name, final, after, Stage::Synced, after);
        ASSERT_EQ(::chmod(leftover.c_str(), c.plant == ReadableByOthers ? 0644 : 0664), 0);
        break;
      case SecondName:
        leftover = leavetemporary(dir, name, final, after, Stage::Synced, after);
        ASSERT_EQ(::link(leftover.c_str(), dir.file("elsewhere").c_str()), 0);
        break;
    }
    struct stat was {};
    ASSERT_EQ(::stat(leftover.c_str(), &was), 0);

    platform.dialogs = {};
    docflag = 0;
    ASSERT_TRUE(book().opendocument(final).done());
    EXPECT_EQ(platform.dialogs.questions.empty(), !c.offered);
    EXPECT_EQ(fixtures::copiesof(final, platform::CopyKind::WaitingVersion).size(), c.offered ? 1u : 0u);
    EXPECT_TRUE(fixtures::copiesof(draft, platform::CopyKind::WaitingVersion).empty());
    if ((c.plant == CopiedMark || c.plant == FolderMoved) && !platform.dialogs.questions.empty()) {
      EXPECT_NE(platform.dialogs.questions[0].find(c.plant == CopiedMark
                                                       ? "found beside the document; it may have been copied there"
                                                       : "found beside the document; its folder has moved since"),
                std::string::npos)
          << platform.dialogs.questions[0];
    }
    if (c.insight) {
      // In sight, as another version of the document, and told where.
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      const std::string& told = platform.dialogs.messages[0];
      const size_t at = told.find("as \"" + dir.path().string() + "/" + stem + " (final) (other version ");
      ASSERT_NE(at, std::string::npos) << told;
      const std::string insight = told.substr(at + 4, told.find('"', at + 4) - at - 4);
      EXPECT_FALSE(fs::exists(leftover));
      EXPECT_TRUE(fakes::TempDir::read(insight) == after);
      fs::rename(insight, leftover);
    }
    // A save of the document leaves it too.
    mydf.setcompname("Pens");
    ASSERT_TRUE(saveeverything().done());
    if (!c.offered && !c.insight) {
      struct stat now {};
      EXPECT_EQ(::stat(leftover.c_str(), &now), 0) << "left where it is";
      EXPECT_EQ(now.st_ino, was.st_ino);
      EXPECT_EQ(now.st_uid, was.st_uid);
      EXPECT_TRUE(fakes::TempDir::read(leftover) == after);
    }
    (void)book().closedocument();
    for (const auto& copy : fixtures::copiesof(final, platform::CopyKind::WaitingVersion))
      platform::removeSafetyCopy(copy);
    fs::remove(leftover);
    fs::remove(dir.file("elsewhere"));
    dir.write(fs::path(final).filename().string(), before);
  }

  // Each of two such documents, with an unfinished save of its own, is
  // offered its own at its opening, and only that.
  mydf.setStringValue(before);
  mydf.setcompname("Final");
  const std::string draftversion = after, finalversion = mydf.StringValue();
  leavetemporary(dir, prefix + "2147483646.vzt1", draft, draftversion, Stage::Synced, draftversion);
  leavetemporary(dir, prefix + "2147483645.vzt1", final, finalversion, Stage::Synced, finalversion);
  for (const std::string& document : {final, draft}) {
    SCOPED_TRACE(document);
    platform.dialogs = {};
    docflag = 0;
    ASSERT_TRUE(book().opendocument(document).done());
    EXPECT_FALSE(platform.dialogs.questions.empty());
    const auto kept = fixtures::copiesof(document, platform::CopyKind::WaitingVersion);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(platform::readSafetyCopy(kept[0], kDocFileSize + 1).data ==
                (document == final ? finalversion : draftversion));
    (void)book().closedocument();
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("another user's leftover is made with chown");
  }
}

// A save stopped before its new file took the document's name, the
// document renamed since: the version, named and marked for the name the
// document had, is known by what its mark says the file it was to replace
// held, and offered to the document under its new name, told so.  One
// marked for another file of that name (another document, gone), or whose
// mark records no such file, is not, and is left as it is: the file's
// inode, which a restore gives again, tells nothing.
TEST_F(UnfinishedSaves, AVersionLeftBeforeTheDocumentWasRenamedIsOfferedToItAlone) {
  const struct {
    const char* what;
    std::optional<std::string> was;  // what the mark says the file it was to replace held
  } cases[] = {
      {"the document, renamed", before},
      {"another file of that name", std::string("another book")},
      {"no file recorded, the document's inode", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool itsown = c.was == before;
    const std::string renamed = dir.file("Books 2021.cx10");
    fs::remove(renamed);
    dir.write("Books.cx10", before);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    platform::FileIdentity replaced = platform::identityOf(st);
    replaced.bornNs = platform::bornAt(AT_FDCWD, path);
    const std::string temp = dir.write(".Books.cx10.2147483646.vzt1", after);
    ASSERT_EQ(::chmod(temp.c_str(), 0600), 0);
    const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    platform::markTemporary(fd, platform::resolvedPath(path), platform::TemporaryStage::Synced, after, std::nullopt,
                            &replaced, c.was ? std::optional(platform::fingerprintOf(*c.was)) : std::nullopt);
    ::close(fd);
    ASSERT_EQ(::rename(path.c_str(), renamed.c_str()), 0);

    platform.dialogs = {};
    docflag = 0;
    ASSERT_TRUE(book().opendocument(renamed).done());
    EXPECT_EQ(platform.dialogs.questions.empty(), !itsown);
    if (itsown && !platform.dialogs.questions.empty()) {
      EXPECT_NE(platform.dialogs.questions[0].find("named for the name it had then"), std::string::npos)
          << platform.dialogs.questions[0];
    }
    const auto kept = fixtures::copiesof(renamed, platform::CopyKind::WaitingVersion);
    ASSERT_EQ(kept.size(), itsown ? 1u : 0u);
    if (itsown) {
      EXPECT_TRUE(platform::readSafetyCopy(kept[0], kDocFileSize + 1).data == after);
    }
    EXPECT_EQ(fs::exists(temp), !itsown) << "another's is left as it is";
    (void)book().closedocument();
    for (const auto& copy : kept) platform::removeSafetyCopy(copy);
    fs::remove(temp);
    fs::remove(renamed);
  }
}

// A save killed while it synced its new file leaves the user's newest
// version beside the document.  The next opening offers it, told as a save
// that did not finish, whatever became of the program's data folder in
// between: made readable by others, removed, or unable to take the version
// (a full disk; the version is then offered from where the save left it).
// A key file an earlier version kept there changes nothing.  Keep Both makes
// it the document, the file as it was kept beside it, and nothing of the
// save is left behind.
TEST_F(UnfinishedSaves, AKilledSavesVersionIsOfferedWhateverBecameOfTheDataFolder) {
  enum Change { Nothing, ReadableByOthers, Removed, CannotTakeIt };
  const std::string data = platform.folders.data;
  for (const Change change : {Nothing, ReadableByOthers, Removed, CannotTakeIt}) {
    SCOPED_TRACE(int(change));
    dir.write("Books.cx10", before);
    fs::create_directories(data);
    { std::ofstream(data + "/seal.key") << std::string(32, 'k'); }
    ASSERT_EQ(::chmod((data + "/seal.key").c_str(), 0600), 0);
    mydf.setStringValue(after);
    docflag = 1;
    ASSERT_TRUE(savekilledsyncing()) << "the save was not stopped";
    ASSERT_TRUE(fakes::TempDir::read(path) == before);
    ASSERT_EQ(platform::leftoverTemporaryNames(path).size(), 1u);
    switch (change) {
      case Nothing: break;
      case ReadableByOthers:
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(data).parent_path()))
          fs::permissions(entry.path(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
        break;
      case Removed: fs::remove_all(data); break;
      case CannotTakeIt:
        fs::remove_all(data);
        { std::ofstream(data) << "in the way"; }
        break;
    }

    ASSERT_TRUE(openkeepingboth(path));
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    const std::string& asked = platform.dialogs.questions[0];
    EXPECT_NE(asked.find(", but the save did not finish: the version was written whole beside the document, and "
                         "Vazoduzaz Ave ended before it took the document's place"),
              std::string::npos)
        << asked;
    EXPECT_EQ(asked.find("key"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("it is where that save left it") != std::string::npos, change == CannotTakeIt);
    EXPECT_TRUE(fakes::TempDir::read(path) == after);
    EXPECT_TRUE(mydf.StringValue() == after);
    EXPECT_TRUE(platform::leftoverTemporaryNames(path).empty());
    (void)book().closedocument();
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find("(other version") != std::string::npos) {
        EXPECT_TRUE(fakes::TempDir::read(entry.path().string()) == before);
        fs::remove(entry.path());
      }
    fs::remove_all(data);
  }
}

// The files beside `file` that its other versions' names name.
std::vector<std::string> otherversionsbeside(const std::string& file) {
  std::vector<std::string> found;
  const std::string name = fs::path(file).filename().string();
  for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
    if (platform::isOtherVersionName(entry.path().filename().string(), name)) found.push_back(entry.path().string());
  return found;
}

// A document with other names (hard links), one beside it and one in
// another folder, whose newest version a stopped run kept: Keep Both writes
// that version into the document's own file, as a save in place does, so
// that every name holds it, whichever name it was opened by, and keeps what
// the file held before beside that name as its other version.  A version a
// stopped save left beside the document under a temporary's name is made
// the document the same way.
TEST_F(UnfinishedSaves, KeepBothWritesIntoADocumentWithOtherNamesSoEveryNameHoldsIt) {
  const std::string link = dir.file("Books link.cx10");
  fs::create_directories(dir.file("Archive"));
  const std::string archived = dir.file("Archive/Books.cx10");
  enum Kept { AsTheRunEnded, ByAStoppedSave };
  const struct {
    std::string opened;
    Kept kept;
  } cases[] = {{path, AsTheRunEnded}, {link, AsTheRunEnded}, {archived, AsTheRunEnded}, {path, ByAStoppedSave}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened + (c.kept == ByAStoppedSave ? ", left by a stopped save" : ", kept as the run ended"));
    for (const std::string& name : {path, link, archived}) fs::remove(name);
    dir.write("Books.cx10", before);
    mydf.setStringValue(after);
    docflag = 1;
    if (c.kept == ByAStoppedSave) {
      thedocfolderitem = path;
      ASSERT_TRUE(savekilledsyncing()) << "the save was not stopped";
      ASSERT_EQ(platform::leftoverTemporaryNames(path).size(), 1u);
    }
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), archived.c_str()), 0);
    if (c.kept == AsTheRunEnded) {
      thedocfolderitem = c.opened;
      ASSERT_EQ(Book::keepversionbeforeending().outcome, Book::LastVersion::Outcome::Kept);
    }

    ASSERT_TRUE(openkeepingboth(c.opened));
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_TRUE(mydf.StringValue() == after);
    for (const std::string& name : {path, link, archived})
      EXPECT_TRUE(fakes::TempDir::read(name) == after) << name << " does not hold the version";
    struct stat st {};
    ASSERT_EQ(::stat(c.opened.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 3u) << "the names are still one file";
    const std::vector<std::string> kept = otherversionsbeside(c.opened);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(fakes::TempDir::read(kept[0]) == before) << "what the file held is kept as its other version";
    for (const std::string& told : platform.dialogs.messages)
      EXPECT_EQ(told.find("still show"), std::string::npos) << told;
    EXPECT_TRUE(fixtures::copiesof(c.opened, platform::CopyKind::WaitingVersion).empty());
    EXPECT_TRUE(fixtures::copiesof(c.opened).empty()) << "the save in place keeps no copy once it is done";
    EXPECT_TRUE(platform::leftoverTemporaryNames(path).empty());
    (void)book().closedocument();
    for (const std::string& other : kept) fs::remove(other);
  }
}

// Keep Both that fails part-way through writing into the document's file
// (a disk error) leaves it incomplete: the user is told where the whole
// copy of the version and what the file held are kept, and the next opening
// offers that copy, alone (the version is in it), which makes it the
// document under every name.
TEST_F(UnfinishedSaves, KeepBothThatFailsPartWayIntoTheDocumentOffersItsCopyBackAlone) {
  const std::string link = dir.file("Books link.cx10");
  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  mydf.setStringValue(after);
  ASSERT_EQ(Book::keepversionbeforeending().outcome, Book::LastVersion::Outcome::Kept);
  platform.dialogs.buttonAnswers = {1};  // Keep Both
  docflag = 0;
  platform::testing::failInPlaceAfter(2);
  EXPECT_FALSE(book().opendocument(path).done());
  platform::testing::failInPlaceAfter(-1);
  const std::vector<std::string> kept = otherversionsbeside(path);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(fakes::TempDir::read(kept[0]) == before);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  const std::string& told = platform.dialogs.messages[0];
  EXPECT_NE(told.find("the file was left incomplete"), std::string::npos) << told;
  EXPECT_NE(told.find("what the file held before is kept as \"" + kept[0] + "\""), std::string::npos) << told;
  EXPECT_EQ(told.find("The kept version stays"), std::string::npos) << told;
  EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());

  platform.dialogs = {};
  platform.dialogs.answers = {Answer::Yes};
  ASSERT_TRUE(book().opendocument(path).done());
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_TRUE(mydf.StringValue() == after);
  for (const std::string& name : {path, link}) EXPECT_TRUE(fakes::TempDir::read(name) == after) << name;
  EXPECT_TRUE(fixtures::copiesof(path).empty());
  (void)book().closedocument();
}

// Where the version cannot be written into the document's own file (it is
// read-only, which Keep Both leaves as it is), Keep Both saves it as a new
// file at the name opened, and the user is told which of the document's
// names still show the older books: by their paths in that folder, by
// their count elsewhere.
TEST_F(UnfinishedSaves, KeepBothThatCannotWriteIntoTheDocumentTellsWhichNamesKeepTheOlderBooks) {
  const std::string link = dir.file("Books link.cx10");
  fs::create_directories(dir.file("Archive"));
  const std::string archived = dir.file("Archive/Books.cx10");
  const struct {
    std::string opened;
    std::vector<std::string> besideit;
    std::string elsewhere;
  } cases[] = {{path, {link}, "1 other name in another folder"},
               {archived, {}, "2 other names in other folders"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    for (const std::string& name : {path, link, archived}) fs::remove(name);
    dir.write("Books.cx10", before);
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), archived.c_str()), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    mydf.setStringValue(after);
    docflag = 1;
    thedocfolderitem = c.opened;
    ASSERT_EQ(Book::keepversionbeforeending().outcome, Book::LastVersion::Outcome::Kept);

    ASSERT_TRUE(openkeepingboth(c.opened));
    EXPECT_TRUE(fakes::TempDir::read(c.opened) == after);
    const std::vector<std::string> kept = otherversionsbeside(c.opened);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(fakes::TempDir::read(kept[0]) == before);
    std::string told;
    for (const std::string& message : platform.dialogs.messages)
      if (message.find("still show") != std::string::npos) told = message;
    ASSERT_FALSE(told.empty()) << "the user is told which names keep the older books";
    for (const std::string& name : {path, link, archived}) {
      if (name == c.opened) continue;
      EXPECT_TRUE(fakes::TempDir::read(name) == before) << name;
      const bool besideit = std::find(c.besideit.begin(), c.besideit.end(), name) != c.besideit.end();
      EXPECT_EQ(told.find("\"" + name + "\"") != std::string::npos, besideit) << name << "\n" << told;
    }
    EXPECT_NE(told.find(c.elsewhere), std::string::npos) << told;
    (void)book().closedocument();
    for (const std::string& other : kept) fs::remove(other);
  }
}

// On a disk that neither swaps two names nor gives a file a second one, a
// save moves the document's file aside, then puts its new version at the
// name.  Stopped between the two, it leaves no document: the next opening
// says so, naming the file moved aside and the version kept, and offers the
// version (Later opens nothing; Put Back makes it the document and opens it).
// The file moved aside is the one the save's mark records it was to
// replace, kept with the version, whenever that save was.
TEST_F(UnfinishedSaves, ASaveStoppedBetweenItsRenamesIsToldWithBothFiles) {
  const std::string aside = dir.file("Books (other version 2021-03-15 10.30.00).cx10");
  const platform::FileIdentity replaces = fixtures::identityRecorded(path);
  const std::string leftover = leavetemporary(dir, ".Books.cx10.2147483646.vzt1", path, after,
                                              platform::TemporaryStage::Synced, after, &replaces);
  const timespec written[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), written, AT_SYMLINK_NOFOLLOW), 0);
  fs::rename(path, aside);

  for (const int answer : {3, 1}) {  // Later, then Put Back
    SCOPED_TRACE(answer);
    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {answer};
    docflag = 0;
    EXPECT_EQ(book().opendocument(path).done(), answer == 1);
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
    const std::string& asked = platform.dialogs.questions[0];
    for (const std::string& said :
         {"there is no document at \"" + platform::resolvedPath(path) + "\" any more. That save had moved the "
          "document's file aside, as \"" + aside + "\", where it still is, and was stopped before its version took "
          "the document's name. The version is kept as \"" + platform::safetyCopyFolder(),
          std::string("The kept version: ")})
      EXPECT_NE(asked.find(said), std::string::npos) << said << "\n" << asked;
  }
  EXPECT_TRUE(fakes::TempDir::read(path) == after);
  EXPECT_TRUE(mydf.StringValue() == after);
  EXPECT_TRUE(fakes::TempDir::read(aside) == before) << "the file moved aside stays as it was";
  EXPECT_FALSE(fs::exists(leftover));
}

// The file a stopped save moved aside is named by the file its mark
// records as the one it was to replace, whatever the times of the files
// under other versions' names say: the very file though its change time
// moved on since (a chmod, a second name given and taken); a copy of it a
// restore made, by its write time; never another file at such a name,
// though it was renamed there just then (a colleague's, a Keep Both's) or
// has the inode number the replaced file had.  Where the mark records none
// (an earlier form), the one renamed there first once the save's version
// was written.
TEST_F(UnfinishedSaves, TheOtherVersionNamedIsTheFileTheSaveWasToReplace) {
  using Aside = fixtures::SetAside;
  const struct {
    const char* what;
    Aside aside;
    bool recorded;  // the mark records the file it was to replace
    bool farOff;    // the change times are far from the save's write
    bool named;     // the file set aside is named
  } cases[] = {
      {"the mark records no file: the one renamed first after the save's write", Aside::Itself, false, false, true},
      {"the very file, its change time moved on since", Aside::Itself, true, true, true},
      {"a file with its inode number, written at another time", Aside::ItsNumberOnly, true, false, false},
      {"the file gone, another put at such a name just then", Aside::PutThereSince, true, false, false},
      {"a copy of the very file, with its write time", Aside::CopiedSince, true, true, true},
  };
  const std::string document = platform::resolvedPath(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find("(other version") != std::string::npos) fs::remove(entry.path());
    // An earlier Keep Both's, set aside before the save.
    dir.write("Books (other version 2021-03-15 10.29.00).cx10", before);
    const std::string aside = dir.file("Books (other version 2021-03-15 10.30.00).cx10");
    const std::string replaced = dir.write("Books replaced.cx10", before);
    ::sleep(c.recorded ? 0 : 2);
    const int64_t written = ::time(nullptr);
    const platform::FileIdentity id = fixtures::setAside(c.aside, replaced, aside);
    // Its change time moves on: a chmod, and a second name given and taken.
    if (c.recorded) {
      ASSERT_EQ(::chmod(aside.c_str(), 0640), 0);
      ASSERT_EQ(::link(aside.c_str(), dir.file("second").c_str()), 0);
      fs::remove(dir.file("second"));
    }
    ::sleep(c.recorded ? 0 : 1);
    dir.write("Books (other version 2021-03-15 10.29.30).cx10", before);  // a later one
    EXPECT_EQ(platform::otherVersionSetAside(document, c.recorded ? std::optional(id) : std::nullopt,
                                             c.farOff ? written - 3600 : written),
              c.named ? aside : "");
  }
}

// A file a save swapped out of the document's name and could not remove
// (the document still carrying a save's mark, as an earlier version left
// it) may have been the document: it is never told as a save that did not
// finish, but as what it may be.
TEST_F(UnfinishedSaves, APreviousVersionLeftUnderATemporarysNameIsToldAsWhatItIs) {
  markasearlierversionsdid(path, before);
  mydf.setStringValue(after);
  ::usleep(20000);  // past the clock's tick: the new file is born after it
  platform::testing::failSafeWritesAt(FailAt::Remove, EACCES);
  ASSERT_TRUE(saveeverything().done());
  platform::testing::failSafeWritesAt(FailAt::None);
  // It stays beside, under this run's temporary's name: as a run that has
  // ended leaves it.
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with(".Books.cx10.")) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u) << "the previous version stays beside";
  EXPECT_TRUE(fakes::TempDir::read(left[0].string()) == before);
  fs::rename(left[0], dir.file(".Books.cx10.2147483646.vzt1"));

  platform.dialogs = {};
  platform.dialogs.buttonAnswers = {0};  // Open Document
  platform.dialogs.answers = {Answer::No};  // and let it go
  docflag = 0;
  ASSERT_TRUE(book().opendocument(path).done());
  ASSERT_EQ(platform.dialogs.questions.size(), 2u);
  const std::string& asked = platform.dialogs.questions[0];
  EXPECT_EQ(asked.find("did not finish"), std::string::npos) << asked;
  EXPECT_NE(asked.find("that save may have been stopped, or the version may be one the document has since replaced"),
            std::string::npos)
      << asked;
  EXPECT_TRUE(fakes::TempDir::read(path) == after);
  (void)book().closedocument();
  EXPECT_TRUE(platform::leftoverTemporaryNames(path).empty());
  EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());
}

// While a save syncs its temporary, the temporary already tells it holds the
// whole new version: stopped then, by anything, the version is offered.
// Until it takes the document's name it is the user's alone, whatever the
// document's mode; at the name it is the document: it has the document's
// mode and no mark, by the document's save and by any plain write.
TEST_F(UnfinishedSaves, ATemporaryIsMarkedWholeBeforeItsSyncAndTheDocumentNever) {
  auto marked = [](const std::string& file) {
    return ::getxattr(file.c_str(), "user.vazoduzaz-ave.temporary", nullptr, 0) >= 0;
  };
  auto modeof = [](const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  };
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  mydf.setcompname("Pens");
  bool whole = false;
  int modewhilesynced = -1;
  platform::testing::whileSyncing([&](const std::string& temp) {
    const auto own = platform::ownTemporary(temp, platform::resolvedPath(path), kDocFileSize + 1);
    whole = own && own->whole;
    modewhilesynced = modeof(temp);
  });
  ASSERT_TRUE(saveeverything().done());
  platform::testing::whileSyncing({});
  EXPECT_TRUE(whole);
  EXPECT_EQ(modewhilesynced, 0600);
  EXPECT_EQ(modeof(path), 0664);
  EXPECT_FALSE(marked(path));

  const std::string plain = dir.write("Printed.txt", "before");
  ASSERT_EQ(::chmod(plain.c_str(), 0644), 0);
  ASSERT_TRUE(platform::writeFile(plain, "after").ok());
  EXPECT_FALSE(marked(plain));
  EXPECT_EQ(modeof(plain), 0644);
}

// A document that carries a save's mark (a save stopped between its rename
// and the mark's removal, or one an earlier version saved), with a
// temporary's name still leading to it, is the document: opened with no
// question, its mark cleared and that name gone, and nothing is asked the
// next time either.
TEST_F(UnfinishedSaves, AMarkedFileAtTheDocumentsNameIsTheDocument) {
  markasearlierversionsdid(path, before);
  const std::string second = dir.file(".Books.cx10.2147483646.vzt1");
  ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    platform.dialogs = {};
    docflag = 0;
    ASSERT_TRUE(book().opendocument(path).done());
    EXPECT_TRUE(platform.dialogs.questions.empty()) << platform.dialogs.questions[0];
    EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());
    EXPECT_FALSE(fs::exists(second));
    EXPECT_LT(::getxattr(path.c_str(), "user.vazoduzaz-ave.temporary", nullptr, 0), 0);
    EXPECT_TRUE(fakes::TempDir::read(path) == before);
    (void)book().closedocument();
  }
}

// The name of a file a save made is removed only while it still leads to
// that very file: another put at the name since stays.
TEST_F(UnfinishedSaves, ALeftoverIsRemovedOnlyWhileItsNameHoldsIt) {
  const std::string name = ".Books.cx10.2147483646.vzt1";
  const std::string leftover = leavetemporary(dir, name, path, after, platform::TemporaryStage::Synced, after);
  const auto own = platform::ownTemporary(leftover, platform::resolvedPath(path), kDocFileSize + 1);
  ASSERT_TRUE(own && own->whole);
  const std::string other = dir.write("other", "another file");
  ASSERT_EQ(::rename(other.c_str(), leftover.c_str()), 0);
  platform::removeOwnTemporary(leftover, *own);
  EXPECT_EQ(fakes::TempDir::read(leftover), "another file");
}

TEST_F(UnfinishedSaves, ACopyDeclinedNeverUndoesTheSavesMadeSince) {
  // A save killed before it touched the document; the user answers No.
  const std::string copy = leavecopy(path, after);
  platform.dialogs.answers = {Answer::No};
  docflag = 0;
  ASSERT_TRUE(book().opendocument(path).done());
  // "Pens" is saved in place, whole; the declined copy is not this save's.
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  mydf.setcompname("Pens");
  ASSERT_TRUE(saveeverything().done());
  platform::testing::failSafeWritesAt(FailAt::None);
  EXPECT_EQ(fakes::TempDir::read(copy), after);
  const std::string pens = mydf.StringValue();
  platform::documentFile().close();

  // Next time the user is told once where the copy lies: it is neither
  // what the document held when its save began nor what it holds now, and
  // is never offered for it; the document and the copy stay as they are.
  for (int time = 0; time < 2; ++time) {
    platform.dialogs = {};
    docflag = 0;
    ASSERT_TRUE(book().opendocument(path).done());
    EXPECT_TRUE(platform.dialogs.questions.empty());
    EXPECT_EQ(platform.dialogs.messages.size(), time == 0 ? 1u : 0u) << "told once";
    if (time == 0) {
      EXPECT_NE(platform.dialogs.messages[0].find("kept as \"" + copy + "\""), std::string::npos);
    }
    EXPECT_EQ(mydf.compname(), "Pens");
    EXPECT_TRUE(fakes::TempDir::read(path) == pens);
    EXPECT_TRUE(fs::exists(copy));
    platform::documentFile().close();
  }
  EXPECT_EQ(mydf.compname(), "Pens");
}

TEST_F(UnfinishedSaves, ACopyIsFoundThroughItsRecordOnly) {
  // Reached by a link, the document is the same file; another file, another copy.
  const std::string link = dir.file("Link.cx10");
  fs::create_symlink(path, link);
  const std::string other = dir.write("Other.cx10", before);
  const std::string copy = leavecopy(link, after);
  const std::string othercopy = leavecopy(other, before);
  EXPECT_EQ(fs::path(copy).filename(), "Books.cx10");
  EXPECT_NE(folderof(copy), folderof(othercopy));
  EXPECT_EQ(fixtures::copiesof(path).size(), 1u);
  EXPECT_EQ(fixtures::copiesof(link).size(), 1u);
  EXPECT_EQ(fixtures::copiesof(other).size(), 1u);
  // The record names the file itself and what it was.
  const auto found = fixtures::copiesof(path);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].document, fs::canonical(path).string());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(found[0].started.inode, uint64_t(st.st_ino));
  EXPECT_EQ(found[0].started.size, int64_t(before.size()));
  // Everything is the user's alone.
  for (const fs::path& p : {fs::path(platform::safetyCopyFolder()), folderof(copy)})
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_all) << p;
  for (const fs::path& p : {fs::path(copy), recordof(copy)})
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << p;

  // A damaged record names nothing; the copy is kept.
  const std::string record = fakes::TempDir::read(recordof(copy));
  for (const std::string& damaged : {record.substr(0, record.size() / 2), std::string("path ") + path,
                                     record.substr(0, record.rfind("path ")) + "path relative.cx10"}) {
    std::ofstream(recordof(copy), std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_TRUE(fixtures::copiesof(path).empty());
    EXPECT_TRUE(fs::exists(copy));
  }
}

TEST_F(UnfinishedSaves, WhatAKillLeavesIsClearedAndNothingElse) {
  const std::string copies = platform::safetyCopyFolder();
  // Folders ("<hash>-<pid>[-<n>]") that no process holds: their makers have
  // ended, whatever process has their number now (this one, its parent, or
  // none): a whole copy, kept until the user says, beside a temporary; one
  // with no record; one with a record but no copy.  Only the maker wrote in
  // its folder, so every temporary of the program's there is a leftover,
  // whatever number its name carries.
  const std::string ours = std::to_string(::getpid());
  const std::string dead = copies + "/0123456789abcdef-" + std::to_string(::getppid());
  const fs::path whole = copies + "/0123456789abcdef-" + ours + "-2";
  fs::rename(folderof(leavecopy(path, after)), whole);
  const std::string copy = (whole / "Books.cx10").string();
  const std::string temporary = ".vazoduzaz-ave-temporary." + ours + ".";
  std::ofstream(whole / (temporary + "7")) << "half";
  fs::create_directories(dead);
  std::ofstream(dead + "/" + temporary + "1") << "half";
  fs::create_directories(dead + "-1");
  fs::copy_file(recordof(copy), dead + "-1/unfinished-save.record");
  // Not the program's doing, or still being written (its maker holds it):
  // left alone.
  fs::create_directories(copies + "/someone-elses");
  const std::string making = copies + "/0123456789abcdef-2147483646";
  fs::create_directories(making);
  std::ofstream(making + "/" + temporary + "2") << "half";
  const int maker = ::open(making.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
  // The copies of documents named like the temporaries of the user's
  // folders and of the program's own, left by ended runs.
  std::vector<std::string> named;
  for (const std::string& name : {std::string(".a.2147483646.vzt1"), temporary + "3", std::string("unfinished-save.record")}) {
    const std::string document = dir.write(name, before);
    const std::string left = leavecopy(document, after);
    ASSERT_FALSE(left.empty()) << name;
    const fs::path ended = copies + "/" + folderof(left).filename().string().substr(0, 17) + "2147483646-" +
                           std::to_string(named.size() + 5);
    fs::rename(folderof(left), ended);
    named.push_back((ended / fs::path(left).filename()).string());
  }

  // Listing removes nothing.
  ASSERT_EQ(fixtures::copiesof(path).size(), 1u);
  EXPECT_EQ(fixtures::copiesof(path)[0].path, copy);
  EXPECT_TRUE(fs::exists(dead + "/" + temporary + "1"));
  EXPECT_TRUE(fs::exists(dead + "-1"));

  platform::clearSafetyCopyLeftovers();
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_FALSE(fs::exists(dead + "-1"));
  EXPECT_TRUE(fs::exists(copies + "/someone-elses"));
  EXPECT_TRUE(fs::exists(making + "/" + temporary + "2"));
  EXPECT_TRUE(fakes::TempDir::read(copy) == after);
  EXPECT_TRUE(fs::exists(recordof(copy)));
  EXPECT_FALSE(fs::exists(whole / (temporary + "7")));
  for (const std::string& left : named) {
    EXPECT_TRUE(fakes::TempDir::read(left) == after) << left;
    EXPECT_TRUE(fs::exists(recordof(left))) << left;
  }
  EXPECT_EQ(platform::keptSafetyCopies().size(), 4u);
  // Its maker gone, the half-made folder is cleared too.
  ::close(maker);
  platform::clearSafetyCopyLeftovers();
  EXPECT_FALSE(fs::exists(making));
}

// A copy's maker is told by the lock it holds on its folder while it runs,
// never by its process number alone: numbers are given out again, and after
// a restart of the computer from the start.
TEST_F(UnfinishedSaves, AMakerIsToldByItsLockNeverByItsNumber) {
  // A running copy of the program keeps a copy (its save under way).
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool kept = fd >= 0 && platform::keepSafetyCopy(path, platform::fileStateOf(fd), after).copy.has_value();
    char done = kept ? 1 : 0;
    (void)!::write(ready[1], &done, 1);
    (void)!::read(release[0], &done, 1);  // until the test lets it end
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char kept = 0;
  ASSERT_EQ(::read(ready[0], &kept, 1), 1);
  ASSERT_EQ(kept, 1);
  ::close(ready[0]);
  // Neither listed, nor cleared, nor offered while it runs.
  ASSERT_EQ(std::distance(fs::directory_iterator(platform::safetyCopyFolder()), fs::directory_iterator()), 1);
  const fs::path folder = fs::directory_iterator(platform::safetyCopyFolder())->path();
  EXPECT_TRUE(platform::keptSafetyCopies().empty());
  platform::clearSafetyCopyLeftovers();
  EXPECT_TRUE(fs::exists(folder / "Books.cx10"));
  platform.dialogs.answers = {Answer::No};
  docflag = 0;
  ASSERT_TRUE(book().opendocument(path).done());
  EXPECT_TRUE(platform.dialogs.questions.empty());
  platform::documentFile().close();
  ::close(release[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  // Once it has ended, its copy is offered, whatever process has its number
  // now: this one's parent, say, as after a restart of the computer.
  const fs::path renumbered = folder.parent_path() / (folder.filename().string().substr(0, 17) + std::to_string(::getppid()));
  fs::rename(folder, renumbered);
  ASSERT_EQ(fixtures::copiesof(path).size(), 1u);
  docflag = 0;
  ASSERT_TRUE(book().opendocument(path).done());
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find(renumbered.string()), std::string::npos);
  platform::documentFile().close();

  // Where the disk gives no lock, the number's process must have started
  // before the copy was made: this one's parent did, unless the copy was
  // made before it (as a copy made before a restart of the computer is).
  platform::testing::copyFolderLocks(false);
  const std::string record = fakes::TempDir::read(renumbered / "unfinished-save.record");
  // The record of the copy in `in`, made at `made`.
  auto remade = [&](const fs::path& in, int64_t made) {
    auto r = platform::parseSafetyCopyRecord(record);
    ASSERT_TRUE(r.has_value());
    r->made = made;
    fs::remove(in / "unfinished-save.record");
    std::ofstream(in / "unfinished-save.record", std::ios::binary) << platform::safetyCopyRecordText(*r);
    fs::permissions(in / "unfinished-save.record", fs::perms::owner_read | fs::perms::owner_write);
  };
  const int64_t now = int64_t(std::time(nullptr));
  // A process that takes a number a minute after the copy was made.
  int hold[2];
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t newcomer = ::fork();
  if (newcomer == 0) {
    char c;
    ::close(hold[1]);
    (void)!::read(hold[0], &c, 1);
    ::_exit(0);
  }
  ::close(hold[0]);
  const struct {
    const char* what;
    std::string pid;
    int64_t made;
    bool listed;
  } cases[] = {
      {"its number's process started before the copy was made", std::to_string(::getppid()), now, false},
      {"its number's process started after the copy was made (a restart)", std::to_string(::getppid()), 86400, true},
      {"its number taken by a new process since", std::to_string(newcomer), now - 60, true},
      {"no process has its number", "2147483646", now, true},
      {"this process, having started after the copy was made", std::to_string(::getpid()), 86400, true},
  };
  fs::path at = renumbered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path named = folder.parent_path() / (folder.filename().string().substr(0, 17) + c.pid);
    fs::rename(at, named);
    at = named;
    remade(at, c.made);
    EXPECT_EQ(fixtures::copiesof(path).size(), c.listed ? 1u : 0u);
  }
  ::close(hold[1]);
  ASSERT_EQ(::waitpid(newcomer, &status, 0), newcomer);
  // This run's own copies are its own, lock or none.
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  platform::testing::watchInPlaceWrites([&](platform::testing::InPlaceStep step, size_t) {
    if (step == platform::testing::InPlaceStep::CopyKept) {
      EXPECT_EQ(fixtures::copiesof(path).size(), 2u);
    }
  });
  EXPECT_TRUE(saveeverything().done());
  platform::testing::copyFolderLocks(true);
}

TEST_F(UnfinishedSaves, APrivateFileIsNeverWrittenThroughALink) {
  // A link planted at the name: the new file replaces the link, and the
  // file it named keeps its bytes.
  const std::string victim = dir.write("victim", "precious");
  fs::create_directories(userdata.file("private"));
  const std::string name = userdata.file("private") + "/record";
  fs::create_symlink(victim, name);
  const int folder = ::open(userdata.file("private").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  EXPECT_TRUE(platform::writeFileIn(folder, userdata.file("private"), "record", "mine"));
  ::close(folder);
  EXPECT_EQ(fakes::TempDir::read(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(name));
  EXPECT_EQ(fakes::TempDir::read(name), "mine");
  EXPECT_EQ(fs::status(name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(UnfinishedSaves, TheUsersOwnFoldersAreMadePrivateAndOthersAreRefusedByName) {
  const std::string elsewhere = userdata.file("elsewhere");
  fs::create_directories(elsewhere);
  auto told = [&](const std::string& folder) {
    return "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" because no new "
           "file can be made in its folder, and the folder \"" + folder +
           "\", where Vazoduzaz Ave keeps a safety copy of it, is not yours alone: it is a link, another "
           "user's, or others may write to it. Your changes are kept only in memory: as things stand this "
           "file cannot take them, so keep them in a backup copy with File > Backup Vazoduzaz Ave data...";
  };
  const std::string data = platform.folders.data, copies = platform::safetyCopyFolder();
  const struct {
    const char* what;
    std::function<void()> plant;
    std::string refused;  // the folder named, or none: the save is made
  } cases[] = {
      {"the copies' folder is a link",
       [&] {
         fs::create_directories(data);
         fs::create_symlink(elsewhere, copies);
       },
       copies},
      {"the program's folder is a link", [&] { fs::create_symlink(elsewhere, data); }, data},
      {"the program's folder, the user's own, may be written by the group (umask 002)",
       [&] {
         fs::create_directories(data);
         fs::permissions(data, fs::perms::group_write | fs::perms::others_read, fs::perm_options::add);
       },
       ""},
      {"the copies' folder, the user's own, may be written by anyone",
       [&] {
         fs::create_directories(copies);
         fs::permissions(copies, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
       },
       ""},
      {"the copies' folder is another user's",
       [&] {
         fs::create_directories(copies);
         ASSERT_EQ(::chown(copies.c_str(), kNobody, kNobody), 0);
       },
       copies},
  };
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what).find("another user") != std::string::npos && !fakes::othersCanBeMade()) {
      passedby = true;
      continue;
    }
    fs::remove_all(data);
    dir.write("Books.cx10", before);
    platform::documentFile().close();  // written here, not by another program
    c.plant();
    platform.dialogs.messages.clear();
    inplacetold.clear();
    EXPECT_EQ(saveeverything().done(), c.refused.empty());
    EXPECT_TRUE(fs::is_empty(elsewhere));
    if (c.refused.empty()) {
      EXPECT_TRUE(fakes::TempDir::read(path) == after);
      for (const std::string& folder : {data, copies})
        EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_write | fs::perms::others_write),
                  fs::perms::none) << folder;
    } else {
      EXPECT_TRUE(fakes::TempDir::read(path) == before);
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{told(c.refused)});
    }
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("another user's folders are made with chown");
  }
}

TEST_F(UnfinishedSaves, APrivateFileIsSyncedBeforeItTakesItsName) {
  // The sync fails: nothing takes the name, and no safety copy means no
  // write in place.
  const std::string folderpath = userdata.file("private");
  fs::create_directories(folderpath);
  const int folder = ::open(folderpath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  platform::testing::failSafeWritesAt(FailAt::Sync);
  EXPECT_FALSE(platform::writeFileIn(folder, folderpath, "record", "mine"));
  EXPECT_TRUE(fs::is_empty(folderpath));
  // The folder's sync fails once the file has its name: the write says so.
  platform::testing::failSafeWritesAt(FailAt::None);
  platform::testing::failFolderSyncsAfter(0);
  EXPECT_FALSE(platform::writeFileIn(folder, folderpath, "record", "mine"));
  ::close(folder);
  platform::testing::failFolderSyncsAfter(-1);
  platform::testing::failSafeWritesAt({FailAt::Temporary, FailAt::Sync}, EACCES);
  EXPECT_EQ(saveeverything(), Result::Failed);
  EXPECT_TRUE(fakes::TempDir::read(path) == before);
  EXPECT_TRUE(platform::keptSafetyCopies().empty());
}

TEST_F(UnfinishedSaves, AWriteInPlaceWaitsForEveryFolderOfItsCopyToBeSynced) {
  // The record's and the copy's names in their folder, and that folder's in
  // the copies' folder: a sync failing at any of them leaves the document
  // untouched and no copy.
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  int syncs = 0;
  for (; syncs < 10; ++syncs) {
    SCOPED_TRACE("failing after " + std::to_string(syncs) + " syncs");
    platform::testing::failFolderSyncsAfter(syncs);
    if (saveeverything().done()) break;
    EXPECT_TRUE(fakes::TempDir::read(path) == before);
    EXPECT_TRUE(platform::keptSafetyCopies().empty());
    EXPECT_TRUE(fs::is_empty(platform::safetyCopyFolder()));
  }
  EXPECT_EQ(syncs, 3);
  EXPECT_TRUE(fakes::TempDir::read(path) == after);
}

// A disk that answers it has nothing to sync for a folder (some user-space
// and network mounts) has taken the copy's names: the save goes on.
TEST_F(UnfinishedSaves, AFolderSyncTheDiskCannotMakeDoesNotStopASaveInPlace) {
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  for (int error : {EINVAL, ENOSYS}) {
    SCOPED_TRACE(error);
    platform::testing::failFolderSyncsAfter(0, error);
    EXPECT_EQ(saveeverything(), Result::Done);
    EXPECT_TRUE(fakes::TempDir::read(path) == after);
  }
  platform::testing::failFolderSyncsAfter(-1);
}

TEST_F(UnfinishedSaves, AWholeCopyStandsUntilTheDocumentIsSynced) {
  // Each step of a write in place, with what the copies' folder holds then.
  using Step = platform::testing::InPlaceStep;
  struct Seen {
    Step step;
    bool wholecopy;  // a sound copy of the whole new document is listed
  };
  std::vector<Seen> seen;
  platform::testing::watchInPlaceWrites([&](Step step, size_t) {
    const auto copies = fixtures::copiesof(path);
    bool whole = false;
    for (const auto& copy : copies) whole = whole || platform::readSafetyCopy(copy, kDocFileSize + 1).data == after;
    seen.push_back({step, whole});
  });
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  ASSERT_TRUE(saveeverything().done());
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen.front().step, Step::CopyKept);
  EXPECT_EQ(seen[8].step, Step::Truncated);
  EXPECT_EQ(seen[9].step, Step::Synced);
  EXPECT_EQ(seen[10].step, Step::CopyRemoved);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    // Up to and with the document's sync the copy stands; it goes after.
    EXPECT_EQ(seen[i].wholecopy, seen[i].step != Step::CopyRemoved);
  }
  EXPECT_TRUE(fixtures::copiesof(path).empty());
}

}  // namespace
