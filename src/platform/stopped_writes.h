// What a write stopped before it finished leaves beside its file, and all
// the program knows of it: the temporary's name, the mark the temporary
// carries (and the proof that a file is the user's own unfinished save),
// the other version's name a write on a disk without the swap gives, the
// finding and tidying of leftovers a plain write and the preferences leave,
// and the document's opening's side (keeping a save's whole new version
// and offering it).  The write itself (platform/safe_file.h) makes them;
// everything that reads them back is here.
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
//
// What a save that was stopped before it finished leaves beside the
// document: its temporary (with its mark, above), and, stopped after its new
// file took the document's name, the document's previous version.  One that
// holds a whole new version is never thrown away as a leftover: the next
// opening of its document keeps it as a version of the document
// (safety_copy.h's CopyKind::WaitingVersion), and offers it.  Nothing found
// is left hidden in silence: what is not offered is put in sight or told
// once, where it lies, or removed where it holds only what the document
// holds.
#pragma once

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
#include "platform/safety_copy.h"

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



// Whether the save that made the temporary at `path`, whose name gives the
// process `pid`, has ended: told by the process's start and the computer's
// boot its mark keeps (a number given out again, by this boot or after a
// reboot, is not that process); where the mark keeps none, by a process of
// that number that started before the file was last written.
bool temporaryWriterGone(const std::string& path, long long pid);

// Removes it, only while `path` still leads to that very file.
void removeOwnTemporary(const std::string& path, const OwnTemporary& temp);

// A save that writes over the document in place (one with other names, or
// in a folder that takes no new file) marks the document itself while it
// writes: when it started, the document's file (its device, inode and
// birth, and its path `target`), and the hashes of the document's blocks as
// they were and as the save writes them (FileState::blocks, safety_copy.h),
// so that the next opening knows the file torn by a stopped save whatever
// became of the whole copy kept in the data folder.  On the file (an
// extended attribute) where its disk keeps one: it goes wherever the file
// goes, under every name it has.  Else in a record beside it (a file of its
// own, the user's alone, made in the folder open as `dir`, synced with its
// name before any byte is written over), which every disk keeps, and a copy
// of that record in a folder of the program's own, kept by the file's
// identity, so that a document moved to another folder since is still found
// by it.  Where neither the file nor its folder can keep it, nowhere but
// that copy (the save tells it: were it stopped part-way and its whole copy
// lost with the data folder, the document would not be known torn).  The
// marks go once the file is whole and synced.
struct WritingOverMarked {
  enum class Where { Nowhere, OnFile, Beside };
  Where where = Where::Nowhere;
  std::string record;  // Beside: the record's name in the folder
  FileIdentity recordId;
  std::string kept;  // the copy's name in the program's own folder (empty: none made)
  FileIdentity keptId;
};
WritingOverMarked markWritingOver(int fd, int dir, const std::string& target, const std::vector<uint64_t>& was,
                                  const std::vector<uint64_t>& becomes);
void unmarkWritingOver(int fd, int dir, const WritingOverMarked& marked);

// That mark as it reads, on the file or in a record (the one reader of
// them all), and its writer; nothing for a text of no form this version
// knows (the opening takes one on the file as torn, for all it tells, and
// leaves such a record as it is).  `file`: the document's device, inode and
// birth (bornNs; 0 where its disk does not tell).
struct WritingOverMark {
  int64_t started = 0;
  FileIdentity file;
  std::string was, becomes, document;
};
std::optional<WritingOverMark> writingOverMarkOf(std::string_view text);
std::string writingOverMarkText(const WritingOverMark& mark);

// What such a mark left on the document says of its bytes, as the document's
// opening reads it (keepFinishedLeftovers): the file as it was or as the
// save meant it (the save was stopped before its first byte, or after its
// last); or torn, part of each (`started`: when that save began, seconds
// since 1970).  The document's marks are found through the file itself,
// whatever name it is opened by: the one on it, the copy kept by its
// identity, and every record in its folder (whatever document name the
// record's own name gives) that names this very file, by its device, inode
// and birth; never by a name or a path.  The opening clears them all, and
// empties a record that has other names too (a snapshot of the folder made
// with hard links, `cp -al`), so that it tells nothing through them again.
// A record of another file is neither taken nor removed.
struct WritingOverLeft {
  bool torn = false;
  int64_t started = 0;
};

// When the file open as `fd` was made, in nanoseconds since 1970; 0 where
// the disk does not tell.
int64_t bornOf(int fd);
// The birth of the file named `name` in the folder open as `dir`, its link
// not followed; 0 where the disk does not tell it.
int64_t bornAt(int dir, const std::string& name);

// A free name beside the file `path` for another version of it, as the
// user finds it there: "Books 2021 (other version 2026-12-14 07.05.32).cx10"
// (the clock's now), with a number from 2 on where that is taken, cut to
// what its folder allows.
// `kind` (a thing that is no file at the name: "link", "folder", "pipe"):
// "Books 2021 (link put here 2026-12-14 07.05.32)", without the extension,
// so that it is never taken for a document.
std::string otherVersionName(const std::string& path, const std::string& kind = {});
// Whether `name` is an other version's name (otherVersionName, no `kind`)
// of the file named `fileName`.  The one reader of these names.
bool isOtherVersionName(const std::string& name, const std::string& fileName);

// The other version's name (otherVersionName) beside `path` that a save
// stopped between its two renames gave the document's file, on a disk that
// neither swaps two names nor gives a file a second one, to be told where
// the document's file went.  Told by the file its mark records as the one
// it was to replace, `replaced`: that very file (its device, inode, write
// time and birth), or where the folder was restored since, a copy of it
// with its write time.  Only where the mark records none (an earlier form),
// by the files' times: the one renamed there first once the save's new
// version was written (`written`, seconds since 1970), within the ten
// minutes a slow disk's sync may take.  Empty when there is none.
std::string otherVersionSetAside(const std::string& path, const std::optional<FileIdentity>& replaced,
                                 int64_t written);

// The most a leftover temporary is read of: no file the program writes is
// near this long.
inline constexpr size_t kLeftoverReadMax = size_t(1) << 30;

// Every name in the folder of `path` a temporary of a save of it whose
// process no longer runs would have, whatever it holds.
std::vector<std::string> leftoverTemporaryNames(const std::string& path);
struct LeftoverTemporary {
  std::string path;
  OwnTemporary temp;
};
// Removes the temporaries that saves of the file `fileName` in the folder
// held as `folder` stopped part-way left there, holding no whole version:
// those the program made for this very document, the user's own
// (ownTemporary), whose process no longer runs.  One that holds a whole
// version is the document's next opening's to offer (keepFinishedLeftovers,
// below).  Every step in the folder held, no link followed.  Best effort.
void removeLeftoverTemporaries(const HeldFolder& folder, const std::string& fileName);
// The same for the document at `path`, its folder held first.
void removeLeftoverTemporaries(const std::string& path);

// What writes of `path` stopped before they finished left beside it, whose
// processes have ended, tidied: the empty file a write on a disk without
// the swap makes at the other version's name before the file at the name
// goes aside, goes; a temporary's name left to the very file at the name
// goes; a temporary cut off while written, or holding just what stands at
// the name, goes; the file at the name, left with the write's mark, is
// given the mode the mark keeps and its mark cleared, and the file that
// write swapped off the name goes.  `Before`: a plain write's, before it
// looks at the name (a backup, an export, a printout: the next write to the
// same name tidies what the last one left), where a whole new file not at
// the name is put in sight under the other version's name.  `TakeBack`: a file the program
// only reads back (the preferences), at the start: where stopped writes
// left whole new files, the latest (told from what their marks record,
// never from times: cameBefore) takes the name, those before it go, and one
// whose order cannot be told is put in sight; the file the one taken back
// moved off the name to its other version's name goes, where it holds just
// what now stands at the name or is, by that write's mark, the very file it
// was to replace.  Every step relative to the folder held as `folder`
// (`path`: the file's path, its name in that folder), no link followed.
enum class StoppedWrites { Before, TakeBack };
struct StoppedWritesTidied {
  bool takenBack = false;  // TakeBack: a whole new file took the name
  // The whole files put in sight beside the name, where they are now: the
  // user is to be told of them, once.
  std::vector<std::string> putInSight;
};
StoppedWritesTidied tidyStoppedWrites(const HeldFolder& folder, const std::string& path, size_t maxBytes,
                                      StoppedWrites how);
// tidyStoppedWrites for the preferences, read back at the start, in the
// folder of `path` held.
StoppedWritesTidied takeStoppedWriteBack(const std::string& path, size_t maxBytes);

// A file found beside the document, not offered as a version, to be told
// once where it lies (`path`, where it is now).
struct LeftoverFound {
  enum class What {
    // The document as it was before a save that was stopped just after
    // its new version took the document's name (it holds that version).
    Previous,
    // Marked by a save of this document, the user's own, but others may
    // write it (or it has a second name): not provably the program's, put
    // in sight under another version's name.
    OpenToOthers,
    // Marked by a save of this document, another user's: left as it is.
    OthersFile,
    // No mark (copied by a tool that keeps none: cp -r, rsync -a, a plain
    // tar, a sync tool; or on a disk that keeps none), the user's own, at a
    // temporary's name of this document whose writer has ended: put in
    // sight under another version's name (left where it is, where the
    // temporaries' names cannot hold the document's whole name).
    Unmarked,
    // A whole version a save of the document at another place left
    // (`markedFor`), which still stands there: a copy of its folder's
    // files.  Never offered here; left where it lies.
    ThatDocumentsVersion,
    // A whole version marked for a document of this name elsewhere, gone
    // from there (`markedFor`), or by an earlier version that names none,
    // which what it holds does not show to be this document's (another
    // company's book of the same name and year): never offered; left where
    // it lies.
    NotThisBook,
  };
  What what = What::Previous;
  std::string path;
  // When it was last written, seconds since 1970.
  int64_t written = 0;
  // The document's file its save was to replace, as the mark it carries
  // records it (OpenToOthers, OthersFile).
  std::optional<FileIdentity> replaced;
  // ThatDocumentsVersion, NotThisBook: the document its mark names.
  std::string markedFor;
};

struct Leftovers {
  // The versions that could not be kept, offered from where they are
  // (SafetyCopy::leftAt), the newest first.
  std::vector<SafetyCopy> notKept;
  std::vector<LeftoverFound> found;
  // A save in place was stopped part-way: the document is torn, part as
  // that save wrote it, part as it was (WritingOverLeft, above;
  // its mark cleared).
  std::optional<WritingOverLeft> tornInPlace;
};

// Whether `version` may be a version of the document that holds `document`
// now (the same book): asked of a temporary an earlier version of the
// program marked, whose mark names no document.
using SameDocument = std::function<bool(std::string_view version, std::string_view document)>;

// Before the document `path` is offered what it lacks, with its lock held.
// Its folder is held once, and every step below is made in it, no link
// followed.  The empty files writes on a disk without the swap make at the
// other version's name and were stopped before the document went aside to
// them (the user's own, one name, nothing in them) go.
// The file at the document's name is the document: a mark of a save's left
// on it is cleared (the mode it keeps given first), a temporary's name that
// leads to it goes (the document keeps its own), and the file that save
// moved off the name, where it is still beside it, is found (told as
// Previous, put in sight where it lies under a temporary's name, removed
// where it holds what the document holds).
// Every temporary a save of `path` stopped part-way left that holds a whole
// new version (at most `maxBytes` long) becomes a version of the document,
// kept for its offer, and goes; one holding what the file holds, or a
// version kept already, goes without a word; one cut off while written goes.
// One that cannot be kept (a full disk) stays as it is, and is offered from
// there.  One an earlier version marked is taken only where
// `sameDocument` finds it a version of the document there.  One marked for
// this document that is not provably the program's is found (OpenToOthers,
// OthersFile), once.
// A version is taken only for its own book: where the file at the name
// holds what its save was to replace (the fingerprint its mark recorded
// before a byte was written) or the version itself, or where no file
// stands at the name; never by the path its mark names or the file's
// identity.  One whose mark names the document in another folder (the
// folder renamed, moved, or copied) is taken only where no document stands
// at that place any more.  Any other is found (ThatDocumentsVersion,
// NotThisBook), told once where it lies, and never offered.  A whole file with no mark at a temporary's name of this document
// is never left hidden: it is put in sight and found (Unmarked).
Leftovers keepFinishedLeftovers(const std::string& path, size_t maxBytes, const SameDocument& sameDocument);

}  // namespace platform
