// The document's file held against the one last read or written as the
// document is left and when the program comes back to the front: against
// each way another program changes it, what the program asks and does, for
// a document written since it was opened (memory holds the user's work) and
// one only read (memory holds nothing newer than what was read).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "ledger/filestanding.h"
#include "ledger/leaving.h"
#include "ledger/unfinishedsave.h"
#include "platform/document_lock.h"
#include "platform/safety_copy.h"
#include "platform/known_file.h"
#include "platform/safe_file.h"
#include "platform/stopped_writes.h"
#include "support/ledger_fixture.h"
#include "support/other_users.h"
#include "support/unfinished_saves.h"

namespace {

namespace fs = std::filesystem;
using CXM::Leave;
using CXM::Result;

enum class Touch { Leave, Front };
enum class Held { Read, Written, CheckMark };  // what memory holds beyond what was read
enum class Outside { Rewritten, Replaced, Gone, SameBytesBack };

class FileStanding : public fixtures::LedgerTest {
 protected:
  std::string path;
  std::string blank;  // a new document's bytes

  void SetUp() override {
    LedgerTest::SetUp();
    path = dir.file("Books-2021.cx10");
    blank = CXM::mydf.StringValue();
  }
  void TearDown() override {
    (void)CXM::book().closedocument();
    LedgerTest::TearDown();
  }

  std::string documentbytes(const std::string& company, int entries = 0) const {
    vz::BigDataFork df;
    df.setStringValue(blank);
    df.setcompname(company);
    for (int i = 0; i < entries; ++i) {
      auto e = df.stuff(CXM::getstuffindex(2, i));
      e.settheday(3);
      e.setthetype(1);
      e.settheaccount(16);
    }
    return df.StringValue();
  }
  static std::string companyof(const std::string& bytes) {
    vz::BigDataFork df;
    df.setStringValue(bytes);
    return df.compname();
  }
  std::string companyondisk() const { return fs::exists(path) ? companyof(fakes::TempDir::read(path)) : ""; }
  std::vector<std::string> others() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "Books-2021.cx10") names.push_back(e.path().filename().string());
    return names;
  }

  // The version of the document kept while the user is asked, if any.
  std::optional<std::string> waitingversion() const {
    const auto kept = fixtures::copiesof(path, platform::CopyKind::WaitingVersion);
    if (kept.empty()) return std::nullopt;
    return platform::readSafetyCopy(kept[0], 1 << 22).data;
  }

  // The copies' folder refused (a link in its place), or back to none.
  void refusecopyfolder(bool refused) {
    const std::string copies = platform::safetyCopyFolder();
    fs::remove_all(copies);
    if (!refused) return;
    fs::create_directories(userdata.file("elsewhere"));
    fs::create_directories(fs::path(copies).parent_path());
    fs::create_directory_symlink(userdata.file("elsewhere"), copies);
  }
  static void dropcopies() {
    for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
  }

  // The document "Opened" opened, then what memory comes to hold.
  void openwith(Held held) {
    for (const std::string& name : others()) fs::remove_all(dir.file(name));
    dir.write("Books-2021.cx10", documentbytes("Opened"));
    ASSERT_EQ(CXM::book().opendocument(path), Result::Done);
    if (held != Held::Read) {
      CXM::mydf.setcompname("Mine");
      ASSERT_EQ(CXM::saveeverything(), Result::Done);
    }
    if (held == Held::CheckMark) {
      addentry(CXM::period, {.day = 5});
      ASSERT_EQ(CXM::book().setcheckmark(0, true), Result::Done);
    }
    platform.dialogs = {};
  }
  // Another program's doing, its version holding the company "Theirs".
  void happen(Outside outside) {
    switch (outside) {
      case Outside::Rewritten: {
        const std::string theirs = documentbytes("Theirs", 2);
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_EQ(::pwrite(fd, theirs.data(), theirs.size(), 0), ssize_t(theirs.size()));
        ::close(fd);
        break;
      }
      case Outside::Replaced: {
        const std::string theirs = dir.write("theirs", documentbytes("Theirs", 2));
        ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
        break;
      }
      case Outside::Gone: ASSERT_EQ(::unlink(path.c_str()), 0); break;
      case Outside::SameBytesBack: {
        const std::string copy = dir.write("copy", fakes::TempDir::read(path));
        ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
        break;
      }
    }
  }
};

// Every touch against every outside change: the buttons of the one question
// asked (none: nothing asked), answered by Escape (which the box's close
// button and a session's end answer alike: Not Now, Keep Open), and what
// becomes of the document and its file.  While the user is asked, the
// version in memory is kept where the end of the program leaves it.
TEST_F(FileStanding, EachTouchMeetsEachOutsideChange) {
  using Captions = std::vector<std::string>;
  const Captions leavingchanged = {CXM::kKeepOpen, CXM::kKeepBoth, CXM::kSaveAs};
  const Captions leavingread = {CXM::kKeepOpen, CXM::kKeepBoth, CXM::kCloseAnyway};
  const Captions leavinggone = {CXM::kKeepOpen, CXM::kSaveAs, CXM::kSaveAgain};
  const Captions frontchanged = {CXM::kKeepBoth, CXM::kSaveAs, CXM::kNotNow};
  const Captions frontgone = {CXM::kNotNow, CXM::kSaveAs, CXM::kSaveAgain};
  const Captions openagain = {CXM::kNotNow, CXM::kOpenAgain, ""};
  const struct {
    Touch touch;
    Held held;
    Outside outside;
    Captions asked;       // empty: nothing asked
    bool left;            // leaving: the document may go; front: nothing is left unsaved
    std::string ondisk;   // the company in the file at the path afterwards ("" none)
  } cases[] = {
      {Touch::Leave, Held::Written, Outside::Rewritten, leavingchanged, false, "Theirs"},
      {Touch::Leave, Held::Written, Outside::Replaced, leavingchanged, false, "Theirs"},
      {Touch::Leave, Held::Written, Outside::Gone, leavinggone, false, ""},
      {Touch::Leave, Held::Written, Outside::SameBytesBack, {}, true, "Mine"},
      {Touch::Leave, Held::CheckMark, Outside::Rewritten, leavingchanged, false, "Theirs"},
      {Touch::Leave, Held::Read, Outside::Rewritten, leavingread, false, "Theirs"},
      {Touch::Leave, Held::Read, Outside::Replaced, leavingread, false, "Theirs"},
      {Touch::Leave, Held::Read, Outside::Gone, {}, true, ""},
      {Touch::Front, Held::Written, Outside::Rewritten, frontchanged, false, "Theirs"},
      {Touch::Front, Held::Written, Outside::Replaced, frontchanged, false, "Theirs"},
      {Touch::Front, Held::Written, Outside::Gone, frontgone, false, ""},
      {Touch::Front, Held::Written, Outside::SameBytesBack, {}, true, "Mine"},
      {Touch::Front, Held::CheckMark, Outside::Replaced, frontchanged, false, "Theirs"},
      {Touch::Front, Held::Read, Outside::Rewritten, openagain, true, "Theirs"},
      {Touch::Front, Held::Read, Outside::Replaced, openagain, true, "Theirs"},
      {Touch::Front, Held::Read, Outside::Gone, {}, true, ""},
      {Touch::Front, Held::Read, Outside::SameBytesBack, {}, true, "Opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.touch == Touch::Leave ? "leaving, " : "at the front, ") +
                 (c.held == Held::Read ? "read" : c.held == Held::Written ? "written" : "check mark") + ", " +
                 std::to_string(int(c.outside)));
    openwith(c.held);
    const std::string memory = CXM::mydf.compname();
    happen(c.outside);
    int keptwhileasked = 0;
    platform.dialogs.whileasked = [&] { keptwhileasked += waitingversion() == CXM::mydf.StringValue(); };

    if (c.touch == Touch::Leave) {
      EXPECT_EQ(CXM::mayleavedocument(), c.left ? Leave::Go : Leave::Stay);
    } else {
      EXPECT_EQ(CXM::checkfileatthefront(), c.left ? Result::Done : Result::Failed);
      EXPECT_EQ(CXM::unsavedwork(), !c.left) << "a version no file holds shows as not saved";
    }
    if (c.asked.empty()) {
      EXPECT_TRUE(platform.dialogs.questions.empty()) << platform.dialogs.questions[0];
    } else {
      ASSERT_EQ(platform.dialogs.captions, std::vector<Captions>{c.asked}) << "one question, no chain";
      EXPECT_EQ(platform.dialogs.escapes[0], c.touch == Touch::Leave ? CXM::kKeepOpen : CXM::kNotNow);
      EXPECT_EQ(keptwhileasked, 1) << "the version no file holds is kept before the user is asked";
      EXPECT_EQ(platform.dialogs.questions[0].find("with changes made since") != std::string::npos,
                c.held == Held::CheckMark)
          << "only what no save wrote is a change since";
    }
    EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
    EXPECT_EQ(companyondisk(), c.ondisk) << "nothing another program wrote is written over unasked";
    EXPECT_TRUE(others().empty());
    EXPECT_EQ(CXM::mydf.compname(), memory) << "nothing the user did is dropped";
    EXPECT_EQ(CXM::docflag, 1) << "the caller closes the document";

    if (c.touch == Touch::Front && !c.asked.empty()) {
      // The same file met again asks nothing; leaving still asks, once,
      // whatever memory holds the file lacks.
      platform.dialogs = {};
      EXPECT_EQ(CXM::checkfileatthefront(), Result::Done);
      EXPECT_TRUE(platform.dialogs.questions.empty());
      EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
      EXPECT_EQ(platform.dialogs.captions.size(), 1u);
    }
    (void)CXM::book().dropunsavedchanges(CXM::Book::Kept::InBackup);
    (void)CXM::book().closedocument();
    EXPECT_EQ(waitingversion(), std::nullopt) << "let go with the document";
  }
}

// What each answer does with both versions.
TEST_F(FileStanding, EachAnswerKeepsBothVersionsOrTheUsersChoice) {
  const struct {
    const char* what;
    Touch touch;
    Held held;
    Outside outside;
    int answer;
    std::string ondisk, aside, savedas, shown;  // companies ("" none)
  } cases[] = {
      {"leaving, Keep Both", Touch::Leave, Held::Written, Outside::Rewritten, 1, "Mine", "Theirs", "", "Mine"},
      {"leaving, Save As", Touch::Leave, Held::Written, Outside::Replaced, 2, "Theirs", "", "Mine", "Mine"},
      {"leaving, Save Again", Touch::Leave, Held::Written, Outside::Gone, 2, "Mine", "", "", "Mine"},
      {"at the front, Keep Both", Touch::Front, Held::Written, Outside::Replaced, 0, "Mine", "Theirs", "", "Mine"},
      {"at the front, Open Again", Touch::Front, Held::Read, Outside::Rewritten, 1, "Theirs", "", "", "Theirs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openwith(c.held);
    CXM::period = 3;
    CXM::doperiodchange(false);
    happen(c.outside);
    platform.dialogs.buttonAnswers = {c.answer};
    platform.files.answers = {dir.file("Mine-2021.cx10")};

    if (c.touch == Touch::Leave) EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
    else EXPECT_EQ(CXM::checkfileatthefront(), Result::Done);
    EXPECT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
    EXPECT_EQ(companyondisk(), c.ondisk);
    std::string aside, savedas;
    for (const std::string& name : others()) {
      if (name.find("(other version ") != std::string::npos) aside = companyof(fakes::TempDir::read(dir.file(name)));
      else if (name == "Mine-2021.cx10") savedas = companyof(fakes::TempDir::read(dir.file(name)));
      else ADD_FAILURE() << name;
    }
    EXPECT_EQ(aside, c.aside);
    EXPECT_EQ(savedas, c.savedas);
    EXPECT_EQ(CXM::mydf.compname(), c.shown);
    EXPECT_FALSE(CXM::unsavedwork());
    EXPECT_EQ(CXM::period, 3) << "the month shown stays";
    // Nothing more to ask: both versions are where the user said.
    platform.dialogs = {};
    EXPECT_EQ(CXM::checkfileatthefront(), Result::Done);
    EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
    EXPECT_TRUE(platform.dialogs.questions.empty());
    (void)CXM::book().closedocument();
  }
}

// "Open Again" answers for the version it asked about: a check mark set
// while the question stood is not dropped with that version, but asked
// about as work the file lacks; the version shown stays.
TEST_F(FileStanding, OpenAgainActsOnlyOnTheVersionItAskedAbout) {
  openwith(Held::Read);
  addentry(CXM::period, {.day = 5});
  happen(Outside::Rewritten);
  platform.dialogs.whileasked = [] {
    if (!CXM::theboxmodflag) { EXPECT_EQ(CXM::book().setcheckmark(0, true), Result::Done); }
  };
  platform.dialogs.buttonAnswers = {1};  // Open Again
  (void)CXM::checkfileatthefront();
  platform.dialogs.whileasked = {};
  EXPECT_EQ(platform.dialogs.questions.size(), 2u) << "the work made meanwhile was not asked about";
  EXPECT_EQ(CXM::mydf.compname(), "Opened");
  EXPECT_TRUE(entry(CXM::period, 0).thecheckmark());
  EXPECT_EQ(companyondisk(), "Theirs");
  platform.dialogs = {};
  (void)CXM::book().closedocument();
}

// A document only read, its file rewritten under it (a sync tool's older
// version put back): leaving lets the version shown go only on the user's
// word, and leaves the other program's file as it is.
TEST_F(FileStanding, LeavingADocumentOnlyReadLetsItsVersionGoOnlyWhenTold) {
  openwith(Held::Read);
  happen(Outside::Rewritten);
  platform.dialogs.buttonAnswers = {2};  // Close Anyway
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("the version shown is then kept nowhere"), std::string::npos);
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(companyondisk(), "Theirs");
  EXPECT_TRUE(others().empty());
  EXPECT_FALSE(CXM::unsavedwork());
}

// A file at the path that is no sound document, under a document only
// read: the version shown is the only sound one, and is asked about, not
// offered to be replaced by that file.
TEST_F(FileStanding, ADamagedFileUnderADocumentOnlyReadIsAskedAboutAsAChangedFile) {
  openwith(Held::Read);
  dir.write("theirs", "not a document");
  ASSERT_EQ(std::rename(dir.file("theirs").c_str(), path.c_str()), 0);
  platform.dialogs.buttonAnswers = {2};  // Not Now
  EXPECT_EQ(CXM::checkfileatthefront(), Result::Failed);
  ASSERT_EQ(platform.dialogs.captions.size(), 1u);
  EXPECT_EQ(platform.dialogs.captions[0], (std::vector<std::string>{CXM::kKeepBoth, CXM::kSaveAs, CXM::kNotNow}));
  EXPECT_NE(platform.dialogs.questions[0].find("The file on disk now: not a Vazoduzaz Ave document"),
            std::string::npos)
      << platform.dialogs.questions[0];
  EXPECT_TRUE(CXM::unsavedwork());
  EXPECT_EQ(CXM::mydf.compname(), "Opened");
}

// In Locked Mode nothing is written: the user is told how to keep the
// version shown, and it counts as not saved, asked about as it is left.
TEST_F(FileStanding, InLockedModeAChangedFileIsToldAndAskedAboutAtTheWayOut) {
  openwith(Held::Written);
  ASSERT_EQ(CXM::book().lock(), Result::Done);
  happen(Outside::Rewritten);
  EXPECT_EQ(CXM::checkfileatthefront(), Result::Failed);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0].rfind(
                "The Vazoduzaz Ave document \"Books-2021.cx10\" has changed on disk since Vazoduzaz Ave last read "
                "or wrote it: another program has written over it. The document is in Locked Mode",
                0),
            0u)
      << platform.dialogs.messages[0];
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_TRUE(CXM::unsavedwork());
  EXPECT_EQ(companyondisk(), "Theirs");

  platform.dialogs.buttonAnswers = {0};
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0],
            CXM::unsavedchangesquestion(path, platform::WriteFailure::Changed, false));
  EXPECT_EQ(companyondisk(), "Theirs");
}

// The user's own Locked Mode over a document written before it was locked:
// the file changed under it loses that work unless asked.
TEST_F(FileStanding, LeavingTheUsersLockedModeAsksWhenTheFileChangedUnderItsWork) {
  openwith(Held::Written);
  ASSERT_EQ(CXM::book().lock(), Result::Done);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go) << "the file unchanged: trials are trials";
  happen(Outside::Replaced);
  platform.dialogs.buttonAnswers = {2};  // Drop Changes
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_EQ(platform.dialogs.captions,
            (std::vector<std::vector<std::string>>{{CXM::kKeepOpen, CXM::kBackUpFirst, CXM::kDropChanges}}));
  EXPECT_NE(platform.dialogs.questions[0].find("the file stays as it is now"), std::string::npos);
  EXPECT_EQ(companyondisk(), "Theirs");
}

// "Last saved" is said only of a file this run saved: a first change of a
// document only read, met by another program's file, was never saved here.
TEST_F(FileStanding, OnlyAFileThisRunSavedIsSaidToBeLastSaved) {
  for (const Held held : {Held::Read, Held::Written}) {
    SCOPED_TRACE(held == Held::Read ? "only read" : "saved");
    openwith(held);
    happen(Outside::Replaced);
    CXM::mydf.setcompname("Mine again");
    platform.dialogs.buttonAnswers = {2};  // Not Now
    (void)CXM::saveeverything();
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    const std::string& asked = platform.dialogs.questions[0];
    EXPECT_EQ(asked.find("last saved on") != std::string::npos, held == Held::Written) << asked;
    EXPECT_EQ(asked.find("the file you opened was modified on") != std::string::npos, held == Held::Read) << asked;
    (void)CXM::book().closedocument();
    dropcopies();
  }
}

// What the questions tell of the two versions: entries and dates, which
// holds more (never a date's word on which is the newer: a copy keeps the
// date of the file it was made from), and what a file that is no document is; the other file is read
// no further than a document's length, and never waited on.
TEST_F(FileStanding, TheQuestionTellsTheEntriesAndDatesOfBothVersions) {
  const char* tz = std::getenv("TZ");
  const std::string oldtz = tz ? tz : "";
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  const int64_t may2 = 1619964180LL * 1000000000;  // 2021-05-02 14:03 UTC
  const int64_t may1 = may2 - 28 * 3600LL * 1000000000;

  CXM::TwoVersions v;
  v.mine = 214;
  v.minefileNs = may2;
  v.minesaved = true;
  v.theirs.entries = 1;
  v.theirs.modifiedNs = may1;
  EXPECT_EQ(CXM::versionslines(v),
            "Your version, shown in Vazoduzaz Ave: 214 entries; last saved on 5/2/21 at 14:03.\r"
            "The file on disk now: 1 entry; modified on 5/1/21 at 10:03.\r"
            "Your version holds 213 entries more than the file on disk.");
  v.minesaved = false;
  v.minechangedsince = true;
  std::swap(v.minefileNs, v.theirs.modifiedNs);
  EXPECT_EQ(CXM::versionslines(v),
            "Your version, shown in Vazoduzaz Ave: 214 entries; the file you opened was modified on 5/1/21 at "
            "10:03, with changes made since.\r"
            "The file on disk now: 1 entry; modified on 5/2/21 at 14:03.\r"
            "Your version holds 213 entries more than the file on disk.");
  v.mine = 0;
  EXPECT_EQ(CXM::versionslines(v).substr(CXM::versionslines(v).rfind('\r')),
            "\rThe file on disk holds 1 entry more than your version.");
  v.mine = 1;
  EXPECT_EQ(CXM::versionslines(v).find("more than"), std::string::npos);

  using Kind = CXM::VersionFacts::Kind;
  vz::BigDataFork v8 = CXM::mydf;
  v8.setdfversion(800);
  vz::BigDataFork damaged;
  damaged.setStringValue(documentbytes("Damaged", 1));
  damaged.stuff(CXM::getstuffindex(2, 0)).settheday(40);
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir.write("huge", documentbytes("Huge", 3));
  fs::resize_file(huge, 8ull << 30);  // sparse: 8 GB that take no room
  const struct {
    std::string file;
    Kind kind;
    int64_t entries;
    std::string told;
  } cases[] = {
      {dir.write("doc", documentbytes("Doc", 3)), Kind::Document, 3, "3 entries"},
      {huge, Kind::Document, 3, "3 entries"},
      {dir.write("v8", v8.StringValue()), Kind::OldVersion, 0, "a Vazoduzaz Ave v8 document"},
      {dir.write("damaged", damaged.StringValue()), Kind::Damaged, 0, "a damaged document"},
      {dir.write("short", documentbytes("Short").substr(0, 5000)), Kind::TooShort, 0,
       "a damaged document, shorter than a Vazoduzaz Ave document"},
      {dir.write("text", "Hello"), Kind::NotDocument, 0, "not a Vazoduzaz Ave document"},
      {fifo, Kind::Unreadable, 0, "a file that could not be read"},
      {dir.file("none"), Kind::Missing, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CXM::VersionFacts facts = CXM::versionfacts(c.file, may1);
    EXPECT_EQ(facts.kind, c.kind);
    EXPECT_EQ(facts.entries, c.entries);
    EXPECT_EQ(facts.longer, c.file == huge);
    if (c.kind == Kind::Missing) continue;
    v.theirs = facts;
    EXPECT_NE(CXM::versionslines(v).find("The file on disk now: " + c.told + "; modified on 5/1/21"),
              std::string::npos)
        << CXM::versionslines(v);
  }
  if (tz) ::setenv("TZ", oldtz.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace

// The program ends while the user is asked (a logout, a kill): the next
// opening offers the version kept before the question, with its entries and
// the file's, and each answer keeps it or puts it where the user chooses.
TEST_F(FileStanding, AVersionKeptWhileAskedIsOfferedAtTheNextOpening) {
  using Answer = platform::Dialogs::Answer;
  const struct {
    const char* what;
    bool filehasit;  // the file came to hold the version before the opening
    std::deque<int> buttons;
    std::deque<Answer> answers;
    bool asked, opened, kept;
    std::string shown, savedas;  // companies ("" none)
  } cases[] = {
      {"Escape twice: the file as it is, the version kept", false, {}, {}, true, true, true, "Theirs", ""},
      {"Open Document, then No: the version let go", false, {0}, {Answer::No}, true, true, false, "Theirs", ""},
      {"Save Copy As...: the version in a file of its own", false, {2}, {}, true, true, false, "Mine", "Mine"},
      {"Cancel: nothing opened", false, {3}, {}, true, false, true, "", ""},
      {"the file holds it: nothing asked", true, {}, {}, false, true, false, "Mine", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openwith(Held::Written);
    happen(Outside::Rewritten);
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    ASSERT_EQ(waitingversion(), CXM::mydf.StringValue());
    const std::string mine = CXM::mydf.StringValue();
    // The run ends here, the question unanswered.
    CXM::docflag = 0;
    platform::documentFile().close();
    if (c.filehasit) dir.write("Books-2021.cx10", mine);

    platform.dialogs = {};
    platform.dialogs.buttonAnswers = c.buttons;
    platform.dialogs.answers = c.answers;
    platform.files.answers = {dir.file("Mine-2021.cx10")};
    EXPECT_EQ(CXM::book().opendocument(path), c.opened ? Result::Done : Result::Failed);
    if (c.asked) {
      ASSERT_FALSE(platform.dialogs.questions.empty());
      EXPECT_NE(platform.dialogs.questions[0].find("The kept version: 0 entries.\nThe document now: 2 entries;"),
                std::string::npos)
          << platform.dialogs.questions[0];
      EXPECT_EQ(platform.dialogs.captions[0],
                (std::vector<std::string>{"Open Document", CXM::kKeepBoth, CXM::kSaveCopyAs, "Cancel"}));
      EXPECT_EQ(platform.dialogs.escapes[0], "Open Document");
    } else {
      EXPECT_TRUE(platform.dialogs.questions.empty());
    }
    EXPECT_EQ(waitingversion().has_value(), c.kept);
    if (c.opened) { EXPECT_EQ(CXM::mydf.compname(), c.shown); }
    EXPECT_EQ(fs::exists(dir.file("Mine-2021.cx10")) ? companyof(fakes::TempDir::read(dir.file("Mine-2021.cx10"))) : "",
              c.savedas);
    EXPECT_EQ(companyondisk(), c.filehasit ? "Mine" : "Theirs") << "the document's file is not written over";
    for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
    (void)CXM::book().closedocument();
    fs::remove(dir.file("Mine-2021.cx10"));
  }
}

// A version kept while the user was asked goes once a save puts the user's
// work in the file, whichever way it got there (the question's Keep Both,
// the file back as it was read, a save of the way out): nothing older piles
// up to be offered over the file at the next opening.
TEST_F(FileStanding, AKeptVersionGoesOnceASaveReachesTheFile) {
  enum class Way { KeepBoth, FileBack, Leaving };
  const struct {
    const char* how;
    Way way;
    std::deque<int> answers;
  } cases[] = {{"Keep Both", Way::KeepBoth, {0}}, {"the file put back", Way::FileBack, {}}, {"the way out", Way::Leaving, {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    openwith(Held::Written);
    const std::string read = fakes::TempDir::read(path);
    happen(Outside::Rewritten);
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);  // Not Now
    ASSERT_EQ(waitingversion(), CXM::mydf.StringValue());
    CXM::mydf.setcompname("Later");
    if (c.way == Way::FileBack) {
      const std::string back = dir.write("back", read);
      ASSERT_EQ(std::rename(back.c_str(), path.c_str()), 0);
    }
    platform.dialogs.buttonAnswers = c.answers;
    if (c.way == Way::Leaving)
      EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
    else
      EXPECT_EQ(CXM::saveeverything(), Result::Done);
    EXPECT_EQ(companyondisk(), "Later");
    EXPECT_EQ(waitingversion(), std::nullopt) << "still kept once the file held it";
    (void)CXM::book().closedocument();
    dropcopies();
  }
}

// The kept version made the document at the next opening (Keep Both): the
// file as the user saw it in the question is kept beside it, byte for byte,
// under another version's name; a file that changes while the user is
// asked is not written over.  A file another program wrote after the
// version was kept is not the one it was kept against: it is not offered
// the version, which is told once where it lies.  The question dates the version by the
// platform's clock, and tells the two apart by their entries where each
// holds as many.
TEST_F(FileStanding, AKeptVersionPutBackBecomesTheDocumentWithTheFileKeptBesideIt) {
  const std::string aside = dir.file("Books-2021 (other version 2021-03-15 10.30.00).cx10");
  const struct {
    const char* what;
    bool changedsince, changedwhileasked;
    std::string apart;  // what tells the versions apart
  } cases[] = {
      {"the file as it was when the version was kept", false, false,
       "\nThe kept version holds 1 entry that the document now does not, and the document now holds 1 that the "
       "kept version does not.\n"},
      {"the file written by another program since", true, false,
       "\nThe kept version holds 1 entry that the document now does not, and the document now holds 2 that the "
       "kept version does not.\n"},
      {"the file written while the user is asked", false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openwith(Held::Written);
    addentry(CXM::period, {.day = 5, .comment = "Paper"});
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    // The entry changed; the run ends before it is saved.
    CXM::mydf.stuff(CXM::getstuffindex(CXM::period, 0)).setthecomment("Paper and ink");
    ASSERT_EQ(CXM::Book::keepversionbeforeending().outcome, CXM::Book::LastVersion::Outcome::Kept);
    const std::string mine = CXM::mydf.StringValue();
    CXM::docflag = 0;
    platform::documentFile().close();
    const auto kept = fixtures::copiesof(path, platform::CopyKind::WaitingVersion);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].made, platform::secondsOf(platform.clock.when)) << "dated by the platform's clock";
    if (c.changedsince) happen(Outside::Rewritten);
    const std::string seen = fakes::TempDir::read(path);

    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {1};  // Keep Both
    if (c.changedwhileasked) platform.dialogs.whileasked = [this] { happen(Outside::Rewritten); };
    const std::string ondisk = c.changedwhileasked ? documentbytes("Theirs", 2) : seen;
    EXPECT_EQ(CXM::book().opendocument(path), c.changedwhileasked ? Result::Failed : Result::Done);
    if (c.changedsince) {
      EXPECT_TRUE(platform.dialogs.questions.empty());
      EXPECT_EQ(fakes::TempDir::read(path), seen);
      EXPECT_TRUE(waitingversion() == mine) << "the version stays";
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      EXPECT_NE(platform.dialogs.messages[0].find(kept[0].path), std::string::npos) << platform.dialogs.messages[0];
      dropcopies();
      (void)CXM::book().closedocument();
      continue;
    }
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    const std::string& question = platform.dialogs.questions[0];
    for (const std::string& said : {std::string("kept that version on 3/15/21 at 10:30"),
                                    CXM::keepbothwords("the kept version", path, aside), c.apart})
      EXPECT_NE(question.find(said), std::string::npos) << said << "\n" << question;
    if (c.changedwhileasked) {
      EXPECT_EQ(fakes::TempDir::read(path), ondisk) << "the file the user did not see is not written over";
      EXPECT_FALSE(fs::exists(aside));
      EXPECT_TRUE(waitingversion() == mine) << "the version stays";
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      EXPECT_NE(platform.dialogs.messages[0].find("the file changed while you were asked"), std::string::npos)
          << platform.dialogs.messages[0];
    } else {
      EXPECT_EQ(fakes::TempDir::read(path), mine);
      EXPECT_EQ(fs::exists(aside) ? fakes::TempDir::read(aside) : "", ondisk) << "the file kept beside it";
      EXPECT_TRUE(CXM::mydf.StringValue() == mine) << "opened as the kept version";
      EXPECT_EQ(waitingversion(), std::nullopt) << "let go";
      EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
    }
    dropcopies();
    (void)CXM::book().closedocument();
    fs::remove(aside);
  }
}

// Keep Both over a file with other names (hard links), in this folder and
// another, writes the user's version into that very file, as a save in
// place does, so that every name holds it, whichever way another program
// changed the file; what the file held is kept first beside the document
// as its other version.  Where the file may not be written (made read-only,
// which Keep Both leaves as it is), the version is saved as a new file at
// the document's name, and the user is told which names keep the older
// file: in the folder by their paths, elsewhere by their count.
TEST_F(FileStanding, KeepBothOverAFileWithOtherNamesKeepsEveryName) {
  const std::string link = dir.file("Books link.cx10");
  const std::string archived = dir.file("Archive/Books-2021.cx10");
  const struct {
    Outside outside;
    bool readonly;
  } cases[] = {{Outside::Rewritten, false}, {Outside::Replaced, false}, {Outside::Replaced, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.outside == Outside::Rewritten ? "rewritten" : "replaced") +
                 (c.readonly ? ", read-only" : ""));
    openwith(Held::Written);
    happen(c.outside);
    fs::create_directories(dir.file("Archive"));
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    ASSERT_EQ(::link(path.c_str(), archived.c_str()), 0);
    if (c.readonly) ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    CXM::mydf.setcompname("Mine again");
    platform.dialogs.buttonAnswers = {0};  // Keep Both
    ASSERT_EQ(CXM::saveeverything(), Result::Done);

    EXPECT_EQ(companyondisk(), "Mine again");
    std::vector<std::string> kept;
    for (const std::string& name : others())
      if (platform::isOtherVersionName(name, "Books-2021.cx10")) kept.push_back(dir.file(name));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(companyof(fakes::TempDir::read(kept[0])), "Theirs") << "what the file held is kept beside it";
    std::string told;
    for (const std::string& message : platform.dialogs.messages)
      if (message.find("still show") != std::string::npos) told = message;
    if (!c.readonly) {
      for (const std::string& name : {link, archived})
        EXPECT_EQ(companyof(fakes::TempDir::read(name)), "Mine again") << name;
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_nlink, 3u) << "the names are still one file";
      EXPECT_TRUE(told.empty()) << told;
    } else {
      for (const std::string& name : {link, archived})
        EXPECT_EQ(companyof(fakes::TempDir::read(name)), "Theirs") << name;
      EXPECT_NE(told.find("\"" + link + "\""), std::string::npos) << told;
      EXPECT_NE(told.find("1 other name in another folder"), std::string::npos) << told;
    }
    EXPECT_EQ(waitingversion(), std::nullopt) << "the version kept while asked is let go";
    EXPECT_TRUE(fixtures::copiesof(path).empty()) << "the save in place keeps no copy once it is done";
    (void)CXM::book().closedocument();
    ::chmod(path.c_str(), 0644);
  }
}

// Keep Both into a file with other names that fails part-way (a disk
// error) leaves it incomplete: the user is told so, and where the whole
// copy of the version and what the file held are kept; the version kept
// while asked is let go, the save's copy holding the same bytes, and the
// next opening makes that copy the document under every name.
TEST_F(FileStanding, KeepBothThatFailsPartWayIntoAFileWithOtherNamesIsOfferedBack) {
  const std::string link = dir.file("Books link.cx10");
  openwith(Held::Written);
  happen(Outside::Rewritten);
  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  CXM::mydf.setcompname("Mine again");
  platform.dialogs.buttonAnswers = {0};  // Keep Both
  platform::testing::failInPlaceAfter(0);
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);
  platform::testing::failInPlaceAfter(-1);
  std::vector<std::string> kept;
  for (const std::string& name : others())
    if (platform::isOtherVersionName(name, "Books-2021.cx10")) kept.push_back(dir.file(name));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(companyof(fakes::TempDir::read(kept[0])), "Theirs");
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  const std::string& told = platform.dialogs.messages[0];
  EXPECT_NE(told.find("the file on disk is now incomplete"), std::string::npos) << told;
  EXPECT_NE(told.find("What the file held before is kept as \"" + kept[0] + "\""), std::string::npos) << told;
  EXPECT_EQ(waitingversion(), std::nullopt) << "the save's own copy holds the version";
  // Left as the document's close leaves it.
  platform::letTornFileGo(path);
  CXM::docflag = 0;
  platform::documentFile().close();

  platform.dialogs = {};
  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  ASSERT_EQ(CXM::book().opendocument(path), Result::Done);
  // Offered where the file is torn; where the part written made it whole,
  // the copy goes without a word.
  EXPECT_LE(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(CXM::mydf.compname(), "Mine again");
  for (const std::string& name : {path, link}) EXPECT_EQ(companyof(fakes::TempDir::read(name)), "Mine again") << name;
  EXPECT_TRUE(fixtures::copiesof(path).empty());
  (void)CXM::book().closedocument();
}

// Save Copy As... at the opening never takes the file being opened: that
// name is refused before the dialog would ask to replace it, with no word
// of an open document, and another name takes the version.
TEST_F(FileStanding, SaveCopyAsRefusesTheDocumentBeingOpenedBeforeAskingToReplaceIt) {
  const std::string savedas = dir.file("Mine-2021.cx10");
  openwith(Held::Written);
  happen(Outside::Rewritten);
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);
  const std::string mine = CXM::mydf.StringValue(), theirs = fakes::TempDir::read(path);
  CXM::docflag = 0;
  platform::documentFile().close();

  platform.dialogs = {};
  platform.dialogs.buttonAnswers = {2};  // Save Copy As...
  platform.files.answers = {path, savedas};
  EXPECT_EQ(CXM::book().opendocument(path), Result::Done);
  ASSERT_EQ(platform.files.saves.size(), 1u);
  ASSERT_TRUE(platform.files.saves[0].refuses) << "refused before the dialog asks to replace it";
  EXPECT_TRUE(platform.files.saves[0].refuses(path).has_value());
  EXPECT_FALSE(platform.files.saves[0].refuses(savedas).has_value());
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("is the document you are opening"), std::string::npos)
      << platform.dialogs.messages[0];
  EXPECT_EQ(platform.dialogs.messages[0].find("open document"), std::string::npos) << "no document is open";
  EXPECT_EQ(fakes::TempDir::read(path), theirs);
  EXPECT_EQ(fakes::TempDir::read(savedas), mine);
  EXPECT_EQ(CXM::mydf.compname(), "Mine") << "the version saved is opened";
  dropcopies();
  (void)CXM::book().closedocument();
}

// Another folder put at the name of the document's folder, holding a file
// of another version: the save is refused for the folder, in a box of its
// own (no question about the file, whose Keep Both the folder would then
// refuse), which offers Save As; Escape writes nothing, Save As saves the
// version under the name chosen.  Nothing is written into that folder.
TEST_F(FileStanding, AFolderPutAtTheFoldersNameIsRefusedInABoxThatOffersSaveAs) {
  const fs::path books = dir.path() / "books";
  const std::string named = (books / "Books-2021.cx10").string();
  const std::string savedas = dir.file("Mine-2021.cx10");
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(answer == 0 ? "Escape" : "Save As...");
    fs::remove_all(books);
    fs::remove_all(books.string() + " (old)");
    fs::remove(savedas);
    fs::create_directory(books);
    dir.write("books/Books-2021.cx10", documentbytes("Opened"));
    ASSERT_EQ(CXM::book().opendocument(named), Result::Done);
    CXM::mydf.setcompname("Mine");
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    fs::rename(books, books.string() + " (old)");
    fs::create_directory(books);
    dir.write("books/Books-2021.cx10", documentbytes("Theirs"));

    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {answer};
    platform.files.answers = {savedas};
    addentry(CXM::period, {.day = 5});
    (void)CXM::saveeverything();
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_EQ(platform.dialogs.captions[0], (std::vector<std::string>{CXM::kNotNow, CXM::kSaveAs, ""}));
    EXPECT_EQ(platform.dialogs.escapes[0], CXM::kNotNow);
    EXPECT_NE(platform.dialogs.questions[0].find("another folder has been put at its name"), std::string::npos)
        << platform.dialogs.questions[0];
    EXPECT_EQ(companyof(fakes::TempDir::read(named)), "Theirs") << "nothing written into that folder";
    EXPECT_EQ(fs::exists(savedas), answer == 1);
    if (answer == 1) {
      EXPECT_EQ(companyof(fakes::TempDir::read(savedas)), "Mine");
    }
    dropcopies();
    (void)CXM::book().closedocument();
  }
}

// Two versions told apart by their entries, month by month, however many
// each holds.
TEST_F(FileStanding, TwoVersionsAreToldApartByTheEntriesEachHoldsThatTheOtherDoesNot) {
  vz::BigDataFork base;
  base.setStringValue(documentbytes("Base", 3));
  const auto with = [&](const std::function<void(vz::BigDataFork&)>& change) {
    auto df = std::make_unique<vz::BigDataFork>(base);
    change(*df);
    return df;
  };
  const auto entryat = [](vz::BigDataFork& df, int64_t month, int64_t i) { return df.stuff(CXM::getstuffindex(month, i)); };
  const struct {
    const char* what;
    std::function<void(vz::BigDataFork&)> change;
    int64_t onlyfirst, onlysecond;
    std::string line;
  } cases[] = {
      {"the same", [](vz::BigDataFork&) {}, 0, 0, "Both hold the same entries."},
      {"an amount changed", [&](vz::BigDataFork& df) { entryat(df, 2, 1).settheamount(7); }, 1, 1,
       "The kept version holds 1 entry that the document now does not, and the document now holds 1 that the kept "
       "version does not."},
      {"a check mark set", [&](vz::BigDataFork& df) { entryat(df, 2, 0).setthecheckmark(true); }, 1, 1, ""},
      {"one more, the same as another", [&](vz::BigDataFork& df) { entryat(df, 2, 3) = vz::ONEENTRY(entryat(df, 2, 0)); },
       1, 0, "The kept version holds 1 entry that the document now does not."},
      {"one removed", [&](vz::BigDataFork& df) { entryat(df, 2, 2).setthetype(0); }, 0, 1,
       "The document now holds 1 entry that the kept version does not."},
      {"moved to another month", [&](vz::BigDataFork& df) {
         entryat(df, 3, 0) = vz::ONEENTRY(entryat(df, 2, 2));
         entryat(df, 2, 2).setthetype(0);
       }, 1, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto changed = with(c.change);
    const CXM::EntriesApart apart = CXM::entriesapart(*changed, base);
    EXPECT_EQ(apart.onlyfirst, c.onlyfirst);
    EXPECT_EQ(apart.onlysecond, c.onlysecond);
    if (!c.line.empty()) {
      EXPECT_EQ(CXM::entriesapartline("the kept version", apart.onlyfirst, "the document now", apart.onlysecond), c.line);
    }
  }
  // Held against the file, your version is told from it the same way.
  CXM::TwoVersions v;
  v.mine = 3;
  v.theirs.entries = 3;
  v.theirs.notinother = 2;
  v.theirs.notinthis = 1;
  const std::string lines = CXM::versionslines(v);
  EXPECT_EQ(lines.substr(lines.rfind('\r')),
            "\rYour version holds 1 entry that the file on disk does not, and the file on disk holds 2 that your "
            "version does not.");
}

// Another user moves the document away and puts a link to a file of their
// own at its name; the user's change is asked about and the program ends
// unanswered.  The version is kept for the document's own place, never for
// the link's file.  Nothing stood at the name to be replaced then: once the
// document is back at its name, its next opening tells once where the
// version lies, and writes nothing.
TEST_F(FileStanding, AVersionKeptWhileALinkHeldTheNameIsOfferedAtTheDocumentsPlace) {
  constexpr uid_t kNobody = 65534;
  openwith(Held::Written);
  const std::string away = dir.file(".moved-away.cx10");
  const std::string theirs = dir.write("their.cx10", documentbytes("Theirs", 2));
  ASSERT_EQ(std::rename(path.c_str(), away.c_str()), 0);
  ASSERT_EQ(::symlink(theirs.c_str(), path.c_str()), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0);
  }
  CXM::mydf.setcompname("Mine again");
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);  // Not Now
  const std::string mine = CXM::mydf.StringValue();
  // The run ends here, the question unanswered; the document comes back.
  CXM::docflag = 0;
  platform::documentFile().close();
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_EQ(std::rename(away.c_str(), path.c_str()), 0);
  EXPECT_EQ(companyof(fakes::TempDir::read(theirs)), "Theirs") << "the link's file is not written";
  EXPECT_EQ(fixtures::copiesof(theirs, platform::CopyKind::WaitingVersion).size(), 0u)
      << "kept for the file the link led to";
  ASSERT_TRUE(waitingversion() == mine) << "the version is kept for the document's own place";

  platform.dialogs = {};
  EXPECT_EQ(CXM::book().opendocument(path), Result::Done);
  EXPECT_TRUE(platform.dialogs.questions.empty());
  const auto kept = fixtures::copiesof(path, platform::CopyKind::WaitingVersion);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find(kept[0].path), std::string::npos) << platform.dialogs.messages[0];
  EXPECT_EQ(companyondisk(), "Mine");
  (void)CXM::book().closedocument();
  for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
}

// A version kept while the user was asked, met at another path by what the
// file holds and its name, its own place holding no document: the document
// moved as it was (renamed with its folder, or copied to another disk and
// given a new inode there) is offered it, told so, and Keep Both writes it
// where the document is now, into its folder there; another document
// (another fiscal year) that has the same name and identity there (the disk
// gave the freed inode to it) is not, and the version stays for its own
// document.
TEST_F(FileStanding, AVersionKeptIsOfferedToTheMovedDocumentNotToAnotherFileOfItsIdentity) {
  const struct {
    const char* what;
    bool copied;     // moved by a copy (another disk), not a rename
    bool rewritten;  // the file, moved, holds another document since
    bool offered;
  } cases[] = {
      {"moved as it was", false, false, true},
      {"copied to another disk, the original gone", true, false, true},
      {"moved, then holding another document", false, true, false},
  };
  const std::string moved = dir.file("elsewhere/Books-2021.cx10");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("elsewhere"));
    openwith(Held::Written);
    happen(Outside::Rewritten);
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    const std::string version = CXM::mydf.StringValue();
    // The run ends here, the question unanswered; the file moves away.
    CXM::docflag = 0;
    platform::documentFile().close();
    fs::create_directory(dir.file("elsewhere"));
    if (c.copied) {
      fs::copy_file(path, moved);
      fs::remove(path);
    } else {
      ASSERT_EQ(std::rename(path.c_str(), moved.c_str()), 0);
    }
    if (c.rewritten) {
      vz::BigDataFork df;
      df.setStringValue(documentbytes("Another", 1));
      df.setfiscalyear(df.fiscalyear() - 1);
      const std::string another = df.StringValue();
      const int fd = ::open(moved.c_str(), O_WRONLY);
      ASSERT_EQ(::pwrite(fd, another.data(), another.size(), 0), ssize_t(another.size()));
      ::close(fd);
    }
    platform.dialogs = {};
    // Keep Both where it is offered from another disk; else Open Document, then keep it.
    platform.dialogs.buttonAnswers = {c.copied ? 1 : 0};
    EXPECT_EQ(CXM::book().opendocument(moved), Result::Done);
    EXPECT_EQ(!platform.dialogs.questions.empty(), c.offered);
    if (c.offered && !platform.dialogs.questions.empty()) {
      EXPECT_NE(platform.dialogs.questions[0].find("its folder has moved since"), std::string::npos)
          << platform.dialogs.questions[0];
    }
    if (c.copied) {
      EXPECT_EQ(companyof(fakes::TempDir::read(moved)), "Mine") << "the version made the document where it is now";
      EXPECT_TRUE(fakes::TempDir::read(moved) == version);
      EXPECT_TRUE(platform::keptSafetyCopies().empty());
    } else {
      EXPECT_EQ(platform::keptSafetyCopies().size(), 1u) << "the version is kept either way";
    }
    for (const platform::SafetyCopy& copy : platform::keptSafetyCopies()) platform::removeSafetyCopy(copy);
    (void)CXM::book().closedocument();
  }
}

// A version that cannot be kept while the user is asked is told, with why,
// before the question, which still stands: once for each cause, until a
// version is kept again.
TEST_F(FileStanding, AVersionThatCannotBeKeptIsToldOnceForEachCause) {
  enum class Cause { None, Folder, DiskFull };
  const struct {
    const char* what;
    Cause cause;
    bool told;
  } steps[] = {
      {"the folder refused", Cause::Folder, true},
      {"the same again", Cause::Folder, false},
      {"the disk full", Cause::DiskFull, true},
      {"kept", Cause::None, false},
      {"the folder refused once more", Cause::Folder, true},
  };
  openwith(Held::Written);
  happen(Outside::Rewritten);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    platform.dialogs = {};
    refusecopyfolder(s.cause == Cause::Folder);
    if (s.cause == Cause::DiskFull) platform::testing::failFolderSyncsAfter(0, ENOSPC);
    size_t toldbefore = 99;
    platform.dialogs.whileasked = [&] { toldbefore = platform.dialogs.messages.size(); };
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    platform::testing::failFolderSyncsAfter(-1);
    EXPECT_EQ(platform.dialogs.questions.size(), 1u) << "the question stands";
    EXPECT_EQ(toldbefore, s.told ? 1u : 0u) << "told before the question";
    ASSERT_EQ(platform.dialogs.messages.size(), s.told ? 1u : 0u);
    EXPECT_EQ(waitingversion().has_value(), s.cause == Cause::None);
    if (!s.told) continue;
    const std::string why =
        s.cause == Cause::DiskFull
            ? "the disk is full"
            : "that folder is not yours alone: it is a link, another user's, or others may write to it";
    EXPECT_EQ(platform.dialogs.messages[0], CXM::versionnotkeptmessage(path, why));
    EXPECT_NE(platform.dialogs.messages[0].find("is held only in memory"), std::string::npos);
  }
  refusecopyfolder(false);
}

// The next opening tells how a version was kept: while a question about
// its file stood, or as the run ended with none (a slow save cut off by the
// display going away, a failure nothing handled).
TEST_F(FileStanding, AKeptVersionIsToldHowItWasKept) {
  const struct {
    bool asked;
    const char* said;
  } cases[] = {
      {true, " while it waited for your answer. Vazoduzaz Ave ended before the version reached a file"},
      {false, " as it ended, before the version reached a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    openwith(Held::Written);
    if (c.asked) {
      happen(Outside::Rewritten);
      CXM::mydf.setcompname("Half done");
      EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    } else {
      CXM::mydf.setcompname("Half done");
      ASSERT_EQ(CXM::Book::keepversionbeforeending().outcome, CXM::Book::LastVersion::Outcome::Kept);
    }
    ASSERT_TRUE(waitingversion().has_value());
    CXM::docflag = 0;
    platform::documentFile().close();

    platform.dialogs = {};
    EXPECT_EQ(CXM::book().opendocument(path), Result::Done);
    ASSERT_FALSE(platform.dialogs.questions.empty());
    const std::string& question = platform.dialogs.questions[0];
    EXPECT_NE(question.find(c.said), std::string::npos) << question;
    EXPECT_EQ(question.find(c.asked ? " as it ended" : "waited for your answer"), std::string::npos) << question;
    platform::documentFile().close();
    dropcopies();
  }
}

// The run ends after a failure nothing handled: the version in memory that
// the document's file lacks is kept for the next opening, the file itself
// never written; nothing is kept where the file holds it all.
TEST_F(FileStanding, TheRunEndingAfterAFailureKeepsTheVersionItsFileLacks) {
  using Outcome = CXM::Book::LastVersion::Outcome;
  const struct {
    const char* what;
    std::function<void()> since;  // after the document was opened and written
    bool refused;                 // the copies' folder refused
    Outcome outcome;
  } cases[] = {
      {"the file holds it", [] {}, false, Outcome::NothingUnwritten},
      {"a change no save has written", [] { CXM::mydf.setcompname("Half done"); }, false, Outcome::Kept},
      {"the file replaced by another program", [this] { happen(Outside::Replaced); }, false, Outcome::Kept},
      {"the file gone", [this] { happen(Outside::Gone); }, false, Outcome::Kept},
      {"a trial of the user's own Locked Mode",
       [] {
         ASSERT_EQ(CXM::book().lock(), Result::Done);
         CXM::mydf.setcompname("Trial");
       },
       false, Outcome::NothingUnwritten},
      {"the copies' folder refused", [] { CXM::mydf.setcompname("Half done"); }, true, Outcome::NotKept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openwith(Held::Written);
    c.since();
    refusecopyfolder(c.refused);
    const std::string ondisk = fs::exists(path) ? fakes::TempDir::read(path) : "";
    vz::BigDataFork version = CXM::mydf;
    version.setdoclocked(false);

    const CXM::Book::LastVersion last = CXM::Book::keepversionbeforeending();
    // The run's end closes the document after it.
    (void)CXM::book().stopwriting();
    (void)CXM::book().closedocument();
    EXPECT_EQ(last.outcome, c.outcome);
    EXPECT_EQ(last.document, path);
    EXPECT_EQ(waitingversion(), c.outcome == Outcome::Kept ? std::optional(version.StringValue()) : std::nullopt);
    if (c.outcome == Outcome::NotKept) { EXPECT_NE(last.why.find("is not yours alone"), std::string::npos) << last.why; }
    EXPECT_EQ(fs::exists(path) ? fakes::TempDir::read(path) : "", ondisk) << "the document's file is not written";
    EXPECT_TRUE(platform.dialogs.messages.empty()) << "the failure's message tells";

    refusecopyfolder(false);
    dropcopies();
  }
}

// A version kept while the user was asked, whose document's file is gone
// from its path, is offered at start-up, as no opening would offer it: with
// the document's name, the day it was kept and its entries.
TEST_F(FileStanding, AVersionWhoseDocumentIsGoneIsOfferedAtStartUp) {
  const std::string savedas = dir.file("Mine-2021.cx10");
  const struct {
    const char* what;
    Outside outside;
    std::deque<int> buttons;
    std::deque<std::optional<std::string>> names;  // the save dialog's answers
    size_t asked;                                   // questions
    bool kept, saved, putback;
  } cases[] = {
      {"Escape: Later", Outside::Gone, {}, {}, 1, true, false, false},
      {"Save Copy As...", Outside::Gone, {0}, {savedas}, 1, false, true, false},
      {"Save Copy As..., no name chosen, then Later", Outside::Gone, {0, 3}, {std::nullopt}, 2, true, false, false},
      {"Put Back: the document where it was", Outside::Gone, {1}, {}, 1, false, false, true},
      {"Discard, then Keep", Outside::Gone, {2, 0}, {}, 2, true, false, false},
      {"Discard, then Discard", Outside::Gone, {2, 1}, {}, 2, false, false, false},
      {"another file at its path: left to its opening", Outside::Rewritten, {}, {}, 0, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openwith(Held::Written);
    addentry(CXM::period, {.day = 5});
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    happen(c.outside);
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    const std::string mine = CXM::mydf.StringValue();
    ASSERT_EQ(waitingversion(), mine);
    // The run ends here, the question unanswered.
    CXM::docflag = 0;
    platform::documentFile().close();

    platform.dialogs = {};
    platform.dialogs.buttonAnswers = c.buttons;
    platform.files.answers = c.names;
    const CXM::FileRef saved = CXM::Book::offerversionsofgonedocuments();
    ASSERT_EQ(platform.dialogs.questions.size(), c.asked);
    if (c.asked > 0) {
      EXPECT_EQ(platform.dialogs.captions[0],
                (std::vector<std::string>{CXM::kSaveCopyAs, CXM::kPutBack, CXM::kDiscard, CXM::kLater}));
      EXPECT_EQ(platform.dialogs.escapes[0], CXM::kLater);
      const std::string& question = platform.dialogs.questions[0];
      for (const std::string& said :
           {std::string("the document \"Books-2021.cx10\""), "no document at \"" + path + "\"",
            std::string("The kept version: 1 entry.")})
        EXPECT_NE(question.find(said), std::string::npos) << said << "\n" << question;
    }
    if (c.asked > 1 && c.buttons[0] == 2) { EXPECT_EQ(platform.dialogs.escapes[1], CXM::kKeep); }
    EXPECT_EQ(waitingversion().has_value(), c.kept);
    EXPECT_EQ(saved, c.saved ? std::optional(savedas) : c.putback ? std::optional(path) : std::nullopt);
    EXPECT_EQ(fs::exists(savedas) ? fakes::TempDir::read(savedas) : "", c.saved ? mine : "");
    if (c.putback) {
      EXPECT_EQ(fakes::TempDir::read(path), mine);
    } else {
      EXPECT_EQ(fs::exists(path), c.outside != Outside::Gone) << "nothing is made at the old path";
    }
    platform::documentFile().close();
    dropcopies();
    fs::remove(savedas);
  }
}

// Put Back takes the document's name as every write does: a link another
// user puts there while the question stands, leading nowhere (into the
// user's own private folder) or to a file of his, is never written through.
// The user is told which link, nothing is made where it leads, the link and
// the file it leads to stay as they are, and the version stays.
TEST_F(FileStanding, PutBackWritesThroughNoLinkPlantedWhileItIsAsked) {
  const bool root = ::geteuid() == 0;
  const std::string privatefolder = dir.file("private");
  const std::string into = privatefolder + "/Books-2021.cx10";
  const std::string theirs = dir.file("Theirs.cx10");
  const struct {
    const char* what;
    std::string leadsto;
    bool others;  // the link, or the file it leads to, is another user's (root only)
    const char* said;
  } cases[] = {
      {"a dangling link of another user's", into, true, "a symbolic link that the user "},
      {"a dangling link", into, false, "a file that does not exist, and Vazoduzaz Ave makes no file where a link points"},
      {"a link to another user's file", theirs, true, "Vazoduzaz Ave writes no other user's file through a link"},
  };
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.others && !root) {
      passedby = true;
      continue;
    }
    openwith(Held::Written);
    fs::create_directory(privatefolder);
    dir.write("Theirs.cx10", "his own file");
    addentry(CXM::period, {.day = 5});
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    happen(Outside::Gone);
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    ASSERT_TRUE(waitingversion().has_value());
    CXM::docflag = 0;
    platform::documentFile().close();

    platform.dialogs = {};
    platform.dialogs.buttonAnswers = {1};  // Put Back; then Escape: Later
    bool planted = false;
    platform.dialogs.whileasked = [&] {
      if (planted) return;
      planted = true;
      fs::create_symlink(c.leadsto, path);
      if (c.others) {
        ASSERT_EQ(::lchown(c.leadsto == theirs ? theirs.c_str() : path.c_str(), 65534, 65534), 0);
      }
    };
    EXPECT_EQ(CXM::Book::offerversionsofgonedocuments(), std::nullopt);
    EXPECT_EQ(platform.dialogs.questions.size(), 2u) << "asked again";
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    const std::string& told = platform.dialogs.messages[0];
    EXPECT_EQ(told.rfind("The kept version could not be saved as the document \"" + path + "\" because ", 0), 0u)
        << told;
    EXPECT_NE(told.find(c.said), std::string::npos) << told;
    EXPECT_NE(told.find("Nothing was written there; the kept version stays."), std::string::npos) << told;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), c.leadsto);
    EXPECT_FALSE(fs::exists(into)) << "nothing made in the private folder";
    EXPECT_EQ(fakes::TempDir::read(theirs), "his own file");
    EXPECT_EQ(platform::keptSafetyCopies().size(), 1u) << "the version stays";
    platform.dialogs.whileasked = {};
    platform::documentFile().close();
    dropcopies();
    fs::remove(path);
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("another user's link and file are made with lchown");
  }
}

namespace {

// A file that cannot be read to check it (a failing disk) is told of at the
// front, once, and not first by the next save's failure.
TEST_F(FileStanding, AFileThatCannotBeReadIsToldAtTheFront) {
  openwith(Held::Written);
  happen(Outside::Rewritten);  // the check must read it to tell
  platform.dialogs = {};
  platform::testing::failFileChecks(EIO);
  const Result first = CXM::checkfileatthefront();
  const Result again = CXM::checkfileatthefront();
  platform::testing::failFileChecks(0);
  EXPECT_EQ(first, Result::Failed);
  EXPECT_EQ(again, Result::Done) << "told once";
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::uncheckedfilemessage(path, platform::WriteFailure::InputOutput));
  EXPECT_NE(platform.dialogs.messages[0].find("because of an input/output error. It cannot be saved until"),
            std::string::npos)
      << platform.dialogs.messages[0];
  EXPECT_TRUE(platform.dialogs.questions.empty());
}

}  // namespace
