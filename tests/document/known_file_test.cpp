// The file the program last read or wrote, held against what is on disk.
#include "platform/known_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/document_file.h"
#include "platform/file_reading.h"
#include "platform/safe_file.h"
#include "support/other_users.h"
#include "support/temp_dir.h"

namespace {

using platform::FileChange;
using platform::KnownFile;

KnownFile knownNow(const std::string& path) { return platform::fileNow(path).now; }

// Writes `bytes` into the file at `path` in place (its inode kept), as `cp`
// over it does.
void rewriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  ::close(fd);
}

void setModified(const std::string& path, int64_t ns) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(KnownFile, TheFileOnDiskIsHeldAgainstTheOneLastReadOrWritten) {
  const struct {
    const char* what;
    std::function<void(fakes::TempDir&, const std::string&, KnownFile&)> happen;
    FileChange change;
  } cases[] = {
      {"unchanged", [](fakes::TempDir&, const std::string&, KnownFile&) {}, FileChange::None},
      {"replaced by rename",
       [](fakes::TempDir& dir, const std::string& path, KnownFile&) {
         const std::string theirs = dir.write("theirs", "their bytes!");
         ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
       },
       FileChange::Replaced},
      {"replaced by rename with the same bytes",
       [](fakes::TempDir& dir, const std::string& path, KnownFile&) {
         const std::string theirs = dir.write("theirs", "the document");
         ASSERT_EQ(std::rename(theirs.c_str(), path.c_str()), 0);
       },
       FileChange::None},
      {"rewritten in place with the same size and time",
       [](fakes::TempDir&, const std::string& path, KnownFile& known) {
         rewriteInPlace(path, "THE DOCUMENT");
         setModified(path, known.modifiedNs);
       },
       FileChange::Rewritten},
      {"rewritten in place on a disk that keeps whole seconds",
       [](fakes::TempDir&, const std::string& path, KnownFile& known) {
         known.changedNs -= known.changedNs % 1000000000;
         known.modifiedNs = known.changedNs;
         rewriteInPlace(path, "THE DOCUMENT");
         setModified(path, known.modifiedNs);
       },
       FileChange::Rewritten},
      {"gone", [](fakes::TempDir&, const std::string& path, KnownFile&) { ASSERT_EQ(::unlink(path.c_str()), 0); },
       FileChange::Gone},
      {"a folder in its place",
       [](fakes::TempDir&, const std::string& path, KnownFile&) {
         ASSERT_EQ(::unlink(path.c_str()), 0);
         ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
       },
       FileChange::Replaced},
      {"given to another user of its group, its bytes and group as they were",
       [](fakes::TempDir&, const std::string& path, KnownFile&) {
         ASSERT_EQ(::chown(path.c_str(), 65534, gid_t(-1)), 0) << "needs root";
       },
       FileChange::Replaced},
      {"on another device (its disk put back), the same bytes",
       [](fakes::TempDir&, const std::string&, KnownFile& known) { known.device += 1; }, FileChange::None},
      {"on another device, other bytes",
       [](fakes::TempDir&, const std::string& path, KnownFile& known) {
         known.device += 1;
         rewriteInPlace(path, "the documenT");
       },
       FileChange::Replaced},
  };
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what).find("another user") != std::string::npos && !fakes::othersCanBeMade()) {
      passedby = true;
      continue;
    }
    fakes::TempDir dir;
    const std::string path = dir.write("Books.cx10", "the document");
    KnownFile known = knownNow(path);
    ASSERT_EQ(known.fingerprint, platform::fingerprintOf("the document"));
    c.happen(dir, path, known);
    const platform::FileCheck check = platform::checkAgainst(known, path);
    EXPECT_EQ(check.change, c.change);
    if (c.change == FileChange::None) { EXPECT_EQ(check.now.fingerprint, known.fingerprint); }
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("another user's file is made with chown");
  }
}

// A file is proven unchanged by its stat alone only where both stats agree
// in every way, the disk keeps change times finer than a second (two writes
// within one whole second leave the same time), and the file was known from
// a look taken more than a tick of the clock after its last change (two
// writes within one tick leave the same time too).
TEST(KnownFile, OnlyFineTimesProveAFileUnchangedUnread) {
  KnownFile known;
  known.device = 1;
  known.inode = 2;
  known.size = 3;
  known.modifiedNs = 1600000000123456789;
  known.changedNs = 1600000000123456789;
  known.lookedNs = known.changedNs + 50000000;  // settled: looked at 50 ms after
  known.owner = 1000;
  known.links = 1;
  const struct {
    const char* what;
    std::function<void(KnownFile&, KnownFile&)> differ;
    bool proven;
  } cases[] = {
      {"the same, in fine times", [](KnownFile&, KnownFile&) {}, true},
      {"the same, in whole seconds",
       [](KnownFile& k, KnownFile& s) { k.changedNs = s.changedNs = k.modifiedNs = s.modifiedNs = 1600000000000000000; },
       false},
      {"another inode", [](KnownFile&, KnownFile& s) { s.inode += 1; }, false},
      {"another device", [](KnownFile&, KnownFile& s) { s.device += 1; }, false},
      {"another size", [](KnownFile&, KnownFile& s) { s.size += 1; }, false},
      {"modified since", [](KnownFile&, KnownFile& s) { s.modifiedNs += 1; }, false},
      {"changed since", [](KnownFile&, KnownFile& s) { s.changedNs += 1; }, false},
      {"none known", [](KnownFile& k, KnownFile& s) { k.size = s.size = -1; }, false},
      // A write within the clock's tick after the change the file was known
      // by leaves the same times: only the bytes tell.
      {"looked at within a tick of its change", [](KnownFile& k, KnownFile&) { k.lookedNs = k.changedNs + 100000; },
       false},
      {"looked at before its change time (a clock behind)",
       [](KnownFile& k, KnownFile&) { k.lookedNs = k.changedNs - 1000000000; }, false},
      {"another owner", [](KnownFile&, KnownFile& s) { s.owner += 1; }, false},
      {"another name given it", [](KnownFile&, KnownFile& s) { s.links += 1; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KnownFile k = known, seen = known;
    c.differ(k, seen);
    EXPECT_EQ(platform::provenUnchanged(k, seen), c.proven);
  }
}

// A time is settled only once no later write can leave it as it was: a
// tick after a fine time, two seconds after a whole second (vfat keeps only
// every other one: a write 1.9 s after one at an even second leaves its time).
TEST(KnownFile, AWholeSecondSettlesOnlyAfterTwo) {
  constexpr int64_t kSecond = 1000000000, kEven = 1600000000 * kSecond;
  const struct {
    int64_t ns, looked;
    bool settled;
  } cases[] = {
      {kEven + 123456789, kEven + 123456789 + 50000000, true},
      {kEven + 123456789, kEven + 123456789 + 100000, false},
      {kEven, kEven + kSecond + kSecond / 2, false},
      {kEven, kEven + 2 * kSecond - 1, false},
      {kEven, kEven + 2 * kSecond + 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.looked - c.ns));
    EXPECT_EQ(platform::settledTime(c.ns, c.looked), c.settled);
  }
}

// A document read from a file longer than its record knows every byte of
// the file: a change past the record is seen, a file only touched is not
// taken for one written over.
TEST(KnownFile, AFileLongerThanTheRecordReadIsKnownWhole) {
  fakes::TempDir dir;
  constexpr size_t kRecord = 1600000;
  std::string bytes(kRecord + (3 << 20) + 5, 'x');
  for (size_t i = 0; i < bytes.size(); i += 4093) bytes[i] = char(i);
  const std::string path = dir.write("Books.cx10", bytes);
  std::vector<uint8_t> record(kRecord);
  size_t got = 0;
  bool longer = false;
  KnownFile known;
  ASSERT_EQ(platform::readFileInto(path, record.data(), record.size(), got, longer, known), platform::ReadStatus::Ok);
  EXPECT_TRUE(longer);
  EXPECT_EQ(known.size, int64_t(bytes.size()));
  EXPECT_EQ(known.fingerprint, platform::fingerprintOf(bytes));

  // Touched only: read again, and found the same.
  setModified(path, known.modifiedNs + 1000000000);
  EXPECT_EQ(platform::checkAgainst(known, path).change, FileChange::None);
  // One byte past the record, and the last one: written over.
  for (size_t at : {kRecord + 10, bytes.size() - 1}) {
    std::string theirs = bytes;
    theirs[at] ^= 1;
    rewriteInPlace(path, theirs);
    EXPECT_EQ(platform::checkAgainst(known, path).change, FileChange::Rewritten) << at;
  }
}

// A file read into a record is known by the fingerprint of every byte it
// held when read, whether it fits the record or runs past it: another
// program's write between the read and the fingerprint is a change of the
// file, which a save of the document asks about rather than write over,
// however long after that write the file's identity is taken.
TEST(KnownFile, AFileReadIsFingerprintedWholeAsRead) {
  constexpr size_t kRecord = 4096;
  for (const size_t size : {size_t(0), size_t(100), kRecord, kRecord + 1, 3 * kRecord}) {
    SCOPED_TRACE(size);
    fakes::TempDir dir;
    std::string bytes(size, 'x');
    for (size_t i = 0; i < size; i += 7) bytes[i] = char(i);
    const std::string path = dir.write("Books.cx10", bytes);
    std::vector<uint8_t> record(kRecord);
    size_t got = 0;
    bool longer = false;
    KnownFile known;
    const std::string theirs(size, 'y');
    // The other program's write, and the clock past its tick: a look at
    // the file from then on finds its times settled.
    platform::testing::afterReading([&](const std::string&) {
      rewriteInPlace(path, theirs);
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      const int64_t changed = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
      for (timespec now{}; ::clock_gettime(CLOCK_REALTIME, &now) == 0 &&
                           !platform::settledTime(changed, int64_t(now.tv_sec) * 1000000000 + now.tv_nsec);)
        std::this_thread::yield();
    });
    ASSERT_EQ(platform::readFileInto(path, record.data(), kRecord, got, longer, known), platform::ReadStatus::Ok);
    platform::testing::afterReading({});
    EXPECT_EQ(longer, size > kRecord);
    EXPECT_EQ(known.size, int64_t(size));
    EXPECT_EQ(got, std::min(size, kRecord));
    EXPECT_EQ(known.fingerprint, platform::fingerprintOf(bytes));
    if (size == 0) continue;  // the other program's write is as empty
    EXPECT_EQ(platform::checkAgainst(known, path).change, FileChange::Rewritten);
    platform::DocumentFile doc;
    doc.read(path, known);
    const platform::WriteResult saved = doc.save(path, "mine");
    EXPECT_EQ(saved.reason, platform::WriteFailure::Changed);
    EXPECT_EQ(fakes::TempDir::read(path), theirs) << "the other program's write stays";
    doc.close();
  }
}

TEST(KnownFile, NoFileKnownMeansNoneMayStandThere) {
  fakes::TempDir dir;
  const std::string path = dir.file("Books.cx10");
  EXPECT_EQ(platform::checkAgainst(KnownFile{}, path).change, FileChange::None);
  dir.write("Books.cx10", "appeared");
  EXPECT_EQ(platform::checkAgainst(KnownFile{}, path).change, FileChange::Replaced);
}

TEST(KnownFile, TheFingerprintTakesEveryByteInAnyParts) {
  std::string bytes(1000, 'a');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + 7);
  const uint64_t whole = platform::fingerprintOf(bytes);
  for (size_t cut : {0, 1, 31, 32, 33, 500, 999, 1000}) {
    platform::Fingerprinter print;
    print.add(std::string_view(bytes).substr(0, cut));
    print.add(std::string_view(bytes).substr(cut));
    EXPECT_EQ(print.value(), whole) << cut;
  }
  // Any one byte changed, the last one too, or one more byte: another print.
  for (size_t at : {size_t(0), size_t(17), size_t(995), bytes.size() - 1}) {
    std::string other = bytes;
    other[at] ^= 1;
    EXPECT_NE(platform::fingerprintOf(other), whole) << at;
  }
  EXPECT_NE(platform::fingerprintOf(bytes + '\0'), whole);
  EXPECT_NE(platform::fingerprintOf(std::string(64, '\0')), platform::fingerprintOf(std::string(32, '\0')));
}

// A fingerprint is XXH3's, whichever vector instructions the processor lends
// it: a whole document's (hashed with the widest this processor has) is the
// one xxHash itself gives, and every length is hashed as in parts (which
// takes no wide path).
TEST(KnownFile, TheFingerprintIsXxh3OnEveryProcessor) {
  std::string bytes(1600000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + 7);
  EXPECT_EQ(platform::fingerprintOf({}), 0x2D06800538D394C2u);
  EXPECT_EQ(platform::fingerprintOf(bytes), 0x8769137A50D43885u);
  for (size_t size : {1, 16, 128, 240, 241, 1024, 1025, 4096, 65537, 1600000}) {
    const std::string_view some = std::string_view(bytes).substr(0, size);
    platform::Fingerprinter print;
    print.add(some);
    EXPECT_EQ(platform::fingerprintOf(some), print.value()) << size;
  }
}

}  // namespace
