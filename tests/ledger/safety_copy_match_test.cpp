// A safety copy is matched to a document by what the document holds: every
// block the started state's or the copy's, in any mix, wherever the file
// lies now and whatever its disk's number; and its record reads back as it
// was written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "support/unfinished_saves.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "platform/document_lock.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"

using namespace CXM;
using platform::CopyPlace;
using platform::CopyStanding;
using Answer = platform::Dialogs::Answer;
namespace fs = std::filesystem;

namespace {

constexpr size_t B = platform::FileState::kBlockBytes;

// Bytes of `blocks` blocks, each filled with its own letter from `first`.
std::string blocksof(size_t blocks, char first, size_t tail = 0) {
  std::string out;
  for (size_t i = 0; i < blocks; ++i) out += std::string(B, char(first + i));
  return out + std::string(tail, '#');
}

platform::FileState stateof(const std::string& bytes) {
  platform::FileState s;
  s.size = int64_t(bytes.size());
  s.blocks = platform::blockHashesOf(bytes);
  return s;
}

platform::SafetyCopy recordfor(const std::string& started, const std::string& copied) {
  platform::SafetyCopy copy;
  copy.document = "/home/user/Books.cx10";
  copy.started = stateof(started);
  copy.copySize = int64_t(copied.size());
  copy.copyBlocks = platform::blockHashesOf(copied);
  return copy;
}

// Block i of `a`, or of `b` where `fromb` says so.
std::string mix(const std::string& a, const std::string& b, const std::vector<bool>& fromb) {
  std::string out;
  for (size_t i = 0; i < fromb.size(); ++i) out += (fromb[i] ? b : a).substr(i * B, B);
  return out;
}

TEST(SafetyCopyVerdict, EveryBlockTheStartedStatesOrTheCopysInAnyOrder) {
  const std::string was = blocksof(6, 'a'), meant = blocksof(6, 'A');
  const std::string longer = blocksof(8, 'A'), shorter = blocksof(4, 'A', 100);
  std::string saved = was;
  saved[3 * B + 7] = '!';  // one byte of neither
  const struct {
    const char* what;
    std::string started, copied, now;
    CopyPlace place;
    CopyStanding standing;
  } cases[] = {
      {"untouched", was, meant, was, CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"torn: the first pages written", was, meant, mix(was, meant, {1, 1, 0, 0, 0, 0}), CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"torn: only a later page written", was, meant, mix(was, meant, {0, 0, 0, 0, 1, 0}), CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"torn: pages in no order", was, meant, mix(was, meant, {1, 0, 1, 0, 0, 1}), CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"torn: all but the first page", was, meant, mix(was, meant, {0, 1, 1, 1, 1, 1}), CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"every page written: the copy", was, meant, meant, CopyPlace::ItsOwn, CopyStanding::SameBytes},
      {"a page in the wrong place", was, meant, mix(was, meant, {0, 0, 0, 0, 0, 0}).replace(0, B, meant.substr(B, B)), CopyPlace::ItsOwn, CopyStanding::SavedSince},
      {"saved since: a byte of neither", was, meant, saved, CopyPlace::ItsOwn, CopyStanding::SavedSince},
      {"saved since, one page longer", was, meant, was + blocksof(1, 'z'), CopyPlace::ItsOwn, CopyStanding::SavedSince},
      {"moved, torn", was, meant, mix(was, meant, {0, 0, 0, 1, 0, 0}), CopyPlace::Elsewhere, CopyStanding::AsSaveLeftIt},
      {"moved, untouched", was, meant, was, CopyPlace::Elsewhere, CopyStanding::AsSaveLeftIt},
      {"moved, every page written", was, meant, meant, CopyPlace::Elsewhere, CopyStanding::SameBytes},
      {"another document elsewhere", was, meant, saved, CopyPlace::Elsewhere, CopyStanding::OtherFile},
      {"elsewhere, while its own place holds the torn file", was, meant, was, CopyPlace::Taken, CopyStanding::OtherFile},
      {"a longer copy, cut off part-way", was, longer, longer.substr(0, 7 * B), CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"a longer copy, longer than it", was, longer, longer + blocksof(1, 'A'), CopyPlace::ItsOwn, CopyStanding::SavedSince},
      {"a shorter copy, not yet cut", was, shorter, mix(was, shorter, {1, 1, 1, 0, 0, 0}), CopyPlace::ItsOwn, CopyStanding::AsSaveLeftIt},
      {"a shorter copy, its last page written and cut", was, shorter, shorter, CopyPlace::ItsOwn, CopyStanding::SameBytes},
      {"a shorter copy, cut before its pages", was, shorter, was.substr(0, shorter.size()), CopyPlace::ItsOwn, CopyStanding::SavedSince},
      {"empty", was, meant, "", CopyPlace::ItsOwn, CopyStanding::SavedSince},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::SafetyCopy copy = recordfor(c.started, c.copied);
    const platform::FileState now = stateof(c.now);
    EXPECT_EQ(platform::standingOf(copy, now, c.place), c.standing);
    // The quick look before reading the file never rules out a file the
    // save left.
    const std::optional<uint64_t> first = now.blocks.empty() ? std::nullopt : std::optional(now.blocks[0]);
    if (c.standing == CopyStanding::AsSaveLeftIt || c.standing == CopyStanding::SameBytes) {
      EXPECT_TRUE(platform::mayBeLeftBySave(copy, now.size, first));
    }
  }
  // The quick look rules out another document by its size or first page.
  const platform::SafetyCopy copy = recordfor(was, meant);
  EXPECT_FALSE(platform::mayBeLeftBySave(copy, int64_t(was.size()) + 1, std::nullopt));
  EXPECT_FALSE(platform::mayBeLeftBySave(copy, int64_t(was.size()), platform::blockHashesOf(saved.substr(3 * B))[0]));
}

TEST(SafetyCopyVerdict, ARecordReadsBackAsItWasWrittenAtEveryExtreme) {
  using L64 = std::numeric_limits<int64_t>;
  using U64 = std::numeric_limits<uint64_t>;
  platform::SafetyCopy base;
  base.document = "/home/user/Books.cx10";
  base.started.blocks = {0, U64::max(), 0x0123456789abcdefull};
  base.copyBlocks = {U64::max()};
  std::vector<platform::SafetyCopy> records;
  for (int64_t t : {L64::min(), int64_t(-86400), int64_t(-1), int64_t(0), L64::max()}) {
    platform::SafetyCopy c = base;
    c.made = t;
    c.started.modified = t;
    records.push_back(c);
  }
  for (uint64_t n : {uint64_t(0), uint64_t(1), uint64_t(10000000000000000000ull), U64::max()}) {
    platform::SafetyCopy c = base;
    c.started.device = n;
    c.started.inode = U64::max() - n;
    records.push_back(c);
  }
  for (int64_t size : {int64_t(0), int64_t(1600000), L64::max()}) {
    platform::SafetyCopy c = base;
    c.started.size = size;
    c.copySize = size;
    records.push_back(c);
  }
  {
    platform::SafetyCopy c = base;
    c.started.blocks.clear();
    c.copyBlocks = std::vector<uint64_t>(400, 7);
    c.document = "/" + std::string(4000, 'x') + "/name with spaces\nand a line\n";
    records.push_back(c);
  }
  for (const auto& c : records) {
    const std::string text = platform::safetyCopyRecordText(c);
    SCOPED_TRACE(text.substr(0, 200));
    const auto read = platform::parseSafetyCopyRecord(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->sameRecord(c));
    EXPECT_EQ(platform::safetyCopyRecordText(*read), text);
  }
  // What no writer writes is refused.
  const std::string good = platform::safetyCopyRecordText(base);
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"modified 0", "modified -0"}, {"modified 0", "modified +1"}, {"modified 0", "modified 01"},
           {"device 0", "device 18446744073709551616"}, {"made 0", "made 9223372036854775808"},
           {"size 0", "size -1"}, {"copy-size 0", "copy-size -5"}, {"blocks 3", "blocks 4"}}) {
    std::string bad = good;
    bad.replace(bad.find(from), from.size(), to);
    EXPECT_FALSE(platform::parseSafetyCopyRecord(bad).has_value()) << to;
  }
}

using SafetyCopyMatch = fixtures::UnfinishedSaveTest;

// Writes some blocks of `bytes` over the file in place, as a power cut may
// leave them.
void writeblocks(const std::string& file, const std::string& bytes, const std::vector<size_t>& blocks) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  for (size_t i : blocks) {
    out.seekp(std::streamoff(i * B));
    out.write(bytes.data() + i * B, std::streamsize(std::min(B, bytes.size() - i * B)));
  }
}

TEST_F(SafetyCopyMatch, TheDocumentMovedRemountedOrTornAnywhereIsOfferedItsCopy) {
  const std::string asked = "Vazoduzaz Ave did not finish writing over the document \"";
  const size_t last = (after.size() - 1) / B;
  enum What { Moved, NewDevice, LaterPageOnly, MovedAndTorn, Another, MovedCopiedBack };
  const struct {
    const char* what;
    What how;
    std::vector<Answer> answers;
    int asked;          // questions
    bool putback;       // the document opened holds the copy
    bool copystays;
  } cases[] = {
      {"moved to another folder: Yes puts it back there", Moved, {Answer::Yes}, 1, true, false},
      {"moved to another folder: No keeps the copy", Moved, {Answer::No}, 1, false, true},
      {"its disk under another number", NewDevice, {Answer::Yes}, 1, true, false},
      {"only the last page reached the disk", LaterPageOnly, {Answer::Yes}, 1, true, false},
      {"moved and torn", MovedAndTorn, {Answer::Yes}, 1, true, false},
      {"another document elsewhere", Another, {}, 0, false, true},
      {"copied elsewhere, the torn file still at its place", MovedCopiedBack, {}, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(platform::safetyCopyFolder());
    dir.write("Books.cx10", before);
    const std::string copy = fixtures::leavecopy(path, after);
    ASSERT_FALSE(copy.empty());
    fs::create_directories(dir.file("moved"));
    std::string opened = dir.file("moved/Books 2021.cx10");
    switch (c.how) {
      case Moved: fs::rename(path, opened); break;
      case NewDevice: {
        // The record as another mount of the disk would find it.
        const fs::path record = fs::path(copy).parent_path() / "unfinished-save.record";
        auto r = platform::parseSafetyCopyRecord(fakes::TempDir::read(record));
        ASSERT_TRUE(r.has_value());
        r->started.device += 7;
        r->started.inode += 3;
        fs::remove(record);
        std::ofstream(record, std::ios::binary) << platform::safetyCopyRecordText(*r);
        fs::permissions(record, fs::perms::owner_read | fs::perms::owner_write);
        opened = path;
        break;
      }
      case LaterPageOnly:
        writeblocks(path, after, {last});
        opened = path;
        break;
      case MovedAndTorn:
        writeblocks(path, after, {last, 0});
        fs::rename(path, opened);
        break;
      case Another: {
        BigDataFork other;
        initadf(other);
        other.setfiscalyear(2021);
        other.setcompname("Other");
        dir.write("moved/Books 2021.cx10", other.StringValue());
        break;
      }
      case MovedCopiedBack: fs::copy_file(path, opened); break;
    }
    const std::string ondisk = fakes::TempDir::read(opened);
    platform.dialogs.questions.clear();
    platform.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    docflag = 0;
    ASSERT_TRUE(book().opendocument(opened).done());
    ASSERT_EQ(platform.dialogs.questions.size(), size_t(c.asked));
    if (c.asked) {
      EXPECT_EQ(platform.dialogs.questions[0].rfind(asked + fs::path(opened).filename().string() + "\", so", 0), 0u)
          << platform.dialogs.questions[0];
    }
    EXPECT_TRUE(fakes::TempDir::read(opened) == (c.putback ? after : ondisk));
    EXPECT_TRUE(mydf.StringValue() == (c.putback ? after : ondisk));
    EXPECT_EQ(fs::exists(copy), c.copystays);
    platform::documentLock().release();
    fs::remove_all(dir.file("moved"));
  }
}

}  // namespace
