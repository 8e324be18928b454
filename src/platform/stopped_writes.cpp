#include "platform/stopped_writes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_reading.h"
#include "platform/file_steps.h"
#include "platform/held_folder.h"
#include "platform/platform.h"
#include "platform/record_lines.h"
#include "platform/safety_copy.h"
#include "platform/xxhash_inline.h"

namespace platform {

// ---- The temporary's mark, and what proves a file the user's own unfinished save
namespace {
using recordlines::hexDigits;
using recordlines::line;
using recordlines::number;
using recordlines::words;

// The mark, in lines: its head, the stage, the file's inode and birth, the
// process that made it (its number, its start in the computer's ticks since
// boot, and the boot's id), the mode it takes with the name (where it is
// given one), the hash of its bytes (written or synced only), then the
// document to the end:
//   vazoduzaz-ave temporary 4
//   stage synced
//   inode 1234
//   born 1765000000123456789
//   process 4242 1234567 5d1f0c2e-8a61-4b0e-9f3c-2a7d6e4b1c90
//   mode 644
//   replaces 2049 5678 1765000000123456789 1765000000012345678
//   was 0123456789abcdef
//   bytes 0123456789abcdef0123456789abcdef
//   document /home/ann/Books 2021.cx10
// The mode is in octal; "replaces" gives the device, inode, write time and
// birth (nanoseconds; 0: not told) of the document's file it is to replace
// (none: no file stood there).  The times tell that very file from a later
// one given the same inode number, as a restore from a backup may: a
// rename keeps them.  A mark that gives no times is not taken as naming a
// file.  "was" is the fingerprint (fingerprintOf, known_file.h) of every
// byte that file held as the save found it, where the save knew them (the
// open document): a copy of the folder keeps the bytes when it keeps no
// identity, so the version is known for that book's wherever it lies.  The
// form before ("temporary 3") had no "was" line, and the one before that
// ("temporary 2") no process and no mode lines.  An earlier version still marked its temporaries "<stage
// digit><16 digits of the bytes' 64-bit hash>/<a seal of 64 digits>"; such
// a mark is known by its hash alone, the seal's key being no longer kept.
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";
constexpr std::string_view kHead = "vazoduzaz-ave temporary 4\n";
constexpr std::string_view kThirdHead = "vazoduzaz-ave temporary 3\n";
constexpr std::string_view kSecondHead = "vazoduzaz-ave temporary 2\n";
constexpr const char* kStageWord[] = {"made", "written", "synced"};
// Far above any mark of a path the system lets a file have.
constexpr size_t kMarkMax = 8192;

std::string hashText(std::string_view bytes) {
  const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  char digits[33];
  std::snprintf(digits, sizeof digits, "%016llx%016llx", static_cast<unsigned long long>(h.high64),
                static_cast<unsigned long long>(h.low64));
  return digits;
}

std::string earlierHashText(std::string_view bytes) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
  return digits;
}

// Reads a small file of the system's whole (its last line break dropped);
// empty when it cannot be read.
std::string systemText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  bool more = false;
  if (!readWhole(fd, 1u << 16, text, more) || more) text.clear();
  ::close(fd);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// This boot of the computer; empty where the system does not tell.
const std::string& bootId() {
  static const std::string id = [] {
    std::string text = systemText("/proc/sys/kernel/random/boot_id");
    return text.find_first_of(" \n") == std::string::npos ? text : std::string();
  }();
  return id;
}

// When the process `pid` started, in the computer's clock ticks since it
// booted (the 22nd field of its stat); empty when no such process runs or
// the system does not tell.
std::string startTicks(long long pid) {
  if (pid <= 0 || pid > INT_MAX) return {};
  const std::string stat = systemText("/proc/" + std::to_string(pid) + "/stat");
  // "pid (name) state ...": the name may hold anything, up to the last ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  size_t at = close + 1;
  for (int field = 3; field < 22 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
  if (at == std::string::npos) return {};
  const size_t end = stat.find(' ', at + 1);
  const std::string ticks = stat.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  return !ticks.empty() && ticks.find_first_not_of("0123456789") == std::string::npos ? ticks : std::string();
}

// The same in seconds since 1970; none where it is not told.
std::optional<int64_t> startSeconds(long long pid) {
  const std::string ticks = startTicks(pid);
  const std::string system = systemText("/proc/stat");
  const size_t btime = system.find("\nbtime ");
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  if (ticks.empty() || btime == std::string::npos || perSecond <= 0) return std::nullopt;
  unsigned long long started = 0;
  long long booted = 0;
  (void)std::from_chars(ticks.data(), ticks.data() + ticks.size(), started);
  const char* from = system.c_str() + btime + 7;
  if (std::from_chars(from, system.c_str() + system.size(), booted).ptr == from) return std::nullopt;
  return int64_t(booted + (long long)(started / (unsigned long long)perSecond));
}

// The mark a save in place leaves on the document while it writes over it:
//   vazoduzaz-ave writing over 3
//   started 1765000000
//   file 2049 5678 1765000000012345678
//   was <32 hexadecimal digits>
//   becomes <32 hexadecimal digits>
//   document /home/ann/Books 2021.cx10
// each hash the XXH3-128 of the blocks' hashes, as FileState keeps them;
// "file", the document's device, inode and birth (nanoseconds; 0 where its
// disk does not tell) as the save found it: the birth tells that very file
// from a later one given the same inode number.  Kept on the document (an
// extended attribute) where its disk keeps one; else, the same text, in a
// record of its own beside it (kWritingOverRecord), which every disk keeps,
// and in a copy of that record in the program's own folder
// (kWritingOverFolder), named by the file's identity.
constexpr const char* kWritingOverAttribute = "user.vazoduzaz-ave.writing-over";
constexpr std::string_view kWritingOverHead = "vazoduzaz-ave writing over 3\n";
// The record's name beside the document: "." + the start of its name + "."
// + the process + this + a counter.
constexpr std::string_view kWritingOverRecord = ".vzw";
// The program's own folder of the records' copies, in its data folder.
constexpr const char* kWritingOverFolder = "writing-over";
// The most a record holds: far above any mark of a path the system lets a
// file have.
constexpr size_t kWritingOverMax = 8192;

std::string blocksHash(const std::vector<uint64_t>& blocks) {
  return hashText(std::string_view(reinterpret_cast<const char*>(blocks.data()), blocks.size() * sizeof(uint64_t)));
}

using Mark = TemporaryMark;

std::string stemOf(const std::string& fileName);

std::string markText(const Mark& m) {
  std::string text(kHead);
  text += "stage " + std::string(kStageWord[int(m.stage)]) + "\ninode " + m.inode + "\nborn " + m.born + "\n";
  text += "process " + m.pid + " " + m.start + " " + m.boot + "\n";
  if (m.mode) {
    char octal[16];
    std::snprintf(octal, sizeof octal, "%o", unsigned(*m.mode & 07777));
    text += "mode " + std::string(octal) + "\n";
  }
  if (m.replaces)
    text += "replaces " + std::to_string(m.replaces->device) + " " + std::to_string(m.replaces->inode) + " " +
            std::to_string(uint64_t(m.replaces->modifiedNs)) + " " + std::to_string(uint64_t(m.replaces->bornNs)) +
            "\n";
  if (m.was) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(*m.was));
    text += "was " + std::string(digits) + "\n";
  }
  if (m.stage != TemporaryStage::Made) text += "bytes " + m.hash + "\n";
  return text + "document " + m.document;
}

std::optional<Mark> earlierMark(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos || !hexDigits(text.substr(slash + 1), 64)) return std::nullopt;
  Mark m;
  m.form = 1;
  if (slash == 1 && text[0] == '1') return m;  // only made
  if (slash != 17 || (text[0] != '2' && text[0] != '3') || !hexDigits(text.substr(1, 16), 16)) return std::nullopt;
  m.stage = text[0] == '2' ? TemporaryStage::Written : TemporaryStage::Synced;
  m.hash = std::string(text.substr(1, 16));
  return m;
}

std::optional<Mark> markOf(std::string_view text) {
  Mark m;
  if (text.starts_with(kHead)) m.form = 4;
  else if (text.starts_with(kThirdHead)) m.form = 3;
  else if (text.starts_with(kSecondHead)) m.form = 2;
  else return earlierMark(text);
  text.remove_prefix(kHead.size());
  std::string_view stage, inode, born, process, mode, hash;
  if (!line(text, "stage", stage) || !line(text, "inode", inode) || !number<uint64_t>(inode) ||
      !line(text, "born", born) || !number<int64_t>(born))
    return std::nullopt;
  int found = -1;
  for (int i = 0; i < 3; ++i)
    if (stage == kStageWord[i]) found = i;
  if (found < 0) return std::nullopt;
  m.stage = TemporaryStage(found);
  if (m.form >= 3) {
    if (!line(text, "process", process)) return std::nullopt;
    const size_t a = process.find(' '), b = process.rfind(' ');
    if (a == std::string_view::npos || b == a) return std::nullopt;
    m.pid = std::string(process.substr(0, a));
    m.start = std::string(process.substr(a + 1, b - a - 1));
    m.boot = std::string(process.substr(b + 1));
    // A mode of octal digits alone, within a file's twelve bits: an empty
    // one, or one too long to be a mode, is no mode (never 0000).
    if (text.starts_with("mode ")) {
      const auto bits = line(text, "mode", mode) ? number<uint64_t>(mode, 8) : std::nullopt;
      if (!bits || *bits > 07777) return std::nullopt;
      m.mode = mode_t(*bits);
    }
    // Four numbers exactly: the device, inode, write time and birth.
    if (text.starts_with("replaces ")) {
      std::string_view replaces;
      const auto parts = line(text, "replaces", replaces) ? words(replaces, 4) : std::nullopt;
      if (!parts) return std::nullopt;
      std::optional<uint64_t> n[4];
      for (size_t i = 0; i < 4; ++i)
        if (!(n[i] = number<uint64_t>((*parts)[i]))) return std::nullopt;
      FileIdentity id{*n[0], *n[1]};
      id.modifiedNs = int64_t(*n[2]);
      id.bornNs = int64_t(*n[3]);
      m.replaces = id;
    }
    if (m.form >= 4 && text.starts_with("was ")) {
      std::string_view was;
      if (!line(text, "was", was) || !(m.was = number<uint64_t>(was, 16, 16))) return std::nullopt;
    }
  }
  if (m.stage != TemporaryStage::Made && (!line(text, "bytes", hash) || !hexDigits(hash, 32))) return std::nullopt;
  constexpr std::string_view documentWord = "document ";
  if (!text.starts_with(documentWord)) return std::nullopt;
  m.inode = std::string(inode);
  m.born = std::string(born);
  m.hash = std::string(hash);
  m.document = std::string(text.substr(documentWord.size()));
  return m;
}

// The mark on the file open as `fd`, if it carries one the program knows.
std::optional<Mark> markOn(int fd) {
  std::string value(kMarkMax, '\0');
  const ssize_t got = ::fgetxattr(fd, kTemporaryAttribute, value.data(), value.size());
  if (got <= 0) return std::nullopt;
  value.resize(size_t(got));
  return markOf(value);
}

// Whether the mark names the document `document`: a document of its file
// name.  Its folder is not asked: the folder renamed, the documents moved to
// another folder or disk, or a stick back under another mount point take
// the version with them, beside its document.
bool markedFor(const Mark& mark, const std::string& document) {
  return !mark.earliest() && fileNameOf(mark.document) == fileNameOf(document);
}

// Whether the file `st` describes could have been written by the user alone:
// a regular file of the user's, with one name, no right for group or others
// to write it (nor for any user or group an access list names: their rights
// are bounded by the group's bits).  Who may read it proves nothing.
bool usersAlone(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 && (st.st_mode & 022) == 0;
}

// Whether the file `st` describes, its mark `mark` already taken for
// `document`'s (by its file name, or by the very file it was to replace,
// the document renamed since), could have been written by none but the
// user, or those the document itself lets write: the user's alone
// (usersAlone), or a save's temporary written whole and synced that took
// the mode the document had just before the step that was to put it at the
// name (so that a stop after that step leaves the document as shared as it
// was), others' rights on it no more than that mode's, nor than the
// document's at its name now, the same group's (none there: a save stopped
// between its renames, on a disk without the swap).
bool provenOwn(int dir, const struct stat& st, const Mark& mark, const std::string& document) {
  if (usersAlone(st)) return true;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 || mark.earliest() ||
      mark.stage != TemporaryStage::Synced || !mark.mode)
    return false;
  const mode_t open = st.st_mode & 022;
  if ((open & ~*mark.mode) != 0) return false;
  struct stat now {};
  if (::fstatat(dir, nameFor(dir, document).c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(now.st_mode) && (now.st_mode & open) == open && (!(open & S_IWGRP) || now.st_gid == st.st_gid);
}

// The file the mark's write was to replace at the name, as it records it.
std::optional<FileIdentity> replacedBy(const Mark& mark) { return mark.replaces; }

// Whether `now` is the very file a mark recorded as `replaced`: the same
// inode, the write time and the birth it had (where the disk tells one),
// which a rename keeps and a new file given that inode number since, even
// within the same tick, does not.
bool isReplacedFile(const FileIdentity& replaced, const FileIdentity& now) {
  return replaced.sameFile(now) && replaced.modifiedNs == now.modifiedNs && replaced.bornNs == now.bornNs;
}

// The file at `path` (named in the folder open as `dir`, or AT_FDCWD),
// open for reading, never through a link nor waiting on a pipe.
Descriptor opened(int dir, const std::string& path) {
  return Descriptor(::openat(dir, nameFor(dir, path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

}  // namespace

std::optional<TemporaryMark> temporaryMarkOf(std::string_view text) { return markOf(text); }
std::string temporaryMarkText(const TemporaryMark& mark) { return markText(mark); }

std::string writingOverMarkText(const WritingOverMark& mark) {
  std::string text(kWritingOverHead);
  text += "started " + std::to_string(mark.started) + "\n";
  text += "file " + std::to_string(mark.file.device) + " " + std::to_string(mark.file.inode) + " " +
          std::to_string(uint64_t(mark.file.bornNs)) + "\n";
  text += "was " + mark.was + "\nbecomes " + mark.becomes + "\n";
  return text + "document " + mark.document;
}

std::optional<WritingOverMark> writingOverMarkOf(std::string_view text) {
  WritingOverMark mark;
  if (!text.starts_with(kWritingOverHead)) return std::nullopt;
  text.remove_prefix(kWritingOverHead.size());
  std::string_view started, file, was, becomes;
  const auto when = line(text, "started", started) ? number<int64_t>(started) : std::nullopt;
  if (!when || *when < 0) return std::nullopt;
  mark.started = *when;
  // Three numbers exactly: the device, the inode and the birth.
  const auto parts = line(text, "file", file) ? words(file, 3) : std::nullopt;
  std::optional<uint64_t> n[3];
  for (size_t i = 0; parts && i < 3; ++i) n[i] = number<uint64_t>((*parts)[i]);
  if (!n[0] || !n[1] || !n[2] || *n[2] > uint64_t(INT64_MAX)) return std::nullopt;
  mark.file = FileIdentity{*n[0], *n[1]};
  mark.file.bornNs = int64_t(*n[2]);
  if (!line(text, "was", was) || !hexDigits(was, 32) || !line(text, "becomes", becomes) || !hexDigits(becomes, 32))
    return std::nullopt;
  mark.was = std::string(was);
  mark.becomes = std::string(becomes);
  constexpr std::string_view documentWord = "document ";
  if (!text.starts_with(documentWord) || text.size() == documentWord.size()) return std::nullopt;
  mark.document = std::string(text.substr(documentWord.size()));
  return mark;
}

namespace {
// The name of the copy of the record of the file `id` in the program's own
// folder: its device, inode and birth.
std::string keptRecordName(const FileIdentity& id) {
  return std::to_string(id.device) + "." + std::to_string(id.inode) + "." + std::to_string(uint64_t(id.bornNs));
}

// The file open as `fd`: its device, inode and birth.
std::optional<FileIdentity> fileOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  FileIdentity id = identityOf(st);
  id.bornNs = bornOf(fd);
  return id;
}

// Whether `mark` names the very file `id`: its device, its inode and its
// birth (0 on both sides where the disk does not tell it).
bool namesTheFile(const WritingOverMark& mark, const FileIdentity& id) {
  return mark.file.sameFile(id) && mark.file.bornNs == id.bornNs;
}
}  // namespace

WritingOverMarked markWritingOver(int fd, int dir, const std::string& target, const std::vector<uint64_t>& was,
                                  const std::vector<uint64_t>& becomes) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  WritingOverMark mark;
  mark.started = int64_t(now.tv_sec);
  if (const auto id = fileOf(fd)) mark.file = *id;
  mark.was = blocksHash(was);
  mark.becomes = blocksHash(becomes);
  mark.document = target;
  const std::string text = writingOverMarkText(mark);
  WritingOverMarked marked;
  if (setAttribute(fd, kWritingOverAttribute, text) == 0) {
    marked.where = WritingOverMarked::Where::OnFile;
    return marked;
  }
  // A disk that keeps no such mark (ramfs, many network and user-space
  // disks): a copy of the record in the program's own folder, found by the
  // file's identity wherever the document is moved; then the record beside
  // the document, whole and synced, with its name, before any byte is
  // written over.  Where no file can be made there, only the copy is kept,
  // and the save says so.
  if (const Descriptor own = openOwnDataFolder(kWritingOverFolder, true); own.ok()) {
    const std::string name = keptRecordName(mark.file);
    struct stat made {};
    if (writeFileIn(own.get(), ownDataFolderPath(kWritingOverFolder), name, text) &&
        ::fstatat(own.get(), name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0) {
      marked.kept = name;
      marked.keptId = identityOf(made);
    }
  }
  if (testing::writeSeams().fails(testing::FailAt::Temporary)) return marked;
  const std::string folder = folderOf(target);
  std::string name;
  const Descriptor record(createNumbered(dir, folder,
                                         "." + stemOf(fileNameOf(target)) + "." + std::to_string(::getpid()) +
                                             std::string(kWritingOverRecord),
                                         name, 0600));
  if (!record.ok()) return marked;
  struct stat made {};
  const bool kept = ::fstat(record.get(), &made) == 0 && writeAll(record.get(), text) && syncNow(record.get()) == 0 &&
                    syncNow(dir) == 0;
  if (!kept) {
    (void)removeOwnFile(dir, name, identityOf(made));
    return marked;
  }
  marked.where = WritingOverMarked::Where::Beside;
  marked.record = name;
  marked.recordId = identityOf(made);
  return marked;
}

void unmarkWritingOver(int fd, int dir, const WritingOverMarked& marked) {
  if (marked.where == WritingOverMarked::Where::OnFile) (void)removeAttribute(fd, kWritingOverAttribute);
  if (marked.where == WritingOverMarked::Where::Beside) (void)removeOwnFile(dir, marked.record, marked.recordId);
  if (!marked.kept.empty())
    if (const Descriptor own = openOwnDataFolder(kWritingOverFolder, false); own.ok())
      (void)removeOwnFile(own.get(), marked.kept, marked.keptId);
}

namespace {
bool temporaryWriterGoneIn(int dir, const std::string& path, long long pid);

// Whether `name` is a writing-over record's: "." + the start of a
// document's file name (whatever the document is called now) + "." + the
// process + ".vzw" + a counter.  The process it gives; none for any other
// name.
std::optional<long long> writingOverRecordOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const size_t mark = name.rfind(kWritingOverRecord);
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  const size_t dot = name.rfind('.', mark - 1);
  if (dot == std::string::npos || dot == 0 ||
      !numberInName(std::string_view(name).substr(mark + kWritingOverRecord.size()), kNameNumberDigits))
    return std::nullopt;
  return numberInName(std::string_view(name).substr(dot + 1, mark - dot - 1));
}

// The record at `name` in the folder open as `dir`, where it is one of the
// program's (the user's own regular file, no link followed, that neither
// group nor others may write: others may have given it another name, a
// snapshot made with hard links, but none could have written it) and names
// the file `id`: its text is handed to `take`, then it is cleared: emptied
// where it has other names, so that it tells nothing through them again,
// and its name here removed.  A record emptied so through another of its
// names is removed without a word; any other (another file's, or of a form
// this version does not know) is left as it is.
void takeRecordIn(int dir, const std::string& name, const FileIdentity& id,
                  const std::function<void(std::string_view)>& take) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid() || (st.st_mode & 022) != 0)
    return;
  // Read where the disk takes no change too (a torn document on a stick
  // mounted read-only is still told torn); opened for writing only to empty
  // it.
  const Descriptor record(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat now {};
  if (!record.ok() || ::fstat(record.get(), &now) != 0 || !identityOf(now).sameFile(identityOf(st))) return;
  std::string text;
  bool more = false;
  if (!readWhole(record.get(), kWritingOverMax, text, more) || more) return;
  if (text.empty()) {
    // Emptied through another name, or made by a save stopped before it
    // wrote it: never one a save that still runs is about to write.
    const auto pid = writingOverRecordOf(name);
    if (!pid || !temporaryWriterGoneIn(dir, name, *pid)) return;
  } else {
    const std::optional<WritingOverMark> mark = writingOverMarkOf(text);
    if (!mark || !namesTheFile(*mark, id)) return;
    take(text);
    if (now.st_nlink > 1) {
      const Descriptor writable(::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      struct stat again {};
      if (!writable.ok() || ::fstat(writable.get(), &again) != 0 || !identityOf(again).sameFile(identityOf(now)) ||
          cutTo(writable.get(), 0) != 0)
        return;
    }
  }
  (void)removeOwnFile(dir, name, identityOf(now));
}

// Every record in the folder open as `dir` that names the file `id`, taken
// (takeRecordIn).
void takeRecordsIn(int dir, const FileIdentity& id, const std::function<void(std::string_view)>& take) {
  for (const std::string& name : namesIn(dir))
    if (writingOverRecordOf(name)) takeRecordIn(dir, name, id, take);
}

// The copy of the record of the file `id` kept in the program's own
// folder, where there is one that names it: its text is handed to `take`,
// the records beside the document where that save found it (in the folder
// its path named then, wherever the document is now) are taken too, and
// the copy goes.
void takeKeptRecord(const FileIdentity& id, const std::function<void(std::string_view)>& take) {
  const Descriptor own = openOwnDataFolder(kWritingOverFolder, false);
  if (!own.ok()) return;
  const std::string name = keptRecordName(id);
  const Descriptor kept(::openat(own.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  std::string text;
  bool more = false;
  if (!kept.ok() || ::fstat(kept.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      !readWhole(kept.get(), kWritingOverMax, text, more) || more)
    return;
  const std::optional<WritingOverMark> mark = writingOverMarkOf(text);
  if (!mark || !namesTheFile(*mark, id)) return;
  take(text);
  if (const FolderHold then = holdFolder(folderOf(mark->document)); then.folder.held())
    takeRecordsIn(then.folder.fd(), id, take);
  (void)removeOwnFile(own.get(), name, identityOf(st));
}

// What a save in place left on the document `document` (named in the folder
// open as `dir`): writingOverLeft's, from its mark on the file, the copy of
// its record kept by its identity, and the records beside it that name this
// very file, which all go once read.  `now`: the document's block hashes.
std::optional<WritingOverLeft> writingOverLeftIn(int dir, const std::string& document,
                                                 const std::function<std::vector<uint64_t>()>& now) {
  const Descriptor file = opened(dir, document);
  struct stat st {};
  if (!file.ok() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const std::optional<FileIdentity> id = fileOf(file.get());
  if (!id) return std::nullopt;
  std::optional<WritingOverLeft> left;
  std::optional<std::string> hash;
  auto judge = [&](std::string_view text) {
    const std::optional<WritingOverMark> mark = writingOverMarkOf(text);
    WritingOverLeft found;
    if (!mark) {
      found.torn = true;  // a mark of a form this version does not know: torn, for all it tells
    } else {
      if (!hash) hash = blocksHash(now());
      found.started = mark->started;
      found.torn = *hash != mark->was && *hash != mark->becomes;
    }
    if (!left || (found.torn && !left->torn)) left = found;
  };
  std::string value(4096, '\0');
  const ssize_t got = ::fgetxattr(file.get(), kWritingOverAttribute, value.data(), value.size());
  if (got > 0) {
    value.resize(size_t(got));
    judge(value);
    (void)removeAttribute(file.get(), kWritingOverAttribute);
  }
  takeKeptRecord(*id, judge);
  takeRecordsIn(dir, *id, judge);
  return left;
}
}  // namespace

int64_t bornOf(int fd) {
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME)) return 0;
  return int64_t(stx.stx_btime.tv_sec) * 1000000000 + int64_t(stx.stx_btime.tv_nsec);
}

int64_t bornAt(int dir, const std::string& name) {
  struct statx stx {};
  if (::statx(dir, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME))
    return 0;
  return int64_t(stx.stx_btime.tv_sec) * 1000000000 + int64_t(stx.stx_btime.tv_nsec);
}

// Whether the file open as `fd` (`st` its status) is the one `mark` was put
// on: the inode and the birth it records.
namespace {
bool markedFile(const Mark& mark, int fd, const struct stat& st) {
  return mark.inode == std::to_string(uint64_t(st.st_ino)) && mark.born == std::to_string(bornOf(fd));
}
}  // namespace

void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data,
                   std::optional<mode_t> mode, const FileIdentity* replaces, std::optional<uint64_t> was) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  Mark m;
  m.stage = stage;
  m.inode = std::to_string(uint64_t(st.st_ino));
  m.born = std::to_string(bornOf(fd));
  m.pid = std::to_string(::getpid());
  m.start = startTicks(::getpid());
  m.boot = bootId();
  if (m.start.empty()) m.start = "-";
  if (m.boot.empty()) m.boot = "-";
  m.mode = mode;
  if (replaces) m.replaces = *replaces;
  m.was = was;
  if (stage != TemporaryStage::Made) m.hash = hashText(data);
  m.document = document;
  const std::string text = markText(m);
  (void)setAttribute(fd, kTemporaryAttribute, text);
}

bool unmarkTemporary(int fd) { 
  return removeAttribute(fd, kTemporaryAttribute) == 0 || errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP;
}

namespace {
// The file at `path` as a temporary of the program's, the user's alone,
// whose mark `ours` takes for the document's.
std::optional<OwnTemporary> ownTemporaryIf(int dir, const std::string& path, const std::string& document,
                                           size_t maxBytes, const std::function<bool(const Mark&)>& ours) {
  const Descriptor file = opened(dir, path);
  if (!file.ok()) return std::nullopt;
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) return std::nullopt;
  const std::optional<Mark> mark = markOn(file.get());
  if (!mark || !ours(*mark) || !provenOwn(dir, st, *mark, document)) return std::nullopt;
  OwnTemporary temp;
  temp.documentRenamed = !mark->earliest() && !markedFor(*mark, document);
  temp.folderMoved = !mark->earliest() && folderOf(mark->document) != folderOf(document);
  // Not the very file its save marked: a copy, told as one.
  temp.copied = !mark->earliest() && !markedFile(*mark, file.get(), st);
  temp.stage = mark->stage;
  temp.earlierMark = mark->earliest() || mark->form == 2;
  temp.documentUnnamed = mark->earliest();
  temp.id = identityOf(st);
  temp.written = int64_t(st.st_mtim.tv_sec);
  temp.thisBoot = !mark->boot.empty() && mark->boot == bootId();
  temp.replaces = replacedBy(*mark);
  temp.markedFor = mark->document;
  temp.documentWas = mark->was;
  (void)std::from_chars(mark->start.data(), mark->start.data() + mark->start.size(), temp.startTicks);
  bool more = false;
  if (temp.stage != TemporaryStage::Made && readWhole(file.get(), maxBytes, temp.bytes, more) && !more &&
      (mark->earliest() ? earlierHashText(temp.bytes) : hashText(temp.bytes)) == mark->hash)
    temp.whole = true;
  else
    temp.bytes.clear();
  return temp;
}

std::optional<OwnTemporary> ownTemporaryIn(int dir, const std::string& path, const std::string& document,
                                           size_t maxBytes) {
  return ownTemporaryIf(dir, path, document, maxBytes,
                        [&](const Mark& mark) { return mark.earliest() || markedFor(mark, document); });
}

// What the file at `path` is as a temporary of the document `document`:
// the program's own (ownTemporary); marked for it but not provably the
// user's alone (another user's, one others may write, one with a second
// name); marked for another document, or by an earlier version (whose mark
// names none); with a mark of no form this version knows (a later
// version's: left to it); with no mark at all, on a disk that keeps marks
// (Unmarked) or one that keeps none (MarksNotKept); or no regular file (None).
enum class TemporaryKind { Own, NotProven, OtherDocument, EarlierMark, UnknownMark, Unmarked, MarksNotKept, None };

// A save's mark found on the document at its name, as cleared: the save
// was stopped after its new file took the name, before its mark went.
struct DocumentMark {
  long long pid = 0;      // the save's process (0: its mark does not tell)
  int64_t written = 0;    // the file's last write, seconds since 1970
  bool modeGiven = false; // the mode its mark keeps was given back
  // The file that save was to replace at the name (its device and inode),
  // as its mark records it.
  std::optional<FileIdentity> replaces;
};

TemporaryKind kindOfTemporaryIn(int dir, const std::string& path, const std::string& document) {
  const Descriptor file = opened(dir, path);
  struct stat st {};
  if (!file.ok() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return TemporaryKind::None;
  if (::fgetxattr(file.get(), kTemporaryAttribute, nullptr, 0) < 0)
    return errno == ENOTSUP || errno == EOPNOTSUPP ? TemporaryKind::MarksNotKept : TemporaryKind::Unmarked;
  const std::optional<Mark> mark = markOn(file.get());
  if (!mark) return TemporaryKind::UnknownMark;
  // An earlier version's mark names no document.
  if (mark->earliest()) return TemporaryKind::EarlierMark;
  if (!markedFor(*mark, document)) return TemporaryKind::OtherDocument;
  return provenOwn(dir, st, *mark, document) ? TemporaryKind::Own : TemporaryKind::NotProven;
}

// The document's file the mark on the file at `path` (in the folder open as
// `dir`) records its write was to replace; none where it records none.
std::optional<FileIdentity> replacedMarkedOn(int dir, const std::string& path) {
  const Descriptor file = opened(dir, path);
  const std::optional<Mark> mark = file.ok() ? markOn(file.get()) : std::nullopt;
  return mark ? replacedBy(*mark) : std::nullopt;
}

bool temporaryWriterGoneIn(int dir, const std::string& path, long long pid) {
  if (pid <= 0 || pid > INT_MAX) return true;
  const Descriptor file = opened(dir, path);
  const std::optional<Mark> mark = file.ok() ? markOn(file.get()) : std::nullopt;
  // Its maker's start and boot: the very process, and no other of its number.
  if (mark && !mark->earliest() && !mark->boot.empty() && mark->boot != "-" && mark->start != "-") {
    if (mark->boot != bootId()) return true;
    return startTicks(pid) != mark->start;
  }
  // No such mark: a process of its number that runs, and started before the
  // file was last written.
  const bool runs = pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
  if (!runs) return true;
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, path).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const std::optional<int64_t> started = startSeconds(pid);
  return started && *started > int64_t(st.st_mtim.tv_sec);
}

void removeOwnTemporaryIn(int dir, const std::string& path, const OwnTemporary& temp) {
  // The test seam's FailAt::Remove refuses it, as a folder made read-only does.
  if (testing::writeSeams().fails(testing::FailAt::Remove)) return;
  (void)removeOwnFile(dir, nameFor(dir, path), temp.id);
}

// Clears the mark of an unfinished save from the file at `document` (named
// in the folder open as `dir`, no link followed), the user's own, which has
// taken the document's name: it is the document.  A mark for this document
// that keeps the mode the file was to take with the name gives it that mode
// first.  Best effort; nothing when the file carries no mark.
std::optional<DocumentMark> clearDocumentMarkIn(int dir, const std::string& document) {
  const Descriptor file = opened(dir, document);
  struct stat st {};
  if (!file.ok() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      ::fgetxattr(file.get(), kTemporaryAttribute, nullptr, 0) < 0)
    return std::nullopt;
  DocumentMark found;
  found.written = int64_t(st.st_mtim.tv_sec);
  if (const std::optional<Mark> mark = markOn(file.get()); mark && !mark->earliest() &&
      // For this document; or the very file that save marked, the document
      // renamed since: its inode and its birth, where the disk tells one (an
      // inode number alone is given again to a file made after).
      (markedFor(*mark, document) || (mark->born != "0" && markedFile(*mark, file.get(), st)))) {
    long long pid = 0;
    if (std::from_chars(mark->pid.data(), mark->pid.data() + mark->pid.size(), pid).ptr ==
        mark->pid.data() + mark->pid.size())
      found.pid = pid;
    // Stopped before it took the mode it was to have at the name: given now.
    if (mark->mode && (st.st_mode & 07777) != *mark->mode)
      found.modeGiven = modeTo(file.get(), *mark->mode & 0777) == 0;
    found.replaces = replacedBy(*mark);
  }
  (void)unmarkTemporary(file.get());
  return found;
}

// The temporary at `path` (in the folder open as `dir`), named for another
// document's name, as the program's own for the document `document`, which
// holds bytes of the fingerprint `holds`: only where its mark records that
// very fingerprint as what the file it was to replace held (the document
// renamed since), and no file stands at the name the mark gives in this
// folder.
std::optional<OwnTemporary> renamedDocumentsTemporaryIn(int dir, const std::string& path, const std::string& document,
                                                        uint64_t holds, size_t maxBytes) {
  return ownTemporaryIf(dir, path, document, maxBytes, [&](const Mark& mark) {
    struct stat st {};
    return !mark.earliest() && mark.was == holds && !markedFor(mark, document) &&
           ::fstatat(dir, fileNameOf(mark.document).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  });
}

}  // namespace

std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes) {
  return ownTemporaryIn(AT_FDCWD, path, document, maxBytes);
}

bool temporaryWriterGone(const std::string& path, long long pid) { return temporaryWriterGoneIn(AT_FDCWD, path, pid); }

void removeOwnTemporary(const std::string& path, const OwnTemporary& temp) {
  const Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) removeOwnTemporaryIn(folder.get(), path, temp);
}

// ---- The temporary's name, the other version's name, and the leftovers of plain writes

namespace {
constexpr size_t kNameStemBytes = 40;
constexpr std::string_view kTempMark = ".vzt";

std::string stemOf(const std::string& fileName) { return cutToBytes(fileName, kNameStemBytes); }

// The names (as paths in `folder`) in the folder open as `dir` of
// temporaries of writes whose process no longer runs (temporaryWriterGone:
// never told by the number alone) that `take` takes, given the stem the
// temporaries of the file `fileName` have.
using TakeName = std::function<bool(const TemporaryName& name, const std::string& stem)>;
std::vector<std::string> namesBesideIn(int dir, const std::string& folder, const std::string& fileName,
                                       const TakeName& take) {
  std::vector<std::string> found;
  const std::string stem = stemOf(fileName);
  for (const std::string& name : namesIn(dir)) {
    const auto parts = temporaryNameOf(name);
    if (parts && take(*parts, stem) && temporaryWriterGoneIn(dir, joinedPath(folder, name), parts->pid))
      found.push_back(joinedPath(folder, name));
  }
  return found;
}
std::vector<std::string> namesBeside(const std::string& path, const TakeName& take) {
  const std::string target = resolvedPath(path);
  const std::string folder = folderOf(target);
  const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.ok() ? namesBesideIn(dir.get(), folder, fileNameOf(target), take) : std::vector<std::string>{};
}
bool sameStem(const TemporaryName& name, const std::string& stem) { return name.stem == stem; }
// A temporary's of a file of another name: of the document renamed since,
// for all its name tells.
bool otherStem(const TemporaryName& name, const std::string& stem) { return name.stem != stem; }
}  // namespace

std::string temporaryNameStart(const std::string& fileName) {
  return "." + stemOf(fileName) + "." + std::to_string(::getpid()) + std::string(kTempMark);
}

bool TemporaryName::isFor(const std::string& fileName) const { return stem == stemOf(fileName); }

std::optional<TemporaryName> temporaryNameOf(const std::string& name) {
  // "." + stem + "." + pid + ".vzt" + counter
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return std::nullopt;
  const size_t dot = name.rfind('.', mark - 1);
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const auto pid = numberInName(std::string_view(name).substr(dot + 1, mark - dot - 1));
  const auto counter = numberInName(std::string_view(name).substr(mark + kTempMark.size()), kNameNumberDigits);
  if (!pid || !counter) return std::nullopt;
  return TemporaryName{name.substr(1, dot - 1), *pid, *counter};
}

std::vector<std::string> leftoverTemporaryNames(const std::string& path) {
  return namesBeside(path, sameStem);
}

void removeLeftoverTemporaries(const HeldFolder& folder, const std::string& fileName) {
  const int dir = folder.fd();
  const std::string document = joinedPath(folder.path(), fileName);
  // Only one the program made for this very document, the user's alone
  // (ownTemporary), that holds no whole version.
  for (const std::string& left : namesBesideIn(dir, folder.path(), fileName, sameStem))
    if (const auto own = ownTemporaryIn(dir, left, document, kLeftoverReadMax); own && !own->whole)
      removeOwnTemporaryIn(dir, left, *own);
}

void removeLeftoverTemporaries(const std::string& path) {
  const std::string target = resolvedPath(path);
  if (const FolderHold hold = holdFolder(folderOf(target)); hold.folder.held())
    removeLeftoverTemporaries(hold.folder, fileNameOf(target));
}

namespace {

// Whether the stopped write that left `a` came before the one that left
// `b`, as their marks record it: an earlier boot of the computer before
// this one, an earlier process of this boot before a later one, and the
// same process's temporaries in the order of their counters.  Nothing is
// told from the files' times.  None: not to be told (two earlier boots).
std::optional<bool> cameBefore(const LeftoverTemporary& a, const LeftoverTemporary& b) {
  if (a.temp.thisBoot != b.temp.thisBoot) return !a.temp.thisBoot;
  if (!a.temp.thisBoot || a.temp.startTicks == 0 || b.temp.startTicks == 0) return std::nullopt;
  if (a.temp.startTicks != b.temp.startTicks) return a.temp.startTicks < b.temp.startTicks;
  const auto x = temporaryNameOf(fileNameOf(a.path)), y = temporaryNameOf(fileNameOf(b.path));
  if (!x || !y || x->pid != y->pid) return std::nullopt;
  return x->counter < y->counter;
}

// The empty files a write on a disk without the swap makes at the other
// version's name of `target` before the file there goes aside to it, where
// a stop left them: the user's own, with one name and nothing in them.
void removePlaceholdersIn(int dir, const std::string& target) {
  const std::string document = fileNameOf(target);
  std::vector<std::pair<std::string, FileIdentity>> empty;
  for (const std::string& name : namesIn(dir)) {
    struct stat st {};
    if (isOtherVersionName(name, document) && ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 && st.st_size == 0)
      empty.emplace_back(name, identityOf(st));
  }
  for (const auto& [name, id] : empty) (void)removeOwnFile(dir, name, id);
}


// Once the whole new file of a stopped write, `standing`, has the name of
// `target` (in the folder open as `dir`), the file that write moved off the
// name to its other version's name goes: the user's own, with one name,
// that either holds just what now stands at the name or is, by the mark of
// that write, the very file it was to replace (`replaced`).
void removeVersionsTakenOver(int dir, const std::string& target, const std::optional<FileIdentity>& replaced,
                             const std::string& standing) {
  const std::string name = fileNameOf(target);
  std::vector<std::pair<std::string, FileIdentity>> older;
  for (const std::string& other : namesIn(dir)) {
    struct stat st {};
    if (!isOtherVersionName(other, name) || ::fstatat(dir, other.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
      continue;
    FileIdentity id = identityOf(st);
    id.bornNs = bornAt(dir, other);
    const bool wasReplaced = replaced && isReplacedFile(*replaced, id);
    if (!wasReplaced && st.st_size != int64_t(standing.size())) continue;
    if (!wasReplaced) {
      const Descriptor file = opened(dir, other);
      std::string bytes;
      bool more = false;
      if (!file.ok() || !readWhole(file.get(), standing.size(), bytes, more) || more || bytes != standing)
        continue;
    }
    older.emplace_back(other, id);
  }
  for (const auto& [other, id] : older) (void)removeOwnFile(dir, other, id);
}
}  // namespace

StoppedWritesTidied tidyStoppedWrites(const HeldFolder& folder, const std::string& path, size_t maxBytes,
                                      StoppedWrites how) {
  StoppedWritesTidied out;
  const int dir = folder.fd();
  const std::string name = fileNameOf(path);
  const std::string target = joinedPath(folder.path(), name);
  // The file at the name, left marked by a write stopped after it took the
  // name: its mark goes, the mode it keeps given first.
  const std::optional<DocumentMark> stopped = clearDocumentMarkIn(dir, target);
  removePlaceholdersIn(dir, target);
  struct stat at {};
  const bool there = ::fstatat(dir, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0;
  std::optional<std::string> atName;
  auto bytesAtName = [&]() -> const std::string& {
    if (!atName) {
      const Descriptor file = opened(dir, target);
      std::string read;
      bool more = false;
      atName = file.ok() && readWhole(file.get(), maxBytes, read, more) && !more ? read : std::string();
    }
    return *atName;
  };
  auto holds = [&](const std::string& bytes) {
    return there && S_ISREG(at.st_mode) && at.st_size == int64_t(bytes.size()) && bytesAtName() == bytes;
  };
  // Puts the file at `from` in sight beside the name, under the other
  // version's name, and tells where.
  auto intoSight = [&](const std::string& from) {
    const std::string to = otherVersionName(target);
    if (renameToFreeName(dir, from, to) == 0) out.putInSight.push_back(to);
  };
  std::vector<LeftoverTemporary> whole;
  for (const std::string& left : namesBesideIn(dir, folder.path(), name, sameStem)) {
    struct stat st {};
    if (::fstatat(dir, fileNameOf(left).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A second name of the file at the name (a write stopped just after it
    // linked its new file there): the file keeps its own.
    if (there && identityOf(st).sameFile(identityOf(at))) {
      (void)removeOwnFile(dir, fileNameOf(left), identityOf(st));
      continue;
    }
    auto own = ownTemporaryIn(dir, left, target, maxBytes);
    if (!own) {
      // The file that write swapped off the name (no mark, at a temporary's
      // name of the process whose mark the file at the name carried): the
      // write meant it to go, and it goes; as does an empty one, made by a
      // write stopped before it marked it.
      const auto parts = temporaryNameOf(fileNameOf(left));
      const bool swappedOff = stopped && stopped->pid != 0 && parts && parts->pid == stopped->pid;
      if ((swappedOff || st.st_size == 0) && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1 &&
          kindOfTemporaryIn(dir, left, target) == TemporaryKind::Unmarked)
        (void)removeOwnFile(dir, fileNameOf(left), identityOf(st));
      continue;
    }
    // Cut off while written, or the name's very bytes: it holds nothing more.
    if (!own->whole || holds(own->bytes)) removeOwnTemporaryIn(dir, left, *own);
    else whole.push_back({left, std::move(*own)});
  }
  // A plain write's next write: a whole one not at the name is put in sight
  // beside it, under the other version's name.
  if (how == StoppedWrites::Before) {
    for (const LeftoverTemporary& other : whole) intoSight(other.path);
    return out;
  }
  if (whole.empty()) {
    // Stopped once its new file had the name: the file it moved off the
    // name goes as well.
    if (stopped && stopped->replaces && there && S_ISREG(at.st_mode))
      removeVersionsTakenOver(dir, target, stopped->replaces, bytesAtName());
    return out;
  }
  // The latest takes the name; one it came after goes; one whose order
  // cannot be told is put in sight beside it.
  size_t latest = 0;
  for (size_t i = 1; i < whole.size(); ++i)
    if (cameBefore(whole[latest], whole[i]).value_or(false)) latest = i;
  const LeftoverTemporary taken = std::move(whole[latest]);
  whole.erase(whole.begin() + std::ptrdiff_t(latest));
  for (const LeftoverTemporary& other : whole) {
    if (cameBefore(other, taken).value_or(false)) removeOwnTemporaryIn(dir, other.path, other.temp);
    else intoSight(other.path);
  }
  const std::string from = fileNameOf(taken.path);
  const bool moved = there ? renameIn(dir, from, dir, name) == 0 : renameToFreeName(dir, from, name) == 0;
  if (!moved) return out;
  (void)clearDocumentMarkIn(dir, target);
  removeVersionsTakenOver(dir, target, taken.temp.replaces, taken.temp.bytes);
  (void)syncNow(dir);
  out.takenBack = true;
  return out;
}

StoppedWritesTidied takeStoppedWriteBack(const std::string& path, size_t maxBytes) {
  const std::string target = resolvedPath(path);
  const FolderHold hold = holdFolder(folderOf(target));
  if (!hold.folder.held()) return {};
  return tidyStoppedWrites(hold.folder, target, maxBytes, StoppedWrites::TakeBack);
}

std::string otherVersionName(const std::string& path, const std::string& kind) {
  const std::string folder = folderOf(path);
  NameParts name = partsOf(fileNameOf(path));
  if (!kind.empty()) name.extension.clear();
  const DateTime now = clock().now();
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d.%02d.%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string mark = (kind.empty() ? std::string(" (other version ") : " (" + kind + " put here ") + when;
  // Room for the mark, a number of up to three digits and the extension.
  const size_t longest = longestNameIn(folder);
  const size_t room = mark.size() + 5 + name.extension.size();
  const std::string stem = cutToBytes(name.stem, longest > room ? longest - room : 0);
  const std::string base = (path.find('/') == std::string::npos ? "" : folder + "/") + stem + mark;
  std::string aside = base + ")" + name.extension;
  struct stat st {};
  for (int n = 2; ::lstat(aside.c_str(), &st) == 0 && n < 1000; ++n)
    aside = base + " " + std::to_string(n) + ")" + name.extension;
  return aside;
}

bool isOtherVersionName(const std::string& name, const std::string& fileName) {
  // The file's stem, cut as otherVersionName cuts it, then the mark.
  const NameParts document = partsOf(fileName);
  const size_t at = name.find(" (other version ");
  return at != std::string::npos && at > 0 && document.stem.compare(0, at, name, 0, at) == 0 &&
         name.ends_with(")" + document.extension);
}

namespace {
// A file a stopped save moved aside under another version's name, as found.
struct SetAside {
  std::string path;  // where it lies
  FileIdentity id;   // as found
  // The very file the save was to replace, by the identity its mark
  // records: it alone may be removed.  Any other is only told of.
  bool proven = false;
};

// otherVersionSetAside, among the names in the folder open as `dir`, the
// file `path` its document: the very file `replaced` (proven); where none
// is, a copy of it a restore or a move made (new on the disk, with the
// write time that file had, to the nanosecond or, where the copy kept
// whole seconds alone, to the second); where the mark records no file at
// all, the one whose change time fits the save's write `written`.
std::optional<SetAside> otherVersionSetAsideIn(int dir, const std::string& path,
                                               const std::optional<FileIdentity>& replaced, int64_t written) {
  constexpr int64_t kSyncTakes = 600, kSecond = 1000000000;
  const std::string folder = folderOf(path);
  const std::string document = fileNameOf(path);
  std::vector<SetAside> others;
  for (const std::string& name : namesIn(dir)) {
    struct stat st {};
    if (!isOtherVersionName(name, document) || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    SetAside aside{joinedPath(folder, name), identityOf(st)};
    aside.id.bornNs = bornAt(dir, name);
    if (replaced && isReplacedFile(*replaced, aside.id)) {
      aside.proven = true;
      return aside;
    }
    others.push_back(std::move(aside));
  }
  std::sort(others.begin(), others.end(), [](const SetAside& a, const SetAside& b) { return a.path < b.path; });
  auto fits = [&](const SetAside& aside) {
    if (replaced) {
      const int64_t at = aside.id.modifiedNs;
      return at == replaced->modifiedNs || (at % kSecond == 0 && at / kSecond == replaced->modifiedNs / kSecond);
    }
    // Renamed: its change time is the rename's.
    const int64_t renamed = aside.id.changedNs / kSecond;
    return renamed >= written - 1 && renamed <= written + kSyncTakes;
  };
  // Of those whose change time fits, the one renamed there first.
  std::optional<SetAside> found;
  for (SetAside& aside : others)
    if (fits(aside) && (!found || (!replaced && aside.id.changedNs / kSecond < found->id.changedNs / kSecond)))
      found = std::move(aside);
  return found;
}
}  // namespace

std::string otherVersionSetAside(const std::string& path, const std::optional<FileIdentity>& replaced,
                                 int64_t written) {
  const FolderHold hold = holdFolder(folderOf(path));
  if (!hold.folder.held()) return {};
  const auto aside =
      otherVersionSetAsideIn(hold.folder.fd(), joinedPath(hold.folder.path(), fileNameOf(path)), replaced, written);
  return aside ? aside->path : std::string();
}

// ---- The document's opening: a save's leftovers kept, offered or told

namespace {

// The file at `path` (named in the folder open as `dir`), as fstatat finds
// it, no link followed; none where there is none.
std::optional<struct stat> statOf(int dir, const std::string& path) {
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, path).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st;
}

// The regular file at `path` in the folder open as `dir` (no link
// followed), read whole up to `maxBytes`.
ReadResult readIn(int dir, const std::string& path, size_t maxBytes) {
  ReadResult out;
  const Descriptor file = opened(dir, path);
  struct stat st {};
  if (!file.ok()) {
    out.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    return out;
  }
  if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    out.status = ReadStatus::NotRegular;
    return out;
  }
  if (readWhole(file.get(), maxBytes, out.data, out.truncated)) out.status = ReadStatus::Ok;
  else out.data.clear();
  return out;
}

// The document at `target` in the folder open as `dir` (no link followed):
// a regular file, open (not ok where there is none such), and its stat.
struct Document {
  Descriptor file;
  struct stat st {};
  Document(int dir, const std::string& target) : file(opened(dir, target)) {
    if (file.ok() && (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))) file.reset();
  }
};

// The process a temporary's name gives; 0 where it gives none.
long long processInName(const std::string& path) {
  const auto parts = temporaryNameOf(fileNameOf(path));
  return parts ? parts->pid : 0;
}

// A second name a save stopped on its way left to the document itself (the
// new file linked at the name, its temporary's name not yet removed): the
// name goes, while it still leads to the document; the document stays.
void removeNamesOfTheDocument(int dir, const std::vector<std::string>& names, const Document& document) {
  if (!document.file.ok()) return;
  const FileIdentity id = identityOf(document.st);
  for (const std::string& name : names)
    if (const auto st = statOf(dir, name); st && identityOf(*st).sameFile(id))
      (void)removeOwnFile(dir, fileNameOf(name), id);
}

// A save on a disk without the swap first gives its new file the other
// version's name as a second name; stopped there, that second name holds the new
// version beside the document, under a name that calls it another version.
// That second name goes, while it leads to the temporary: the temporary is
// then as the save left it before that step.
void removeSecondNamesAside(int dir, const std::vector<std::string>& names, const std::string& target) {
  std::vector<std::pair<std::string, FileIdentity>> linked;
  for (const std::string& name : names)
    if (const auto st = statOf(dir, name);
        st && S_ISREG(st->st_mode) && st->st_nlink == 2 && st->st_uid == ::geteuid())
      linked.emplace_back(name, identityOf(*st));
  if (linked.empty()) return;
  for (const std::string& name : namesIn(dir)) {
    if (!isOtherVersionName(name, fileNameOf(target))) continue;
    const auto st = statOf(dir, name);
    if (!st) continue;
    for (const auto& [temp, id] : linked)
      if (identityOf(*st).sameFile(id) && statOf(dir, temp)) (void)removeOwnFile(dir, name, id);
  }
}

// Moves the file at `from` (the user's, found as `id`) into sight beside
// the document `target`, under another version's name, only while `from`
// still leads to it and that name is free: where it now lies.
std::string intoSight(int dir, const std::string& from, const FileIdentity& id, const std::string& target) {
  const auto st = statOf(dir, from);
  if (!st || !identityOf(*st).sameFile(id)) return from;
  const std::string to = otherVersionName(target);
  return renameToFreeName(dir, from, to) == 0 ? to : from;
}

// What the file at `path` (the user's, found as `st`) holds, compared with
// the document's bytes: the same bytes, or nothing at all.
bool holdsNothingNew(int dir, const std::string& path, const struct stat& st, const ReadResult& document) {
  if (st.st_size == 0) return true;
  if (document.status != ReadStatus::Ok || document.truncated || int64_t(document.data.size()) != st.st_size)
    return false;
  const ReadResult bytes = readIn(dir, path, document.data.size() + 1);
  return bytes.status == ReadStatus::Ok && !bytes.truncated && bytes.data == document.data;
}

// Whether a version of `target` kept already holds exactly `version`.
bool keptAlready(const std::string& target, std::string_view version) {
  const std::vector<uint64_t> blocks = blockHashesOf(version);
  for (const SafetyCopy& copy : keptSafetyCopies())
    if (copy.kind == CopyKind::WaitingVersion && copy.document == target && copy.copySize == int64_t(version.size()) &&
        copy.copyBlocks == blocks && readSafetyCopy(copy, version.size() + 1).data == version)
      return true;
  return false;
}

}  // namespace

namespace {

// Whether the version `own` (found at `at`) is this document's (`target`,
// in the folder open as `dir`; `document`, its bytes as read): only where
// the file at the name holds what its save was to replace (the fingerprint
// its mark recorded before the save wrote a byte) or the version itself;
// where no document stands at the name (a save stopped between its two
// renames), it is offered in the document's stead, which takes the name
// only while it is free.  Neither the path its mark names nor the file's
// identity decides it: another book copied to the very name is not the
// document the save was writing.  One whose mark names the document in
// another folder is a copy of that folder's files where that place still
// holds that document (but for one holding this very version: it reached
// it) or this very temporary's name.
enum class BookOf { This, ThatDocument, NotThis };
BookOf bookOf(const OwnTemporary& own, const std::string& at, int dir, const std::string& target,
              const ReadResult& document) {
  struct stat there {};
  if (own.folderMoved && !own.markedFor.empty()) {
    if (::lstat(own.markedFor.c_str(), &there) == 0) {
      const ReadResult held = readIn(AT_FDCWD, own.markedFor, own.bytes.size() + 1);
      if (held.status != ReadStatus::Ok || held.truncated || held.data != own.bytes) return BookOf::ThatDocument;
    }
    if (::lstat(joinedPath(folderOf(own.markedFor), fileNameOf(at)).c_str(), &there) == 0)
      return BookOf::ThatDocument;
  }
  if (::fstatat(dir, fileNameOf(target).c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
    return BookOf::This;
  if (document.status != ReadStatus::Ok || document.truncated) return BookOf::NotThis;
  if (document.data == own.bytes) return BookOf::This;
  return own.documentWas && fingerprintOf(document.data) == *own.documentWas ? BookOf::This : BookOf::NotThis;
}

}  // namespace

namespace {

// How the opening sorts a file it meets beside the document: each kind
// has one step of its own (LeftoverSorting::take).
enum class Sorted {
  Version,               // a whole version of this document's: kept, and offered
  CutOff,                // a temporary cut off while written: holds no version, goes
  NotThisBook,           // a whole version not shown to be this book's: told once
  ThatDocumentsVersion,  // a whole version of a document still at its place: told once
  OpenToOthers,          // marked for this document, not provably the user's alone
  OthersFile,            // marked for this document, another user's
  Unmarked,              // no mark, the user's own, one name
  LeftAlone,             // another document's, a later version's, or nothing
};

// A file beside the document, as sorted: its temporary's reading where it
// is one of the program's, and the document its mark names.
struct SortedFile {
  Sorted kind = Sorted::LeftAlone;
  std::optional<OwnTemporary> own;
  std::string markedFor;
  SortedFile(Sorted sorted = Sorted::LeftAlone, std::optional<OwnTemporary> temp = std::nullopt,
             std::string document = {})
      : kind(sorted), own(std::move(temp)), markedFor(std::move(document)) {}
};

// The document's opening's walk through what stopped saves left beside it
// (keepFinishedLeftovers): the document's own marks first, then each file at
// a temporary's name of it (and of the name it had before a rename), sorted
// and taken as its kind says, then the file a save set aside, then the
// versions found kept, the oldest first.  Every step is made in the
// document's folder, held (`folder`), never through a link.
class LeftoverSorting {
 public:
  LeftoverSorting(const HeldFolder& folder, const std::string& name, size_t maxBytes,
                  const SameDocument& sameDocument)
      : folder_(folder),
        dir_(folder.fd()),
        name_(name),
        target_(joinedPath(folder.path(), name)),
        maxBytes_(maxBytes),
        sameDocument_(sameDocument) {}

  Leftovers run() {
    readTheDocumentsMarks();
    const std::vector<std::string> names = namesBesideIn(dir_, folder_.path(), name_, sameStem);
    removeSecondNames(names);
    for (const std::string& left : names)
      if (const auto st = statOf(dir_, left)) take(left, *st, sort(left, *st));
    sortRenamedDocumentsNames();
    findTheFileSetAside();
    keepVersions();
    return std::move(out_);
  }

 private:
  // The file at the name is the document, whatever mark a save stopped
  // after its rename (or an earlier version of the program) left on it; a
  // save in place stopped part-way left the document torn, as its mark says.
  void readTheDocumentsMarks() {
    stopped_ = clearDocumentMarkIn(dir_, target_);
    removePlaceholdersIn(dir_, target_);
    out_.tornInPlace = writingOverLeftIn(dir_, target_, [&] { return blockHashesOf(document().data); });
    if (out_.tornInPlace && !out_.tornInPlace->torn) out_.tornInPlace.reset();
  }

  // Names a save stopped on its way left to the document itself, or to its
  // temporary under the other version's name, go.
  void removeSecondNames(const std::vector<std::string>& names) {
    const Document open(dir_, target_);
    removeNamesOfTheDocument(dir_, names, open);
    removeSecondNamesAside(dir_, names, target_);
  }

  // What the file at a temporary's name of this document (`left`, found as
  // `st`) is.
  SortedFile sort(const std::string& left, const struct stat& st) {
    if (auto own = ownTemporaryIn(dir_, left, target_, maxBytes_)) return sortOwn(left, std::move(*own));
    const bool usersOwn = S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    switch (kindOfTemporaryIn(dir_, left, target_)) {
      case TemporaryKind::NotProven: return {usersOwn ? Sorted::OpenToOthers : Sorted::OthersFile};
      // No mark: the document as it was, swapped out by a save stopped just
      // after its new file took the name (the document then still carries
      // that save's mark, and the name gives its process); a save's whose
      // mark a copy (cp -r, rsync -a, a plain tar, a sync tool) or the disk
      // dropped; or one a save made and was stopped before it marked it.
      // Whatever names it has: a snapshot of the folder made with hard
      // links (`cp -al`) gives it one in each, and it is told through each.
      case TemporaryKind::Unmarked:
      case TemporaryKind::MarksNotKept:
        return {usersOwn ? Sorted::Unmarked : Sorted::LeftAlone};
      default: return {};  // another document's, or a later version's: left to it
    }
  }

  // A temporary of the program's own for this document: a version of it
  // only where it is whole, and this book's.
  SortedFile sortOwn(const std::string& left, OwnTemporary own) {
    if (!own.whole || own.bytes.empty())
      // Cut off while it was written: it holds no version.  One an earlier
      // version marked may be a document a finished save swapped out.
      return {own.documentUnnamed ? Sorted::LeftAlone : Sorted::CutOff, std::move(own)};
    // An earlier version's mark names no document: the version is looked
    // at beside the document first, and taken only as one of its own.
    if (own.documentUnnamed &&
        (document().status != ReadStatus::Ok || !sameDocument_ || !sameDocument_(own.bytes, document().data)))
      return {Sorted::NotThisBook};
    if (!own.earlierMark) switch (bookOf(own, left, dir_, target_, document())) {
        case BookOf::This: break;
        case BookOf::ThatDocument: return {Sorted::ThatDocumentsVersion, std::nullopt, own.markedFor};
        case BookOf::NotThis: return {Sorted::NotThisBook, std::nullopt, own.markedFor};
      }
    return {Sorted::Version, std::move(own)};
  }

  void take(const std::string& left, const struct stat& st, SortedFile sorted) {
    using What = LeftoverFound::What;
    switch (sorted.kind) {
      case Sorted::Version: finished_.push_back({left, std::move(*sorted.own)}); break;
      case Sorted::CutOff: removeOwnTemporaryIn(dir_, left, *sorted.own); break;
      case Sorted::NotThisBook: foundOnce(What::NotThisBook, left, st, std::move(sorted.markedFor)); break;
      case Sorted::ThatDocumentsVersion:
        foundOnce(What::ThatDocumentsVersion, left, st, std::move(sorted.markedFor));
        break;
      case Sorted::OpenToOthers: {
        // Put in sight, where the user may see what it holds (its mark read
        // first, while it is at the name it was found at).
        auto replaced = replacedMarkedOn(dir_, left);
        found(What::OpenToOthers, intoSight(dir_, left, identityOf(st), target_), st, std::move(replaced));
        break;
      }
      case Sorted::OthersFile:
        // Left as it is, told once.
        if (leftoverTold(left, identityOf(st))) break;
        found(What::OthersFile, left, st, replacedMarkedOn(dir_, left));
        rememberLeftoverTold(left, identityOf(st));
        break;
      case Sorted::Unmarked: takeUnmarked(left, st, true, target_); break;
      case Sorted::LeftAlone: break;
    }
  }

  // A file with no mark at a temporary's name, the user's own with one
  // name: removed where it holds nothing the document does not; else, where
  // it is the file a save stopped just after its new file took the name
  // moved off it (a temporary's name of that save's process), put in sight
  // and told as the document as it was; any other at a name of this
  // document's whose writer has ended (`ours`: a save's whose marks a copy
  // or the disk dropped, or one stopped before it marked it) is put in
  // sight and told, never left hidden (where the temporaries' names cannot
  // hold the document's whole name, told once where it lies).
  // `namedFor`: the file whose other version's name it is put in sight
  // under (this document; or, for one named for a document of another name
  // gone from this folder, that one: this document renamed, or another).
  void takeUnmarked(const std::string& at, const struct stat& st, bool ours, const std::string& namedFor) {
    using What = LeftoverFound::What;
    const bool previous = stopped_ && stopped_->pid != 0 && processInName(at) == stopped_->pid;
    if (!previous && !ours) return;
    if (holdsNothingNew(dir_, at, st, document())) return remove(at, st);
    if (previous) return found(What::Previous, intoSight(dir_, at, identityOf(st), target_), st);
    const bool nameWhole = name_.size() <= 40;  // the temporaries' names hold all of it
    if (!nameWhole) return foundOnce(What::Unmarked, at, st);
    const std::string inSight = intoSight(dir_, at, identityOf(st), namedFor);
    if (inSight != at) shareLikeTheDocument(inSight, st);
    found(What::Unmarked, inSight, st);
  }

  // In sight, a file is as open to those the document is shared with as the
  // document (a save's temporary is the user's alone until it takes the
  // name): an office's colleague sees it too.  `st`: the file as found.
  void shareLikeTheDocument(const std::string& inSight, const struct stat& st) {
    const Document open(dir_, target_);
    if (!open.file.ok()) return;
    const Descriptor file = opened(dir_, inSight);
    struct stat now {};
    if (!file.ok() || ::fstat(file.get(), &now) != 0 || !identityOf(now).sameFile(identityOf(st))) return;
    if (now.st_gid != open.st.st_gid) (void)ownerTo(file.get(), unsigned(-1), unsigned(open.st.st_gid));
    (void)modeTo(file.get(), unsigned((now.st_mode | (open.st.st_mode & 0066)) & 0666));
  }

  // The document renamed since a save of it was stopped: that save's
  // temporary, named for the name it had then, is known by its mark (the
  // document holds what the file it was to replace held) and kept as its
  // version; the file a save stopped after its swap moved off the name
  // lies under a temporary's name of that save's process.  Any other is
  // another document's, left to it.
  void sortRenamedDocumentsNames() {
    const Document open(dir_, target_);
    if (!open.file.ok()) return;
    const std::vector<std::string> others = namesBesideIn(dir_, folder_.path(), name_, otherStem);
    // A name of the document itself, given by a save stopped after its link.
    removeNamesOfTheDocument(dir_, others, open);
    const ReadResult& bytes = document();
    const std::optional<uint64_t> holds = bytes.status == ReadStatus::Ok && !bytes.truncated
                                              ? std::optional(fingerprintOf(bytes.data))
                                              : std::nullopt;
    for (const std::string& other : others) {
      if (auto own = holds ? renamedDocumentsTemporaryIn(dir_, other, target_, *holds, maxBytes_) : std::nullopt) {
        if (own->whole && !own->bytes.empty()) finished_.push_back({other, std::move(*own)});
        continue;
      }
      const auto st = statOf(dir_, other);
      const TemporaryKind kind = kindOfTemporaryIn(dir_, other, target_);
      if (!st || !S_ISREG(st->st_mode) || st->st_uid != ::geteuid() || st->st_nlink != 1 ||
          (kind != TemporaryKind::Unmarked && kind != TemporaryKind::MarksNotKept))
        continue;
      // One with no mark, named whole for a document gone from this folder
      // (this one renamed since, for all a copy that dropped its mark
      // tells), is put in sight under that name's other version's.
      const auto parts = temporaryNameOf(fileNameOf(other));
      const bool nameGone = parts && parts->stem.size() < 40 && !statOf(dir_, parts->stem);
      takeUnmarked(other, *st, nameGone, nameGone ? joinedPath(folder_.path(), parts->stem) : target_);
    }
  }

  // A save stopped after its new file took the name, on a disk without the
  // swap, moved the document's file aside under another version's name:
  // the very file its mark records as the one it was to replace, removed
  // where it holds nothing the document does not; a copy of it (the folder
  // restored since) is told, never removed.
  void findTheFileSetAside() {
    if (!stopped_ || stopped_->pid == 0 || !stopped_->replaces) return;
    const auto aside = otherVersionSetAsideIn(dir_, target_, stopped_->replaces, stopped_->written);
    if (!aside) return;
    const auto st = statOf(dir_, aside->path);
    if (!st || !identityOf(*st).sameFile(aside->id) || toldAlready(aside->path)) return;
    if (aside->proven && holdsNothingNew(dir_, aside->path, *st, document())) remove(aside->path, *st);
    else found(LeftoverFound::What::Previous, aside->path, *st);
  }

  // Every whole version found becomes a version of the document, kept for
  // its offer: the oldest first, so that the newest is kept last.
  void keepVersions() {
    std::sort(finished_.begin(), finished_.end(), [](const LeftoverTemporary& a, const LeftoverTemporary& b) {
      return std::pair(a.temp.id.modifiedNs, a.path) < std::pair(b.temp.id.modifiedNs, b.path);
    });
    for (const LeftoverTemporary& left : finished_) keepVersion(left);
  }

  void keepVersion(const LeftoverTemporary& left) {
    // Kept and offered at an opening that could not remove its name (a
    // folder that became read-only): never kept again.
    if (leftoverTold(left.path, left.temp.id)) return;
    const std::string& version = left.temp.bytes;
    const ReadResult& bytes = document();
    // The document holds it, or it is kept already (its name could not go
    // at an earlier opening): it goes, and is never kept twice.
    if ((bytes.status == ReadStatus::Ok && !bytes.truncated && bytes.data == version) ||
        keptAlready(target_, version))
      return removeOwnTemporaryIn(dir_, left.path, left.temp);
    // What the file holds now, so that the version is told from it.
    const Document open(dir_, target_);
    const FileState now = open.file.ok() ? fileStateOf(open.file.get()) : FileState{};
    // Dated when its save wrote it, and told as what it is.
    const LeftAs how = leftAs(left.temp);
    const KeptCopy kept = keepSafetyCopy(target_, now, version, CopyKind::WaitingVersion, left.temp.written, false,
                                         how, folder_.identity());
    if (!kept.copy) {
      out_.notKept.insert(out_.notKept.begin(), offeredWhereItLies(left, now, how));
      return;
    }
    // As a run that has ended leaves it: offered until the user lets it go.
    setSafetyCopyAside(*kept.copy);
    removeOwnTemporaryIn(dir_, left.path, left.temp);
    if (const auto st = statOf(dir_, left.path); st && identityOf(*st).sameFile(left.temp.id))
      rememberLeftoverTold(left.path, left.temp.id);
  }

  static LeftAs leftAs(const OwnTemporary& temp) {
    LeftAs how;
    how.earlierMark = temp.earlierMark;
    how.copied = temp.copied;
    how.moved = temp.folderMoved;
    how.renamed = temp.documentRenamed;
    how.replaced = temp.replaces;
    return how;
  }

  // A version that could not be kept (a full disk) is offered from where its
  // save left it.
  SafetyCopy offeredWhereItLies(const LeftoverTemporary& left, const FileState& now, const LeftAs& how) const {
    SafetyCopy there;
    there.kind = CopyKind::WaitingVersion;
    there.path = there.leftAt = left.path;
    there.leftFile = left.temp.id;
    there.document = target_;
    there.started = now;
    there.made = there.saved = left.temp.written;
    there.left = how;
    there.copySize = int64_t(left.temp.bytes.size());
    there.copyBlocks = blockHashesOf(left.temp.bytes);
    return there;
  }

  // The document's bytes, read once, when a step first asks.
  const ReadResult& document() {
    if (!documentBytes_) documentBytes_ = readIn(dir_, target_, maxBytes_);
    return *documentBytes_;
  }

  void found(LeftoverFound::What what, const std::string& at, const struct stat& st,
             std::optional<FileIdentity> replaced = std::nullopt, std::string markedFor = {}) {
    out_.found.push_back({what, at, int64_t(st.st_mtim.tv_sec), std::move(replaced), std::move(markedFor)});
  }
  // Found and left where it lies, told once.
  void foundOnce(LeftoverFound::What what, const std::string& at, const struct stat& st, std::string markedFor = {}) {
    if (leftoverTold(at, identityOf(st))) return;
    found(what, at, st, std::nullopt, std::move(markedFor));
    rememberLeftoverTold(at, identityOf(st));
  }
  bool toldAlready(const std::string& at) const {
    return std::any_of(out_.found.begin(), out_.found.end(), [&](const LeftoverFound& f) { return f.path == at; });
  }
  void remove(const std::string& at, const struct stat& st) {
    OwnTemporary seen;
    seen.id = identityOf(st);
    removeOwnTemporaryIn(dir_, at, seen);
  }

  const HeldFolder& folder_;
  const int dir_;
  const std::string name_, target_;
  const size_t maxBytes_;
  const SameDocument& sameDocument_;
  std::optional<DocumentMark> stopped_;
  std::optional<ReadResult> documentBytes_;
  std::vector<LeftoverTemporary> finished_;
  Leftovers out_;
};

}  // namespace

Leftovers keepFinishedLeftovers(const std::string& path, size_t maxBytes, const SameDocument& sameDocument) {
  // The document's folder, held: every look, read, removal and rename is
  // made in it, never through a link, so that a folder renamed or given to
  // a link meanwhile sends none of them elsewhere.
  const std::string resolved = resolvedPath(path);
  const FolderHold hold = holdFolder(folderOf(resolved));
  if (!hold.folder.held()) return {};
  return LeftoverSorting(hold.folder, fileNameOf(resolved), maxBytes, sameDocument).run();
}

}  // namespace platform
