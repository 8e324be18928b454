// The advisory lock on the open document: while one copy of the program has
// a document open, any other copy that tries to open it is refused.
#pragma once

#include <string>

namespace platform {

class DocumentLock {
 public:
  enum class Result {
    Locked,         // this process now holds the file
    HeldElsewhere,  // another process holds it: the document is open there
    NotLocked,      // the file could not be opened to be locked (missing, unreadable)
  };

  DocumentLock() = default;
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  // Locks the file `path` names (following links), giving up any earlier
  // lock.  Never waits.
  Result lock(const std::string& path);
  // Gives the lock up.
  void release();
  // After a save replaced the file by a new one, the lock moves to it.
  void follow(const std::string& path);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The one lock of the open document.
DocumentLock& documentLock();

}  // namespace platform
