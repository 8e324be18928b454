#include "platform/known_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/file_io.h"
#include "platform/xxhash_inline.h"

namespace platform {
namespace {

int64_t nowNs() {
  struct timespec t {};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The tick of the clock that stamps a file's times: the kernel's coarse
// clock, never taken finer than a millisecond.
int64_t tickNs() {
  static const int64_t tick = [] {
    struct timespec t {};
    const int64_t coarse = ::clock_getres(CLOCK_REALTIME_COARSE, &t) == 0 ? int64_t(t.tv_sec) * 1000000000 + t.tv_nsec : 0;
    return std::max<int64_t>(coarse, 1000000);
  }();
  return tick;
}

// `looked`: when the stat was taken (just before it).
void identify(const struct stat& st, KnownFile& file, int64_t looked) {
  file.lookedNs = looked;
  file.owner = uint32_t(st.st_uid);
  file.links = uint64_t(st.st_nlink);
  const FileIdentity id = identityOf(st);
  file.device = id.device;
  file.inode = id.inode;
  file.size = id.size;
  file.modifiedNs = id.modifiedNs;
  file.changedNs = id.changedNs;
}

// Whether a time has a part below the second: the disk keeps times finer
// than a second, so that they tell every write apart.
bool fine(int64_t ns) { return ns % 1000000000 != 0; }

// Reads the open file whole into its fingerprint; false on an error.
bool fingerprintFile(int fd, KnownFile& file) {
  Fingerprinter print;
  int64_t read = 0;
  if (!readEach(fd, 0, [&](std::string_view piece) { print.add(piece); }, read)) return false;
  file.size = read;
  file.fingerprint = print.value();
  return true;
}

int gCheckError = 0;

FileCheck unreadable(int error) {
  FileCheck check;
  check.change = FileChange::Unreadable;
  check.error = error;
  return check;
}

}  // namespace

struct Fingerprinter::State {
  XXH3_state_t xxh;
};

Fingerprinter::Fingerprinter() : state_(new State) { XXH3_64bits_reset(&state_->xxh); }

void Fingerprinter::Free::operator()(State* state) const { delete state; }

void Fingerprinter::add(std::string_view bytes) { XXH3_64bits_update(&state_->xxh, bytes.data(), bytes.size()); }

uint64_t Fingerprinter::value() const { return XXH3_64bits_digest(&state_->xxh); }

uint64_t fingerprintOf(std::string_view bytes) {
  // Asked here, in code for any processor: the wide copy's own code may use
  // AVX2 anywhere, its first lines too.
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
#else
  constexpr bool wide = false;
#endif
  return wide ? detail::xxh3wide(bytes.data(), bytes.size()) : XXH3_64bits(bytes.data(), bytes.size());
}

KnownFile knownFileOf(int fd, std::string_view bytes, const std::string& path) {
  KnownFile file;
  struct stat st {};
  const int64_t looked = nowNs();
  if (::fstat(fd, &st) == 0) identify(st, file, looked);
  file.path = resolvedPath(path);
  file.size = int64_t(bytes.size());
  file.fingerprint = fingerprintOf(bytes);
  return file;
}

bool settledTime(int64_t ns, int64_t lookedNs) {
  // A disk of whole seconds may keep only every other one (vfat).
  return lookedNs - ns > (fine(ns) ? tickNs() : int64_t(2000000000));
}

bool provenUnchanged(const KnownFile& known, const KnownFile& seen) {
  return known.exists() && fine(known.changedNs) && fine(seen.changedNs) && settledTime(known.changedNs, known.lookedNs) &&
         known.device == seen.device && known.inode == seen.inode && known.size == seen.size &&
         known.modifiedNs == seen.modifiedNs && known.changedNs == seen.changedNs && known.owner == seen.owner &&
         known.links == seen.links;
}

namespace {
// The file known, still at the path, belongs to another user or has more
// names than it had.
bool noLongerUsersAlone(const KnownFile& known, const KnownFile& now) {
  return known.links > 0 && (now.owner != known.owner || now.links > known.links);
}
}  // namespace

int64_t sizeOfFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : -1;
}

FileCheck fileNow(const std::string& path) {
  if (gCheckError != 0) return unreadable(gCheckError);
  FileCheck check;
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.ok()) {
    if (errno == ENOENT || errno == ENOTDIR) {
      check.change = FileChange::Gone;
      return check;
    }
    return unreadable(errno);
  }
  struct stat st {};
  const int64_t looked = nowNs();
  if (::fstat(fd.get(), &st) != 0) return unreadable(errno);
  identify(st, check.now, looked);
  check.now.path = resolvedPath(path);
  // A folder, a pipe or a device is no document file: another thing stands
  // there now, and it is never read.
  if (!S_ISREG(st.st_mode)) {
    check.now.fingerprint = 0;
    check.change = FileChange::Replaced;
    return check;
  }
  if (!fingerprintFile(fd.get(), check.now)) return unreadable(errno);
  return check;
}

FileCheck checkAgainst(const KnownFile& known, const std::string& path) {
  // The path's links lead elsewhere now: what stands there is another file.
  if (known.exists() && !known.path.empty() && resolvedPath(path) != known.path) {
    FileCheck check = fileNow(path);
    if (check.change == FileChange::None) check.change = FileChange::Replaced;
    return check;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) return unreadable(errno);
    FileCheck check;
    check.change = known.exists() ? FileChange::Gone : FileChange::None;
    return check;
  }
  if (!known.exists()) {
    // None was known there: whatever stands there now is another's.
    FileCheck check = fileNow(path);
    if (check.change == FileChange::None) check.change = FileChange::Replaced;
    return check;
  }
  KnownFile seen;
  identify(st, seen, 0);
  if (S_ISREG(st.st_mode) && provenUnchanged(known, seen)) {
    FileCheck check;
    check.now = known;
    return check;
  }
  FileCheck check = fileNow(path);
  if (check.change != FileChange::None) return check;
  if (noLongerUsersAlone(known, check.now)) {
    check.change = FileChange::Replaced;
    return check;
  }
  if (check.now.size == known.size && check.now.fingerprint == known.fingerprint) return check;
  check.change = check.now.device == known.device && check.now.inode == known.inode ? FileChange::Rewritten
                                                                                      : FileChange::Replaced;
  return check;
}

namespace testing {
void failFileChecks(int error) { gCheckError = error; }
}  // namespace testing

}  // namespace platform
