// One copy of the program per user, over a local (AF_UNIX) stream socket at
// a path in a folder private to the user (handOverPlace; where the path is
// too long for a socket address, named through its folder held open,
// "/proc/self/fd/<n>/<name>": never an abstract name, which every user can
// see and take first).  A later start connects, writes the absolute
// path of its document (UTF-8; empty for none) ended by a NUL byte (which no
// path holds, unlike a line break), and waits for the running copy's "ok\n".
// Only a peer of the same user is talked to.
//
// Nothing here waits on the running copy's side: its event loop watches the
// descriptors (fd()) and calls accept() and read() when they are readable.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Where this user's copies of the program meet: the socket's path, or,
// where no folder for it can be had that no one else may enter, why not
// (words to follow "because"), for the start to say.
struct HandOverPlace {
  std::string path;
  std::string why;
};
// In the runtime folder `runtimeFolder` ($XDG_RUNTIME_DIR) where it is the
// user's own and no one else's to enter (0700), as the desktop makes it;
// else in a folder of the program's own data folder `dataFolder`
// ("hand-over", made 0700, checked the user's alone, and the socket named
// after the computer, as a home may be shared by several).  Either where
// the socket's address can name it.
HandOverPlace handOverPlace(const std::string& runtimeFolder, const std::string& dataFolder);

enum class HandOver {
  Taken,      // the running copy took the document: this start has nothing left to do
  NoCopy,     // nobody listens at the path
  NoAnswer,   // a copy listens but gave no answer in time
};

// Gives `document` to the copy listening at `socketPath`, waiting at most
// `timeoutMs` for its answer.
HandOver handOver(const std::string& socketPath, std::string_view document, int timeoutMs);

// One later start's connection, as the running copy reads it.
class HandOverConnection {
 public:
  // The longest line taken; a sender of more is not one of ours.
  static constexpr size_t kMaxLine = 65536;

  enum class State {
    Reading,   // the line is not whole yet
    Received,  // path() holds the document and the sender has its answer
    Dropped,   // the sender went before its line was whole, or sent too much
  };

  explicit HandOverConnection(int fd) : fd_(fd) {}
  ~HandOverConnection();
  HandOverConnection(const HandOverConnection&) = delete;
  HandOverConnection& operator=(const HandOverConnection&) = delete;

  int fd() const { return fd_; }
  // Takes what has arrived, without waiting.
  State read();
  const std::string& path() const { return line_; }

 private:
  int fd_;
  std::string line_;
  State state_ = State::Reading;
};

class InstanceServer {
 public:
  enum class Listen {
    Listening,  // this copy is the one that runs
    CopyRuns,   // a running copy answers at the path
    Failed,     // no socket could be made there (or another user holds its name)
  };

  InstanceServer() = default;
  // Stops listening; the socket file goes unless another copy has replaced it.
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Listens at `socketPath`.  A socket file that nobody answers at (left by
  // a copy that was killed) is replaced.  Copies that start at the same time
  // take turns (a lock file beside the socket), so that one of them listens
  // and the others find it.
  Listen listen(const std::string& socketPath);
  // The listening descriptor (non-blocking), or -1.
  int fd() const { return fd_; }
  // A waiting connection of this user, non-blocking; nullptr when none waits.
  std::unique_ptr<HandOverConnection> accept();
  // Why the last listen failed, naming what stands in its way (words to
  // follow "because"); empty where it did not, or nothing more is known.
  const std::string& whyNot() const { return whyNot_; }

 private:
  int fd_ = -1;
  std::string whyNot_;
  std::string path_;
  unsigned long long inode_ = 0;  // of the socket file this server made
};

}  // namespace platform
