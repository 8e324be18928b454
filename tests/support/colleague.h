// A colleague in the office (another user of the office group, see
// other_users.h), as a process of his own that takes orders: make a folder,
// a hard link, a symbolic link or a file at a name, bind a socket and fill
// its queue.  A test gives him his orders at any moment, also from inside a
// process of the user's (its test seams), and he answers each once done.
// And a run of a body as an office user, giving back what it returns.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/other_users.h"

namespace fakes {

class Colleague {
 public:
  enum class Order : char { Folder = 'd', HardLink = 'h', SymLink = 's', File = 'f', Listen = 'l', Fill = 'q' };

  // The colleague `uid`, in the office group; alive() false where he cannot
  // be made (not root).
  explicit Colleague(uid_t uid = kColleague) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pair[0]);
      ::_exit(becomeOfficeUser(uid) ? serve(pair[1]) : 1);
    }
    ::close(pair[1]);
    end_ = pair[0];
    alive_ = pid_ > 0 && order(Order::File, "", "") == EINVAL;  // an empty order: he is there
  }
  ~Colleague() {
    if (end_ >= 0) ::close(end_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  Colleague(const Colleague&) = delete;
  Colleague& operator=(const Colleague&) = delete;

  bool alive() const { return alive_; }

  // Carries out `what` at `path` (Folder: mode 0755; HardLink and SymLink:
  // to `other`; File: holding `other`; Listen: a socket bound at `path`, an
  // abstract name where it starts with '@'; Fill: connections to the socket
  // at `path`, as many as it takes, none answered).  0 once done, else the
  // errno his call answered.
  int order(Order what, const std::string& path, const std::string& other = {}) const {
    std::string message(1, char(what));
    message += path;
    message += '\0';
    message += other;
    const uint32_t size = uint32_t(message.size());
    if (::send(end_, &size, sizeof size, MSG_NOSIGNAL) != ssize_t(sizeof size) ||
        ::send(end_, message.data(), message.size(), MSG_NOSIGNAL) != ssize_t(message.size()))
      return EPIPE;
    int answer = 0;
    return ::recv(end_, &answer, sizeof answer, MSG_WAITALL) == ssize_t(sizeof answer) ? answer : EPIPE;
  }

 private:
  static int serve(int end) {
    ::umask(002);
    std::vector<int> held;  // the sockets he keeps open
    for (;;) {
      uint32_t size = 0;
      if (::recv(end, &size, sizeof size, MSG_WAITALL) != ssize_t(sizeof size)) return 0;
      std::string message(size, '\0');
      if (size > 0 && ::recv(end, message.data(), size, MSG_WAITALL) != ssize_t(size)) return 0;
      const size_t split = message.find('\0', 1);
      const std::string path = message.substr(1, split - 1), other = message.substr(split + 1);
      int answer = carryOut(Order(message[0]), path, other, held);
      ::send(end, &answer, sizeof answer, MSG_NOSIGNAL);
    }
  }

  static sockaddr_un addressOf(const std::string& path, socklen_t& size) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t n = std::min(path.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path, path.data(), n);
    if (path[0] == '@') address.sun_path[0] = '\0';
    size = path[0] == '@' ? socklen_t(offsetof(sockaddr_un, sun_path) + n) : socklen_t(sizeof address);
    return address;
  }

  static int carryOut(Order what, const std::string& path, const std::string& other, std::vector<int>& held) {
    if (path.empty()) return EINVAL;
    int done = -1;
    switch (what) {
      case Order::Folder: done = ::mkdir(path.c_str(), 0755); break;
      case Order::HardLink: done = ::link(other.c_str(), path.c_str()); break;
      case Order::SymLink: done = ::symlink(other.c_str(), path.c_str()); break;
      case Order::File: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
        done = fd >= 0 && ::write(fd, other.data(), other.size()) == ssize_t(other.size()) ? 0 : -1;
        if (fd >= 0) ::close(fd);
        break;
      }
      case Order::Listen: {
        socklen_t size = 0;
        const sockaddr_un address = addressOf(path, size);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        done = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 && ::listen(fd, 0) == 0 ? 0 : -1;
        held.push_back(fd);
        break;
      }
      case Order::Fill: {
        socklen_t size = 0;
        const sockaddr_un address = addressOf(path, size);
        for (int n = 0; n < 64; ++n) {
          const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
          held.push_back(fd);
          if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
            done = errno == EAGAIN ? 0 : -1;
            break;
          }
        }
        break;
      }
    }
    return done == 0 ? 0 : errno;
  }

  pid_t pid_ = -1;
  int end_ = -1;
  bool alive_ = false;
};

// Runs `body` in a process of its own as the office user `uid` (umask 002)
// and gives back what it returned; "could not become the user" where it
// could not.
inline std::string asOfficeUser(uid_t uid, const std::function<std::string()>& body) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    const std::string said = becomeOfficeUser(uid) ? (::umask(002), body()) : "could not become the user";
    (void)!::write(out[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? said : said + " (the process crashed)";
}

}  // namespace fakes
