#include "platform/file_io.h"
#include "platform/file_steps.h"

#include "platform/access_list.h"
#include "platform/xxhash_inline.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------
// The calls that change a file or a folder, each a step the test seam counts.
namespace {
struct Steps {
  bool recording = false;
  int stopAt = 0;
  bool stopAfter = false;
  bool syncsInMemory = false;
  std::vector<testing::StepSeen> seen;
  std::vector<std::pair<uint64_t, uint64_t>> full;  // folders that take nothing new (device, inode)
  int fullError = ENOSPC;
};
Steps& steps() {
  static Steps s;
  return s;
}

// Whether the folder `dir` (with AT_FDCWD: the folder of `name`) is one
// made full by the test seam.
bool inFullFolder(int dir, const std::string& name) {
  struct stat st {};
  const int got = dir == AT_FDCWD ? ::stat(std::filesystem::path(name).parent_path().c_str(), &st)
                                  : ::fstat(dir, &st);
  if (got != 0) return false;
  for (const auto& [device, inode] : steps().full)
    if (uint64_t(st.st_dev) == device && uint64_t(st.st_ino) == inode) return true;
  return false;
}

// Before the call: counted, and the process ended there where the seam
// asks.  False (errno set) where a full folder refuses it.
bool stepBefore(Change kind, int dir, const std::string& name) {
  Steps& s = steps();
  if (!s.full.empty() && (kind == Change::Create || kind == Change::MakeFolder || kind == Change::Link ||
                          kind == Change::Rename) &&
      inFullFolder(dir, name)) {
    errno = s.fullError;
    return false;
  }
  if (!s.recording) return true;
  s.seen.push_back({kind, dir != AT_FDCWD, name});
  if (s.stopAt == int(s.seen.size()) && !s.stopAfter) ::_exit(testing::kStoppedAtStep);
  return true;
}
void stepAfter() {
  const Steps& s = steps();
  if (s.recording && s.stopAfter && s.stopAt == int(s.seen.size())) ::_exit(testing::kStoppedAtStep);
}

// `call` as the step `kind`, its answer kept (errno with it).
template <class Call>
auto step(Change kind, int dir, const std::string& name, Call call) -> decltype(call()) {
  if (!stepBefore(kind, dir, name)) return -1;
  const auto answer = call();
  const int error = errno;
  stepAfter();
  errno = error;
  return answer;
}
// A step on an open file, named by its descriptor (no path: it counts as
// made through what is held open).
std::string fdName(int fd) { return "descriptor " + std::to_string(fd); }
}  // namespace

int createIn(int dir, const std::string& name, int flags, unsigned mode) {
  // A file with no name (O_TMPFILE, `name` its folder) takes no O_CREAT.
  const int how = (flags & O_TMPFILE) == O_TMPFILE ? flags : flags | O_CREAT;
  return step(Change::Create, dir, name, [&] { return ::openat(dir, name.c_str(), how, mode_t(mode)); });
}
long writeAt(int fd, std::string_view data, int64_t offset) {
  return step(Change::Write, fd, fdName(fd),
              [&] { return long(::pwrite(fd, data.data(), data.size(), off_t(offset))); });
}
int cutTo(int fd, int64_t size) {
  return step(Change::Cut, fd, fdName(fd), [&] { return ::ftruncate(fd, off_t(size)); });
}
int syncNow(int fd) {
  return step(Change::Sync, fd, fdName(fd), [&] { return steps().syncsInMemory ? 0 : ::fsync(fd); });
}
int modeTo(int fd, unsigned mode) {
  return step(Change::Mode, fd, fdName(fd), [&] { return ::fchmod(fd, mode_t(mode)); });
}
int ownerTo(int fd, unsigned uid, unsigned gid) {
  return step(Change::Owner, fd, fdName(fd), [&] { return ::fchown(fd, uid_t(uid), gid_t(gid)); });
}
int setAttribute(int fd, const char* name, std::string_view value) {
  const bool list = std::string_view(name).starts_with("system.");
  return step(list ? Change::AccessList : Change::Mark, fd, fdName(fd),
              [&] { return ::fsetxattr(fd, name, value.data(), value.size(), 0); });
}
int removeAttribute(int fd, const char* name) {
  return step(Change::Mark, fd, fdName(fd), [&] { return ::fremovexattr(fd, name); });
}
int accessListTo(int fd, void* list) {
  return step(Change::AccessList, fd, fdName(fd), [&] { return setAccessListNow(fd, list); });
}
int renameIn(int fromDir, const std::string& from, int toDir, const std::string& to, unsigned flags) {
  return step(Change::Rename, toDir, to, [&] {
    return flags == 0 ? ::renameat(fromDir, from.c_str(), toDir, to.c_str())
                      : ::renameat2(fromDir, from.c_str(), toDir, to.c_str(), flags);
  });
}
int linkIn(int fromDir, const std::string& from, int toDir, const std::string& to) {
  return step(Change::Link, toDir, to, [&] { return ::linkat(fromDir, from.c_str(), toDir, to.c_str(), 0); });
}
int removeIn(int dir, const std::string& name, int flags) {
  return step(Change::Remove, dir, name, [&] { return ::unlinkat(dir, name.c_str(), flags); });
}
int makeFolderIn(int dir, const std::string& name, unsigned mode) {
  return step(Change::MakeFolder, dir, name, [&] { return ::mkdirat(dir, name.c_str(), mode_t(mode)); });
}

namespace testing {
void recordSteps(bool on) {
  steps().recording = on;
  steps().seen.clear();
  if (!on) steps().stopAt = 0;
}
const std::vector<StepSeen>& stepsSeen() { return steps().seen; }
void stopAtStep(int step, bool after) {
  steps().stopAt = step;
  steps().stopAfter = after;
}
void syncsStayInMemory(bool stay) { steps().syncsInMemory = stay; }
void fillFolders(const std::vector<std::string>& paths, int error) {
  Steps& s = steps();
  s.full.clear();
  s.fullError = error;
  auto add = [&s](const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) s.full.emplace_back(uint64_t(st.st_dev), uint64_t(st.st_ino));
  };
  for (const std::string& path : paths) {
    add(path);
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
      if (it->is_directory(error)) add(it->path());
  }
}
}  // namespace testing

bool readAt(int fd, int64_t offset, char* buffer, size_t capacity, size_t& got) {
  got = 0;
  while (got < capacity) {
    const ssize_t n = ::pread(fd, buffer + got, capacity - got, off_t(offset + int64_t(got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  return true;
}

bool readWhole(int fd, size_t max, std::string& out, bool& more) {
  out.clear();
  more = false;
  // Straight into a buffer of the file's size where it tells one; grown only
  // for a file that grows while it is read, or reports no size.
  struct stat st {};
  size_t size = max < 65536 ? max : 65536;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) size = size_t(st.st_size) < max ? size_t(st.st_size) : max;
  out.resize(size);
  size_t got = 0;
  for (;;) {
    size_t n = 0;
    if (!readAt(fd, int64_t(got), out.data() + got, out.size() - got, n)) {
      out.clear();
      return false;
    }
    got += n;
    if (got < out.size() || got == max) break;
    const size_t grown = out.size() * 2 + 4096;
    out.resize(grown < max ? grown : max);
  }
  out.resize(got);
  if (got == max) {
    char extra;
    size_t n = 0;
    if (!readAt(fd, int64_t(got), &extra, 1, n)) return false;
    more = n > 0;
  }
  return true;
}

namespace {
thread_local ByteCount* tCount = nullptr;

void count(int64_t bytes) {
  if (tCount) tCount->done.fetch_add(bytes, std::memory_order_relaxed);
}
}  // namespace

void countBytesIn(ByteCount* count) { tCount = count; }
bool countingBytes() { return tCount != nullptr; }
void expectBytes(int64_t total) {
  if (tCount) tCount->total.store(total, std::memory_order_relaxed);
}

bool readEach(int fd, int64_t offset, const std::function<void(std::string_view)>& take, int64_t& total) {
  total = 0;
  // Left unfilled: only what a read put there is handed on.
  constexpr size_t kPiece = size_t(1) << 20;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
  for (;;) {
    size_t n = 0;
    if (!readAt(fd, offset + total, piece.get(), kPiece, n)) return false;
    if (n == 0) return true;
    take(std::string_view(piece.get(), n));
    total += int64_t(n);
    count(int64_t(n));
  }
}

namespace {
// The bytes every write may still take (testing::failWritesAfter); -1: any.
int64_t gWriteBudget = -1;
int gWriteBudgetError = EIO;

bool writeAllNow(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    if (gWriteBudget == 0) {
      errno = gWriteBudgetError;
      return false;
    }
    const size_t asked = gWriteBudget > 0 ? std::min(left, size_t(gWriteBudget)) : left;
    const ssize_t n = ::write(fd, p, asked);
    if (n > 0 && gWriteBudget > 0) gWriteBudget -= n;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= size_t(n);
    count(n);
  }
  return true;
}
}  // namespace

bool writeAll(int fd, std::string_view data) {
  return step(Change::Write, fd, fdName(fd), [&] { return writeAllNow(fd, data) ? 1 : 0; }) == 1;
}

namespace testing {
void failWritesAfter(int64_t bytes, int error) {
  gWriteBudget = bytes;
  gWriteBudgetError = error;
}
}  // namespace testing

namespace {
int64_t nanos(const struct timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }
}  // namespace

FileIdentity identityOf(const struct stat& st) {
  FileIdentity id;
  id.device = uint64_t(st.st_dev);
  id.inode = uint64_t(st.st_ino);
  id.size = int64_t(st.st_size);
  id.modifiedNs = nanos(st.st_mtim);
  id.changedNs = nanos(st.st_ctim);
  id.links = uint64_t(st.st_nlink);
  return id;
}

bool identityOf(int fd, FileIdentity& id) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  id = identityOf(st);
  return true;
}

// Paths are bytes here, as the system takes them: a path is only ever held
// as its native string, never converted.
std::string folderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().native();
  if (folder.empty()) return ".";
  // The top, however many slashes name it.
  if (folder.find_first_not_of('/') == std::string::npos) return "/";
  return folder;
}

std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().native(); }

namespace {

std::string realPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out(real);
  std::free(real);
  return out;
}

}  // namespace

std::string linkTarget(const std::string& link) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(link, error);
  if (error || target.empty()) return {};
  return target.is_absolute() ? target.native() : folderOf(link) + "/" + target.native();
}

std::string resolvedPath(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40 && !current.empty(); ++hops) {
    if (std::string real = realPath(current); !real.empty()) return real;
    struct stat st {};
    if (::lstat(current.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      // A link that leads nowhere (yet): where it points.
      const std::string next = linkTarget(current);
      if (next.empty()) return current;
      current = next;
      continue;
    }
    // No file there: named in its folder, as the folder resolves.
    const std::string folder = realPath(folderOf(current));
    if (folder.empty()) return current;
    return (folder == "/" ? folder : folder + "/") + fileNameOf(current);
  }
  return current;
}

NameParts partsOf(const std::string& name) {
  const std::filesystem::path path(name);
  return {path.stem().native(), path.extension().native()};
}

std::string cutToBytes(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

size_t longestNameIn(const std::string& folder) {
  const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return most > 0 ? size_t(most) : 255;
}

namespace testing {
WriteSeams& writeSeams() {
  static WriteSeams seams;
  return seams;
}
bool WriteSeams::fails(FailAt step) const { return (failMask & (1u << unsigned(step))) != 0; }

void failSafeWritesAt(FailAt step, int error) { failSafeWritesAt(std::vector<FailAt>{step}, error); }
void failSafeWritesAt(const std::vector<FailAt>& steps, int error) {
  WriteSeams& seams = writeSeams();
  seams.failMask = 0;
  for (FailAt step : steps) {
    if (step == FailAt::None) seams.inPlaceFailAfter = seams.folderSyncsFailAfter = -1;
    else seams.failMask |= 1u << unsigned(step);
  }
  seams.failError = error;
}
void watchTemporaries(std::function<void(const std::string&)> watcher) { writeSeams().watcher = std::move(watcher); }
void watchInPlaceWrites(std::function<void(InPlaceStep, size_t)> watcher) {
  writeSeams().inPlaceWatcher = std::move(watcher);
}
void beforeFolderSync(std::function<void(const std::string&)> hook) { writeSeams().beforeFolderSync = std::move(hook); }
void whileSyncing(std::function<void(const std::string&)> hook) { writeSeams().whileSyncing = std::move(hook); }
void whileCopying(std::function<void(const std::string&)> hook) { writeSeams().whileCopying = std::move(hook); }
void beforeRename(std::function<void(const std::string&)> hook) { writeSeams().beforeRename = std::move(hook); }
void justBeforeTheStep(std::function<void(const std::string&)> hook) { writeSeams().beforeTheStep = std::move(hook); }
void justAfterTheStep(std::function<void(const std::string&)> hook) { writeSeams().afterTheStep = std::move(hook); }
void betweenLookAndOpen(std::function<void(const std::string&)> hook) {
  writeSeams().betweenLookAndOpen = std::move(hook);
}
void onceFolderHeld(std::function<void(const std::string&)> hook) { writeSeams().folderHeld = std::move(hook); }
void beforeOwnRemoval(std::function<void(const std::string&)> hook) { writeSeams().beforeRemoval = std::move(hook); }
void beforeTakingName(std::function<void(const std::string&)> hook) { writeSeams().beforeTakingName = std::move(hook); }
void afterReading(std::function<void(const std::string&)> hook) { writeSeams().afterReading = std::move(hook); }
void failInPlaceAfter(int steps, int error) {
  writeSeams().inPlaceFailAfter = steps;
  writeSeams().inPlaceFailError = error;
}
void failFolderSyncsAfter(int syncs, int error) {
  writeSeams().folderSyncsFailAfter = syncs;
  writeSeams().folderSyncFailError = error;
}
}  // namespace testing

WriteFailure failureOfError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return WriteFailure::DiskFull;
    case EACCES:
    case EPERM:
      return WriteFailure::NoPermission;
    case EROFS:
      return WriteFailure::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
      return WriteFailure::NoFolder;
    case ENAMETOOLONG:
      return WriteFailure::NameTooLong;
    case EISDIR:
      return WriteFailure::NotRegularFile;
    case EIO:
      return WriteFailure::InputOutput;
    case EEXIST:
    case ELOOP:
      return WriteFailure::NameTaken;
    case ENOSYS:
    case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
    case ENOTSUP:
#endif
      return WriteFailure::Unsupported;
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case ENOTCONN:
    case ESHUTDOWN:
    case ECONNABORTED:
    case ECONNRESET:
    case ENOMEDIUM:
    case EHOSTDOWN:
      return WriteFailure::DiskGone;
    case EBUSY:
      return WriteFailure::InUse;
    default:
      return WriteFailure::Other;
  }
}

bool unsupportedByDisk(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

namespace {
// Reads a small file of the system's whole (its last line break dropped);
// empty when it cannot be read.
std::string systemText(const std::string& path) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  std::string text;
  bool more = false;
  if (!fd.ok() || !readWhole(fd.get(), 1u << 20, text, more) || more) return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}
}  // namespace

mode_t currentUmask() {
  const std::string status = systemText("/proc/self/status");
  const size_t at = status.find("\nUmask:");
  if (at == std::string::npos) return 022;
  return mode_t(std::strtoul(status.c_str() + at + 7, nullptr, 8) & 0777);
}

const std::string& bootId() {
  static const std::string id = [] {
    std::string text = systemText("/proc/sys/kernel/random/boot_id");
    return text.find_first_of(" \n") == std::string::npos ? text : std::string();
  }();
  return id;
}

std::string processStartTicks(long long pid) {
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

std::optional<int64_t> processStartSeconds(long long pid) {
  const std::string ticks = processStartTicks(pid);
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

bool syncedToDisk(int fd, bool seam) {
  const testing::WriteSeams& seams = testing::writeSeams();
  if (seam && seams.fails(testing::FailAt::Sync)) {
    errno = seams.failError;
    return false;
  }
  // A disk that keeps nothing to sync (FailAt::Unsupported) answers so.
  if (seams.fails(testing::FailAt::Unsupported)) return true;
  return syncNow(fd) == 0 || unsupportedByDisk(errno);
}

uint64_t unpredictableNumber() {
  uint64_t n = 0;
  if (::getrandom(&n, sizeof n, GRND_NONBLOCK) == ssize_t(sizeof n)) return n;
  // No random bytes to be had (a kernel without the call, its pool not yet
  // filled at boot): the clocks' nanoseconds, the process and the calls so
  // far, mixed.  No colleague can read these as they are taken.
  static std::atomic<uint64_t> calls{0};
  timespec mono {}, real {};
  ::clock_gettime(CLOCK_MONOTONIC, &mono);
  ::clock_gettime(CLOCK_REALTIME, &real);
  const uint64_t parts[] = {uint64_t(mono.tv_sec), uint64_t(mono.tv_nsec), uint64_t(real.tv_nsec),
                            uint64_t(::getpid()), uint64_t(::gettid()), calls.fetch_add(1),
                            uint64_t(reinterpret_cast<uintptr_t>(&n))};
  return XXH3_64bits(parts, sizeof parts);
}

namespace {
// The number the next name of createNumbered takes: each larger than the
// last (the order of a process's names is its writes' order), by a step
// that cannot be foreseen, so that no one who saw a name can take the next
// ones first.  Far below the 18 digits a name's number may have.
long long nextNameNumber() {
  static std::atomic<uint64_t> last{0};
  uint64_t was = last.load(), next = 0;
  do {
    const uint64_t step = 1 + (unpredictableNumber() >> 32);  // 1 to 2^32
    next = was == 0 || was > kNameNumberRestart ? 1 + (unpredictableNumber() >> 24) : was + step;
  } while (!last.compare_exchange_weak(was, next));
  return (long long)next;
}
}  // namespace

int createNumbered(int folderFd, const std::string& folder, const std::string& prefix, std::string& name,
                   unsigned mode) {
  // A name taken (by a file another user put there, or left by a stop)
  // costs one try: the next is as unforeseeable as the first.
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + std::to_string(nextNameNumber());
    const std::string at = folderFd == AT_FDCWD ? folder + "/" + name : name;
    if (const auto& hook = testing::writeSeams().beforeTakingName) hook(at);
    const int fd = createIn(folderFd, at, O_WRONLY | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

namespace {
// The temporaries of the program's private files carry this mark at the start of their name.
constexpr const char* kPrivateMark = ".vazoduzaz-ave-temporary.";
}  // namespace

bool hasPrivateTemporaryMark(std::string_view name) {
  return name.substr(0, std::strlen(kPrivateMark)) == kPrivateMark;
}

bool syncPrivateFolder(int folder) {
  testing::WriteSeams& seams = testing::writeSeams();
  if (seams.folderSyncsFailAfter >= 0 && seams.folderSyncsFailAfter-- == 0) {
    seams.folderSyncsFailAfter = 0;
    errno = seams.folderSyncFailError;
    return unsupportedByDisk(errno);
  }
  return syncedToDisk(folder);
}

bool writeFileIn(int folder, const std::string& folderPath, const std::string& name, std::string_view data) {
  std::string temp;
  const int fd = createNumbered(folder, "", kPrivateMark + std::to_string(::getpid()) + ".", temp, 0600);
  if (fd < 0) return false;
  auto fail = [&](bool open) {
    const int error = errno;
    if (open) ::close(fd);
    removeIn(folder, temp);
    errno = error;
    return false;
  };
  if (testing::writeSeams().watcher) testing::writeSeams().watcher(folderPath + "/" + temp);
  if (!writeAll(fd, data) || !syncedToDisk(fd, true)) return fail(true);
  if (::close(fd) != 0 || renameIn(folder, temp, folder, name) != 0) return fail(false);
  // The file has its name; only the folder's sync keeps it there.
  return syncPrivateFolder(folder);
}

std::optional<long long> numberInName(std::string_view digits, size_t maxDigits) {
  if (digits.empty() || digits.size() > maxDigits || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return std::stoll(std::string(digits));
}

void Descriptor::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

}  // namespace platform
