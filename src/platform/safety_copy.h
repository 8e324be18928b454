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
// path, device and inode), what that file was when the save started writing
// over it (its size, time and a hash of each block of its bytes), and when
// the copy was made.  With these the offer tells a file the unfinished save
// left as it was or tore from one saved whole since, and never offers a copy
// for a file it was not made for.
//
// Everything here is the user's alone: the folders are made 0700, nothing is
// created or read through a symbolic link, and a folder, record or copy that
// is a link, belongs to another user or that others may write to is refused
// (and never offered).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file.h"

namespace platform {

// Where the copies live: "unfinished-saves" in the user's data folder for
// this program (Folders::dataFolder()).
std::string safetyCopyFolder();

// What a file was when a save started writing over it.
struct FileState {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modified = 0;  // seconds since 1970
  // FNV-1a hashes of each kBlockBytes of its bytes; empty when the file
  // could not be read.  A write stopped part-way stops at a page's end, so
  // a file part-written is told by its pages.
  std::vector<uint64_t> blocks;
  static constexpr size_t kBlockBytes = 4096;
};

// The state of the file open as `fd`, its bytes read from its start.
FileState fileStateOf(int fd);

struct SafetyCopy {
  std::string path;      // the copy: the whole file as the unfinished save meant to write it
  std::string document;  // the file it was made for (links followed)
  FileState started;     // that file when the save started writing over it
  int64_t made = 0;      // when the copy was made, seconds since 1970
};

struct KeptCopy {
  std::optional<SafetyCopy> copy;                  // none when no copy could be kept
  WriteFailure why = WriteFailure::NoSafetyCopy;   // why not
};

// Keeps a whole copy of `data`, the bytes about to be written over the
// existing file `target`, which is now as `started` says: the record, then
// the copy, each written and synced as a temporary renamed into place.  The
// first save of a file in this run takes a copy folder of its own; a later
// one (after a save that failed part-way left its copy) replaces that copy
// and rewrites its record.  A copy left by another run is never touched.
// UnsafeCopyFolder when a folder on the way is refused.
KeptCopy keepSafetyCopy(const std::string& target, const FileState& started, std::string_view data);

// Removes a copy, its record and its folder.
void removeSafetyCopy(const SafetyCopy& copy);

// The copies left for the file at `path` (links followed) by saves that did
// not finish, the newest first.  Only a copy whose folder, record and copy
// are sound and the user's own is listed; nothing is removed.
std::vector<SafetyCopy> safetyCopiesOf(const std::string& path);

// Reads a listed copy (never through a link), at most `maxBytes`.
ReadResult readSafetyCopy(const SafetyCopy& copy, size_t maxBytes);

// Clears what saves killed before their copy was whole left behind: a copy
// folder of a process no longer running that lacks its record or its copy,
// and the temporaries of such processes.  The file itself was never touched
// then.  A complete copy is never removed here.
void clearSafetyCopyLeftovers();

// How the file now at the copy's document path stands to the copy.
enum class CopyStanding {
  SameBytes,      // the file holds exactly the copy's bytes: its save had finished writing
  OtherFile,      // another file is at the path: not the file the copy was made for
  AsSaveLeftIt,   // as the unfinished save found it, or part-written by it
  SavedSince,     // written otherwise since: the copy is older than the file
};

// `now` is the file now at the copy's document path (fileStateAt) and
// `bytes` its bytes; `copied` the copy's bytes.
CopyStanding standingOf(const SafetyCopy& copy, std::string_view copied, const FileState& now,
                        std::string_view bytes);

// The file at `path` (links followed): its device, inode, size and time,
// without block hashes; nullopt when there is none.
std::optional<FileState> fileStateAt(const std::string& path);

// A copy's record as it is written, and read back (the copy's own path is
// not part of it); nullopt for a record that is not whole and sound.
std::string safetyCopyRecordText(const SafetyCopy& copy);
std::optional<SafetyCopy> parseSafetyCopyRecord(std::string_view text);

// The name of the record in a copy's folder.
inline constexpr char kSafetyCopyRecordName[] = "unfinished-save.record";

// From now on the copy counts as left earlier: a later save of its file in
// this run keeps a copy of its own apart from it.  For every copy offered.
void setSafetyCopyAside(const SafetyCopy& copy);

}  // namespace platform
