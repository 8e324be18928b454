// A folder held open for a write.  It is reached from the top one name at
// a time, never through a link another user made, and every step of the
// write is then made relative to it (openat, renameat2, linkat, unlinkat,
// fstatat): a folder on the path that is moved away, or whose name is given
// to a link or another folder meanwhile, is never followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/file_io.h"

namespace platform {

// A folder's identity: its disk and its inode (both 0: not known).
struct FolderIdentity {
  uint64_t device = 0, inode = 0;
  bool known() const { return device != 0 || inode != 0; }
  bool operator==(const FolderIdentity&) const = default;
};

// The identity of the folder `path` leads to now (links followed), or none.
FolderIdentity folderIdentityOf(const std::string& path);

class HeldFolder {
 public:
  HeldFolder() = default;
  ~HeldFolder();
  HeldFolder(HeldFolder&& o) noexcept;
  HeldFolder& operator=(HeldFolder&& o) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool held() const { return fd_ >= 0; }
  // The descriptor the steps go through (AT_FDCWD-free: -1 when not held).
  int fd() const { return fd_; }
  // Where it lay when it was reached: an absolute path with no link in it.
  const std::string& path() const { return path_; }
  FolderIdentity identity() const { return id_; }

 private:
  friend struct FolderHold holdFolder(const std::string& folder);
  int fd_ = -1;
  std::string path_;
  FolderIdentity id_;
};

// A folder held, or why not: an error (errno: ENOENT, ENOTDIR, EACCES,
// ELOOP for links in a circle), or a link another user made on the way
// (neither the user's nor the system's), which is never followed.
struct FolderHold {
  HeldFolder folder;
  int error = 0;
  std::string othersLink;  // the link, as the walk reached it
  uid_t linkOwner = 0;
  std::string leadsTo;     // where it points
};

// Removes the name `name` in the folder open as `dir` (AT_FDCWD: a path)
// while it leads to the file `mine`, the user's own: true once no name of
// it is there.  Where others may put a file at that name (a folder that is
// not sticky and others may write, or another user's), a look then a
// removal would leave a moment in which a file renamed over the name is
// the one removed: the name is moved first into a private folder of the
// user's beside it (".vazoduzaz-ave-<uid>", 0700, made for the moment),
// and what arrived is looked at there: the user's file goes, any other is
// given back its name by a rename that replaces nothing.
bool removeOwnFile(int dir, const std::string& name, const FileIdentity& mine);

// Walks `folder` (made absolute from the working folder) a name at a time
// from the top: the user's own links and the system's are followed, another
// user's is refused.
FolderHold holdFolder(const std::string& folder);

}  // namespace platform
