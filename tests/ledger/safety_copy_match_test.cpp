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
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"

using namespace CXM;
using platform::CopyPlace;
using platform::CopyStanding;
using Answer = platform::Dialogs::Answer;
namespace fs = std::filesystem;

namespace {

// Contents are compared block by block, so the tests build and mix their bytes at multiples of
// this size.
constexpr size_t B = platform::FileState::kBlockBytes;

// Bytes of `blocks` blocks, each filled with its own letter from `first`.
std::string blocksof(size_t blocks, char first, size_t tail = 0) {
  std::string out;
  // Each block gets a letter of its own, so a block that turns up at the wrong index has the wrong
  // hash. From 'a' six blocks read a to f, from 'A' they read A to F, and the two share none. A
  // `tail` adds a short last block of '#'.
  for (size_t i = 0; i < blocks; ++i) out += std::string(B, char(first + i));
  return out + std::string(tail, '#');
}

// Only size and block hashes are filled in; device, inode and time keep their defaults, so a
// verdict on such a state rests on what the file holds.
platform::FileState stateof(const std::string& bytes) {
  platform::FileState s;
  s.size = int64_t(bytes.size());
  s.blocks = platform::blockHashesOf(bytes);
  return s;
}

// Pairs what the file held when the save started with what the save was writing. The record keeps
// sizes and hashes, not the bytes themselves.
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
  // The result has as many blocks as `fromb`, whatever the lengths of `a` and `b`. The string a
  // block is taken from must reach that block's start, or substr throws.
  std::string out;
  for (size_t i = 0; i < fromb.size(); ++i) out += (fromb[i] ? b : a).substr(i * B, B);
  return out;
}

TEST(SafetyCopyVerdict, ByWhatTheFileHoldsAndWhereItLies) {
  const std::string was = blocksof(6, 'a'), meant = blocksof(6, 'A');
  // `longer` has two blocks more than `was`; `shorter` has four blocks and 100 bytes, so it ends
  // inside the fifth block. Together they cover a save that lengthens the file and one that must
  // cut it.
  const std::string longer = blocksof(8, 'A'), shorter = blocksof(4, 'A', 100);
  std::string saved = was;
  // One changed byte gives block 3 a hash found in neither state, which is enough to show that
  // something other than the save wrote to the file.
  saved[3 * B + 7] = '!';  // one byte of neither
  const std::string neither = blocksof(1, 'z');
  const std::string torn = mix(was, meant, {1, 1, 0, 0, 0, 0});
  using S = CopyStanding;
  // The verdict where the file lies: at the copy's own place; elsewhere, while
  // the own place holds no file the save left (none, or one saved since);
  // while it holds the save's file, untouched or torn; while it holds exactly
  // the copy.
  struct Verdicts {
    S own, elsewhere, taken, finished;
  };
  // An untouched file holds just what a backup made earlier would hold, so its bytes cannot tell
  // the two apart. Only its lying at the copy's own place makes it the save's file.
  const Verdicts left{S::AsSaveLeftIt, S::NotItsFile, S::NotItsFile, S::SameBytes};
  // A mix of both states comes from the interrupted save, so away from its own place it counts as
  // the document moved. If that place still holds the save's file, or holds the whole copy, the
  // mix found elsewhere is a mere duplicate.
  const Verdicts tornv{S::AsSaveLeftIt, S::Moved, S::NotItsFile, S::NotItsFile};
  // A file equal to the copy has nothing to gain from it. SameBytes also wins over AsSaveLeftIt
  // when the copy equals what the save found.
  const Verdicts copied{S::SameBytes, S::OtherFile, S::OtherFile, S::SameBytes};
  // A block or a size that the save could not have produced means later work is in the file, and
  // putting the copy back would lose it.
  const Verdicts since{S::SavedSince, S::OtherFile, S::OtherFile, S::OtherFile};
  // Each block must match the block at the same index: with B written at index 0, where a or A
  // belongs, the file counts as saved since. Size is judged too. A longer copy cut at seven of its
  // eight blocks is torn, but nine blocks are too many. A shorter copy is cut only after its pages
  // are written, so old pages already at the new length are not the save's work, and neither is an
  // empty file.
  const struct {
    const char* what;
    std::string started, copied, now;
    Verdicts verdicts;
  } cases[] = {
      {"untouched", was, meant, was, left},
      {"torn: the first pages written", was, meant, torn, tornv},
      {"torn: only a later page written", was, meant, mix(was, meant, {0, 0, 0, 0, 1, 0}), tornv},
      {"torn: pages in no order", was, meant, mix(was, meant, {1, 0, 1, 0, 0, 1}), tornv},
      {"torn: all but the first page", was, meant, mix(was, meant, {0, 1, 1, 1, 1, 1}), tornv},
      {"torn: only the last page written", was, meant, mix(was, meant, {0, 0, 0, 0, 0, 1}), tornv},
      {"every page written: the copy", was, meant, meant, copied},
      {"a page in the wrong place", was, meant, std::string(was).replace(0, B, meant.substr(B, B)), since},
      {"saved since: a byte of neither", was, meant, saved, since},
      {"saved since: only the last page, the same size", was, meant, was.substr(0, 5 * B) + neither, since},
      {"torn, and the last page saved since", was, meant, torn.substr(0, 5 * B) + neither, since},
      {"saved since, one page longer", was, meant, was + neither, since},
      {"a longer copy, cut off part-way", was, longer, longer.substr(0, 7 * B), tornv},
      {"a longer copy, longer than it", was, longer, longer + blocksof(1, 'A'), since},
      {"a shorter copy, not yet cut", was, shorter, mix(was, shorter, {1, 1, 1, 0, 0, 0}), tornv},
      {"a shorter copy, its last page written and cut", was, shorter, shorter, copied},
      {"a shorter copy, cut before its pages", was, shorter, was.substr(0, shorter.size()), since},
      {"a copy equal to what the save found", was, was, was, copied},
      {"empty", was, meant, "", since},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::SafetyCopy copy = recordfor(c.started, c.copied);
    const platform::FileState now = stateof(c.now);
    // One pair of record and contents is judged at all four places. The place is passed in as an
    // argument, so no file is needed on disk here.
    EXPECT_EQ(platform::standingOf(copy, now, CopyPlace::ItsOwn), c.verdicts.own);
    EXPECT_EQ(platform::standingOf(copy, now, CopyPlace::Elsewhere), c.verdicts.elsewhere);
    EXPECT_EQ(platform::standingOf(copy, now, CopyPlace::Taken), c.verdicts.taken);
    EXPECT_EQ(platform::standingOf(copy, now, CopyPlace::Finished), c.verdicts.finished);
    // The quick look before reading the file never rules out a file the
    // save left.
    const std::optional<uint64_t> first = now.blocks.empty() ? std::nullopt : std::optional(now.blocks[0]);
    // The check runs one way only. The quick look may let through a file that the full comparison
    // later turns down, so nothing is asked of the saved-since rows. An empty file has no first
    // block, which is passed as nullopt.
    if (c.verdicts.own != S::SavedSince) {
      EXPECT_TRUE(platform::mayBeLeftBySave(copy, now.size, first));
    }
  }
  // Where what the file held was not known, only an untouched file (its
  // size and time) is the save's; anything else at its place was saved since.
  platform::SafetyCopy unread = recordfor(was, meant);
  // With no block hashes in the record, the contents cannot be compared, and the verdict falls
  // back on size and modification time.
  unread.started.blocks.clear();
  unread.started.modified = 1615800600;
  platform::FileState same = stateof(was);
  same.modified = unread.started.modified;
  EXPECT_EQ(platform::standingOf(unread, same, CopyPlace::ItsOwn), S::AsSaveLeftIt);
  EXPECT_EQ(platform::standingOf(unread, same, CopyPlace::Elsewhere), S::NotItsFile);
  // The bytes are still those of `was`; the later time alone turns the verdict from the save's
  // file to one saved since.
  same.modified += 60;
  EXPECT_EQ(platform::standingOf(unread, same, CopyPlace::ItsOwn), S::SavedSince);
  EXPECT_EQ(platform::standingOf(unread, same, CopyPlace::Elsewhere), S::OtherFile);
  // The quick look rules out another document by its size or first page.
  const platform::SafetyCopy copy = recordfor(was, meant);
  // Both states are six blocks long, so one byte more fits neither, and the size settles it
  // without a first page. In the next check the size fits, but the first hash is that of the
  // altered block 3, which begins neither state.
  EXPECT_FALSE(platform::mayBeLeftBySave(copy, int64_t(was.size()) + 1, std::nullopt));
  EXPECT_FALSE(platform::mayBeLeftBySave(copy, int64_t(was.size()), platform::blockHashesOf(saved.substr(3 * B))[0]));
}

TEST(SafetyCopyVerdict, ARecordReadsBackAsItWasWrittenAtEveryExtreme) {
  using L64 = std::numeric_limits<int64_t>;
  using U64 = std::numeric_limits<uint64_t>;
  platform::SafetyCopy base;
  base.document = "/home/user/Books.cx10";
  // The hashes take in both ends of the unsigned range and a value whose top hexadecimal digit is
  // zero, so padding lost on the way would show.
  base.started.blocks = {0, U64::max(), 0x0123456789abcdefull};
  base.copyBlocks = {U64::max()};
  std::vector<platform::SafetyCopy> records;
  // The times go through both ends of the signed range and values before zero, since a record must
  // not take a negative time for a broken one.
  for (int64_t t : {L64::min(), int64_t(-86400), int64_t(-1), int64_t(0), L64::max()}) {
    platform::SafetyCopy c = base;
    c.made = t;
    c.started.modified = t;
    records.push_back(c);
  }
  // The third value lies above the largest signed 64-bit number, so reading it as signed would
  // fail. The inode counts down from the top while the device counts up, which puts a different
  // extreme in each field.
  for (uint64_t n : {uint64_t(0), uint64_t(1), uint64_t(10000000000000000000ull), U64::max()}) {
    platform::SafetyCopy c = base;
    c.started.device = n;
    c.started.inode = U64::max() - n;
    records.push_back(c);
  }
  // Sizes start at zero, as a negative one is refused further down.
  for (int64_t size : {int64_t(0), int64_t(1600000), L64::max()}) {
    platform::SafetyCopy c = base;
    c.started.size = size;
    c.copySize = size;
    records.push_back(c);
  }
  {
    platform::SafetyCopy c = base;
    // No blocks at all on one side and 400 equal ones on the other: the reader has to go by the
    // count, not by the values differing.
    c.started.blocks.clear();
    c.copyBlocks = std::vector<uint64_t>(400, 7);
    // A path may hold spaces and line breaks, even at its very end, so the reader cannot stop at
    // the next break or trim what it finds.
    c.document = "/" + std::string(4000, 'x') + "/name with spaces\nand a line\n";
    records.push_back(c);
  }
  {
    platform::SafetyCopy c = base;
    // A copy of the other kind must come back as that kind, since the two are told apart by the
    // record alone.
    c.kind = platform::CopyKind::WaitingVersion;
    records.push_back(c);
    // One that knows the file its save was to replace.
    for (int64_t t : {L64::min(), int64_t(0), L64::max()}) {
      // The identity is made afresh in each round, and the record is copied into the list before
      // the next round replaces it.
      platform::FileIdentity& replaced = c.left.replaced.emplace();
      replaced.device = U64::max();
      replaced.inode = uint64_t(t);
      replaced.modifiedNs = t;
      replaced.bornNs = -t - 1;
      records.push_back(c);
    }
  }
  for (const auto& c : records) {
    const std::string text = platform::safetyCopyRecordText(c);
    SCOPED_TRACE(text.substr(0, 200));
    // The record is written, read and written again. Equal texts mean that no written field was
    // lost or changed on the way, without comparing the fields one by one.
    const auto read = platform::parseSafetyCopyRecord(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->kind, c.kind) << "a version kept while the user was asked is never taken for an unfinished save";
    // Every field, the path last and whole, is in the text.
    EXPECT_EQ(platform::safetyCopyRecordText(*read), text);
  }
  // What no writer writes is refused.
  const std::string good = platform::safetyCopyRecordText(base);
  // Some of these would read as plain numbers, such as -0 or 01, but the writer gives each number
  // one form only. Others go one past the range: 2^64 for the unsigned device, 2^63 for the signed
  // time. A block count of 4 with three hashes no longer fits the lines that follow.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"modified 0", "modified -0"}, {"modified 0", "modified +1"}, {"modified 0", "modified 01"},
           {"device 0", "device 18446744073709551616"}, {"made 0", "made 9223372036854775808"},
           {"size 0", "size -1"}, {"copy-size 0", "copy-size -5"}, {"blocks 3", "blocks 4"}}) {
    std::string bad = good;
    // The text looked for must occur in the good record; otherwise find gives npos and replace
    // throws, so a changed field name cannot pass unnoticed.
    bad.replace(bad.find(from), from.size(), to);
    EXPECT_FALSE(platform::parseSafetyCopyRecord(bad).has_value()) << to;
  }
  // A record of any form but the one written is no record.
  for (const char* head : {"vazoduzaz-ave unfinished save 3", "vazoduzaz-ave unfinished save 5",
                           "vazoduzaz-ave waiting version 1"}) {
    // Only the first line changes, and all that follows stays well formed, so the refusal can rest
    // on nothing but the form named there.
    std::string other = good;
    other.replace(0, other.find('\n'), head);
    EXPECT_FALSE(platform::parseSafetyCopyRecord(other).has_value()) << head;
  }
}

using SafetyCopyMatch = fixtures::UnfinishedSaveTest;

// Writes some blocks of `bytes` over the file in place, as a power cut may
// leave them.
void writeblocks(const std::string& file, const std::string& bytes, const std::vector<size_t>& blocks) {
  // Opening for both reading and writing keeps the existing contents and needs the file to be
  // there; opening for output alone would empty it first.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  for (size_t i : blocks) {
    out.seekp(std::streamoff(i * B));
    // The last block may be short, so the length is cut to what `bytes` still holds. Each index
    // must lie within `bytes`, as the subtraction is unsigned.
    out.write(bytes.data() + i * B, std::streamsize(std::min(B, bytes.size() - i * B)));
  }
}

// What the document at the copy's own place holds, or where it went, when a
// file is opened.
enum class Own { Untouched, Torn, SavedSince, Away, HoldsCopy, MovedToOpened };
// What the file opened holds.
enum class Opened { Before, Torn, After, Another };

TEST_F(SafetyCopyMatch, ACopyGoesOnlyIntoTheFileItsSaveWasWriting) {
  // Index of the last block, full or short: a size of exactly 2 * B gives 1, and one byte more
  // gives 2.
  const size_t last = (after.size() - 1) / B;
  const std::string torn = [&] {
    std::string t = before;
    // The first and the last block come from `after`, and any between them stay as in `before`, so
    // neither end of the file alone tells that it is torn.
    for (size_t i : {last, size_t(0)}) t.replace(i * B, std::min(B, after.size() - i * B), after.substr(i * B, B));
    return t;
  }();
  BigDataFork other;
  initadf(other);
  other.setfiscalyear(2021);
  other.setcompname("Other");
  BigDataFork pens;
  // This starts from the very bytes of `before` and changes one field, so it stands for the same
  // document worked on after the save, unlike `other`, which was never that document.
  pens.setStringValue(before);
  pens.setcompname("Pens");
  const std::string saved = pens.StringValue();
  enum Asked { Nothing, PutBack, NotItsFile };
  const std::string opened = dir.file("moved/Books 2021 backup.cx10");
  const std::string savedas = dir.file("moved/Rescued.cx10");
  enum Outcome { AsItWas, CopyPutBack, SavedAs, SavedIntoItsOwn, NotOpened };
  // A row sets up the two files, queues the user's replies, and names the expected question and
  // outcome. `buttons` holds positions in the three-button question, `answers` the replies to the
  // Yes/No one, and `files` what the save dialog gives, nullopt being a cancelled dialog. The copy
  // goes only where its contents have ended up in the document it was made for.
  const struct {
    const char* what;
    Own own;
    Opened holds;
    std::vector<Answer> answers;
    std::vector<int> buttons;
    std::vector<std::optional<std::string>> files;
    Asked asked;
    int questions;
    Outcome result;
    bool copystays;
  } cases[] = {
      {"an outside copy, the original untouched at its place", Own::Untouched, Opened::Before, {}, {0}, {}, NotItsFile, 1, AsItWas, true},
      {"an outside copy, the original torn at its place", Own::Torn, Opened::Before, {}, {}, {}, NotItsFile, 1, AsItWas, true},
      {"an outside copy, the original saved since", Own::SavedSince, Opened::Before, {}, {0}, {}, NotItsFile, 1, AsItWas, true},
      {"an outside copy, the original's disk away", Own::Away, Opened::Before, {}, {0}, {}, NotItsFile, 1, AsItWas, true},
      {"an outside copy: Cancel opens nothing", Own::Away, Opened::Before, {}, {2}, {}, NotItsFile, 1, NotOpened, true},
      {"an outside copy: Save Copy As... opens the copy saved", Own::Away, Opened::Before, {}, {1}, {savedas}, NotItsFile, 1, SavedAs, true},
      {"an outside copy: Save Copy As... cancelled asks again", Own::Away, Opened::Before, {}, {1, 0}, {std::nullopt}, NotItsFile, 2, AsItWas, true},
      {"an outside copy: Save Copy As... into its own file", Own::Torn, Opened::Before, {}, {1}, {path}, NotItsFile, 1, SavedIntoItsOwn, false},
      {"an outside copy, the original holding the copy: it goes", Own::HoldsCopy, Opened::Before, {}, {}, {}, Nothing, 0, AsItWas, false},
      {"a torn copy of the torn original", Own::Torn, Opened::Torn, {}, {0}, {}, NotItsFile, 1, AsItWas, true},
      {"a torn copy, the original holding the copy", Own::HoldsCopy, Opened::Torn, {}, {0}, {}, NotItsFile, 1, AsItWas, true},
      {"the copy's bytes elsewhere, the original torn", Own::Torn, Opened::After, {}, {}, {}, Nothing, 0, AsItWas, true},
      {"the copy's bytes elsewhere, the original away", Own::Away, Opened::After, {}, {}, {}, Nothing, 0, AsItWas, true},
      {"another document elsewhere", Own::Torn, Opened::Another, {}, {}, {}, Nothing, 0, AsItWas, true},
      {"the original moved, torn: Yes puts the copy back there", Own::MovedToOpened, Opened::Torn, {Answer::Yes}, {}, {}, PutBack, 1, CopyPutBack, false},
      {"the original moved, torn: No keeps the copy", Own::MovedToOpened, Opened::Torn, {Answer::No}, {}, {}, PutBack, 1, AsItWas, true},
      {"torn, its place saved since: moved", Own::SavedSince, Opened::Torn, {Answer::Yes}, {}, {}, PutBack, 1, CopyPutBack, false},
      {"the original moved, untouched: told as a copy", Own::MovedToOpened, Opened::Before, {}, {0}, {}, NotItsFile, 1, AsItWas, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Kept copies and files of the row before would change the verdict on this one, so every row
    // starts from empty folders.
    fs::remove_all(platform::safetyCopyFolder());
    fs::remove_all(dir.file("moved"));
    fs::remove_all(dir.file("away"));
    dir.write("Books.cx10", before);
    // The copy is left while the document still holds `before`; only afterwards is the original
    // changed, moved or taken away as the row asks.
    const std::string copy = fixtures::leavecopy(path, after);
    ASSERT_FALSE(copy.empty());
    // The questions name the document by its resolved path. It is worked out now because canonical
    // needs the file to exist, and some rows move it away below.
    const std::string record = fs::canonical(path).string();
    fs::create_directories(dir.file("moved"));
    const std::string holds = c.holds == Opened::Before  ? before
                              : c.holds == Opened::Torn  ? torn
                              : c.holds == Opened::After ? after
                                                         : other.StringValue();
    switch (c.own) {
      case Own::Untouched: break;
      case Own::Torn: dir.write("Books.cx10", torn); break;
      case Own::SavedSince: dir.write("Books.cx10", saved); break;
      case Own::Away:
        fs::create_directories(dir.file("away"));
        fs::rename(path, dir.file("away/Books.cx10"));
        break;
      case Own::HoldsCopy: dir.write("Books.cx10", after); break;
      case Own::MovedToOpened:
        // The blocks are written into the existing file and the file is then renamed, so it stays
        // the same file on disk instead of a new one with equal bytes. In the untouched row
        // `holds` is `before`, and the writing changes nothing.
        writeblocks(path, holds, {0, last});  // as the save left it (or no page, untouched)
        fs::rename(path, opened);
        break;
    }
    // In the moved rows the renamed original is already there, and writing here would put other
    // bytes in its place.
    if (c.own != Own::MovedToOpened) dir.write("moved/Books 2021 backup.cx10", holds);
    // Remembers what lies at the original's place just before the opening, so that the check below
    // can tell whether the opening changed it; empty when no file is there.
    const std::string own = fs::exists(path) ? fakes::TempDir::read(path) : std::string();
    platform.dialogs.questions.clear();
    platform.dialogs.captions.clear();
    // Replies are assigned, not added, so one that an earlier row left unused cannot answer a
    // question of this row.
    platform.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    platform.dialogs.buttonAnswers.assign(c.buttons.begin(), c.buttons.end());
    platform.files.answers.assign(c.files.begin(), c.files.end());
    platform.files.saves.clear();
    docflag = 0;
    EXPECT_EQ(book().opendocument(opened).done(), c.result != NotOpened);
    // This stops the test on a wrong count, since the first question is read right after it.
    // Cancelling the save dialog brings the question up again, hence two in that row.
    ASSERT_EQ(platform.dialogs.questions.size(), size_t(c.questions));
    const std::string q = c.questions ? platform.dialogs.questions[0] : std::string();
    if (c.asked == PutBack) {
      // Both files named, in full.
      EXPECT_EQ(q.rfind("Vazoduzaz Ave did not finish writing over the document \"" + record + "\" on ", 0), 0u) << q;
      // The match ends inside the name of the file set aside, as the rest of that name is not
      // known here; the next check takes up the text after it.
      EXPECT_NE(q.find(". The document \"" + opened + "\" holds part of what that save wrote and part of what "
                       "was there before, so it is that document, moved since, and may be damaged. A whole "
                       "copy of what the save was writing was kept as \"" + copy + "\".\n\nPut that copy back "
                       "in place of the document \"Books 2021 backup.cx10\"? Yes will save the copy as "
                       "\"Books 2021 backup.cx10\" and keep the file as it is now beside it, as \"Books 2021 "
                       "backup (other version "),
                std::string::npos) << q;
      EXPECT_NE(q.find("; No opens the document as it is and keeps the copy (you will be asked again the next "
                       "time you open the document); Cancel opens nothing."),
                std::string::npos) << q;
    }
    if (c.asked == NotItsFile) {
      // The opening words depend on what the opened file holds: part of the save's writing when
      // torn, otherwise the contents from before the save.
      const std::string start = c.holds == Opened::Torn
                                    ? "The document \"" + opened + "\" holds part of what Vazoduzaz Ave was "
                                      "writing over the document \"" + record + "\" on "
                                    : "The document \"" + opened + "\" holds what the document \"" + record +
                                          "\" held when Vazoduzaz Ave started writing over it on ";
      EXPECT_EQ(q.rfind(start, 0), 0u) << q;
      // The hint to open the original appears only while that file is in its place, untouched or
      // torn. Where it was saved since, is away or has moved, there is nothing there to send the
      // user to.
      const std::string taken = c.own == Own::Torn || c.own == Own::Untouched
                                    ? ", which is still as the save left it: open it to be offered the copy"
                                    : "";
      EXPECT_NE(q.find("\"Books 2021 backup.cx10\" is not the file that save was writing; that was \"" + record +
                       "\"" + taken + ". A whole copy of what the save was writing was kept as \"" + copy +
                       "\"; it is not put into \"Books 2021 backup.cx10\".\n\nOpen Document opens \"Books "
                       "2021 backup.cx10\" as it is and keeps the copy (you will be told again the next time "
                       "you open it); Save Copy As... saves the copy as a document of its own, under a name "
                       "you choose, and opens that one instead, keeping the copy too; Cancel opens nothing."),
                std::string::npos) << q;
      // This order gives the button numbers in the rows their meaning: 0 opens the document, 1
      // saves the copy elsewhere, 2 cancels.
      EXPECT_EQ(platform.dialogs.captions[0], (std::vector<std::string>{"Open Document", "Save Copy As...", "Cancel"}));
    }
    // The file opened is written only when it is the save's own, and then
    // only once it is kept beside it as it was.
    EXPECT_TRUE(fakes::TempDir::read(opened) == (c.result == CopyPutBack ? after : holds));
    // Gathers the contents of each file set aside next to the opened one. Exactly one is expected
    // when the copy was put back, holding the bytes from before that, and none otherwise.
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir.file("moved")))
      if (entry.path().filename().string().find("(other version ") != std::string::npos)
        aside.push_back(fakes::TempDir::read(entry.path().string()));
    EXPECT_EQ(aside, c.result == CopyPutBack ? std::vector<std::string>{holds} : std::vector<std::string>{})
        << "kept beside it";
    // In the other two setups nothing lies at the original's path, so there is nothing to compare.
    // Otherwise it must be unchanged, unless the user chose that very file for the saved copy.
    if (c.own != Own::MovedToOpened && c.own != Own::Away) {
      EXPECT_TRUE(fakes::TempDir::read(path) == (c.result == SavedIntoItsOwn ? after : own)) << "the original";
    }
    switch (c.result) {
      case AsItWas:
      case CopyPutBack:
        EXPECT_EQ(thedocfolderitem, opened);
        // What is in memory must match what is on disk, whether the file was opened as it was or
        // got the copy first.
        EXPECT_TRUE(mydf.StringValue() == fakes::TempDir::read(opened));
        break;
      case SavedAs:
      case SavedIntoItsOwn: {
        // Both outcomes go through the save dialog and differ only in the chosen file. Afterwards
        // the program must work on that file and hold its lock, not that of the file first asked
        // for.
        const std::string as = c.result == SavedAs ? savedas : path;
        EXPECT_EQ(thedocfolderitem, as);
        EXPECT_TRUE(fakes::TempDir::read(as) == after);
        EXPECT_TRUE(mydf.StringValue() == after);
        EXPECT_TRUE(platform::documentLock().holds(as));
        ASSERT_EQ(platform.files.saves.size(), 1u);
        EXPECT_EQ(platform.files.saves[0].suggestedName, "Books (unfinished save)");
        break;
      }
      case NotOpened: break;
    }
    // Checked after every outcome: a copy removed too early would lose the only whole version, and
    // one left too long would be offered again.
    EXPECT_EQ(fs::exists(copy), c.copystays);
    // Closes the document's file before the next row deletes and rewrites the folders.
    platform::documentFile().close();
  }
}

TEST_F(SafetyCopyMatch, TheOriginalsDiskAwayAndBack) {
  // The save was killed part-way; the user keeps a copy of the document as
  // it was before, made outside the program, on another disk.
  const std::string copy = fixtures::leavecopy(path, after);
  const std::string backup = dir.write("Books 2021 backup.cx10", before);
  // Only the first block is overwritten, so the original is torn when its folder goes away, while
  // the backup keeps the whole older state.
  writeblocks(path, after, {0});
  fs::create_directories(dir.file("away"));
  fs::rename(path, dir.file("away/Books.cx10"));
  // The original's disk is away: the backup is not its file.
  platform.dialogs.buttonAnswers = {0};
  // The backup opens as it is, after being told apart from the file the save was writing.
  ASSERT_TRUE(book().opendocument(backup).done());
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_NE(platform.dialogs.questions[0].find("is not the file that save was writing"), std::string::npos);
  // Worked on, and saved.
  mydf.setcompname("Backup");
  // Saving and closing the backup must leave the kept copy alone, because it belongs to the
  // original, which is still away.
  ASSERT_TRUE(saveeverything().done());
  ASSERT_TRUE(book().closedocument().done());
  EXPECT_TRUE(fs::exists(copy));
  // The disk is back: the torn original is offered its copy.
  fs::rename(dir.file("away/Books.cx10"), path);
  platform.dialogs.questions.clear();
  platform.dialogs.answers = {Answer::Yes};
  ASSERT_TRUE(book().opendocument(path).done());
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  // The original is back at its own place, so the question names it by file name alone and offers
  // the copy at once, unlike the one that has to tell two files apart by their full paths.
  EXPECT_EQ(platform.dialogs.questions[0].rfind("Vazoduzaz Ave did not finish writing over the document \"Books.cx10\", so", 0), 0u);
  EXPECT_TRUE(fakes::TempDir::read(path) == after);
  // The copy may go now, since its bytes are in the document. The name read back is the one from
  // the interrupted save, not "Backup", so the work on the other file did not leak into this one.
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(mydf.compname(), "After");
}

}  // namespace
