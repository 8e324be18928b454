// Another program's lock on a file, as a backup tool or another user
// reading a document takes one: a process of another user flocks the file
// through a descriptor open for reading alone (and, with `wholeFile`,
// read-locks every byte of it, as a tool that locks byte ranges does), then
// runs another program (cat, reading a pipe), which keeps the locks until
// the test lets it go.  Needs root (other_users.h).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/other_users.h"

namespace fakes {

class OthersLock {
 public:
  OthersLock(const std::string& path, uid_t uid, bool wholeFile) {
    const int fd = ::open(path.c_str(), O_RDONLY);  // kept across the exec: it holds the locks
    int told[2], input[2];
    if (fd < 0 || ::pipe2(told, O_CLOEXEC) != 0) return;
    if (::pipe(input) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(told[0]);
      ::close(input[1]);
      struct flock all {};
      all.l_type = F_RDLCK;
      all.l_whence = SEEK_SET;
      const bool locked = becomeOfficeUser(uid) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                          (!wholeFile || ::fcntl(fd, F_SETLK, &all) == 0);
      (void)!::write(told[1], locked ? "y" : "n", 1);
      if (!locked || ::dup2(input[0], 0) != 0) ::_exit(1);
      ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
      ::_exit(1);
    }
    ::close(fd);
    ::close(told[1]);
    ::close(input[0]);
    input_ = input[1];
    char c = 0;
    // Its answer, then the end of the pipe's other side: the exec is done.
    held_ = ::read(told[0], &c, 1) == 1 && c == 'y';
    char more;
    while (::read(told[0], &more, 1) > 0) {
    }
    ::close(told[0]);
  }
  ~OthersLock() {
    if (input_ >= 0) ::close(input_);  // cat reads to the end, and ends
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  OthersLock(const OthersLock&) = delete;
  OthersLock& operator=(const OthersLock&) = delete;

  // Whether the locks were taken, and the program that holds them runs.
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  bool held_ = false;
};

}  // namespace fakes
