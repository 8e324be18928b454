#include "platform/document_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/same_file.h"

namespace platform {
namespace {

std::function<void()> gBetweenOpenAndLock;

// Opens a regular file and nothing else (a device is never opened, a pipe
// never waited on), never as a terminal.  `exclusive`: writable where the
// user may write the file, since a disk that locks files only by byte-range
// locks (a network share) gives an exclusive lock only to a file open for
// writing.
int openquietly(const std::string& path, bool exclusive) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = EISDIR;
    return -1;
  }
  constexpr int kQuiet = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (exclusive) {
    const int fd = ::open(path.c_str(), O_RDWR | kQuiet);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != ETXTBSY)) return fd;
  }
  return ::open(path.c_str(), O_RDONLY | kQuiet);
}

int flockquietly(int fd, int how) {
  int r;
  do r = ::flock(fd, how | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r;
}

// A lock taken on a file that a save elsewhere replaced a moment before
// holds nothing; it is taken again on the new file a few times at most.
constexpr int kLockAttempts = 8;

}  // namespace

DocumentLock::~DocumentLock() { unlock(); }

DocumentLock::Result DocumentLock::lock(const std::string& path) {
  unlock();
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = openquietly(path, true);
    if (fd < 0) return Result::NotLocked;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return Result::NotLocked;
    }
    if (gBetweenOpenAndLock) gBetweenOpenAndLock();
    if (flockquietly(fd, LOCK_EX) != 0) {
      const bool elsewhere = errno == EWOULDBLOCK;
      ::close(fd);
      return elsewhere ? Result::HeldElsewhere : Result::Unlockable;
    }
    // Still the file at the path?  A save of the copy that held it may have
    // renamed its new (locked) file over it since it was opened.
    if (openFileIsAt(fd, path)) {
      fd_ = fd;
      return Result::Locked;
    }
    ::close(fd);
  }
  return Result::Unlockable;
}

void DocumentLock::release() { unlock(); }

void DocumentLock::unlock() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor gives the lock up
  fd_ = -1;
}

bool DocumentLock::holds(const std::string& path) const {
  return fd_ >= 0 && openFileIsAt(fd_, path);
}

bool DocumentLock::lockDescriptor(int fd) { return flockquietly(fd, LOCK_EX) == 0; }

void DocumentLock::adopt(int fd) {
  if (fd == fd_) return;
  unlock();
  fd_ = fd;
}

bool heldByAnyCopy(const std::string& path) {
  const int fd = openquietly(path, false);
  if (fd < 0) return false;
  struct stat st {};
  // A shared lock: two writers asking at once do not keep each other out.
  const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    flockquietly(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // gives the shared lock up at once
  return held;
}

namespace testing {
void betweenOpenAndLock(std::function<void()> hook) { gBetweenOpenAndLock = std::move(hook); }
}  // namespace testing

DocumentLock& documentLock() {
  static DocumentLock lock;
  return lock;
}

}  // namespace platform
