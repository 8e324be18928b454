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
#include <string>
#include <vector>

#include "document/docfile.h"
#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "platform/document_lock.h"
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
         platform::KnownFile known = *platform::documentLock().known();
         known.device += 1;
         known.changedNs += 1;
         platform::documentLock().know(known);
       },
       Asked::Nothing, {}, Result::Done, "Mine", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : others()) fs::remove_all(dir.file(name));
    dir.write("Books-2021.cx10", documentbytes("Opened"));
    ASSERT_EQ(book.opendocument(path), Result::Done);
    platform.dialogs.questions.clear();
    platform.dialogs.captions.clear();
    platform.dialogs.messages.clear();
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

// A file longer than a document is opened only once the user agrees; its
// extra bytes are told.
TEST_F(ChangedOnDisk, AFileLongerThanADocumentIsToldAtOpen) {
  const std::string bytes = documentbytes("Opened") + std::string(1000, 'x');
  (void)book.closedocument();
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    dir.write("Books-2021.cx10", bytes);
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers = {answer};
    EXPECT_EQ(book.opendocument(path), answer == 1 ? Result::Done : Result::Failed);
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_EQ(platform.dialogs.questions[0], CXM::longerfilequestion(path, int64_t(bytes.size())));
    EXPECT_NE(platform.dialogs.questions[0].find("1,601,000 bytes long"), std::string::npos);
    EXPECT_NE(platform.dialogs.questions[0].find("The 1,000 bytes after them"), std::string::npos);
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

}  // namespace
