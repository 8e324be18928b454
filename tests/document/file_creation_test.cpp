// What the program makes on disk never follows a link or takes a name a file
// already has: the other version Keep Both keeps, a save's temporary, and a
// backup or export at a name the user chose.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/known_file.h"
#include "platform/safe_file.h"
#include "support/other_users.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::WriteFailure;

constexpr uid_t kNobody = 65534;

TEST(FileCreation, NothingMadeFollowsALinkOrTakesAName) {
  enum class Stands { DanglingLink, OwnLink, OthersLink, File };
  const struct {
    const char* what;
    Stands stands;
    bool keptAside;  // made as Keep Both's other version (else as a backup)
    WriteFailure refused;  // None: written
  } cases[] = {
      {"kept aside over a link to nothing", Stands::DanglingLink, true, WriteFailure::NameTaken},
      {"kept aside over a link to a file", Stands::OwnLink, true, WriteFailure::NameTaken},
      {"kept aside over a file", Stands::File, true, WriteFailure::NameTaken},
      {"a backup over a link to nothing", Stands::DanglingLink, false, WriteFailure::DanglingLink},
      {"a backup over another user's link", Stands::OthersLink, false, WriteFailure::OthersLink},
      // The user chose the name and agreed to replace it (the save dialog asks).
      {"a backup over the user's own link", Stands::OwnLink, false, WriteFailure::None},
      {"a backup over a file", Stands::File, false, WriteFailure::None},
  };
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stands == Stands::OthersLink && !fakes::othersCanBeMade()) {
      passedby = true;
      continue;
    }
    fakes::TempDir dir, elsewhere;
    const std::string source = dir.write("Books.cx10", "their version");
    const std::string name = dir.file("Books (other version).cx10");
    const std::string outside = elsewhere.file("notes.txt");
    if (c.stands != Stands::DanglingLink) elsewhere.write("notes.txt", "the user's notes");
    if (c.stands == Stands::File) dir.write("Books (other version).cx10", "another file");
    else ASSERT_EQ(::symlink(outside.c_str(), name.c_str()), 0);
    if (c.stands == Stands::OthersLink) {
      ASSERT_EQ(::lchown(name.c_str(), kNobody, kNobody), 0);
    }

    const platform::WriteResult r =
        c.keptAside ? platform::copyFileExclusively(source, name) : platform::writeFile(name, "backup");
    EXPECT_EQ(r.ok(), c.refused == WriteFailure::None);
    if (!r.ok()) {
      EXPECT_EQ(r.reason, c.refused);
    }
    const bool through = c.stands != Stands::File && r.ok();
    EXPECT_EQ(fakes::TempDir::read(outside),
              through ? "backup" : c.stands == Stands::DanglingLink ? "" : "the user's notes");
    if (c.stands == Stands::DanglingLink) {
      EXPECT_EQ(fs::exists(outside), through);
    }
    if (c.stands == Stands::File) {
      EXPECT_EQ(fakes::TempDir::read(name), r.ok() ? "backup" : "another file");
    } else {
      EXPECT_TRUE(fs::is_symlink(name));
    }
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("another user's link is made with lchown");
  }
}

// A save's temporary gets a name nothing has: links and files put at the
// names it tries, just before each try, are passed over, each at the cost
// of one more try, and nothing outside is written.
TEST(FileCreation, ATemporaryTakesNoNameAlreadyThere) {
  fakes::TempDir dir, elsewhere;
  const std::string path = dir.write("Books.cx10", "before");
  int tried = 0;
  platform::testing::beforeTakingName([&](const std::string& name) {
    if (++tried > 4) return;
    const std::string at = dir.file(fs::path(name).filename().string());
    if (tried % 2 == 0) {
      ASSERT_EQ(::symlink(elsewhere.file("t" + std::to_string(tried)).c_str(), at.c_str()), 0);
    }
    else dir.write(fs::path(at).filename().string(), "planted");
  });
  const platform::WriteResult r = platform::writeFile(path, "second");
  platform::testing::beforeTakingName({});
  ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
  EXPECT_EQ(tried, 5) << "one try for each name taken, and one more";
  EXPECT_EQ(fakes::TempDir::read(path), "second");
  EXPECT_TRUE(fs::is_empty(elsewhere.path()));
  int planted = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    if (e.path() == path) continue;
    ++planted;
    if (!e.is_symlink()) {
      EXPECT_EQ(fakes::TempDir::read(e.path().string()), "planted");
    }
  }
  EXPECT_EQ(planted, 4);
}

// The other version is copied whole, piece by piece, or not at all: a copy
// that is not the file agreed to (written while it was copied) is removed.
TEST(FileCreation, AFileIsKeptWholeOrNotAtAll) {
  fakes::TempDir dir;
  std::string bytes(3 * (1 << 20) + 17, 'x');
  for (size_t i = 0; i < bytes.size(); i += 997) bytes[i] = char(i);
  const std::string source = dir.write("theirs", bytes);
  const platform::KnownFile agreed = platform::fileNow(source).now;
  ASSERT_TRUE(platform::copyFileExclusively(source, dir.file("kept"), &agreed).ok());
  EXPECT_TRUE(fakes::TempDir::read(dir.file("kept")) == bytes);

  platform::KnownFile other = agreed;
  other.fingerprint ^= 1;
  EXPECT_EQ(platform::copyFileExclusively(source, dir.file("kept again"), &other).reason, WriteFailure::Changed);
  EXPECT_FALSE(fs::exists(dir.file("kept again")));
}

}  // namespace
