// What the user is told when a document cannot be saved or opened: the
// file's name and the reason, in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/safe_file.h"

namespace CXM {

// The file's name (no folder) in quotation marks, as every message names it.
std::string quotedfilename(const std::string& path);
// What the progress box says while a file takes its time: the open
// document's file read to check it, read at the open, saved (kept beside the
// other version that stood at its name, when `keepingother`), a backup copy
// saved.
std::string checkingcaption(const std::string& path);
std::string readingcaption(const std::string& path);
std::string savingcaption(const std::string& path, bool keepingother, bool backup);
// "1 entry", "36 entries".
std::string entriestext(int64_t n);
// What tells two versions apart by their entries, in one sentence: each
// named in lower case ("your version"), with the entries it holds that the
// other does not: "Your version holds 2 entries that the file on disk does
// not, and the file on disk holds 1 that your version does not."
std::string entriesapartline(const std::string& first, int64_t onlyfirst, const std::string& second,
                             int64_t onlysecond);

// Said at the main window's list where a command left a file alone: the month
// export over the open document's own name, a document to open while one is
// open.
std::string exportrefusedsign(const std::string& path);
std::string anotheropensign(const std::string& path);
// The sign shown when `path` is handed over while a box stands.
std::string boxstandssign(const std::string& path);

// The message after a failed save of `path` (a backup copy when `backup`).
// A file whose own permissions forbid writing gets the locked-or-read-only
// wording; every other reason is named as it is.  With a document open its
// changes stay in memory, which the message says.  A link refused is named
// with `link`'s words (the write's own, platform::WriteResult::link).
std::string savefailedmessage(const std::string& path, platform::WriteFailure reason, bool backup,
                              bool documentopen, const platform::LinkRefusal& link = {});

// The message after a failed save of the open document `path` whose file is
// left part-written (platform::WriteResult::torn): the file is incomplete,
// and the whole copy `copy` is kept.
std::string tornsavemessage(const std::string& path, platform::WriteFailure reason,
                            const std::string& copy);

// The question before the open document is left while its file is left
// part-written and the save tried again failed for `reason`.  It names the
// answers kKeepOpen and kBackUpFirst and, when the whole copy holds every
// change (`copyholds`), kKeepCopy, which leaves the document with the copy
// kept for the next open; no answer drops the changes.
std::string tornleavingquestion(const std::string& path, platform::WriteFailure reason,
                                const std::string& copy, bool copyholds);
inline constexpr const char* kKeepCopy = "Keep Copy";

// After File > Backup in Locked Mode: the copy `backup` was made, with the
// changes the document's file `path` does not take; or it was refused, as
// the document's own file.
std::string lockedbackupmessage(const std::string& backup, const std::string& path);
std::string lockedbackuprefusedmessage(const std::string& backup);

// The question before the open document is left while a change of it is in
// memory only: `path` could not be written for `reason` (`lockedbyprogram`:
// the document is in the Locked Mode the program put it in, as it could not
// hold the file).  What keeping it open then does fits the reason: where
// something the user can wait for or do lets the file take the change
// (space on the disk, the disk back...), the question says what; where
// nothing does, it says so.  Changed: the document is in Locked Mode and
// its file was changed on disk by another program.  It names the answers
// kKeepOpen, kBackUpFirst and kDropChanges.
std::string unsavedchangesquestion(const std::string& path, platform::WriteFailure reason,
                                   bool lockedbyprogram = false);
// Leaving while a backup copy holds every change no save wrote: says
// where they are and why the file lacks them; it names the answers
// kKeepOpen and kCloseDocument.
std::string backedupchangesquestion(const std::string& path, platform::WriteFailure reason,
                                    const std::string& backup);
inline constexpr const char* kCloseDocument = "Close";
inline constexpr const char* kKeepOpen = "Keep Open";
inline constexpr const char* kBackUpFirst = "Back Up...";
inline constexpr const char* kDropChanges = "Drop Changes";
// The command that saves the open document again (beside the padlock).
inline constexpr const char* kSaveAgainCommand = "Save Again";

// What lets the file take a change whose save failed for `reason`, to follow
// "once" ("there is space on the disk again"); empty where waiting or the
// user's doing will not (a disk that refuses a step of the save, a name too
// long...).
std::string whatletsthesavepass(platform::WriteFailure reason);

// The unlock question in the Locked Mode the program put the document in
// itself, as it could not hold its file for `reason`, once changes were
// made in it.  Its answers are those of the user's own Locked Mode: Revert
// Changes, Save Changes, Cancel.
std::string lostholdunlockquestion(platform::WriteFailure reason);

// True for the reasons a save of the open document fails when its file is
// no longer (or cannot be) held against other copies of the program.
bool lostholdreason(platform::WriteFailure reason);

// The message after such a save: the document goes into Locked Mode in this
// copy, so that nothing is written to a file it does not hold.
std::string lostholdmessage(const std::string& path, platform::WriteFailure reason);

// The message after opening a document that cannot be held against other
// copies: it is shown in Locked Mode.
std::string openedunheldmessage(const std::string& path);
// The same where another program's lock (no copy's, held by `holder` as
// DocumentLock::othersLock tells it) keeps the program's own off it.
std::string openedotherslockmessage(const std::string& path, const std::string& holder);

// What one version of a document holds, as a question names it: the record
// in memory, or a file.
struct VersionFacts {
  enum class Kind { Document, Missing, Unreadable, NotDocument, OldVersion, TooShort, Damaged };
  Kind kind = Kind::Document;
  int64_t entries = 0;     // a Document's used entries, in all twelve months
  int oldversion = 0;      // an OldVersion's: 7, 8 or 9
  bool longer = false;     // a Document file with bytes past the record
  int64_t modifiedNs = 0;  // the file's modification time, nanoseconds since 1970 (0: unknown)
  // A Document held against another version: the entries it holds that the
  // other does not, and those the other holds that it does not (-1: not held
  // against one).
  int64_t notinother = -1, notinthis = -1;
};

// Your version of the open document, in memory, and the file at its path
// now, when the file is no longer the one last read or written: so that the
// user can tell which is newer.
struct TwoVersions {
  int64_t mine = 0;                // the entries in memory
  int64_t minefileNs = 0;          // the file as last read or written: its modification time
  bool minesaved = false;          // last written by this program (else only read)
  bool minechangedsince = false;   // memory holds changes no save wrote
  VersionFacts theirs;             // the file now (Missing when it is gone)
};

// Memory holds only what was read from the file since changed: no save of
// this program's wrote it and nothing was changed since.  Leaving may then
// let the version shown go, once the user says so.
inline bool onlyread(const TwoVersions& v) { return !v.minesaved && !v.minechangedsince; }

// The two versions in a few lines: entries and dates of each, and which
// date is the later.
std::string versionslines(const TwoVersions& versions);

// When the file at the document's path is found changed: at a save (which
// has written nothing), when the program comes back to the front, or as the
// document is left.
enum class Asked { AtSave, AtFront, AtLeaving };

// The question when the file at the document's path is not the one last
// read or written (`change`: rewritten or replaced; the other file would be
// kept as `aside`).  Its answers are kKeepBoth, kSaveAs and kNotNow, or, as
// the document is left, kKeepOpen, kKeepBoth and kSaveAs (kCloseAnyway in
// place of kSaveAs for a document only read: see onlyread).
std::string changedfilequestion(const std::string& path, platform::FileChange change,
                                const std::string& aside, const TwoVersions& versions,
                                Asked at = Asked::AtSave);
// The same when the file is gone: kNotNow, kSaveAs and kSaveAgain, or, as
// the document is left, kKeepOpen, kSaveAs and kSaveAgain.
std::string gonefilequestion(const std::string& path, const TwoVersions& versions,
                             Asked at = Asked::AtSave);
inline constexpr const char* kKeepBoth = "Keep Both";
// What Keep Both does, to follow "to": saves `version` ("your version") as
// the document `path` and keeps the file there as it is now as `aside`.
std::string keepbothwords(const std::string& version, const std::string& path, const std::string& aside);
inline constexpr const char* kSaveAs = "Save As...";
inline constexpr const char* kNotNow = "Not Now";
inline constexpr const char* kSaveAgain = "Save Again";
inline constexpr const char* kCloseAnyway = "Close Anyway";

// When the program comes back to the front and finds the file changed while
// the document holds no change of the user's since it was opened: kNotNow
// (go on with the version shown) or kOpenAgain (show the file as it is now).
std::string openagainquestion(const std::string& path, platform::FileChange change,
                              const TwoVersions& versions);
inline constexpr const char* kOpenAgain = "Open Again";

// When the document's file cannot be read to check how it stands (an
// input/output error, no permission): it cannot be saved until it can.
std::string uncheckedfilemessage(const std::string& path, platform::WriteFailure reason);

// The same while the document is in Locked Mode, which writes nothing: your
// version is kept in memory only, and how to keep it.
std::string lockedchangedmessage(const std::string& path, platform::FileChange change,
                                 const TwoVersions& versions);
// A save went through while another program's file came in at the last
// moment and could not be put back: where that file is kept.
// `kind`: what it is where it is no file ("a symbolic link", "a folder":
// WriteResult::othersKind).
std::string otherskeptmessage(const std::string& path, const std::string& kept, const std::string& kind = {});
// A save that went through, and left a name of its own it could not remove
// (WriteResult's link.leftBehind).
std::string leftbehindmessage(const std::string& path, const std::vector<std::string>& left);
// Writes of `path` (a backup, an export, a printout, the preferences) that
// were stopped before they finished had left whole new versions of it
// hidden beside it, which nothing tells apart from the file there: where
// they now are, in sight (WriteResult::stoppedWriteInSight).  Told by
// tellstoppedwrite (document/plain_write.h) alone.
std::string stoppedwritemessage(const std::string& path, const std::vector<std::string>& inSight);
// A write that went through, over a file whose access list (its rights for
// users and groups beyond its owner's, its group's and everyone's) the new
// file could not be given (WriteResult::accessListLost); `dropped`, whom it
// named (WriteResult::accessListDropped).
std::string accesslistlostmessage(const std::string& path, const std::vector<std::string>& dropped);
// A write that went through, whose new file could not be put in the group
// `group` it is shared with (the file's, or a new file's folder's), which
// had rights beyond everyone's (WriteResult::groupLost).
std::string grouplostmessage(const std::string& path, const std::string& group);
// A write that went through, whose new file could not be given its
// permissions or cleared of the save's mark (WriteResult::notSettled).
std::string notsettledmessage(const std::string& path);
// Keep Both went through, but a file or a link had come in meanwhile at the
// name the question gave the other file (`promised`): where it is kept.
std::string keptelsewheremessage(const std::string& path, const std::string& promised, const std::string& kept);
// When the other file could not be kept beside the document as `aside`:
// nothing was written.
std::string setasidefailedmessage(const std::string& path, const std::string& aside,
                                  platform::WriteFailure reason);
// When the name chosen for the user's version at kSaveAs is the document's
// own file, which the question keeps as it is.
std::string ownfilerefusedmessage(const std::string& path);

// Your version, to be saved under a name the user chose (`target`) instead
// of the document's own file, could not be written there for `reason`:
// nothing was written, and another name may be chosen.
std::string versionnotsavedmessage(const std::string& target, platform::WriteFailure reason);

// The question before a file longer than a document (`size` bytes) is
// opened: only its first bytes are the document, and the rest is not kept
// once the document is saved.  Its answers are kCancelOpen (the default)
// and kOpenAnyway.
std::string longerfilequestion(const std::string& path, int64_t size);
inline constexpr const char* kCancelOpen = "Cancel";
inline constexpr const char* kOpenAnyway = "Open";

// The message after a failed write of a converted document.
// The open document's save refused because another folder has taken the
// name of the document's folder (WriteFailure::FolderReplaced): asked in a
// box of its own, whose answers are kNotNow (the default) and kSaveAs.
std::string folderreplacedquestion(const std::string& path, const platform::LinkRefusal& link);
std::string convertsavefailedmessage(const std::string& path, platform::WriteFailure reason);

// Why a file was not opened as a document.
enum class OpenRefusal {
  Missing,       // no file of that name
  Folder,        // a folder
  NotRegular,    // a pipe, a device or a socket
  NoPermission,  // may not be read
  Unreadable,    // an input/output error while reading
  Empty,         // no bytes at all
  NotDocument,   // no version this program knows
  OldVersion,    // a document of version 7, 8 or 9: to be converted first
  TooShort,      // a current document cut short
  UndatedYear,   // a current document whose fiscal year the calendar cannot date
  AlreadyOpen,   // another copy of the program has it open
};

// The refusal as a message naming the file.  `oldversion` is 7, 8 or 9 for
// OldVersion.
std::string openrefusedmessage(const std::string& path, OpenRefusal why, int oldversion = 0);

// The refusal of a file that is damaged: `why` says what is wrong with it
// ("it is damaged: " + why + ".").
std::string damagedmessage(const std::string& path, const std::string& why);

// What the repair on open set right in the document `path`, in one message:
// "The file "X.cx10" held values Vazoduzaz Ave never writes, which were set
// right: " and the mends, joined by commas.
std::string mendedmessage(const std::string& path, const std::vector<std::string>& mended);

// The document `path` torn by a save stopped while it wrote over it in place
// (begun `started`; 0: not known), with no whole copy of that save's left to
// put back: what may be missing, and the mends, where there are any.
std::string tornbysavemessage(const std::string& path, int64_t started, const std::vector<std::string>& mended);

// A file that could not be read at all (import, any text file).
std::string readfailedmessage(const std::string& path, platform::ReadStatus status);

// Classifies bytes that failed the checks of a current document.
OpenRefusal classifyrefuseddocument(int32_t version, size_t length, int& oldversion);

}  // namespace CXM
