// The small pieces every reader and writer of files shares: reading an open
// file in pieces, writing all of a buffer, syncing, a file's identity as its
// stat tells it, where a path leads, the parts of a file's name, why a write
// failed, and the program's private files, written whole.  The lowest layer
// of the save (platform/safe_file.h): it calls nothing above it.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads the open file `fd` from byte `offset` into `buffer` until `capacity`
// bytes or its end (never moving the file's own position); `got` tells how
// many.  False, with errno set, on an error.
bool readAt(int fd, int64_t offset, char* buffer, size_t capacity, size_t& got);

// Reads the open file from its start into `out`, at most `max` bytes;
// `more` tells whether it holds more.  False on an error.
bool readWhole(int fd, size_t max, std::string& out, bool& more);

// Hands the open file's bytes from `offset` to its end to `take`, a piece
// at a time, so that a file of any size needs no more memory than a piece;
// `total` is the count of bytes handed.  False on an error.
bool readEach(int fd, int64_t offset, const std::function<void(std::string_view)>& take, int64_t& total);

// Writes all of `data` to `fd` at its position.  False, with errno set, on an
// error (ENOSPC when the disk takes no more).
bool writeAll(int fd, std::string_view data);

// The bytes a piece of work has moved and is to move (-1: not known), as a
// progress bar on another thread reads them.
struct ByteCount {
  std::atomic<int64_t> done{0};
  std::atomic<int64_t> total{-1};
};
// From now on the bytes readEach and writeAll move on the calling thread are
// added to `count`; null stops it.
void countBytesIn(ByteCount* count);
// Whether the calling thread's bytes are counted.
bool countingBytes();
// The bytes the calling thread's work is to move, where it learns them only
// once it runs (the size of the file it reads).
void expectBytes(int64_t total);

namespace testing {
// Test seam: every writeAll from now on, together, takes `bytes` bytes more,
// the last of them in a short write, then fails with `error`, as a disk that
// fills up or fails part-way; a negative number stops it.
void failWritesAfter(int64_t bytes, int error = 5 /* EIO */);
}  // namespace testing

// An open file or folder, closed when it goes: every descriptor of the
// platform's held for a while is one of these.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& o) noexcept : fd_(o.release()) {}
  Descriptor& operator=(Descriptor&& o) noexcept {
    if (this != &o) reset(o.release());
    return *this;
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Hands the descriptor over, no longer closed here.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes it (and holds `fd` instead).
  void reset(int fd = -1);

 private:
  int fd_;
};

// A file's identity and the times every write moves, as its stat tells them.
struct FileIdentity {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0, changedNs = 0;  // nanoseconds since 1970
  uint64_t links = 0;                     // the names the file has (hard links)
  int64_t bornNs = 0;                     // its birth, where told (0: not told)
  bool sameFile(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};
FileIdentity identityOf(const struct stat& st);
// The open file's; false when it cannot be told.
bool identityOf(int fd, FileIdentity& id);

// Where `path` leads: every symbolic link on the way followed, to an
// absolute path.  A link that points nowhere yet is followed by hand, so that
// the path is the one a new file would be made at; a missing file is named in
// its folder as that folder resolves.
std::string resolvedPath(const std::string& path);

// Where the symbolic link `link` points, a relative target taken from the
// link's folder; empty when it is no link or cannot be read.
std::string linkTarget(const std::string& link);

// The last part of a path ("Books-2021.cx10" of "/home/a/Books-2021.cx10").
std::string fileNameOf(const std::string& path);
// The folder a path lies in ("/home/a"; "." for a bare name, "/" at the top).
std::string folderOf(const std::string& path);

// A file name's stem and extension ("Books 2021" and ".cx10"); a name that
// starts with its only dot, or has none, is all stem.
struct NameParts {
  std::string stem, extension;
};
NameParts partsOf(const std::string& name);

// `text` cut to at most `bytes` bytes, never inside a UTF-8 character.
std::string cutToBytes(const std::string& text, size_t bytes);

// The longest name a file may have in the folder `folder` (255 where the
// disk does not say).
size_t longestNameIn(const std::string& folder);

enum class WriteStatus {
  Ok,
  // Nothing could be created beside the target (missing folder, no
  // permission, not a folder) and the target could not be written in place.
  // Nothing was touched.
  CannotCreate,
  // The write, sync or rename failed, or the target is read-only or not a
  // regular file.  The target keeps its old contents; no temporary is left.
  // (Only a write in place that fails part-way leaves the target half
  // written; a whole copy of the new bytes is then kept, see
  // platform/safety_copy.h.)
  Failed,
};

// Why a write failed, so that the caller can tell the user in words.
enum class WriteFailure {
  None,
  DiskFull,          // no space or no free inodes left on the disk
  NoPermission,      // the folder or the file may not be written by this user
  ReadOnlyFile,      // the file's own permissions allow no writing
  ReadOnlyDisk,      // the file system is mounted read-only
  NotRegularFile,    // the target is a folder, a device or a pipe
  NoFolder,          // the folder does not exist
  NameTooLong,       // the path is longer than the file system allows
  NoSafetyCopy,      // it had to be written in place, and no safety copy could be kept first
  UnsafeCopyFolder,  // the same, because a folder for the copy is a link, another user's or open to others
  InputOutput,       // the disk reported an input/output error
  Unsupported,       // the file system does not support a step the save needs
  DiskGone,          // the disk (or the network share) the file lies on is no longer there
  // Kept for the lock on the open document (document_lock.h):
  OpenHere,          // the file is the document open in this copy (a plain write)
  OpenElsewhere,     // another copy of the program has the file open
  Changed,           // the file at the document's path is no longer the one last read or
                     // written (WriteResult::change says how)
  CannotLock,        // the new file could not be locked against other copies
  NameTaken,         // a file that must be new finds a file or a link of its name there
  DanglingLink,      // the name is a symbolic link to nothing: no file is made where it points
  OthersLink,        // the name is a symbolic link another user made: never written through
  LinkToOthersFile,  // the name is the user's own link to another user's file: never written through
  NameNowLink,       // the open document's name is now a link that leads elsewhere: never followed
  FolderNowLink,     // the open document's folder now leads elsewhere: never followed
  FolderReplaced,    // another folder has taken the name of the open document's folder: never written into
  HardLinkedNoCopy,  // the file has other names, so is written in place, and no safety copy could be kept
  HardLinks,         // (why a save went in place) the file has other names that must keep leading to it
  // The folder or the file refused to let the file at the name be replaced
  // (EPERM, EACCES or EBUSY from the step that puts the new file there):
  OwnersOnlyFolder,  // a sticky folder, where only a file's owner (or the folder's) may replace it
  InUse,             // the file is in use (a mount point, a file held open on a network share)
  ReplaceRefused,    // the folder or the file itself refuses (an immutable or append-only file)
  // Another file took the new file's place at its temporary name before it
  // was put at the name (another user renamed his over it): the save goes no
  // further, that file is kept whole and in sight (LinkRefusal::keptAs).
  TemporaryTaken,
  Other,             // any other error
};

// Why an operation that failed with `error` (an errno) failed, as a write's.
WriteFailure failureOfError(int error);

enum class ReadStatus {
  Ok,
  Missing,       // no file of that name
  Failed,        // it exists but could not be read (an input/output error)
  Folder,        // it is a folder
  NotRegular,    // a pipe, a device or a socket: never opened for reading, so never waited on
  NoPermission,  // the user may not read it
};

struct ReadResult {
  ReadStatus status = ReadStatus::Failed;
  std::string data;        // the bytes read: at most maxBytes
  bool truncated = false;  // the file holds more than maxBytes
};

// Syncs the open file's bytes, or the open folder's names, to the disk.  A
// disk that answers it has nothing to sync (EINVAL, ENOSYS: some user-space
// and network mounts) has taken them as they are.  `seam`: the test seam's
// FailAt::Sync fails it.
bool syncedToDisk(int fd, bool seam = false);
// Whether a step failed with `error` because the disk cannot take it at all
// (no sync, no swap of two names): some network and user-space mounts.
bool unsupportedByDisk(int error);

// 64 bits no one can foresee: the kernel's random bytes, or where it has
// none to give yet, the clocks and the process mixed.
uint64_t unpredictableNumber();

// Creates a new, empty file named `prefix` and a number in the folder open
// as `folderFd` (with AT_FDCWD: the folder `folder`), with the permissions
// `mode`; `name` is its name in that folder.  A link is never followed, an
// existing file never taken: a name already there is passed over, at the
// cost of one more try.  The numbers of one process grow from name to name
// by steps no one can foresee (up to 18 digits): no one who saw one name
// can take the next ones first.
inline constexpr unsigned long long kNameNumberRestart = 100000000000000000ULL;  // 10^17
int createNumbered(int folderFd, const std::string& folder, const std::string& prefix, std::string& name,
                   unsigned mode);

// Writes the file `name` in the folder open as `folder` (whose path is
// `folderPath`), for the user alone (mode 0600): a temporary made there
// without following a link, synced and renamed over `name` (a link at
// `name` is replaced, never followed), then the folder synced.  Never in
// place.  False (errno set) on a failure, and too when that last sync
// fails: the file has its name, but may not keep it through a power cut.
// For the program's private files (platform/safety_copy.h).
bool writeFileIn(int folder, const std::string& folderPath, const std::string& name, std::string_view data);

// The temporaries of writeFileIn carry a mark of their own at the start of
// their name, which the program never gives any other file in its private
// folders.  Whether `name` starts with that mark.
bool hasPrivateTemporaryMark(std::string_view name);

// Syncs a folder of the program's own, open as `folder`, so that the names
// just given in it stay through a power cut (see testing::failFolderSyncsAfter).
// A disk that answers it has nothing to sync (EINVAL, ENOSYS: some
// user-space and network mounts) has taken the names as they are.
bool syncPrivateFolder(int folder);

// The process's file mask (umask), read without setting it: setting it,
// even for a moment, would change the files another thread makes meanwhile
// (a save runs on a thread of its own).  Read from the kernel's status of
// the process; 022 where that cannot be read.
mode_t currentUmask();

// This boot of the computer, as the system tells it; empty where it does
// not.  And when the process `pid` started: in the computer's clock ticks
// since it booted (the 22nd field of its stat; empty when no such process
// runs or the system does not tell), and in seconds since 1970 (none then).
// A number given out again, by this boot or after a reboot, is told from
// its process by them.
const std::string& bootId();
std::string processStartTicks(long long pid);
std::optional<int64_t> processStartSeconds(long long pid);

// A process id or a counter as the program writes them into the names of
// its files: 1 to `maxDigits` digits (a name's number from createNumbered:
// up to 18).  Nothing for any other text.
inline constexpr size_t kNameNumberDigits = 18;
std::optional<long long> numberInName(std::string_view digits, size_t maxDigits = 10);

namespace testing {
// Test seam: makes the next safe writes fail at one step, so the tests can
// show that the old file survives.  Reset with FailAt::None.  Sync fails the
// sync of the program's private files (writeFileIn) too.
// Temporary: no temporary file can be made (with `error` as its errno); the
// write falls back to the in-place write.  InPlace: the in-place write fails
// too.  Write, Sync, Rename: the step of the temporary's write fails.  Lock:
// the open document's new file cannot be locked.
// Unsupported: the file system answers, as some user-space and network
// mounts do, that it cannot change a file's mode or owner, keep an extended
// attribute or sync a file (ENOSYS).
// SwapBack: another program's file that came in at the last moment cannot be
// swapped back.  Remove: a name of the write's own (its temporary, the file
// swapped out, the other version's name once done with) cannot be removed,
// with `error` (a disk gone read-only or failing).
// Swap, NoReplace, HardLink: the disk refuses to swap two names
// (renameat2's RENAME_EXCHANGE), to refuse a taken name in a rename
// (RENAME_NOREPLACE), or to give a file a second name (link), with `error`
// (EINVAL, EXDEV, ENOSYS as such disks answer; EPERM too for link() on
// vfat): the call itself fails, and all that follows it runs as it would
// there.  Swap with EPERM, EACCES or EBUSY is a refusal instead, as a sticky
// folder gives any user but the file's owner (root is never refused).
// Settle: the new file, at the name, cannot be given the permissions it is
// to have there, with `error` (a disk failing as the write ends): the
// write goes through, and says so (WriteResult::notSettled).
enum class FailAt { None, Temporary, InPlace, Write, Sync, Rename, Lock, Unsupported, SwapBack, Swap, NoReplace, HardLink, Remove, Settle };
void failSafeWritesAt(FailAt step, int error = 5 /* EIO */);
// Several steps at once (Temporary together with InPlace).
void failSafeWritesAt(const std::vector<FailAt>& steps, int error);
// Calls `watcher` with the temporary's path just before its first byte is
// written (an empty function stops it), so a test can see what the file is
// like while it is being written.  The temporaries of the program's private
// files (writeFileIn) are watched too.
void watchTemporaries(std::function<void(const std::string&)> watcher);
// Calls `watcher` at each step of a write in place (an empty function stops
// it), as it happens: once the safety copy is written and synced and before
// any byte of the file is written (CopyKept, 0), after each part of the file
// (Writing, the bytes written so far), once the file is cut to its length
// (Truncated), once the file is synced (Synced), and once the copy is
// removed (CopyRemoved).  A test that ends the process there sees a save
// killed at that moment.  Failing temporaries (FailAt::Temporary) fail only
// beside the target: the safety copy is still made.
enum class InPlaceStep { CopyKept, Writing, Truncated, Synced, CopyRemoved };
void watchInPlaceWrites(std::function<void(InPlaceStep step, size_t written)> watcher);
// Makes the writes in place fail part-way, with `error`: once `steps` of
// their steps have succeeded (each part of the file written, then the cut
// to length, then the sync), the next one fails, once it has done its work
// (as a disk may have taken part of what it reports as failed).  A negative
// number stops it.
void failInPlaceAfter(int steps, int error = 5 /* EIO */);
// Makes the syncs of the program's own folders (syncPrivateFolder) answer
// `error`, once `syncs` of them have succeeded; a negative number stops it
// (as does FailAt::None).
void failFolderSyncsAfter(int syncs, int error = 5 /* EIO */);
// Calls `hook` with the temporary's path just before it is synced (an empty
// function stops it): the sync, tens of milliseconds on a disk, seconds on a
// slow stick, is the longest moment of a save, and a test acts in it as
// another program would.
void whileSyncing(std::function<void(const std::string&)> hook);
// Calls `hook` with the path copied from after each piece a copy
// (copyFileExclusively) has read and written (an empty function stops it),
// so a test can change the file while it is being copied.
void whileCopying(std::function<void(const std::string&)> hook);
// Calls `hook` with the target's path after the last look, just before the
// new file takes the name (an empty function stops it): the last moment
// another program's write can come in.
void beforeRename(std::function<void(const std::string&)> hook);
// Calls `hook` with the temporary's path once it is looked at for the last
// time, just before the step that puts it at the name (the swap or the
// rename), and, where the disk has no swap, again once the file at the name
// has gone aside, just before the new file takes the name (an empty
// function stops it): a test renames a file over the temporary there, as
// another user may in a folder that is not sticky, or one in at the name.
void justBeforeTheStep(std::function<void(const std::string&)> hook);
// Calls `hook` with the temporary's path just after the step that put the
// new file at the name (the swap, the link or the rename), before it is
// looked at again (an empty function stops it): on a disk that swaps, the
// file that stood at the name is then under the temporary's name, and a
// test renames another file over it there, as another user may.
void justAfterTheStep(std::function<void(const std::string&)> hook);
// Calls `hook` with the target's path once the temporary has been renamed
// over it, just before the folder is synced (an empty function stops it), so
// a test can act while that sync, slow on some disks, runs.
void beforeFolderSync(std::function<void(const std::string&)> hook);
// Calls `hook` with the path of each folder the walk that holds a folder
// (held_folder.h) has looked at, just before it opens it (an empty function
// stops it): a test puts a link at its name there, as another user may.
void betweenLookAndOpen(std::function<void(const std::string&)> hook);
// Calls `hook` with the path of the folder a write has held, once it is
// held and before any step of the write (an empty function stops it): a
// test moves the folder away and puts another at its name, so that every
// step after must go through the folder held, never its path.
void onceFolderHeld(std::function<void(const std::string&)> hook);
// Calls `hook` with the name of a file of the write's own just before it is
// removed (or moved aside to be removed), after the look that found it the
// write's own (an empty function stops it): a test renames another file
// over that name there, as a colleague may in a shared folder.
void beforeOwnRemoval(std::function<void(const std::string&)> hook);

// Calls `hook` with each name a new file or folder of the program's own is
// about to be made at (a temporary, a private folder beside a file; named
// as that call names it: in the folder held, or by its whole path), just
// before the call that takes it only while it is free (an empty function
// stops it): a test puts a colleague's file, link or folder there, as one
// who could foresee the name would.
void beforeTakingName(std::function<void(const std::string&)> hook);

// Calls `hook` with the path of a document read into its record
// (readFileInto with a KnownFile) once every byte is read and before the
// file's identity is taken with the fingerprint of what was read (an empty
// function stops it): a test writes the file there, as another program
// may, and the fingerprint must still be of the bytes read.
void afterReading(std::function<void(const std::string&)> hook);

// What the functions above have set, as every write heeds it.
struct WriteSeams {
  unsigned failMask = 0;  // 1 << FailAt
  int failError = 5;      // EIO
  int inPlaceFailAfter = -1, inPlaceFailError = 5;
  int folderSyncsFailAfter = -1, folderSyncFailError = 5;
  std::function<void(const std::string&)> watcher, beforeFolderSync, whileSyncing, whileCopying, beforeRename,
      beforeTheStep, afterTheStep, betweenLookAndOpen, folderHeld, beforeRemoval, beforeTakingName, afterReading;
  std::function<void(InPlaceStep, size_t)> inPlaceWatcher;
  // Whether `step` fails now; errno is then set to its error.
  bool fails(FailAt step) const;
};
WriteSeams& writeSeams();
}  // namespace testing


}  // namespace platform
