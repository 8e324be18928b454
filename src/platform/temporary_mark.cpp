#include "platform/temporary_mark.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/held_folder.h"
#include "platform/record_lines.h"
#include "platform/xxhash_inline.h"

namespace platform {
using namespace stopped;

// ---- The temporary's mark, and what proves a file the user's own unfinished save
namespace {
using recordlines::hexDigits;
using recordlines::line;
using recordlines::number;
using recordlines::numbers;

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

}  // namespace

std::string stopped::hashText(std::string_view bytes) {
  const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  char digits[33];
  std::snprintf(digits, sizeof digits, "%016llx%016llx", static_cast<unsigned long long>(h.high64),
                static_cast<unsigned long long>(h.low64));
  return digits;
}

namespace {
std::string earlierHashText(std::string_view bytes) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
  return digits;
}

using Mark = TemporaryMark;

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
      const auto n = line(text, "replaces", replaces) ? numbers(replaces, 4) : std::nullopt;
      if (!n) return std::nullopt;
      FileIdentity id{(*n)[0], (*n)[1]};
      id.modifiedNs = int64_t((*n)[2]);
      id.bornNs = int64_t((*n)[3]);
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
bool usersAlone(const struct stat& st) { return soleOwnFile(st) && (st.st_mode & 022) == 0; }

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
  if (!soleOwnFile(st) || mark.earliest() ||
      mark.stage != TemporaryStage::Synced || !mark.mode)
    return false;
  const mode_t open = st.st_mode & 022;
  if ((open & ~*mark.mode) != 0) return false;
  struct stat now {};
  if (::fstatat(dir, nameFor(dir, document).c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(now.st_mode) && (now.st_mode & open) == open && (!(open & S_IWGRP) || now.st_gid == st.st_gid);
}

// Whether the file open as `fd` (`st` its status) is the one `mark` was put
// on: the inode and the birth it records.
bool markedFile(const Mark& mark, int fd, const struct stat& st) {
  return mark.inode == std::to_string(uint64_t(st.st_ino)) && mark.born == std::to_string(bornOf(fd));
}

// The birth of the file `name` in the folder open as `dir` (`flags`:
// statx's), in nanoseconds since 1970; 0 where the disk does not tell.
int64_t bornIn(int dir, const char* name, int flags) {
  struct statx stx {};
  if (::statx(dir, name, flags, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME)) return 0;
  return int64_t(stx.stx_btime.tv_sec) * 1000000000 + int64_t(stx.stx_btime.tv_nsec);
}
}  // namespace

Descriptor stopped::opened(int dir, const std::string& path) {
  return Descriptor(::openat(dir, nameFor(dir, path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

ReadResult stopped::readIn(int dir, const std::string& path, size_t maxBytes) {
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

bool stopped::soleOwnFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

int64_t stopped::bornOf(int fd) { return bornIn(fd, "", AT_EMPTY_PATH); }
int64_t bornAt(int dir, const std::string& name) { return bornIn(dir, name.c_str(), AT_SYMLINK_NOFOLLOW); }

std::optional<TemporaryMark> temporaryMarkOf(std::string_view text) { return markOf(text); }
std::string temporaryMarkText(const TemporaryMark& mark) { return markText(mark); }

void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data,
                   std::optional<mode_t> mode, const FileIdentity* replaces, std::optional<uint64_t> was) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  Mark m;
  m.stage = stage;
  m.inode = std::to_string(uint64_t(st.st_ino));
  m.born = std::to_string(bornOf(fd));
  m.pid = std::to_string(::getpid());
  m.start = processStartTicks(::getpid());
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
  temp.replaces = mark->replaces;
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
}  // namespace

std::optional<OwnTemporary> stopped::ownTemporaryIn(int dir, const std::string& path, const std::string& document,
                                           size_t maxBytes) {
  return ownTemporaryIf(dir, path, document, maxBytes,
                        [&](const Mark& mark) { return mark.earliest() || markedFor(mark, document); });
}

TemporaryKind stopped::kindOfTemporaryIn(int dir, const std::string& path, const std::string& document) {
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

std::optional<FileIdentity> stopped::replacedMarkedOn(int dir, const std::string& path) {
  const Descriptor file = opened(dir, path);
  const std::optional<Mark> mark = file.ok() ? markOn(file.get()) : std::nullopt;
  return mark ? mark->replaces : std::nullopt;
}

bool stopped::temporaryWriterGoneIn(int dir, const std::string& path, long long pid) {
  if (pid <= 0 || pid > INT_MAX) return true;
  const Descriptor file = opened(dir, path);
  const std::optional<Mark> mark = file.ok() ? markOn(file.get()) : std::nullopt;
  // Its maker's start and boot: the very process, and no other of its number.
  if (mark && !mark->earliest() && !mark->boot.empty() && mark->boot != "-" && mark->start != "-") {
    if (mark->boot != bootId()) return true;
    return processStartTicks(pid) != mark->start;
  }
  // No such mark: a process of its number that runs, and started before the
  // file was last written.
  const bool runs = pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
  if (!runs) return true;
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, path).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const std::optional<int64_t> started = processStartSeconds(pid);
  return started && *started > int64_t(st.st_mtim.tv_sec);
}

std::optional<DocumentMark> stopped::clearDocumentMarkIn(int dir, const std::string& document) {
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
      (void)modeTo(file.get(), *mark->mode & 0777);
    found.replaces = mark->replaces;
  }
  (void)unmarkTemporary(file.get());
  return found;
}

std::optional<OwnTemporary> stopped::renamedDocumentsTemporaryIn(int dir, const std::string& path,
                                                                 const std::string& document, uint64_t holds,
                                                                 size_t maxBytes) {
  return ownTemporaryIf(dir, path, document, maxBytes, [&](const Mark& mark) {
    struct stat st {};
    return !mark.earliest() && mark.was == holds && !markedFor(mark, document) &&
           ::fstatat(dir, fileNameOf(mark.document).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
  });
}

std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes) {
  return ownTemporaryIn(AT_FDCWD, path, document, maxBytes);
}

void removeOwnTemporary(const std::string& path, const OwnTemporary& temp) {
  const Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) (void)removeOwnName(folder.get(), path, temp.id);
}

// ---- The temporary's name, and the leftovers of plain writes

namespace {
constexpr size_t kNameStemBytes = 40;
constexpr std::string_view kTempMark = ".vzt";

std::string stemOf(const std::string& fileName) { return cutToBytes(fileName, kNameStemBytes); }
}  // namespace

std::string stopped::numberedNameStart(const std::string& fileName, std::string_view mark) {
  return "." + stemOf(fileName) + "." + std::to_string(::getpid()) + std::string(mark);
}

std::optional<TemporaryName> stopped::numberedNameOf(const std::string& name, std::string_view mark) {
  if (name.size() < 2 || name[0] != '.') return std::nullopt;
  const size_t at = name.rfind(mark);
  if (at == std::string::npos || at == 0) return std::nullopt;
  const size_t dot = name.rfind('.', at - 1);
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const auto pid = numberInName(std::string_view(name).substr(dot + 1, at - dot - 1));
  const auto counter = numberInName(std::string_view(name).substr(at + mark.size()), kNameNumberDigits);
  if (!pid || !counter) return std::nullopt;
  return TemporaryName{name.substr(1, dot - 1), *pid, *counter};
}

std::string temporaryNameStart(const std::string& fileName) { return numberedNameStart(fileName, kTempMark); }

bool TemporaryName::isFor(const std::string& fileName) const { return stem == stemOf(fileName); }

std::optional<TemporaryName> temporaryNameOf(const std::string& name) { return numberedNameOf(name, kTempMark); }

}  // namespace platform
