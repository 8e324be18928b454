// The advisory lock on the open document: while one copy of the program has
// a document open, the file at the document's path is locked by that copy,
// and any other copy that tries to open it is refused.
//
// The lock is an flock on an open descriptor, so it belongs to the file (the
// inode), not to its name.  A save therefore locks its new file before the
// rename gives it the document's name (see writeFile in safe_file.h), and the
// lock moves to the new file with the descriptor that holds it.
//
// Anyone who may read a file may flock it too (a backup tool, another user
// reading the document), so a file some other process has flocked is not
// taken for one a copy holds on that alone.  A copy that may write the file
// also puts the program's own mark on it: a write lock (an open file's own
// byte-range lock) on one byte far past the end of any document, which only
// a process that may write the file can take.  A file is held by a copy
// where that mark is held, or where the process holding its flock runs this
// very program (a copy that may only read it).  Any other lock is another
// program's: the file's mark, where it can be taken, holds it against the
// other copies all the same; where it cannot, the lock is told as what it
// is (OthersLock) and the document is only shown.
#pragma once

#include <functional>
#include <string>

namespace platform {

class DocumentLock {
 public:
  enum class Result {
    Locked,         // this process now holds the file
    HeldElsewhere,  // another process holds it: the document is open there
    NotLocked,      // the file could not be opened to be locked (missing, unreadable)
    Unlockable,     // the file is there but refuses a lock (the disk does not lock files,
                    // or it kept being replaced while it was being locked)
    OthersLock,     // another program's lock (no copy's) keeps this process from holding it:
                    // see othersLock()
  };

  DocumentLock() = default;
  ~DocumentLock();
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  // Locks the file `path` names (following links), giving up any earlier
  // lock.  The file locked is checked to be still the one at the path once
  // the lock is taken (a save elsewhere may just have replaced it), and the
  // lock is taken again on the new one when it is not.  Never waits.
  Result lock(const std::string& path);
  // Gives the lock up.
  void release();
  bool held() const { return fd_ >= 0; }
  // True when the file at `path` (following links) is the file held.
  bool holds(const std::string& path) const;
  // Where the last lock() met another program's lock: who holds it, as
  // told ("\"tar\" (process 4242), run by the user \"backup\""; "a
  // program on another computer, or one Vazoduzaz Ave may not look at"),
  // whether or not the mark held the file all the same.  Empty otherwise.
  const std::string& othersLock() const { return othersLock_; }

  // For the save: locks `fd`, a new file's descriptor (open for writing),
  // as this lock holds its file, the mark too where the disk keeps it.
  // False (errno set) when the file cannot be locked.
  static bool lockDescriptor(int fd);
  // For the save: `fd`, locked by lockDescriptor, is now the file at the
  // document's path; it becomes the descriptor held, and the one of the
  // file it replaced is closed.
  void adopt(int fd);


 private:
  void unlock();
  int fd_ = -1;
  std::string othersLock_;
};

// The one lock of the open document: the one documentFile() holds
// (document_file.h).
DocumentLock& documentLock();

// True when a copy of the program holds the file at `path` (following
// links); another program's lock is none.  A lock of this process counts
// too: ask documentLock().holds() first.  Never waits; the shared lock it
// tries is given up at once.
bool heldByAnyCopy(const std::string& path);

namespace testing {
// Calls `hook` in lock() between the file's open and its lock (an empty
// function stops it), so a test can replace the file in that moment.
void betweenOpenAndLock(std::function<void()> hook);
}  // namespace testing

}  // namespace platform
