// Whole-file reads and crash-safe writes.  Every document, backup,
// preferences file and text file the program writes goes through
// writeFileSafely: the bytes go to a temporary file in the target's folder,
// are flushed and synced, and only then renamed over the target.  A crash, a
// full disk or a failing write never leaves a half-written file, and the old
// file survives any failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>
#include <string>
#include <optional>
#include <string_view>

#include "platform/file_io.h"
#include "platform/known_file.h"

namespace platform {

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
  HardLinkedNoCopy,  // the file has other names, so is written in place, and no safety copy could be kept
  HardLinks,         // (why a save went in place) the file has other names that must keep leading to it
  Other,             // any other error
};

struct WriteResult {
  WriteStatus status = WriteStatus::Failed;
  WriteFailure reason = WriteFailure::Other;
  // The file was (or, failing, was being) rewritten in place: no temporary
  // could be made, or the document has other names (hard links).
  bool inPlace = false;
  KnownFile written;     // a save of the open document that succeeded: the file as written
  WriteFailure whyInPlace = WriteFailure::None;  // why in place (HardLinks, or why no temporary)
  // Keep Both (WriteOver::keepAs): the file agreed to was kept aside, or
  // could not be (`reason` says why; nothing was written then).
  bool keptAside = false;
  bool asideFailed = false;
  // A failed write only: the target is left part-written, by this write or an
  // earlier one of this run that failed part-way through writing it over in
  // place, and `keptCopy` is the whole copy of the document kept for it
  // (platform/safety_copy.h), which stays until a write of the target succeeds.
  bool torn = false;
  std::string keptCopy;
  // And whether that copy holds exactly the bytes this write was to write.
  bool keptCopyHolds = false;
  // Changed only: how the file at the path stands to the one known, and
  // what it is now (to be agreed to, see WriteOver).
  FileChange change = FileChange::None;
  KnownFile onDisk;
  bool ok() const { return status == WriteStatus::Ok; }
};

// What a save of the open document may write over (DocumentFile::save,
// document_file.h).  Known: only the file known (the one last read or
// written; anything while none is known yet).  Agreed: only the file
// `agreed` (as the user saw it in a question; size -1: no file there).
// Anything: whatever stands at the path (the user chose it in a save
// dialog).
struct WriteOver {
  enum class Kind { Known, Agreed, Anything };
  Kind kind = Kind::Known;
  KnownFile agreed;
  // Agreed only (Keep Both): the file agreed to is first copied to this new
  // file (copyFileExclusively) once the save is sure to go through, just
  // before the new file takes its place; nothing is written when it cannot be.
  std::string keepAs;
};

// Replaces the contents of `path` with `data`, or leaves the file exactly as
// it was.  The bytes go to a temporary file with a short name beside the
// target, created with the target's permissions (and owner and group where
// the process may set them) before any byte is written, then synced and
// renamed over it.  A symbolic link at `path` is followed and its target
// replaced, but only a link of the user's own (or the system's) that leads
// to a file: a link that leads nowhere is refused (DanglingLink), as is
// another user's (OthersLink).  When no temporary can be made but the
// target exists and may be written, the target is rewritten in place and
// synced, with a whole copy of the new bytes kept in the user's data folder
// until it is done (and nothing written when no such copy can be kept;
// platform/safety_copy.h).  A file whose permissions allow no writing is
// refused.  Temporaries left by a killed save of the same file are removed
// first.  A file that a copy of the program holds open as its document
// (document_lock.h) is refused: OpenHere for this copy's own document,
// OpenElsewhere for another copy's.
WriteResult writeFile(const std::string& path, std::string_view data);

class DocumentLock;

// The write of DocumentFile::save (document_file.h), which decides what the
// save may write over: writeFile with the open document's lock `held`
// keeping other copies of the program out at every moment.  With
// `expected`, the file at the path (its links part of it: checkAgainst) must
// be that file, at the first look and again at the last, just before the
// new file takes its place (or before the first byte written in place):
// otherwise nothing is written (Changed, with WriteResult::change and
// onDisk).  Without it, whatever stands there is written over, its name
// taken as writeFile takes one.  `keepAs` (Keep Both): the file found is
// copied there first, at the last look (asideFailed when it cannot be).  A
// document with other names (hard links) is written in place, so that every
// name holds the save.  The file written over must be the one held, or,
// when the lock holds another (the file was put there anew with the same
// bytes, its disk put back) or none (a new document), one that no other
// copy holds, which is locked for this save (OpenElsewhere when another copy
// holds it).  The temporary is locked before it takes the file's name
// (CannotLock when it cannot be), and its descriptor, which holds the lock,
// becomes the lock's.  A successful save gives the file as written
// (WriteResult::written).  `home`: the file the user opened or chose, as
// `path` resolved when it was last read or written; the save goes there
// only through the links that led there then (a link that has taken the
// document's own name since is replaced, never followed: with `keepAs` it
// is moved there instead of a copy), and is refused when a link on the way
// now leads elsewhere (NameNowLink, FolderNowLink).  Where the disk can swap
// two names, the new file is swapped in and the file swapped out looked at
// again: another program's that came in at the last moment is swapped back
// (Changed), and Keep Both keeps the file swapped out, with no copy.
WriteResult writeDocumentFile(const std::string& path, std::string_view data, DocumentLock& held,
                              const KnownFile* expected, const std::string& keepAs, const std::string& home = {});

// Copies the file at `from` (links followed) to the new file `to`, created
// for the copy alone: no link at `to` is followed and no file there taken
// (NameTaken).  It takes the permissions (and owner and group where the
// process may set them) of `from`, is copied in pieces, so that a file of
// any size needs no memory of its size, and synced.  With `mustHold`, the
// bytes copied must be that file's (its size and fingerprint): Changed
// otherwise.  On a failure nothing is left at `to`.
WriteResult copyFileExclusively(const std::string& from, const std::string& to,
                                const KnownFile* mustHold = nullptr);

// Writes the file `name` in the folder open as `folder` (whose path is
// `folderPath`), for the user alone (mode 0600): a temporary made there
// without following a link, synced and renamed over `name` (a link at
// `name` is replaced, never followed), then the folder synced.  Never in
// place.  Failed too when that last sync fails: the file has its name, but
// may not keep it through a power cut.  For the program's private files
// (platform/safety_copy.h).
WriteResult writeFileIn(int folder, const std::string& folderPath, const std::string& name,
                        std::string_view data);

// The link the last refused write found on its way (OthersLink,
// LinkToOthersFile, DanglingLink, NameNowLink, FolderNowLink), as
// describeWriteFailure tells it: the link (or folder), who made it (empty:
// the user), where it leads, and, for LinkToOthersFile, whose file that is.
struct LinkRefusal {
  std::string link, owner, leadsTo, fileOwner;
};
const LinkRefusal& refusedLink();

// What a link has made of the open document's name `path` since the file
// was last read or written there as `home` (as it then resolved): nothing
// (None), a link has taken the name of the document's own file (AtName: a
// save replaces it, Keep Both moves it aside), or a link on the way there,
// or above its folder, now leads elsewhere (OnTheWay, Folder: no save
// follows it).  refusedLink() tells the link.
enum class LinkSince { None, AtName, OnTheWay, Folder };
LinkSince linkSince(const std::string& path, const std::string& home);

// Whether a write at `path`, a name the user chose, would follow a link it
// never follows (writeFile's rule, for files another part of the program
// writes, such as a print to a file): the reason, or nothing.
std::optional<WriteFailure> linkRefusal(const std::string& path);

// Whether `name` is a temporary of a save (of any file) whose process no
// longer runs.
bool isLeftoverTemporary(const std::string& name);

// The temporaries of writeFileIn carry a mark of their own at the start of
// their name, which the program never gives any other file in its private
// folders.  Whether `name` starts with that mark.
bool hasPrivateTemporaryMark(std::string_view name);

// Syncs a folder of the program's own, open as `folder`, so that the names
// just given in it stay through a power cut (see testing::failFolderSyncsAfter).
// A disk that answers it has nothing to sync (EINVAL, ENOSYS: some
// user-space and network mounts) has taken the names as they are.
bool syncPrivateFolder(int folder);

// Whether the process `pid` (this one included) may still be running.
bool processRunning(long long pid);
// A process id or a counter as the program writes them into the names of
// its files: 1 to 10 digits.  Nothing for any other text.
std::optional<long long> numberInName(std::string_view digits);

// The file at `path` (left part-written by a write of this run, see
// WriteResult::torn) is let go: its whole copy stays for the next open to
// offer, and no later write of this run removes it.
void letTornFileGo(const std::string& path);

// writeFile, for callers that only need the outcome.
WriteStatus writeFileSafely(const std::string& path, std::string_view data);

// Why an operation that failed with `error` (an errno) failed, as a write's.
WriteFailure failureOfError(int error);

// The reason in words, to follow "because": "the disk is full".
std::string describeWriteFailure(WriteFailure reason);

// Removes the temporaries that a save of `path` killed part-way left in its
// folder (those whose process no longer runs).  Best effort.
void removeLeftoverTemporaries(const std::string& path);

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

// Reads a file from its start, at most `maxBytes` bytes.
ReadResult readFileUpTo(const std::string& path, size_t maxBytes);

// The same into a buffer of `capacity` bytes: `got` tells how many were read
// (the rest of the buffer is left alone), `truncated` whether the file holds
// more.  For whole records, which are read with no copy in between.
ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated);
// The same, and `known` is the file as it was read: its identity and times,
// and the fingerprint of all its bytes (those past `capacity` are read for
// it too), as a save of the open document holds the file against it.
ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated, KnownFile& known);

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
enum class FailAt { None, Temporary, InPlace, Write, Sync, Rename, Lock, Unsupported };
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
// Makes the copies (copyFileExclusively) fail part-way with `error`: once
// `pieces` pieces are written, the next is written half, then fails.  A
// negative number stops it (as does FailAt::None).
void failCopiesAfter(int pieces, int error = 5 /* EIO */);
// Calls `hook` with the target's path after the last look, just before the
// new file takes the name (an empty function stops it): the last moment
// another program's write can come in.
void beforeRename(std::function<void(const std::string&)> hook);
// Makes every change of a new file's owner to another user fail (EPERM), as
// it does for anyone but root.  False stops it.
void refuseOwnerChanges(bool refuse);
// Calls `hook` with the target's path once the temporary has been renamed
// over it, just before the folder is synced (an empty function stops it), so
// a test can act while that sync, slow on some disks, runs.
void beforeFolderSync(std::function<void(const std::string&)> hook);
}  // namespace testing

}  // namespace platform
