// A second process, for tests of what two copies of the program do to one
// file: locks belong to open files, so a second copy must be a real process.
// The child runs `body` and exits with its result; the two sides speak one
// byte at a time over a socket pair, so every step of the test happens in an
// order the test sets, with no waiting on time.
#pragma once

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace fakes {

class OtherProcess {
 public:
  // `body(OtherProcess&)` runs in the child and gives its exit code.
  template <class Body>
  explicit OtherProcess(Body body) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
      throw std::runtime_error("socketpair failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      ::close(pair[0]);
      end_ = pair[1];
      ::_exit(body(*this));
    }
    ::close(pair[1]);
    end_ = pair[0];
  }
  ~OtherProcess() { finish(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // Either side: sends one byte / waits for the other side's next byte (0
  // when the other side has ended or hung up).
  void tell(char c) const { (void)!::send(end_, &c, 1, MSG_NOSIGNAL); }
  char hear() const {
    char c = 0;
    return ::recv(end_, &c, 1, 0) == 1 ? c : 0;
  }
  // Either side: the other side's next byte if one has come, without
  // waiting: -1 when none has, 0 when the other side has hung up.
  int poll() const {
    char c = 0;
    const ssize_t n = ::recv(end_, &c, 1, MSG_DONTWAIT);
    return n == 1 ? c : n == 0 ? 0 : -1;
  }
  char ask(char c) const {
    tell(c);
    return hear();
  }

  // The parent: hangs up and waits for the child's end; its exit code, or
  // -1 when it did not exit (a crash).
  int finish() {
    if (end_ >= 0) ::close(end_);
    end_ = -1;
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int end_ = -1;
  int status_ = -1;
};

}  // namespace fakes
