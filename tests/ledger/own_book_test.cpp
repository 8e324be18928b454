// A version a stopped save left, or one kept while the user was asked, goes
// to its own book only: a file that holds what its document held when the
// save began (or the version itself); never by its path, its name or what
// the two books have in common.  An accountant keeps each client's books as
// "Books 2021.cx10" in a folder per client, passing them through one working
// folder: another company's book of that name and year, put at the very
// path, sharing an entry or a blank company's name, or a backup of the same
// book opened while the document stands, is never offered it.  A file
// at the document's temporary's name that a copy left without its marks is
// put in sight and told, never left hidden, through each name it has; a
// save in place on a disk that keeps no marks keeps its record beside the
// document, found through the document itself by every name it has.  And
// the marks' reader takes only what is whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <signal.h>
#include <string>
#include <vector>

#include "document/docfile.h"
#include "ledger/book.h"
#include "ledger/book_state.h"
#include "platform/desktop.h"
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

  // `bytes` with one entry more in its first month, as both books may hold
  // it (a fee, an entry made from a template).
  static std::string withEntry(const std::string& bytes, const char* comment) {
    vz::BigDataFork book;
    book.setStringValue(bytes);
    auto slot = book.stuff(getstuffindex(1, 0));
    slot.settheday(3);
    slot.setthetype(1);
    slot.setthecomment(comment);
    slot.settheaccount(16);
    slot.settheamount(2500);
    return book.StringValue();
  }
  static std::string named(const std::string& bytes, const char* company) {
    vz::BigDataFork book;
    book.setStringValue(bytes);
    book.setcompname(company);
    return book.StringValue();
  }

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
// folders are moved about.  Only a file that holds what client 1's book held
// then is offered it; any other (client 2's book of the same name and year,
// at the very path or where the folder went, one sharing an entry with it,
// one with a blank company's name as blank as the version's, client 1's
// written since) is told once where the version lies and left as it is; a
// backup of client 1's book, the book standing, is passed by.
TEST_F(OwnBook, AKeptVersionIsOfferedToItsOwnBookOnly) {
  const std::string fee = withEntry(after, "Bank fee"), blank = named(after, "");
  const struct {
    const char* what;
    bool archived;  // client 1's folder renamed
    bool movedOut;  // client 1's book taken back out of its folder
    const char* open;
    std::string version, holds;
    bool offered, told;
  } cases[] = {
      {"client 1's book, its folder archived", true, false, "Client 1 (2021)/Books.cx10", after, before, true, false},
      {"client 1's book, written since under the same company's name", true, false, "Client 1 (2021)/Books.cx10",
       after, {}, false, true},
      {"client 2's book of the same name and year", true, false, "Client 2/Books.cx10", after, second, false, true},
      {"client 2's book at the very path", false, true, "Client 1/Books.cx10", after, second, false, true},
      {"client 2's book sharing one entry", true, false, "Client 2/Books.cx10", fee, withEntry(second, "Bank fee"),
       false, true},
      {"two books with blank company names", true, false, "Client 2/Books.cx10", blank, named(second, ""), false,
       true},
      {"a backup of client 1's book, the book in place", false, false, "Backup/Books.cx10", after, before, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("Client 1 (2021)"));
    fs::remove_all(dir.file("Client 2"));
    fs::remove_all(dir.file("Backup"));
    dir.write("Client 1/Books.cx10", before);
    const int fd = ::open(first.c_str(), O_RDONLY | O_CLOEXEC);
    const platform::KeptCopy kept = platform::keepSafetyCopy(platform::resolvedPath(first), platform::fileStateOf(fd),
                                                             c.version, platform::CopyKind::WaitingVersion);
    ::close(fd);
    ASSERT_TRUE(kept.copy);
    platform::setSafetyCopyAside(*kept.copy);
    if (c.archived) ASSERT_EQ(::rename(dir.file("Client 1").c_str(), dir.file("Client 1 (2021)").c_str()), 0);
    if (c.movedOut) fs::remove(first);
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
      EXPECT_EQ(fakes::TempDir::read(at), c.version) << "Keep Both made it the document";
    } else {
      EXPECT_TRUE(fakes::TempDir::read(at) == holds) << "the other book is written";
      ASSERT_EQ(platform::keptSafetyCopies().size(), 1u) << "the version stays for its own book";
      EXPECT_EQ(told(kept.copy->path), c.told);
      EXPECT_FALSE(openedOffering(at));
      EXPECT_FALSE(told(kept.copy->path)) << "told once";
    }
    for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
    if (c.archived) fs::rename(dir.file("Client 1 (2021)"), dir.file("Client 1"));
  }
}

// A save of client 1's book stopped before its version took the name; the
// folder then copied or moved, or client 1's book taken back out of the
// working folder and client 2's copied in.  The version is offered where it
// lies beside that book (the folder moved to another disk: a new identity,
// the bytes the book held then), never beside a backup of it while the book
// stands at its place, nor beside another company's book, whether at the
// very path the mark names or sharing an entry or a blank company's name:
// those are told once where the version lies, and left.
TEST_F(OwnBook, AStoppedSavesVersionIsOfferedBesideItsOwnBookOnly) {
  const std::string document = platform::resolvedPath(first);
  const uint64_t was = platform::fingerprintOf(before);
  const std::string fee = withEntry(after, "Bank fee"), blank = named(after, "");
  const struct {
    const char* what;
    const char* folder;  // where the version and the book beside it lie
    bool originalStands;
    std::string version, holds;  // the version, and the document beside it
    bool offered;
    const char* said;
  } cases[] = {
      {"the folder moved to another disk", "Elsewhere", false, after, before, true, nullptr},
      {"a backup of the folder, the book in place", "Elsewhere", true, after, before, false,
       "folder still holds that document"},
      {"another company's book made from a copy of the folder", "Elsewhere", false, after, second, false,
       "another company's book of the same name and year"},
      {"another company's book copied to the very path", "Client 1", false, after, second, false,
       "another company's book of the same name and year"},
      {"another company's book sharing one entry", "Elsewhere", false, fee, withEntry(second, "Bank fee"), false,
       "another company's book of the same name and year"},
      {"two books with blank company names", "Elsewhere", false, blank, named(second, ""), false,
       "another company's book of the same name and year"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("Elsewhere"));
    fs::create_directories(dir.file("Elsewhere"));
    const std::string folder = c.folder;
    const std::string temp = leftBy(folder + "/.Books.cx10.2147483646.vzt1", document, c.version, was);
    if (!c.originalStands) fs::remove(first);
    const std::string at = dir.write(folder + "/Books.cx10", c.holds);

    EXPECT_EQ(openedOffering(at), c.offered);
    if (c.offered) {
      EXPECT_EQ(fakes::TempDir::read(at), c.version);
    } else {
      EXPECT_TRUE(fakes::TempDir::read(at) == c.holds) << "the other book is written";
      EXPECT_TRUE(fs::exists(temp)) << "left where it lies";
      EXPECT_TRUE(told(temp) && told(c.said));
      EXPECT_FALSE(openedOffering(at));
      EXPECT_FALSE(told(temp)) << "told once";
    }
    fs::remove(temp);
    dir.write("Client 1/Books.cx10", before);
  }
}

// A save in place of client 1's book stopped part-way, its whole copy kept
// in the data folder.  Client 1's book, torn by it, is offered the copy, and
// Put Copy Back keeps the torn file beside it before writing the copy over
// it; client 2's book copied to the very path after client 1's was taken
// back out is not offered it, told once where the copy lies, and left.
TEST_F(OwnBook, ACopyOfASaveInPlaceGoesToItsOwnBookAndKeepsTheFileItReplaces) {
  const std::string torn = before.substr(0, platform::FileState::kBlockBytes) +
                           after.substr(platform::FileState::kBlockBytes);
  ASSERT_TRUE(torn != before && torn != after);
  const struct {
    const char* what;
    std::string holds;
    bool offered;
  } cases[] = {
      {"client 1's book, torn by the save", torn, true},
      {"client 2's book copied to the very path", second, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Client 1/Books.cx10", before);
    const std::string copy = fixtures::leavecopy(first, after);
    ASSERT_FALSE(copy.empty());
    fs::remove(first);
    dir.write("Client 1/Books.cx10", c.holds);
    fixtures::resetstate();
    fixtures::startmodule();
    platform.dialogs = {};
    platform.dialogs.answers = {platform::Dialogs::Answer::Yes};  // Put Copy Back
    (void)book().opendocument(first);
    if (docflag == 1) (void)book().closedocument();
    platform::documentFile().close();
    EXPECT_EQ(platform.dialogs.questions.size(), c.offered ? 1u : 0u);
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir.file("Client 1")))
      if (entry.path().filename().string().find("(other version ") != std::string::npos)
        aside.push_back(fakes::TempDir::read(entry.path().string()));
    if (c.offered) {
      EXPECT_EQ(fakes::TempDir::read(first), after) << "the copy put back";
      EXPECT_EQ(aside, std::vector<std::string>{torn}) << "the file it replaced kept beside it";
    } else {
      EXPECT_TRUE(fakes::TempDir::read(first) == second) << "the other book is written";
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(told(copy)) << "told where the copy lies";
      EXPECT_EQ(platform::keptSafetyCopies().size(), 1u) << "the copy stays for its own book";
    }
    for (const auto& entry : fs::directory_iterator(dir.file("Client 1")))
      if (entry.path().filename().string().find("(other version ") != std::string::npos) fs::remove(entry.path());
    for (const platform::SafetyCopy& left : platform::keptSafetyCopies()) platform::removeSafetyCopy(left);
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
    // The second form keeps no process: written as the current one, its
    // process line is blanks only, no line of the program's.
    if (read && read->form == 2) EXPECT_FALSE(platform::temporaryMarkOf(platform::temporaryMarkText(*read)));
    if (read && read->form != 2) {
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
      {"vazoduzaz-ave writing over 3\nstarted 5\nfile 1 2 3\nwas " + hash + "\nbecomes " + hash + "\ndocument /a", true},
      {"vazoduzaz-ave writing over 3\nstarted \nfile 1 2 3\nwas " + hash + "\nbecomes " + hash + "\ndocument /a", false},
      // The file's birth is told, 0 where its disk tells none: a file line
      // without it names no file.
      {"vazoduzaz-ave writing over 3\nstarted 5\nfile 1 2\nwas " + hash + "\nbecomes " + hash + "\ndocument /a",
       false},
      {"vazoduzaz-ave writing over 3\nstarted 5\nfile 1 2 3 4\nwas " + hash + "\nbecomes " + hash + "\ndocument /a",
       false},
      {"vazoduzaz-ave writing over 3\nstarted 5\nfile 1 2 3\nwas " + hash + "\nbecomes " + hash, false},
      // No form but this one.
      {"vazoduzaz-ave writing over 2\nstarted 5\nfile 1 2\nwas " + hash + "\nbecomes " + hash + "\ndocument /a", false},
  };
  for (const auto& m : over) {
    SCOPED_TRACE(m.text);
    EXPECT_EQ(platform::writingOverMarkOf(m.text).has_value(), m.read);
  }
}

// A save in place stopped on a disk that keeps no marks (the suite's FUSE
// disk refusing every extended attribute), its whole copy lost with the
// data folder: what it left is found through the document itself, whatever
// became of its names since.
class RecordsWithoutMarks : public OwnBook {
 protected:
  void SetUp() override {
    OwnBook::SetUp();
    fs::create_directories(dir.file("backing"));
    fs::create_directories(mounted);
    disk = std::make_unique<fakes::PathDisk>(dir.file("backing"), mounted, true);
    if (!disk->mounted()) GTEST_SKIP() << disk->why;
  }
  void TearDown() override {
    disk.reset();
    OwnBook::TearDown();
  }

  // A folder on the disk, made anew.
  std::string folder(const std::string& name) {
    const std::string at = mounted + "/" + name;
    fs::remove_all(at);
    fs::create_directories(at);
    return at;
  }

  // `doc`, with a second name beside it (so that it is saved in place), saved
  // from `before` to `after` and stopped: part-way (`torn`), or once every
  // byte was written, before it was synced.  Its whole copy is then lost,
  // with the whole data folder where `dataLost`.
  void stoppedInPlace(const std::string& doc, bool torn, bool dataLost = false) {
    put(doc, before);
    ASSERT_EQ(::link(doc.c_str(), (folderOf(doc) + "/Books link.cx10").c_str()), 0);
    fixtures::resetstate();
    fixtures::startmodule();
    ASSERT_TRUE(book().opendocument(doc).done());
    mydf.setStringValue(after);
    theboxmodflag = true;
    const pid_t child = ::fork();
    if (child == 0) {
      int parts = 0;
      platform::testing::watchInPlaceWrites([&](platform::testing::InPlaceStep step, size_t) {
        using Step = platform::testing::InPlaceStep;
        if ((torn && step == Step::Writing && ++parts == 2) || (!torn && step == Step::Truncated)) ::raise(SIGKILL);
      });
      ::_exit(saveeverything().done() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    platform::documentFile().close();
    const std::string left = fakes::TempDir::read(doc);
    ASSERT_EQ(left != before && left != after, torn);
    fs::remove_all(dataLost ? platform::folders().dataFolder() : platform::safetyCopyFolder());
    ASSERT_FALSE(hiddenIn(folderOf(doc)).empty()) << "its record beside it";
  }

  // Opens `at`, changes it and saves it whole.
  void savedWhole(const std::string& at) {
    fixtures::resetstate();
    fixtures::startmodule();
    ASSERT_TRUE(book().opendocument(at).done());
    mydf.setnotes(10, "Saved whole");
    theboxmodflag = true;
    ASSERT_TRUE(saveeverything().done());
    (void)book().closedocument();
    platform::documentFile().close();
  }

  bool toldTorn() const {
    auto torn = [](const std::string& m) { return m.find("torn") != std::string::npos; };
    return std::any_of(platform.dialogs.messages.begin(), platform.dialogs.messages.end(), torn) ||
           std::any_of(platform.dialogs.questions.begin(), platform.dialogs.questions.end(), torn);
  }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  }
  static std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
  static std::vector<std::string> hiddenIn(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string()[0] == '.') hidden.push_back(entry.path().string());
    return hidden;
  }

  const std::string mounted = dir.file("mounted");
  std::unique_ptr<fakes::PathDisk> disk;
};

// A save in place (a document with a second name) stopped part-way, its
// whole copy then lost with the data folder: its record beside the
// document tells the opening the document is torn, never only that values
// were set right; and nothing of it is left beside the document.
TEST_F(RecordsWithoutMarks, ATornSaveInPlaceIsTold) {
  const std::string doc = folder("A") + "/Books.cx10";
  stoppedInPlace(doc, true, true);
  (void)openedOffering(doc);
  EXPECT_TRUE(told("So the document is torn"));
  EXPECT_FALSE(told("which were set right"));
  EXPECT_EQ(hiddenIn(folderOf(doc)), std::vector<std::string>{});
}

// Opened by its other hard link's name, renamed, or in a snapshot of its
// folder made with hard links (cp -al), by the record beside it alone (the
// data folder lost), or moved to another folder, by the record's copy in
// the data folder: a torn document is told torn, a whole one nothing; and
// once it has been saved whole, no name of it is told torn again, nor is
// anything left hidden beside any of them.
TEST_F(RecordsWithoutMarks, ASaveInPlaceIsToldThroughEveryNameOfTheDocument) {
  enum Way { OtherName, Renamed, Moved, Snapshot };
  const struct {
    const char* what;
    Way way;
    bool torn;
  } cases[] = {
      {"opened by its other name, torn", OtherName, true}, {"opened by its other name, whole", OtherName, false},
      {"renamed, torn", Renamed, true},                    {"renamed, whole", Renamed, false},
      {"moved to another folder, torn", Moved, true},      {"moved to another folder, whole", Moved, false},
      {"a snapshot of its folder, torn", Snapshot, true},  {"a snapshot of its folder, whole", Snapshot, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string a = folder("A"), b = folder("B"), doc = a + "/Books.cx10";
    stoppedInPlace(doc, c.torn, c.way != Moved);
    // The name it is opened by, then the one it is opened by once saved whole.
    std::string opened = b + "/Books.cx10", later = doc;
    switch (c.way) {
      case OtherName: opened = a + "/Books link.cx10"; break;
      case Renamed:
        opened = later = a + "/Accounts.cx10";
        ASSERT_EQ(::rename(doc.c_str(), opened.c_str()), 0);
        break;
      case Moved: ASSERT_EQ(::rename(doc.c_str(), opened.c_str()), 0); break;
      case Snapshot:
        for (const auto& entry : fs::directory_iterator(a))
          ASSERT_EQ(::link(entry.path().c_str(), (b + "/" + entry.path().filename().string()).c_str()), 0);
        break;
    }

    (void)openedOffering(opened);
    EXPECT_EQ(told("So the document is torn"), c.torn);
    if (!c.torn) EXPECT_FALSE(toldTorn());

    savedWhole(opened);
    if (c.way == Moved) ASSERT_EQ(::rename(opened.c_str(), later.c_str()), 0);
    (void)openedOffering(later);
    EXPECT_FALSE(toldTorn()) << "saved whole since";
    EXPECT_EQ(hiddenIn(a), std::vector<std::string>{});
    EXPECT_EQ(hiddenIn(b), std::vector<std::string>{});
  }
}

// A record names the very file it was made for: another file given the
// document's name since (a backup put back at it, holding just what the
// document held when that save began) is not told of it, nor takes it
// away; the document, under its new name, is told torn.
TEST_F(RecordsWithoutMarks, ARecordOfAnotherFileIsNotTaken) {
  const std::string a = folder("A"), doc = a + "/Books.cx10", renamed = a + "/Books 2021 old.cx10";
  stoppedInPlace(doc, true);
  ASSERT_EQ(::rename(doc.c_str(), renamed.c_str()), 0);
  put(doc, before);

  (void)openedOffering(doc);
  EXPECT_FALSE(toldTorn());
  EXPECT_FALSE(hiddenIn(a).empty()) << "the other file's record is left as it is";
  (void)openedOffering(renamed);
  EXPECT_TRUE(told("So the document is torn"));
  EXPECT_EQ(hiddenIn(a), std::vector<std::string>{});
}

// A snapshot of a folder made with hard links (cp -al) gives a whole
// version left with no mark at the document's temporary's name a name in
// each folder: opened through either, it is put in sight beside the
// document and told where, never left hidden.
TEST_F(OwnBook, AnUnmarkedVersionInASnapshotIsPutInSightThroughEachName) {
  const std::string live = dir.file("Live"), snapshot = dir.file("Snapshot");
  fs::create_directories(live);
  fs::create_directories(snapshot);
  dir.write("Live/Books.cx10", before);
  const std::string temp = dir.write("Live/.Books.cx10.2147483646.vzt1", after);
  ASSERT_EQ(::chmod(temp.c_str(), 0600), 0);
  for (const auto& entry : fs::directory_iterator(live))
    ASSERT_EQ(::link(entry.path().c_str(), (snapshot + "/" + entry.path().filename().string()).c_str()), 0);

  for (const std::string& folder : {snapshot, live}) {
    SCOPED_TRACE(folder);
    (void)openedOffering(folder + "/Books.cx10");
    std::string inSight;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name[0], '.') << name << " is left hidden";
      if (name[0] != '.' && fakes::TempDir::read(entry.path().string()) == after) inSight = entry.path().string();
    }
    ASSERT_FALSE(inSight.empty());
    EXPECT_TRUE(told(inSight)) << "told where it is";
  }
}

}  // namespace
