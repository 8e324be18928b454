// The calls that change a file or a folder, each one step of a write: the
// part of file_io (platform/file_io.h) every writer of platform/ changes
// files through, and its test seam.  It calls nothing above it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every call of the program's that changes a file or a folder goes through
// one of these (the raw calls they stand for, with the same answers), so
// that the steps of a write can be counted and a test can stop the process
// at any of them (testing::stopAtStep).  `dir` is a folder open as a
// descriptor, or AT_FDCWD with a path.
enum class Change { Create, Write, Cut, Sync, Mode, Owner, Mark, AccessList, Rename, Link, Remove, MakeFolder };
// openat(dir, name, flags | O_CREAT, mode); with O_TMPFILE (a file with no
// name in the folder `name`) as it is.
int createIn(int dir, const std::string& name, int flags, unsigned mode);
// pwrite: `data` at `offset` of the open file.
long writeAt(int fd, std::string_view data, int64_t offset);
// ftruncate.
int cutTo(int fd, int64_t size);
// fsync, its answer as it is (syncedToDisk tells a disk's own).
int syncNow(int fd);
// fchmod, fchown.
int modeTo(int fd, unsigned mode);
int ownerTo(int fd, unsigned uid, unsigned gid);
// fsetxattr (flags 0) and fremovexattr: the program's marks, and the access
// list (a name under "system.").
int setAttribute(int fd, const char* name, std::string_view value);
int removeAttribute(int fd, const char* name);
// acl_set_fd: the access list `list` (the library's acl_t, access_list.h)
// given to the open file.
int accessListTo(int fd, void* list);
// renameat2 (renameat where `flags` is 0), linkat (flags 0), unlinkat,
// mkdirat.
int renameIn(int fromDir, const std::string& from, int toDir, const std::string& to, unsigned flags = 0);
int linkIn(int fromDir, const std::string& from, int toDir, const std::string& to);
int removeIn(int dir, const std::string& name, int flags = 0);
int makeFolderIn(int dir, const std::string& name, unsigned mode);

namespace testing {
// Test seam: the steps of writes.  From `recordSteps(true)` on, every call
// above is counted and kept (its kind, whether it named its file in a
// folder held open or by a path, and that name); false stops it.
struct StepSeen {
  Change kind;
  bool throughFolder;  // relative to a folder open as a descriptor, or on an open file
  std::string name;    // the name in that folder, the path, or "descriptor " and its number
};
void recordSteps(bool on);
const std::vector<StepSeen>& stepsSeen();
// Ends the process with `_exit(kStoppedAtStep)`, nothing cleaned up, as a
// crash or a kill does, just before (`after` false) or just after the
// `step`-th call counted (from 1) since recordSteps(true); 0 stops it.
inline constexpr int kStoppedAtStep = 86;
void stopAtStep(int step, bool after);
// Makes every sync a step that reaches no disk (true; false stops it): a
// process that stops leaves what it wrote with the system all the same, and
// a disk's sync takes milliseconds, a test stops writes thousands of times.
void syncsStayInMemory(bool stay);
// Makes the folders at `paths` (each with every folder in it) take no new
// file, folder or name, with `error` (ENOSPC: a full disk); none stops it.
void fillFolders(const std::vector<std::string>& paths, int error = 28 /* ENOSPC */);
}  // namespace testing

}  // namespace platform
