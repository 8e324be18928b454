#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "platform/document_lock.h"
#include "platform/file_io.h"
#include "platform/safety_copy.h"
#include "platform/same_file.h"

namespace platform {
namespace {

unsigned gFailMask = 0;
std::function<void(const std::string&)> gWatcher;
std::function<void(testing::InPlaceStep, size_t)> gInPlaceWatcher;
std::function<void(const std::string&)> gBeforeFolderSync;
std::function<void(const std::string&)> gWhileSyncing;
int gFailError = EIO;
int gInPlaceFailAfter = -1;
int gInPlaceFailError = EIO;
int gFolderSyncsFailAfter = -1;
int gFolderSyncFailError = EIO;
bool gOwnerChangesRefused = false;
std::function<void(const std::string&)> gWhileCopying;
std::function<void(const std::string&)> gBeforeRename;
int gCopyFailAfter = -1;
int gCopyFailError = EIO;

// The link the last refused write found at its name (LinkRefusal).
LinkRefusal gRefusedLink;

// The files this run left part-written (a write in place that failed
// part-way), each with the whole copy kept for it, until a write of the file
// succeeds or the file is let go.
std::map<std::string, SafetyCopy> gTorn;

bool failing(testing::FailAt step) { return (gFailMask & (1u << unsigned(step))) != 0; }

WriteFailure failureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return WriteFailure::DiskFull;
    case EACCES:
    case EPERM:
      return WriteFailure::NoPermission;
    case EROFS:
      return WriteFailure::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
      return WriteFailure::NoFolder;
    case ENAMETOOLONG:
      return WriteFailure::NameTooLong;
    case EISDIR:
      return WriteFailure::NotRegularFile;
    case EIO:
      return WriteFailure::InputOutput;
    case EEXIST:
    case ELOOP:
      return WriteFailure::NameTaken;
    case ENOSYS:
    case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
    case ENOTSUP:
#endif
      return WriteFailure::Unsupported;
    case ENODEV:
    case ENXIO:
    case ESTALE:
    case ENOTCONN:
    case ESHUTDOWN:
      return WriteFailure::DiskGone;
    default:
      return WriteFailure::Other;
  }
}

// Temporaries are named "." + the start of the file's name + "." + the
// process id + ".vzt" + a counter, so that their names stay far below the
// 255 bytes a file system allows however long the file's name is, and so
// that a later save can tell which ones a killed process left behind.
constexpr size_t kNameStemBytes = 40;
constexpr const char* kTempMark = ".vzt";

std::string temporaryPrefix(const std::string& name) { return "." + cutToBytes(name, kNameStemBytes) + "."; }

// Creates a new, empty file named `prefix` and a number in the folder open
// as `folderFd` (with AT_FDCWD: the folder `folder`), with the permissions
// `mode`; `name` is its name in that folder.  A link is never followed, an
// existing file never taken: a name already there is passed over.
int createNumbered(int folderFd, const std::string& folder, const std::string& prefix, std::string& name,
                   mode_t mode) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + std::to_string(++counter);
    const std::string at = folderFd == AT_FDCWD ? folder + "/" + name : name;
    const int fd = ::openat(folderFd, at.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A new, empty temporary for the file `name` in the folder `folder`, with
// the permissions `mode` (readable and writable by the owner only until the
// caller gives it its final mode, unless the disk refuses that change).
int createTemporaryIn(const std::string& folder, const std::string& name, std::string& tempName,
                      mode_t mode = 0600) {
  return createNumbered(AT_FDCWD, folder, temporaryPrefix(name) + std::to_string(::getpid()) + kTempMark, tempName,
                        mode);
}

// A temporary of the program's private files in the folder open as
// `folder`, named by the private mark (see hasPrivateTemporaryMark).
constexpr const char* kPrivateMark = ".vazoduzaz-ave-temporary.";

int createPrivateTemporary(int folder, std::string& tempName) {
  return createNumbered(folder, "", kPrivateMark + std::to_string(::getpid()) + ".", tempName, 0600);
}

// What a file system that keeps no modes, owners or extended attributes,
// and has nothing to sync, answers (FailAt::Unsupported).
bool unsupportedHere() {
  if (!failing(testing::FailAt::Unsupported)) return false;
  errno = ENOSYS;
  return true;
}
int changeMode(int fd, mode_t mode) { return unsupportedHere() ? -1 : ::fchmod(fd, mode); }
int changeOwner(int fd, uid_t uid, gid_t gid) {
  if (gOwnerChangesRefused && uid != uid_t(-1) && uid != ::geteuid()) {
    errno = EPERM;
    return -1;
  }
  return unsupportedHere() ? -1 : ::fchown(fd, uid, gid);
}

// Whether a sync that failed with `error` has nothing to sync with (some
// user-space mounts answer that they cannot): the disk has taken the bytes,
// or the names, as they are.
bool nothingToSync(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

// Syncs a file's bytes, or a folder's names.
bool syncedToDisk(int fd) {
  if (!unsupportedHere() && ::fsync(fd) == 0) return true;
  return nothingToSync(errno);
}

// Syncs a file's bytes (failing at FailAt::Sync).
bool synced(int fd) {
  if (failing(testing::FailAt::Sync)) {
    errno = gFailError;
    return false;
  }
  return syncedToDisk(fd);
}

// The mark a temporary beside a target carries, as an extended attribute,
// so that a later save removes only what the program made: a name alone can
// be any user's file.  (Where the disk keeps no such attributes, a killed
// save's temporary is left in place.)
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";

// The same beside a target: `temp` is the temporary's path.
int createTemporary(const std::string& folder, const std::string& name, std::string& temp, mode_t mode = 0600) {
  if (failing(testing::FailAt::Temporary)) {
    errno = gFailError;
    return -1;
  }
  std::string tempName;
  const int fd = createTemporaryIn(folder, name, tempName, mode);
  temp = folder + "/" + tempName;
  // Where the disk keeps no such mark, the temporary goes without it.
  if (fd >= 0 && !unsupportedHere()) (void)::fsetxattr(fd, kTemporaryAttribute, "1", 1, 0);
  return fd;
}

// Gives the new file open as `fd` the owner, group and permissions of the
// file `st` describes, as far as the disk lets it.  False when it refuses
// the permissions (some user-space and network mounts).
// A file of another user's that cannot stay theirs (only root may give a
// file away) becomes the user's with what the user's umask gives a new
// file: its permissions were chosen for another owner (0666 is nothing to
// keep on a file of the user's).
bool takeOwnerAndMode(int fd, const struct stat& st) {
  if (changeOwner(fd, st.st_uid, st.st_gid) != 0) {
    if (st.st_uid != ::geteuid()) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      return changeMode(fd, 0666 & ~mask) == 0;
    }
    (void)!changeOwner(fd, uid_t(-1), st.st_gid);
  }
  return changeMode(fd, st.st_mode & 07777) == 0;
}

// Makes the temporary `temp` (open as `fd`) anew with the permissions
// `mode` given at its making, for a disk that refuses to change them once
// it is made: the file mask is set aside for that moment, so that the
// document stays as open to others as it was.  The new temporary's
// descriptor, or -1 (errno set) with nothing left behind.
int remakeWithMode(int fd, const std::string& folder, const std::string& name, std::string& temp, mode_t mode) {
  ::close(fd);
  ::unlink(temp.c_str());
  const mode_t mask = ::umask(0);
  const int made = createTemporary(folder, name, temp, mode & 0777);
  const int error = errno;
  ::umask(mask);
  errno = error;
  return made;
}

// Removes the file `path`, which this process made and holds open as `fd`,
// only while the name still leads to that very file.
void removeOwn(int fd, const std::string& path) {
  FileIdentity mine;
  struct stat there {};
  if (identityOf(fd, mine) && ::lstat(path.c_str(), &there) == 0 && identityOf(there).sameFile(mine))
    ::unlink(path.c_str());
}

// Whether the file or link `st` describes is another user's (root's is the
// system's, never another user's).
bool othersFile(const struct stat& st) { return st.st_uid != ::geteuid() && st.st_uid != 0; }

std::string userName(uid_t uid) {
  if (uid == ::geteuid()) return {};
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

// "that you made", "that the user ann made".
std::string madeBy(const LinkRefusal& link) {
  return link.owner.empty() ? "that you made" : "that the user " + link.owner + " made";
}

// Remembers the link `link` (described by `st`) as the last one refused.
WriteFailure refuseLink(WriteFailure reason, const std::string& link, const struct stat& st,
                        const std::string& leadsTo, uid_t fileOwner = uid_t(-1)) {
  gRefusedLink = {link, userName(st.st_uid), leadsTo, fileOwner == uid_t(-1) ? "" : userName(fileOwner)};
  return reason;
}

// A plain write's name (one the user chose in a save dialog, or the
// program's own): a link there is followed only to a file that exists, and
// only when the link is the user's own or the system's and the file it leads
// to is no other user's.  A link that leads nowhere would have the write
// make a file where the user never chose, out of sight of the dialog's
// question; another user's link, a file of the user's that the name does
// not show; the user's own link to another user's file, a file the user
// never chose by name.
std::optional<WriteFailure> unsafeLink(const std::string& path) {
  std::string current = path;
  struct stat first {};
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (hops > 0) return refuseLink(WriteFailure::DanglingLink, path, first, current);
      return std::nullopt;
    }
    if (hops == 0) first = st;
    if (!S_ISLNK(st.st_mode)) {
      if (hops > 0 && othersFile(st)) return refuseLink(WriteFailure::LinkToOthersFile, path, first, current, st.st_uid);
      return std::nullopt;
    }
    if (othersFile(st)) return refuseLink(WriteFailure::OthersLink, current, st, resolvedPath(current));
    const std::string next = linkTarget(current);
    if (next.empty()) return refuseLink(WriteFailure::DanglingLink, path, first, current);
    current = next;
  }
  return refuseLink(WriteFailure::DanglingLink, path, first, path);  // links in a circle
}

std::string joined(const std::string& folder, const std::string& name) {
  return (folder == "/" ? folder : folder + "/") + name;
}

// The open document's name, on the way from `path` through its links, that
// is `home` (the file the document was last read from or written to, as it
// then resolved): its folder resolved, its own name as it is, whatever
// stands there now.  Empty when no name on the way is: a link that was
// there when the user opened the document now leads elsewhere, or a folder
// on the way does.
std::string nameOnTheWay(const std::string& path, const std::string& home) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    const std::string name = joined(resolvedPath(folderOf(current)), fileNameOf(current));
    if (name == home) return name;
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    current = linkTarget(current);
    if (current.empty()) return {};
  }
  return {};
}

// Why the path no longer leads to `home`: the first link on the way, or
// above it, that now leads elsewhere.
WriteFailure nameNowElsewhere(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return refuseLink(WriteFailure::NameNowLink, path, st, resolvedPath(path));
  // Its folder, or one above it, leads elsewhere now.
  for (std::string folder = folderOf(path); !folder.empty() && folder != "/" && folder != ".";
       folder = folderOf(folder)) {
    if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      return refuseLink(WriteFailure::FolderNowLink, folder, st, resolvedPath(folder));
  }
  st = {};
  st.st_uid = ::geteuid();
  const std::string folder = folderOf(path);
  return refuseLink(WriteFailure::FolderNowLink, folder, st, resolvedPath(folder));
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already happened
  ::close(fd);
}

WriteResult failed(WriteStatus status, int error) {
  WriteResult r;
  r.status = status;
  r.reason = failureOf(error);
  return r;
}

WriteResult succeeded() {
  WriteResult r;
  r.status = WriteStatus::Ok;
  r.reason = WriteFailure::None;
  return r;
}

WriteResult refused(WriteFailure reason) {
  WriteResult r;
  r.status = WriteStatus::Failed;
  r.reason = reason;
  return r;
}

// A refusal because the file at the path is not the one the save may write
// over: how it stands, and what it is now.
WriteResult changedRefusal(const FileCheck& check) {
  if (check.change == FileChange::Unreadable) return failed(WriteStatus::Failed, check.error);
  WriteResult r = refused(WriteFailure::Changed);
  r.change = check.change;
  r.onDisk = check.now;
  return r;
}

// What a save of the open document holds the file at its path against,
// from the first look to the moment the new file takes its place.
struct Holding {
  const KnownFile* expected = nullptr;  // none: whatever stands there may be written over
  KnownFile seen;                       // the file the first look found, as expected
  std::string keepAs;                   // where that file is kept first (Keep Both)
  std::string home;                     // the file the user opened or chose, as it resolved then
};

// Holds the file at `path` against what the save expects: a refusal when it
// is not that file.  `seen` becomes the file found.
std::optional<WriteResult> changedOnDisk(const std::string& path, Holding& holding) {
  if (!holding.expected) return std::nullopt;
  const FileCheck check = checkAgainst(*holding.expected, path);
  if (check.change != FileChange::None) return changedRefusal(check);
  holding.seen = check.now.exists() ? check.now : *holding.expected;
  return std::nullopt;
}

// The last look, just before the new file takes the file's place: the file
// at `path` is still the one the first look found (another program may have
// written it while the new file was written and synced), and, for Keep Both,
// it is kept as `keepAs` first.  A refusal otherwise, with nothing of the
// other file's lost.
std::optional<WriteResult> lastLook(const std::string& path, const Holding& holding, bool copyAside = true,
                                    KnownFile* found = nullptr) {
  if (!holding.expected) return std::nullopt;
  const FileCheck again = checkAgainst(holding.seen, path);
  if (again.change != FileChange::None) return changedRefusal(again);
  // The same bytes may stand there as another file by now (a sync tool's).
  if (found && again.now.exists()) *found = again.now;
  if (!copyAside || holding.keepAs.empty() || !holding.seen.exists()) return std::nullopt;
  WriteResult kept = copyFileExclusively(path, holding.keepAs, &holding.seen);
  // Written while it was being copied, where the copy had already been?
  if (kept.ok() && checkAgainst(holding.seen, path).change == FileChange::None) return std::nullopt;
  if (kept.ok()) {
    ::unlink(holding.keepAs.c_str());
    kept = refused(WriteFailure::Changed);
  }
  if (kept.reason == WriteFailure::Changed) {
    // Written while it was being copied: no longer the file agreed to.
    FileCheck now = fileNow(path);
    if (now.change == FileChange::None) now.change = FileChange::Rewritten;
    return changedRefusal(now);
  }
  kept.asideFailed = true;
  return kept;
}

// The fall-back when no temporary can be made (a folder the user may not
// write to while the file itself is writable, no free inodes), and the save
// of a document with other names (hard links), which must all keep leading
// to it: the file is overwritten from its start, cut to the new length and
// synced.  Writing before cutting means a document of unchanged size needs
// no new blocks.  A kill part-way would leave the file half new and half
// old, so a whole copy of the new bytes, with a record of what the file was
// before, is kept and synced in the user's data folder before the first
// byte, and removed only once the file is whole and synced again.  Without
// that copy nothing is written.  `holding` (the open document's save) is
// looked at last once the copy is kept.
WriteResult writeInPlace(const std::string& path, const std::string& target, std::string_view data,
                         WriteFailure why, const Holding* holding) {
  // Read as well, where the file allows it, for the record of what it was.
  int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0 && errno == EACCES) fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return failed(WriteStatus::CannotCreate, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return failed(WriteStatus::CannotCreate, EISDIR);
  }
  const KeptCopy kept = keepSafetyCopy(target, fileStateOf(fd), data);
  if (!kept.copy) {
    ::close(fd);
    WriteResult r = failed(WriteStatus::Failed, EIO);
    r.reason = why == WriteFailure::HardLinks && kept.why == WriteFailure::NoSafetyCopy ? WriteFailure::HardLinkedNoCopy
                                                                                     : kept.why;
    return r;
  }
  const SafetyCopy& copy = *kept.copy;
  auto watch = [](testing::InPlaceStep step, size_t written) {
    if (gInPlaceWatcher) gInPlaceWatcher(step, written);
  };
  // Each step of the write itself; the test seam fails one of them.
  int steps = 0;
  auto step = [&](bool done) {
    if (done && gInPlaceFailAfter >= 0 && steps++ == gInPlaceFailAfter) {
      errno = gInPlaceFailError;
      return false;
    }
    return done;
  };
  watch(testing::InPlaceStep::CopyKept, 0);
  if (holding) {
    // The file open here must still be the one at the path, as first seen.
    std::optional<WriteResult> refusal = lastLook(path, *holding);
    if (!refusal && !openFileIsAt(fd, target)) {
      FileCheck now = fileNow(path);
      if (now.change == FileChange::None) now.change = FileChange::Replaced;
      refusal = changedRefusal(now);
    }
    if (refusal) {
      ::close(fd);
      // The copy stands for a file an earlier write left part-written.
      if (gTorn.count(target) != 0) gTorn[target] = copy;
      else removeSafetyCopy(copy);
      return *refusal;
    }
  }
  bool ok = true;
  bool touched = false;  // the file may no longer hold its old bytes
  int error = 0;
  if (failing(testing::FailAt::InPlace)) {
    ok = false;
    error = gFailError;
  } else {
    constexpr size_t kPart = 256 * 1024;
    for (size_t written = 0; ok && written < data.size();) {
      const size_t n = std::min(kPart, data.size() - written);
      touched = true;
      ok = step(writeAll(fd, data.substr(written, n)));
      written += n;
      if (ok) watch(testing::InPlaceStep::Writing, written);
    }
    touched = true;
    ok = ok && step(::ftruncate(fd, off_t(data.size())) == 0);
    if (ok) watch(testing::InPlaceStep::Truncated, data.size());
    ok = ok && step(syncedToDisk(fd));
    if (!ok) error = errno;
  }
  const KnownFile written = ok ? knownFileOf(fd, data, path) : KnownFile{};
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    // A file left part-written keeps the copy: it is the whole document.  So
    // does a file an earlier write left so, which this one did not mend.
    if (touched || gTorn.count(target) != 0) gTorn[target] = copy;
    else removeSafetyCopy(copy);
    WriteResult r = failed(WriteStatus::Failed, error);
    r.inPlace = true;
    return r;
  }
  watch(testing::InPlaceStep::Synced, data.size());
  // Only now may the copy go: the file is whole on the disk.
  removeSafetyCopy(copy);
  gTorn.erase(target);
  watch(testing::InPlaceStep::CopyRemoved, data.size());
  WriteResult r = succeeded();
  r.inPlace = true;
  r.whyInPlace = why;
  r.written = written;
  r.keptAside = holding && !holding->keepAs.empty() && holding->seen.exists();
  return r;
}

// Whether the existing file `target` may be replaced, as far as the copies
// of the program that hold their documents are concerned.  `held` is the
// open document's lock for a save of the document, null for any other write.
WriteFailure mayReplace(const std::string& target, DocumentLock* held) {
  if (!held) {
    if (documentLock().holds(target)) return WriteFailure::OpenHere;
    return heldByAnyCopy(target) ? WriteFailure::OpenElsewhere : WriteFailure::None;
  }
  if (held->holds(target)) return WriteFailure::None;
  // The file at the path is one the save may write over (writeThrough has
  // held it against the file known) but not the one locked: a new document's
  // file, or the document's own put there anew (a disk put back, a sync
  // tool's new file with the same bytes).  It is held from now on.
  switch (held->lock(target)) {
    case DocumentLock::Result::HeldElsewhere: return WriteFailure::OpenElsewhere;
    case DocumentLock::Result::Unlockable: return WriteFailure::CannotLock;
    default: return WriteFailure::None;  // locked, or unreadable: no copy can hold it
  }
}

// Where a write goes, as the first look found it.
struct Place {
  std::string target;       // the name the new file takes
  std::string folder;       // target's folder
  bool exists = false;      // a file stands there, to be replaced (`st`)
  bool linkAtName = false;  // a link has taken the document's own name: it is replaced, never followed
  struct stat st {};
};

// The first step of every write: what stands at the name and whether it may
// be written.  A name the user chose (or the program's own file's) is
// followed through the user's own links to a file (unsafeLink).  The open
// document's name is held against the file known (changedOnDisk) and is
// written only where the user opened or chose it: through the links that
// led there then, never through one that has appeared since.  A link that
// has taken the document's own name is replaced by the new file; one that
// now leads elsewhere on the way there is refused (NameNowLink,
// FolderNowLink).
std::optional<WriteResult> placeOf(const std::string& path, DocumentLock* held, Holding& holding, Place& place) {
  if (path.empty()) return failed(WriteStatus::CannotCreate, ENOENT);
  if (!holding.expected)
    if (const auto link = unsafeLink(path)) return refused(*link);
  if (auto refusal = changedOnDisk(path, holding)) return refusal;
  if (holding.home.empty()) {
    place.target = resolvedPath(path);
  } else {
    place.target = nameOnTheWay(path, holding.home);
    if (place.target.empty()) return refused(nameNowElsewhere(path));
    struct stat at {};
    place.linkAtName = ::lstat(place.target.c_str(), &at) == 0 && S_ISLNK(at.st_mode);
  }
  place.folder = folderOf(place.target);
  if (place.linkAtName) return std::nullopt;  // a new file, beside nothing of the program's
  removeLeftoverTemporaries(place.target);

  // An existing target must be a regular file that may be written; its
  // permissions, owner and group carry over to the new file.
  struct stat& st = place.st;
  if (::stat(place.target.c_str(), &st) != 0) {
    if (errno == ENAMETOOLONG) return failed(WriteStatus::CannotCreate, ENAMETOOLONG);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return failed(WriteStatus::Failed, EISDIR);
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(place.target.c_str(), W_OK) != 0) {
    const int error = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES : errno;
    WriteResult r = failed(WriteStatus::Failed, error);
    if (error == EACCES) r.reason = WriteFailure::ReadOnlyFile;
    return r;
  }
  place.exists = true;
  const WriteFailure refusal = mayReplace(place.target, held);
  if (refusal != WriteFailure::None) return refused(refusal);
  return std::nullopt;
}

// Whether the file now at `at` (swapped out of the document's name) is the
// file `seen`: the same file, size and last write, or, where the disk keeps
// no time finer than a second, the same bytes.  Its change time is no help:
// the swap itself moves it.
bool stillTheFileSeen(const std::string& at, const KnownFile& seen) {
  struct stat st {};
  if (::lstat(at.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const FileIdentity id = identityOf(st);
  if (id.device != seen.device || id.inode != seen.inode || id.size != seen.size ||
      id.modifiedNs != seen.modifiedNs)
    return false;
  if (seen.modifiedNs % 1000000000 != 0) return true;
  const FileCheck now = fileNow(at);
  return now.change == FileChange::None && now.now.size == seen.size && now.now.fingerprint == seen.fingerprint;
}

// A disk that cannot swap two names, or refuse to take one already there:
// the plain rename is all there is (some network and user-space mounts).
bool cannotSwap(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

int renameWith(const std::string& from, const std::string& to, unsigned flags) {
  if (failing(testing::FailAt::Unsupported)) {
    errno = EINVAL;
    return -1;
  }
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags);
}

// Renames only while nothing has the name `to`; where the disk cannot tell
// that in the rename itself, it is looked at just before.
int renameToFreeName(const std::string& from, const std::string& to) {
  if (renameWith(from, to, RENAME_NOREPLACE) == 0) return 0;
  if (!cannotSwap(errno)) return -1;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
}

// The last step of the write: the new file `temp` takes the name.  For the
// open document, the file at the name is looked at a last time, and where
// the disk can swap two names, the new file is swapped with it and what was
// swapped out is looked at again: another program's file that took the
// name in the meantime is swapped back, and nothing is written.  Keep Both
// keeps the file swapped out as its other version (no copy is made: a file
// of any size keeps its blocks and holes), or, where no swap can be made,
// a copy made at the last look.  A link that took the document's own name
// is moved to the other version's name, or replaced.  The leftover at
// `temp`, once done, is the caller's to remove: never another program's.
std::optional<WriteResult> putInPlace(const std::string& path, const std::string& temp, const Place& place,
                                      const Holding* holds, bool& keptAside) {
  const bool keep = holds && !holds->keepAs.empty() && holds->seen.exists();
  const bool swap = holds && holds->expected && holds->seen.exists() && !place.linkAtName;
  bool copied = false;
  KnownFile last = holds ? holds->seen : KnownFile{};  // the file the last look found
  if (holds) {
    // Where the disk can swap, the other version needs no copy.
    const bool canSwap = swap && !failing(testing::FailAt::Unsupported);
    if (auto refusal = lastLook(path, *holds, !canSwap && !place.linkAtName, &last)) return refusal;
    copied = keep && !canSwap && !place.linkAtName;
  }
  if (gBeforeRename) gBeforeRename(place.target);
  if (failing(testing::FailAt::Rename)) {
    if (copied) ::unlink(holds->keepAs.c_str());
    return failed(WriteStatus::Failed, gFailError);
  }
  const std::string& target = place.target;
  // What came in instead of the file seen.
  auto changed = [&](FileChange how) {
    FileCheck now = holds->seen.exists() ? checkAgainst(holds->seen, path) : fileNow(path);
    if (now.change == FileChange::None) now.change = how;
    return changedRefusal(now);
  };
  if (place.linkAtName && keep) {
    // The link goes to the other version's name, the new file to the
    // document's: neither takes a name something else has taken meanwhile.
    if (renameToFreeName(target, holds->keepAs) != 0) {
      WriteResult r = failed(WriteStatus::Failed, errno);
      r.asideFailed = true;
      return r;
    }
    if (renameToFreeName(temp, target) != 0) {
      const int error = errno;
      (void)renameToFreeName(holds->keepAs, target);
      return error == EEXIST ? changed(FileChange::Replaced) : failed(WriteStatus::Failed, error);
    }
    keptAside = true;
    return std::nullopt;
  }
  if (swap) {
    if (renameWith(temp, target, RENAME_EXCHANGE) == 0) {
      if (!stillTheFileSeen(temp, last)) {
        // Another program's file came in at the last moment: it goes back.
        if (renameWith(temp, target, RENAME_EXCHANGE) == 0) return changed(FileChange::Rewritten);
        keptAside = false;
        return std::nullopt;  // the swap stands; theirs stays at `temp`, never removed
      }
      if (keep) {
        if (renameToFreeName(temp, holds->keepAs) != 0) {
          const int error = errno;
          (void)renameWith(temp, target, RENAME_EXCHANGE);
          WriteResult r = failed(WriteStatus::Failed, error);
          r.asideFailed = true;
          return r;
        }
        keptAside = true;
        return std::nullopt;
      }
      // The old file, swapped out, is removed with the temporary's name.
      ::unlink(temp.c_str());
      return std::nullopt;
    }
    if (!cannotSwap(errno)) return failed(WriteStatus::Failed, errno);
  } else if (holds && holds->expected && !place.linkAtName) {
    // No file was there: the new one takes the name only while none is.
    if (renameToFreeName(temp, target) == 0) return std::nullopt;
    return errno == EEXIST ? changed(FileChange::Replaced) : failed(WriteStatus::Failed, errno);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (copied) ::unlink(holds->keepAs.c_str());
    return failed(WriteStatus::Failed, error);
  }
  keptAside = copied;
  return std::nullopt;
}

// writeFile and, with `held`, the save of the open document, held against
// `holding` from the first look to the last, in four steps: what stands at
// the name (placeOf), a safety copy where the file must be written in place
// (writeInPlace), the new file written and synced beside it, and the new
// file in its place (putInPlace), after which the file as written is known.
WriteResult writeThrough(const std::string& path, std::string_view data, DocumentLock* held, Holding holding) {
  Place place;
  if (auto refusal = placeOf(path, held, holding, place)) return *refusal;
  const Holding* holds = held ? &holding : nullptr;
  const std::string& target = place.target;
  const std::string& folder = place.folder;
  const struct stat& st = place.st;

  // A document with other names is written where it is, so that every
  // name keeps leading to it: a new file would take only this one.
  if (place.exists && held && st.st_nlink > 1)
    return writeInPlace(path, target, data, WriteFailure::HardLinks, holds);

  std::string temp;
  int fd = createTemporary(folder, fileNameOf(target), temp);
  if (fd < 0) {
    const int error = errno;
    if (place.exists) return writeInPlace(path, target, data, failureOf(error), holds);
    return failed(WriteStatus::CannotCreate, error);
  }

  // The open document's new file is locked before it holds a byte, so that
  // it is locked from the moment it takes the document's name.  A second
  // descriptor keeps the lock (it belongs to the open file, not to one
  // descriptor) while the first is closed and checked as any write's.
  int lockFd = -1;
  auto fail = [&](bool open, int error) {
    if (open) ::close(fd);
    if (lockFd >= 0) ::close(lockFd);
    ::unlink(temp.c_str());
    return failed(WriteStatus::Failed, error);
  };

  // The temporary takes the target's owner, group and permissions before it
  // holds a byte; a new file gets what the user's umask gives any new file.
  // A file system that refuses to change a new file's permissions (some
  // user-space and network mounts) gets a temporary made with them, so
  // that others sharing the file keep their access; one that keeps no
  // owners or modes at all takes the file as it is.
  if (place.exists) {
    if (!takeOwnerAndMode(fd, st)) {
      fd = remakeWithMode(fd, folder, fileNameOf(target), temp, st.st_mode);
      if (fd < 0) return failed(WriteStatus::Failed, errno);
      (void)takeOwnerAndMode(fd, st);
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)!changeMode(fd, 0666 & ~mask);
  }

  if (held) {
    if (failing(testing::FailAt::Lock) || !DocumentLock::lockDescriptor(fd)) {
      (void)fail(true, errno);
      return refused(WriteFailure::CannotLock);
    }
    lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lockFd < 0) return fail(true, errno);
  }

  if (gWatcher) gWatcher(temp);
  if (failing(testing::FailAt::Write)) return fail(true, gFailError);
  if (!writeAll(fd, data)) return fail(true, errno);
  if (gWhileSyncing) gWhileSyncing(temp);
  if (!synced(fd)) return fail(true, errno);
  if (::close(fd) != 0) return fail(false, errno);
  bool keptAside = false;
  if (auto refusal = putInPlace(path, temp, place, holds, keptAside)) {
    (void)fail(false, 0);
    return *refusal;
  }
  WriteResult r = succeeded();
  if (held) {
    // Known as it now is at the path, its change time moved by the rename.
    r.written = knownFileOf(lockFd, data, path);
    r.keptAside = keptAside;
    held->adopt(lockFd);
  }
  if (gBeforeFolderSync) gBeforeFolderSync(target);
  syncFolder(folder);
  // A file this run left part-written is whole again: its copy has done its work.
  if (const auto torn = gTorn.find(target); torn != gTorn.end()) {
    removeSafetyCopy(torn->second);
    gTorn.erase(torn);
  }
  return r;
}

// A failed write of a file this run left part-written says so, and whether
// its whole copy holds what this write was to write.
WriteResult withTornState(const std::string& path, std::string_view data, WriteResult r) {
  if (r.ok() || path.empty()) return r;
  if (const auto torn = gTorn.find(resolvedPath(path)); torn != gTorn.end()) {
    r.torn = true;
    r.keptCopy = torn->second.path;
    r.keptCopyHolds = torn->second.copySize == int64_t(data.size()) && torn->second.copyBlocks == blockHashesOf(data);
  }
  return r;
}

}  // namespace

WriteResult writeFile(const std::string& path, std::string_view data) {
  return withTornState(path, data, writeThrough(path, data, nullptr, {}));
}

WriteResult writeDocumentFile(const std::string& path, std::string_view data, DocumentLock& held,
                              const KnownFile* expected, const std::string& keepAs, const std::string& home) {
  Holding holding;
  holding.expected = expected;
  holding.keepAs = keepAs;
  holding.home = home;
  return withTornState(path, data, writeThrough(path, data, &held, holding));
}

WriteResult copyFileExclusively(const std::string& from, const std::string& to, const KnownFile* mustHold) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (source < 0) return failed(WriteStatus::Failed, errno);
  struct stat st {};
  if (::fstat(source, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(source);
    return failed(WriteStatus::Failed, EISDIR);
  }
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    ::close(source);
    return failed(WriteStatus::CannotCreate, error);
  }
  (void)takeOwnerAndMode(fd, st);
  Fingerprinter print;
  bool written = true;
  int64_t size = 0;
  int pieces = 0;
  int64_t at = 0;
  const bool read = readEach(source, 0, [&](std::string_view piece) {
    print.add(piece);
    // A piece of nothing but zeros is left a hole (the file's length is set
    // at the end): a sparse file stays sparse.
    const bool hole = piece.find_first_not_of('\0') == std::string_view::npos;
    if (written && !hole && ::lseek(fd, off_t(at), SEEK_SET) < 0) written = false;
    if (written && gCopyFailAfter >= 0 && pieces++ == gCopyFailAfter) {
      // A disk that takes part of a piece, then no more.
      (void)writeAll(fd, piece.substr(0, piece.size() / 2));
      errno = gCopyFailError;
      written = false;
    }
    written = written && (hole || writeAll(fd, piece));
    at += int64_t(piece.size());
    if (gWhileCopying) gWhileCopying(from);
  }, size);
  if (read && written && ::ftruncate(fd, off_t(size)) != 0) written = false;
  const bool copied = read && written && synced(fd);
  const int error = errno;
  ::close(source);
  WriteResult r = succeeded();
  if (!copied) {
    r = failed(WriteStatus::Failed, error);
  } else if (mustHold && (size != mustHold->size || print.value() != mustHold->fingerprint)) {
    r = refused(WriteFailure::Changed);
  }
  if (!r.ok()) removeOwn(fd, to);
  if (::close(fd) != 0 && r.ok()) {
    r = failed(WriteStatus::Failed, errno);
    ::unlink(to.c_str());
  }
  return r;
}

const LinkRefusal& refusedLink() { return gRefusedLink; }

LinkSince linkSince(const std::string& path, const std::string& home) {
  if (home.empty()) return LinkSince::None;
  const std::string name = nameOnTheWay(path, home);
  if (name.empty()) return nameNowElsewhere(path) == WriteFailure::NameNowLink ? LinkSince::OnTheWay : LinkSince::Folder;
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return LinkSince::None;
  (void)refuseLink(WriteFailure::NameNowLink, name, st, resolvedPath(name));
  return LinkSince::AtName;
}

WriteFailure failureOfError(int error) { return failureOf(error); }

std::optional<WriteFailure> linkRefusal(const std::string& path) { return unsafeLink(path); }

void letTornFileGo(const std::string& path) {
  if (!path.empty()) gTorn.erase(resolvedPath(path));
}

WriteStatus writeFileSafely(const std::string& path, std::string_view data) {
  return writeFile(path, data).status;
}

std::string describeWriteFailure(WriteFailure reason) {
  switch (reason) {
    case WriteFailure::None: return "nothing went wrong";
    case WriteFailure::DiskFull: return "the disk is full";
    case WriteFailure::NoPermission: return "you do not have permission to write there";
    case WriteFailure::ReadOnlyFile: return "the file is locked or read-only";
    case WriteFailure::ReadOnlyDisk: return "the disk is read-only";
    case WriteFailure::NotRegularFile: return "it is not a regular file";
    case WriteFailure::NoFolder: return "its folder does not exist";
    case WriteFailure::NameTooLong: return "its name is too long";
    case WriteFailure::NoSafetyCopy:
      return "no new file can be made in its folder and no safety copy of it could be kept in your "
             "data folder";
    case WriteFailure::UnsafeCopyFolder:
      return "no new file can be made in its folder, and the folder \"" + refusedCopyFolder() +
             "\", where Vazoduzaz Ave keeps a safety copy of it, is not yours alone: it is a link, "
             "another user's, or others may write to it";
    case WriteFailure::OpenHere: return "it is the open document";
    case WriteFailure::InputOutput: return "of an input/output error";
    case WriteFailure::Unsupported: return "the disk does not support a step that saving needs";
    case WriteFailure::DiskGone: return "the disk it lies on is no longer there";
    case WriteFailure::OpenElsewhere: return "it is open in another copy of Vazoduzaz Ave";
    case WriteFailure::Changed:
      return "the file on disk is no longer the one Vazoduzaz Ave last read or wrote: another program "
             "has changed, replaced or removed it";
    case WriteFailure::CannotLock:
      return "it cannot be locked against other copies of Vazoduzaz Ave on this disk";
    case WriteFailure::NameTaken: return "a file or a link of that name is already there";
    case WriteFailure::DanglingLink:
      return "it is a symbolic link to \"" + gRefusedLink.leadsTo +
             "\", a file that does not exist, and Vazoduzaz Ave makes no file where a link points";
    case WriteFailure::OthersLink:
      return "\"" + gRefusedLink.link + "\" is a symbolic link " + madeBy(gRefusedLink) + ", leading to \"" +
             gRefusedLink.leadsTo + "\", and Vazoduzaz Ave writes through no other user's link";
    case WriteFailure::LinkToOthersFile:
      return "it is a symbolic link to \"" + gRefusedLink.leadsTo + "\", a file of the user " +
             gRefusedLink.fileOwner + "'s, and Vazoduzaz Ave writes no other user's file through a link";
    case WriteFailure::NameNowLink:
      return "its name is now a symbolic link " + madeBy(gRefusedLink) + ", leading to \"" + gRefusedLink.leadsTo +
             "\" and not to the file you opened, and Vazoduzaz Ave writes through no link that has appeared "
             "since it read the document";
    case WriteFailure::FolderNowLink:
      return "its folder \"" + gRefusedLink.link + "\" now leads to \"" + gRefusedLink.leadsTo +
             "\" and not to the folder of the file you opened, and Vazoduzaz Ave writes through no link that "
             "has appeared since it read the document";
    case WriteFailure::HardLinkedNoCopy:
      return "it has other names (hard links), so it must be written over where it is, and no safety copy of "
             "it could be kept in your data folder first";
    case WriteFailure::HardLinks: return "it has other names (hard links) that must keep leading to it";
    case WriteFailure::Other: break;
  }
  return "of an unexpected error";
}

bool isLeftoverTemporary(const std::string& name) {
  // "." + stem + "." + pid + ".vzt" + counter
  if (name.size() < 2 || name[0] != '.') return false;
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos) return false;
  const size_t dot = name.rfind('.', mark - 1);
  if (dot == std::string::npos || dot == 0) return false;
  const auto pid = numberInName(std::string_view(name).substr(dot + 1, mark - dot - 1));
  return pid && numberInName(std::string_view(name).substr(mark + std::strlen(kTempMark))) && !processRunning(*pid);
}

std::optional<long long> numberInName(std::string_view digits) {
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return std::stoll(std::string(digits));
}

bool processRunning(long long pid) {
  return pid == ::getpid() || (pid > 0 && pid <= INT_MAX && (::kill(pid_t(pid), 0) == 0 || errno == EPERM));
}

bool hasPrivateTemporaryMark(std::string_view name) {
  return name.substr(0, std::strlen(kPrivateMark)) == kPrivateMark;
}

bool syncPrivateFolder(int folder) {
  if (gFolderSyncsFailAfter >= 0 && gFolderSyncsFailAfter-- == 0) {
    gFolderSyncsFailAfter = 0;
    errno = gFolderSyncFailError;
    return nothingToSync(errno);
  }
  return syncedToDisk(folder);
}

void removeLeftoverTemporaries(const std::string& path) {
  const std::string target = resolvedPath(path);
  const std::string folder = folderOf(target);
  const std::string prefix = temporaryPrefix(fileNameOf(target));
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // Only the file's own: prefix + pid + ".vzt" + counter, the pid's process gone.
    const std::string rest = name.substr(prefix.size());
    if (rest.find('.') != rest.find(kTempMark) || !isLeftoverTemporary(name)) continue;
    // And only one the program made: it carries the program's mark.
    const std::string entryPath = folder + "/" + name;
    char mark[2];
    if (::lgetxattr(entryPath.c_str(), kTemporaryAttribute, mark, sizeof mark) != 1 || mark[0] != '1') continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

WriteResult writeFileIn(int folder, const std::string& folderPath, const std::string& name,
                        std::string_view data) {
  std::string temp;
  const int fd = createPrivateTemporary(folder, temp);
  if (fd < 0) return failed(WriteStatus::CannotCreate, errno);
  auto fail = [&](bool open, int error) {
    if (open) ::close(fd);
    ::unlinkat(folder, temp.c_str(), 0);
    return failed(WriteStatus::Failed, error);
  };
  if (gWatcher) gWatcher(folderPath + "/" + temp);
  if (!writeAll(fd, data)) return fail(true, errno);
  if (!synced(fd)) return fail(true, errno);
  if (::close(fd) != 0) return fail(false, errno);
  if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) return fail(false, errno);
  // The file has its name; only the folder's sync keeps it there.
  if (!syncPrivateFolder(folder)) return failed(WriteStatus::Failed, errno);
  return succeeded();
}

namespace {

ReadStatus statusOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ReadStatus::Missing;
    case EACCES:
    case EPERM:
      return ReadStatus::NoPermission;
    case EISDIR:
      return ReadStatus::Folder;
    default:
      return ReadStatus::Failed;
  }
}

// Opens without waiting (a pipe with no writer would block an ordinary open
// for ever), then takes only folders' and regular files' answers.
ReadStatus openForReading(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return statusOf(errno);
  struct stat st {};
  ReadStatus status = ReadStatus::Ok;
  if (::fstat(fd, &st) != 0) status = ReadStatus::Failed;
  else if (S_ISDIR(st.st_mode)) status = ReadStatus::Folder;
  else if (!S_ISREG(st.st_mode)) status = ReadStatus::NotRegular;
  if (status != ReadStatus::Ok) {
    ::close(fd);
    fd = -1;
    return status;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return ReadStatus::Ok;
}

ReadStatus readInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got, bool& truncated,
                    KnownFile* known) {
  got = 0;
  truncated = false;
  int fd = -1;
  const ReadStatus opened = openForReading(path, fd);
  if (opened != ReadStatus::Ok) return opened;
  char* const bytes = reinterpret_cast<char*>(buffer);
  bool ok = readAt(fd, 0, bytes, capacity, got);
  if (ok && known) {
    // The fingerprint takes every byte, those past the record too.
    Fingerprinter print;
    print.add(std::string_view(bytes, got));
    int64_t rest = 0;
    if (got == capacity) ok = readEach(fd, int64_t(got), [&](std::string_view piece) { print.add(piece); }, rest);
    truncated = rest > 0;
    *known = knownFileOf(fd, {}, path);
    known->size = int64_t(got) + rest;
    known->fingerprint = print.value();
  } else if (ok && got == capacity) {
    char extra;
    size_t n = 0;
    ok = readAt(fd, int64_t(got), &extra, 1, n);
    truncated = n > 0;
  }
  ::close(fd);
  return ok ? ReadStatus::Ok : ReadStatus::Failed;
}

}  // namespace

ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated) {
  return readInto(path, buffer, capacity, got, truncated, nullptr);
}

ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated, KnownFile& known) {
  return readInto(path, buffer, capacity, got, truncated, &known);
}

ReadResult readFileUpTo(const std::string& path, size_t maxBytes) {
  ReadResult r;
  int fd = -1;
  r.status = openForReading(path, fd);
  if (r.status != ReadStatus::Ok) return r;
  if (!readWhole(fd, maxBytes, r.data, r.truncated)) r.status = ReadStatus::Failed;
  ::close(fd);
  return r;
}

namespace testing {
void failSafeWritesAt(FailAt step, int error) {
  if (step == FailAt::None) gInPlaceFailAfter = gFolderSyncsFailAfter = gCopyFailAfter = -1;
  gFailMask = step == FailAt::None ? 0 : 1u << unsigned(step);
  gFailError = error;
}
void watchTemporaries(std::function<void(const std::string&)> watcher) { gWatcher = std::move(watcher); }
void watchInPlaceWrites(std::function<void(InPlaceStep, size_t)> watcher) {
  gInPlaceWatcher = std::move(watcher);
}
void beforeFolderSync(std::function<void(const std::string&)> hook) { gBeforeFolderSync = std::move(hook); }
void whileSyncing(std::function<void(const std::string&)> hook) { gWhileSyncing = std::move(hook); }
void whileCopying(std::function<void(const std::string&)> hook) { gWhileCopying = std::move(hook); }
void beforeRename(std::function<void(const std::string&)> hook) { gBeforeRename = std::move(hook); }
void failCopiesAfter(int pieces, int error) {
  gCopyFailAfter = pieces;
  gCopyFailError = error;
}
void refuseOwnerChanges(bool refuse) { gOwnerChangesRefused = refuse; }
void failInPlaceAfter(int steps, int error) {
  gInPlaceFailAfter = steps;
  gInPlaceFailError = error;
}
void failFolderSyncsAfter(int syncs, int error) {
  gFolderSyncsFailAfter = syncs;
  gFolderSyncFailError = error;
}
void failSafeWritesAt(const std::vector<FailAt>& steps, int error) {
  gFailMask = 0;
  for (FailAt step : steps)
    if (step != FailAt::None) gFailMask |= 1u << unsigned(step);
  gFailError = error;
}
}  // namespace testing

}  // namespace platform
