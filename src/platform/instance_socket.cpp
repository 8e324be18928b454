#include "platform/instance_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/file_io.h"
#include "platform/file_steps.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The line's end: the one byte no path holds.
constexpr char kEnd = '\0';
constexpr std::string_view kAnswer = "ok\n";

// Where a copy listens for the socket at a path: the path itself where it
// fits in a socket address; else the same file named through the process's
// own view of its folder, held open ("/proc/self/fd/<n>/<name>"), which
// fits.  Never an abstract name, which every user could see and take.
struct Address {
  sockaddr_un un{};
  socklen_t size = 0;
  Descriptor folder;  // held while the address is in use, where it is named through it
  bool ok() const { return size > 0; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&un); }
};

bool fits(const Address& a, const std::string& path) { return path.size() < sizeof a.un.sun_path; }

Address addressOf(const std::string& path) {
  Address a;
  a.un.sun_family = AF_UNIX;
  std::string named = path;
  if (!fits(a, path)) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return a;
    a.folder.reset(::open(slash == 0 ? "/" : path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!a.folder.ok()) return a;
    const std::string held = "/proc/self/fd/" + std::to_string(a.folder.get());
    named = held + path.substr(slash);
    // No process folder (a bare chroot): no name to reach it by.
    struct stat st {};
    if (!fits(a, named) || ::stat(held.c_str(), &st) != 0) return a;
  }
  std::memcpy(a.un.sun_path, named.data(), named.size());
  a.size = sizeof a.un;
  return a;
}

int connectTo(int fd, const Address& address) { return ::connect(fd, address.get(), address.size); }

bool sameUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

enum class Answer { Nobody, Copy, OtherUser };

// Who listens at the address now; never waits.  A full queue of waiting
// connections is a copy too busy to take them, but alive.  (A socket file
// lies in a folder private to the user: another user's there is a folder
// that was not.)
Answer answers(const Address& address) {
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return Answer::Nobody;
  if (connectTo(fd.get(), address) == 0) return sameUser(fd.get()) ? Answer::Copy : Answer::OtherUser;
  return errno == EAGAIN || errno == EINPROGRESS ? Answer::Copy : Answer::Nobody;
}

// The lock that copies take turns on, held while the descriptor is open;
// -1 when the lock file cannot be made.
// The lock file beside the socket, locked: a file the user's own, made here
// or found as a regular file of the user's with no other name; a link
// planted at its name is never followed, nor a file of someone else's
// taken.  -1 with `why` where it cannot be had.
int lockBeside(const std::string& socketPath, std::string* why = nullptr) {
  const std::string path = socketPath + ".lock";
  auto refuse = [&](std::string because) {
    if (why) *why = std::move(because);
    return -1;
  };
  Descriptor fd;
  for (int tries = 0; !fd.ok() && tries < 8; ++tries) {
    fd.reset(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.ok() || errno != ENOENT) break;
    fd.reset(createIn(AT_FDCWD, path, O_RDWR | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.ok() && errno != EEXIST) break;
  }
  if (!fd.ok()) {
    if (errno == ELOOP) return refuse("a link stands at its name");
    return refuse(std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("it is not a file");
  if (st.st_uid != ::geteuid()) return refuse("it is another user's");
  if (st.st_nlink != 1) return refuse("it has another name too");
  int r;
  do r = ::flock(fd.get(), LOCK_EX);
  while (r != 0 && errno == EINTR);
  if (r != 0) return refuse(std::strerror(errno));
  return fd.release();
}

bool waitReadable(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, int(left.count()));
    if (r > 0) return true;
    if (r == 0 || errno != EINTR) return false;
  }
}

bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

namespace {

constexpr const char* kSocketName = "vazoduzaz-ave.socket";
constexpr const char* kHandOverFolder = "hand-over";

// Whether the folder open as `fd` is the user's own, and no one else may
// enter it (`enter`) or, at least, write to it.
bool usersAlone(int fd, bool enter) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (enter ? 077 : 022)) == 0;
}

// The computer's name, as a file's name may hold it.
std::string computerName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "this-computer";
  std::string kept;
  for (const char* c = name; *c && kept.size() < 64; ++c)
    kept += std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '.' ? *c : '_';
  return kept;
}

// Makes `path` and the folders above it that are missing, for the user alone.
bool makeFoldersFor(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) == 0) return true;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFoldersFor(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The socket's path in the folder `folder`, where an address can name it.
std::optional<std::string> addressable(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  return addressOf(path).ok() ? std::optional(path) : std::nullopt;
}

}  // namespace

HandOverPlace handOverPlace(const std::string& runtimeFolder, const std::string& dataFolder) {
  if (!runtimeFolder.empty() && runtimeFolder[0] == '/') {
    const Descriptor runtime(::open(runtimeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (runtime.ok() && usersAlone(runtime.get(), true))
      if (auto path = addressable(runtimeFolder, kSocketName)) return {*path, {}};
  }
  if (dataFolder.empty() || dataFolder[0] != '/') return {{}, "there is no folder of yours alone for it"};
  const std::string folder = dataFolder + "/" + kHandOverFolder;
  if (!makeFoldersFor(dataFolder) || (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST))
    return {{}, "the folder \"" + folder + "\" could not be made (" + std::strerror(errno) + ")"};
  // The data folder lets no one else rename the folder away and put
  // another at its name, and the folder lets no one else in.
  const Descriptor data(::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  Descriptor own(data.ok() ? ::openat(data.get(), kHandOverFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                           : -1);
  if (own.ok() && !usersAlone(own.get(), true) && usersAlone(own.get(), false)) (void)::fchmod(own.get(), 0700);
  if (!data.ok() || !usersAlone(data.get(), false) || !own.ok() || !usersAlone(own.get(), true))
    return {{}, "the folder \"" + folder + "\" is not yours alone: it is a link, another user's, or others may "
                "enter it or the folder it lies in"};
  if (auto path = addressable(folder, "vazoduzaz-ave-" + computerName() + ".socket")) return {*path, {}};
  return {{}, "the path of the folder \"" + folder + "\" is too long for the system to find it by"};
}

HandOver handOver(const std::string& socketPath, std::string_view document, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  if (socketPath.empty()) return HandOver::NoCopy;
  const Address address = addressOf(socketPath);
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!address.ok() || fd.get() < 0) return HandOver::NoCopy;
  // Connecting and sending wait no longer than the whole hand-over may.
  const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (connectTo(fd.get(), address) != 0 || !sameUser(fd.get())) return HandOver::NoCopy;
  std::string line(document);
  line += kEnd;
  if (!sendAll(fd.get(), line)) return HandOver::NoAnswer;
  // The running copy answers once it has the whole line.
  std::string answer;
  while (answer.size() < kAnswer.size()) {
    if (!waitReadable(fd.get(), deadline)) return HandOver::NoAnswer;
    char buf[8];
    const ssize_t n = ::recv(fd.get(), buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return HandOver::NoAnswer;
    answer.append(buf, size_t(n));
  }
  return answer.rfind(kAnswer, 0) == 0 ? HandOver::Taken : HandOver::NoAnswer;
}

HandOverConnection::~HandOverConnection() { ::close(fd_); }

HandOverConnection::State HandOverConnection::read() {
  char buf[4096];
  while (state_ == State::Reading) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      state_ = State::Dropped;
      break;
    }
    line_.append(buf, size_t(n));
    if (const size_t end = line_.find(kEnd); end != std::string::npos) {
      line_.resize(end);
      ::send(fd_, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      state_ = State::Received;
    } else if (line_.size() > kMaxLine) {
      line_.clear();
      state_ = State::Dropped;
    }
  }
  return state_;
}

InstanceServer::~InstanceServer() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Under the lock, so that a copy starting now does not lose the socket it
  // has just put in the place of this one.
  Descriptor lock(lockBeside(path_));
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0 && st.st_ino == inode_) ::unlink(path_.c_str());
}

InstanceServer::Listen InstanceServer::listen(const std::string& socketPath) {
  if (fd_ >= 0) return Listen::Listening;
  whyNot_.clear();
  auto failed = [&](std::string why) {
    whyNot_ = std::move(why);
    return Listen::Failed;
  };
  const std::string quoted = "\"" + socketPath + "\"";
  if (socketPath.empty()) return Listen::Failed;
  const Address address = addressOf(socketPath);
  if (!address.ok()) return failed("the path " + quoted + " is too long for the system to find it by");
  std::string whyNoLock;
  Descriptor lock(lockBeside(socketPath, &whyNoLock));
  if (lock.get() < 0)
    return failed("the file \"" + socketPath + ".lock\" could not be made or locked (" + whyNoLock + ")");
  switch (answers(address)) {
    case Answer::Copy: return Listen::CopyRuns;
    case Answer::OtherUser: return failed("another user's program listens at " + quoted);
    case Answer::Nobody: break;
  }
  // Nobody answers: a file there was left by a copy that was killed.  A
  // folder at its name stays, and is named.
  struct stat there {};
  if (::lstat(socketPath.c_str(), &there) == 0 && S_ISDIR(there.st_mode))
    return failed("a folder, " + quoted + ", stands where its socket goes");
  ::unlink(socketPath.c_str());
  Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (fd.get() < 0) return failed(std::string("no socket could be made (") + std::strerror(errno) + ")");
  if (::bind(fd.get(), address.get(), address.size) != 0 || ::listen(fd.get(), 16) != 0)
    return failed("no socket could be made at " + quoted + " (" + std::strerror(errno) + ")");
  struct stat st {};
  if (::lstat(socketPath.c_str(), &st) == 0) inode_ = st.st_ino;
  path_ = socketPath;
  fd_ = fd.release();
  return Listen::Listening;
}

std::unique_ptr<HandOverConnection> InstanceServer::accept() {
  if (fd_ < 0) return nullptr;
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return nullptr;
    }
    if (sameUser(fd)) return std::make_unique<HandOverConnection>(fd);
    ::close(fd);  // another user's: not heard
  }
}

}  // namespace platform
