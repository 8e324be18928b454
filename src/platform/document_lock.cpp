#include "platform/document_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// An open that never waits (a pipe) and never becomes a terminal.
int openquietly(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

bool samefile(int a, int b) {
  struct stat sa {}, sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

DocumentLock::~DocumentLock() { release(); }

DocumentLock::Result DocumentLock::lock(const std::string& path) {
  release();
  const int fd = openquietly(path);
  if (fd < 0) return Result::NotLocked;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Result::NotLocked;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return elsewhere ? Result::HeldElsewhere : Result::NotLocked;
  }
  fd_ = fd;
  return Result::Locked;
}

void DocumentLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor gives the lock up
  fd_ = -1;
}

void DocumentLock::follow(const std::string& path) {
  if (fd_ < 0) return;
  const int fd = openquietly(path);
  if (fd < 0) return;
  // Rewritten in place: still the file held.
  if (samefile(fd, fd_)) {
    ::close(fd);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  ::close(fd_);
  fd_ = fd;
}

DocumentLock& documentLock() {
  static DocumentLock lock;
  return lock;
}

}  // namespace platform
