// What a save stopped around the step that gives its new file the
// document's name leaves, and how the next opening tells it: the newest
// work is in the document or offered, whatever the home went through in
// between, and a leftover is proven the program's own by what only the
// user could have made, never by its inode, birth or process number.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/dateformat.h"
#include "platform/document_file.h"
#include "platform/known_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/stopped_writes.h"
#include "platform/xxhash_inline.h"
#include "support/run_program.h"
#include "support/unfinished_saves.h"

using namespace CXM;
using platform::testing::FailAt;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMark = "user.vazoduzaz-ave.temporary";

class LeftoverProof : public fixtures::OpenDocumentSaveTest {
 protected:

  // Saves `after` in a child process; `inchild` sets up its disk and where
  // it ends itself.  True when it was killed.
  bool killedsave(const std::function<void()>& inchild) {
    mydf.setStringValue(after);
    docflag = 1;
    const pid_t child = ::fork();
    if (child == 0) {
      inchild();
      (void)saveeverything();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // Opens the document as the next start would, with `answers` for the
  // boxes of buttons.
  bool opened(std::deque<int> answers = {}, std::deque<platform::Dialogs::Answer> yesno = {}) {
    (void)book().closedocument();
    platform::documentFile().close();
    platform.dialogs = {};
    platform.dialogs.buttonAnswers = std::move(answers);
    platform.dialogs.answers = std::move(yesno);
    docflag = 0;
    return book().opendocument(path).done();
  }

  // A file beside the document named as a save of it names its temporary,
  // the process `pid`'s.
  std::string tempname(long long pid = 2147483646) { return dir.file(".Books.cx10." + std::to_string(pid) + ".vzt1"); }

  // A temporary as the program leaves it at `at`: holding `holds`, the
  // user's alone, marked for the document `document` at `stage` with the
  // hash of `holds`, and with the fingerprint of what the document holds
  // now, as its save found it.
  std::string leave(const std::string& at, const std::string& holds, const std::string& document = {},
                    platform::TemporaryStage stage = platform::TemporaryStage::Synced) {
    const std::string temp = dir.write(fs::path(at).filename().string(), holds);
    EXPECT_EQ(::chmod(temp.c_str(), 0600), 0);
    const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const std::string of = document.empty() ? path : document;
    const std::optional<uint64_t> was =
        fs::exists(of) ? std::optional(platform::fingerprintOf(fakes::TempDir::read(of))) : std::nullopt;
    platform::markTemporary(fd, platform::resolvedPath(of), stage, holds, std::nullopt, nullptr, was);
    ::close(fd);
    return temp;
  }

  // Every name in the document's folder that starts with a dot: hidden.
  std::vector<std::string> hidden() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    return names;
  }

  // Everything the opening said, questions and messages.
  std::string said() const {
    std::string all;
    for (const auto& q : platform.dialogs.questions) all += q + "\n";
    for (const auto& m : platform.dialogs.messages) all += m + "\n";
    return all;
  }

  static int modeof(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
  }

  void dropkept() {
    for (const auto& copy : fixtures::copiesof(path, platform::CopyKind::WaitingVersion))
      platform::removeSafetyCopy(copy);
  }
};

// A shell script on the document's folder, handed to it as "$1".
void tidy(const std::string& script, const std::string& folder) {
  ASSERT_EQ(fakes::runscript(script, {folder}).status, 0) << script;
}

// A save on each kind of disk, stopped with its new file whole beside the
// document, with the document moved aside (a disk without the swap), or
// just after the new file took the name; then the home tidied as users and
// their tools do; then the next opening.  The newest work is offered (and
// Keep Both or Put Back makes it the document), or is the document, with
// the mode the document had (a shared office's 0664); nothing is left
// hidden beside it, and the document's previous version, where it stays,
// is named.
TEST_F(LeftoverProof, AStopAroundTheNameLeavesTheNewestWorkOfferedWhateverTheHomeWentThrough) {
  const struct {
    const char* what;
    std::vector<FailAt> disk;
  } disks[] = {{"the swap", {}}, {"a second name", {FailAt::Swap}}, {"renames only", {FailAt::Swap, FailAt::HardLink}}};
  enum Stop { Whole, Aside, Named };
  const struct {
    const char* what;
    const char* command;  // none: nothing done
    bool copied;          // every file is new on the disk
  } tidyups[] = {
      {"nothing done", nullptr, false},
      {"copied away and back (cp -a)",
       "cp -a \"$1\" \"$1.away\" && rm -rf \"$1\" && cp -a \"$1.away\" \"$1\" && rm -rf \"$1.away\"", true},
      {"through a tarball with its attributes",
       "tar --xattrs -cf \"$1.tar\" -C \"$1\" . && rm -rf \"$1\" && mkdir \"$1\" && "
       "tar --xattrs -xpf \"$1.tar\" -C \"$1\" && rm \"$1.tar\"",
       true},
      {"rewritten file by file by a sync tool (copy, then rename)",
       "for f in \"$1\"/* \"$1\"/.[!.]*; do [ -f \"$f\" ] && cp -a \"$f\" \"$1/sync.part\" && "
       "mv \"$1/sync.part\" \"$f\"; done; true",
       true},
      {"made readable by all (chmod -R go+r)", "chmod -R go+r \"$1\"", false},
  };
  for (const auto& disk : disks)
    for (const Stop stop : {Whole, Aside, Named})
      for (const auto& t : tidyups) {
        if (stop == Aside && disk.disk.empty()) continue;  // the swap moves nothing aside
        SCOPED_TRACE(std::string(disk.what) + ", stopped " +
                     (stop == Whole ? "whole" : stop == Aside ? "with the document aside" : "named") + ", " + t.what);
        dir.write("Books.cx10", before);
        ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
        ASSERT_TRUE(killedsave([&] {
          platform::testing::failSafeWritesAt(disk.disk, EINVAL);
          // Before the step the disk's way calls again once the file at the
          // name has gone aside.
          static int calls = 0;
          const int at = stop == Aside ? 2 : 1;
          if (stop == Named)
            platform::testing::justAfterTheStep([](const std::string&) { ::raise(SIGKILL); });
          else
            platform::testing::justBeforeTheStep([at](const std::string&) {
              if (++calls == at) ::raise(SIGKILL);
            });
        }));
        if (t.command) tidy(t.command, dir.path().string());

        ASSERT_TRUE(opened({1}));  // Keep Both, or Put Back where the document is gone
        const std::string words = said();
        EXPECT_TRUE(fakes::TempDir::read(path) == after) << words;
        EXPECT_TRUE(mydf.StringValue() == after);
        if (stop == Named) {
          EXPECT_TRUE(platform.dialogs.questions.empty()) << words;
          EXPECT_EQ(modeof(path), 0664) << "the mode the save was to give it";
          EXPECT_LT(::getxattr(path.c_str(), kMark, nullptr, 0), 0);
          EXPECT_NE(words.find("The document as it was before that save is beside it, as \""), std::string::npos)
              << words;
        } else {
          ASSERT_EQ(platform.dialogs.questions.size(), 1u) << words;
          EXPECT_NE(words.find("but the save did not finish: the version was written whole beside the document"),
                    std::string::npos)
              << words;
          EXPECT_EQ(words.find("found beside the document; it may have been copied there") != std::string::npos,
                    t.copied)
              << words;
          if (stop == Aside) {
            EXPECT_NE(words.find("That save had moved the document's file aside, as \"" + dir.path().string() +
                                 "/Books (other version"),
                      std::string::npos)
                << words;
          }
          if (stop == Whole) {
            EXPECT_EQ(modeof(path), 0664);
          }
        }
        EXPECT_EQ(hidden(), std::vector<std::string>{}) << words;
        // What stays beside is the document as it was, in sight and named.
        for (const auto& e : fs::directory_iterator(dir.path())) {
          if (e.path() == fs::path(path)) continue;
          EXPECT_TRUE(fakes::TempDir::read(e.path().string()) == before) << e.path();
          if (stop != Whole) {
            EXPECT_NE(words.find(e.path().string()), std::string::npos) << e.path() << "\n" << words;
          }
          fs::remove(e.path());
        }
        EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());
        (void)book().closedocument();
        dropkept();
        platform::testing::failSafeWritesAt(FailAt::None);
      }
}

// On a disk without the swap, the save first gives its new file the other
// version's name too; stopped there, that second name goes and the version
// is offered as a save that did not finish, never left in sight as a
// version the user would take for an old one.
TEST_F(LeftoverProof, ANewVersionWithTheOtherVersionsNameAsASecondNameIsOffered) {
  const std::string temp = leave(tempname(), after);
  const std::string aside = dir.file("Books (other version 2026-12-15 08.00.00).cx10");
  ASSERT_EQ(::link(temp.c_str(), aside.c_str()), 0);
  ASSERT_TRUE(opened({1}));  // Keep Both
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("but the save did not finish"), std::string::npos);
  EXPECT_TRUE(fakes::TempDir::read(path) == after);
  EXPECT_FALSE(fs::exists(aside));
  EXPECT_FALSE(fs::exists(temp));
}

// Which of a version a stopped save left and the document is the newer is
// told from the entries each holds, never from the files' births: here the
// document, as the save found it, is always born after the version (a sync
// tool rewrote it with the same bytes), and only what they hold tells them
// apart.
TEST_F(LeftoverProof, WhichVersionIsNewerIsToldFromWhatTheyHold) {
  const auto withentries = [&](int entries) {
    mydf.setStringValue(before);
    for (int i = 0; i < entries; ++i) {
      auto e = mydf.stuff(getstuffindex(2, i));
      e.settheday(3 + i);
      e.setthetype(1);
      e.settheaccount(16);
    }
    return mydf.StringValue();
  };
  const std::string two = withentries(2), three = withentries(3);
  std::string other = withentries(2);
  {
    mydf.setStringValue(other);
    mydf.stuff(getstuffindex(2, 1)).settheday(20);
    other = mydf.StringValue();
  }
  const struct {
    const char* what;
    std::string version, document;
    const char* words;
  } cases[] = {
      {"the version holds more", three, two, "The kept version holds every entry of the document now, and more."},
      {"the document holds more", two, three,
       "The document now holds every entry of the kept version, and more: the kept version may be one the document "
       "has since replaced."},
      {"each holds its own", other, three, "Which of the two is newer is not known from what they hold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Books.cx10", c.document);
    const std::string temp = leave(tempname(), c.version);
    ::usleep(20000);
    // The document rewritten after it: a new file, born later.
    const std::string part = dir.write("sync.part", c.document);
    fs::rename(part, path);
    ASSERT_TRUE(opened({0}));  // Open Document, and keep the version
    ASSERT_FALSE(platform.dialogs.questions.empty());
    const std::string& asked = platform.dialogs.questions[0];
    EXPECT_NE(asked.find(c.words), std::string::npos) << asked;
    EXPECT_EQ(asked.find("saved again after that version"), std::string::npos) << asked;
    (void)book().closedocument();
    dropkept();
    fs::remove(temp);
  }
}

// A leftover's save is told ended by the process its mark names: its start
// and the computer's boot.  A number in use again (by any process, after a
// reboot or in this boot) hides nothing; the running save of this very
// process is left alone.
TEST_F(LeftoverProof, ALeftoversSaveIsToldEndedByItsStartAndBootNeverByItsNumber) {
  // This process's mark, with another boot's id in place of this one's.
  const auto fromanotherboot = [](const std::string& file) {
    char mark[8192];
    const ssize_t got = ::getxattr(file.c_str(), kMark, mark, sizeof mark);
    ASSERT_GT(got, 0);
    std::string text(mark, size_t(got));
    const size_t process = text.find("\nprocess ");
    ASSERT_NE(process, std::string::npos);
    const size_t end = text.find('\n', process + 1);
    const size_t boot = text.rfind(' ', end);
    text.replace(boot + 1, end - boot - 1, "00000000-0000-0000-0000-000000000000");
    ASSERT_EQ(::setxattr(file.c_str(), kMark, text.data(), text.size(), 0), 0);
  };
  const struct {
    const char* what;
    long long pid;
    bool anotherboot;
    bool offered;
  } cases[] = {
      {"a number another process runs under now", 1, false, true},
      {"this process's number, after a reboot", ::getpid(), true, true},
      {"this process's own save, still running", ::getpid(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string temp = leave(tempname(c.pid), after);
    if (c.anotherboot) fromanotherboot(temp);
    ASSERT_TRUE(opened({0}));
    EXPECT_EQ(platform.dialogs.questions.empty(), !c.offered);
    EXPECT_EQ(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).size(), c.offered ? 1u : 0u);
    EXPECT_EQ(fs::exists(temp), !c.offered);
    (void)book().closedocument();
    dropkept();
    fs::remove(temp);
  }
}

// Another user's file at a temporary's name, readable by all and marked for
// this document as the program marks its own, is never taken for the
// user's: never offered, never moved, told once where it lies.
TEST_F(LeftoverProof, AnotherUsersFileBesideTheDocumentIsNeverTakenAndToldOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const std::string temp = leave(tempname(), after);
  ASSERT_EQ(::chown(temp.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(temp.c_str(), 0644), 0);
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    ASSERT_TRUE(opened());
    EXPECT_TRUE(platform.dialogs.questions.empty());
    EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());
    EXPECT_EQ(platform.dialogs.messages.size(), time == 0 ? 1u : 0u);
    if (time == 0) {
      ASSERT_FALSE(platform.dialogs.messages.empty());
      EXPECT_NE(platform.dialogs.messages[0].find("lies \"" + temp + "\""), std::string::npos)
          << platform.dialogs.messages[0];
    }
    struct stat st {};
    ASSERT_EQ(::stat(temp.c_str(), &st), 0) << "left where it is";
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_TRUE(fakes::TempDir::read(temp) == after);
  }
}

// A temporary marked for this document that others may write is put in
// sight, and told with the file its save was to replace as its mark
// records it: the mark is read where the file was found, before the move
// into sight (read after it, the file its save set aside would be guessed
// from the files' times).
TEST_F(LeftoverProof, AFileOthersMayWriteIsToldWithTheFileItsSaveWasToReplace) {
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  platform::FileIdentity document = platform::identityOf(st);
  const std::string temp = dir.write(fs::path(tempname()).filename().string(), after);
  const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  platform::markTemporary(fd, platform::resolvedPath(path), platform::TemporaryStage::Synced, after, std::nullopt,
                          &document);
  ::close(fd);
  ASSERT_EQ(::chmod(temp.c_str(), 0666), 0);
  if (::getxattr(temp.c_str(), kMark, nullptr, 0) < 0) GTEST_SKIP() << "this disk keeps no marks";

  const platform::Leftovers left = platform::keepFinishedLeftovers(path, kDocFileSize + 1, {});
  ASSERT_EQ(left.found.size(), 1u);
  const platform::LeftoverFound& found = left.found[0];
  EXPECT_EQ(found.what, platform::LeftoverFound::What::OpenToOthers);
  EXPECT_NE(found.path, temp) << "put in sight";
  EXPECT_TRUE(fakes::TempDir::read(found.path) == after);
  ASSERT_TRUE(found.replaced.has_value());
  EXPECT_TRUE(found.replaced->sameFile(document));
  EXPECT_EQ(found.replaced->modifiedNs, document.modifiedNs);
  EXPECT_TRUE(left.notKept.empty());
  fs::remove(found.path);
}

// A temporary an earlier version marked names no document: taken only for
// a version of the document at the name (the same fiscal year), never for
// another book whose name starts alike, nor where no document is there to
// look at.
TEST_F(LeftoverProof, AnEarlierVersionsMarkIsTakenOnlyForAVersionOfTheDocumentThere) {
  mydf.setStringValue(after);
  mydf.setfiscalyear(2019);
  const std::string anotheryear = mydf.StringValue();
  const auto earlier = [&](const std::string& holds) {
    const std::string temp = dir.write(fs::path(tempname()).filename().string(), holds);
    EXPECT_EQ(::chmod(temp.c_str(), 0600), 0);
    char mark[100];
    std::snprintf(mark, sizeof mark, "3%016llx/%064d",
                  static_cast<unsigned long long>(XXH3_64bits(holds.data(), holds.size())), 7);
    EXPECT_EQ(::setxattr(temp.c_str(), kMark, mark, std::strlen(mark), 0), 0);
    return temp;
  };
  const struct {
    const char* what;
    std::string holds;
    bool document;
    bool offered;
  } cases[] = {
      {"a version of the document", after, true, true},
      {"another book's", anotheryear, true, false},
      {"with no document to look at", after, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Books.cx10", before);
    if (!c.document) fs::rename(path, dir.file("moved.cx10"));
    const std::string temp = earlier(c.holds);
    (void)opened({3});  // Later, where the document is gone
    EXPECT_EQ(platform.dialogs.questions.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).size(), c.offered ? 1u : 0u);
    EXPECT_EQ(fs::exists(temp), !c.offered) << "left for its own document";
    (void)book().closedocument();
    dropkept();
    fs::remove(temp);
    fs::remove(dir.file("moved.cx10"));
  }
}

// A version kept and offered once is never kept again at the next opening,
// though its name beside the document could not go (a folder made
// read-only): the user who let it go is not asked again.
TEST_F(LeftoverProof, AVersionIsKeptOnceThoughItsNameCannotGo) {
  const std::string temp = leave(tempname(), after);
  platform::testing::failSafeWritesAt(FailAt::Remove, EACCES);
  ASSERT_TRUE(opened({0}, {platform::Dialogs::Answer::No}));  // Open Document, and let the version go
  ASSERT_EQ(platform.dialogs.questions.size(), 2u);
  EXPECT_TRUE(fs::exists(temp));
  EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());
  platform.dialogs = {};
  docflag = 0;
  (void)book().closedocument();
  platform::documentFile().close();
  ASSERT_TRUE(book().opendocument(path).done());
  EXPECT_TRUE(platform.dialogs.questions.empty()) << platform.dialogs.questions[0];
  EXPECT_TRUE(fixtures::copiesof(path, platform::CopyKind::WaitingVersion).empty());
}

}  // namespace
