#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/access_list.h"
#include "platform/document_lock.h"
#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/held_folder.h"
#include "platform/platform.h"
#include "platform/safety_copy.h"
#include "platform/same_file.h"
#include "platform/stopped_writes.h"

// Every write goes one way, in four steps, each a section of this file, in
// this order, entered once from writeThrough at its end:
//   1. lookAtName: what stands at the name and whether it may be written (the
//      links on the way, the file known held against what is there, the
//      locks of the program's other copies);
//   2. wayIn: a new file beside it, or the file itself once a safety copy
//      is kept (safety_copy.h) where the write must go in place;
//   3. writeBytes: the write, synced, put in place at the last look;
// every step of each goes through the target's folder, held from the first
// look (held_folder.h), never through a path walked again;
//   4. knowNow: what is now known (the file as written, the lock adopted,
//      the torn state).
// They call only what lies below (file_io, known_file, safety_copy,
// document_lock), and nothing there calls back.
namespace platform {
namespace {

testing::WriteSeams& seams() { return testing::writeSeams(); }
bool failing(testing::FailAt step) { return seams().fails(step); }

// The files this run left part-written (a write in place that failed
// part-way), each with the whole copy kept for it, until a write of the file
// succeeds or the file is let go.
std::map<std::string, SafetyCopy> gTorn;


// What a file system that keeps no modes, owners or extended attributes,
// and has nothing to sync, answers (FailAt::Unsupported).
bool unsupportedHere() {
  if (!failing(testing::FailAt::Unsupported)) return false;
  errno = ENOSYS;
  return true;
}
int changeMode(int fd, mode_t mode) { return unsupportedHere() ? -1 : modeTo(fd, mode); }
int changeOwner(int fd, uid_t uid, gid_t gid) { return unsupportedHere() ? -1 : ownerTo(fd, uid, gid); }


// A new, empty temporary for the file `name` in the folder `folder`, at the
// path `temp`, with the permissions `mode` (readable and writable by the
// owner only until the caller gives it its final mode, unless the disk
// refuses that change).
int createTemporary(int dir, const std::string& folder, const std::string& name, std::string& temp, mode_t mode = 0600) {
  if (failing(testing::FailAt::Temporary)) {
    errno = seams().failError;
    return -1;
  }
  std::string tempName;
  const int fd =
      createNumbered(dir, folder, temporaryNameStart(name), tempName, mode);
  temp = joinedPath(folder, tempName);
  // The program's mark for this document, so that a later save removes
  // only what the program made: a name alone can be any user's file.
  // Where the disk keeps no such mark, the temporary goes without it (and a
  // killed save's stays in place).
  if (fd >= 0 && !unsupportedHere()) markTemporary(fd, joinedPath(folder, name), TemporaryStage::Made);
  return fd;
}

// Gives the file open as `fd` the permissions `mode`; or, with `placed` (a
// save's temporary), keeps them there for the step that puts it at the
// name, and gives it only the owner's until then, for others none: the
// file stays one only the user could have written, the proof that it is
// the program's own (temporary_mark.h).
int modeUntilPlaced(int fd, mode_t mode, std::optional<mode_t>* placed) {
  if (!placed) return changeMode(fd, mode);
  *placed = mode;
  return changeMode(fd, (mode & S_IRWXU) | S_IRUSR | S_IWUSR);
}

// Gives the new file open as `fd` the access list `list` of the file it
// replaces (access_list.h), its owning group's entry raised with the group
// bits of `mode` where `raise`: false where it could not be kept.  Given
// before the mode, which then sets the list's mask: a temporary the user's
// alone until placed (modeUntilPlaced) names no one with rights while it
// is written.
bool giveList(int fd, const AccessList& list, bool raise, mode_t mode) {
  if (list.any() && unsupportedHere()) return false;
  return giveAccessList(fd, list, raise, mode);
}

// What a new file kept of the file it replaces, or of what its folder gives
// a new file, where it could not keep all.
struct Kept {
  bool list = true;  // the access list
  std::vector<AccessList::Named> dropped;  // and, where it is not kept, whom it named
  // The group it was to be in, where it is left in another though the file
  // gave that group more than it gives everyone: its members lose that.
  std::optional<gid_t> groupLeft;
};

// Puts the new file open as `fd` in the group `group` where it is not in
// it yet (a disk may give a new file the user's own group, whatever its
// folder gives), as the user may where a member of it.  Whether it is in
// that group now; and in `kept`, the group left, where the file is left in
// another though `mode` gave `group` more than everyone.  A disk that keeps
// no owners has no group to lose.
bool putInGroup(int fd, gid_t group, mode_t mode, Kept* kept) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && now.st_gid == group) return true;
  if (changeOwner(fd, uid_t(-1), group) == 0) return true;
  const bool noOwners = errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP;
  if (kept && !noOwners && ((mode >> 3) & ~mode & 07) != 0) kept->groupLeft = group;
  return false;
}

// A file new at its name, or another user's there that becomes the
// user's: what the user's umask gives a new file, in the group its folder
// `dir` gives one (a set-group-id folder's own).  False when the disk
// refuses the permissions.
bool takeNewFilesMode(int fd, int dir, std::optional<mode_t>* placed, Kept* kept) {
  const mode_t mode = 0666 & ~currentUmask();
  struct stat folder {};
  if (dir >= 0 && ::fstat(dir, &folder) == 0 && (folder.st_mode & S_ISGID) != 0)
    (void)putInGroup(fd, folder.st_gid, mode, kept);
  return modeUntilPlaced(fd, mode, placed) == 0;
}

// Gives the new file open as `fd` the owner, group and permissions of the
// file `st` describes, as far as the disk lets it.  False when it refuses
// the permissions (some user-space and network mounts).
// `shared`: the file written over stays as shared as it was: it keeps its
// group and mode, and its owner where the user may keep it (only root may
// give a file away); where the user's write makes it the user's, the group
// is given what its owner could do with it, so that a colleague's save (or
// reprint, or export) takes nothing from the owner, nor from the group.
// So is every file a plain write replaces (a printout, an export, a backup,
// a month file, the preferences) and the open document as last read or
// written.  Another file of another user's at the document's name (agreed
// to in a question, or chosen in Save As) becomes the user's as a new file
// in its folder `dir` does (takeNewFilesMode): its permissions were chosen
// for another owner, and the document is not given away.
// `list`: the file's access list, given to the new file after its owner
// and before its mode, its owning group's entry raised with the group's
// bits; `kept`, where given, is told what could not be kept.
// `placed`, for a save's temporary: see modeUntilPlaced (the list's rights
// follow the mode's group bits, the list's mask, so they too wait for that
// step).
bool takeOwnerAndMode(int fd, int dir, const struct stat& st, bool shared, const AccessList& list = {},
                      std::optional<mode_t>* placed = nullptr, Kept* kept = nullptr) {
  const bool others = st.st_uid != ::geteuid();
  if (others && !shared) return takeNewFilesMode(fd, dir, placed, kept);
  mode_t mode = st.st_mode & 07777;
  bool raise = false;
  if (changeOwner(fd, st.st_uid, st.st_gid) != 0) raise = putInGroup(fd, st.st_gid, mode, kept) && others;
  const mode_t owners = (mode & S_IRWXU) >> 3;
  bool listKept = giveList(fd, list, raise, raise ? mode | owners : mode);
  // Without its list, the file's group bits (the list's mask) would give
  // the group what only the list's entries had: the mode alone keeps no
  // more than the strictest of them.
  if (!listKept) mode = list.strictest(mode);
  if (raise) mode |= owners;
  // A folder's default list, given to the new file as it was made, is no
  // part of a file that had none, nor stands in for one not kept.
  if (!(listKept && list.any()) && !unsupportedHere() && !dropInheritedList(fd)) listKept = false;
  if (kept) {
    kept->list = listKept;
    if (!listKept) kept->dropped = list.named();
  }
  return modeUntilPlaced(fd, mode, placed) == 0;
}

// Removes the name `path` (a name of the write's own); true when it is gone,
// or was not there.  The test seam's FailAt::Remove refuses it.
bool removed(int dir, const std::string& path) {
  if (failing(testing::FailAt::Remove)) {
    errno = seams().failError;
    return false;
  }
  return removeIn(dir, nameFor(dir, path)) == 0 || errno == ENOENT;
}

// Makes the temporary `temp` (open as `fd`) anew with the permissions
// `mode` given at its making, for a disk that refuses to change them once
// it is made, so that the document stays as open to others as it was (the
// process's file mask is never set aside: another thread's files would take
// that moment's).  The new temporary's
// descriptor, or -1 (errno set) with nothing left behind.
// `mine`: the temporary as made, whose name alone is removed (another
// user's file renamed over it meanwhile stays).
int remakeWithMode(int fd, int dir, const std::string& folder, const std::string& name, std::string& temp,
                   mode_t mode, const FileIdentity& mine) {
  ::close(fd);
  // The temporary stays named for the caller to remove (and tell) where it cannot go now.
  if (!removeOwnName(dir, temp, mine)) return -1;
  // Made on a thread of its own whose file mask is its own (unshare), set
  // aside there alone; where that cannot be, as the mask lets it.
  int made = -1, error = 0;
  std::thread([&] {
    if (::unshare(CLONE_FS) == 0) ::umask(0);
    made = createTemporary(dir, folder, name, temp, mode & 0777);
    error = errno;
  }).join();
  errno = error;
  return made;
}

// The file `mine` at the name `at`, opened anew through the folder (no link
// followed) to change what its first descriptor no longer can: -1 where the
// name holds another file now.
int openOwnName(int dir, const std::string& at, const FileIdentity& mine) {
  const std::string name = nameFor(dir, at);
  int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  FileIdentity now;
  if (fd >= 0 && !(identityOf(fd, now) && now.sameFile(mine))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

WriteResult resultOf(WriteStatus status, WriteFailure reason) {
  WriteResult r;
  r.status = status;
  r.reason = reason;
  return r;
}
WriteResult failed(WriteStatus status, int error) { return resultOf(status, failureOfError(error)); }
WriteResult succeeded() { return resultOf(WriteStatus::Ok, WriteFailure::None); }
WriteResult refused(WriteFailure reason) { return resultOf(WriteStatus::Failed, reason); }

// A refusal because the file at the path is not the one the save may write
// over: how it stands (`how`, where it reads as the file expected: written
// or replaced since the last look), and what it is now.
WriteResult changedRefusal(FileCheck check, FileChange how = FileChange::None) {
  if (check.change == FileChange::Unreadable) return failed(WriteStatus::Failed, check.error);
  WriteResult r = refused(WriteFailure::Changed);
  r.change = check.change == FileChange::None ? how : check.change;
  r.onDisk = check.now;
  return r;
}

// ---------------------------------------------------------------------------
// Step 1: what stands at the name, and whether it may be written.

// Whether the file or link `st` describes is another user's (root's is the
// system's, never another user's).
bool othersFile(const struct stat& st) { return st.st_uid != ::geteuid() && st.st_uid != 0; }

std::string groupName(gid_t gid) {
  struct group entry {};
  struct group* found = nullptr;
  char buffer[4096];
  if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->gr_name;
  return std::to_string(gid);
}

std::string userName(uid_t uid) {
  if (uid == ::geteuid()) return {};
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

// A link refused, with its words: the link `link` (described by `st`).
struct Refusal {
  WriteFailure reason;
  LinkRefusal link;
};
Refusal refuseLink(WriteFailure reason, const std::string& link, const struct stat& st, const std::string& leadsTo,
                   uid_t fileOwner = uid_t(-1)) {
  LinkRefusal words;
  words.link = link;
  words.owner = userName(st.st_uid);
  words.leadsTo = leadsTo;
  if (fileOwner != uid_t(-1)) words.fileOwner = userName(fileOwner);
  return {reason, words};
}
WriteResult refusedLink(const Refusal& refusal) {
  WriteResult r = refused(refusal.reason);
  r.link = refusal.link;
  return r;
}

// A plain write's name (one the user chose in a save dialog, or the
// program's own): a link there is followed only to a file that exists, and
// only when the link is the user's own or the system's and the file it leads
// to is no other user's.  A link that leads nowhere would have the write
// make a file where the user never chose, out of sight of the dialog's
// question; another user's link, a file of the user's that the name does
// not show; the user's own link to another user's file, a file the user
// never chose by name.
std::optional<Refusal> unsafeLink(const std::string& path) {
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

// The open document's name, on the way from `path` through its links, that
// is `home` (the file the document was last read from or written to, as it
// then resolved): its folder resolved, its own name as it is, whatever
// stands there now.  Empty when no name on the way is: a link that was
// there when the user opened the document now leads elsewhere, or a folder
// on the way does.
std::string nameOnTheWay(const std::string& path, const std::string& home) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    const std::string name = joinedPath(resolvedPath(folderOf(current)), fileNameOf(current));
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
Refusal nameNowElsewhere(const std::string& path) {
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

// What a save of the open document holds the file at its path against,
// from the first look to the moment the new file takes its place.
struct Holding {
  const KnownFile* expected = nullptr;  // none: whatever stands there may be written over
  KnownFile seen;                       // the file the first look found, as expected
  std::string keepAs;                   // where that file is kept first (Keep Both)
  std::string home;                     // the file the user opened or chose, as it resolved then
  FolderIdentity folder;                // and the folder it lay in then (none: not known)
  bool asKnown = false;                 // `expected` is the document as last read or written
  bool everyName = false;               // Keep Both into a file with other names (WriteOver::everyName)
  const SafetyCopy* version = nullptr;  // and the kept version it writes there (WriteOver::version)
  bool keeps() const { return !keepAs.empty() && seen.exists(); }
};

// Where a write goes, as the first look found it.
struct Place {
  std::string target;       // the name the new file takes
  std::string folder;       // target's folder, as it was held
  HeldFolder dir;           // that folder, held: every step goes through it
  bool exists = false;      // a file stands there, to be replaced (`st`)
  bool linkAtName = false;  // a link has taken the document's own name: it is replaced, never followed
  struct stat st {};
  uint64_t folderDevice = 0;  // the disk the folder was on at the first look (0: not told)
  // What a plain write of the name stopped before it finished left, put in
  // sight at this write's first look (WriteResult::stoppedWriteInSight).
  std::vector<std::string> stoppedWriteInSight;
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

// Whether the existing file `target` may be replaced, as far as the copies
// of the program that hold their documents are concerned.  `held` is the
// open document's lock for a save of the document, null for any other write.
WriteFailure mayReplace(const std::string& target, DocumentLock* held) {
  if (!held) {
    if (documentLock().holds(target)) return WriteFailure::OpenHere;
    return heldByAnyCopy(target) ? WriteFailure::OpenElsewhere : WriteFailure::None;
  }
  if (held->holds(target)) return WriteFailure::None;
  // The file at the path is one the save may write over (it has been held
  // against the file known) but not the one locked: a new document's file,
  // or the document's own put there anew (a disk put back, a sync tool's new
  // file with the same bytes).  It is held from now on.
  switch (held->lock(target)) {
    case DocumentLock::Result::HeldElsewhere: return WriteFailure::OpenElsewhere;
    case DocumentLock::Result::Unlockable: return WriteFailure::CannotLock;
    default: return WriteFailure::None;  // locked, or unreadable: no copy can hold it
  }
}

// Another user's link on the way to a folder (as the user named it): the
// walk that holds a folder never follows one, and names it.
std::optional<Refusal> othersLinkOnTheWay(const FolderHold& hold) {
  if (hold.othersLink.empty()) return std::nullopt;
  struct stat st {};
  st.st_uid = hold.linkOwner;
  return refuseLink(WriteFailure::OthersLink, hold.othersLink, st, hold.leadsTo);
}

// Holds the target's folder, walked again a name at a time, for every step
// that follows: it must be the folder the name resolved to a moment ago
// (else a link on the way has changed since), and, for the open document,
// the very folder the file was last read or written in (else another
// folder has taken its name: the user's file is not there).
// `changed`: the file at the name is not the one expected (a question
// about it would follow).
std::optional<WriteResult> holdTargetFolder(Place& place, const Holding& holding, bool changed = false) {
  FolderHold hold = holdFolder(folderOf(place.target));
  if (auto link = othersLinkOnTheWay(hold)) return refusedLink(*link);
  if (!hold.folder.held()) return failed(WriteStatus::CannotCreate, hold.error);
  if (hold.folder.path() != folderOf(place.target)) {
    struct stat st {};
    st.st_uid = ::geteuid();
    return refusedLink(refuseLink(WriteFailure::FolderNowLink, folderOf(place.target), st, hold.folder.path()));
  }
  if (holding.folder.known() && !(hold.folder.identity() == holding.folder)) {
    struct stat folder {};
    (void)::fstat(hold.folder.fd(), &folder);
    // The user's own folder that holds the very file last read or written
    // (the same bytes: a sync tool made the folder anew, a disk was put
    // back) is the document's folder again, and held from now on.
    const bool sameFile = holding.asKnown && !changed && holding.seen.exists();
    if (!(sameFile && folder.st_uid == ::geteuid()))
      return refusedLink(refuseLink(WriteFailure::FolderReplaced, hold.folder.path(), folder, {}));
  }
  place.dir = std::move(hold.folder);
  place.folder = place.dir.path();
  place.folderDevice = place.dir.identity().device;
  if (seams().folderHeld) seams().folderHeld(place.folder);
  return std::nullopt;
}

// The name as writeFile and writeDocumentFile (safe_file.h) take it: a
// plain write's through the user's own links to a file (unsafeLink), the
// open document's held against the file known and only where it led then.
// A save that has no such place (a file the user agreed to in a question,
// with no document read or written there: a kept version put back) takes
// the name as a plain write does, whatever was agreed to.
std::optional<WriteResult> lookAtName(const std::string& path, DocumentLock* held, Holding& holding, Place& place) {
  if (path.empty()) return failed(WriteStatus::CannotCreate, ENOENT);
  // A folder on the way, as the user named it, that is another user's link.
  if (auto link = othersLinkOnTheWay(holdFolder(folderOf(path)))) return refusedLink(*link);
  if (holding.home.empty())
    if (const auto link = unsafeLink(path)) return refusedLink(*link);
  // The file at the name held against the one expected; but the folder
  // first: a question about the file (Keep Both) is asked only where the
  // save could then go into its folder.
  std::optional<WriteResult> changed = changedOnDisk(path, holding);
  if (holding.home.empty()) {
    place.target = resolvedPath(path);
  } else {
    place.target = nameOnTheWay(path, holding.home);
    if (place.target.empty()) return changed ? changed : refusedLink(nameNowElsewhere(path));
  }
  if (auto refusal = holdTargetFolder(place, holding, changed.has_value())) {
    // A folder that cannot be reached (gone with its disk) leaves the question about the file.
    const WriteFailure why = refusal->reason;
    const bool folders = why == WriteFailure::FolderReplaced || why == WriteFailure::FolderNowLink ||
                         why == WriteFailure::OthersLink;
    return changed && !folders ? changed : refusal;
  }
  if (changed) return changed;
  place.target = joinedPath(place.folder, fileNameOf(place.target));
  // What a plain write of this name stopped before it finished left beside
  // it is tidied first: the file at the name given its mode again, before
  // the new file takes that mode from it.
  if (!held)
    place.stoppedWriteInSight =
        tidyStoppedWrites(place.dir, place.target, kLeftoverReadMax, StoppedWrites::Before).putInSight;
  const int dir = place.dir.fd();
  const std::string name = fileNameOf(place.target);
  if (!holding.home.empty()) {
    struct stat at {};
    place.linkAtName = ::fstatat(dir, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(at.st_mode);
  }
  if (place.linkAtName) return std::nullopt;  // a new file, beside nothing of the program's

  struct stat& st = place.st;
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENAMETOOLONG) return failed(WriteStatus::CannotCreate, ENAMETOOLONG);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return failed(WriteStatus::Failed, EISDIR);
  // A file made read-only is locked against saves; but Keep Both keeps
  // whatever stands there as it is, and asks nothing of its permissions.
  if (!holding.keeps() &&
      ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::faccessat(dir, name.c_str(), W_OK, 0) != 0)) {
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

// ---------------------------------------------------------------------------
// Step 2: the way in.  A new file beside the target, made with its owner and
// permissions (and, for the open document, locked) before it holds a byte;
// or, where none can be made or the document has other names (hard links),
// which must all keep leading to it, the file itself, written in place once
// a whole copy of the new bytes is kept in the user's data folder.

// The file the bytes go to, and what the write did.
struct Way {
  int fd = -1;       // the new file beside, or the file itself
  int lockFd = -1;   // the open document's new file: a second descriptor, which keeps its lock
  std::string temp;  // the new file's path
  bool inPlace = false;
  WriteFailure whyInPlace = WriteFailure::None;
  std::optional<SafetyCopy> copy;  // in place: the whole copy kept first
  bool touched = false;            // in place: the file may no longer hold its old bytes
  KnownFile written;               // the file as written
  bool keptAside = false;          // Keep Both: the file agreed to is kept as keepAs
  std::string keptAs;              // Keep Both: where
  std::string othersKeptAs;        // another program's file, come in at the last moment and kept here
  std::string othersKind;          // and what it is, where it is no file
  FileIdentity mine;               // the new file beside, as made: what its names must hold
  // The new file beside: the permissions it takes with the name, the user's
  // alone until then (temporary_mark.h tells why).
  std::optional<mode_t> placedMode;
  bool accessListLost = false;  // the file replaced had an access list the new one could not be given
  std::vector<std::string> accessListDropped;  // whom it named
  std::string groupLost;        // the group the new file could not be put in, whose members lose rights
  // Keep Both where the disk swaps: the file at the name, given its promised
  // name (keptAs) as a second name before the swap (inode 0: not).
  FileIdentity promised;
  std::vector<std::string> leftBehind;  // names of the save's own that could not be removed
  // The new file at the name still carries its save's mark, or lacks the
  // mode it was to have: neither its descriptor nor its name could give them.
  bool notSettled = false;
  // In place: the save's mark could be kept neither on the file nor beside it.
  bool stopUnknown = false;
  // Keep Both written into the file: the copy of what it held, kept as keptAs.
  FileIdentity asideCopy;
};

void watch(testing::InPlaceStep step, size_t written) {
  if (seams().inPlaceWatcher) seams().inPlaceWatcher(step, written);
}

// The file itself, once its safety copy is kept (and nothing written
// without it).
std::optional<WriteResult> openInPlace(const Place& place, std::string_view data, WriteFailure why, Way& way) {
  way.inPlace = true;
  way.whyInPlace = why;
  // Read as well, where the file allows it, for the record of what it was.
  const std::string name = fileNameOf(place.target);
  Descriptor fd(::openat(place.dir.fd(), name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.ok() && errno == EACCES)
    fd.reset(::openat(place.dir.fd(), name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!fd.ok()) return failed(WriteStatus::CannotCreate, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return failed(WriteStatus::CannotCreate, EISDIR);
  const KeptCopy kept = keepSafetyCopy(place.target, fileStateOf(fd.get()), data);
  if (!kept.copy) {
    WriteResult r = failed(WriteStatus::Failed, EIO);
    const bool linked = why == WriteFailure::HardLinks && kept.why == WriteFailure::NoSafetyCopy;
    r.reason = linked ? WriteFailure::HardLinkedNoCopy : kept.why;
    r.link.copyFolder = kept.refused;
    return r;
  }
  way.fd = fd.release();
  way.copy = kept.copy;
  watch(testing::InPlaceStep::CopyKept, 0);
  return std::nullopt;
}

// Whether the file at the name is another user's in a folder that lets
// only a file's owner (or the folder's) replace it, a sticky folder of
// someone else's: no new file could take its name, though the user may
// write to it (root is never refused there).
bool ownersOnlyFolder(const Place& place) {
  const uid_t me = ::geteuid();
  if (!place.exists || place.linkAtName || me == 0 || place.st.st_uid == me) return false;
  struct stat folder {};
  return ::fstat(place.dir.fd(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != me;
}

// Whether the file at the name may be written in place: the user's own, or
// the open document in a folder that lets only its owner replace it; and
// for the open document, where a file was known, the very file last read or
// written, with the names it had then (a name given it since, by anyone,
// makes it another file, as does any file the user agreed to in a question).
bool mayWriteInPlace(const Place& place, DocumentLock* held, const Holding& holding) {
  if (!place.exists || place.linkAtName) return false;
  const bool others = place.st.st_uid != ::geteuid();
  if (others && !(held && holding.expected && ownersOnlyFolder(place))) return false;
  if (!held || !holding.expected) return true;
  return holding.asKnown && holding.expected->device == uint64_t(place.st.st_dev) &&
         holding.expected->inode == uint64_t(place.st.st_ino) && holding.expected->links == uint64_t(place.st.st_nlink);
}

// The new file just made beside is known by its identity, which its names
// are held against from now on; where even that cannot be told (errno set),
// it goes again at once.
bool knowMade(int dir, Way& way) {
  if (identityOf(way.fd, way.mine)) return true;
  const int error = errno;
  ::close(std::exchange(way.fd, -1));
  (void)removeIn(dir, fileNameOf(way.temp));  // made a moment ago, and nothing known of it to tell
  way.temp.clear();
  errno = error;
  return false;
}

// The access list of the file at the place, for the new file to keep (see
// takeOwnerAndMode), read through the held folder.
AccessList accessListOf(const Place& place) { return platform::accessListOf(place.dir.fd(), fileNameOf(place.target)); }

// Whether every other name the file at the place has is one a save of it,
// stopped part-way, left beside it: the name a Keep Both promised, given
// before its swap, or a temporary's name given by a second link.  Those are
// the program's own names, not names the user gave the file that must keep
// leading to it: the file is replaced beside, as any, and they keep the
// file they name.
bool onlyOwnNamesBeside(const Place& place) {
  if (place.st.st_nlink < 2) return false;
  const std::string name = fileNameOf(place.target);
  nlink_t own = 0;
  for (const std::string& other : namesIn(place.dir.fd())) {
    if (other == name) continue;
    const auto temporary = temporaryNameOf(other);
    struct stat st {};
    if ((isOtherVersionName(other, name) || (temporary && temporary->isFor(name))) &&
        ::fstatat(place.dir.fd(), other.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_dev == place.st.st_dev && st.st_ino == place.st.st_ino)
      ++own;
  }
  return own + 1 == place.st.st_nlink;
}

// Whether Keep Both writes into the file at the name (WriteOver::everyName):
// the very file agreed to, the user's own, which the user may write, with
// other names than those a stopped save of it left beside it.  A file made
// read-only stays as it is.
bool intoEveryName(const Place& place, DocumentLock* held, const Holding& holding) {
  if (!held || !holding.everyName || !holding.keeps() || !holding.expected || !place.exists || place.linkAtName)
    return false;
  const struct stat& st = place.st;
  const KnownFile& agreed = *holding.expected;
  if (st.st_nlink < 2 || st.st_uid != ::geteuid() || agreed.device != uint64_t(st.st_dev) ||
      agreed.inode != uint64_t(st.st_ino) || agreed.links != uint64_t(st.st_nlink))
    return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
      ::faccessat(place.dir.fd(), fileNameOf(place.target).c_str(), W_OK, 0) != 0)
    return false;
  return !onlyOwnNamesBeside(place);
}

std::optional<WriteResult> wayIn(const Place& place, std::string_view data, DocumentLock* held, const Holding& holding,
                                 Way& way) {
  if (!place.linkAtName) removeLeftoverTemporaries(place.dir, fileNameOf(place.target));
  // Keep Both into a file with other names goes in place, as a save of it
  // does; where its safety copy cannot be kept, the file itself is kept
  // aside, as Keep Both keeps any, and its other names go on showing it.
  if (intoEveryName(place, held, holding)) {
    if (!openInPlace(place, data, WriteFailure::HardLinks, way)) return std::nullopt;
    way.inPlace = false;
    way.whyInPlace = WriteFailure::None;
  }
  const bool inPlaceAllowed = mayWriteInPlace(place, held, holding);
  if (held && inPlaceAllowed && place.st.st_nlink > 1 && !onlyOwnNamesBeside(place))
    return openInPlace(place, data, WriteFailure::HardLinks, way);
  // A colleague's save of the owner's document where only its owner may
  // replace it: the one way it can be saved.
  if (held && inPlaceAllowed && ownersOnlyFolder(place))
    return openInPlace(place, data, WriteFailure::OwnersOnlyFolder, way);
  const std::string name = fileNameOf(place.target);
  way.fd = createTemporary(place.dir.fd(), place.folder, name, way.temp);
  if (way.fd >= 0 && !knowMade(place.dir.fd(), way)) return failed(WriteStatus::Failed, errno);
  if (way.fd < 0) {
    const int error = errno;
    way.temp.clear();
    if (inPlaceAllowed) return openInPlace(place, data, failureOfError(error), way);
    return failed(WriteStatus::CannotCreate, error);
  }
  // A new file gets what the user's umask gives any new file, in the group
  // its folder gives (a disk may give the user's own group in a
  // set-group-id folder).  A file system that refuses to change a new
  // file's permissions (some user-space and network mounts) gets a
  // temporary made with them, so that others sharing the file keep their
  // access; one that keeps no owners or modes at all takes the file as it
  // is.  Either is given the temporary at the step that puts it at the name.
  // The group, and the access list where the file has one, are given before
  // the mode and before any byte is written; a group or a list that cannot
  // be kept, where others lose by it, is told.
  Kept kept;
  if (!place.exists) {
    if (!takeNewFilesMode(way.fd, place.dir.fd(), &way.placedMode, &kept)) way.placedMode.reset();
  } else {
    const bool shared = !held || holding.asKnown;
    const AccessList list = shared || place.st.st_uid == ::geteuid() ? accessListOf(place) : AccessList();
    if (!takeOwnerAndMode(way.fd, place.dir.fd(), place.st, shared, list, &way.placedMode, &kept)) {
      // Whatever name is left is removed (and told) only while it holds the file made first.
      way.placedMode.reset();
      way.fd = remakeWithMode(way.fd, place.dir.fd(), place.folder, name, way.temp, place.st.st_mode, way.mine);
      if (way.fd < 0 || !knowMade(place.dir.fd(), way)) return failed(WriteStatus::Failed, errno);
      kept = {};
      (void)takeOwnerAndMode(way.fd, place.dir.fd(), place.st, shared, list, nullptr, &kept);
    }
  }
  way.accessListLost = !kept.list;
  for (const AccessList::Named& who : kept.dropped) {
    const std::string user = who.group ? std::string() : userName(who.id);
    way.accessListDropped.push_back(who.group ? "the group \"" + groupName(who.id) + "\""
                                              : "the user \"" + (user.empty() ? std::to_string(who.id) : user) + "\"");
  }
  if (kept.groupLeft) way.groupLost = groupName(*kept.groupLeft);
  // The open document's new file is locked before it holds a byte, so that
  // it is locked from the moment it takes the document's name.  A second
  // descriptor keeps the lock (it belongs to the open file, not to one
  // descriptor) while the first is closed and checked as any write's.
  if (!held) return std::nullopt;
  if (failing(testing::FailAt::Lock) || !DocumentLock::lockDescriptor(way.fd)) return refused(WriteFailure::CannotLock);
  way.lockFd = ::fcntl(way.fd, F_DUPFD_CLOEXEC, 0);
  if (way.lockFd < 0) return failed(WriteStatus::Failed, errno);
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Step 3: the write.  The bytes, synced, then, beside, the new file put in
// the target's place at the last look (a swap where the disk can, else the
// file there moved aside first, by a second name or a rename: putInPlace);
// in place, the last look, then the file written over.

// The last look, just before the new file takes the file's place: the file
// at `path` is still the one the first look found (another program may have
// written it while the new file was written and synced).  A refusal
// otherwise, with nothing of the other file's lost.  `found`: the file
// found, the same bytes perhaps as another file by now (a sync tool's).
std::optional<WriteResult> lastLook(const std::string& path, const Holding& holding, KnownFile* found = nullptr) {
  if (!holding.expected) return std::nullopt;
  const FileCheck again = checkAgainst(holding.seen, path);
  if (again.change != FileChange::None) return changedRefusal(again);
  if (found && again.now.exists()) *found = again.now;
  return std::nullopt;
}

// Whether the file now at `at` (swapped out of the document's name, or
// given another name beside it) is the file `seen`: the same file, size and
// last write, that time settled when the file was looked at (settledTime),
// or else the same bytes.  Its change time is no help: the swap itself
// moves it.  Nor, on some disks, are its number and last write: vfat keeps
// a coarser time on its disk than it first tells, and user-space disks may
// number a renamed file anew; the bytes tell there.
// `found`, where given: the file looked at, as found there.
bool stillTheFileSeen(int dir, const std::string& at, const KnownFile& seen, FileIdentity* found = nullptr) {
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, at).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  const FileIdentity id = identityOf(st);
  if (found) *found = id;
  if (id.size != seen.size) return false;
  if (id.device == seen.device && id.inode == seen.inode && id.modifiedNs == seen.modifiedNs &&
      settledTime(seen.modifiedNs, seen.lookedNs))
    return true;
  // Read by its path: the bytes count only where they were read from the very file looked at.
  const FileCheck now = fileNow(at);
  return now.change == FileChange::None && now.now.device == id.device && now.now.inode == id.inode &&
         now.now.size == seen.size && now.now.fingerprint == seen.fingerprint;
}

// Gives the file at `from` the second name `to`, which must be free (a link
// at `from` is not followed).  Fails where the disk has no hard links.
int linkTo(int dir, const std::string& from, const std::string& to) {
  if (failing(testing::FailAt::HardLink)) {
    errno = seams().failError;
    return -1;
  }
  return linkIn(dir, nameFor(dir, from), dir, nameFor(dir, to));
}

// Makes an empty file of the write's own at the name `to`, only while it is
// free (no link followed, no file taken): what it is, in `made`.
int makeEmpty(int dir, const std::string& to, FileIdentity& made) {
  const int fd = createIn(dir, nameFor(dir, to), O_WRONLY | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  (void)identityOf(fd, made);
  ::close(fd);
  return 0;
}

// `op` given `name`, the other version's name beside `target`; where a file
// or a link has taken that name (planted there, or come since the name was
// chosen), the next free one.
int onFreeOtherVersionName(const std::string& target, std::string& name, const std::function<int(const std::string&)>& op) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (op(name) == 0) return 0;
    if (errno != EEXIST) return -1;
    name = otherVersionName(target);
  }
  return -1;
}

// What stands at `at` where it is no regular file: the word a name beside
// the document takes for it, and the words that tell it.
struct Kind {
  const char* name;
  const char* words;
};
std::optional<Kind> kindOf(int dir, const std::string& at) {
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, at).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return Kind{"link", "a symbolic link"};
  if (S_ISDIR(st.st_mode)) return Kind{"folder", "a folder"};
  if (S_ISFIFO(st.st_mode)) return Kind{"pipe", "a pipe"};
  if (S_ISSOCK(st.st_mode)) return Kind{"socket", "a socket"};
  return Kind{"device", "a device"};
}

// Moves what stands at `at` (a hidden name of the save's own, or an other
// version's name) to a free name beside `target` that tells what it is: a
// file's other version, or "(link put here ...)".  Where it is a file
// already under such a name, or cannot be moved, it stays.  Where it is now.
std::string intoSight(int dir, const std::string& target, const std::string& at, bool named,
                      std::string* words = nullptr) {
  const auto kind = kindOf(dir, at);
  if (words) *words = kind ? kind->words : "";
  if (named && !kind) return at;
  const std::string aside = otherVersionName(target, kind ? kind->name : "");
  return renameToFreeName(dir, at, aside) == 0 ? aside : at;
}

// Whether the step that puts the new file at the name (or the file there
// aside) was refused by the folder or the file (a sticky folder, a file in
// use, an immutable file): never taken for a disk that cannot do the step.
bool refusedByFolder(int error) { return error == EPERM || error == EACCES || error == EBUSY; }

WriteResult temporaryTaken(int dir, const std::string& target, const std::string& at,
                           const std::string& previous = {}, bool previousGone = false);

// Why that step failed with `error`, in the folder's own terms where it
// refused.  Where the step took the new file by its temporary's name
// (`temp`, the file made `mine`) and that name no longer holds it, another
// program took or moved it: whatever the disk answered (a link refused to
// another user's file, a name gone), that is why.
WriteResult stepFailed(const Place& place, int error, const std::string& temp = {}, const FileIdentity& mine = {}) {
  if (!temp.empty() && !nameHolds(place.dir.fd(), temp, mine)) return temporaryTaken(place.dir.fd(), place.target, temp);
  if (!refusedByFolder(error)) return failed(WriteStatus::Failed, error);
  if (error == EBUSY) return refused(WriteFailure::InUse);
  WriteResult r = refused(WriteFailure::ReplaceRefused);
  struct stat folder {}, at {};
  if (::fstat(place.dir.fd(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != ::geteuid() &&
      ::fstatat(place.dir.fd(), fileNameOf(place.target).c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 &&
      at.st_uid != ::geteuid()) {
    r.reason = WriteFailure::OwnersOnlyFolder;
    r.link.link = place.folder;
    r.link.owner = userName(at.st_uid);
  }
  return r;
}

// Another file took the new file's place at its temporary name (another
// user renamed his over it: the folder is not sticky), and stands at `at`
// (that hidden name, or the target's, where a step put it there): the write
// goes no further.  That file is kept whole where the user sees it, under a
// free name beside the target (where the folder lets it be moved), never as
// the document; `previous`: where the file that stood at the name is now,
// where a step moved it, which goes back to the name while that is free.
// `previousGone`: the file that stood at the name was swapped out to the
// temporary's name, and another file has been renamed over that too.
WriteResult temporaryTaken(int dir, const std::string& target, const std::string& at, const std::string& previous,
                           bool previousGone) {
  WriteResult r = refused(WriteFailure::TemporaryTaken);
  r.link.previousGone = previousGone;
  if (struct stat st {}; ::fstatat(dir, nameFor(dir, at).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    r.link.owner = userName(st.st_uid);
    r.link.keptAs = intoSight(dir, target, at, false);
  }
  if (!previous.empty() && renameToFreeName(dir, previous, target) != 0) r.link.previousAs = previous;
  return r;
}

// The step that puts the new file at the name, and what every way of
// taking it (per what the disk can do) needs: the folder held, the file
// known, the way in.
struct Step {
  const std::string& path;  // as the caller named it: the file known is held against it
  const Place& place;
  const Holding* holds;     // the open document's save; null for a plain write
  Way& way;
  KnownFile last;           // the open document: the file the last look found
  int dir() const { return place.dir.fd(); }
  const std::string& target() const { return place.target; }
  const std::string& temp() const { return way.temp; }
  bool keep() const { return holds && holds->keeps(); }
  // Whether the file now at `at` (moved off the name by the step) is the
  // one that stood there: as the open document's last look found it, or,
  // for a plain write, the very file its first look found.
  // `found`, where given: that file as found there (a disk may have given
  // it a new number since).
  bool wasThere(const std::string& at, FileIdentity* found = nullptr) const {
    if (holds && holds->seen.exists()) return stillTheFileSeen(dir(), at, last, found);
    struct stat st {};
    if (found) *found = identityOf(place.st);
    return ::fstatat(dir(), nameFor(dir(), at).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
           identityOf(st).sameFile(identityOf(place.st));
  }
  // What came in at the name instead of the file seen.
  WriteResult changed(FileChange how) const {
    if (!holds || !holds->expected) return refused(WriteFailure::NameTaken);
    return changedRefusal(holds->seen.exists() ? checkAgainst(holds->seen, path) : fileNow(path), how);
  }
  // The check after every step: the name holds the new file, or another
  // user's file, renamed over the temporary during the step, took its
  // place: that file goes into sight, the file moved off the name
  // (`previous`) back to it.
  std::optional<WriteResult> took(const std::string& previous = {}) const {
    if (nameHolds(dir(), target(), way.mine)) return std::nullopt;
    return temporaryTaken(dir(), target(), target(), previous);
  }
};

// A step that takes the new file by its temporary's name failed with
// `error`: where that name no longer holds it, another program took or
// moved it, whatever the disk answered.
WriteResult takingFailed(const Step& s, int error) { return stepFailed(s.place, error, s.temp(), s.way.mine); }

// Keep Both where the disk swaps: the file at the name is given the name
// the question promised before the swap (a second name, by link(), which
// takes no name already there: the next free one where a file or a link
// has it), so that a save stopped after the swap leaves it there, never
// under the temporary's hidden name alone.  Where the disk gives no second
// names (or refuses one to another user's file) it is moved there just after
// the swap instead.
void namePromisedFirst(const Step& s) {
  Way& way = s.way;
  std::string name = way.keptAs;
  if (onFreeOtherVersionName(s.target(), name, [&](const std::string& to) {
        return linkTo(s.dir(), s.target(), to);
      }) != 0)
    return;
  struct stat st {};
  if (::fstatat(s.dir(), nameFor(s.dir(), name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  way.keptAs = name;
  way.promised = identityOf(st);
}

// The promised name given before a step that did not keep the file (the
// swap refused, or another file swapped out): it goes again, only while it
// holds the file given it and that file keeps another name.  Where that is
// the file's only name now (another file was renamed over the one it was
// swapped out to), it stays there, in sight: that name.
std::string dropPromisedName(const Step& s) {
  Way& way = s.way;
  if (way.promised.inode == 0) return {};
  std::string only;
  struct stat st {};
  if (::fstatat(s.dir(), nameFor(s.dir(), way.keptAs).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      identityOf(st).sameFile(way.promised)) {
    if (st.st_nlink <= 1) only = way.keptAs;
    else if (!removeOwnName(s.dir(), way.keptAs, way.promised)) way.leftBehind.push_back(way.keptAs);
  }
  way.promised = {};
  if (s.holds) way.keptAs = s.holds->keepAs;
  return only;
}

// The file moved off the name by a step that went through, now at `at`:
// Keep Both keeps it (moved to the name promised where it is not there
// yet: `named`), a plain save removes it while the name still holds that
// very file; one that is not the file that stood there (another program's,
// come at the last moment) is kept whole, in sight.
void settleTheOldFile(const Step& s, const std::string& at, bool named) {
  Way& way = s.way;
  FileIdentity found;
  if (!s.wasThere(at, &found)) {
    (void)dropPromisedName(s);
    way.keptAs.clear();
    way.othersKeptAs = intoSight(s.dir(), s.target(), at, named, &way.othersKind);
    return;
  }
  if (s.keep()) {
    way.keptAside = true;
    // Already at its promised name too: the hidden one goes.
    if (way.promised.inode != 0 && nameHolds(s.dir(), way.keptAs, way.promised)) {
      if (!removeOwnName(s.dir(), at, way.promised)) way.leftBehind.push_back(at);
      return;
    }
    if (named || onFreeOtherVersionName(s.target(), way.keptAs, [&](const std::string& to) {
                   return renameToFreeName(s.dir(), at, to);
                 }) != 0)
      way.keptAs = at;  // where even that fails the save stands, the file agreed to kept where it is
    return;
  }
  if (!removeOwnName(s.dir(), at, found)) way.leftBehind.push_back(at);
}

// A link has taken the document's own name: it is replaced, never
// followed; Keep Both moves it to the other version's name, and the new
// file takes the document's only while it is free.
std::optional<WriteResult> replaceLink(const Step& s) {
  if (seams().beforeTheStep) seams().beforeTheStep(s.temp());
  if (!s.keep())
    return renameWith(s.dir(), s.temp(), s.target(), 0) == 0 ? s.took() : takingFailed(s, errno);
  std::string& aside = s.way.keptAs;
  if (onFreeOtherVersionName(s.target(), aside, [&](const std::string& to) {
        return renameToFreeName(s.dir(), s.target(), to);
      }) != 0) {
    const int error = errno;
    if (refusedByFolder(error)) return stepFailed(s.place, error);
    WriteResult r = failed(WriteStatus::Failed, error);
    r.asideFailed = true;
    return r;
  }
  if (renameToFreeName(s.dir(), s.temp(), s.target()) != 0) {
    const int error = errno;
    WriteResult r = error == EEXIST ? s.changed(FileChange::Replaced) : takingFailed(s, error);
    if (renameToFreeName(s.dir(), aside, s.target()) != 0) r.link.previousAs = aside;
    return r;
  }
  if (auto refusal = s.took(aside)) return refusal;
  s.way.keptAside = true;
  return std::nullopt;
}

// A name free at the first look (a new file, Save Again after the file
// was found gone) is taken only while it still is.
std::optional<WriteResult> takeFreeName(const Step& s) {
  if (renameToFreeName(s.dir(), s.temp(), s.target()) == 0) return s.took();
  if (errno != EEXIST) return takingFailed(s, errno);
  return s.changed(FileChange::Replaced);
}

// Copies the file open as `source` into the new file open as `fd`, piece by
// piece, `print` taking every byte and `size` their count: a piece of
// nothing but zeros is left a hole (the length is set at the end), so that
// a sparse file stays sparse.  `each` is called after each piece.  False
// where a read or a write failed (errno says why).
bool copyPieces(int source, int fd, Fingerprinter& print, int64_t& size, const std::function<void()>& each = {}) {
  bool written = true;
  int64_t at = 0;
  const bool read = readEach(source, 0, [&](std::string_view piece) {
    print.add(piece);
    const bool hole = piece.find_first_not_of('\0') == std::string_view::npos;
    if (written && !hole && ::lseek(fd, off_t(at), SEEK_SET) < 0) written = false;
    written = written && (hole || writeAll(fd, piece));
    at += int64_t(piece.size());
    if (each) each();
  }, size);
  return read && written && cutTo(fd, size) == 0;
}

// A copy of the file open as `source` in a new file of the write's own at
// `name` beside `target` (the next free other version's name where a file
// or a link has it: `name` tells where), synced, with the file's owner,
// mode and access list as far as they may be kept, where `same`, where
// given, finds the bytes read (their count and fingerprint) the ones
// expected.  Not kept, the file made (`made`) is left for the caller to
// remove; errno tells why.
enum class Aside { Kept, NotMade, NotSame, Failed };
Aside copyAside(int dir, const std::string& target, std::string& name, int source, FileIdentity& made,
                const std::function<bool(int64_t size, uint64_t print)>& same = {}) {
  int fd = -1;
  if (onFreeOtherVersionName(target, name, [&](const std::string& to) {
        fd = createIn(dir, nameFor(dir, to), O_WRONLY | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd < 0 ? -1 : 0;
      }) != 0)
    return Aside::NotMade;
  if (!identityOf(fd, made)) {
    const int error = errno;
    ::close(fd);
    (void)removeIn(dir, nameFor(dir, name));  // made a moment ago, and nothing known of it to tell
    errno = error;
    return Aside::NotMade;
  }
  Fingerprinter print;
  int64_t size = 0;
  const bool copied = copyPieces(source, fd, print, size);
  const bool matches = copied && (!same || same(size, print.value()));
  const bool kept = matches && syncedToDisk(fd);
  const int error = errno;
  struct stat st {};
  if (kept && ::fstat(source, &st) == 0) (void)takeOwnerAndMode(fd, dir, st, true, accessListOfOpen(source));
  ::close(fd);
  errno = error;
  return kept ? Aside::Kept : copied && !matches ? Aside::NotSame : Aside::Failed;
}

// The file open as `old` (the one that stood at the name, held open
// through the swap), where it has lost its last name since (another file
// was renamed over the temporary's name it was swapped out to): its bytes
// kept in a new file under a free other version's name beside the target,
// with its owner and mode as far as they may be kept.  That name; empty
// where it still has a name, or could not be kept.
std::string keepOrphan(const Step& s, int old) {
  struct stat st {};
  if (old < 0 || ::fstat(old, &st) != 0 || st.st_nlink > 0) return {};
  std::string aside = otherVersionName(s.target());
  FileIdentity made;
  const Aside kept = copyAside(s.dir(), s.target(), aside, old, made);
  if (kept == Aside::Kept) return aside;
  if (kept != Aside::NotMade) (void)removeOwnName(s.dir(), aside, made);
  return {};
}

// Where the disk swaps two names: the new file and the file at the name
// change places in one step, so that nothing is ever without a name.
// `can`: false where the disk cannot (errno set); nothing was done then.
// After it: where another user's file, renamed over the temporary, went to
// the name with the swap, the file swapped out goes back, but only while
// the temporary's name, which another user can take, still holds it; that
// file is kept in sight.  The file swapped out is then settled: another
// program's, come at the last moment where the open document's file seen
// was expected, goes back to the name.  A save that does not stand keeps
// the file swapped out where it has lost its name meanwhile (keepOrphan).
std::optional<WriteResult> bySwap(const Step& s, bool& can) {
  const Descriptor old(::openat(s.dir(), nameFor(s.dir(), s.target()).c_str(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (s.keep()) namePromisedFirst(s);
  can = renameWith(s.dir(), s.temp(), s.target(), RENAME_EXCHANGE) == 0;
  const int error = errno;
  if (!can) (void)dropPromisedName(s);
  if (!can) {
    errno = error;
    return std::nullopt;
  }
  if (seams().afterTheStep) seams().afterTheStep(s.temp());
  // Where the file swapped out has lost its names but the promised one, it
  // is there; where it has lost every name, its bytes are kept from `old`.
  std::string promisedOnly;
  auto keepingOld = [&](WriteResult r) {
    if (r.link.previousAs.empty()) r.link.previousAs = promisedOnly.empty() ? keepOrphan(s, old.get()) : promisedOnly;
    return r;
  };
  if (!nameHolds(s.dir(), s.target(), s.way.mine)) {
    promisedOnly = dropPromisedName(s);
    if (!s.wasThere(s.temp())) {
      WriteResult r = keepingOld(temporaryTaken(s.dir(), s.target(), s.target()));
      r.link.previousGone = r.link.previousAs.empty();
      return r;
    }
    if (!failing(testing::FailAt::SwapBack) && renameWith(s.dir(), s.temp(), s.target(), RENAME_EXCHANGE) == 0)
      return temporaryTaken(s.dir(), s.target(), s.temp());
    return temporaryTaken(s.dir(), s.target(), s.target(), s.temp());
  }
  if (!s.wasThere(s.temp()) && s.holds && s.holds->seen.exists() && !failing(testing::FailAt::SwapBack) &&
      renameWith(s.dir(), s.temp(), s.target(), RENAME_EXCHANGE) == 0) {
    promisedOnly = dropPromisedName(s);
    return keepingOld(s.changed(FileChange::Rewritten));
  }
  settleTheOldFile(s, s.temp(), false);
  return std::nullopt;
}

// The file at the name could not go aside: it stays.  What has come
// instead of the file seen (nothing, a folder) is asked about.
WriteResult asideFailed(const Step& s, int error) {
  if (s.holds && s.holds->seen.exists())
    if (const FileCheck now = checkAgainst(s.holds->seen, s.path);
        now.change != FileChange::None && now.change != FileChange::Unreadable)
      return changedRefusal(now);
  if (refusedByFolder(error)) return stepFailed(s.place, error);
  WriteResult r = failed(WriteStatus::Failed, error);
  r.asideFailed = s.keep();
  return r;
}

// The new file could not take the name once the file there had gone aside
// as `aside` (another file came to the name meanwhile, EEXIST): that file
// goes back while the name is free; where a file has come to it, it stays
// aside, in sight.
WriteResult lastStepFailed(const Step& s, int error, const std::string& aside) {
  WriteResult r = error == EEXIST ? s.changed(FileChange::Replaced) : takingFailed(s, error);
  if (renameToFreeName(s.dir(), aside, s.target()) != 0) r.link.previousAs = aside;
  return r;
}

// Where the disk cannot swap: the other version's name is first taken by
// an empty file of the save's own, made only while the name is free (an
// exclusive create, which every disk keeps), and the file at the name
// renamed over it, so that whatever stands at the name at that moment goes
// aside whole, and the newest version is never under that name; the new
// file then takes the name by a second name (link(), which fails on a taken
// name), or, on a disk that gives no second names, by a rename that takes
// no name already there.  A save stopped between the two leaves the
// document's name empty, the file that stood there under its other
// version's name and the new one, whole, under its temporary's.  `can`:
// false where no such empty file can be made (byRename then).
std::optional<WriteResult> byLink(const Step& s, std::string& aside, bool& can) {
  FileIdentity placeholder;
  can = onFreeOtherVersionName(s.target(), aside, [&](const std::string& to) {
    return makeEmpty(s.dir(), to, placeholder);
  }) == 0;
  if (!can) return std::nullopt;
  if (renameWith(s.dir(), s.target(), aside, 0) != 0) {
    WriteResult r = asideFailed(s, errno);
    if (!removeOwnName(s.dir(), aside, placeholder)) r.link.leftBehind.push_back(aside);
    return r;
  }
  if (seams().beforeTheStep) seams().beforeTheStep(s.temp());
  if (linkTo(s.dir(), s.temp(), s.target()) != 0) {
    const int error = errno;
    if (error == EEXIST || !nameHolds(s.dir(), s.temp(), s.way.mine)) return lastStepFailed(s, error, aside);
    // A disk with no second names: the name is taken by a rename, only while it is free.
    if (renameToFreeName(s.dir(), s.temp(), s.target()) != 0) return lastStepFailed(s, errno, aside);
    if (seams().afterTheStep) seams().afterTheStep(s.temp());
    if (auto refusal = s.took(aside)) return refusal;
    settleTheOldFile(s, aside, true);
    return std::nullopt;
  }
  if (seams().afterTheStep) seams().afterTheStep(s.temp());
  if (!nameHolds(s.dir(), s.target(), s.way.mine)) {
    // Another user's file, renamed over the temporary during the step, took
    // the name by the step's own link: that name goes again (only while it
    // holds the file at the temporary's name), and the file is kept in
    // sight from the name it was given.
    struct stat his {};
    if (::fstatat(s.dir(), nameFor(s.dir(), s.temp()).c_str(), &his, AT_SYMLINK_NOFOLLOW) == 0 &&
        nameHolds(s.dir(), s.target(), identityOf(his)) && removed(s.dir(), s.target()))
      return temporaryTaken(s.dir(), s.target(), s.temp(), aside);
    return temporaryTaken(s.dir(), s.target(), s.target(), aside);
  }
  if (!removeOwnName(s.dir(), s.temp(), s.way.mine)) s.way.leftBehind.push_back(s.temp());
  settleTheOldFile(s, aside, true);
  return std::nullopt;
}

// Where the disk has neither: the file at the name is moved aside by a
// rename that takes no name already there, and the new file takes the name
// the same way (where the disk cannot refuse a taken name in the rename
// itself, each name is looked at just before).
std::optional<WriteResult> byRename(const Step& s, std::string& aside) {
  if (onFreeOtherVersionName(s.target(), aside, [&](const std::string& to) {
        return renameToFreeName(s.dir(), s.target(), to);
      }) != 0)
    return asideFailed(s, errno);
  if (seams().beforeTheStep) seams().beforeTheStep(s.temp());
  if (renameToFreeName(s.dir(), s.temp(), s.target()) != 0) return lastStepFailed(s, errno, aside);
  if (seams().afterTheStep) seams().afterTheStep(s.temp());
  if (auto refusal = s.took(aside)) return refusal;
  settleTheOldFile(s, aside, true);
  return std::nullopt;
}

// The new file takes the name, by the first way the disk can do: a swap,
// a second name, a rename (writeDocumentFile, safe_file.h, tells what each
// keeps).  The same checks guard each way:
//  - before it, the last look (the open document): the file at the name is
//    still the one first seen, so that no way writes over a file another
//    program wrote or put there meanwhile; and the temporary's name still
//    holds the new file, so that none puts at the name a file another user
//    renamed over it;
//  - after it, the name holds the new file (a rename over the temporary can
//    come during the step too: Step::took), and the file moved off the name
//    is the one that stood there (settleTheOldFile), or is kept in sight.
// The leftover at its temporary's name, once done, is the caller's to
// remove: never another program's.
std::optional<WriteResult> putInPlace(const std::string& path, const Place& place, const Holding* holds, Way& way) {
  Step s{path, place, holds, way, holds ? holds->seen : KnownFile{}};
  if (holds)
    if (auto refusal = lastLook(path, *holds, &s.last)) return refusal;
  if (seams().beforeRename) seams().beforeRename(place.target);
  if (failing(testing::FailAt::Rename)) return stepFailed(place, seams().failError);
  way.keptAs = s.keep() ? holds->keepAs : std::string();
  if (!nameHolds(s.dir(), s.temp(), way.mine)) return temporaryTaken(s.dir(), s.target(), s.temp());
  if (place.linkAtName) return replaceLink(s);
  if (seams().beforeTheStep) seams().beforeTheStep(s.temp());
  if (!place.exists || (holds && holds->expected && !holds->seen.exists())) return takeFreeName(s);
  bool can = false;
  if (auto refusal = bySwap(s, can); can) return refusal;
  const int error = errno;
  if (refusedByFolder(error)) return stepFailed(place, error);
  // The checks before, again: the swap's failure took its moment.
  if (!nameHolds(s.dir(), s.temp(), way.mine)) return temporaryTaken(s.dir(), s.target(), s.temp());
  // Gone at the last moment: asked about, never taken for a missing folder.
  if (holds && holds->seen.exists())
    if (const FileCheck now = checkAgainst(holds->seen, path); now.change == FileChange::Gone) return changedRefusal(now);
  std::string aside = s.keep() ? way.keptAs : otherVersionName(s.target());
  if (auto refusal = byLink(s, aside, can); can) return refusal;
  return byRename(s, aside);
}

// The new file beside: written, synced and put in place.
std::optional<WriteResult> writeBeside(const std::string& path, std::string_view data, const Place& place,
                                       const Holding* holds, Way& way) {
  auto fail = [&](int error) {
    ::close(std::exchange(way.fd, -1));
    return failed(WriteStatus::Failed, error);
  };
  if (seams().watcher) seams().watcher(way.temp);
  if (failing(testing::FailAt::Write)) return fail(seams().failError);
  // How far it got, for a save stopped before the new file takes the name:
  // the whole version is then offered at the next opening, never removed.
  // Marked written with the hash of its bytes before they are written, so
  // that a save stopped just after its last byte leaves a temporary known
  // whole (one stopped part-way holds bytes of another hash: cut off); and
  // before the sync, so that a temporary synced whole is known so even when
  // a power cut takes the synced mark that follows: that mark needs no sync
  // of its own (one sync of many seconds on a slow disk is wait enough).
  const bool marks = !unsupportedHere();
  // The mark keeps the permissions it is to take with the name, and the
  // file it is to replace (a document renamed since is known by it).
  FileIdentity replaced = identityOf(place.st);
  if (place.exists) replaced.bornNs = bornAt(place.dir.fd(), fileNameOf(place.target));
  const FileIdentity* replaces = place.exists ? &replaced : nullptr;
  // And, for a save of the document, what that file held (as the save knew
  // it, else as it stands now), before a byte is written: the version is
  // offered only to a file that holds just that, wherever it lies and
  // whatever its name.  A plain write's (a backup's) is no document's.
  std::optional<uint64_t> was;
  if (holds && place.exists && holds->seen.exists()) {
    was = holds->seen.fingerprint;
  } else if (holds && place.exists) {
    const FileCheck now = fileNow(place.target);
    if (now.now.exists() && now.now.device == uint64_t(place.st.st_dev) && now.now.inode == uint64_t(place.st.st_ino))
      was = now.now.fingerprint;
  }
  if (marks) markTemporary(way.fd, place.target, TemporaryStage::Written, data, way.placedMode, replaces, was);
  if (!writeAll(way.fd, data)) return fail(errno);
  if (seams().whileSyncing) seams().whileSyncing(way.temp);
  if (!syncedToDisk(way.fd, true)) return fail(errno);
  if (marks) markTemporary(way.fd, place.target, TemporaryStage::Synced, data, way.placedMode, replaces, was);
  // Written whole, it takes the permissions it is to have at the name just
  // before the step that puts it there, so that a stop at any moment after
  // leaves the file at the name as open to those it is shared with as it
  // was: a colleague never waits on the owner's next start.  Until now it
  // was the user's alone; one stopped in between is open to others only as
  // far as the document is, and is judged by that (stopped_writes.h).
  // A disk that keeps no modes (or refuses them, as vfat does) has none to give.
  auto givenTo = [&](int fd) {
    if (failing(testing::FailAt::Settle)) {
      errno = seams().failError;
      return false;
    }
    return changeMode(fd, *way.placedMode) == 0 || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP ||
           errno == EPERM;
  };
  bool modeGiven = !way.placedMode || givenTo(way.fd);
  const Descriptor markFd(marks || !modeGiven ? ::fcntl(way.fd, F_DUPFD_CLOEXEC, 0) : -1);
  if (::close(std::exchange(way.fd, -1)) != 0) return failed(WriteStatus::Failed, errno);
  if (auto refusal = putInPlace(path, place, holds, way)) return refusal;
  // Once at the name it is the document, not a save's temporary: its mark
  // goes (and the mode goes again, where the disk refused it before).
  // Through its descriptor, or, where that has gone stale with the name it
  // was opened by (a disk that names its files by path), through the folder
  // held, by name, while the name holds this very file.  What neither
  // could do is told; the next save's file takes the name afresh.
  bool marked = marks;
  auto settle = [&](int fd) {
    if (!modeGiven) modeGiven = givenTo(fd);
    if (marked) marked = !unmarkTemporary(fd);
  };
  if (!modeGiven || marked) settle(markFd.get());
  if (!modeGiven || marked) {
    const Descriptor byName(openOwnName(place.dir.fd(), place.target, way.mine));
    if (byName.ok()) settle(byName.get());
  }
  way.notSettled = !modeGiven || marked;
  // Known as it now is at the path, its change time moved by the rename.
  if (holds) way.written = knownFileOf(way.lockFd, data, path);
  return std::nullopt;
}

// Keep Both written into the file (intoEveryName): what the file open as
// way.fd holds is copied first to a new file at the name promised (the next
// free other version's name where a file or a link has it), made only while
// that name is free, given the file's owner, mode and access list as far as
// they may be kept, and synced with its name, before a byte is written over.
// The bytes copied must be those the last look found: else nothing is
// written (Changed).  Where no copy can be kept nothing is written either
// (asideFailed), and nothing of it is left.
std::optional<WriteResult> keepCopyAside(const std::string& path, const Place& place, const Holding& holds, Way& way) {
  const int dir = place.dir.fd();
  std::string aside = holds.keepAs;
  FileIdentity made;
  const Aside kept = copyAside(dir, place.target, aside, way.fd, made, [&](int64_t size, uint64_t print) {
    return size == holds.seen.size && print == holds.seen.fingerprint;
  });
  if (kept == Aside::Kept) {
    (void)syncNow(dir);  // its name too, best effort (a folder held as a path cannot be synced)
    way.keptAside = true;
    way.keptAs = aside;
    way.asideCopy = made;
    return std::nullopt;
  }
  const int error = errno;
  if (kept != Aside::NotMade && !removeOwnName(dir, aside, made)) way.leftBehind.push_back(aside);
  if (kept == Aside::NotSame) return changedRefusal(fileNow(path), FileChange::Rewritten);
  WriteResult r = failed(WriteStatus::Failed, error);
  r.asideFailed = true;
  return r;
}

// The file written over from its start, cut to the new length and synced
// (writing before cutting means a document of unchanged size needs no new
// blocks), once the last look finds it still the file first seen.
std::optional<WriteResult> writeOver(const std::string& path, std::string_view data, const Place& place,
                                     const Holding* holds, Way& way) {
  if (holds) {
    // The file open here must still be the one at the path, as first seen.
    std::optional<WriteResult> refusal = lastLook(path, *holds);
    if (!refusal && !openFileIsAt(way.fd, place.target))
      refusal = changedRefusal(fileNow(path), FileChange::Replaced);
    // Keep Both: what the file holds is kept before a byte of it is written over.
    if (!refusal && holds->keeps()) refusal = keepCopyAside(path, place, *holds, way);
    if (refusal) {
      ::close(std::exchange(way.fd, -1));
      return refusal;
    }
  }
  // Each step of the write itself; the test seam fails one of them.
  int steps = 0;
  auto step = [&](bool done) {
    if (done && seams().inPlaceFailAfter >= 0 && steps++ == seams().inPlaceFailAfter) {
      errno = seams().inPlaceFailError;
      return false;
    }
    return done;
  };
  bool ok = true;
  int error = 0;
  // The document carries the save's mark while it is written over, so that
  // a stop part-way is known from the file itself (stopped_writes.h).
  WritingOverMarked marked;
  if (way.copy) {
    marked = markWritingOver(way.fd, place.dir.fd(), place.target, way.copy->started.blocks, blockHashesOf(data));
    way.stopUnknown = marked.where == WritingOverMarked::Where::Nowhere;
  }
  if (failing(testing::FailAt::InPlace)) {
    ok = false;
    error = seams().failError;
  } else {
    constexpr size_t kPart = 256 * 1024;
    for (size_t written = 0; ok && written < data.size();) {
      const size_t n = std::min(kPart, data.size() - written);
      // The kept version this write makes the document is in its safety copy now.
      if (!way.touched && holds && holds->version && way.copy && way.copy->copySize == holds->version->copySize &&
          way.copy->copyBlocks == holds->version->copyBlocks)
        removeSafetyCopy(*holds->version);
      way.touched = true;
      ok = step(writeAll(way.fd, data.substr(written, n)));
      written += n;
      if (ok) watch(testing::InPlaceStep::Writing, written);
    }
    way.touched = true;
    ok = ok && step(cutTo(way.fd, int64_t(data.size())) == 0);
    if (ok) watch(testing::InPlaceStep::Truncated, data.size());
    ok = ok && step(syncedToDisk(way.fd));
    if (!ok) error = errno;
  }
  if (ok && way.copy) unmarkWritingOver(way.fd, place.dir.fd(), marked);
  if (ok) way.written = knownFileOf(way.fd, data, path);
  if (::close(std::exchange(way.fd, -1)) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    WriteResult r = failed(WriteStatus::Failed, error);
    r.inPlace = true;
    // Keep Both's copy of what the file held: where nothing was written
    // over it holds just what the file does, and goes; else it is told.
    if (way.keptAside && !way.touched && removeOwnName(place.dir.fd(), way.keptAs, way.asideCopy))
      way.keptAside = false;
    r.keptAside = way.keptAside;
    if (way.keptAside) r.keptAs = way.keptAs;
    return r;
  }
  watch(testing::InPlaceStep::Synced, data.size());
  return std::nullopt;
}

std::optional<WriteResult> writeBytes(const std::string& path, std::string_view data, const Place& place,
                                      const Holding* holds, Way& way) {
  return way.inPlace ? writeOver(path, data, place, holds, way) : writeBeside(path, data, place, holds, way);
}

// ---------------------------------------------------------------------------
// Step 4: what is now known.  A save that went through: the file as
// written, the open document's lock on the new file, its name synced into
// its folder, and a file this run left part-written whole again, its copy
// gone.  One that did not: nothing of it left beside, and a file written in
// place part-way known as torn, with the whole copy kept for it.

// Syncs the held folder's names: best effort, the rename itself has
// already happened.  (A folder that may only be searched is held as a path,
// which cannot be synced.)
void syncFolder(const HeldFolder& folder) { (void)syncNow(folder.fd()); }

// Whether the disk the folder was on at the first look has gone since (a
// stick pulled, a share lost): the folder, or the nearest one above it that
// is still there, now lies on another disk, or cannot be looked at.
bool diskGoneSince(const Place& place) {
  if (place.folderDevice == 0) return false;
  struct stat st {};
  for (std::string folder = place.folder;; folder = folderOf(folder)) {
    if (::stat(folder.c_str(), &st) == 0) return uint64_t(st.st_dev) != place.folderDevice;
    if (errno != ENOENT && errno != ENOTDIR) return true;
    if (folder == "/" || folder == ".") return false;
  }
}

WriteResult knowNow(const std::string& path, std::string_view data, DocumentLock* held, const Place& place,
                    Way& way, std::optional<WriteResult> refusal) {
  const std::string& target = place.target;
  if (refusal) {
    if (way.fd >= 0) ::close(way.fd);
    if (way.lockFd >= 0) ::close(way.lockFd);
    // Nothing of the write's own is left at any name; a name it cannot
    // remove is told.  Another's file at the temporary's name stays.
    std::vector<std::string>& left = refusal->link.leftBehind;
    left.insert(left.end(), way.leftBehind.begin(), way.leftBehind.end());
    if (!way.temp.empty() && !removeOwnName(place.dir.fd(), way.temp, way.mine)) left.push_back(way.temp);
    // A step that failed because the disk went is told so.
    const WriteFailure why = refusal->reason;
    if ((why == WriteFailure::InputOutput || why == WriteFailure::NoFolder || why == WriteFailure::Other) &&
        diskGoneSince(place))
      refusal->reason = WriteFailure::DiskGone;
    // A file left part-written keeps the copy: it is the whole document.  So
    // does a file an earlier write left so, which this one did not mend.
    if (way.copy && (way.touched || gTorn.count(target) != 0)) gTorn[target] = *way.copy;
    else if (way.copy) removeSafetyCopy(*way.copy);
    WriteResult r = std::move(*refusal);
    if (const auto torn = path.empty() ? gTorn.end() : gTorn.find(resolvedPath(path)); torn != gTorn.end()) {
      r.torn = true;
      r.keptCopy = torn->second.path;
      r.keptCopyHolds = torn->second.copySize == int64_t(data.size()) && torn->second.copyBlocks == blockHashesOf(data);
      // Its own bytes, as they now are, are never taken for another program's.
      if (held && r.inPlace) {
        const FileCheck now = fileNow(path);
        if (now.change == FileChange::None) r.written = now.now;
      }
    }
    return r;
  }
  WriteResult r = succeeded();
  r.folder = place.dir.identity();
  r.inPlace = way.inPlace;
  r.whyInPlace = way.whyInPlace;
  r.keptAside = way.keptAside;
  if (way.keptAside) r.keptAs = way.keptAs;
  r.othersKeptAs = way.othersKeptAs;
  r.othersKind = way.othersKind;
  r.accessListLost = way.accessListLost;
  r.accessListDropped = way.accessListDropped;
  r.groupLost = way.groupLost;
  r.notSettled = way.notSettled;
  r.stopUnknown = way.stopUnknown;
  r.link.leftBehind = way.leftBehind;
  if (way.inPlace || held) r.written = way.written;
  if (way.copy) {
    // Only now may the copy go: the file is whole on the disk.
    removeSafetyCopy(*way.copy);
    gTorn.erase(target);
    watch(testing::InPlaceStep::CopyRemoved, data.size());
    return r;
  }
  if (held) held->adopt(way.lockFd);
  if (seams().beforeFolderSync) seams().beforeFolderSync(target);
  syncFolder(place.dir);
  // A file this run left part-written is whole again: its copy has done its work.
  if (const auto torn = gTorn.find(target); torn != gTorn.end()) {
    removeSafetyCopy(torn->second);
    gTorn.erase(torn);
  }
  return r;
}

// ---------------------------------------------------------------------------
// Every write, and with `held` the save of the open document, held against
// `holding` from the first look to the last: the four steps.
WriteResult writeThrough(const std::string& path, std::string_view data, DocumentLock* held, Holding holding) {
  const Holding* holds = held ? &holding : nullptr;
  Place place;
  Way way;
  std::optional<WriteResult> refusal = lookAtName(path, held, holding, place);
  if (!refusal) refusal = wayIn(place, data, held, holding, way);
  if (!refusal) refusal = writeBytes(path, data, place, holds, way);
  WriteResult result = knowNow(path, data, held, place, way, std::move(refusal));
  result.stoppedWriteInSight = std::move(place.stoppedWriteInSight);
  return result;
}

}  // namespace

WriteResult writeFile(const std::string& path, std::string_view data, FolderIdentity folder) {
  Holding holding;
  holding.folder = folder;
  return writeThrough(path, data, nullptr, holding);
}

WriteResult writeDocumentFile(const std::string& path, std::string_view data, DocumentLock& held,
                              const KnownFile* expected, const std::string& keepAs, const std::string& home,
                              bool asKnown, FolderIdentity homeFolder, bool everyName,
                              const SafetyCopy* version) {
  Holding holding;
  holding.folder = homeFolder;
  holding.expected = expected;
  holding.asKnown = asKnown && expected;
  holding.keepAs = keepAs;
  holding.home = home;
  holding.everyName = everyName;
  holding.version = version;
  return writeThrough(path, data, &held, holding);
}

WriteResult copyFileExclusively(const std::string& from, const std::string& to, const KnownFile* mustHold) {
  const Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!source.ok()) return failed(WriteStatus::Failed, errno);
  struct stat st {};
  if (::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode)) return failed(WriteStatus::Failed, EISDIR);
  const int fd = createIn(AT_FDCWD, to, O_WRONLY | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return failed(WriteStatus::CannotCreate, errno);
  FileIdentity made;
  if (!identityOf(fd, made)) {
    const int error = errno;
    ::close(fd);
    (void)removeIn(AT_FDCWD, to);  // made a moment ago, and nothing known of it to tell
    return failed(WriteStatus::Failed, error);
  }
  (void)takeOwnerAndMode(fd, -1, st, false, accessListOfOpen(source.get()));
  Fingerprinter print;
  int64_t size = 0;
  const bool copied = copyPieces(source.get(), fd, print, size, [&] {
    if (seams().whileCopying) seams().whileCopying(from);
  }) && syncedToDisk(fd, true);
  const int error = errno;
  WriteResult r = succeeded();
  if (!copied) {
    r = failed(WriteStatus::Failed, error);
  } else if (mustHold && (size != mustHold->size || print.value() != mustHold->fingerprint)) {
    r = refused(WriteFailure::Changed);
  }
  if (::close(fd) != 0 && r.ok()) r = failed(WriteStatus::Failed, errno);
  if (!r.ok() && !removeOwnName(AT_FDCWD, to, made)) r.link.leftBehind.push_back(to);
  return r;
}

std::optional<WriteFailure> linkRefusal(const std::string& path, LinkRefusal* link) {
  auto refusal = othersLinkOnTheWay(holdFolder(folderOf(path)));
  if (!refusal) refusal = unsafeLink(path);
  if (!refusal) return std::nullopt;
  if (link) *link = refusal->link;
  return refusal->reason;
}

LinkSince linkSince(const std::string& path, const std::string& home, LinkRefusal* link) {
  if (home.empty()) return LinkSince::None;
  const std::string name = nameOnTheWay(path, home);
  if (name.empty()) {
    const Refusal refusal = nameNowElsewhere(path);
    if (link) *link = refusal.link;
    return refusal.reason == WriteFailure::NameNowLink ? LinkSince::OnTheWay : LinkSince::Folder;
  }
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return LinkSince::None;
  if (link) *link = refuseLink(WriteFailure::NameNowLink, name, st, resolvedPath(name)).link;
  return LinkSince::AtName;
}



void letTornFileGo(const std::string& path) {
  if (!path.empty()) gTorn.erase(resolvedPath(path));
}

WriteStatus writeFileSafely(const std::string& path, std::string_view data) {
  return writeFile(path, data).status;
}

}  // namespace platform
