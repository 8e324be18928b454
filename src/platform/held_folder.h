// A folder held open for a write.  It is reached from the top one name at
// a time, never through a link another user made, and every step of the
// write is then made relative to it (openat, renameat2, linkat, unlinkat,
// fstatat): a folder on the path that is moved away, or whose name is given
// to a link or another folder meanwhile, is never followed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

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

  bool held() const { return fd_.ok(); }
  // The descriptor the steps go through (AT_FDCWD-free: -1 when not held).
  int fd() const { return fd_.get(); }
  // Where it lay when it was reached: an absolute path with no link in it.
  const std::string& path() const { return path_; }
  FolderIdentity identity() const { return id_; }

 private:
  friend struct FolderHold holdFolder(const std::string& folder);
  Descriptor fd_;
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
// user's beside it, made for the moment under a new name no one could
// foresee (".vazoduzaz-ave-<uid>." and a random number; a name taken first
// costs one more try), and what arrived is looked at there: the user's
// file goes, any other is given back its name by a rename that replaces
// nothing.  What a removal stopped part-way left in such a folder of the
// user's own (of this form, or the one fixed name earlier versions used) is
// finished first; another user's folder of such a name is left alone.
// False (errno set) where no private folder could be made.
bool removeOwnFile(int dir, const std::string& name, const FileIdentity& mine);
// The same for a name of the program's own (`path`, named in `dir` by
// nameFor), which the test seam's FailAt::Remove refuses, as a folder made
// read-only does: false where the name stays.
bool removeOwnName(int dir, const std::string& path, const FileIdentity& mine);
// Whether `path` (named in `dir` by nameFor) leads to the file `mine`, no
// link followed.
bool nameHolds(int dir, const std::string& path, const FileIdentity& mine);

// `folder` + "/" + `name` ("/" + `name` at the top).
std::string joinedPath(const std::string& folder, const std::string& name);

// The name of `path` for a call relative to the folder `dir` it lies in
// (the whole path with AT_FDCWD).
std::string nameFor(int dir, const std::string& path);

// The names in the folder open as `dir` (but "." and ".."), read through a
// descriptor of its own; none where it cannot be read.
std::vector<std::string> namesIn(int dir);

// renameat2 of `from` to `to` (paths, named in the folder `dir` by
// nameFor), where the test seam lets the disk take its flags.
int renameWith(int dir, const std::string& from, const std::string& to, unsigned flags);

// Renames only while nothing has the name `to`; where the disk cannot tell
// that in the rename itself, it is looked at just before (the one moment
// another program could put a file there unseen: see safe_file.h).
int renameToFreeName(int dir, const std::string& from, const std::string& to);

// Walks `folder` (made absolute from the working folder) a name at a time
// from the top: the user's own links and the system's are followed, another
// user's is refused.
FolderHold holdFolder(const std::string& folder);

}  // namespace platform
