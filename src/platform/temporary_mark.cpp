#include "platform/temporary_mark.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <xxhash.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

#include "platform/file_steps.h"
#include "platform/held_folder.h"

namespace platform {
namespace {
// The mark, in lines: its head, the stage, the file's inode and birth, the
// process that made it (its number, its start in the computer's ticks since
// boot, and the boot's id), the mode it takes with the name (where it is
// given one), the hash of its bytes (written or synced only), then the
// document to the end:
//   vazoduzaz-ave temporary 3
//   stage synced
//   inode 1234
//   born 1765000000123456789
//   process 4242 1234567 5d1f0c2e-8a61-4b0e-9f3c-2a7d6e4b1c90
//   mode 644
//   replaces 2049 5678
//   bytes 0123456789abcdef0123456789abcdef
//   document /home/ann/Books 2021.cx10
// The mode is in octal; "replaces" gives the device and inode of the
// document's file it is to replace (none: no file stood there).  The form before ("temporary 2") had no process and
// no mode lines.  An earlier version still marked its temporaries "<stage
// digit><16 digits of the bytes' 64-bit hash>/<a seal of 64 digits>"; such
// a mark is known by its hash alone, the seal's key being no longer kept.
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";
constexpr std::string_view kHead = "vazoduzaz-ave temporary 3\n";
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

bool hexDigits(std::string_view text, size_t count) {
  return text.size() == count && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Takes the line "<word> <value>" off the front of `text`.
bool line(std::string_view& text, std::string_view word, std::string_view& value) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos || text.substr(0, word.size()) != word || text.size() <= word.size() ||
      text[word.size()] != ' ')
    return false;
  value = text.substr(word.size() + 1, end - word.size() - 1);
  text.remove_prefix(end + 1);
  return true;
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
//   vazoduzaz-ave writing over 1
//   started 1765000000
//   was <32 hexadecimal digits>
//   becomes <32 hexadecimal digits>
// each hash the XXH3-128 of the blocks' hashes, as FileState keeps them.
constexpr const char* kWritingOverAttribute = "user.vazoduzaz-ave.writing-over";
constexpr std::string_view kWritingOverHead = "vazoduzaz-ave writing over 1\n";

std::string blocksHash(const std::vector<uint64_t>& blocks) {
  return hashText(std::string_view(reinterpret_cast<const char*>(blocks.data()), blocks.size() * sizeof(uint64_t)));
}

// What a mark says.
struct Mark {
  TemporaryStage stage = TemporaryStage::Made;
  std::string inode, born, hash, document;
  // The process that made it: its number, start and boot (empty in a mark
  // of an earlier form).
  std::string pid, start, boot;
  std::optional<mode_t> mode;
  std::string replaces;  // "<device> <inode>", or empty
  bool earlier = false;  // the earliest form: no document named
  bool second = false;   // the form before this one
};

std::string markText(const Mark& m) {
  std::string text(kHead);
  text += "stage " + std::string(kStageWord[int(m.stage)]) + "\ninode " + m.inode + "\nborn " + m.born + "\n";
  text += "process " + m.pid + " " + m.start + " " + m.boot + "\n";
  if (m.mode) {
    char octal[16];
    std::snprintf(octal, sizeof octal, "%o", unsigned(*m.mode & 07777));
    text += "mode " + std::string(octal) + "\n";
  }
  if (!m.replaces.empty()) text += "replaces " + m.replaces + "\n";
  if (m.stage != TemporaryStage::Made) text += "bytes " + m.hash + "\n";
  return text + "document " + m.document;
}

std::optional<Mark> earlierMark(std::string_view text) {
  const size_t slash = text.find('/');
  if (slash == std::string_view::npos || !hexDigits(text.substr(slash + 1), 64)) return std::nullopt;
  Mark m;
  m.earlier = true;
  if (slash == 1 && text[0] == '1') return m;  // only made
  if (slash != 17 || (text[0] != '2' && text[0] != '3') || !hexDigits(text.substr(1, 16), 16)) return std::nullopt;
  m.stage = text[0] == '2' ? TemporaryStage::Written : TemporaryStage::Synced;
  m.hash = std::string(text.substr(1, 16));
  return m;
}

std::optional<Mark> markOf(std::string_view text) {
  const bool second = text.substr(0, kSecondHead.size()) == kSecondHead;
  if (!second && text.substr(0, kHead.size()) != kHead) return earlierMark(text);
  text.remove_prefix(kHead.size());
  Mark m;
  m.second = second;
  std::string_view stage, inode, born, process, mode, hash;
  if (!line(text, "stage", stage) || !line(text, "inode", inode) || !line(text, "born", born)) return std::nullopt;
  int found = -1;
  for (int i = 0; i < 3; ++i)
    if (stage == kStageWord[i]) found = i;
  if (found < 0) return std::nullopt;
  m.stage = TemporaryStage(found);
  if (!second) {
    if (!line(text, "process", process)) return std::nullopt;
    const size_t a = process.find(' '), b = process.rfind(' ');
    if (a == std::string_view::npos || b == a) return std::nullopt;
    m.pid = std::string(process.substr(0, a));
    m.start = std::string(process.substr(a + 1, b - a - 1));
    m.boot = std::string(process.substr(b + 1));
    if (text.substr(0, 5) == "mode ") {
      unsigned bits = 0;
      if (!line(text, "mode", mode) ||
          std::from_chars(mode.data(), mode.data() + mode.size(), bits, 8).ptr != mode.data() + mode.size() ||
          bits > 07777)
        return std::nullopt;
      m.mode = mode_t(bits);
    }
    std::string_view replaces;
    if (text.substr(0, 9) == "replaces ") {
      if (!line(text, "replaces", replaces) || replaces.find_first_not_of("0123456789 ") != std::string_view::npos)
        return std::nullopt;
      m.replaces = std::string(replaces);
    }
  }
  if (m.stage != TemporaryStage::Made && (!line(text, "bytes", hash) || !hexDigits(hash, 32))) return std::nullopt;
  constexpr std::string_view documentWord = "document ";
  if (text.substr(0, documentWord.size()) != documentWord) return std::nullopt;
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
  return !mark.earlier && fileNameOf(mark.document) == fileNameOf(document);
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
bool provenOwn(const struct stat& st, const Mark& mark, const std::string& document) {
  if (usersAlone(st)) return true;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 || mark.earlier ||
      mark.stage != TemporaryStage::Synced || !mark.mode)
    return false;
  const mode_t open = st.st_mode & 022;
  if ((open & ~*mark.mode) != 0) return false;
  struct stat now {};
  if (::lstat(document.c_str(), &now) != 0) return errno == ENOENT;
  return S_ISREG(now.st_mode) && (now.st_mode & open) == open && (!(open & S_IWGRP) || now.st_gid == st.st_gid);
}

// The file at `path`, open for reading, never through a link nor waiting
// on a pipe; closed when it goes.
struct Opened {
  int fd;
  explicit Opened(const std::string& path)
      : fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~Opened() {
    if (fd >= 0) ::close(fd);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
};

}  // namespace

void markWritingOver(int fd, const std::vector<uint64_t>& was, const std::vector<uint64_t>& becomes) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::string text = std::string(kWritingOverHead) + "started " + std::to_string(int64_t(now.tv_sec)) +
                           "\nwas " + blocksHash(was) + "\nbecomes " + blocksHash(becomes);
  (void)setAttribute(fd, kWritingOverAttribute, text);
}

void unmarkWritingOver(int fd) { (void)removeAttribute(fd, kWritingOverAttribute); }

std::optional<WritingOverLeft> writingOverLeft(const std::string& document,
                                               const std::function<std::vector<uint64_t>()>& now) {
  const Opened file(document);
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string value(1024, '\0');
  const ssize_t got = ::fgetxattr(file.fd, kWritingOverAttribute, value.data(), value.size());
  if (got <= 0) return std::nullopt;
  value.resize(size_t(got));
  std::string_view text = value;
  WritingOverLeft left;
  std::string_view started, was, becomes;
  // A mark of a form this version does not know: torn, for all it tells.
  if (text.substr(0, kWritingOverHead.size()) != kWritingOverHead) return WritingOverLeft{true, 0};
  text.remove_prefix(kWritingOverHead.size());
  std::string rest(text);
  rest += '\n';
  text = rest;
  if (!line(text, "started", started) || !line(text, "was", was) || !line(text, "becomes", becomes))
    return WritingOverLeft{true, 0};
  (void)std::from_chars(started.data(), started.data() + started.size(), left.started);
  const std::string hash = blocksHash(now());
  left.torn = hash != was && hash != becomes;
  return left;
}

void clearWritingOver(const std::string& document) {
  const Opened file(document);
  if (file.fd >= 0) unmarkWritingOver(file.fd);
}

int64_t bornOf(int fd) {
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME)) return 0;
  return int64_t(stx.stx_btime.tv_sec) * 1000000000 + int64_t(stx.stx_btime.tv_nsec);
}

void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data,
                   std::optional<mode_t> mode, const FileIdentity* replaces) {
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
  if (replaces) m.replaces = std::to_string(replaces->device) + " " + std::to_string(replaces->inode);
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
std::optional<OwnTemporary> ownTemporaryIf(const std::string& path, const std::string& document, size_t maxBytes,
                                           const std::function<bool(const Mark&)>& ours) {
  const Opened file(path);
  if (file.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return std::nullopt;
  const std::optional<Mark> mark = markOn(file.fd);
  if (!mark || !ours(*mark) || !provenOwn(st, *mark, document)) return std::nullopt;
  OwnTemporary temp;
  temp.documentRenamed = !mark->earlier && !markedFor(*mark, document);
  temp.folderMoved = !mark->earlier && folderOf(mark->document) != folderOf(document);
  // Not the very file its save marked: a copy, told as one.
  temp.copied = !mark->earlier && (mark->inode != std::to_string(uint64_t(st.st_ino)) ||
                                   mark->born != std::to_string(bornOf(file.fd)));
  temp.stage = mark->stage;
  temp.earlierMark = mark->earlier || mark->second;
  temp.documentUnnamed = mark->earlier;
  temp.id = identityOf(st);
  temp.written = int64_t(st.st_mtim.tv_sec);
  temp.thisBoot = !mark->boot.empty() && mark->boot == bootId();
  (void)std::from_chars(mark->start.data(), mark->start.data() + mark->start.size(), temp.startTicks);
  bool more = false;
  if (temp.stage != TemporaryStage::Made && readWhole(file.fd, maxBytes, temp.bytes, more) && !more &&
      (mark->earlier ? earlierHashText(temp.bytes) : hashText(temp.bytes)) == mark->hash)
    temp.whole = true;
  else
    temp.bytes.clear();
  return temp;
}
}  // namespace

std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes) {
  return ownTemporaryIf(path, document, maxBytes,
                        [&](const Mark& mark) { return mark.earlier || markedFor(mark, document); });
}

std::optional<OwnTemporary> renamedDocumentsTemporary(const std::string& path, const std::string& document,
                                                      const FileIdentity& now, size_t maxBytes) {
  const std::string replaced = std::to_string(now.device) + " " + std::to_string(now.inode);
  return ownTemporaryIf(path, document, maxBytes, [&](const Mark& mark) {
    struct stat st {};
    const std::string named = folderOf(document) + "/" + fileNameOf(mark.document);
    return !mark.earlier && mark.replaces == replaced && !markedFor(mark, document) &&
           ::lstat(named.c_str(), &st) != 0 && errno == ENOENT;
  });
}

TemporaryKind kindOfTemporary(const std::string& path, const std::string& document) {
  const Opened file(path);
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return TemporaryKind::None;
  if (::fgetxattr(file.fd, kTemporaryAttribute, nullptr, 0) < 0)
    return errno == ENOTSUP || errno == EOPNOTSUPP ? TemporaryKind::MarksNotKept : TemporaryKind::Unmarked;
  const std::optional<Mark> mark = markOn(file.fd);
  if (!mark) return TemporaryKind::UnknownMark;
  // An earlier version's mark names no document.
  if (mark->earlier) return TemporaryKind::EarlierMark;
  if (!markedFor(*mark, document)) return TemporaryKind::OtherDocument;
  return provenOwn(st, *mark, document) ? TemporaryKind::Own : TemporaryKind::NotProven;
}

bool temporaryWriterGone(const std::string& path, long long pid) {
  if (pid <= 0 || pid > INT_MAX) return true;
  const Opened file(path);
  const std::optional<Mark> mark = file.fd >= 0 ? markOn(file.fd) : std::nullopt;
  // Its maker's start and boot: the very process, and no other of its number.
  if (mark && !mark->earlier && !mark->boot.empty() && mark->boot != "-" && mark->start != "-") {
    if (mark->boot != bootId()) return true;
    return startTicks(pid) != mark->start;
  }
  // No such mark: a process of its number that runs, and started before the
  // file was last written.
  const bool runs = pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
  if (!runs) return true;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  const std::optional<int64_t> started = startSeconds(pid);
  return started && *started > int64_t(st.st_mtim.tv_sec);
}

void removeOwnTemporary(const std::string& path, const OwnTemporary& temp) {
  // The test seam's FailAt::Remove refuses it, as a folder made read-only does.
  if (testing::writeSeams().fails(testing::FailAt::Remove)) return;
  const Descriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.ok()) (void)removeOwnFile(folder.get(), fileNameOf(path), temp.id);
}

std::optional<DocumentMark> clearDocumentMark(const std::string& document) {
  const Opened file(document);
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      ::fgetxattr(file.fd, kTemporaryAttribute, nullptr, 0) < 0)
    return std::nullopt;
  DocumentMark found;
  found.written = int64_t(st.st_mtim.tv_sec);
  if (const std::optional<Mark> mark = markOn(file.fd); mark && !mark->earlier &&
      // For this document; or the very file that save marked, the document
      // renamed since.
      (markedFor(*mark, document) || mark->inode == std::to_string(uint64_t(st.st_ino)))) {
    long long pid = 0;
    if (std::from_chars(mark->pid.data(), mark->pid.data() + mark->pid.size(), pid).ptr ==
        mark->pid.data() + mark->pid.size())
      found.pid = pid;
    // Stopped before it took the mode it was to have at the name: given now.
    if (mark->mode && (st.st_mode & 07777) != *mark->mode)
      found.modeGiven = modeTo(file.fd, *mark->mode & 0777) == 0;
  }
  (void)unmarkTemporary(file.fd);
  return found;
}

}  // namespace platform
