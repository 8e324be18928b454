// A save writes only over the file the program last read or wrote: a file
// another program rewrote, replaced or removed is met with a question, and
// what the user answers is what becomes of both versions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/docfile.h"
#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "ledger/filestanding.h"
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "support/ledger_fixture.h"

namespace {

using CXM::Result;
namespace fs = std::filesystem;

class ChangedOnDisk : public fixtures::LedgerTest {
 public:
  using LedgerTest::dir;
  using LedgerTest::platform;

  CXM::Book& book = CXM::book();
  std::string path;

  void SetUp() override {
    LedgerTest::SetUp();
    path = dir.file("Books-2021.cx10");
  }

  // A document file whose company is `company`, as a new document writes it.
  std::string documentbytes(const std::string& company) {
    vz::BigDataFork df = CXM::mydf;
    df.setcompname(company);
    return df.StringValue();
  }
  static std::string companyof(const std::string& bytes) {
    vz::BigDataFork df;
    df.setStringValue(bytes);
    return df.compname();
  }
  std::string companyat(const std::string& file) const { return companyof(fakes::TempDir::read(file)); }
  // The document "Opened" opened afresh, alone in its folder, nothing asked or told yet.
  void openafresh() {
    for (const std::string& name : others()) fs::remove_all(dir.file(name));
    dir.write("Books-2021.cx10", documentbytes("Opened"));
    ASSERT_EQ(book.opendocument(path), Result::Done);
    platform.dialogs.questions.clear();
    platform.dialogs.captions.clear();
    platform.dialogs.messages.clear();
  }
  // The files in the folder but the document itself.
  std::vector<std::string> others() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "Books-2021.cx10") names.push_back(e.path().filename().string());
    return names;
  }
};

// Each way the file can change under the open document, the answer given,
// and what the save does.
TEST_F(ChangedOnDisk, ASaveAsksBeforeWritingOverAnotherProgramsFile) {
  enum class Asked { Nothing, Changed, Gone };
  const struct {
    const char* what;
    std::function<void(ChangedOnDisk&)> happen;
    Asked asked;
    std::vector<int> answers;      // the buttons clicked
    Result result;
    std::string ondisk;            // the company in the file at the path afterwards ("" none)
    std::string aside;             // the company in the file set aside ("" none)
    std::string savedas;           // the company in the file saved as ("" none)
  } cases[] = {
      {"unchanged", [](ChangedOnDisk&) {}, Asked::Nothing, {}, Result::Done, "Mine", "", ""},
      {"replaced by rename with the same bytes",
       [](ChangedOnDisk& t) {
         const std::string copy = t.dir.write("copy", fakes::TempDir::read(t.path));
         ASSERT_EQ(std::rename(copy.c_str(), t.path.c_str()), 0);
       },
       Asked::Nothing, {}, Result::Done, "Mine", "", ""},
      {"replaced by rename, Keep Both",
       [](ChangedOnDisk& t) {
         const std::string theirs = t.dir.write("theirs", t.documentbytes("Theirs"));
         ASSERT_EQ(std::rename(theirs.c_str(), t.path.c_str()), 0);
       },
       Asked::Changed, {0}, Result::Done, "Mine", "Theirs", ""},
      {"rewritten in place with the same size and time, Not Now",
       [](ChangedOnDisk& t) {
         struct stat before {};
         ASSERT_EQ(::stat(t.path.c_str(), &before), 0);
         const std::string theirs = t.documentbytes("Theirs");
         const int fd = ::open(t.path.c_str(), O_WRONLY);
         ASSERT_EQ(::pwrite(fd, theirs.data(), theirs.size(), 0), ssize_t(theirs.size()));
         ::close(fd);
         const struct timespec times[2] = {before.st_atim, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, t.path.c_str(), times, 0), 0);
       },
       Asked::Changed, {2}, Result::Failed, "Theirs", "", ""},
      {"rewritten in place, Save As",
       [](ChangedOnDisk& t) {
         const std::string theirs = t.documentbytes("Theirs");
         const int fd = ::open(t.path.c_str(), O_WRONLY);
         ASSERT_EQ(::pwrite(fd, theirs.data(), theirs.size(), 0), ssize_t(theirs.size()));
         ::close(fd);
         t.platform.files.answers = {t.dir.file("Mine-2021.cx10")};
       },
       Asked::Changed, {1}, Result::Done, "Theirs", "", "Mine"},
      {"gone, Not Now (the default)", [](ChangedOnDisk& t) { ASSERT_EQ(::unlink(t.path.c_str()), 0); },
       Asked::Gone, {0}, Result::Failed, "", "", ""},
      {"gone, Save Again", [](ChangedOnDisk& t) { ASSERT_EQ(::unlink(t.path.c_str()), 0); }, Asked::Gone,
       {2}, Result::Done, "Mine", "", ""},
      {"on another device, the same bytes (its disk put back)",
       [](ChangedOnDisk&) {
         platform::DocumentFile& doc = platform::documentFile();
         platform::KnownFile known = *doc.known();
         known.device += 1;
         known.changedNs += 1;
         doc.read(doc.path(), known);
       },
       Asked::Nothing, {}, Result::Done, "Mine", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(openafresh());
    c.happen(*this);
    CXM::mydf.setcompname("Mine");
    platform.dialogs.buttonAnswers.assign(c.answers.begin(), c.answers.end());

    EXPECT_EQ(CXM::saveeverything(), c.result);
    switch (c.asked) {
      case Asked::Nothing: EXPECT_TRUE(platform.dialogs.questions.empty()); break;
      case Asked::Changed:
        ASSERT_EQ(platform.dialogs.captions.size(), 1u);
        EXPECT_EQ(platform.dialogs.captions[0],
                  (std::vector<std::string>{CXM::kKeepBoth, CXM::kSaveAs, CXM::kNotNow}));
        EXPECT_NE(platform.dialogs.questions[0].find("has changed on disk"), std::string::npos);
        break;
      case Asked::Gone:
        ASSERT_EQ(platform.dialogs.captions.size(), 1u);
        EXPECT_EQ(platform.dialogs.captions[0],
                  (std::vector<std::string>{CXM::kNotNow, CXM::kSaveAs, CXM::kSaveAgain}));
        break;
    }
    EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages[0];
    if (c.ondisk.empty()) EXPECT_FALSE(fs::exists(path));
    else EXPECT_EQ(companyat(path), c.ondisk);

    std::string aside, savedas;
    for (const std::string& name : others()) {
      if (name.find("(other version ") != std::string::npos) aside = companyat(dir.file(name));
      else if (name == "Mine-2021.cx10") savedas = companyat(dir.file(name));
      else ADD_FAILURE() << "an unexpected file: " << name;
    }
    EXPECT_EQ(aside, c.aside);
    EXPECT_EQ(savedas, c.savedas);
    // What was not written stays in memory, to be asked about again.
    EXPECT_EQ(CXM::savefailedflag, c.result == Result::Failed);
    EXPECT_EQ(CXM::mydf.compname(), "Mine");
    if (!c.savedas.empty()) {
      EXPECT_EQ(*CXM::thedocfolderitem, dir.file("Mine-2021.cx10"));
      EXPECT_EQ(CXM::docname, "Mine-2021.cx10");
    }
    if (c.result == Result::Done) {
      EXPECT_TRUE(platform::documentLock().holds(*CXM::thedocfolderitem));
      // The next save finds the file as this one left it.
      CXM::mydf.setcompname("Mine again");
      platform.dialogs.questions.clear();
      EXPECT_EQ(CXM::saveeverything(), Result::Done);
      EXPECT_TRUE(platform.dialogs.questions.empty());
    }
    EXPECT_FALSE(CXM::mydf.doclocked());
    (void)book.closedocument();
    CXM::thedocfolderitem = path;
  }
}

// Not Now keeps the change in memory; leaving the document asks about it,
// and a later save, once the user agrees, writes it.
TEST_F(ChangedOnDisk, NotNowIsAskedAgainAtTheNextSave) {
  dir.write("Books-2021.cx10", documentbytes("Opened"));
  ASSERT_EQ(book.opendocument(path), Result::Done);
  const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
  ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
  CXM::mydf.setcompname("Mine");
  platform.dialogs.buttonAnswers = {2};
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);
  platform.dialogs.buttonAnswers = {0};
  EXPECT_EQ(CXM::saveeverything(), Result::Done);
  EXPECT_EQ(platform.dialogs.captions.size(), 2u);
  EXPECT_EQ(companyat(path), "Mine");
  EXPECT_EQ(others().size(), 1u) << "their file, set aside";
}

// The faked dialogs, with something done the first time a question is
// open: another program at work while the user reads.
class WhileAsked final : public platform::Dialogs {
 public:
  WhileAsked(fakes::FakeDialogs& dialogs, std::function<void(const std::string& question)> act)
      : dialogs_(dialogs), act_(std::move(act)) {
    platform::install(this);
  }
  ~WhileAsked() override { platform::install(&dialogs_); }
  void beep() override { dialogs_.beep(); }
  void message(std::string_view text) override { dialogs_.message(text); }
  Answer yesNoCancel(std::string_view question) override { return dialogs_.yesNoCancel(question); }
  int threeButtons(std::string_view text, std::string_view a, std::string_view b, std::string_view c) override {
    if (act_) std::exchange(act_, nullptr)(std::string(text));
    return dialogs_.threeButtons(text, a, b, c);
  }
  int threeButtonsFirstSafe(std::string_view text, std::string_view a, std::string_view b,
                            std::string_view c) override {
    if (act_) std::exchange(act_, nullptr)(std::string(text));
    return dialogs_.threeButtonsFirstSafe(text, a, b, c);
  }
  int fourButtons(std::string_view text, std::string_view a, std::string_view b, std::string_view c,
                  std::string_view d, int escape) override {
    if (act_) std::exchange(act_, nullptr)(std::string(text));
    return dialogs_.fourButtons(text, a, b, c, d, escape);
  }

 private:
  fakes::FakeDialogs& dialogs_;
  std::function<void(const std::string&)> act_;
};

// The file the changed-file question names to keep the other version as.
std::string asidenamed(const std::string& question) {
  const size_t at = question.find("(other version ");
  const size_t open = question.rfind('"', at), close = question.find('"', at);
  return question.substr(open + 1, close - open - 1);
}

// The user answers a question about the file on disk while another program
// puts a third version there: the answer was about the file the question
// named, and nothing is written over the third.
TEST_F(ChangedOnDisk, TheFileAnsweredForIsCheckedAgainBeforeItIsWrittenOver) {
  const struct {
    const char* what;
    bool gone;                 // removed first (else rewritten)
    std::vector<int> answers;  // the first question's answer, then Not Now
    bool saveasown;            // Save As, the document's own name chosen
  } cases[] = {
      {"Keep Both", false, {0, 2}, false},
      {"Save Again", true, {2, 2}, false},
      {"Save As, the document's own name", false, {1}, true},
      {"Save As, the document's own name once it is gone", true, {1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : others()) fs::remove_all(dir.file(name));
    dir.write("Books-2021.cx10", documentbytes("Opened"));
    ASSERT_EQ(book.opendocument(path), Result::Done);
    if (c.gone) {
      ASSERT_EQ(::unlink(path.c_str()), 0);
    } else {
      ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
    }
    CXM::mydf.setcompname("Mine");
    platform.dialogs.captions.clear();
    platform.dialogs.messages.clear();
    platform.dialogs.buttonAnswers.assign(c.answers.begin(), c.answers.end());
    platform.files.answers.clear();
    if (c.saveasown) platform.files.answers.push_back(path);
    {
      WhileAsked asked(platform.dialogs, [&](const std::string&) { dir.write("Books-2021.cx10", documentbytes("Third")); });
      EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    }
    EXPECT_EQ(companyat(path), "Third");
    EXPECT_TRUE(others().empty()) << others().front();
    EXPECT_EQ(platform.dialogs.captions.size(), c.answers.size()) << "asked again about the third";
    EXPECT_EQ(platform.dialogs.messages,
              c.saveasown ? std::vector<std::string>{CXM::ownfilerefusedmessage(path)} : std::vector<std::string>{});
    EXPECT_TRUE(CXM::savefailedflag);
    (void)book.closedocument();
  }
}

// Keep Both keeps the other file as a new file of its own: a file or a link
// put at its name while the question stands (another user's, planted for
// it) is never taken or followed, and the next free name is taken.
TEST_F(ChangedOnDisk, KeepBothPassesOverANamePlantedWhileAsked) {
  fakes::TempDir elsewhere;
  const std::string outside = elsewhere.file("authorized_keys");
  const struct {
    const char* what;
    std::function<void(const std::string& aside)> plant;
  } cases[] = {
      {"a link to a file that does not exist",
       [&](const std::string& aside) { ASSERT_EQ(::symlink(outside.c_str(), aside.c_str()), 0); }},
      {"a file", [&](const std::string& aside) { dir.write(platform::fileNameOf(aside), "planted"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : others()) fs::remove_all(dir.file(name));
    dir.write("Books-2021.cx10", documentbytes("Opened"));
    ASSERT_EQ(book.opendocument(path), Result::Done);
    const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
    ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
    CXM::mydf.setcompname("Mine");
    platform.dialogs.messages.clear();
    platform.dialogs.buttonAnswers = {0};
    std::string aside;
    {
      WhileAsked asked(platform.dialogs, [&](const std::string& question) {
        aside = dir.file(asidenamed(question));
        c.plant(aside);
      });
      EXPECT_EQ(CXM::saveeverything(), Result::Done);
    }
    // The user's version at the name, the other kept under the next free
    // name, and what was planted left as it was.
    EXPECT_EQ(companyat(path), "Mine");
    EXPECT_FALSE(fs::exists(outside));
    if (fs::is_symlink(aside)) {
      EXPECT_EQ(fs::read_symlink(aside), outside);
    } else {
      EXPECT_EQ(fakes::TempDir::read(aside), "planted");
    }
    std::vector<std::string> kept;
    for (const std::string& name : others())
      if (dir.file(name) != aside) kept.push_back(name);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().rfind("Books-2021 (other version ", 0), 0u) << kept.front();
    EXPECT_EQ(companyat(dir.file(kept.front())), "Theirs");
    EXPECT_FALSE(CXM::savefailedflag);
    (void)book.closedocument();
  }
}

// The other version's name, which tells when it was kept, is passed over
// while anything has it, a link that leads nowhere too: the link is not
// followed, and the other version is kept under the next name.
TEST_F(ChangedOnDisk, KeepBothTakesNoNameALinkHas) {
  fakes::TempDir elsewhere;
  dir.write("Books-2021.cx10", documentbytes("Opened"));
  ASSERT_EQ(book.opendocument(path), Result::Done);
  platform.clock.when = {2021, 3, 15, 10, 30, 0};
  const std::string taken = dir.file("Books-2021 (other version 2021-03-15 10.30.00).cx10");
  const std::string nowhere = elsewhere.file("nothing.cx10");
  ASSERT_EQ(::symlink(nowhere.c_str(), taken.c_str()), 0);
  const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
  ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
  CXM::mydf.setcompname("Mine");
  platform.dialogs.buttonAnswers = {0};
  EXPECT_EQ(CXM::saveeverything(), Result::Done);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(asidenamed(platform.dialogs.questions[0]), "Books-2021 (other version 2021-03-15 10.30.00 2).cx10");
  EXPECT_EQ(companyat(path), "Mine");
  EXPECT_EQ(companyat(dir.file("Books-2021 (other version 2021-03-15 10.30.00 2).cx10")), "Theirs");
  EXPECT_TRUE(fs::is_symlink(taken));
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_TRUE(platform.dialogs.messages.empty()) << "kept where the question said";
  (void)book.closedocument();
}

// A file that takes the promised name while the user is asked is left as it
// is; the other version goes to the next free name, and the user is told which.
TEST_F(ChangedOnDisk, KeepBothTellsTheNameUsedWhenThePromisedOneWasTakenMeanwhile) {
  dir.write("Books-2021.cx10", documentbytes("Opened"));
  ASSERT_EQ(book.opendocument(path), Result::Done);
  platform.clock.when = {2021, 3, 15, 10, 30, 0};
  const std::string promised = dir.file("Books-2021 (other version 2021-03-15 10.30.00).cx10");
  const std::string used = dir.file("Books-2021 (other version 2021-03-15 10.30.00 2).cx10");
  const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
  ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
  CXM::mydf.setcompname("Mine");
  platform.dialogs.buttonAnswers = {0};
  platform.dialogs.whileasked = [&] { dir.write(platform::fileNameOf(promised), "someone else's"); };
  EXPECT_EQ(CXM::saveeverything(), Result::Done);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(asidenamed(platform.dialogs.questions[0]), platform::fileNameOf(promised));
  EXPECT_EQ(companyat(path), "Mine");
  EXPECT_EQ(fakes::TempDir::read(promised), "someone else's");
  EXPECT_EQ(companyat(used), "Theirs");
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], CXM::keptelsewheremessage(path, promised, used));
  EXPECT_NE(platform.dialogs.messages[0].find(used), std::string::npos);
  (void)book.closedocument();
}

// The other version of a document whose name is as long as the disk allows
// is kept under a shortened name, whole and with its permissions.
TEST_F(ChangedOnDisk, KeepBothShortensANameTooLongForTheDisk) {
  (void)book.closedocument();
  const std::string name = std::string(250 - 5, 'B') + ".cx10";
  const std::string longpath = dir.write(name, documentbytes("Opened"));
  ASSERT_EQ(::chmod(longpath.c_str(), 0664), 0);
  ASSERT_EQ(book.opendocument(longpath), Result::Done);
  const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
  ASSERT_EQ(::chmod(theirs.c_str(), 0660), 0);
  ASSERT_EQ(std::rename(theirs.c_str(), longpath.c_str()), 0);
  CXM::mydf.setcompname("Mine");
  platform.dialogs.buttonAnswers = {0};
  EXPECT_EQ(CXM::saveeverything(), Result::Done);
  EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
  EXPECT_EQ(companyat(longpath), "Mine");
  std::vector<std::string> kept;
  for (const std::string& other : others())
    if (other != name) kept.push_back(other);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_LE(kept[0].size(), 255u);
  EXPECT_NE(kept[0].find(" (other version "), std::string::npos);
  EXPECT_EQ(kept[0].substr(kept[0].size() - 6), ").cx10");
  EXPECT_EQ(companyat(dir.file(kept[0])), "Theirs");
  EXPECT_EQ(fs::status(dir.file(kept[0])).permissions(), fs::perms(0660));
  (void)book.closedocument();
}

// Save As from the changed-file question offers another name, and never
// writes over the file the question keeps as it is, by any name: the dialog
// itself refuses it, before it would ask whether to replace it.
TEST_F(ChangedOnDisk, SaveAsNeverWritesOverTheFileItKeeps) {
  dir.write("Books-2021.cx10", documentbytes("Opened"));
  ASSERT_EQ(book.opendocument(path), Result::Done);
  const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
  ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
  const std::string link = dir.file("link.cx10");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  CXM::mydf.setcompname("Mine");
  platform.dialogs.buttonAnswers = {1};
  platform.files.answers = {path, link, dir.file("Mine.cx10")};
  EXPECT_EQ(CXM::saveeverything(), Result::Done);
  ASSERT_EQ(platform.files.saves.size(), 1u);
  EXPECT_EQ(platform.files.saves[0].suggestedName, "Books-2021 (your version).cx10");
  EXPECT_EQ(platform.dialogs.messages, (std::vector<std::string>{CXM::ownfilerefusedmessage(path),
                                                                  CXM::ownfilerefusedmessage(link)}));
  EXPECT_EQ(companyat(path), "Theirs");
  EXPECT_EQ(companyat(dir.file("Mine.cx10")), "Mine");
  EXPECT_EQ(*CXM::thedocfolderitem, dir.file("Mine.cx10"));
  (void)book.closedocument();
}

// A backup never goes over the document's own file, nor over what another
// program put at its path, by any name: in Locked Mode or not.
TEST_F(ChangedOnDisk, ABackupNeverGoesOverTheFileAtTheDocumentsPath) {
  const std::string link = dir.file("link.cx10");
  const struct {
    const char* what;
    std::function<void()> happen;
    std::string target;
    const char* ondisk;  // the company in the file at the path afterwards ("" none)
  } cases[] = {
      {"the document's own file", [] {}, path, "Opened"},
      {"another program's file put at its path",
       [&] {
         const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
         ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
       },
       path, "Theirs"},
      {"the same, by a link", [&] {
         const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
         ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
       },
       link, "Theirs"},
      {"its path, once its file is gone", [&] { ASSERT_EQ(::unlink(path.c_str()), 0); }, path, ""},
  };
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  for (bool locked : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (locked ? ", in Locked Mode" : ""));
      dir.write("Books-2021.cx10", documentbytes("Opened"));
      ASSERT_EQ(book.opendocument(path), Result::Done);
      if (locked) {
        ASSERT_EQ(book.lock(), Result::Done);
      }
      c.happen();
      platform.dialogs.messages.clear();
      EXPECT_EQ(book.writebackup(c.target), Result::Failed);
      EXPECT_EQ(platform.dialogs.messages.size(), 1u);
      if (*c.ondisk) {
        EXPECT_EQ(companyat(path), c.ondisk);
      } else {
        EXPECT_FALSE(fs::exists(path));
      }
      (void)book.closedocument();
    }
  }
}

// A save in place (the folder takes no new file) knows the file as it wrote
// it: the next save asks nothing, and another program's write after it is
// still seen.
TEST_F(ChangedOnDisk, AfterASaveInPlaceTheNextSaveAsksNothing) {
  dir.write("Books-2021.cx10", documentbytes("Opened"));
  ASSERT_EQ(book.opendocument(path), Result::Done);
  CXM::inplacetold = path;  // the word on saves in place said once already
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Temporary, EACCES);
  for (const char* company : {"Mine", "Mine again"}) {
    CXM::mydf.setcompname(company);
    EXPECT_EQ(CXM::saveeverything(), Result::Done);
    EXPECT_EQ(companyat(path), company);
  }
  EXPECT_TRUE(platform.dialogs.questions.empty());
  const int fd = ::open(path.c_str(), O_WRONLY);
  const std::string theirs = documentbytes("Theirs");
  EXPECT_EQ(::pwrite(fd, theirs.data(), theirs.size(), 0), ssize_t(theirs.size()));
  ::close(fd);
  platform.dialogs.buttonAnswers = {2};
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);
  EXPECT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(companyat(path), "Theirs");
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
}

// The fingerprint of the file opened is taken as it is read, from the very
// bytes read: an edit made after the open is not taken for another
// program's, and another program's rewrite (same size and time) is found.
TEST_F(ChangedOnDisk, TheFingerprintTakenAfterTheOpenIsOfTheFileAsRead) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> happen;
    platform::FileChange change;
  } cases[] = {
      {"edited in the program", [](const std::string&) { CXM::mydf.setcompname("Mine"); }, platform::FileChange::None},
      {"rewritten by another program, its size and time kept",
       [this](const std::string& file) {
         struct stat before {};
         ASSERT_EQ(::stat(file.c_str(), &before), 0);
         const std::string theirs = documentbytes("Theirs");
         const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, theirs.data(), theirs.size()), ssize_t(theirs.size()));
         ::close(fd);
         const struct timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
       },
       platform::FileChange::Rewritten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openafresh();
    const std::string asread = fakes::TempDir::read(path);
    c.happen(path);
    EXPECT_EQ(CXM::documentfilestanding().change, c.change);
    ASSERT_TRUE(platform::documentFile().known());
    EXPECT_EQ(platform::documentFile().known()->fingerprint, platform::fingerprintOf(asread));
    (void)book.closedocument();
  }
}

// A file longer than a document is opened only once the user agrees; its
// extra bytes are told.
TEST_F(ChangedOnDisk, AFileLongerThanADocumentIsToldAtOpen) {
  const struct {
    size_t extra;
    const char* size;
    const char* told;
  } cases[] = {
      {1000, "1,601,000 bytes long",
       "The 1,000 bytes after them are not part of it and are not kept: your first change saves the document "
       "without them."},
      {1, "1,600,001 bytes long",
       "The 1 byte after them is not part of it and is not kept: your first change saves the document without it."},
  };
  (void)book.closedocument();
  for (const auto& c : cases) {
    for (int answer : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.extra) + " " + std::to_string(answer));
      const std::string bytes = documentbytes("Opened") + std::string(c.extra, 'x');
      dir.write("Books-2021.cx10", bytes);
      platform.dialogs.questions.clear();
      platform.dialogs.buttonAnswers = {answer};
      EXPECT_EQ(book.opendocument(path), answer == 1 ? Result::Done : Result::Failed);
      ASSERT_EQ(platform.dialogs.questions.size(), 1u);
      EXPECT_EQ(platform.dialogs.questions[0], CXM::longerfilequestion(path, int64_t(bytes.size())));
      EXPECT_NE(platform.dialogs.questions[0].find(c.size), std::string::npos);
      EXPECT_NE(platform.dialogs.questions[0].find(c.told), std::string::npos);
      EXPECT_EQ(CXM::docflag, answer == 1 ? 1 : 0);
      EXPECT_EQ(fakes::TempDir::read(path), bytes) << "nothing written at the open";
      if (answer == 1) {
        // Agreed to, the first change saves the document alone.
        CXM::mydf.setcompname("Mine");
        EXPECT_EQ(CXM::saveeverything(), Result::Done);
        EXPECT_EQ(fakes::TempDir::read(path).size(), CXM::kDocFileSize);
        (void)book.closedocument();
      }
    }
  }
}

}  // namespace

// A document whose file is gone from its name: the question says so, and
// where another user's link now stands at the name, whose it is and where
// it leads; Save Again then puts the document at the name itself, never
// where the link points.
TEST_F(ChangedOnDisk, TheGoneQuestionNamesALinkThatTookTheName) {
  constexpr uid_t kNobody = 65534;
  const std::string elsewhere = dir.file("elsewhere.cx10");
  const std::string folder = dir.path().string();
  const std::string moved = folder + " (moved)";
  const struct {
    const char* what;
    std::function<void()> happen;
    bool linknamed;
  } cases[] = {
      {"deleted", [&] { ASSERT_EQ(::unlink(path.c_str()), 0); }, false},
      {"its folder moved away", [&] { ASSERT_EQ(std::rename(folder.c_str(), moved.c_str()), 0); }, false},
      {"another user's link to nothing in its place",
       [&] {
         ASSERT_EQ(::unlink(path.c_str()), 0);
         ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
         if (::geteuid() == 0) {
           ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0);
         }
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(openafresh());
    c.happen();
    CXM::mydf.setcompname("Mine");
    platform.dialogs.buttonAnswers = {0};  // Not Now
    EXPECT_EQ(CXM::saveeverything(), Result::Failed);
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    const std::string& asked = platform.dialogs.questions[0];
    EXPECT_NE(asked.find("is no longer where Vazoduzaz Ave opened it"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("symbolic link") != std::string::npos, c.linknamed) << asked;
    if (c.linknamed) {
      const std::string owner = ::geteuid() == 0 ? "the user nobody made" : "you made";
      EXPECT_NE(asked.find("Its name is now a symbolic link that " + owner + ", leading to \"" + elsewhere + "\""),
                std::string::npos)
          << asked;
      // Save Again: the name takes the document, the link's target stays unmade.
      platform.dialogs.buttonAnswers = {2};
      EXPECT_EQ(CXM::saveeverything(), Result::Done);
      EXPECT_FALSE(fs::is_symlink(path));
      EXPECT_EQ(companyat(path), "Mine");
      EXPECT_FALSE(fs::exists(elsewhere));
    }
    if (fs::exists(moved)) {
      ASSERT_EQ(std::rename(moved.c_str(), folder.c_str()), 0);
    }
    (void)book.closedocument();
    CXM::thedocfolderitem = path;
  }
}

// Save As at the question, to a name that cannot take the version: the
// message names that file (not the open document) and says nothing was
// written, and the dialog comes back for another name; cancelled, the
// version stays in memory, to be asked about again.
TEST_F(ChangedOnDisk, ASaveAsThatFailsNamesTheChosenFileAndAsksAgain) {
  const std::string nofolder = dir.file("gone/Mine-2021.cx10");
  const std::string good = dir.file("Mine-2021.cx10");
  const struct {
    const char* what;
    std::optional<std::string> second;  // the name chosen after the failure
    Result result;
  } cases[] = {
      {"another name then", good, Result::Done},
      {"cancelled then", std::nullopt, Result::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(openafresh());
    platform.files.saves.clear();
    const std::string theirs = dir.write("theirs", documentbytes("Theirs"));
    ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
    CXM::mydf.setcompname("Mine");
    platform.dialogs.buttonAnswers = {1};  // Save As
    platform.files.answers = {nofolder, c.second};
    EXPECT_EQ(CXM::saveeverything(), c.result);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    const std::string& told = platform.dialogs.messages[0];
    EXPECT_EQ(told.rfind("Error: Your version could not be saved as \"Mine-2021.cx10\" because ", 0), 0u) << told;
    EXPECT_NE(told.find("Nothing was written"), std::string::npos) << told;
    EXPECT_EQ(told.find("currently open"), std::string::npos) << told;
    EXPECT_EQ(platform.files.saves.size(), 2u);
    EXPECT_EQ(companyat(path), "Theirs");
    EXPECT_EQ(fs::exists(good), c.result == Result::Done);
    if (c.result == Result::Done) {
      EXPECT_EQ(companyat(good), "Mine");
    }
    EXPECT_EQ(CXM::savefailedflag, c.result == Result::Failed);
    (void)book.closedocument();
    CXM::thedocfolderitem = path;
  }
}
