// What a write stopped before it finished leaves beside its file: the other
// version's name a write on a disk without the swap gives, the finding and
// tidying of leftovers a plain write and the preferences leave, and the
// document's opening's side (keeping a save's whole new version and
// offering it).  The temporary and its mark are temporary_mark.h's, the
// record of a save in place writing_over.h's; the write itself
// (platform/safe_file.h) makes them all, and everything that reads them
// back is here.
//
// What a save that was stopped before it finished leaves beside the
// document: its temporary (with its mark, temporary_mark.h), and, stopped after its new
// file took the document's name, the document's previous version.  One that
// holds a whole new version is never thrown away as a leftover: the next
// opening of its document keeps it as a version of the document
// (safety_copy.h's CopyKind::WaitingVersion), and offers it.  Nothing found
// is left hidden in silence: what is not offered is put in sight or told
// once, where it lies, or removed where it holds only what the document
// holds.
#pragma once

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
#include "platform/safety_copy.h"
#include "platform/temporary_mark.h"
#include "platform/writing_over.h"

namespace platform {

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
// stopped_writes.h).  Every step in the folder held, no link followed.  Best effort.
void removeLeftoverTemporaries(const HeldFolder& folder, const std::string& fileName);
// The same for the document at `path`, its folder held first.
void removeLeftoverTemporaries(const std::string& path);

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
