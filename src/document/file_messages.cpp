/*
 * Turns the outcome of opening, saving, checking and closing a document into the sentences and
 * questions shown to the user. Callers pass a path with a reason, a kind of change or the facts of
 * two versions, and get back finished text; small helpers supply clauses that several messages
 * share, so their leading spaces and missing full stops matter. Nothing is stored here, but two
 * pieces of platform state colour the wording: whether a waiting version is kept for the next
 * start, and which document file is known. A few functions decide instead of wording, sorting a
 * refused file or a failure into the kind that the messages are chosen by.
 */
#include "document/file_messages.h"

#include <cctype>

#include "document/calendar.h"
#include "document/cxm.h"
#include "platform/dateformat.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"

namespace CXM {

namespace {

// Gives a clause that fits after "because". ReadOnlyFile gets its own words here; other reasons
// pass straight to platform::describeWriteFailure. savefailedmessage does not come through here,
// since it gives a read-only file a sentence of its own.
std::string whywritingfailed(platform::WriteFailure reason) {
  return reason == platform::WriteFailure::ReadOnlyFile ? "it is a Locked or Read-Only File"
                                                        : platform::describeWriteFailure(reason);
}

// Starts with a space and stops without a full stop, because both callers carry the sentence on:
// tornsavemessage with ", and stays there", tornleavingquestion with a semicolon. The copy is
// named as passed in, not cut to its file name, so the user can find it.
std::string wholecopykept(const std::string& copy) {
  return " A whole copy of the document as it was being saved is kept as \"" + copy + "\"";
}

// Where the user's changes are after a failed save of the open document,
// and what lets the file take them.
// Where changes no save wrote are: in memory, and, once the program keeps
// the open document's version for the next start (platform/safety_copy.h),
// in that copy too.
std::string onlyinmemory() {
  // Asked afresh at each call, so the same failure can read differently later in a session. The
  // result is a bare clause that must fit after "are", "is" or a comma and before a full stop or
  // colon; keep both forms that way.
  return platform::waitingVersionKept()
             ? "kept in memory (and, should Vazoduzaz Ave end first, offered back from a copy in your data folder)"
             : "kept only in memory";
}

// Advice after a failed save, split by whether whatletsthesavepass knows a way out. DiskFull gives
// "... once there is space on the disk again."; a reason without a remedy sends the user to a
// backup copy instead, as a retry is not expected to help.
std::string keptafter(platform::WriteFailure reason) {
  const std::string once = whatletsthesavepass(reason);
  if (once.empty())
    return " Your changes are " + onlyinmemory() + ": as things stand this file cannot take them, so "
           "keep them in a backup copy with File > Backup Vazoduzaz Ave data...";
  return std::string(" Your changes are kept in memory, and are saved with your next change (or with '") +
         kSaveAgainCommand + "', beside the padlock) once " + once + ".";
}

// "Click 'Keep Open'" and what keeping the document open does for changes
// that a save could not write for `reason`.
std::string keepopenclause(platform::WriteFailure reason, bool lockedbyprogram) {
  // Shared opening of the four wordings below. It has no closing punctuation, so each return adds
  // its own.
  const std::string click = std::string("Click '") + kKeepOpen + "' to keep the document open with your changes";
  // Tested before the remedy is looked up: whatletsthesavepass has nothing for CannotLock, so the
  // general "cannot take them" wording would be used and the padlock would go unmentioned.
  if (lockedbyprogram && reason == platform::WriteFailure::CannotLock)
    return click +
           ", " + onlyinmemory() + ". Unlocking the document (click the padlock) tries to save them again, "
           "but a disk that cannot lock files never takes them: back them up to keep them.";
  const std::string once = whatletsthesavepass(reason);
  if (once.empty())
    return click + ", " + onlyinmemory() + ": as things stand this file cannot take them, so back them up "
                   "to keep them.";
  // In Locked Mode the way to save is to unlock, so the save-again command is named only in the
  // wording after this one, for a document that is not locked by the program.
  if (lockedbyprogram)
    return click + "; once " + once + ", unlock the document (click the padlock) to save them.";
  return click + "; once " + once + ", click '" + kSaveAgainCommand +
         "' (beside the padlock) or make another change to save them.";
}

// How the file at the document's path differs from the one last read or
// written.
std::string howitchanged(platform::FileChange change) {
  // Each answer is a clause without a full stop, since changedsince and openagainquestion both add
  // their own after it.
  switch (change) {
    case platform::FileChange::Rewritten: return "another program has written over it";
    case platform::FileChange::Gone:
      return "it is no longer where Vazoduzaz Ave opened it (it was moved, renamed or deleted, or its "
             "disk was taken away)";
    // Also catches any value later added to FileChange. A new kind needs its own case here, or the
    // user is told that another file has taken the document's place.
    default:
      return "another file has taken its place (another program put it there, or its disk was taken "
             "away and put back with other contents)";
  }
}

// What a link that has appeared at the document's name, or on the way
// there, is: whose it is, where it leads, and what a save does with it.
std::string linknote(const std::string& path) {
  // There may be no known document file, in which case an empty path stands for it. The details in
  // link are read only once LinkSince::None has been ruled out.
  const auto& known = platform::documentFile().known();
  platform::LinkRefusal link;
  const platform::LinkSince since = platform::linkSince(path, known ? known->path : std::string(), &link);
  // Nothing to tell gives an empty string, so callers can append the result without testing it.
  // The other returns begin with a space for the same reason.
  if (since == platform::LinkSince::None) return {};
  // An empty owner is worded as the user's own link; otherwise the owner's name is shown.
  const std::string whose = link.owner.empty() ? "you made" : "the user " + link.owner + " made";
  // A link at the document's own name needs no further naming, as the message has just named the
  // file. One elsewhere on the path is quoted from link.link, because the user could not tell
  // otherwise which part of the path is meant.
  if (since == platform::LinkSince::AtName)
    return " Its name is now a symbolic link that " + whose + ", leading to \"" + link.leadsTo +
           "\": no save writes through it, and the file it leads to stays as it is.";
  return " \"" + link.link + "\" is now a symbolic link that " + whose + ", leading to \"" + link.leadsTo +
         "\", not where it led when the document was opened: no save writes through it.";
}

// Ends with a full stop and no space after it, so whatever follows must bring its own space or
// paragraph break, as linknote and the callers' sentences do.
std::string changedsince(const std::string& path, platform::FileChange change) {
  return "The Vazoduzaz Ave document " + quotedfilename(path) +
         " has changed on disk since Vazoduzaz Ave last read or wrote it: " + howitchanged(change) + ".";
}

// Each choice starts a paragraph of its own: the two carriage returns come first, so the text
// before it should end its sentence without a break. The words passed as what carry the closing
// full stop themselves.
std::string click(const char* button, const std::string& what) {
  return std::string("\r\rClick '") + button + "' " + what;
}

// A file's time as every question names a moment ("5/2/21 at 14:03"); empty
// for an unknown time.
std::string filetime(int64_t ns) { return ns <= 0 ? "" : platform::momentText(ns / 1000000000); }

// A noun phrase for what was found on disk, placed after a colon by versionslines. Only a readable
// document has a count of entries; the other kinds say what is there instead. versionslines
// returns before asking about a Missing file.
std::string whatitholds(const VersionFacts& facts) {
  using Kind = VersionFacts::Kind;
  switch (facts.kind) {
    case Kind::Document: return entriestext(facts.entries);
    case Kind::Missing: return "no file";
    case Kind::Unreadable: return "a file that could not be read";
    case Kind::NotDocument: return "not a Vazoduzaz Ave document";
    case Kind::OldVersion: return "a Vazoduzaz Ave v" + std::to_string(facts.oldversion) + " document";
    case Kind::TooShort: return "a damaged document, shorter than a Vazoduzaz Ave document";
    case Kind::Damaged: return "a damaged document";
  }
  // Reached only for a value outside the listed kinds. The switch has no default, so compilers
  // that warn about unhandled enum values can point here when a kind is added.
  return "";
}

// A count of bytes with its thousands grouped: "104,400,000".
std::string groupeddigits(int64_t n) {
  // The magnitude is taken in unsigned arithmetic because negating the lowest int64_t overflows. 0
  // - uint64_t(n) wraps to the right value even there: 9223372036854775808. The sign is put back
  // separately so that it does not count as a digit.
  const std::string digits = std::to_string(n < 0 ? 0 - uint64_t(n) : uint64_t(n));
  std::string grouped = n < 0 ? "-" : "";
  for (size_t at = 0; at < digits.size(); ++at) {
    // A comma goes in wherever the digits still to come, this one included, are a multiple of
    // three. For 1234567 that is at 1 (six left) and at 4 (three left), giving "1,234,567". The
    // test for at > 0 keeps 100000 from starting with a comma.
    if (at > 0 && (digits.size() - at) % 3 == 0) grouped += ',';
    grouped += digits[at];
  }
  return grouped;
}

// Stops after "because " so that a lower-case reason can follow directly. openrefusedmessage and
// damagedmessage both build on it, which keeps their openings alike.
std::string refusedstart(const std::string& path) {
  return "The file " + quotedfilename(path) + " cannot be opened because ";
}

}  // namespace

// onlyfirst counts the entries that first has and second lacks, and onlysecond the reverse; they
// are not totals. Names are passed in lower case and capitalised where they open the sentence.
// With "your version", 2, "the file on disk", 1 it gives "Your version holds 2 entries that the
// file on disk does not, and the file on disk holds 1 that your version does not."
std::string entriesapartline(const std::string& first, int64_t onlyfirst, const std::string& second,
                             int64_t onlysecond) {
  if (onlyfirst == 0 && onlysecond == 0) return "Both hold the same entries.";
  const auto capital = [](std::string words) {
    // Without the cast, a byte above 127 could reach toupper as a negative int, which is
    // undefined. An empty name is left alone, since it has no first character to change.
    if (!words.empty()) words[0] = char(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
  };
  // When only the second side has extra entries the sentence starts with that side, so the user is
  // not told that something holds "0 entries".
  if (onlyfirst == 0) return capital(second) + " holds " + entriestext(onlysecond) + " that " + first + " does not.";
  std::string line = capital(first) + " holds " + entriestext(onlyfirst) + " that " + second + " does not";
  // onlyfirst is not zero by now, so this adds the other half only where both sides differ. The
  // count stands without "entries" because the first half has just said the word.
  if (onlysecond > 0) line += ", and " + second + " holds " + std::to_string(onlysecond) + " that " + first + " does not";
  return line + ".";
}

// Only exactly 1 takes the singular, so zero reads "0 entries".
std::string entriestext(int64_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// Shows the name without its folder, so two files of the same name in different folders look
// alike. Messages that have to say where a kept copy lies quote the path as they were given it
// instead.
std::string quotedfilename(const std::string& path) {
  return "\"" + platform::fileNameOf(path) + "\"";
}

std::string checkingcaption(const std::string& path) { return "Checking " + quotedfilename(path) + " on disk..."; }

std::string readingcaption(const std::string& path) { return "Reading " + quotedfilename(path) + "..."; }

// keepingother is tested first and wins: the backup flag then has no effect on the caption.
std::string savingcaption(const std::string& path, bool keepingother, bool backup) {
  if (keepingother) return "Keeping the other version of " + quotedfilename(path) + " and saving yours...";
  return (backup ? "Saving the backup copy " : "Saving ") + quotedfilename(path) + "...";
}

// This and the two signs after it are short notices without a closing full stop, unlike the full
// messages further down.
std::string exportrefusedsign(const std::string& path) {
  return "Not exported: " + quotedfilename(path) + " is the open document's name";
}

std::string anotheropensign(const std::string& path) {
  return "Not opened: close this document first to open " + quotedfilename(path);
}

std::string boxstandssign(const std::string& path) {
  return "Not opened: answer the box in front first, then open " + quotedfilename(path);
}

// The cases are taken in order: a backup, a read-only file, then any other reason. For a backup,
// documentopen is ignored, because a failed copy leaves the document's own state as it was and
// there is nothing to say about kept changes. The link details matter only where
// describeWriteFailure is called.
std::string savefailedmessage(const std::string& path, platform::WriteFailure reason, bool backup,
                              bool documentopen, const platform::LinkRefusal& link) {
  if (backup) {
    return "Error trying to save the backup copy " + quotedfilename(path) + " because " +
           platform::describeWriteFailure(reason, link) + ". No backup was made.";
  }
  const std::string what = documentopen ? "Error trying to save the currently open Vazoduzaz Ave document "
                                        : "Error trying to save the Vazoduzaz Ave document ";
  // Changes can be kept in memory only if a document is open, so otherwise this stays empty. When
  // filled it begins with a space and can follow either ending below.
  const std::string kept = documentopen ? keptafter(reason) : "";
  // Read-only gets an instruction in a sentence of its own in place of "because", so the link
  // details are not used here.
  if (reason == platform::WriteFailure::ReadOnlyFile) {
    return what + quotedfilename(path) +
           ". Please check that you are not trying to modify a Locked or Read-Only File." + kept;
  }
  return what + quotedfilename(path) + " because " + platform::describeWriteFailure(reason, link) + "." + kept;
}

// The reason is fixed, so the caller passes only the link details. The advice is written out here
// and not taken from keptafter, which knows no remedy for FolderReplaced and would send the user
// to the backup command instead of the two buttons offered.
std::string folderreplacedquestion(const std::string& path, const platform::LinkRefusal& link) {
  return "Error trying to save the currently open Vazoduzaz Ave document " + quotedfilename(path) + " because " +
         platform::describeWriteFailure(platform::WriteFailure::FolderReplaced, link) +
         ". Nothing was written there. Your changes are " + onlyinmemory() + ". Click '" + kSaveAs +
         "' to save your version under a name you choose, in a folder you choose; or '" + kNotNow +
         "' to keep it as it is for now: you are asked about it again before the document is closed.";
}

// Each answer is a condition that fits after "once". An empty answer has a meaning of its own:
// keptafter and keepopenclause then stop promising a later save and advise a backup. Giving a
// reason a case here therefore changes the advice in both places.
std::string whatletsthesavepass(platform::WriteFailure reason) {
  using W = platform::WriteFailure;
  switch (reason) {
    case W::DiskFull: return "there is space on the disk again";
    case W::NoPermission: return "you may write to the file and its folder";
    case W::ReadOnlyFile: return "the file is no longer locked or read-only";
    case W::ReadOnlyDisk: return "the disk may be written to";
    case W::NoFolder: return "its folder is back";
    case W::DiskGone: return "its disk is back";
    case W::InputOutput: return "the disk works again";
    case W::OpenElsewhere: return "the document is closed in the other copy of Vazoduzaz Ave";
    case W::InUse: return "the file is no longer in use";
    case W::TemporaryTaken: return "no other file is put in the place of the new one";
    // CannotLock, Changed and FolderReplaced end up here. Waiting for the disk or the file does
    // not settle them, and other functions in this file have separate wordings for them.
    default: return "";
  }
}

std::string unsavedchangesquestion(const std::string& path, platform::WriteFailure reason,
                                   bool lockedbyprogram) {
  // Built once because both wordings below offer it. It stands between keeping the document open
  // and dropping the changes, so the choice that loses work comes last.
  const std::string backup = click(kBackUpFirst,
                                   "to save the document with your changes as a backup copy in another "
                                   "file, then close it.");
  // This text states that the document is in Locked Mode without looking at lockedbyprogram, so
  // pass Changed only when that is so. It needs its own wording because the file was not merely
  // unwritable: two versions now exist, and unlocking leads to the choice between them.
  if (reason == platform::WriteFailure::Changed)
    return "Your version of the Vazoduzaz Ave document " + quotedfilename(path) +
           " is not in its file: the file on disk is no longer the one Vazoduzaz Ave last read or wrote "
           "(another program has changed, replaced or removed it), and the document is in Locked Mode, "
           "which writes nothing. Your version is " + onlyinmemory() + ", and is lost if the document is "
           "closed now." +
           click(kKeepOpen, std::string("to keep the document open; unlock it (click the padlock) and click '") +
                                kSaveAgainCommand + "' to choose what becomes of both versions.") +
           backup + click(kDropChanges, "to close the document without your version; the file stays as it is now.");
  // lockedbyprogram matters only inside keepopenclause, where it decides whether the user is told
  // to unlock the document or to save again. whywritingfailed supplies the reason, so a read-only
  // file still reads properly after "because".
  return "Your latest changes to the Vazoduzaz Ave document " + quotedfilename(path) +
         " are not saved: the file could not be written because " + whywritingfailed(reason) +
         ". They are " + onlyinmemory() + ", and are lost if the document is closed now.\r\r" +
         keepopenclause(reason, lockedbyprogram) + backup +
         click(kDropChanges, "to close the document without them.");
}

// The text promises that the backup holds every change, and nothing here checks it. Ask this only
// if no change was made after the backup; otherwise unsavedchangesquestion is the right one, as it
// warns of loss and offers a backup.
std::string backedupchangesquestion(const std::string& path, platform::WriteFailure reason,
                                   const std::string& backup) {
  return "Your latest changes to the Vazoduzaz Ave document " + quotedfilename(path) +
         " are not in its file, which could not be written because " + whywritingfailed(reason) +
         ". Every one of them is in the backup copy \"" + backup + "\" you saved." +
         click(kKeepOpen, "to keep the document open with your changes.") +
         click(kCloseDocument, "to close the document; your changes stay in the backup copy, and the file stays "
                               "as it is.");
}

// The three button names are written out in the text instead of coming from constants, so a button
// renamed elsewhere must be renamed here too.
std::string lostholdunlockquestion(platform::WriteFailure reason) {
  return "Changes were made while the document was in Locked Mode, which Vazoduzaz Ave put it in "
         "because " + platform::describeWriteFailure(reason) +
         ". They are not saved yet. How do you wish to proceed?\n\n"
         "Click 'Revert Changes' to drop the changes made since then and go back to the document as it was "
         "when it went into Locked Mode.\n\n"
         "Click 'Save Changes' to save the document with those changes to disk; if it still cannot be "
         "held, it stays in Locked Mode and you are told why.\n\n"
         "Click 'Cancel' to decide later and stay in Locked Mode.";
}

// For a save that stopped while writing, when the file itself is no longer whole. That is why it
// names the copy first and memory second: after the program ends, the copy is what the document
// can be restored from.
std::string tornsavemessage(const std::string& path, platform::WriteFailure reason,
                            const std::string& copy) {
  return "Error trying to save the currently open Vazoduzaz Ave document " + quotedfilename(path) +
         " because " + platform::describeWriteFailure(reason) +
         ". The save stopped part-way, so the file on disk is now incomplete." + wholecopykept(copy) +
         ", and stays there until the document is saved whole. Your changes are kept in memory "
         "too, and the save is tried again with your next change and before the document is "
         "closed.";
}

// copyholds says whether the whole copy has the user's latest changes too. It decides two things
// that must agree: the sentence about where the changes are, and whether closing on the strength
// of the copy is offered at all.
std::string tornleavingquestion(const std::string& path, platform::WriteFailure reason,
                                const std::string& copy, bool copyholds) {
  // keepopenclause is given false for lockedbyprogram, so it points to the save-again command, or
  // to a backup where the reason has no remedy, and does not mention unlocking.
  std::string text =
      "The Vazoduzaz Ave document " + quotedfilename(path) +
      " is incomplete on disk: a save stopped part-way, and trying it again failed because " +
      whywritingfailed(reason) + "." + wholecopykept(copy) +
      (copyholds ? "; it holds every change you made."
                 : "; your latest changes are " + onlyinmemory() +
                       ". The document cannot be closed without them while its file is incomplete.") +
      "\r\r" + keepopenclause(reason, false) + "\r\rClick '" + kBackUpFirst +
      "' to save the document with your changes as a backup copy in another file, then close "
      "it. The incomplete file and the whole copy stay as they are, and the copy is offered "
      "back the next time you open the document.";
  // Offered only when the copy holds every change. Otherwise the choices are to keep the document
  // open or to back it up first, which matches the statement above that it cannot be closed
  // without the changes.
  if (copyholds)
    text += std::string("\r\rClick '") + kKeepCopy +
            "' to close the document now: the incomplete file and the whole copy stay as they are, "
            "and the copy, with every change, is offered back the next time you open the document.";
  return text;
}

// The backup comes first and the document second, the reverse of most functions here. Both are
// plain strings, so swapped arguments would compile and name the wrong file as the one that holds
// the changes.
std::string lockedbackupmessage(const std::string& backup, const std::string& path) {
  return "The backup copy " + quotedfilename(backup) +
         " was made. It holds the document with every change, those made in Locked Mode too: the "
         "document's own file " + quotedfilename(path) +
         " is not written while the document is in Locked Mode, so this copy is where those "
         "changes are kept.";
}

// For a backup name that turns out to be the document's own file. Writing there would break the
// rule that Locked Mode leaves that file alone, so the user is asked for another name.
std::string lockedbackuprefusedmessage(const std::string& backup) {
  return "No backup was made: " + quotedfilename(backup) +
         " is the document's own file, which is not written while the document is in Locked "
         "Mode. Choose another name for the backup copy to keep the changes made in Locked Mode.";
}

// True for the two failures that concern the lock itself, not the disk or permissions.
// lostholdmessage fits just these, as it explains Locked Mode by the risk of writing over another
// copy's work.
bool lostholdreason(platform::WriteFailure reason) {
  return reason == platform::WriteFailure::CannotLock ||
         reason == platform::WriteFailure::OpenElsewhere;
}

// Only words the change of mode: the text says that the document is now in Locked Mode, so the
// caller must have put it there, or must do so along with showing this.
std::string lostholdmessage(const std::string& path, platform::WriteFailure reason) {
  return "Error trying to save the currently open Vazoduzaz Ave document " + quotedfilename(path) +
         " because " + platform::describeWriteFailure(reason) +
         ". So that nothing is written over another copy's work, the document is now in Locked Mode "
         "in this window: this change and any later ones are " + onlyinmemory() + ", and you are asked "
         "about them before the document is closed. Once the problem is solved, unlock the document "
         "(click the padlock) to save them; or save a backup copy of the document with File > Backup "
         "Vazoduzaz Ave data...";
}

// For a disk on which locking does not work. No remedy is named besides a backup, unlike
// openedotherslockmessage, where the lock can be let go and the document opened again.
std::string openedunheldmessage(const std::string& path) {
  return "The document " + quotedfilename(path) +
         " is opened in Locked Mode because it cannot be locked against other copies of Vazoduzaz "
         "Ave on this disk: you can look through it and make changes, but no change is written to "
         "it. You are asked about your changes before the document is closed, and can keep them in "
         "a backup copy with File > Backup Vazoduzaz Ave data...";
}

// holder is placed after a colon and followed by a full stop, so pass it as a phrase without its
// own ending.
std::string openedotherslockmessage(const std::string& path, const std::string& holder) {
  return "The document " + quotedfilename(path) + " is opened in Locked Mode because another program holds a lock on "
         "it: " + holder + ". It is no copy of Vazoduzaz Ave that may write the document (a backup tool, or another "
         "user reading the document, may lock it), but while it holds its lock Vazoduzaz Ave cannot lock the "
         "document against its other copies: you can look through it and make changes, but no change is written "
         "to it. You are asked about your changes before the document is closed, and can keep them in a backup copy "
         "with File > Backup Vazoduzaz Ave data... Once that program has let the document go, close the document "
         "and open it again to work in it.";
}

// One paragraph of up to three lines, parted by single carriage returns: the user's version, the
// file on disk, and how they differ. The questions about changed files share it, so the same facts
// read alike in each.
std::string versionslines(const TwoVersions& v) {
  const std::string mine = filetime(v.minefileNs);
  std::string text = "Your version, shown in Vazoduzaz Ave: " + entriestext(v.mine);
  // Without a known time the clause is left out, and the count and the note on later changes
  // remain. minesaved separates a version that this program saved from one that was only opened,
  // where the date is the file's own.
  if (!mine.empty())
    text += v.minesaved ? "; last saved on " + mine : "; the file you opened was modified on " + mine;
  text += v.minechangedsince ? ", with changes made since." : ".";
  // With no file there is nothing to date or compare, so the text ends after the user's own line.
  if (v.theirs.kind == VersionFacts::Kind::Missing) return text;
  const std::string theirs = filetime(v.theirs.modifiedNs);
  // A negative notinother means that no entry-by-entry comparison was made. Then only totals are
  // compared: 12 against 9 gives "Your version holds 3 entries more than the file on disk.", while
  // equal totals add no line, since equal counts do not prove equal entries. In the full
  // comparison notinthis counts what only your version has, and notinother what only the file has.
  text += "\rThe file on disk now: " + whatitholds(v.theirs) + (theirs.empty() ? "" : "; modified on " + theirs) + ".";
  // Which is the newer is not told by a date, which a copy can carry over
  // from an older file: only what each holds is compared, entry by entry
  // where the file was held against your version.
  if (v.theirs.kind == VersionFacts::Kind::Document && v.theirs.notinother >= 0)
    text += "\r" + entriesapartline("your version", v.theirs.notinthis, "the file on disk", v.theirs.notinother);
  else if (v.theirs.kind == VersionFacts::Kind::Document && v.mine != v.theirs.entries)
    text += v.mine > v.theirs.entries
                ? "\rYour version holds " + entriestext(v.mine - v.theirs.entries) + " more than the file on disk."
                : "\rThe file on disk holds " + entriestext(v.theirs.entries - v.mine) + " more than your version.";
  return text;
}

std::string changedfilequestion(const std::string& path, platform::FileChange change,
                                const std::string& aside, const TwoVersions& versions, Asked at) {
  const std::string name = quotedfilename(path);
  // Leaving changes both the choices and their endings. While working, they are to keep both, save
  // under another name, or decide later; when leaving, keeping the document open comes first, and
  // the writing choices end by closing it.
  const bool leaving = at == Asked::AtLeaving;
  std::string text = changedsince(path, change) + linknote(path);
  switch (at) {
    case Asked::AtSave: text += " Your latest change has not been written over it."; break;
    case Asked::AtFront: text += " Nothing has been written over it, and the document shown is your version."; break;
    case Asked::AtLeaving:
      text += " Your version is not in that file, and would be lost if the document were closed now.";
      break;
  }
  text += "\r\r" + versionslines(versions);
  if (leaving) text += click(kKeepOpen, "to write nothing and keep the document open.");
  // aside is the name promised for the file now on disk, before it has been moved there. If that
  // name is taken in the meantime, keptelsewheremessage tells the user which one was used.
  text += click(kKeepBoth, "to " + keepbothwords("your version", path, aside) +
                               (leaving ? ", then close the document." : "."));
  // On leaving, when onlyread(versions) holds, closing without saving takes the place of saving
  // under another name. The text says outright that the version shown is then kept nowhere.
  if (leaving && onlyread(versions))
    text += click(kCloseAnyway, "to close the document and leave " + name +
                                    " as it is now; the version shown is then kept nowhere.");
  else
    text += click(kSaveAs, std::string("to save your version under a name you choose") +
                               (leaving ? ", then close the document; " : " and go on working in that file; ") +
                               name + " stays as it is now.");
  // Deciding later makes sense only while the document stays open. On leaving, the Keep Open
  // choice at the top does that job, so the two are not offered together.
  if (!leaving)
    text += click(kNotNow, std::string("to write nothing now: your ") + (at == Asked::AtSave ? "change" : "version") +
                               " is kept in memory, and you are asked again with your next change and before "
                               "the document is closed.");
  return text;
}

// Gives a phrase without a full stop, to follow "to " in a list of choices. The two folders are
// compared as text: if they are equal the file is kept "beside it", otherwise the folder is
// spelled out, because the bare file name would not tell the user where to look.
std::string keepbothwords(const std::string& version, const std::string& path, const std::string& aside) {
  // Kept beside the document's own file, which a link the user opened may lead to.
  const std::string where = platform::folderOf(aside) == platform::folderOf(path)
                                ? "beside it"
                                : "in the folder \"" + platform::folderOf(aside) + "\", where your file lies";
  return "save " + version + " as " + quotedfilename(path) + " and keep the file as it is now " + where + ", as " +
         quotedfilename(aside);
}

// Counterpart of changedfilequestion for a document whose file is gone. There is no second version
// to keep, so Keep Both is missing, and saving anew at the old place is offered instead.
std::string gonefilequestion(const std::string& path, const TwoVersions& versions, Asked at) {
  const bool leaving = at == Asked::AtLeaving;
  std::string text = "The Vazoduzaz Ave document " + quotedfilename(path) +
                     " is no longer where Vazoduzaz Ave opened it: it was moved, renamed or deleted, or its "
                     "disk was taken away." + linknote(path);
  switch (at) {
    case Asked::AtSave: text += " Your latest change has not been saved."; break;
    case Asked::AtFront: text += " Your version is still shown, and is " + onlyinmemory() + "."; break;
    case Asked::AtLeaving: text += " Your version would be lost if the document were closed now."; break;
  }
  text += "\r\r" + versionslines(versions);
  // Whichever moment it is, the first choice writes nothing; only its name and the promise to ask
  // again differ. The hint about the disk stands here because putting it back may bring the old
  // file back too.
  text += leaving ? click(kKeepOpen,
                          "to write nothing and keep the document open (put the disk back first, if it was "
                          "taken away).")
                  : click(kNotNow,
                          std::string("to write nothing now: your ") + (at == Asked::AtSave ? "change" : "version") +
                              " is kept in memory, and you are asked again with your next change and before the "
                              "document is closed (put the disk back first, if it was taken away).");
  text += click(kSaveAs, std::string("to save the document under a name you choose") +
                             (leaving ? ", then close it." : " and go on working in that file."));
  text += click(kSaveAgain, "to save the document anew where it was, as " + quotedfilename(path) +
                                (leaving ? ", then close it." : "."));
  return text;
}

// For a version without changes of the user's own, which is why no save is offered. The text says
// that no change was made since opening, so versions.minechangedsince should be false; otherwise
// versionslines would say the opposite in the same box.
std::string openagainquestion(const std::string& path, platform::FileChange change,
                              const TwoVersions& versions) {
  return "The Vazoduzaz Ave document " + quotedfilename(path) + " has changed on disk since you opened it: " +
         howitchanged(change) + ". You have made no change to it since, but the version shown is no longer in that file.\r\r" +
         versionslines(versions) +
         click(kNotNow,
               "to go on with the version shown; nothing is written over the file without your word, and you "
               "are asked again before the document is closed.") +
         click(kOpenAgain,
               "to show the document as the file now holds it and let the version shown go (its invoice, "
               "report and check windows close).");
}

// The reason has the type of a write failure, but here it explains why reading failed. Until the
// file can be compared with what was last read or written, a save could overwrite another
// program's work, so the message speaks of no saving at all.
std::string uncheckedfilemessage(const std::string& path, platform::WriteFailure reason) {
  return "Error: The Vazoduzaz Ave document " + quotedfilename(path) +
         " could not be read to check whether another program has changed it, because " +
         platform::describeWriteFailure(reason) +
         ". It cannot be saved until it can be read again: your changes are kept in memory. To keep them in "
         "a file, save a backup copy with File > Backup Vazoduzaz Ave data...";
}

// Tells without asking: there are no buttons to choose from, as Locked Mode writes nothing. The
// choice between the versions comes after unlocking and saving again.
std::string lockedchangedmessage(const std::string& path, platform::FileChange change,
                                 const TwoVersions& versions) {
  return changedsince(path, change) +
         " The document is in Locked Mode, which writes nothing: your version is " + onlyinmemory() + ".\r\r" +
         versionslines(versions) +
         "\r\rTo keep your version, save a backup copy with File > Backup Vazoduzaz Ave data..., or unlock "
         "the document (click the padlock) and click '" + kSaveAgainCommand +
         "': you are then asked what becomes of both versions.";
}

// Says that nothing was written, so it fits only when the save stopped at setting the other file
// aside, before the user's version was put in its place.
std::string setasidefailedmessage(const std::string& path, const std::string& aside,
                                  platform::WriteFailure reason) {
  return "Error trying to keep the file " + quotedfilename(path) + " as it is now as " + quotedfilename(aside) +
         " because " + platform::describeWriteFailure(reason) +
         ". Nothing was written: your change is kept in memory, and you are asked again with your next "
         "change and before the document is closed. To keep both, choose '" + kSaveAs + "' then.";
}

// An empty kind means an ordinary file. Otherwise kind must be a noun phrase with its article,
// such as "a folder", because it is used twice in mid-sentence. The path in kept is shown as
// given, so the user can find what was set aside.
std::string otherskeptmessage(const std::string& path, const std::string& kept, const std::string& kind) {
  if (!kind.empty())
    return "Another program put " + kind + " at the name " + quotedfilename(path) +
           " at the moment Vazoduzaz Ave saved your change there. Your version is saved as " +
           quotedfilename(path) + ", and " + kind + " is kept as \"" + kept +
           "\", as it was: it is no document. Look at it, and delete it once you no longer need it.";
  return "Another program wrote the file " + quotedfilename(path) +
         " at the moment Vazoduzaz Ave saved your change there. Your version is saved as " +
         quotedfilename(path) + ", and the other program's file is kept as \"" + kept +
         "\": look at it, and delete it once you no longer need it.";
}

// One item takes "it", any other number "them", so left should hold at least one name. The change
// itself is saved; only the leftover files need the user's attention.
std::string leftbehindmessage(const std::string& path, const std::vector<std::string>& left) {
  return "Your change is saved in " + quotedfilename(path) + ", but " + platform::leftBehindWords(left) +
         " beside it, holding the file's previous version or a second name of the new one. Delete " +
         (left.size() == 1 ? "it" : "them") + " once you no longer need " + (left.size() == 1 ? "it." : "them.");
}

std::string stoppedwritemessage(const std::string& path, const std::vector<std::string>& inSight) {
  std::string names;
  // The first name gets no separator, the last gets " and ", and those between get commas: three
  // names read "a", "b" and "c". Testing for the first name before the last keeps a single name
  // from starting with " and ". The list should not be empty, or the sentence would name nothing.
  for (size_t i = 0; i < inSight.size(); ++i)
    names += (i == 0 ? "" : i + 1 == inSight.size() ? " and " : ", ") + quotedfilename(inSight[i]);
  const bool one = inSight.size() == 1;
  return "An earlier write of the file " + quotedfilename(path) +
         " was stopped before it finished (Vazoduzaz Ave or the computer stopped meanwhile). What it had written "
         "is now beside the file, as " + names + ": compare " + (one ? "it" : "them") + " with " +
         quotedfilename(path) + ", and delete " + (one ? "it" : "them") + " once you no longer need " +
         (one ? "it." : "them.");
}

std::string accesslistlostmessage(const std::string& path, const std::vector<std::string>& dropped) {
  std::string named;
  // Joined as in stoppedwritemessage, but without quotes, since these are holders of rights and
  // not files.
  for (size_t i = 0; i < dropped.size(); ++i)
    named += (i == 0 ? "" : i + 1 == dropped.size() ? " and " : ", ") + dropped[i];
  // An empty list means that the names are not known, not that nobody lost rights, so a general
  // warning takes the place of the names.
  const std::string whom =
      dropped.empty() ? "those it named may no longer open or save it"
                      : "the rights it gave " + named +
                            " are dropped, and the file's group and everyone are given no more than the strictest of "
                            "the rights it gave, so that no one gains a right";
  return "Your change is saved in " + quotedfilename(path) +
         ", but the file had an access list, giving rights to other users or groups beyond its owner, its group "
         "and everyone, that could not be given to the saved file: " + whom + ". "
         "Give them their rights again, or ask whoever looks after the computer to.";
}

// Like the messages before and after it, this opens by saying that the change is saved: the
// content was written, and only who may reach the file differs from before.
std::string grouplostmessage(const std::string& path, const std::string& group) {
  return "Your change is saved in " + quotedfilename(path) + ", but the saved file could not be put in the group \"" +
         group + "\" it is shared with (you are not a member of it, or its disk refused): the others in that group may "
         "no longer open or save it. Ask whoever looks after the computer to put the file back in that group.";
}

// Two possible refusals share one message, as the function is not told which it was. The user is
// given nothing to do, because the next save tries again.
std::string notsettledmessage(const std::string& path) {
  return "Your change is saved in " + quotedfilename(path) +
         ", but its disk refused to give the saved file the permissions the file had, or to clear the mark Vazoduzaz "
         "Ave puts on a file while it is written: others who share it may not be able to open it until the next "
         "save, which tries again.";
}

// Follows up the name given in changedfilequestion when it could no longer be used. Both names are
// shown as passed in, so give them in the same form or the user cannot compare them.
std::string keptelsewheremessage(const std::string& path, const std::string& promised, const std::string& kept) {
  return "Your version is saved as " + quotedfilename(path) + ". The file that was there is kept as \"" + kept +
         "\" and not as \"" + promised + "\": a file or a link of that name came in meanwhile.";
}

// Saving under a new name is offered with the promise that the document's own file stays as it is,
// so choosing that very file has to be refused.
std::string ownfilerefusedmessage(const std::string& path) {
  return "Error: Your version cannot be saved as " + quotedfilename(path) +
         " because that is the document's own file, which stays as it is now. Please choose another name.";
}

// Uses whywritingfailed so that a read-only target also reads properly after "because". It speaks
// of nothing having been written, so it is for a save that left no part of the new file standing
// as the user's version.
std::string versionnotsavedmessage(const std::string& target, platform::WriteFailure reason) {
  return "Error: Your version could not be saved as " + quotedfilename(target) + " because " +
         whywritingfailed(reason) +
         ". Nothing was written: your version is kept in memory. Please choose another name, or click "
         "Cancel to decide later: you are asked again with your next change and before the document is "
         "closed.";
}

std::string longerfilequestion(const std::string& path, int64_t size) {
  // The cast keeps the subtraction signed whatever the type of kSize. size must be larger than
  // kSize, as the text calls the file too long; a tail of 1500 bytes is shown as "1,500", and a
  // tail of one byte takes the singular both here and in the closing words.
  const int64_t extra = size - int64_t(BigDataFork::kSize);
  const std::string after = extra == 1 ? "The 1 byte after them is not part of it and is not kept"
                                       : "The " + groupeddigits(extra) +
                                             " bytes after them are not part of it and are not kept";
  return "The file " + quotedfilename(path) + " is " + groupeddigits(size) +
         " bytes long, longer than a Vazoduzaz Ave document: only its first " +
         groupeddigits(int64_t(BigDataFork::kSize)) + " bytes are the document. " + after +
         ": your first change saves the document without " + (extra == 1 ? "it" : "them") + ".\r\rClick '" + kOpenAnyway +
         "' to open the document. Click '" + kCancelOpen +
         "' to open nothing, so that you can keep a copy of the whole file first.";
}

// States that the old document is untouched, which holds only for a conversion that writes its
// result to a different file.
std::string convertsavefailedmessage(const std::string& path, platform::WriteFailure reason) {
  return "Error trying to save the converted document " + quotedfilename(path) + " because " +
         platform::describeWriteFailure(reason) +
         ". Conversion halted. The old document has not been modified.";
}

// why is a clause in lower case without a full stop; both are supplied around it.
// openrefusedmessage sends its two kinds of damage through here.
std::string damagedmessage(const std::string& path, const std::string& why) {
  return refusedstart(path) + "it is damaged: " + why + ".";
}

// Expects at least one item: with an empty list the sentence would end right after its colon.
std::string mendedmessage(const std::string& path, const std::vector<std::string>& mended) {
  std::string out =
      "The file " + quotedfilename(path) + " held values Vazoduzaz Ave never writes, which were set right: ";
  for (size_t i = 0; i < mended.size(); ++i) out += (i ? ", " : "") + mended[i];
  return out + ".";
}

// started is in seconds, as momentText takes it, not in nanoseconds like the file times above.
// Zero or less means that the time is unknown, and the date is left out.
std::string tornbysavemessage(const std::string& path, int64_t started, const std::vector<std::string>& mended) {
  std::string out = "A save of the document " + quotedfilename(path) + " was stopped" +
                    (started > 0 ? " on " + platform::momentText(started) : std::string()) +
                    " while it wrote over the document in place, and the whole copy of what it was writing, kept "
                    "in \"" + platform::safetyCopyFolder() +
                    "\", is no longer there to be put back. So the document is torn: part of it is as that save "
                    "wrote it, part as it was before. The changes that save was writing, your latest entries among "
                    "them, may be missing from it, in part or whole";
  // A torn document need not hold values that disagree, so the list is added only when there is
  // one. The advice to check the latest entries stays either way, because values that agree can
  // still be old ones.
  if (!mended.empty()) {
    out += "; these values did not agree and were set right: ";
    for (size_t i = 0; i < mended.size(); ++i) out += (i ? ", " : "") + mended[i];
  }
  return out + ". Check the latest entries against your records, and enter again what is missing.";
}

// oldversion is read only for OldVersion, so other reasons may pass anything there. Most answers
// finish the shared opening; the two kinds of damage go through damagedmessage, which builds that
// opening itself.
std::string openrefusedmessage(const std::string& path, OpenRefusal why, int oldversion) {
  const std::string start = refusedstart(path);
  switch (why) {
    case OpenRefusal::Missing: return start + "it does not exist.";
    case OpenRefusal::Folder: return start + "it is a folder.";
    case OpenRefusal::NotRegular: return start + "it is not a regular file.";
    case OpenRefusal::NoPermission: return start + "you do not have permission to read it.";
    case OpenRefusal::Unreadable: return start + "it could not be read (an input/output error).";
    case OpenRefusal::Empty: return start + "it is empty.";
    case OpenRefusal::NotDocument: return start + "it is not a Vazoduzaz Ave document.";
    case OpenRefusal::OldVersion:
      return start + "it is a Vazoduzaz Ave v" + std::to_string(oldversion) +
             " document. Convert it to a v10 document with the File menu first.";
    case OpenRefusal::TooShort:
      return damagedmessage(path, "it is shorter than a Vazoduzaz Ave document");
    case OpenRefusal::UndatedYear:
      return damagedmessage(path, "its fiscal year does not lie within the years " +
                                      std::to_string(kFirstDatedYear) + " to " +
                                      std::to_string(kLastDatedYear));
    case OpenRefusal::AlreadyOpen:
      return start + "it is already open in another copy of Vazoduzaz Ave.";
  }
  // Reached only for a value outside the listed reasons, which is then worded like NotDocument.
  return start + "it is not a Vazoduzaz Ave document.";
}

// Turns the outcome of a read into the matching refusal, so both paths use the same words. A
// status without its own case stays Unreadable and is told as an input/output error. OldVersion
// cannot come out of this, so no version number is needed.
std::string readfailedmessage(const std::string& path, platform::ReadStatus status) {
  OpenRefusal why = OpenRefusal::Unreadable;
  switch (status) {
    case platform::ReadStatus::Missing: why = OpenRefusal::Missing; break;
    case platform::ReadStatus::Folder: why = OpenRefusal::Folder; break;
    case platform::ReadStatus::NotRegular: why = OpenRefusal::NotRegular; break;
    case platform::ReadStatus::NoPermission: why = OpenRefusal::NoPermission; break;
    default: break;
  }
  return openrefusedmessage(path, why);
}

OpenRefusal classifyrefuseddocument(int32_t version, size_t length, int& oldversion) {
  // Set before anything else, so the caller finds 0 after each result other than OldVersion and no
  // leftover from an earlier file.
  oldversion = 0;
  // Tested before the version, since an empty file has no bytes from which a version could have
  // been read.
  if (length == 0) return OpenRefusal::Empty;
  if (version == 700 || version == 800 || version == 900) {
    // The stored number is a hundred times the version shown to the user: 900 gives 9, and
    // openrefusedmessage then writes "v9".
    oldversion = version / 100;
    return OpenRefusal::OldVersion;
  }
  // Presumes that the file has already been refused: length is not measured against a document's
  // size here. A file of the right size with version 1000 would also be called too short, so do
  // not use this to test whether a file is valid.
  if (version == 1000) return OpenRefusal::TooShort;
  return OpenRefusal::NotDocument;
}

}  // namespace CXM
