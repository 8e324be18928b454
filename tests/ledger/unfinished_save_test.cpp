// Saves that have to write the document over in place (no new file can be
// made in its folder): killed at any moment, they leave either a whole
// document or a whole safety copy that the next open offers back; and what
// that offer does with each answer.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/module_fixture.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/document_lock.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"

using namespace CXM;
using platform::testing::FailAt;
using Answer = platform::Dialogs::Answer;
namespace fs = std::filesystem;

namespace {

class UnfinishedSaves : public fixtures::ModuleTest {
 protected:
  void SetUp() override {
    initadf(mydf);
    mydf.setfiscalyear(2021);
    mydf.setcompname("Before");
    before = mydf.StringValue();
    path = dir.write("Books.cx10", before);
    // The change reaches both ends of the file, so a save stopped part-way
    // leaves a file that is neither.
    mydf.setcompname("After");
    mydf.setnotes(11, "Written last");
    after = mydf.StringValue();
    thedocfolderitem = path;
    docflag = 1;
    period = 1;
  }
  void TearDown() override {
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::watchTemporaries({});
    platform::testing::watchInPlaceWrites({});
    platform::documentLock().release();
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
  // copy left.  Gives the number of steps.
  int killateverystep(const std::function<bool()>& inchild) {
    int at = 0;
    for (; at < 100; ++at) {
      SCOPED_TRACE("killed at step " + std::to_string(at));
      mydf.setStringValue(after);
      docflag = 1;
      const bool killed = savekilledat(at, inchild);
      const std::string ondisk = fakes::TempDir::read(path);
      const auto copies = platform::safetyCopiesOf(path);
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
      EXPECT_TRUE(platform::safetyCopiesOf(path).empty());
      platform::documentLock().release();
      dir.write("Books.cx10", before);
      if (!killed) break;
    }
    // Nothing a killed save left stays in the data folder once a save finishes.
    EXPECT_TRUE(fs::is_empty(platform::safetyCopyFolder()));
    return at;
  }

  std::string before, after, path;
};

TEST_F(UnfinishedSaves, AKillAtAnyStepOfAWriteInPlaceLeavesAWholeDocumentOrItsCopy) {
  platform::testing::failSafeWritesAt({FailAt::Temporary}, EACCES);
  // The copy's record and the copy, the copy kept, seven parts of the
  // document, the document synced: each a moment to be killed at.
  EXPECT_EQ(killateverystep({}), 11);
}

TEST_F(UnfinishedSaves, AFolderTheUserMayNotWriteToAsARealUser) {
  // Root may write to any folder: the save then runs as "nobody".
  std::function<bool()> dropprivileges;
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
  } else {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  }
  EXPECT_EQ(killateverystep(dropprivileges), 11);
  EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "Books.cx10");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(UnfinishedSaves, NoSafetyCopyMeansNoWriteInPlace) {
  // The data folder cannot be made: a file stands where it would be.
  platform.folders.data = dir.write("not-a-folder", "") + "/vazoduzaz-ave";
  platform::testing::failSafeWritesAt({FailAt::Temporary}, EACCES);
  theboxmodflag = true;
  EXPECT_EQ(saveeverything(), Result::Failed);
  EXPECT_EQ(fakes::TempDir::read(path), before);
  EXPECT_TRUE(theboxmodflag);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "Error trying to save the currently open Vazoduzaz Ave document \"Books.cx10\" "
                "because no new file can be made in its folder and no safety copy of it could be "
                "kept in your data folder. Your changes are kept in memory and are saved with your "
                "next change once the problem is solved."});
}

// A copy as an unfinished save leaves it: kept, then killed before the
// document was touched.
std::string leavecopy(const std::string& path, const std::string& bytes) {
  const auto copy = platform::keepSafetyCopy(path, bytes);
  return copy ? copy->path : std::string();
}

TEST_F(UnfinishedSaves, EachAnswerToTheOffer) {
  BigDataFork other;
  initadf(other);
  other.setfiscalyear(2021);
  other.setcompname("Other");
  const std::string otherdoc = dir.write("Other.cx10", other.StringValue());
  BigDataFork damaged;
  damaged.setStringValue(after);
  damaged.stuff(0).setthetype(1);
  damaged.stuff(0).settheday(0);  // a day no writer produces
  const std::string question =
      "Vazoduzaz Ave was stopped while it was writing over the document \"Books.cx10\", so the "
      "document may be damaged. A whole copy of what it was saving was kept as \"";
  const struct {
    const char* what;
    std::string copied;  // what the copy holds ("": none)
    std::vector<Answer> answers;
    bool asked, opened;
    std::string ondisk;  // the document afterwards
    bool copystays;
  } cases[] = {
      {"Yes puts the copy back", after, {Answer::Yes}, true, true, after, false},
      {"No opens the document as it is", after, {Answer::No}, true, true, before, true},
      {"Cancel opens nothing", after, {Answer::Cancel}, true, false, before, true},
      {"a copy equal to the document goes without a word", before, {}, false, true, before, false},
      {"a copy cut short is no document", after.substr(0, 1000), {}, false, true, before, true},
      {"a copy of another version", std::string(4, '\0') + after.substr(4), {}, false, true, before,
       true},
      {"a copy holding a damaged entry", damaged.StringValue(), {}, false, true, before, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Books.cx10", before);
    const std::string copy = leavecopy(path, c.copied);
    const std::string othercopy = leavecopy(otherdoc, after);  // never offered for Books
    platform.dialogs.questions.clear();
    platform.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    docflag = 0;
    EXPECT_EQ(book().opendocument(path).done(), c.opened);
    EXPECT_EQ(docflag, c.opened ? 1 : 0);
    ASSERT_EQ(platform.dialogs.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(platform.dialogs.questions[0],
                question + copy +
                    "\".\n\nPut that copy back in place of the document? No opens the document as "
                    "it is and keeps the copy (you will be asked again the next time you open the "
                    "document); Cancel opens nothing.");
    }
    EXPECT_EQ(fakes::TempDir::read(path), c.ondisk);
    if (c.opened) {
      EXPECT_EQ(mydf.compname(), c.ondisk == after ? "After" : "Before");
    }
    EXPECT_EQ(fs::exists(copy), c.copystays);
    EXPECT_EQ(platform::safetyCopiesOf(path).size(), c.copystays ? 1u : 0u);
    EXPECT_TRUE(fs::exists(othercopy));
    platform::documentLock().release();
    for (const auto& left : platform::safetyCopiesOf(path)) platform::removeSafetyCopy(left);
  }
}

TEST_F(UnfinishedSaves, ACopyDeclinedIsAskedAgainAndOutlivesLaterSaves) {
  const std::string copy = leavecopy(path, after);
  platform.dialogs.answers = {Answer::No};
  docflag = 0;
  ASSERT_TRUE(book().opendocument(path).done());
  // Saves in place of this run keep their own copies apart from it.
  platform::testing::failSafeWritesAt({FailAt::Temporary}, EACCES);
  mydf.setcompname("Later");
  ASSERT_TRUE(saveeverything().done());
  EXPECT_EQ(fakes::TempDir::read(copy), after);
  platform::documentLock().release();

  platform.dialogs.questions.clear();
  platform.dialogs.answers = {Answer::Yes};
  docflag = 0;
  ASSERT_TRUE(book().opendocument(path).done());
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(mydf.compname(), "After");
  EXPECT_TRUE(platform::safetyCopiesOf(path).empty());
}

TEST_F(UnfinishedSaves, EveryFileHasACopyOfItsOwn) {
  // Reached by a link, the document is the same file; another file, another copy.
  const std::string link = dir.file("Link.cx10");
  fs::create_symlink(path, link);
  const std::string other = dir.write("Other.cx10", before);
  const std::string copy = leavecopy(link, after);
  const std::string othercopy = leavecopy(other, before);
  EXPECT_EQ(fs::path(copy).filename(), "Books.cx10");
  EXPECT_NE(fs::path(copy).parent_path(), fs::path(othercopy).parent_path());
  EXPECT_EQ(platform::safetyCopiesOf(path).size(), 1u);
  EXPECT_EQ(platform::safetyCopiesOf(link).size(), 1u);
  EXPECT_EQ(platform::safetyCopiesOf(other).size(), 1u);
  // The record beside the copy's folder names the file.
  EXPECT_EQ(fakes::TempDir::read(fs::path(copy).parent_path().string() + ".path"),
            fs::canonical(path).string());
}

}  // namespace
