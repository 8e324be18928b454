// Crash-safe writes (and, through file_reading.h, whole-file reads).  Every document, backup,
// preferences file and text file the program writes goes through
// writeFile: the bytes go to a temporary file in the target's folder, are
// flushed and synced, and only then put at the target's name, by the first
// way its disk can: a swap of the two names; else the file there first
// moved aside to its "(other version ...)" name (by a second name where the
// disk has hard links, or a rename that takes no taken name), and the new
// file given the name only while it is free.  The folder is held from the
// first look (held_folder.h): every step is made relative to it, and a
// folder on the way that another user has made a link is never followed.
// A crash, a full disk or a failing write never leaves a half-written file,
// and the old file survives any failure.
//
// The layers of a save, each calling only those below it: file_io (reading
// and writing whole, syncing, identities, the program's private files),
// known_file (the file known, held against the one at the path),
// safety_copy (the whole copy kept for a write in place), this file (the
// write, in four steps: see writeThrough), document_file (the open
// document's save, and what it knows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_reading.h"
#include "platform/held_folder.h"
#include "platform/known_file.h"
#include "platform/safety_copy.h"

namespace platform {

// The link a refused write found on its way (OthersLink, LinkToOthersFile,
// DanglingLink, NameNowLink, FolderNowLink), as describeWriteFailure tells
// it: the link (or folder), who made it (empty: the user), where it leads,
// and, for LinkToOthersFile, whose file that is.
struct LinkRefusal {
  std::string link, owner, leadsTo, fileOwner;
  // UnsafeCopyFolder: the folder refused for the safety copy (empty: told
  // as the copies' folder itself).
  std::string copyFolder;
  // TemporaryTaken: where the file that took the new file's place is kept
  // (`owner`: whose it is).  OwnersOnlyFolder: the folder is `link`, the
  // file's owner `owner`.
  std::string keptAs;
  // Any write: the file that stood at the name, where a failing step left
  // it under another name (its "(other version ...)" name), and the names
  // the write could not remove again (its temporary, the previous version
  // swapped out or under its other version's name), told after the reason.
  std::string previousAs;
  // TemporaryTaken: that file, swapped out to the temporary's name, was
  // replaced there too by another file renamed over it, and is gone.
  bool previousGone = false;
  std::vector<std::string> leftBehind;
};

struct WriteResult {
  WriteStatus status = WriteStatus::Failed;
  WriteFailure reason = WriteFailure::Other;
  // The file was (or, failing, was being) rewritten in place: no temporary
  // could be made, or the document has other names (hard links).
  bool inPlace = false;
  // A write that went through: the folder it was written into.
  FolderIdentity folder;
  // A save of the open document that succeeded: the file as written.  One
  // that failed part-way in place: the file as it now is, read back (its
  // path empty when it cannot be read).
  KnownFile written;
  WriteFailure whyInPlace = WriteFailure::None;  // why in place (HardLinks, or why no temporary)
  // In place, on a disk that keeps no mark on a file, where no record of the
  // save could be made beside it either: stopped part-way, with its whole
  // copy then lost with the data folder, the document would not be known
  // torn (writing_over.h, markWritingOver).
  bool stopUnknown = false;
  // Keep Both (WriteOver::keepAs): the file agreed to was kept aside, or
  // could not be (`reason` says why; nothing was written then).
  bool keptAside = false;
  bool asideFailed = false;
  // Kept aside: where (the name asked for, or the next free one where a
  // file or a link had taken it).
  std::string keptAs;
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
  // A save of the open document that went through while another program's
  // file, come in at its name at the very last moment, could not be put
  // back: where that file now is, beside the document.
  std::string othersKeptAs;
  // And what that is, where it is no regular file ("a symbolic link", "a
  // folder", "a pipe", "a socket", "a device"): empty for a file.
  std::string othersKind;
  // A write that went through: the file replaced had an access list (rights
  // for users and groups beyond its mode's three) that the new file could
  // not be given (or that could not be read): whoever it named may have
  // lost access.
  bool accessListLost = false;
  // And whom that list named, as they are told ("the user \"bob\"", "the
  // group \"audit\""): their rights are dropped, and the file's group
  // and everyone keep no more than the strictest of them
  // (AccessList::strictest).  Empty where not known.
  std::vector<std::string> accessListDropped;
  // A write that went through: the new file could not be put in the group
  // the file it replaced was in (or, new, the group its folder gives its
  // files): the user is no member of it, or the disk refused; and the file
  // gave that group more than it gives everyone: that group's name, whose
  // members may no longer open or save it.  Empty otherwise.
  std::string groupLost;
  // A write that went through: the new file at the name could not be given
  // the permissions it was to have, or still carries the mark the save put
  // on it while it was written, through neither its descriptor nor its
  // name; the next write of it tries again.
  bool notSettled = false;
  // A plain write (not of the open document): the whole new files that
  // writes of the same name stopped before they finished had left hidden
  // beside it, put in sight at this write's first look under the other
  // version's name (stopped_writes.h), where they now are: to be told once,
  // whatever became of this write.
  std::vector<std::string> stoppedWriteInSight;
  // Refused for a link on the way: which, whose, and where it leads; and the
  // names any write tells beside its reason (LinkRefusal::previousAs,
  // leftBehind: a save that went through may leave one too).
  LinkRefusal link;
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
  // Agreed only (Keep Both): the file agreed to is kept under this name (or
  // the next free one: WriteResult::keptAs) once the save is sure to go
  // through, the file itself, no copy: given the name just before the new
  // file takes its place where the disk gives second names, else moved
  // there by the step itself or just after it; nothing is written when it
  // cannot be.
  std::string keepAs;
  // Agreed only: the folder the file must lie in (a kept version put back:
  // the folder its document lay in when it was kept, SafetyCopy::folder);
  // another folder at its name is refused (FolderReplaced), never written
  // into.  None: the folder the document was last read or written in.
  FolderIdentity folder = {};
  // Agreed with keepAs only (Keep Both of a version kept for the document):
  // where the file agreed to has other names (hard links), the user's own,
  // each of which must go on showing the document, the version is written
  // into that file, as a save in place writes it (its safety copy kept and
  // the file marked while it is written), once a copy of what it holds is
  // kept under keepAs: every name then holds the version.  Where that
  // cannot be (the file may not be written, no safety copy can be kept),
  // the file itself is kept, as above, and its other names keep showing it.
  bool everyName = false;
  // With everyName: the kept version so written (SafetyCopy), where it is
  // one.  Written in place, it goes just before the first byte is written
  // over, once the write's own safety copy holds just its bytes: a stop
  // from then on leaves that copy alone to be offered, as for any save in
  // place, and no second offer of the same work.
  std::optional<SafetyCopy> version;
};

// Replaces the contents of `path` with `data`, or leaves the file exactly as
// it was.  The bytes go to a temporary file with a short name beside the
// target, made exclusively with the user's rights alone (0600).  Before any
// byte is written it is given the target's owner and group (where the
// process may set them) and the target's access list (its rights
// for users and groups beyond the mode's three; one that cannot be given is
// told, WriteResult::accessListLost, as is a group the file gave more than
// everyone that the user may not give, WriteResult::groupLost), and the
// owner's part of the target's mode; the group's and others' part waits
// until just before it takes the name, so that no one else can write it,
// nor read it, while it is written (and a temporary left by a killed save
// is one only the user could have made, temporary_mark.h).  A new file's mode is what the umask
// gives, the umask read without being set, in the group its folder gives
// (a set-group-id folder's, which some disks do not give a new file).  The
// temporary is then synced and put at the name (see above: a file that
// comes to the name, or over the temporary, meanwhile is kept whole, in
// sight).  A symbolic link at `path`
// is followed and its target replaced, but only a link of the user's own
// (or the system's) that leads to a file: a link that leads nowhere is
// refused (DanglingLink), as is another user's, at the name or at any
// folder on the way (OthersLink, naming it).  When no temporary can be made but the
// target exists and may be written, the target is rewritten in place and
// synced, with a whole copy of the new bytes kept in the user's data folder
// until it is done (and nothing written when no such copy can be kept;
// platform/safety_copy.h).  A file whose permissions allow no writing is
// refused.  A killed save's temporaries of the same file that hold no whole
// version (the program's own, proved by their mark, whose process no longer
// runs) are removed first; one that holds a whole version stays, for the
// document's next opening to offer (stopped_writes.h).  A file that a copy
// of the program holds open as its document
// (document_lock.h) is refused: OpenHere for this copy's own document,
// OpenElsewhere for another copy's.
// `folder`: the folder the name lay in when the user chose it (a print to a
// file): the write goes only into that very folder (FolderReplaced where
// another has taken its name since).
WriteResult writeFile(const std::string& path, std::string_view data, FolderIdentity folder = {});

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
// kept there, itself, once the last look finds it (asideFailed when it
// cannot be).  A document with other names (hard links) is written in
// place, so that every name holds the save; but not for names a save of it
// stopped part-way left (its other version's name given before a swap, a
// temporary's name given by a second link), which keep the file they name.  The file written over must be the one held, or,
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
// (Changed), or, where that cannot be, moved to a free name beside the
// document (othersKeptAs); Keep Both keeps the file swapped out, with no
// copy: given its promised name as a second name just before the swap
// (where the disk gives second names), so that a save stopped after the
// swap leaves it there, never under the temporary's hidden name alone, the
// hidden name removed after.
// The file swapped out is held open through the swap: where another file
// is renamed over the temporary's name it then has, its bytes are kept from
// that descriptor under a free other version's name (LinkRefusal::previousAs).
// `asKnown`: `expected` is the document's file as last read or written
// (not another file the user agreed to): only such a file, the user's own
// and with the names it had then, is ever written in place.
// `homeFolder`: the folder `home` lay in then (or a kept version's document,
// put back), held against the folder at its path now (FolderReplaced where
// another has its name; but see DocumentFile's: the user's own folder that
// holds the very file known is the document's again).
// `everyName` (with `keepAs`) and `version`: WriteOver's; the file written
// into is kept by a copy of its bytes (WriteResult::keptAs), made after the
// last look and before the first byte written over.
WriteResult writeDocumentFile(const std::string& path, std::string_view data, DocumentLock& held,
                              const KnownFile* expected, const std::string& keepAs, const std::string& home = {},
                              bool asKnown = false, FolderIdentity homeFolder = {}, bool everyName = false,
                              const SafetyCopy* version = nullptr);

// Copies the file at `from` (links followed) to the new file `to`, created
// for the copy alone: no link at `to` is followed and no file there taken
// (NameTaken).  It takes the permissions (and owner and group where the
// process may set them) of `from`, is copied in pieces, so that a file of
// any size needs no memory of its size, and synced.  With `mustHold`, the
// bytes copied must be that file's (its size and fingerprint): Changed
// otherwise.  On a failure nothing is left at `to`.
WriteResult copyFileExclusively(const std::string& from, const std::string& to,
                                const KnownFile* mustHold = nullptr);


// What a link has made of the open document's name `path` since the file
// was last read or written there as `home` (as it then resolved): nothing
// (None), a link has taken the name of the document's own file (AtName: a
// save replaces it, Keep Both moves it aside), or a link on the way there,
// or above its folder, now leads elsewhere (OnTheWay, Folder: no save
// follows it).  `link`, where given, is told which link that is.
enum class LinkSince { None, AtName, OnTheWay, Folder };
LinkSince linkSince(const std::string& path, const std::string& home, LinkRefusal* link = nullptr);

// Whether a write at `path`, a name the user chose, would follow a link it
// never follows (writeFile's rule, for files another part of the program
// writes, such as a print to a file): the reason, or nothing; `link`, where
// given, is told which link.
std::optional<WriteFailure> linkRefusal(const std::string& path, LinkRefusal* link = nullptr);

// The file at `path` (left part-written by a write of this run, see
// WriteResult::torn) is let go: its whole copy stays for the next open to
// offer, and no later write of this run removes it.
void letTornFileGo(const std::string& path);

// writeFile, for callers that only need the outcome.
WriteStatus writeFileSafely(const std::string& path, std::string_view data);

// The reason in words, to follow "because": "the disk is full"; a refusal
// for a link names it with `link`'s words.
std::string describeWriteFailure(WriteFailure reason, const LinkRefusal& link = {});
// The names a write could not remove again (LinkRefusal::leftBehind), in
// words: "a file of the save's own, "…", could not be removed, and stays".
std::string leftBehindWords(const std::vector<std::string>& names);
// The same for a write's result, with its own words.
std::string describeWriteFailure(const WriteResult& result);

}  // namespace platform
