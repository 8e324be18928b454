#include "platform/document_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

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

// The program's mark: one byte, write-locked, far past the end of any
// document (a document is a few megabytes), where no other program's
// byte-range lock on its contents reaches but one on the whole file.
constexpr off_t kMarkAt = off_t(1) << 40;

struct flock markRange(short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = kMarkAt;
  range.l_len = 1;
  return range;
}

// Whether a copy of the program holds the mark on the file open as `fd`:
// a write lock on that very byte alone.  Another program's lock on the
// whole file, or a read lock anyone may take, is none.
bool markHeld(int fd) {
  struct flock range = markRange(F_RDLCK);
  if (::fcntl(fd, F_OFD_GETLK, &range) != 0) return false;
  return range.l_type == F_WRLCK && range.l_start == kMarkAt && range.l_len == 1;
}

enum class Mark { Taken, HeldByCopy, NotTaken };

// Puts the mark on the file open as `fd`: not where it may only be read
// there, or the disk keeps no such locks, or another program's lock covers
// the byte.
Mark takeMark(int fd) {
  struct flock range = markRange(F_WRLCK);
  int r;
  do r = ::fcntl(fd, F_OFD_SETLK, &range);
  while (r != 0 && errno == EINTR);
  if (r == 0) return Mark::Taken;
  return markHeld(fd) ? Mark::HeldByCopy : Mark::NotTaken;
}

// Who holds an flock on the file open as `fd`, beside this descriptor.
struct Holders {
  bool copy = false;  // a process running this very program
  std::string other;  // another program, as told; empty where there is none
};

// This program, the file run.
bool runsThisProgram(pid_t pid) {
  struct stat theirs {}, mine {};
  const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
  return ::stat(exe.c_str(), &theirs) == 0 && ::stat("/proc/self/exe", &mine) == 0 && theirs.st_dev == mine.st_dev &&
         theirs.st_ino == mine.st_ino;
}

std::string programOf(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  std::string told = name.empty() ? "a program" : "\"" + name + "\"";
  told += " (process " + std::to_string(pid) + ")";
  struct stat st {};
  if (::stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return told;
  if (st.st_uid == ::geteuid()) return told + ", run by you";
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  const bool named = ::getpwuid_r(st.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found;
  return told + ", run by the user \"" + (named ? std::string(found->pw_name) : std::to_string(st.st_uid)) + "\"";
}

// The holders of the file's flocks, from the system's list of locks (a
// line "1: FLOCK  ADVISORY  WRITE 4242 08:02:131 0 EOF", a waiter's with
// "->"): none of them seen (a holder on another computer, or in a process
// space this one cannot see) is a program that cannot be named.
Holders flockHolders(int fd) {
  Holders holders;
  struct stat st {};
  std::ifstream locks("/proc/locks");
  if (::fstat(fd, &st) == 0 && locks) {
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    for (std::string line; std::getline(locks, line);) {
      std::istringstream words(line);
      std::string number, kind, advisory, access, pid, file;
      words >> number >> kind;
      if (kind != "FLOCK") continue;  // a waiter ("->"), or another kind of lock
      words >> advisory >> access >> pid >> file;
      const pid_t holder = pid_t(std::atol(pid.c_str()));
      if (file != device || holder <= 0) continue;
      if (runsThisProgram(holder)) holders.copy = true;
      else if (holders.other.empty()) holders.other = programOf(holder);
    }
  }
  if (!holders.copy && holders.other.empty())
    holders.other = "a program on another computer, or one Vazoduzaz Ave may not look at";
  return holders;
}

}  // namespace

DocumentLock::~DocumentLock() { unlock(); }

DocumentLock::Result DocumentLock::lock(const std::string& path) {
  unlock();
  othersLock_.clear();
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = openquietly(path, true);
    if (fd < 0) return Result::NotLocked;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return Result::NotLocked;
    }
    if (gBetweenOpenAndLock) gBetweenOpenAndLock();
    const bool flocked = flockquietly(fd, LOCK_EX) == 0;
    if (!flocked && errno != EWOULDBLOCK) {
      ::close(fd);
      return Result::Unlockable;
    }
    const Mark mark = takeMark(fd);
    const Holders holders = flocked ? Holders{} : flockHolders(fd);
    if (mark == Mark::HeldByCopy || holders.copy) {
      ::close(fd);
      return Result::HeldElsewhere;
    }
    othersLock_ = holders.other;
    if (!flocked && mark != Mark::Taken) {
      // A copy may have let the file go between those looks (its save put
      // a new file at the path, or it closed the document): looked at anew.
      const bool letGo = !openFileIsAt(fd, path) || flockquietly(fd, LOCK_EX) == 0;
      ::close(fd);
      if (letGo) continue;
      return Result::OthersLock;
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
  othersLock_.clear();
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor gives the lock up
  fd_ = -1;
}

bool DocumentLock::holds(const std::string& path) const {
  return fd_ >= 0 && openFileIsAt(fd_, path);
}

bool DocumentLock::lockDescriptor(int fd) {
  if (flockquietly(fd, LOCK_EX) != 0) return false;
  (void)takeMark(fd);  // a new file of the save's own: only a disk that keeps no such locks refuses it
  return true;
}

void DocumentLock::adopt(int fd) {
  if (fd == fd_) return;
  unlock();  // and with it the words of another program's lock on the file replaced
  fd_ = fd;
}

bool heldByAnyCopy(const std::string& path) {
  const int fd = openquietly(path, false);
  if (fd < 0) return false;
  struct stat st {};
  // A shared lock: two writers asking at once do not keep each other out.
  const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    (markHeld(fd) || (flockquietly(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK && flockHolders(fd).copy));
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
