// A document holding a value that no writer produces is refused by every
// command that reads one into the program: File > Open (and the command line
// and the hand-over from a second copy, which open through it) and File > New
// With Import; nothing is opened, held or written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "support/ledger_fixture.h"
#include "support/raw_text.h"

namespace {

class DamagedOpen : public fixtures::LedgerTest {
 protected:
  void TearDown() override {
    platform::documentFile().close();
    LedgerTest::TearDown();
  }
  // A saved document whose entry of December 2021 holds the day 32.
  std::string damagedfile() {
    CXM::docflag = 0;
    addentry(12, {.day = 32, .amount = 100});
    const std::string path = givefile("Damaged.cx10");
    EXPECT_EQ(CXM::saveeverything(), CXM::Result::Done);
    platform::documentFile().close();  // the save held it as a new document's
    CXM::initadf(CXM::mydf);
    CXM::initadf(CXM::mydf2);
    platform.dialogs.beeps = 0;
    platform.dialogs.messages.clear();
    return path;
  }
  void expectrefused(const std::string& path, const std::string& bytes) {
    EXPECT_EQ(platform.dialogs.messages,
              std::vector<std::string>{"The file \"Damaged.cx10\" cannot be opened because it is damaged: entry 1 "
                                       "of December 2021 has the day 32, a value Vazoduzaz Ave never writes."});
    EXPECT_EQ(platform.dialogs.beeps, 2);
    EXPECT_EQ(CXM::docflag, 0);
    EXPECT_FALSE(platform::documentLock().held());
    EXPECT_EQ(fakes::TempDir::read(path), bytes) << "the file is only read";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "nothing else written";
  }
};

}  // namespace

TEST_F(DamagedOpen, OpenRefusesIt) {
  const std::string path = damagedfile();
  const std::string bytes = fakes::TempDir::read(path);
  EXPECT_EQ(CXM::book().opendocument(path), CXM::Result::Failed);
  expectrefused(path, bytes);
  EXPECT_EQ(platform.monthly.shows, 0);
}

TEST_F(DamagedOpen, NewWithImportRefusesItAsLastYear) {
  const std::string path = damagedfile();
  const std::string bytes = fakes::TempDir::read(path);
  EXPECT_EQ(CXM::book().readlastyear(path), CXM::Result::Failed);
  expectrefused(path, bytes);
  EXPECT_EQ(CXM::numentriesinlastperiod, 0) << "no December rows to carry over";
}

// What the repair sets right is told once, naming the file, and the document
// opens as mended.
TEST_F(DamagedOpen, OpenTellsWhatItSetRightOnce) {
  CXM::docflag = 0;
  post(12, {{.day = 3, .amount = 100}});
  fixtures::puttextasitstands(CXM::mydf.stuff(CXM::getstuffindex(12, 0)), vz::kEntryLayout, "thecomment",
                              "Two\rlines");
  CXM::mydf.setnumchecks(51);
  const std::string path = givefile("Mended.cx10");
  ASSERT_EQ(CXM::saveeverything(), CXM::Result::Done);
  platform::documentFile().close();
  CXM::initadf(CXM::mydf);
  platform.dialogs.beeps = 0;
  platform.dialogs.messages.clear();

  EXPECT_EQ(CXM::book().opendocument(path), CXM::Result::Done);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"The file \"Mended.cx10\" held values Vazoduzaz Ave never writes, which were set "
                                     "right: line breaks or other control characters in entry 1 of December 2021 "
                                     "(now blanks), the number of saved checks (51, now 50)."});
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::mydf.stuff(CXM::getstuffindex(12, 0)).thecomment(), "Two lines");
  EXPECT_EQ(CXM::mydf.numchecks(), 50);
}
