// Every plain write of the program (a file that is not the open document)
// tells the user, once and in the program's words, what an earlier write of
// the same name, stopped before it finished, had left hidden beside it and
// the write's first look put in sight, whether the write then went through
// or failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "convert/convert.h"
#include "document/defaults.h"
#include "ledger/book.h"
#include "ledger/savetextfile.h"
#include "document/file_messages.h"
#include "platform/file_io.h"
#include "platform/known_file.h"
#include "platform/printing.h"
#include "platform/stopped_writes.h"
#include "support/stopped_write.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStopped = "what the stopped write wrote";

// The files beside `path` under its other version's name.
std::vector<std::string> otherversionsof(const std::string& path) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    if (platform::isOtherVersionName(entry.path().filename().string(), fs::path(path).filename().string()))
      found.push_back(entry.path().string());
  return found;
}

// Leaves beside the document `document` a whole new version of it, holding
// `holds`, as a save stopped before it took the name leaves one.
void leaveversion(const std::string& document, const std::string& holds) {
  const std::string temp = fs::path(document).parent_path().string() + "/." +
                           fs::path(document).filename().string() + ".2147483646.vzt1";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, holds.data(), holds.size()), ssize_t(holds.size()));
  // With what the document held as that save found it.
  const std::optional<uint64_t> was = platform::fingerprintOf(fakes::TempDir::read(document));
  platform::markTemporary(fd, platform::resolvedPath(document), platform::TemporaryStage::Synced, holds, std::nullopt,
                          nullptr, was);
  ::close(fd);
}

class StoppedWritesTold : public fixtures::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    document = givefile("Books-2021.cx10");
    addentry(1, {5, 16, 1234, 0, 0, "Paper"});
    ASSERT_TRUE(CXM::saveeverything().done());
  }
  std::string document;
};

TEST_F(StoppedWritesTold, EveryPlainWriteTellsOnceWhatAStoppedOneOfItsNameLeft) {
  const std::string out = dir.file("out");
  bool fails = false;
  const struct Way {
    const char* what;
    std::string path;
    std::function<void(const std::string& path)> write;
  } ways[] = {
      {"a backup", out + "/Books backup.cx10",
       [&](const std::string& path) {
         platform.files.answers.push_back(path);
         choose("BackupItem");
       }},
      {"an export", out + "/Accounts.txt",
       [&](const std::string& path) {
         platform.files.answers.push_back(path);
         EXPECT_EQ(CXM::savetextfile({"Export", "", "Accounts.txt", {}}, {"the export"}),
                   fails ? CXM::TextFileResult::Failed : CXM::TextFileResult::Saved);
       }},
      {"a month file", out + "/January.txt",
       [&](const std::string& path) {
         platform.files.answers.push_back(path);
         choose("FileExportMonthlyList");
       }},
      {"the preferences", app->preferencesfilepath(),
       [&](const std::string&) { EXPECT_EQ(app->savetheprefs().done(), !fails); }},
      {"a printout to a file", out + "/Books.pdf",
       [&](const std::string& path) {
         platform.printer.toFile = path;
         platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
         choose("FilePrint");
         platform.printer.toFile.clear();
       }},
      {"a copy saved from the offer at an opening", out + "/Books (your version).cx10",
       [&](const std::string& path) {
         vz::BigDataFork mine(CXM::mydf);
         mine.setcompname("Mine");
         leaveversion(document, mine.StringValue());
         ASSERT_TRUE(CXM::book().closedocument().done());
         platform.dialogs.buttonAnswers = {2};  // Save Copy As...
         platform.files.answers.push_back(path);
         EXPECT_TRUE(CXM::book().opendocument(document).done());
       }},
      {"a conversion", out + "/Books 2021.cx10",
       [&](const std::string& path) {
         ASSERT_TRUE(CXM::book().closedocument().done());
         vz::BigDataFork old;
         CXM::initadf(old);
         old.setdfversion(900);
         old.setfiscalyear(2021);
         platform.files.answers = {dir.write("Books.cx9", old.StringValue()), path};
         CXM::convertZOR9DocToZOR10();
       }},
  };
  for (const bool failing : {false, true}) {
    for (const Way& way : ways) {
      fails = failing;
      SCOPED_TRACE(std::string(way.what) + (fails ? ", failing" : ""));
      if (!CXM::docflag) {
        ASSERT_TRUE(CXM::book().opendocument(document).done()) << ::testing::PrintToString(platform.dialogs.messages);
      }
      fs::create_directories(fs::path(way.path).parent_path());
      ASSERT_TRUE(fakes::writeStoppedWhole(way.path, kStopped, dir.file("counted")));
      ASSERT_TRUE(otherversionsof(way.path).empty());
      platform.dialogs.messages.clear();
      if (fails) platform::testing::failSafeWritesAt(platform::testing::FailAt::Write);
      way.write(way.path);
      platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
      EXPECT_EQ(fs::exists(way.path), !fails);
      const std::vector<std::string> inSight = otherversionsof(way.path);
      ASSERT_EQ(inSight.size(), 1u) << "what the stopped write left is put in sight";
      EXPECT_EQ(fakes::TempDir::read(inSight[0]), kStopped);
      const std::string name = "\"" + fs::path(way.path).filename().string() + "\"";
      const std::string told = "An earlier write of the file " + name +
                               " was stopped before it finished (Vazoduzaz Ave or the computer stopped meanwhile). "
                               "What it had written is now beside the file, as \"" +
                               fs::path(inSight[0]).filename().string() + "\": compare it with " + name +
                               ", and delete it once you no longer need it.";
      const auto& messages = platform.dialogs.messages;
      EXPECT_EQ(std::count(messages.begin(), messages.end(), told), 1) << ::testing::PrintToString(messages);
      EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                              [](const std::string& m) { return m.find("was stopped before it finished") != m.npos; }),
                1);
      for (const std::string& left : inSight) fs::remove(left);
      fs::remove(way.path);
    }
  }
}

// A printout over a file tells, once the print is over, what its new file
// could not keep of the one it replaced (here its permissions: the disk
// failed as the write ended); and where the engine's file cannot be mapped
// (some disks), the printout is read from it, and put at the name whole.
TEST_F(StoppedWritesTold, APrintoutOverAFileTellsWhatItsNewFileCouldNotKeep) {
  const std::string path = dir.file("out/Books.pdf");
  fs::create_directories(dir.file("out"));
  for (const bool unmapped : {false, true}) {
    SCOPED_TRACE(unmapped ? "the engine's file cannot be mapped" : "the permissions could not be given");
    if (!CXM::docflag) {
      ASSERT_TRUE(CXM::book().opendocument(document).done());
    }
    dir.write("out/Books.pdf", "an earlier printout");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    platform.dialogs.messages.clear();
    platform::testing::printFilesUnmapped(unmapped);
    if (!unmapped) platform::testing::failSafeWritesAt(platform::testing::FailAt::Settle);
    platform.printer.toFile = path;
    platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
    choose("FilePrint");
    platform.printer.toFile.clear();
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    platform::testing::printFilesUnmapped(false);
    EXPECT_EQ(fakes::TempDir::read(path).rfind("%PDF-", 0), 0u) << "the printout is at the name";
    EXPECT_TRUE(platform::isWholePdf(fakes::TempDir::read(path)));
    const auto& messages = platform.dialogs.messages;
    EXPECT_EQ(messages, unmapped ? std::vector<std::string>{} : std::vector<std::string>{CXM::notsettledmessage(path)});
  }
}

}  // namespace
