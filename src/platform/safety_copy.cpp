#include "platform/safety_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <utility>

#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/known_file.h"
#include "platform/platform.h"
#include "platform/record_lines.h"

namespace platform {
namespace {

constexpr char kCopiesName[] = "unfinished-saves";
constexpr const char* kRecordName = kSafetyCopyRecordName;
// The record's first line: a save in place's copy, or a waiting version
// (the same lines under a head of its own).
constexpr char kRecordHead[] = "vazoduzaz-ave unfinished save 4\n";
constexpr char kWaitingRecordHead[] = "vazoduzaz-ave waiting version 2\n";
// A record holds a path and one line per block: far below this.
constexpr size_t kRecordMax = 1 << 20;
// A file far larger than any document is not worth the reading.
constexpr size_t kCopyMax = 64 << 20;

// The copy folder (its name in safetyCopyFolder()) each file has in this
// run, while a copy is kept: of each kind, one.
std::map<std::string, std::string> gKept, gWaiting;
std::map<std::string, std::string>& keptOf(CopyKind kind) {
  return kind == CopyKind::WaitingVersion ? gWaiting : gKept;
}

// Whether copy folders may be locked (the test seam's).
bool gLocksAvailable = true;

// The file that has the copy folder `name` in this run forgets it.
void forgetKept(const std::string& name) {
  for (auto* kept : {&gKept, &gWaiting}) std::erase_if(*kept, [&](const auto& k) { return k.second == name; });
}


// The copy folders this process made and has not let go of, each held open,
// and locked, for as long as the process runs.
struct Held {
  Descriptor folder;
  FileIdentity id;
};
std::vector<Held> gHeld;

// Whether the folder open as `fd` is one this process holds, under any name.
bool heldHere(int fd) {
  FileIdentity id;
  if (!identityOf(fd, id)) return false;
  return std::any_of(gHeld.begin(), gHeld.end(), [&](const Held& h) { return h.id.sameFile(id); });
}

// This process lets go of the folder open as `fd` (closing its lock).
void letGo(int fd) {
  FileIdentity id;
  if (!identityOf(fd, id)) return;
  std::erase_if(gHeld, [&](const Held& h) { return h.id.sameFile(id); });
}

// A lock tried on a copy folder, without waiting.
enum class FolderLock {
  Taken,  // now held through this descriptor: no one else held it
  Held,   // another open of it holds it: its maker, or a process looking at it
  None,   // the disk gives no lock
};

FolderLock lockFolder(int fd) {
  if (!gLocksAvailable) return FolderLock::None;
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) return FolderLock::Taken;
  return errno == EWOULDBLOCK ? FolderLock::Held : FolderLock::None;
}

std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

std::string_view blockOf(std::string_view bytes, size_t i) {
  const size_t at = i * FileState::kBlockBytes;
  return at >= bytes.size() ? std::string_view() : bytes.substr(at, FileState::kBlockBytes);
}

// A folder of the program's own (`path`, named `name` in the folder open as
// `at`): opened without following a link, the user's, and written by no one
// else.  With `create` it is made (0700) when missing, and one of the user's
// own that others may write to is made private; reading, such a folder is
// passed over.  A link or another user's folder is refused (its path then
// told in `refused`, where given).
Descriptor openOwnFolder(int at, const std::string& name, const std::string& path, bool create, WriteFailure& why,
                 std::string* refused = nullptr) {
  auto refuse = [&] {
    why = WriteFailure::UnsafeCopyFolder;
    if (refused) *refused = path;
    return Descriptor();
  };
  if (create && makeFolderIn(at, name, 0700) != 0 && errno != EEXIST) {
    why = errno == ENOSPC || errno == EDQUOT ? WriteFailure::DiskFull : WriteFailure::NoSafetyCopy;
    return Descriptor();
  }
  Descriptor fd(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.ok()) {
    if (errno == ELOOP || errno == ENOTDIR) return refuse();
    why = WriteFailure::NoSafetyCopy;
    return Descriptor();
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid()) return refuse();
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !(create && modeTo(fd.get(), 0700) == 0)) return refuse();
  return fd;
}

// Makes the folder and any missing folders above it, for the user alone.
// These lie above the program's own folder: links there are the user's.
bool makeFolders(const std::string& path) {
  struct stat st {};
  if (path.empty() || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return true;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash))) return false;
  return makeFolderIn(AT_FDCWD, path, 0700) == 0 || errno == EEXIST;
}

// The program's data folder, open, checked as a folder of its own.
Descriptor openDataFolder(bool create, WriteFailure& why, std::string* refused = nullptr) {
  const std::string data = folders().dataFolder();
  const size_t slash = data.rfind('/');
  const std::string above = slash == std::string::npos ? "." : slash == 0 ? "/" : data.substr(0, slash);
  const std::string name = slash == std::string::npos ? data : data.substr(slash + 1);
  if (create && !makeFolders(above)) {
    why = WriteFailure::NoSafetyCopy;
    return Descriptor();
  }
  Descriptor up(::open(above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!up.ok()) {
    why = WriteFailure::NoSafetyCopy;
    return Descriptor();
  }
  return openOwnFolder(up.get(), name, data, create, why, refused);
}

// safetyCopyFolder(), open, with the program's folder above it checked like it.
Descriptor openCopies(bool create, WriteFailure& why, std::string* refused = nullptr) {
  const Descriptor own = openDataFolder(create, why, refused);
  if (!own.ok()) return Descriptor();
  return openOwnFolder(own.get(), kCopiesName, safetyCopyFolder(), create, why, refused);
}

// What a copy of `file` is called in its folder: the file's own name, so the
// user knows it, unless that is a name the program keeps for its own files
// there (the record's, or one with its temporaries' mark).
std::string copyNameFor(const std::string& file) {
  const std::string name = fileNameOf(file);
  return name == kRecordName || hasPrivateTemporaryMark(name) ? "copy of " + name : name;
}

std::string recordTextOf(const SafetyCopy& copy) {
  const FileState& s = copy.started;
  std::string text = copy.kind == CopyKind::WaitingVersion ? kWaitingRecordHead : kRecordHead;
  text += "made " + std::to_string(copy.made) + "\n";
  text += "device " + std::to_string(s.device) + "\n";
  text += "inode " + std::to_string(s.inode) + "\n";
  text += "size " + std::to_string(s.size) + "\n";
  text += "modified " + std::to_string(s.modified) + "\n";
  text += "blocks " + std::to_string(s.blocks.size()) + "\n";
  for (uint64_t h : s.blocks) text += hex(h) + "\n";
  text += "copy-size " + std::to_string(copy.copySize) + "\n";
  text += "copy-blocks " + std::to_string(copy.copyBlocks.size()) + "\n";
  for (uint64_t h : copy.copyBlocks) text += hex(h) + "\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.saved > 0) text += "saved " + std::to_string(copy.saved) + "\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.ending) text += "ending 1\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.left.earlierMark) text += "earlier-mark 1\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.left.older) text += "older 1\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.left.copied) text += "copied 1\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.left.moved) text += "moved 1\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.left.renamed) text += "renamed 1\n";
  if (copy.kind == CopyKind::WaitingVersion && copy.folder.known())
    text += "folder-device " + std::to_string(copy.folder.device) + "\nfolder-inode " +
            std::to_string(copy.folder.inode) + "\n";
  if (const auto& r = copy.left.replaced; copy.kind == CopyKind::WaitingVersion && r)
    text += "replaced-device " + std::to_string(r->device) + "\nreplaced-inode " + std::to_string(r->inode) +
            "\nreplaced-written " + std::to_string(r->modifiedNs) + "\nreplaced-born " + std::to_string(r->bornNs) +
            "\n";
  text += "path " + copy.document;
  return text;
}

// Reads one "word value\n" line of a record (the lines every record of a
// write in progress is written in, record_lines.h); false, `text` as it
// was, when it is not there.  The value must be written exactly as
// std::to_string writes one of its type: a sign only for a negative
// number, no leading zero, in range.
template <typename T>
bool field(std::string_view& text, std::string_view word, T& value) {
  std::string_view rest = text, digits;
  if (!recordlines::line(rest, word, digits)) return false;
  const std::optional<T> number = recordlines::number<T>(digits);
  if (!number) return false;
  value = *number;
  text = rest;
  return true;
}

// Reads `count` lines of 16 hexadecimal digits.
bool hashes(std::string_view& text, size_t count, std::vector<uint64_t>& out) {
  if (count > kRecordMax / 17) return false;
  for (size_t i = 0; i < count; ++i) {
    const std::optional<uint64_t> hash = recordlines::number<uint64_t>(text.substr(0, 16), 16, 16);
    if (text.size() < 17 || text[16] != '\n' || !hash) return false;
    out.push_back(*hash);
    text.remove_prefix(17);
  }
  return true;
}

std::optional<SafetyCopy> parseRecordText(std::string_view text) {
  SafetyCopy copy;
  const auto starts = [&](std::string_view head) { return text.substr(0, head.size()) == head; };
  if (starts(kWaitingRecordHead)) {
    copy.kind = CopyKind::WaitingVersion;
    text.remove_prefix(std::string_view(kWaitingRecordHead).size());
  } else if (starts(kRecordHead)) {
    text.remove_prefix(std::string_view(kRecordHead).size());
  } else {
    return std::nullopt;
  }
  size_t blocks = 0;
  FileState& s = copy.started;
  if (!field(text, "made", copy.made) || !field(text, "device", s.device) || !field(text, "inode", s.inode) ||
      !field(text, "size", s.size) || !field(text, "modified", s.modified) || !field(text, "blocks", blocks) ||
      !hashes(text, blocks, s.blocks) || s.size < 0)
    return std::nullopt;
  if (!field(text, "copy-size", copy.copySize) || !field(text, "copy-blocks", blocks) ||
      !hashes(text, blocks, copy.copyBlocks) || copy.copySize < 0)
    return std::nullopt;
  // A kept version a save that did not finish left tells when it was saved.
  if (copy.kind == CopyKind::WaitingVersion && text.substr(0, 6) == "saved " &&
      (!field(text, "saved", copy.saved) || copy.saved <= 0))
    return std::nullopt;
  // And one kept as the program was ending tells so; one a save left, how
  // it was known and whether the document was saved after it.
  const auto flag = [&](std::string_view word, bool& value) {
    int one = 0;
    if (copy.kind != CopyKind::WaitingVersion || text.substr(0, word.size()) != word ||
        text.substr(word.size(), 1) != " ")
      return true;
    if (!field(text, word, one) || one != 1) return false;
    value = true;
    return true;
  };
  if (!flag("ending", copy.ending) || !flag("earlier-mark", copy.left.earlierMark) || !flag("older", copy.left.older) ||
      !flag("copied", copy.left.copied) || !flag("moved", copy.left.moved) ||
      !flag("renamed", copy.left.renamed))
    return std::nullopt;
  // And the folder its document lay in then.
  if (copy.kind == CopyKind::WaitingVersion && text.substr(0, 14) == "folder-device " &&
      (!field(text, "folder-device", copy.folder.device) || !field(text, "folder-inode", copy.folder.inode)))
    return std::nullopt;
  // And the document's file its save was to replace.
  if (copy.kind == CopyKind::WaitingVersion && text.substr(0, 16) == "replaced-device ") {
    FileIdentity& r = copy.left.replaced.emplace();
    if (!field(text, "replaced-device", r.device) || !field(text, "replaced-inode", r.inode) ||
        !field(text, "replaced-written", r.modifiedNs) || !field(text, "replaced-born", r.bornNs))
      return std::nullopt;
  }
  constexpr std::string_view pathWord = "path ";
  if (text.substr(0, pathWord.size()) != pathWord) return std::nullopt;
  copy.document = std::string(text.substr(pathWord.size()));
  if (copy.document.empty() || copy.document.front() != '/' ||
      copy.document.find('\0') != std::string::npos)
    return std::nullopt;
  return copy;
}

// Opens a file of a copy folder for reading: a regular file of the user's
// own, never a link.
Descriptor openOwnFile(int folder, const std::string& name, struct stat& st) {
  Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.ok()) return Descriptor();
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return Descriptor();
  return fd;
}

// The record in the copy folder open as `folder`, when it is sound and the
// user's own.
std::optional<SafetyCopy> recordIn(int folder) {
  struct stat st {};
  const Descriptor record = openOwnFile(folder, kRecordName, st);
  std::string text;
  bool more = false;
  if (!record.ok() || !readWhole(record.get(), kRecordMax, text, more) || more) return std::nullopt;
  return parseRecordText(text);
}

// The copy the folder `name` (open as `folder`) holds, when its record and
// its copy are both sound and the user's own.
std::optional<SafetyCopy> copyIn(int folder, const std::string& root, const std::string& name) {
  struct stat st {};
  std::optional<SafetyCopy> copy = recordIn(folder);
  if (!copy) return std::nullopt;
  const std::string copyName = copyNameFor(copy->document);
  if (::fstatat(folder, copyName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid() || int64_t(st.st_size) != copy->copySize)
    return std::nullopt;
  copy->path = root + "/" + name + "/" + copyName;
  return copy;
}

// The process that made a copy folder ("<name's hash>-<pid>[-<n>]"); 0 when
// the name is not one of those.
long long makerOf(const std::string& folder) {
  const size_t dash = folder.find('-');
  if (dash != 16) return 0;
  const size_t end = folder.find('-', dash + 1);
  return numberInName(std::string_view(folder).substr(dash + 1, end == std::string::npos ? end : end - dash - 1))
      .value_or(0);
}

std::string folderName(const SafetyCopy& copy) {
  const size_t slash = copy.path.rfind('/');
  if (slash == std::string::npos || slash == 0) return {};
  const size_t before = copy.path.rfind('/', slash - 1);
  return copy.path.substr(before == std::string::npos ? 0 : before + 1, slash - before - 1);
}

// A copy folder's path, for messages.
std::string copyFolderPath(const std::string& name) { return safetyCopyFolder() + "/" + name; }

// Whether the maker of the copy folder `name`, open as `folder` and not this
// process's, may still be running: it holds the folder's lock.  A folder no
// one holds is an ended maker's (older versions of the program held none),
// and is left locked through `folder`, so that no one else takes it for
// theirs while it is looked at.  Where the disk gives no lock, the process
// of the maker's number must run and have started no later than the copy
// was `made`: a process number is given out again once its process ends,
// and after every restart of the computer.
bool makerRunning(int folder, const std::string& name, int64_t made) {
  switch (lockFolder(folder)) {
    case FolderLock::Taken: return false;
    case FolderLock::Held: return true;
    case FolderLock::None: break;
  }
  const std::optional<int64_t> started = processStartSeconds(makerOf(name));
  // A second's leeway: the system tells when it started to the second only.
  return started && *started <= made + 1;
}

// A new copy folder for `file`, made and locked by this process before
// anything is written in it; its name, or none.
std::string newCopyFolder(int copies, const std::string& file, WriteFailure& why, std::string& refused) {
  const std::string base = hex(fingerprintOf(file)) + "-" + std::to_string(::getpid());
  for (int n = 0; n < 1000; ++n) {
    const std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    if (makeFolderIn(copies, name, 0700) != 0) {
      if (errno == EEXIST) continue;
      why = errno == ENOSPC || errno == EDQUOT ? WriteFailure::DiskFull : WriteFailure::NoSafetyCopy;
      return {};
    }
    Held held;
    held.folder = openOwnFolder(copies, name, copyFolderPath(name), false, why, &refused);
    if (!held.folder.ok()) return {};
    // Another process that came upon the folder in the moment before the
    // lock took it for an ended maker's: it is left to that one, which may
    // have cleared it away already.
    struct stat st {};
    if (lockFolder(held.folder.get()) == FolderLock::Held || !identityOf(held.folder.get(), held.id) ||
        ::fstatat(copies, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !identityOf(st).sameFile(held.id))
      continue;
    gHeld.push_back(std::move(held));
    return name;
  }
  why = WriteFailure::NoSafetyCopy;
  return {};
}

void removeFolder(int copies, const std::string& name) {
  WriteFailure why;
  const Descriptor folder = openOwnFolder(copies, name, copyFolderPath(name), false, why);
  if (!folder.ok()) return;
  for (const std::string& entry : namesIn(folder.get())) {
    struct stat st {};
    if (::fstatat(folder.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
      (void)removeIn(folder.get(), entry);
  }
  if (removeIn(copies, name, AT_REMOVEDIR) == 0) letGo(folder.get());
  (void)syncNow(copies);
}

// The size of block `i` of a file of `size` bytes; 0 past its end.
size_t blockLength(int64_t size, size_t i) {
  const uint64_t at = uint64_t(i) * FileState::kBlockBytes;
  return uint64_t(size) > at ? size_t(std::min<uint64_t>(FileState::kBlockBytes, uint64_t(size) - at)) : 0;
}

// Whether block `i` of the file `now` is block `i` of a file of `size`
// bytes with these hashes.
bool sameBlock(const FileState& now, size_t i, int64_t size, const std::vector<uint64_t>& blocks) {
  return i < blocks.size() && blockLength(now.size, i) == blockLength(size, i) && now.blocks[i] == blocks[i];
}

// Whether a file of `size` bytes may be one the copy's save left: the size
// it found or the copy's, or, for a save that made the file longer, between.
bool sizeLeftBySave(const SafetyCopy& copy, int64_t size) {
  const int64_t was = copy.started.size, meant = copy.copySize;
  return size == was || size == meant || (meant > was && size > was && size < meant);
}

// Whether the file is exactly the one of `size` bytes with these hashes.
bool holdsExactly(const FileState& now, int64_t size, const std::vector<uint64_t>& blocks) {
  if (now.size != size || now.blocks.size() != blocks.size()) return false;
  for (size_t i = 0; i < now.blocks.size(); ++i)
    if (!sameBlock(now, i, size, blocks)) return false;
  return true;
}

bool holdsCopy(const SafetyCopy& copy, const FileState& now) {
  return holdsExactly(now, copy.copySize, copy.copyBlocks);
}

// Whether the file is exactly as the save found it (told by its size and
// time alone where what it held was not known).
bool holdsStarted(const SafetyCopy& copy, const FileState& now) {
  if (copy.started.blocks.empty()) return leftBySave(copy, now);
  return holdsExactly(now, copy.started.size, copy.started.blocks);
}

// A file's device, inode, size and time, without its blocks.
FileState stateOf(const struct stat& st) {
  const FileIdentity id = identityOf(st);
  FileState state;
  state.device = id.device;
  state.inode = id.inode;
  state.size = id.size;
  state.modified = int64_t(st.st_mtim.tv_sec);
  return state;
}

}  // namespace

std::string safetyCopyRecordText(const SafetyCopy& copy) { return recordTextOf(copy); }
std::optional<SafetyCopy> parseSafetyCopyRecord(std::string_view text) { return parseRecordText(text); }

std::string safetyCopyFolder() { return folders().dataFolder() + "/" + kCopiesName; }

namespace {
// The files found beside documents and told, one a line: device, inode,
// size, last write (nanoseconds) and path.
constexpr const char* kToldName = "leftovers-told";

std::string toldLine(const std::string& path, const FileIdentity& id) {
  return std::to_string(id.device) + " " + std::to_string(id.inode) + " " + std::to_string(id.size) + " " +
         std::to_string(id.modifiedNs) + " " + path + "\n";
}

// What the note holds; empty where there is none (or it is not sound).
std::string toldText(const Descriptor& data) {
  std::string text;
  if (!data.ok()) return text;
  const Descriptor fd(::openat(data.get(), kToldName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  bool more = false;
  if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      !readWhole(fd.get(), 1u << 20, text, more) || more)
    text.clear();
  return text;
}
}  // namespace

bool leftoverTold(const std::string& path, const FileIdentity& id) {
  WriteFailure why{};
  const std::string text = toldText(openDataFolder(false, why));
  const std::string line = toldLine(path, id);
  return text.compare(0, line.size(), line) == 0 || text.find("\n" + line) != std::string::npos;
}

void rememberLeftoverTold(const std::string& path, const FileIdentity& id) {
  WriteFailure why{};
  const Descriptor data = openDataFolder(true, why);
  if (!data.ok()) return;
  std::string text = toldText(data);
  // The oldest notes go first once it grows long.
  while (text.size() > (1u << 16)) text.erase(0, text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1);
  (void)writeFileIn(data.get(), folders().dataFolder(), kToldName, text + toldLine(path, id));
}

std::string ownDataFolderPath(const std::string& name) { return folders().dataFolder() + "/" + name; }

Descriptor openOwnDataFolder(const std::string& name, bool create) {
  WriteFailure why{};
  const Descriptor data = openDataFolder(create, why);
  if (!data.ok()) return Descriptor();
  return openOwnFolder(data.get(), name, ownDataFolderPath(name), create, why);
}

std::vector<uint64_t> blockHashesOf(std::string_view bytes) {
  std::vector<uint64_t> blocks;
  blocks.reserve((bytes.size() + FileState::kBlockBytes - 1) / FileState::kBlockBytes);
  for (size_t i = 0; i * FileState::kBlockBytes < bytes.size(); ++i) blocks.push_back(fingerprintOf(blockOf(bytes, i)));
  return blocks;
}

FileState fileStateOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  FileState state = stateOf(st);
  std::string bytes;
  bool more = false;
  if (readWhole(fd, kCopyMax, bytes, more) && !more && int64_t(bytes.size()) == state.size)
    state.blocks = blockHashesOf(bytes);
  return state;
}

std::optional<FileState> fileStateAt(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return stateOf(st);
}

KeptCopy keepSafetyCopy(const std::string& target, const FileState& started, std::string_view data,
                        CopyKind kind, int64_t saved, bool ending, LeftAs left, FolderIdentity inFolder) {
  KeptCopy kept;
  // Its absolute path, links followed: the same file always gets the same
  // copy folder's name, however it was reached.  A version kept while the
  // user is asked is given the document's place as last read or written,
  // its links resolved then: a link put at that name since is not
  // followed, so that the version is offered there.
  const std::string file = kind == CopyKind::WaitingVersion ? target : resolvedPath(target);
  const Descriptor copies = openCopies(true, kept.why, &kept.refused);
  if (!copies.ok()) return kept;
  // Each save's copy goes to a folder of its own: the copy an earlier save
  // of this run kept (its file left part-written) stays whole, record and
  // bytes agreeing, until this one is, and only then goes.  The same for
  // the versions kept while the user is asked.
  std::map<std::string, std::string>& ofkind = keptOf(kind);
  const auto earlier = ofkind.find(file);
  const std::string previous = earlier != ofkind.end() ? earlier->second : std::string();
  const std::string name = newCopyFolder(copies.get(), file, kept.why, kept.refused);
  if (name.empty()) return kept;
  const Descriptor folder = openOwnFolder(copies.get(), name, copyFolderPath(name), false, kept.why, &kept.refused);
  if (!folder.ok()) return kept;
  const std::string folderPath = copyFolderPath(name);
  SafetyCopy copy;
  copy.kind = kind;
  copy.path = folderPath + "/" + copyNameFor(file);
  copy.document = file;
  copy.started = started;
  copy.made = clock().seconds();
  copy.saved = kind == CopyKind::WaitingVersion ? saved : 0;
  copy.ending = kind == CopyKind::WaitingVersion && ending;
  if (kind == CopyKind::WaitingVersion) {
    copy.left = left;
    copy.folder = inFolder.known() ? inFolder : folderIdentityOf(folderOf(file));
  }
  copy.copySize = int64_t(data.size());
  copy.copyBlocks = blockHashesOf(data);
  // The record first: a folder without its copy is a leftover, cleared later,
  // and the file is not touched before both are whole, with their folder's
  // own name in the copies' folder synced too.
  const bool written = writeFileIn(folder.get(), folderPath, kRecordName, recordTextOf(copy)) &&
                       writeFileIn(folder.get(), folderPath, copyNameFor(file), data) &&
                       syncPrivateFolder(copies.get());
  const int error = errno;
  if (written) {
    if (!previous.empty()) removeFolder(copies.get(), previous);
    ofkind[file] = name;
    kept.copy = copy;
    return kept;
  }
  removeFolder(copies.get(), name);
  kept.why = WriteFailure::NoSafetyCopy;
  kept.cause = failureOfError(error);
  return kept;
}

namespace {

// The copy's folder, open, with the copies' folder it lies in, once no file
// of this run counts it as its own copy any more; either not open when it
// cannot be.
struct CopyFolder {
  Descriptor copies, folder;
  std::string name;
};
CopyFolder forgottenFolderOf(const SafetyCopy& copy) {
  CopyFolder at;
  at.name = folderName(copy);
  forgetKept(at.name);
  WriteFailure why;
  at.copies = openCopies(false, why);
  if (at.copies.ok() && !at.name.empty())
    at.folder = openOwnFolder(at.copies.get(), at.name, copyFolderPath(at.name), false, why);
  return at;
}

}  // namespace

void removeSafetyCopy(const SafetyCopy& copy) {
  if (!copy.leftAt.empty()) {
    struct stat st {};
    if (::lstat(copy.leftAt.c_str(), &st) == 0 && identityOf(st).sameFile(copy.leftFile))
      (void)removeIn(AT_FDCWD, copy.leftAt);
    return;
  }
  CopyFolder at = forgottenFolderOf(copy);
  if (!at.folder.ok()) return;
  // The copy first: a record left alone is a leftover, cleared later.
  (void)removeIn(at.folder.get(), fileNameOf(copy.path));
  at.folder = Descriptor();
  removeFolder(at.copies.get(), at.name);
}

void letWaitingVersionsGo() {
  if (gWaiting.empty()) return;
  WriteFailure why;
  const Descriptor copies = openCopies(false, why);
  for (const auto& kept : std::exchange(gWaiting, {}))
    if (copies.ok()) removeFolder(copies.get(), kept.second);
}

bool waitingVersionKept() { return !gWaiting.empty(); }

void setSafetyCopyAside(const SafetyCopy& copy) {
  if (!copy.leftAt.empty()) return;
  const CopyFolder at = forgottenFolderOf(copy);
  if (at.folder.ok()) letGo(at.folder.get());
}

std::vector<SafetyCopy> keptSafetyCopies() {
  WriteFailure why;
  const Descriptor copies = openCopies(false, why);
  if (!copies.ok()) return {};
  const std::string root = safetyCopyFolder();
  std::vector<SafetyCopy> found;
  for (const std::string& name : namesIn(copies.get())) {
    if (makerOf(name) == 0) continue;  // not a copy folder
    const Descriptor folder = openOwnFolder(copies.get(), name, copyFolderPath(name), false, why);
    if (!folder.ok()) continue;
    std::optional<SafetyCopy> copy = copyIn(folder.get(), root, name);
    // Another running copy of the program may be making it.
    if (!copy || (!heldHere(folder.get()) && makerRunning(folder.get(), name, copy->made))) continue;
    found.push_back(std::move(*copy));
  }
  std::sort(found.begin(), found.end(), [](const SafetyCopy& a, const SafetyCopy& b) {
    return a.made != b.made ? a.made > b.made : a.path > b.path;
  });
  return found;
}

ReadResult readSafetyCopy(const SafetyCopy& copy, size_t maxBytes) {
  ReadResult r;
  // The file open as `fd` (none: refused), read.
  auto readFrom = [&](const Descriptor& fd) {
    if (!fd.ok()) r.status = ReadStatus::NoPermission;
    else if (readWhole(fd.get(), maxBytes, r.data, r.truncated)) r.status = ReadStatus::Ok;
    else r.data.clear();
    return r;
  };
  if (!copy.leftAt.empty()) {
    Descriptor fd(::open(copy.leftAt.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.ok() && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
                    !identityOf(st).sameFile(copy.leftFile)))
      fd.reset();
    return readFrom(fd);
  }
  WriteFailure why;
  const Descriptor copies = openCopies(false, why);
  const std::string name = folderName(copy);
  if (!copies.ok() || name.empty()) return r;
  const Descriptor folder = openOwnFolder(copies.get(), name, copyFolderPath(name), false, why);
  if (!folder.ok()) return r;
  struct stat st {};
  return readFrom(openOwnFile(folder.get(), fileNameOf(copy.path), st));
}

void clearSafetyCopyLeftovers() {
  WriteFailure why;
  const Descriptor copies = openCopies(false, why);
  if (!copies.ok()) return;
  for (const std::string& name : namesIn(copies.get())) {
    if (makerOf(name) == 0) continue;  // not a copy folder
    const Descriptor folder = openOwnFolder(copies.get(), name, copyFolderPath(name), false, why);
    if (!folder.ok() || heldHere(folder.get())) continue;  // never the program's to clear, or this run's
    const std::optional<SafetyCopy> record = recordIn(folder.get());
    struct stat st {};
    // Without a record, the folder's own time stands for when its copy was made.
    const int64_t made = record ? record->made : ::fstat(folder.get(), &st) == 0 ? int64_t(st.st_mtim.tv_sec) : 0;
    if (makerRunning(folder.get(), name, made)) continue;  // its save may still run
    // Only the maker wrote in its folder: every temporary of the program's
    // own there is a leftover.  Told by their mark only, which a copy never
    // carries (copyNameFor).  But for the copy's own, stopped between its
    // last byte and its name: where it holds every block its record names,
    // it is the copy, and takes the copy's name.
    const std::string copyName = record ? copyNameFor(record->document) : std::string();
    bool copyThere = !record || ::fstatat(folder.get(), copyName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
                     errno != ENOENT;
    // The whole copy that cannot take its name now (a full disk) is the only
    // one of what the save was writing: it and its folder wait, as they
    // are, for a start that can name it.
    bool waits = false;
    for (const std::string& entry : namesIn(folder.get())) {
      if (!hasPrivateTemporaryMark(entry)) continue;
      if (!copyThere) {
        struct stat own {};
        const Descriptor fd = openOwnFile(folder.get(), entry, own);
        if (fd.ok() && holdsCopy(*record, fileStateOf(fd.get()))) {
          if (renameIn(folder.get(), entry, folder.get(), copyName, RENAME_NOREPLACE) == 0 ||
              ((errno == EINVAL || errno == ENOSYS) && renameIn(folder.get(), entry, folder.get(), copyName) == 0)) {
            (void)syncNow(folder.get());
            copyThere = true;
          } else {
            waits = true;
          }
          continue;
        }
      }
      (void)removeIn(folder.get(), entry);
    }
    if (waits) continue;
    // Killed before its record or its copy was whole (or while the copy was
    // removed): the file itself was never touched by that save, or is whole.
    // A folder holding anything else is left as it is.
    if (::fstatat(folder.get(), kRecordName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      if (!record || ::fstatat(folder.get(), copyNameFor(record->document).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
          errno != ENOENT)
        continue;
      (void)removeIn(folder.get(), kRecordName);
    }
    if (removeIn(copies.get(), name, AT_REMOVEDIR) == 0) (void)syncNow(copies.get());
  }
}

bool mayBeLeftBySave(const SafetyCopy& copy, int64_t size, std::optional<uint64_t> firstBlock) {
  if (!sizeLeftBySave(copy, size)) return false;
  if (!firstBlock || copy.started.blocks.empty()) return true;
  const bool started = copy.started.blocks[0] == *firstBlock;
  const bool copied = !copy.copyBlocks.empty() && copy.copyBlocks[0] == *firstBlock;
  return started || copied;
}

bool leftBySave(const SafetyCopy& copy, const FileState& now) {
  const size_t count = (uint64_t(now.size) + FileState::kBlockBytes - 1) / FileState::kBlockBytes;
  if (!sizeLeftBySave(copy, now.size) || now.blocks.size() != count) return false;
  if (copy.started.blocks.empty()) {
    // What the file held was not known: only an untouched file is told.
    return now.size == copy.started.size && now.modified == copy.started.modified;
  }
  for (size_t i = 0; i < count; ++i)
    if (!sameBlock(now, i, copy.started.size, copy.started.blocks) && !sameBlock(now, i, copy.copySize, copy.copyBlocks))
      return false;
  return true;
}

bool atItsOwnPlace(const SafetyCopy& copy, const std::string& path, const FileState& at) {
  const std::string file = resolvedPath(path);
  return file == copy.document || (at.device == copy.started.device && at.inode == copy.started.inode &&
                                   fileNameOf(file) == fileNameOf(copy.document));
}

CopyPlace placeOf(const SafetyCopy& copy, const std::string& path, const FileState& at) {
  if (atItsOwnPlace(copy, path, at)) return CopyPlace::ItsOwn;
  const Descriptor fd(::open(copy.document.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return CopyPlace::Elsewhere;
  // The very file opened, reached by another name (a link, another mount).
  if (uint64_t(st.st_dev) == at.device && uint64_t(st.st_ino) == at.inode) return CopyPlace::ItsOwn;
  if (!mayBeLeftBySave(copy, int64_t(st.st_size), std::nullopt)) return CopyPlace::Elsewhere;
  const FileState own = fileStateOf(fd.get());
  if (holdsCopy(copy, own)) return CopyPlace::Finished;
  return leftBySave(copy, own) ? CopyPlace::Taken : CopyPlace::Elsewhere;
}

CopyStanding standingOf(const SafetyCopy& copy, const FileState& now, CopyPlace place) {
  enum class Holds { Copy, Started, Torn, Neither };
  const Holds holds = holdsCopy(copy, now)      ? Holds::Copy
                      : holdsStarted(copy, now) ? Holds::Started
                      : leftBySave(copy, now)   ? Holds::Torn
                                                : Holds::Neither;
  switch (place) {
    case CopyPlace::ItsOwn:
      // Differing from both, only the copy's own file was saved since.
      return holds == Holds::Copy      ? CopyStanding::SameBytes
             : holds == Holds::Neither ? CopyStanding::SavedSince
                                       : CopyStanding::AsSaveLeftIt;
    case CopyPlace::Finished:
      // The copy is in its own file: it has done its work, unless this file
      // is a torn one that only the copy would mend.
      return holds == Holds::Torn      ? CopyStanding::NotItsFile
             : holds == Holds::Neither ? CopyStanding::OtherFile
                                       : CopyStanding::SameBytes;
    case CopyPlace::Taken:
      // The save's own file is at its place: this one is a copy of it.
      return holds == Holds::Started || holds == Holds::Torn ? CopyStanding::NotItsFile : CopyStanding::OtherFile;
    case CopyPlace::Elsewhere:
      // Torn, it can only be the save's file, moved; whole, it may be any
      // copy of it.
      return holds == Holds::Torn      ? CopyStanding::Moved
             : holds == Holds::Started ? CopyStanding::NotItsFile
                                       : CopyStanding::OtherFile;
  }
  return CopyStanding::OtherFile;
}

namespace testing {
void copyFolderLocks(bool available) { gLocksAvailable = available; }
}  // namespace testing

}  // namespace platform
