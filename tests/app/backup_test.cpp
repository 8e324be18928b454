#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "document/calendar.h"
#include "support/other_users.h"
#include "support/others_link.h"

namespace {

class Backup : public fixtures::AppTest {
 protected:
  std::string document;
  void SetUp() override {
    AppTest::SetUp();
    document = givefile("Books-2021.cx10");
    addentry(1, {5, 16, 1234, 0, 0, "Paper"});
  }
  static vz::BigDataFork readrecord(const std::string& path) {
    vz::BigDataFork df;
    df.setStringValue(fakes::TempDir::read(path));
    return df;
  }
};

// The copy and its count (and their refusals): tests/ledger/book_test.
TEST_F(Backup, AsksWhereThenWritesACopyAndCountsIt) {
  platform.clock.when = {1961, 1, 2, 9, 0, 0};
  const std::string before = CXM::mydf.StringValue();
  platform.files.answers.push_back(dir.file("copy.cx10"));
  choose("BackupItem");

  ASSERT_EQ(platform.files.saves.size(), 1u);
  const auto& request = platform.files.saves[0];
  EXPECT_EQ(request.title, "Save the Vazoduzaz Ave Backup document as...");
  EXPECT_EQ(request.prompt, "(Note: The Backup# is incremented on each backup.)");
  EXPECT_EQ(request.suggestedName, "ZOR-Data-Backup-1");
  ASSERT_EQ(request.filter.size(), 1u);
  EXPECT_EQ(request.filter[0].extension, ".cx10");

  // The copy is the document as it was; the document counts the backup.
  EXPECT_EQ(fakes::TempDir::read(dir.file("copy.cx10")), before);
  EXPECT_EQ(readrecord(document).backupcount(), 1);

  platform.files.answers.push_back(dir.file("copy2.cx10"));
  choose("BackupItem");
  EXPECT_EQ(platform.files.saves[1].suggestedName, "ZOR-Data-Backup-2");
  EXPECT_EQ(readrecord(document).backupcount(), 2);
  EXPECT_EQ(platform.dialogs.beeps, 0);

  choose("BackupItem");  // cancelled
  EXPECT_EQ(platform.files.saves.size(), 3u);
  EXPECT_EQ(CXM::mydf.backupcount(), 2);
}

// The document's own file is refused in the dialog itself, before the
// dialog would ask to replace it, and another name is taken there.
TEST_F(Backup, TheDocumentsOwnFileIsRefusedInTheDialog) {
  ASSERT_TRUE(platform.files.saves.empty());
  platform.files.answers.push_back(document);
  platform.files.answers.push_back(dir.file("copy.cx10"));
  choose("BackupItem");
  ASSERT_EQ(platform.files.saves.size(), 1u);
  ASSERT_TRUE(platform.files.saves[0].refuses);
  EXPECT_TRUE(platform.files.saves[0].refuses(document));
  EXPECT_FALSE(platform.files.saves[0].refuses(dir.file("other.cx10")));
  EXPECT_EQ(platform.dialogs.messages.size(), 1u) << "told once, in the dialog";
  EXPECT_TRUE(std::filesystem::exists(dir.file("copy.cx10")));
  EXPECT_EQ(readrecord(document).backupcount(), 1);
}

// A link no write of the program follows (another user's, to the user's
// own file) is refused in the dialog as well, in the backup's words.
TEST_F(Backup, AnotherUsersLinkIsRefusedInTheDialog) {
  VAZO_NEEDS_ANOTHER_USER("another user's link is made with lchown");
  const std::string notes = dir.write("notes.txt", "the user's notes");
  const std::string link = dir.file("ZOR-Data-Backup-1.cx10");
  ASSERT_TRUE(fakes::plantOthersLink(link, notes));
  platform.files.answers = {link, dir.file("copy.cx10")};
  choose("BackupItem");
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0].rfind("Error trying to save the backup copy \"ZOR-Data-Backup-1.cx10\" because \"" +
                                                   link + "\" is a symbolic link that the user nobody made",
                                               0),
            0u)
      << platform.dialogs.messages[0];
  EXPECT_EQ(fakes::TempDir::read(notes), "the user's notes");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::exists(dir.file("copy.cx10")));
}

}  // namespace
