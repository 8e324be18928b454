// What a write leaves for others and for the next start: the file at the
// name as shared as it was at every moment after it took the name, on any
// disk (a disk that names its files by path too, whose open files go stale
// once their name is removed); what a stopped plain write left beside its
// name tidied; a colleague's file never removed with the user's own name;
// the latest of stopped writes of the preferences taken back, told from
// what their marks record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/held_folder.h"
#include "platform/safe_file.h"
#include "platform/stopped_writes.h"
#include "support/file_identity.h"
#include "support/other_users.h"
#include "support/path_disk.h"
#include "support/stopped_write.h"
#include "support/temp_dir.h"

using fakes::writeStopped;
using platform::testing::FailAt;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMark = "user.vazoduzaz-ave.temporary";

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
gid_t groupOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_gid : gid_t(-1);
}
bool marked(const std::string& path) { return ::lgetxattr(path.c_str(), kMark, nullptr, 0) >= 0; }

// The names in `folder`, but for `except`.
std::vector<std::string> namesIn(const std::string& folder, const std::string& except = {}) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != except) names.push_back(entry.path().filename().string());
  return names;
}

class StoppedWrites : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::beforeOwnRemoval({});
    platform::testing::justAfterTheStep({});
  }
  // An office's folder: the group's, set-group-id, open to the group.
  std::string officeFolder(const std::string& at) {
    fs::create_directories(at);
    ::chmod(at.c_str(), 02775);
    return at;
  }
  fakes::TempDir dir;
};

// A shared document saved on a disk that names its files by path, which
// gives a new file the user's own group, not its set-group-id folder's: the
// file's first descriptor is stale once its temporary's name is gone, yet
// the saved file has the document's mode and group and no mark; so has the
// file when new.
TEST_F(StoppedWrites, ASharedFileKeepsItsModeOnADiskThatNamesFilesByPath) {
  const std::string backing = officeFolder(dir.file("backing"));
  const std::string office = officeFolder(dir.file("office"));
  fakes::PathDisk disk(backing, office);
  if (!disk.mounted()) GTEST_SKIP() << disk.why;
  ASSERT_EQ(::chown(backing.c_str(), uid_t(-1), fakes::kOffice), 0);
  const std::string books = office + "/Books.cx10";
  ASSERT_TRUE(platform::writeFile(books, "the books").ok());
  EXPECT_EQ(groupOf(books), fakes::kOffice) << "the folder's group, for a new file";
  ASSERT_EQ(::chmod(books.c_str(), 0664), 0);
  for (int save = 0; save < 2; ++save) {
    const platform::WriteResult written = platform::writeFile(books, "the books, saved " + std::to_string(save));
    ASSERT_TRUE(written.ok()) << platform::describeWriteFailure(written);
    EXPECT_FALSE(written.notSettled);
    EXPECT_EQ(modeOf(books), 0664u);
    EXPECT_EQ(groupOf(books), fakes::kOffice);
    EXPECT_FALSE(marked(books));
    EXPECT_EQ(namesIn(office), std::vector<std::string>{"Books.cx10"});
  }
}

// Just after the step that puts it at the name, the new file already has
// the mode the file there had: a stop there leaves no one it is shared
// with locked out until the owner's next start.
TEST_F(StoppedWrites, TheNewFileHasItsModeTheMomentItTakesTheName) {
  const std::string office = officeFolder(dir.file("office"));
  const std::string books = office + "/Books.cx10";
  for (const auto& refused : std::vector<std::vector<FailAt>>{{}, {FailAt::Swap}, {FailAt::Swap, FailAt::HardLink}}) {
    dir.write("office/Books.cx10", "the books");
    ::chmod(books.c_str(), 0664);
    platform::testing::failSafeWritesAt(refused, EINVAL);
    mode_t seen = 0;
    platform::testing::justAfterTheStep([&](const std::string&) { seen = modeOf(books); });
    ASSERT_TRUE(platform::writeFile(books, "the books, saved").ok());
    EXPECT_EQ(seen, 0664u) << refused.size() << " steps refused";
    platform::testing::failSafeWritesAt(FailAt::None);
  }
}

// In a shared folder that is not sticky, a colleague's file renamed over a
// name of the write's own at the moment it is removed stays, at that name.
TEST_F(StoppedWrites, AColleaguesFileRenamedOverTheUsersOwnNameStays) {
  const std::string office = officeFolder(dir.file("office"));
  const std::string books = office + "/Books.cx10";
  for (const auto& refused : std::vector<std::vector<FailAt>>{{}, {FailAt::Swap}, {FailAt::Swap, FailAt::HardLink}}) {
    for (const auto& name : namesIn(office)) fs::remove_all(office + "/" + name);
    dir.write("office/Books.cx10", "the books");
    dir.write("colleague.txt", "a colleague's file");
    platform::testing::failSafeWritesAt(refused, EINVAL);
    std::string renamedOver;
    platform::testing::beforeOwnRemoval([&](const std::string& name) {
      if (!renamedOver.empty()) return;
      renamedOver = office + "/" + name;
      ASSERT_EQ(::rename(dir.file("colleague.txt").c_str(), renamedOver.c_str()), 0);
    });
    ASSERT_TRUE(platform::writeFile(books, "the books, saved").ok());
    platform::testing::beforeOwnRemoval({});
    platform::testing::failSafeWritesAt(FailAt::None);
    ASSERT_FALSE(renamedOver.empty()) << refused.size() << " steps refused";
    EXPECT_EQ(fakes::TempDir::read(renamedOver), "a colleague's file") << refused.size() << " steps refused";
    EXPECT_EQ(fakes::TempDir::read(books), "the books, saved");
    EXPECT_FALSE(fs::exists(office + "/.vazoduzaz-ave-" + std::to_string(::geteuid())));
  }
}

// The private folder a removal in a shared folder moves the user's own file
// into is locked from the moment it is opened: a tidy-up of stopped
// removals (another thread's, another copy's) passes it by, and the file
// the removal moved into it is neither taken back out nor removed by that.
TEST_F(StoppedWrites, ARemovalsPrivateFolderIsLockedWhileItIsUsed) {
  const std::string office = officeFolder(dir.file("office"));
  dir.write("office/Books.cx10", "the books");
  int folders = 0, locked = 0;
  platform::testing::beforeOwnRemoval([&](const std::string&) {
    for (const std::string& name : namesIn(office)) {
      if (name.rfind(".vazoduzaz-ave-", 0) != 0) continue;
      ++folders;
      const int fd = ::open((office + "/" + name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ++locked;
      if (fd >= 0) ::close(fd);
    }
  });
  ASSERT_TRUE(platform::writeFile(office + "/Books.cx10", "the books, saved").ok());
  platform::testing::beforeOwnRemoval({});
  EXPECT_GT(folders, 0) << "a removal went through a private folder";
  EXPECT_EQ(locked, folders);
  EXPECT_EQ(fakes::TempDir::read(office + "/Books.cx10"), "the books, saved");
  EXPECT_TRUE(namesIn(office, "Books.cx10").empty());
}

// The document's opening holds its folder once: where the folder is
// renamed part-way and a link to another folder put at its name, every
// later look and removal is still made in the folder it held, and the
// files of the same names in the other folder stay.
TEST_F(StoppedWrites, TheOpeningTidiesTheFolderItHeldThoughItsNameLeadsElsewhereSince) {
  const std::vector<std::string> left = {".Books.cx10.2147483646.vzt1", ".Books.cx10.2147483646.vzt2",
                                         ".Books.cx10.2147483646.vzt3"};
  fs::create_directories(dir.file("Books"));
  fs::create_directories(dir.file("Elsewhere"));
  dir.write("Books/Books.cx10", "the books");
  dir.write("Elsewhere/Books.cx10", "the books elsewhere");
  for (const std::string& name : left) {
    dir.write("Books/" + name, "");  // empty, as a save stopped before it marked it leaves one
    dir.write("Elsewhere/" + name, "");
  }
  int removals = 0;
  platform::testing::beforeOwnRemoval([&](const std::string&) {
    if (removals++ > 0) return;
    fs::rename(dir.file("Books"), dir.file("Books moved"));
    fs::create_directory_symlink(dir.file("Elsewhere"), dir.file("Books"));
  });
  (void)platform::keepFinishedLeftovers(dir.file("Books/Books.cx10"), 1 << 20, {});
  platform::testing::beforeOwnRemoval({});
  EXPECT_EQ(removals, int(left.size()));
  EXPECT_EQ(namesIn(dir.file("Books moved")), std::vector<std::string>{"Books.cx10"});
  std::vector<std::string> elsewhere = namesIn(dir.file("Elsewhere"));
  std::sort(elsewhere.begin(), elsewhere.end());
  std::vector<std::string> all = left;
  all.push_back("Books.cx10");
  std::sort(all.begin(), all.end());
  EXPECT_EQ(elsewhere, all);
}

// A save stopped just after its new version took the name, on a disk
// without the swap, had moved the document's file aside: the opening knows
// that file by the identity the save's mark records, never by the times of
// the files at other versions' names.  It removes the very file where it
// holds nothing the document does not, and tells it where it holds more,
// though its change time moved on since; a copy of it (the folder restored)
// is told, never removed; another file at such a name (one given the inode
// number since, or one put there just then) is neither removed nor told.
TEST_F(StoppedWrites, TheFileASaveSetAsideIsKnownByTheIdentityItsMarkRecords) {
  using Aside = fixtures::SetAside;
  const struct {
    const char* what;
    Aside aside;
    bool older;     // it holds the document as it was, not what it holds now
    bool farOff;    // its change time far from the save's write
    bool removed, told;
  } cases[] = {
      {"the very file, holding what the document holds", Aside::Itself, false, true, true, false},
      {"the very file, holding the document as it was", Aside::Itself, true, true, false, true},
      {"a file with its inode number, written at another time", Aside::ItsNumberOnly, false, false, false, false},
      {"another file put at such a name just then", Aside::PutThereSince, false, false, false, false},
      {"a copy of the very file", Aside::CopiedSince, false, false, false, true},
  };
  const std::string books = dir.file("Books/Books.cx10");
  const std::string aside = dir.file("Books/Books (other version 2026-12-15 08.00.00).cx10");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("Books"));
    fs::create_directories(dir.file("Books"));
    const std::string old = dir.write("Books/old", c.older ? "the books" : "the books, saved");
    const platform::FileIdentity replaced = fixtures::setAside(c.aside, old, aside);
    ASSERT_EQ(::chmod(aside.c_str(), 0640), 0);  // its change time moves on
    // The document, still carrying the mark of the save that put it there.
    dir.write("Books/Books.cx10", "the books, saved");
    const int fd = ::open(books.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    platform::markTemporary(fd, books, platform::TemporaryStage::Synced, "the books, saved", std::nullopt, &replaced);
    ::close(fd);
    if (!marked(books)) GTEST_SKIP() << "the disk keeps no marks";
    if (c.farOff) {
      const timespec earlier[2] = {{0, UTIME_NOW}, {::time(nullptr) - 7200, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, books.c_str(), earlier, 0), 0);
    }
    const platform::Leftovers left = platform::keepFinishedLeftovers(books, 1 << 20, {});
    EXPECT_EQ(!fs::exists(aside), c.removed);
    EXPECT_EQ(std::any_of(left.found.begin(), left.found.end(),
                          [&](const platform::LeftoverFound& f) {
                            return f.what == platform::LeftoverFound::What::Previous && f.path == aside;
                          }),
              c.told);
    EXPECT_FALSE(marked(books));
  }
}

// A save stopped after its rename leaves the document marked, with the mode
// it was to take: that mode is given where the mark is for this document's
// name, or is on the very file that save marked (the document renamed
// since); never to a file that only has the inode number it records, born
// after (a restore from a backup), nor where the disk told no birth.
TEST_F(StoppedWrites, AStoppedSavesModeGoesToTheVeryFileItMarkedOnly) {
  const struct {
    const char* what;
    bool otherName;
    std::string born;  // what the mark records as the birth: empty, the file's own
    bool given;
  } cases[] = {
      {"marked for this name", false, "1", true},
      {"the very file, renamed since", true, "", true},
      {"its inode number only, born after", true, "1", false},
      {"its inode number, no birth told", true, "0", false},
  };
  fs::create_directories(dir.file("Books"));
  const std::string books = dir.file("Books/Books.cx10");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(books);
    dir.write("Books/Books.cx10", "the books");
    ASSERT_EQ(::chmod(books.c_str(), 0644), 0);
    const int fd = ::open(books.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    platform::markTemporary(fd, c.otherName ? dir.file("Books/Earlier.cx10") : books,
                            platform::TemporaryStage::Synced, "the books", mode_t(0600));
    ::close(fd);
    if (!marked(books)) GTEST_SKIP() << "the disk keeps no marks";
    if (!c.born.empty()) {
      char text[4096];
      const ssize_t n = ::lgetxattr(books.c_str(), kMark, text, sizeof text);
      ASSERT_GT(n, 0);
      std::string mark(text, size_t(n));
      const size_t at = mark.find("\nborn ") + 6, end = mark.find('\n', at);
      mark.replace(at, end - at, c.born);
      ASSERT_EQ(::lsetxattr(books.c_str(), kMark, mark.data(), mark.size(), 0), 0);
    }
    const platform::FolderHold hold = platform::holdFolder(dir.file("Books"));
    ASSERT_TRUE(hold.folder.held());
    (void)platform::tidyStoppedWrites(hold.folder, books, 1 << 20, platform::StoppedWrites::Before);
    EXPECT_EQ(modeOf(books), c.given ? 0600u : 0644u);
    EXPECT_FALSE(marked(books));
    EXPECT_EQ(fakes::TempDir::read(books), "the books");
  }
}

// A removal stopped part-way leaves the user's private folder beside the
// name, holding the name it was removing: the next removal there finishes
// it, in a folder of this form or of the one fixed name earlier versions
// used.  Still closed to others, the user's file in it goes; opened to
// others since (a `chmod -R go+r`, or g+w, of the folder above), what is in
// it may be anyone's, and goes back to its name beside.  Another user's
// folder of such a name, or a link there, is left alone, and stands in no
// removal's way.
TEST_F(StoppedWrites, WhatAStoppedRemovalLeftInAPrivateFolderIsFinished) {
  const std::string office = officeFolder(dir.file("office"));
  const std::string stem = ".vazoduzaz-ave-" + std::to_string(::geteuid());
  const std::string kept = ".Books.cx10.2147483646.vzt2";
  enum class Left { UsersFolder, OthersFolder, Link };
  const struct {
    const char* what;
    std::string name;
    Left left;
    mode_t mode;
    std::vector<std::string> after;  // in the office folder once the next removal is done
  } cases[] = {
      {"of the earlier form", stem, Left::UsersFolder, 0700, {}},
      {"of this form", stem + ".00c0ffee00c0ffee", Left::UsersFolder, 0700, {}},
      {"opened to the group", stem, Left::UsersFolder, 0770, {kept}},
      {"opened to all", stem + ".00c0ffee00c0ffee", Left::UsersFolder, 0755, {kept}},
      {"another user's", stem, Left::OthersFolder, 0755, {stem}},
      {"a link", stem, Left::Link, 0700, {stem, "elsewhere"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.left == Left::OthersFolder && !fakes::othersCanBeMade()) continue;
    for (const auto& name : namesIn(office)) fs::remove_all(office + "/" + name);
    const std::string folder = office + "/" + c.name;
    if (c.left == Left::Link) {
      fs::create_directory(office + "/elsewhere");
      fs::create_directory_symlink("elsewhere", folder);
    } else {
      fs::create_directory(folder);
      dir.write("office/" + c.name + "/" + kept, "the previous version");
      ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
      if (c.left == Left::OthersFolder) {
        ASSERT_EQ(::chown(folder.c_str(), fakes::kColleague, fakes::kOffice), 0);
      }
    }
    const std::string name = dir.write("office/.Books.cx10.2147483646.vzt1", "");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    const int held = ::open(office.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    EXPECT_TRUE(platform::removeOwnFile(held, fs::path(name).filename().string(), platform::identityOf(st)));
    ::close(held);
    std::vector<std::string> after = namesIn(office);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, c.after);
    if (c.left == Left::OthersFolder) {
      EXPECT_EQ(namesIn(folder), std::vector<std::string>{kept}) << "another user's folder is left as it was";
    }
  }
  VAZO_NEEDS_ANOTHER_USER("another user's folder is made with chown");
}

// Leaves, from a process of its own that has ended, a whole temporary of
// the preferences `prefs` holding `bytes`, as a write stopped before its
// step leaves one.
std::string stoppedWrite(const std::string& prefs, const std::string& bytes) {
  const std::string temp = fs::path(prefs).parent_path().string() + "/." + fs::path(prefs).filename().string() +
                           "." + std::to_string(0) + ".vzt1";
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string name = fs::path(prefs).parent_path().string() + "/." + fs::path(prefs).filename().string() +
                             "." + std::to_string(::getpid()) + ".vzt1";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    platform::markTemporary(fd, prefs, platform::TemporaryStage::Synced, bytes, mode_t(0644));
    (void)!::write(fd, bytes.data(), bytes.size());
    ::close(fd);
    (void)!::write(pipeFds[1], name.data(), name.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  char buffer[4096];
  const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
  ::close(pipeFds[0]);
  ::waitpid(child, nullptr, 0);
  // The next process starts a clock tick later at least.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  return n > 0 ? std::string(buffer, size_t(n)) : temp;
}

// Of two stopped writes of the preferences, the later run's takes the name,
// whatever the files' times say, with the name empty or holding the
// preferences the two replaced; the earlier goes.
TEST_F(StoppedWrites, TheLatestOfStoppedPreferencesWritesIsTakenBack) {
  const std::string prefs = dir.file("config/Prefs");
  for (const bool there : {false, true}) {
    fs::remove_all(dir.file("config"));
    fs::create_directories(dir.file("config"));
    if (there) dir.write("config/Prefs", "the first");
    const std::string earlier = stoppedWrite(prefs, "the second");
    (void)stoppedWrite(prefs, "the third");
    // The earlier one's file written last, as far as its time tells.
    const struct timespec later[2] = {{0, UTIME_NOW}, {::time(nullptr) + 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, earlier.c_str(), later, 0), 0);
    EXPECT_TRUE(platform::takeStoppedWriteBack(prefs, 1 << 20).takenBack);
    EXPECT_EQ(fakes::TempDir::read(prefs), "the third") << (there ? "over the first" : "the name empty");
    EXPECT_EQ(modeOf(prefs), 0644u);
    EXPECT_FALSE(marked(prefs));
    EXPECT_EQ(namesIn(dir.file("config")), std::vector<std::string>{"Prefs"});
  }
}

// A write of the preferences stopped at any step, on a disk that neither
// swaps two names nor gives a second one: at the next start the file at the
// name is the old or the new, and the old one moved off the name goes once
// the new one is taken back (it is, by the new one's mark, the file it was
// to replace); nothing else is left beside it untold.
TEST_F(StoppedWrites, TheOldPreferencesGoOnceTheNewAreTakenBack) {
  const std::string prefs = dir.file("config/Prefs");
  for (int step = 1;; ++step) {
    bool stopped = false;
    for (const bool after : {false, true}) {
      fs::remove_all(dir.file("config"));
      fs::create_directories(dir.file("config"));
      dir.write("config/Prefs", "the old settings");
      stopped = writeStopped(prefs, "the new settings", {FailAt::Swap, FailAt::HardLink}, step, after);
      platform::testing::failSafeWritesAt(FailAt::None);
      if (!stopped) break;
      const std::string at = std::string("stopped ") + (after ? "after" : "before") + " step " + std::to_string(step);
      const platform::StoppedWritesTidied tidied = platform::takeStoppedWriteBack(prefs, 1 << 20);
      const std::string now = fakes::TempDir::read(prefs);
      EXPECT_TRUE(now == "the old settings" || now == "the new settings") << at << ": " << now;
      for (const std::string& name : namesIn(dir.file("config"), "Prefs"))
        EXPECT_NE(std::find(tidied.putInSight.begin(), tidied.putInSight.end(), dir.file("config/" + name)),
                  tidied.putInSight.end())
            << at << ": " << name << " is left beside the preferences, untold";
    }
    if (!stopped) break;
  }
}

// What a plain write stopped at any step left beside its name, tidied by
// the next write to that name: nothing hidden of its own, no empty other
// version, the file at the name with the mode and without the mark.
TEST_F(StoppedWrites, TheNextWriteToTheNameTidiesWhatAStoppedOneLeft) {
  const std::string file = dir.file("out/Books backup.cx10");
  for (const auto& refused : std::vector<std::vector<FailAt>>{{}, {FailAt::Swap}, {FailAt::Swap, FailAt::HardLink}}) {
    for (int step = 1;; ++step) {
      bool stopped = false;
      for (const bool after : {false, true}) {
        fs::remove_all(dir.file("out"));
        fs::create_directories(dir.file("out"));
        dir.write("out/Books backup.cx10", "the backup before");
        ::chmod(file.c_str(), 0644);
        stopped = writeStopped(file, "the backup now", refused, step, after);
        if (!stopped) break;
        const std::string at = std::to_string(refused.size()) + " steps refused, stopped " +
                               (after ? "after" : "before") + " step " + std::to_string(step);
        const platform::WriteResult again = platform::writeFile(file, "the backup again");
        ASSERT_TRUE(again.ok()) << at;
        platform::testing::failSafeWritesAt(FailAt::None);
        EXPECT_EQ(fakes::TempDir::read(file), "the backup again") << at;
        EXPECT_EQ(modeOf(file), 0644u) << at;
        for (const std::string& name : namesIn(dir.file("out"), "Books backup.cx10")) {
          EXPECT_NE(name[0], '.') << at << ": " << name << " is left hidden";
          EXPECT_GT(fs::file_size(dir.file("out/" + name)), 0u) << at << ": " << name << " is left empty";
          // What the stopped write wrote, brought into sight, is told.
          const auto& told = again.stoppedWriteInSight;
          if (fakes::TempDir::read(dir.file("out/" + name)) == "the backup now") {
            EXPECT_NE(std::find(told.begin(), told.end(), dir.file("out/" + name)), told.end())
                << at << ": " << name << " is put in sight untold";
          }
        }
      }
      if (!stopped) break;
    }
  }
}

}  // namespace
