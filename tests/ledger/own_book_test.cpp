// A version a stopped save left, or one kept while the user was asked, goes
// to its own book only: the very file it was kept against, or a file that
// holds what that one held then, or, met elsewhere, only where its document
// is gone from its place and nothing else could be that book.  An
// accountant keeps each client's books as "Books 2021.cx10" in a folder per
// client: another company's book of that name and year, or a backup of the
// same book opened while the document stands, is never offered it.  A file
// at the document's temporary's name that a copy left without its marks is
// put in sight and told, never left hidden; a save in place on a disk that
// keeps no marks keeps its record beside the document.  And the marks'
// reader takes only what is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <signal.h>
#include <string>
#include <vector>

#include "document/docfile.h"
#include "ledger/book.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/known_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/stopped_writes.h"
#include "support/path_disk.h"
#include "support/unfinished_saves.h"

using namespace CXM;
namespace fs = std::filesystem;

namespace {

class OwnBook : public fixtures::UnfinishedSaveTest {
 protected:
  void SetUp() override {
    UnfinishedSaveTest::SetUp();
    // Client 1's book, kept as "Books.cx10" in a folder of its own.
    fs::create_directories(dir.file("Client 1"));
    first = dir.write("Client 1/Books.cx10", before);
    fs::remove(path);
    // Client 2's, of the same name and year: another company.
    vz::BigDataFork other;
    other.setStringValue(before);
    other.setcompname("Client 2");
    other.setnotes(9, "Client 2's own");
    second = other.StringValue();
  }
  void TearDown() override {
    for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
    UnfinishedSaveTest::TearDown();
  }

  std::string first, second;

  // Opens `at` as a start does, every offer answered with Keep Both;
  // whether anything was offered.
  bool openedOffering(const std::string& at) {
    fixtures::resetstate();
    fixtures::startmodule();
    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {1, 1, 1};  // Keep Both
    (void)book().opendocument(at);
    if (docflag == 1) (void)book().closedocument();
    platform::documentFile().close();
    return !platform.dialogs.questions.empty();
  }
  bool told(const std::string& words) const {
    return std::any_of(platform.dialogs.messages.begin(), platform.dialogs.messages.end(),
                       [&](const std::string& m) { return m.find(words) != std::string::npos; });
  }

  // A whole temporary a save of `document` left at `name` (made the user's
  // alone), marked for it with the fingerprint of what it held then (`was`).
  std::string leftBy(const std::string& name, const std::string& document, const std::string& holds,
                     std::optional<uint64_t> was) {
    const std::string temp = dir.write(name, holds);
    EXPECT_EQ(::chmod(temp.c_str(), 0600), 0);
    const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC);
    platform::markTemporary(fd, document, platform::TemporaryStage::Synced, holds, std::nullopt, nullptr, was);
    ::close(fd);
    return temp;
  }
};

// A version kept while the user was asked, for client 1's book; then the
// folders are moved about.  Only client 1's book is offered it; client 2's,
// of the same name and year, is not (told once where the version lies, and
// left as it is), nor a backup of client 1's while it stands at its place.
TEST_F(OwnBook, AKeptVersionIsOfferedToItsOwnBookOnly) {
  const struct {
    const char* what;
    bool archived;  // client 1's folder renamed
    const char* open;
    std::string holds;
    bool offered;
  } cases[] = {
      {"client 1's book, its folder archived", true, "Client 1 (2021)/Books.cx10", before, true},
      {"client 1's book, written since under the same company's name", true, "Client 1 (2021)/Books.cx10", {},
       true},
      {"client 2's book of the same name and year", true, "Client 2/Books.cx10", second, false},
      {"a backup of client 1's book, the book in place", false, "Backup/Books.cx10", before, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("Client 1 (2021)"));
    fs::remove_all(dir.file("Client 2"));
    fs::remove_all(dir.file("Backup"));
    dir.write("Client 1/Books.cx10", before);
    const int fd = ::open(first.c_str(), O_RDONLY | O_CLOEXEC);
    const platform::KeptCopy kept = platform::keepSafetyCopy(platform::resolvedPath(first), platform::fileStateOf(fd),
                                                             after, platform::CopyKind::WaitingVersion);
    ::close(fd);
    ASSERT_TRUE(kept.copy);
    platform::setSafetyCopyAside(*kept.copy);
    if (c.archived) ASSERT_EQ(::rename(dir.file("Client 1").c_str(), dir.file("Client 1 (2021)").c_str()), 0);
    const std::string at = dir.file(c.open);
    fs::create_directories(fs::path(at).parent_path());
    std::string holds = c.holds;
    if (holds.empty()) {
      // The book went on at its new place, under the company's name the
      // version gives it.
      vz::BigDataFork later;
      later.setStringValue(after);
      later.setnotes(8, "A later note");
      holds = later.StringValue();
    }
    dir.write(c.open, holds);

    EXPECT_EQ(openedOffering(at), c.offered);
    if (c.offered) {
      EXPECT_EQ(fakes::TempDir::read(at), after) << "Keep Both made it the document";
    } else {
      EXPECT_TRUE(fakes::TempDir::read(at) == holds) << "the other book is written";
      ASSERT_EQ(platform::keptSafetyCopies().size(), 1u) << "the version stays for its own book";
      // Met where its own place is gone, it is told once where it lies.
      EXPECT_EQ(told(kept.copy->path), c.archived);
      EXPECT_FALSE(openedOffering(at));
      EXPECT_FALSE(told(kept.copy->path)) << "told once";
    }
    for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
    if (c.archived) fs::rename(dir.file("Client 1 (2021)"), dir.file("Client 1"));
  }
}

// A save of client 1's book stopped before its version took the name; the
// folder then copied or moved.  The version is offered where it lies beside
// that book (the folder moved to another disk: a new identity, the bytes
// the book held then), never beside a backup of it while the book stands
// at its place, nor beside another company's book made from a copy of the
// folder: those are told once where the version lies, and left.
TEST_F(OwnBook, AStoppedSavesVersionIsOfferedBesideItsOwnBookOnly) {
  const std::string document = platform::resolvedPath(first);
  const uint64_t was = platform::fingerprintOf(before);
  const struct {
    const char* what;
    bool originalStands;
    std::string holds;  // the document beside the version
    bool offered;
    const char* said;
  } cases[] = {
      {"the folder moved to another disk", false, before, true, nullptr},
      {"a backup of the folder, the book in place", true, before, false, "folder still holds that document"},
      {"another company's book made from a copy of the folder", false, second, false,
       "another company's book of the same name and year"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("Elsewhere"));
    fs::create_directories(dir.file("Elsewhere"));
    const std::string at = dir.write("Elsewhere/Books.cx10", c.holds);
    const std::string temp = leftBy("Elsewhere/.Books.cx10.2147483646.vzt1", document, after, was);
    if (!c.originalStands) fs::remove(first);

    EXPECT_EQ(openedOffering(at), c.offered);
    if (c.offered) {
      EXPECT_EQ(fakes::TempDir::read(at), after);
    } else {
      EXPECT_TRUE(fakes::TempDir::read(at) == c.holds) << "the other book is written";
      EXPECT_TRUE(fs::exists(temp)) << "left where it lies";
      EXPECT_TRUE(told(temp) && told(c.said));
      EXPECT_FALSE(openedOffering(at));
      EXPECT_FALSE(told(temp)) << "told once";
    }
    dir.write("Client 1/Books.cx10", before);
  }
}

// A folder copied the ordinary way (cp -r, rsync -a, a plain tar, a sync
// tool) keeps no marks: a whole version at the document's temporary's name
// is put in sight and told, never left hidden; so is one left by a save
// stopped between its renames, the document's name empty, beside the file
// it had moved aside.  One that holds what the document holds goes.
TEST_F(OwnBook, AnUnmarkedVersionAtATemporarysNameIsPutInSight) {
  for (const bool documentThere : {true, false}) {
    SCOPED_TRACE(documentThere ? "the document at its name" : "stopped between the renames");
    fs::remove_all(dir.file("Copied"));
    fs::create_directories(dir.file("Copied"));
    const std::string at = dir.file("Copied/Books.cx10");
    if (documentThere) dir.write("Copied/Books.cx10", before);
    else dir.write("Copied/Books (other version 2026-01-02 03.04.05).cx10", before);
    const std::string temp = dir.write("Copied/.Books.cx10.2147483646.vzt1", after);
    const std::string same = dir.write("Copied/.Books.cx10.2147483646.vzt2", documentThere ? before : "");
    ASSERT_EQ(::chmod(temp.c_str(), 0600), 0);

    (void)openedOffering(at);
    EXPECT_FALSE(fs::exists(temp)) << "left hidden";
    EXPECT_FALSE(fs::exists(same)) << "holds nothing new";
    std::string inSight;
    for (const auto& entry : fs::directory_iterator(dir.file("Copied")))
      if (entry.path().filename().string()[0] != '.' && fakes::TempDir::read(entry.path().string()) == after)
        inSight = entry.path().string();
    ASSERT_FALSE(inSight.empty());
    EXPECT_TRUE(told(inSight)) << "told where it is";
    EXPECT_FALSE(told("cannot be opened because it does not exist") && !told(inSight));
  }
}

// The marks' one reader takes only a whole mark: an empty or overlong mode
// is no mode (never 0000), and a file is named by four numbers exactly.
TEST(StoppedWriteMarks, OnlyAWholeMarkIsRead) {
  const std::string head = "vazoduzaz-ave temporary 4\nstage made\ninode 1\nborn 0\nprocess 4 5 b\n";
  const struct {
    std::string text;
    bool read;
  } marks[] = {
      {head + "document /a/Books.cx10", true},
      {head + "mode 644\ndocument /a/Books.cx10", true},
      {head + "mode \ndocument /a/Books.cx10", false},
      {head + "mode 77777777777777777777777\ndocument /a/Books.cx10", false},
      {head + "mode 8\ndocument /a/Books.cx10", false},
      {head + "mode 17777\ndocument /a/Books.cx10", false},
      {head + "replaces 1 2 3 4\ndocument /a/Books.cx10", true},
      {head + "replaces 1 2 3 4 5\ndocument /a/Books.cx10", false},
      {head + "replaces 1 2 3\ndocument /a/Books.cx10", false},
      {head + "replaces 1  2 3 4\ndocument /a/Books.cx10", false},
      {head + "replaces 1 2 3 99999999999999999999999\ndocument /a/Books.cx10", false},
      {head + "was 0123456789abcdef\ndocument /a/Books.cx10", true},
      {head + "was 0123\ndocument /a/Books.cx10", false},
      // The form before keeps no "was" line; the one before that no process.
      {"vazoduzaz-ave temporary 3\nstage made\ninode 1\nborn 0\nprocess 4 5 b\nmode 600\ndocument /a", true},
      {"vazoduzaz-ave temporary 2\nstage made\ninode 1\nborn 0\ndocument /a", true},
  };
  for (const auto& m : marks) {
    SCOPED_TRACE(m.text);
    const auto read = platform::temporaryMarkOf(m.text);
    EXPECT_EQ(read.has_value(), m.read);
    if (read) {
      const auto again = platform::temporaryMarkOf(platform::temporaryMarkText(*read));
      ASSERT_TRUE(again);
      EXPECT_EQ(again->mode, read->mode);
      EXPECT_EQ(again->was, read->was);
      EXPECT_EQ(again->document, read->document);
    }
  }
  const std::string hash(32, 'a');
  const struct {
    std::string text;
    bool read;
  } over[] = {
      {"vazoduzaz-ave writing over 1\nstarted 5\nwas " + hash + "\nbecomes " + hash, true},
      {"vazoduzaz-ave writing over 2\nstarted 5\nfile 1 2\nwas " + hash + "\nbecomes " + hash + "\ndocument /a", true},
      {"vazoduzaz-ave writing over 2\nstarted \nfile 1 2\nwas " + hash + "\nbecomes " + hash + "\ndocument /a", false},
      {"vazoduzaz-ave writing over 2\nstarted 5\nfile 1 2 3\nwas " + hash + "\nbecomes " + hash + "\ndocument /a",
       false},
      {"vazoduzaz-ave writing over 2\nstarted 5\nfile 1 2\nwas " + hash + "\nbecomes " + hash, false},
  };
  for (const auto& m : over) {
    SCOPED_TRACE(m.text);
    EXPECT_EQ(platform::writingOverMarkOf(m.text).has_value(), m.read);
  }
}

// A save in place (a document with a second name) stopped part-way on a disk
// that keeps no marks (the suite's FUSE disk refusing every extended
// attribute), its whole copy then lost with the data folder: its record
// beside the document tells the opening the document is torn, never only
// that values were set right; and nothing of it is left beside the document.
TEST_F(OwnBook, ATornSaveInPlaceIsToldOnADiskThatKeepsNoMarks) {
  const std::string backing = dir.file("backing"), mounted = dir.file("mounted");
  fs::create_directories(backing);
  fs::create_directories(mounted);
  fakes::PathDisk disk(backing, mounted, true);
  if (!disk.mounted()) GTEST_SKIP() << disk.why;
  const std::string doc = mounted + "/Books.cx10";
  dir.write("mounted/Books.cx10", before);
  ASSERT_EQ(::link(doc.c_str(), (mounted + "/Books link.cx10").c_str()), 0);
  ASSERT_TRUE(book().opendocument(doc).done());
  mydf.setStringValue(after);
  theboxmodflag = true;
  const pid_t child = ::fork();
  if (child == 0) {
    int parts = 0;
    platform::testing::watchInPlaceWrites([&](platform::testing::InPlaceStep step, size_t) {
      if (step == platform::testing::InPlaceStep::Writing && ++parts == 2) ::raise(SIGKILL);
    });
    ::_exit(saveeverything().done() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  platform::documentFile().close();
  const std::string torn = fakes::TempDir::read(doc);
  ASSERT_TRUE(torn != before && torn != after);
  fs::remove_all(platform::safetyCopyFolder());

  (void)openedOffering(doc);
  EXPECT_TRUE(told("So the document is torn"));
  EXPECT_FALSE(told("which were set right"));
  for (const auto& entry : fs::directory_iterator(mounted))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " is left beside the document";
}

}  // namespace
