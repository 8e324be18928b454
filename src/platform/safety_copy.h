// Safety copies.  A save that cannot make a new file beside its target (a
// folder the user may not write to, though the file itself may be written)
// has to write the file over in place, and a save killed part-way through
// that would leave it half new and half old.  So before such a save touches
// the file, a whole copy of the new bytes is written (crash-safely) and
// synced into the user's data folder, and removed once the file itself is
// whole and synced again.  A copy found later belongs to a save that did not
// finish: the program offers to put it back when the file is next opened.
//
// Each copy has a folder of its own in safetyCopyFolder(), named after the
// file's path and the process that made it.  The folder holds the copy under
// the file's own name and a record: the file the copy was made for (its
// path, with its name, and its device and inode), what that file was when
// the save started writing over it (its size, time and a hash of each block
// of its bytes), the size and block hashes of the copy, and when the copy
// was made.  A copy goes back only into the file its save was writing: the
// file at the record's path, or the record's very file; or, elsewhere, a
// file that holds part of what the save wrote (torn: every block the started
// state's or the copy's, and neither whole), which can only be that file
// moved.  A file elsewhere that is whole, the started state or the copy, may
// be any copy of it made outside the program, and is never written over.
//
// The process that made a copy folder holds a lock on it (an flock on the
// folder) for as long as it runs; a folder nobody holds is one whose maker
// has ended, however long ago, and whatever process has its number now.
// Where the disk gives no lock, the maker is taken for running only while a
// process of its number runs that started before the copy was made.
//
// Everything here is the user's alone: the folders are made 0700 (a folder
// of the user's own that others may write to is made private), nothing is
// created or read through a symbolic link, and a folder, record or copy that
// is a link or belongs to another user is refused (and never offered).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/held_folder.h"

namespace platform {

// Where the copies live: "unfinished-saves" in the user's data folder for
// this program (Folders::dataFolder()).
std::string safetyCopyFolder();

// What a file was when a save started writing over it.
struct FileState {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modified = 0;  // seconds since 1970 (before it, negative)
  // The hashes (fingerprintOf, known_file.h) of each kBlockBytes of its
  // bytes; empty when the file could not be read.  A write stopped part-way
  // (a kill, a failing disk, a power cut) leaves whole pages, so a file
  // part-written is told by its pages, whichever of them reached the disk.
  std::vector<uint64_t> blocks;
  static constexpr size_t kBlockBytes = 4096;
  bool operator==(const FileState&) const = default;
};

// The state of the file open as `fd`, its bytes read from its start.
FileState fileStateOf(int fd);
// The hashes of each block of `bytes`, as FileState::blocks holds them.
std::vector<uint64_t> blockHashesOf(std::string_view bytes);

// What a copy keeps: the bytes a save was writing over its file in place,
// or the user's version of a document whose file lacks it, kept while the
// program waits for the user's answer (a question about the file, a save
// that failed), so that the end of the program or of the session (a
// logout, a kill, a power cut) does not take it.
enum class CopyKind { UnfinishedSave, WaitingVersion };

// How a kept version a save that did not finish left (its temporary) was
// found: marked by an earlier version of the program (known as the user's by
// the file and by what it holds beside the document), and not the very file
// its save marked (a copy of it, made by a restore, a move to another disk
// or a sync tool).  `older` is read from the records of an earlier version,
// which told it from the files' birth; nothing tells by it now (the order of
// two versions is told from what they hold).
struct LeftAs {
  bool earlierMark = false;
  bool older = false;
  bool copied = false;
  // Its mark named the document in another folder: found beside the
  // document after its folder was renamed or moved.
  bool moved = false;
  // Its mark named the document by the name it had then: found beside the
  // document renamed since.
  bool renamed = false;
  // The document's file its save was to replace, as its mark records it
  // (its device, inode, write time and birth; none: no file stood there, or
  // the mark does not tell): a save stopped between its two renames moved
  // that very file aside, where it is known by them.
  std::optional<FileIdentity> replaced;
};

struct SafetyCopy {
  CopyKind kind = CopyKind::UnfinishedSave;
  std::string path;      // the copy: the whole file as the unfinished save meant to write it
  std::string document;  // the file it was made for (links followed)
  FileState started;     // that file when the save started writing over it
  int64_t made = 0;      // when the copy was made, seconds since 1970
  // A kept version a save that did not finish left (its temporary): when
  // that save wrote it, seconds since 1970; 0 for one kept while the user
  // was asked.
  int64_t saved = 0;
  // A kept version kept as the program was ending (the session or the
  // display gone, an error), not while the user was asked.
  bool ending = false;
  LeftAs left;
  int64_t copySize = 0;  // the copy's size and block hashes
  std::vector<uint64_t> copyBlocks;
  // A version a save that did not finish left that could not be kept here
  // (the data folder's disk full, a folder refused): the temporary the save
  // left beside the document (`path` too), offered from where it is, and
  // never listed.  Reading and removing it go to that very file, while its
  // name leads there; it has no folder to set aside.
  std::string leftAt;
  FileIdentity leftFile;
  // A kept version: the folder its document lay in when it was kept (none:
  // not known, a record of an earlier form).  Put back, the version goes
  // into that folder alone.
  FolderIdentity folder;
};

struct KeptCopy {
  std::optional<SafetyCopy> copy;                  // none when no copy could be kept
  WriteFailure why = WriteFailure::NoSafetyCopy;   // why not
  WriteFailure cause = WriteFailure::None;          // what the disk answered, where known
  std::string refused;                              // UnsafeCopyFolder: the folder refused
};

// Keeps a whole copy of `data`, the bytes about to be written over the
// existing file `target`, which is now as `started` says: a new copy folder,
// locked by this process, then the record and the copy, each written and
// synced as a temporary renamed into place, and the folders synced.  Every
// save takes a folder of its own; once its copy is whole, the folder an
// earlier save of the same file in this run kept (one that failed part-way
// and was not set aside) is removed.  A copy left by another run is never
// touched.  UnsafeCopyFolder when a folder on the way is refused.
// A kept version given `saved` is one a save that did not finish left; one
// kept `ending`, one kept as the program ends; `left`, how a save's was found.
// `folder`: the folder the document lies in (SafetyCopy::folder), where
// known to the caller; else the folder at its name now.
KeptCopy keepSafetyCopy(const std::string& target, const FileState& started, std::string_view data,
                        CopyKind kind = CopyKind::UnfinishedSave, int64_t saved = 0, bool ending = false,
                        LeftAs left = {}, FolderIdentity folder = {});

// This run's kept versions (CopyKind::WaitingVersion) are removed: the
// version reached a file, or the user let it go.
void letWaitingVersionsGo();
// Whether this run keeps such a version now.
bool waitingVersionKept();

// Removes a copy, its record and its folder (and lets go of its lock).
void removeSafetyCopy(const SafetyCopy& copy);

// Every copy left by a save that did not finish, for any file, the newest
// first: this run's own, and those whose maker has ended; never one another
// running copy of the program holds.  Only a copy whose folder, record and
// copy are sound and the user's own is listed; nothing is removed.
std::vector<SafetyCopy> keptSafetyCopies();

// Reads a listed copy (never through a link), at most `maxBytes`.
ReadResult readSafetyCopy(const SafetyCopy& copy, size_t maxBytes);

// Clears what saves killed before their copy was whole left behind: in the
// copy folder of a maker that has ended, every temporary of the program's
// own (by their mark, never by a name a copy can carry: only the maker
// wrote there), and the folder itself when it lacks its record or its copy.
// The file itself was never touched then.  A complete copy is never removed
// here.
void clearSafetyCopyLeftovers();

// Whether the file `id` at `path`, found beside a document and not offered,
// has been told to the user already; and the note that it has, kept in the
// program's data folder (best effort: where that cannot keep it, it is told
// again the next time).
bool leftoverTold(const std::string& path, const FileIdentity& id);
void rememberLeftoverTold(const std::string& path, const FileIdentity& id);

// A folder of the program's own named `name` in its data folder, open, as
// the copies' folder is opened: no link followed, the user's alone; made
// (0700) where `create` asks.  Not ok where it cannot be.  Its path is
// ownDataFolderPath(name).
Descriptor openOwnDataFolder(const std::string& name, bool create);
std::string ownDataFolderPath(const std::string& name);

// Where an opened file lies, as far as a copy's record tells.
enum class CopyPlace {
  ItsOwn,     // at the record's path, or the record's very file (device, inode and name)
  Elsewhere,  // elsewhere, and the record's path holds no file this save left (none, or
              // one saved since)
  Taken,      // elsewhere, while the file at the record's path is one this save left,
              // untouched or torn
  Finished,   // elsewhere, while the file at the record's path holds exactly the copy
};

// How an opened file stands to a copy: what the offer does with it.
enum class CopyStanding {
  SameBytes,     // the copy's own file holds exactly the copy: its save had finished
                 // writing, and the copy may go
  OtherFile,     // nothing to offer: another document, or a file elsewhere that holds
                 // exactly the copy
  AsSaveLeftIt,  // at its own place, as the unfinished save found it or with any of its
                 // pages written: the copy may be put back
  Moved,         // elsewhere, torn (parts of both, neither whole) while its own place
                 // holds no file the save left: the save's file moved, the copy may be
                 // put back, both places named
  NotItsFile,    // elsewhere, as the save found its file (a copy of it, or the file
                 // while its own place is away), or torn while its own place holds the
                 // save's file: told so, never written over, the copy kept
  SavedSince,    // the copy's own file, written otherwise since: it differs from both
};

// Whether the file's bytes (`now`, with every block hashed) are ones the
// copy's save left: every block the started state's or the copy's (at its
// place, in any mix), its size the one or the other (or between, for a save
// that made the file longer).
bool leftBySave(const SafetyCopy& copy, const FileState& now);
// The same told by the file's size and first block alone, before reading
// the rest: false means it cannot be.
bool mayBeLeftBySave(const SafetyCopy& copy, int64_t size, std::optional<uint64_t> firstBlock);

// Whether the file at `path` (now as `at` says) is at the copy's own place:
// the record's path, or the record's very file (the same device and inode
// and the same name).  Nothing is read.
bool atItsOwnPlace(const SafetyCopy& copy, const std::string& path, const FileState& at);
// Where the file at `path` (now as `at` says) lies for the copy; reads the
// file at the record's path when the opened one is elsewhere (a file that
// cannot be read counts as none).
CopyPlace placeOf(const SafetyCopy& copy, const std::string& path, const FileState& at);

// The verdict: `now` is the opened file with every block hashed.
CopyStanding standingOf(const SafetyCopy& copy, const FileState& now, CopyPlace place);

// The file at `path` (links followed): its device, inode, size and time,
// without block hashes; nullopt when there is none.
std::optional<FileState> fileStateAt(const std::string& path);

// A copy's record as it is written, and read back (the copy's own path is
// not part of it); nullopt for a record that is not whole and sound.
std::string safetyCopyRecordText(const SafetyCopy& copy);
std::optional<SafetyCopy> parseSafetyCopyRecord(std::string_view text);

// The name of the record in a copy's folder.
inline constexpr char kSafetyCopyRecordName[] = "unfinished-save.record";

// From now on the copy counts as one a run that has ended left: this run
// lets go of its folder's lock, and no later save of its file in this run
// removes it.  For every copy offered.
void setSafetyCopyAside(const SafetyCopy& copy);

namespace testing {
// Test seam: with `available` false, every lock on a copy folder fails as on
// a disk that keeps none, so that makers are told by their process (true
// again restores it).
void copyFolderLocks(bool available);
}  // namespace testing

}  // namespace platform
