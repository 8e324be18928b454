// The temporary a save writes its new version into, and what it carries:
// its name, its mark, and the proof that a file is the user's own
// unfinished save.  The write itself (platform/safe_file.h) makes them;
// what becomes of one a stopped save left is stopped_writes.h's.
//
// The mark a save's temporary carries (an extended attribute) until it takes
// the document's name: how far its save got (only made; written whole, with
// the hash of what it wrote; or written whole and synced, with that hash),
// the document it was made for (its full path), the process that made it
// (its number, when it started and the computer's boot), the mode it takes
// with the name, and the temporary's own inode and birth.
//
// What makes a file at a temporary's name the user's unfinished save is not
// the mark alone (any owner of a file may write one, and a name is anyone's
// to give) but the file: a save makes its temporary exclusively, 0600, and
// gives it the document's mode only once it has the document's name.  A
// regular file of the user's own, reached through no link, with one name
// and no right for group or others to write it, could have been written by
// the user alone: no other user can write it, nor put a mark on a file of
// the user's.  Its read rights prove nothing either way (`chmod -R go+r`
// adds them), so they are not asked.  A save gives its temporary the
// document's mode just before the step that puts it at the name, once it is
// written whole and synced: one stopped there that its group or others may
// write counts too where the mode its mark keeps and the document at its
// name give them as much (whoever could have written it could have written
// the document), never more.  The mark then tells which document it
// was made for and the hash of every byte it holds.  Its inode and birth
// are not asked either: a restore (`cp -a`, `tar --xattrs`), a move to
// another disk or a sync tool's copy-then-rename gives the same file new
// ones; where they differ it is told as found beside the document, perhaps
// copied there.  Nothing of it rests on a file of the program's own
// elsewhere: a data folder lost, made readable or on a full disk takes no
// version away.
//
// The mark goes once the file has taken the document's name, through the
// file's descriptor or, where that has gone stale, its name
// (unmarkTemporary): a document never carries it.  One that still does (a
// save stopped between its rename and the mark's removal, or one an earlier
// version of the program saved) is the document, never an unfinished save:
// the opening gives it the mode its mark keeps and clears the mark.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/held_folder.h"

namespace platform {

// A temporary's name: "." + the start of the file's name (its first 40
// bytes) + "." + the process + ".vzt" + a counter, so that it stays far
// below the 255 bytes a disk allows however long the file's name is, and a
// later write can tell which ones a process that has ended left.  The name
// up to the counter, for a temporary of the file `fileName` made by this
// process (createNumbered adds the counter).
std::string temporaryNameStart(const std::string& fileName);
// A temporary's name taken apart: the start of the file's name, the
// process and the counter.  None for a name of no such form.  The one
// reader of these names.
struct TemporaryName {
  std::string stem;
  long long pid = 0, counter = 0;
  // Whether it is a temporary's of the file `fileName`.
  bool isFor(const std::string& fileName) const;
};
std::optional<TemporaryName> temporaryNameOf(const std::string& name);

enum class TemporaryStage { Made, Written, Synced };

// Marks the temporary open as `fd`, made by a save of the document
// `document` (its full path, as the save names it), at `stage`; Written and
// Synced with the hash of `data`, every byte it holds; `mode`, the
// permissions it takes with the document's name (none: those it has).  Best
// effort: a disk that keeps no extended attributes takes no mark, and its
// temporaries are never taken for the program's.
// `replaces`: the document's file it is to take the name of (its device and
// inode), where one stands there: a document renamed since is known by it.
// `was`: the fingerprint (known_file.h) of every byte that file held as the
// save found it, where the save knew them: a copy of the folder that keeps
// no identity keeps the bytes, and the version is known for that book's.
void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data = {},
                   std::optional<mode_t> mode = std::nullopt, const FileIdentity* replaces = nullptr,
                   std::optional<uint64_t> was = std::nullopt);

// A temporary's mark as it reads: the one reader of these marks (each form
// this version or an earlier one wrote), and its writer.  Nothing for a
// text of no such form, or one whose mode, identity or hashes are not
// whole: an empty mode is no mode, and a `replaces` line of any count of
// numbers but four names no file.
struct TemporaryMark {
  TemporaryStage stage = TemporaryStage::Made;
  std::string inode, born, hash, document;
  // The process that made it: its number, its start and the boot (empty in
  // a mark of the second form).
  std::string pid, start, boot;
  std::optional<mode_t> mode;
  std::optional<FileIdentity> replaces;
  std::optional<uint64_t> was;
  // 1: the earliest form, which names no document; 2 and 3: the forms
  // before this one, 4.
  int form = 4;
  bool earliest() const { return form == 1; }
};
std::optional<TemporaryMark> temporaryMarkOf(std::string_view text);
std::string temporaryMarkText(const TemporaryMark& mark);

// The file open as `fd` has taken the document's name: its mark goes.
// False where it could not (the next opening clears what is left).
bool unmarkTemporary(int fd);

// A temporary the program made for a document, as found beside it.
struct OwnTemporary {
  TemporaryStage stage = TemporaryStage::Made;
  // It holds every byte its save meant to write (written or synced, its
  // bytes the hash of the mark's): those bytes.
  bool whole = false;
  std::string bytes;
  FileIdentity id;      // the file, as found
  int64_t written = 0;  // its last write, seconds since 1970
  // Marked by an earlier version of the program, which left its marks on
  // the documents it saved too: it may be a save's new version, or a
  // document swapped out by a save that finished.
  bool earlierMark = false;
  // Its mark, of the earliest form, names neither the document nor the
  // file: its bytes are to be looked at beside the document's before it is
  // taken for one of its versions.
  bool documentUnnamed = false;
  // Not the very file its save marked (another inode or birth): a copy of
  // it, made by a restore, a move or a sync tool.
  bool copied = false;
  // Its mark names the document in another folder: the folder renamed or
  // moved since, the version with it.
  bool folderMoved = false;
  // Its mark names the document by another file name, which the very file
  // it was to replace (now at the document's name) had then: the document
  // renamed since.
  bool documentRenamed = false;
  // The run of the program that made it, as its mark records it: whether
  // this boot of the computer did, and when its process started (clock
  // ticks since that boot; 0: not told).  Of two stopped writes of one
  // boot, the one whose process started later came later; never told from
  // the files' times, which a copy or a clock sets anew.
  bool thisBoot = false;
  unsigned long long startTicks = 0;
  // The file its write was to replace at the name, as its mark records it
  // (its device and inode; none where no file stood there).
  std::optional<FileIdentity> replaces;
  // The document its mark names (its full path as the save named it), and
  // the fingerprint of what that document's file held as the save found it
  // (none: not recorded, a mark of an earlier form or a plain write's).
  std::string markedFor;
  std::optional<uint64_t> documentWas;
};

// The file at `path` as a temporary of the program's for the document
// `document` (its full path): a regular file, reached through no link, the
// user's own, with one name and no right for group or others to write it,
// whose mark names a document of that file name (in whatever folder: the
// version lies beside its document wherever that has moved).  Nothing for any other: another user's,
// another document's, one others may write or one with a second name.  An
// earlier version's mark (which names no document) is taken only with the
// hash of the file's bytes, and told (earlierMark).  Its bytes (at most
// `maxBytes`) are read from the file checked.
std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes);

// Removes it, only while `path` still leads to that very file.
void removeOwnTemporary(const std::string& path, const OwnTemporary& temp);

// The birth of the file named `name` in the folder open as `dir`, its link
// not followed; 0 where the disk does not tell it.
int64_t bornAt(int dir, const std::string& name);

// ---- Shared by the files of the stopped writes alone (temporary_mark.cpp,
// writing_over.cpp, stopped_writes.cpp).  Every path is named in the folder
// open as `dir` (or AT_FDCWD), no link followed.
namespace stopped {

// The file at `path`, open for reading, never waiting on a pipe.
Descriptor opened(int dir, const std::string& path);
// The regular file at `path`, read whole up to `maxBytes`.
ReadResult readIn(int dir, const std::string& path, size_t maxBytes);
// When the file open as `fd` was made, in nanoseconds since 1970; 0 where
// the disk does not tell.
int64_t bornOf(int fd);
// Whether the file `st` describes is a regular file of the user's own with
// one name.
bool soleOwnFile(const struct stat& st);
// The XXH3-128 of `bytes`, in 32 hexadecimal digits.
std::string hashText(std::string_view bytes);

// The names the program numbers beside a file, a temporary's (".vzt") or a
// record's (".vzw"): "." + the start of the file's name + "." + the process
// + `mark` + a counter.  The name up to the counter, for this process; and
// a name taken apart (none for a name of no such form).
std::string numberedNameStart(const std::string& fileName, std::string_view mark);
std::optional<TemporaryName> numberedNameOf(const std::string& name, std::string_view mark);

// ownTemporary, for the document `document` (its full path).
std::optional<OwnTemporary> ownTemporaryIn(int dir, const std::string& path, const std::string& document,
                                           size_t maxBytes);
// The temporary at `path`, named for another document's name, as the
// program's own for the document `document`, which holds bytes of the
// fingerprint `holds`: only where its mark records that very fingerprint as
// what the file it was to replace held (the document renamed since), and
// no file stands at the name the mark gives in this folder.
std::optional<OwnTemporary> renamedDocumentsTemporaryIn(int dir, const std::string& path, const std::string& document,
                                                        uint64_t holds, size_t maxBytes);

// What the file at `path` is as a temporary of the document `document`:
// the program's own (ownTemporary); marked for it but not provably the
// user's alone (another user's, one others may write, one with a second
// name); marked for another document, or by an earlier version (whose mark
// names none); with a mark of no form this version knows (a later
// version's: left to it); with no mark at all, on a disk that keeps marks
// (Unmarked) or one that keeps none (MarksNotKept); or no regular file (None).
enum class TemporaryKind { Own, NotProven, OtherDocument, EarlierMark, UnknownMark, Unmarked, MarksNotKept, None };
TemporaryKind kindOfTemporaryIn(int dir, const std::string& path, const std::string& document);

// The document's file the mark on the file at `path` records its write was
// to replace; none where it records none.
std::optional<FileIdentity> replacedMarkedOn(int dir, const std::string& path);

// Whether the save that made the temporary at `path`, whose name gives the
// process `pid`, has ended: told by the process's start and the computer's
// boot its mark keeps (a number given out again, by this boot or after a
// reboot, is not that process); where the mark keeps none, by a process of
// that number that started before the file was last written.
bool temporaryWriterGoneIn(int dir, const std::string& path, long long pid);

// A save's mark found on the document at its name, as cleared: the save
// was stopped after its new file took the name, before its mark went.
struct DocumentMark {
  long long pid = 0;      // the save's process (0: its mark does not tell)
  int64_t written = 0;    // the file's last write, seconds since 1970
  // The file that save was to replace at the name (its device and inode),
  // as its mark records it.
  std::optional<FileIdentity> replaces;
};
// Clears the mark of an unfinished save from the file at `document`, the
// user's own, which has taken the document's name: it is the document.  A
// mark for this document that keeps the mode the file was to take with the
// name gives it that mode first.  Best effort; nothing when the file
// carries no mark.
std::optional<DocumentMark> clearDocumentMarkIn(int dir, const std::string& document);

}  // namespace stopped

}  // namespace platform
