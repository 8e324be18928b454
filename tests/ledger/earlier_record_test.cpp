// A safety copy whose record an earlier version of the program wrote, its
// blocks hashed the way they were before the fingerprint was XXH3, is found
// and offered as the same copy recorded now would be.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/unfinished_saves.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/earlier_records.h"
#include "platform/known_file.h"
#include "platform/safety_copy.h"

using namespace CXM;
using Answer = platform::Dialogs::Answer;
namespace fs = std::filesystem;

namespace {

constexpr size_t B = platform::FileState::kBlockBytes;

// The hash those versions gave, pinned by values they wrote.
TEST(EarlierRecord, TheEarlierHashIsTheOneThoseVersionsWrote) {
  std::string block(B, '\0');
  for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 131 + 7);
  const struct {
    std::string bytes;
    uint64_t hash;
  } cases[] = {
      {"", 0x3aeb32c47f208b8bull},
      {"the document", 0xf08e7f179acea367ull},
      {std::string(33, 'a'), 0x918c78db4d2cfe75ull},
      {block, 0xcb24c24dd778da78ull},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::earlierHashOf(c.bytes), c.hash) << c.bytes.size();
  EXPECT_NE(platform::fingerprintOf(block), platform::earlierHashOf(block));
}

class EarlierRecords : public fixtures::UnfinishedSaveTest {
 protected:
  void SetUp() override {
    UnfinishedSaveTest::SetUp();
    thedocfolderitem = path;
    docflag = 0;
  }
};

// Writes the record of the copy at `copy` again as an earlier version wrote
// it: its head, and its blocks (the file's as `started`, the copy's as
// `copied`) hashed the earlier way.
void makeearlier(const std::string& copy, const std::string& started, const std::string& copied) {
  const fs::path record = fs::path(copy).parent_path() / platform::kSafetyCopyRecordName;
  std::optional<platform::SafetyCopy> read = platform::parseSafetyCopyRecord(fakes::TempDir::read(record));
  ASSERT_TRUE(read.has_value());
  read->earlierHashes = true;
  read->started.blocks = platform::earlierBlockHashesOf(started);
  read->copyBlocks = platform::earlierBlockHashesOf(copied);
  const std::string text = platform::safetyCopyRecordText(*read);
  EXPECT_EQ(text.substr(0, text.find('\n')), read->kind == platform::CopyKind::WaitingVersion
                                                 ? "vazoduzaz-ave waiting version 1"
                                                 : "vazoduzaz-ave unfinished save 3");
  std::ofstream(record, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

// Writes blocks of `bytes` over the file in place, as a save stopped
// part-way leaves them.
void writeblocks(const std::string& file, const std::string& bytes, const std::vector<size_t>& blocks) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  for (size_t i : blocks) {
    out.seekp(std::streamoff(i * B));
    out.write(bytes.data() + i * B, std::streamsize(std::min(B, bytes.size() - i * B)));
  }
}

TEST_F(EarlierRecords, ACopyIsOfferedAsTheSameCopyRecordedNow) {
  const size_t last = (after.size() - 1) / B;
  BigDataFork pens;
  pens.setStringValue(before);
  pens.setcompname("Pens");
  const std::string saved = pens.StringValue();
  const std::string moved = dir.file("moved/Books.cx10");
  const std::string backup = dir.file("moved/Books backup.cx10");
  enum Doc { Untouched, Torn, SavedSince, HoldsVersion, TornMoved, TornWithBackup };
  const struct {
    const char* what;
    platform::CopyKind kind;
    Doc doc;
    int asked;  // by the copy recorded now
    // The pages the save had written are known, but of the file as the save
    // found it only those the copy holds too: where its place holds no file,
    // the moved file's other pages cannot be told as the ones it held, and
    // it is offered the copy as a file saved since.
    bool asSavedSince = false;
  } cases[] = {
      {"untouched", platform::CopyKind::UnfinishedSave, Untouched, 1},
      {"torn: its first and last pages written", platform::CopyKind::UnfinishedSave, Torn, 1},
      {"saved since", platform::CopyKind::UnfinishedSave, SavedSince, 2},
      {"torn, then moved", platform::CopyKind::UnfinishedSave, TornMoved, 1, true},
      {"a backup of the torn file opened", platform::CopyKind::UnfinishedSave, TornWithBackup, 1},
      {"a kept version, the file as it was", platform::CopyKind::WaitingVersion, Untouched, 2},
      {"a kept version the file holds", platform::CopyKind::WaitingVersion, HoldsVersion, 0},
      {"a kept version, the file saved since", platform::CopyKind::WaitingVersion, SavedSince, 2},
  };
  struct Outcome {
    bool opened = false;
    std::vector<std::string> questions;
    std::string found, document, ondisk;  // the file opened before and after
    bool copystays = false;
    bool operator==(const Outcome&) const = default;
  };
  for (const auto& c : cases) {
    Outcome outcome[2];
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (earlier ? ", recorded by an earlier version" : ", recorded now"));
      fs::remove_all(platform::safetyCopyFolder());
      fs::remove_all(dir.file("moved"));
      fs::create_directories(dir.file("moved"));
      dir.write("Books.cx10", before);
      std::string copy;
      if (c.kind == platform::CopyKind::UnfinishedSave) {
        copy = fixtures::leavecopy(path, after);
      } else {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const platform::KeptCopy kept = platform::keepSafetyCopy(path, platform::fileStateOf(fd), after, c.kind);
        ::close(fd);
        ASSERT_TRUE(kept.copy.has_value());
        platform::setSafetyCopyAside(*kept.copy);
        copy = kept.copy->path;
      }
      ASSERT_FALSE(copy.empty());
      if (earlier) makeearlier(copy, before, after);
      std::string opened = path;
      switch (c.doc) {
        case Untouched: break;
        case Torn: writeblocks(path, after, {0, last}); break;
        case SavedSince: dir.write("Books.cx10", saved); break;
        case HoldsVersion: dir.write("Books.cx10", after); break;
        case TornMoved:
          writeblocks(path, after, {0, last});
          fs::rename(path, moved);
          opened = moved;
          break;
        case TornWithBackup:
          writeblocks(path, after, {0, last});
          fs::copy_file(path, backup);
          opened = backup;
          break;
      }
      platform.dialogs.questions.clear();
      platform.dialogs.answers = {Answer::Yes};
      platform.dialogs.buttonAnswers = {0};
      Outcome& o = outcome[earlier];
      o.found = fakes::TempDir::read(opened);
      o.opened = book().opendocument(opened).done();
      o.questions = platform.dialogs.questions;
      o.document = o.opened ? mydf.StringValue() : std::string();
      o.ondisk = fakes::TempDir::read(opened);
      o.copystays = fs::exists(copy);
      platform::documentFile().close();
    }
    SCOPED_TRACE(c.what);
    EXPECT_EQ(outcome[0].questions.size(), size_t(c.asked));
    if (c.asSavedSince) {
      ASSERT_EQ(outcome[1].questions.size(), 2u);
      EXPECT_NE(outcome[1].questions[0].find("Put Copy Back writes the copy over the document"), std::string::npos);
      EXPECT_TRUE(outcome[1].copystays);
      EXPECT_TRUE(outcome[1].ondisk == outcome[1].found) << "kept as it is";
      continue;
    }
    EXPECT_EQ(outcome[1].questions.size(), outcome[0].questions.size());
    // The same words; the dates and times they name are each run's own.
    const auto words = [](std::string q) {
      std::erase_if(q, [](char ch) { return ch >= '0' && ch <= '9'; });
      return q;
    };
    for (size_t i = 0; i < outcome[0].questions.size() && i < outcome[1].questions.size(); ++i)
      EXPECT_EQ(words(outcome[1].questions[i]), words(outcome[0].questions[i]));
    for (Outcome& o : outcome) o.questions.clear();
    EXPECT_TRUE(outcome[1] == outcome[0]);
  }
}

TEST_F(EarlierRecords, ACopyThatIsNotTheOneItsRecordNamesIsNotOffered) {
  const std::string copy = fixtures::leavecopy(path, after);
  ASSERT_FALSE(copy.empty());
  std::string other = after;
  other[after.size() / 2] ^= 1;
  makeearlier(copy, before, other);
  EXPECT_TRUE(fixtures::copiesof(path).empty());
  platform.dialogs.answers = {Answer::Yes};
  ASSERT_TRUE(book().opendocument(path).done());
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_TRUE(fakes::TempDir::read(path) == before);
  EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
