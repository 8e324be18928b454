#include "document/file_messages.h"

#include "document/calendar.h"
#include "document/cxm.h"

namespace CXM {

namespace {

std::string whywritingfailed(platform::WriteFailure reason) {
  return reason == platform::WriteFailure::ReadOnlyFile ? "it is a Locked or Read-Only File"
                                                        : platform::describeWriteFailure(reason);
}

std::string wholecopykept(const std::string& copy) {
  return " A whole copy of the document as it was being saved is kept as \"" + copy + "\"";
}

constexpr const char* kKept =
    " Your changes are kept in memory and are saved with your next change once the problem "
    "is solved.";

// A count of bytes with its thousands grouped: "104,400,000".
std::string groupeddigits(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  for (int64_t at = int64_t(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return n < 0 ? "-" + digits : digits;
}

std::string refusedstart(const std::string& path) {
  return "The file " + quotedfilename(path) + " cannot be opened because ";
}

}  // namespace

std::string quotedfilename(const std::string& path) {
  return "\"" + platform::fileNameOf(path) + "\"";
}

std::string savefailedmessage(const std::string& path, platform::WriteFailure reason, bool backup,
                              bool documentopen) {
  if (backup) {
    return "Error trying to save the backup copy " + quotedfilename(path) + " because " +
           platform::describeWriteFailure(reason) + ". No backup was made.";
  }
  const std::string what = documentopen ? "Error trying to save the currently open Vazoduzaz Ave document "
                                        : "Error trying to save the Vazoduzaz Ave document ";
  const std::string kept = documentopen ? kKept : "";
  if (reason == platform::WriteFailure::ReadOnlyFile) {
    return what + quotedfilename(path) +
           ". Please check that you are not trying to modify a Locked or Read-Only File." + kept;
  }
  return what + quotedfilename(path) + " because " + platform::describeWriteFailure(reason) + "." + kept;
}

std::string unsavedchangesquestion(const std::string& path, platform::WriteFailure reason,
                                   bool lockedbyprogram) {
  const std::string keep = lockedbyprogram
                               ? "' to keep the document open with your changes; once the problem is solved, "
                                 "unlock the document (click the padlock) to save them."
                               : "' to keep the document open with your changes, so that they are saved "
                                 "once the problem is solved.";
  return "Your latest changes to the Vazoduzaz Ave document " + quotedfilename(path) +
         " are not saved: the file could not be written because " + whywritingfailed(reason) +
         ". They are kept only in memory, and are lost if the document is closed now." +
         "\r\rClick '" + kKeepOpen + keep + "\r\rClick '" + kBackUpFirst +
         "' to save the document with your changes as a backup copy in another file, then close "
         "it.\r\rClick '" + kDropChanges + "' to close the document without them.";
}

std::string tornsavemessage(const std::string& path, platform::WriteFailure reason,
                            const std::string& copy) {
  return "Error trying to save the currently open Vazoduzaz Ave document " + quotedfilename(path) +
         " because " + platform::describeWriteFailure(reason) +
         ". The save stopped part-way, so the file on disk is now incomplete." + wholecopykept(copy) +
         ", and stays there until the document is saved whole. Your changes are kept in memory "
         "too, and the save is tried again with your next change and before the document is "
         "closed.";
}

std::string tornleavingquestion(const std::string& path, platform::WriteFailure reason,
                                const std::string& copy, bool copyholds) {
  std::string text =
      "The Vazoduzaz Ave document " + quotedfilename(path) +
      " is incomplete on disk: a save stopped part-way, and trying it again failed because " +
      whywritingfailed(reason) + "." + wholecopykept(copy) +
      (copyholds ? "; it holds every change you made."
                 : "; your latest changes are kept only in memory. The document cannot be closed "
                   "without them while its file is incomplete.") +
      "\r\rClick '" + kKeepOpen +
      "' to keep the document open with your changes, so that they are saved once the problem "
      "is solved.\r\rClick '" + kBackUpFirst +
      "' to save the document with your changes as a backup copy in another file, then close "
      "it. The incomplete file and the whole copy stay as they are, and the copy is offered "
      "back the next time you open the document.";
  if (copyholds)
    text += std::string("\r\rClick '") + kKeepCopy +
            "' to close the document now: the incomplete file and the whole copy stay as they are, "
            "and the copy, with every change, is offered back the next time you open the document.";
  return text;
}

std::string lockedbackupmessage(const std::string& backup, const std::string& path) {
  return "The backup copy " + quotedfilename(backup) +
         " was made. It holds the document with every change, those made in Locked Mode too: the "
         "document's own file " + quotedfilename(path) +
         " is not written while the document is in Locked Mode, so this copy is where those "
         "changes are kept.";
}

std::string lockedbackuprefusedmessage(const std::string& backup) {
  return "No backup was made: " + quotedfilename(backup) +
         " is the document's own file, which is not written while the document is in Locked "
         "Mode. Choose another name for the backup copy to keep the changes made in Locked Mode.";
}

bool lostholdreason(platform::WriteFailure reason) {
  return reason == platform::WriteFailure::CannotLock ||
         reason == platform::WriteFailure::OpenElsewhere;
}

std::string lostholdmessage(const std::string& path, platform::WriteFailure reason) {
  return "Error trying to save the currently open Vazoduzaz Ave document " + quotedfilename(path) +
         " because " + platform::describeWriteFailure(reason) +
         ". So that nothing is written over another copy's work, the document is now in Locked Mode "
         "in this window: this change and any later ones are kept only in memory, and you are asked "
         "about them before the document is closed. Once the problem is solved, unlock the document "
         "(click the padlock) to save them; or save a backup copy of the document with File > Backup "
         "Vazoduzaz Ave data...";
}

std::string openedunheldmessage(const std::string& path) {
  return "The document " + quotedfilename(path) +
         " is opened in Locked Mode because it cannot be locked against other copies of Vazoduzaz "
         "Ave on this disk: you can look through it and make changes, but no change is written to "
         "it. You are asked about your changes before the document is closed, and can keep them in "
         "a backup copy with File > Backup Vazoduzaz Ave data...";
}

std::string changedfilequestion(const std::string& path, platform::FileChange change,
                                const std::string& aside) {
  const std::string how = change == platform::FileChange::Rewritten
                              ? "another program has written over it"
                              : "another file has taken its place (another program put it there, or "
                                "its disk was taken away and put back with other contents)";
  return "The Vazoduzaz Ave document " + quotedfilename(path) +
         " has changed on disk since Vazoduzaz Ave last read or wrote it: " + how +
         ". Your latest change has not been written over it.\r\rClick '" + kKeepBoth +
         "' to save your version as " + quotedfilename(path) + " and keep the file as it is now beside it, as " +
         quotedfilename(aside) + ".\r\rClick '" + kSaveAs +
         "' to save your version under a name you choose and go on working in that file; " +
         quotedfilename(path) + " stays as it is now.\r\rClick '" + kNotNow +
         "' to write nothing now: your change is kept in memory, and you are asked again with your "
         "next change and before the document is closed.";
}

std::string gonefilequestion(const std::string& path) {
  return "The Vazoduzaz Ave document " + quotedfilename(path) +
         " is no longer where Vazoduzaz Ave opened it: it was moved, renamed or deleted, or its "
         "disk was taken away. Your latest change has not been saved.\r\rClick '" + kNotNow +
         "' to write nothing now: your change is kept in memory, and you are asked again with your "
         "next change and before the document is closed (put the disk back first, if it was "
         "taken away).\r\rClick '" + kSaveAs +
         "' to save the document under a name you choose and go on working in that file.\r\rClick '" +
         kSaveAgain + "' to save the document anew where it was, as " + quotedfilename(path) + ".";
}

std::string setasidefailedmessage(const std::string& path, const std::string& aside,
                                  platform::WriteFailure reason) {
  return "Error trying to keep the file " + quotedfilename(path) + " as it is now as " + quotedfilename(aside) +
         " because " + platform::describeWriteFailure(reason) +
         ". Nothing was written: your change is kept in memory, and you are asked again with your next "
         "change and before the document is closed. To keep both, choose '" + kSaveAs + "' then.";
}

std::string ownfilerefusedmessage(const std::string& path) {
  return "Error: Your version cannot be saved as " + quotedfilename(path) +
         " because that is the document's own file, which stays as it is now. Please choose another name.";
}

std::string longerfilequestion(const std::string& path, int64_t size) {
  const int64_t extra = size - int64_t(BigDataFork::kSize);
  const std::string after = extra == 1 ? "The 1 byte after them is not part of it and is not kept"
                                       : "The " + groupeddigits(extra) +
                                             " bytes after them are not part of it and are not kept";
  return "The file " + quotedfilename(path) + " is " + groupeddigits(size) +
         " bytes long, longer than a Vazoduzaz Ave document: only its first " +
         groupeddigits(int64_t(BigDataFork::kSize)) + " bytes are the document. " + after +
         ": your first change saves the document without them.\r\rClick '" + kOpenAnyway +
         "' to open the document. Click '" + kCancelOpen +
         "' to open nothing, so that you can keep a copy of the whole file first.";
}

std::string convertsavefailedmessage(const std::string& path, platform::WriteFailure reason) {
  return "Error trying to save the converted document " + quotedfilename(path) + " because " +
         platform::describeWriteFailure(reason) +
         ". Conversion halted. The old document has not been modified.";
}

std::string damagedmessage(const std::string& path, const std::string& why) {
  return refusedstart(path) + "it is damaged: " + why + ".";
}

std::string mendedmessage(const std::string& path, const std::vector<std::string>& mended) {
  std::string out =
      "The file " + quotedfilename(path) + " held values Vazoduzaz Ave never writes, which were set right: ";
  for (size_t i = 0; i < mended.size(); ++i) out += (i ? ", " : "") + mended[i];
  return out + ".";
}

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
  return start + "it is not a Vazoduzaz Ave document.";
}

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
  oldversion = 0;
  if (length == 0) return OpenRefusal::Empty;
  if (version == 700 || version == 800 || version == 900) {
    oldversion = version / 100;
    return OpenRefusal::OldVersion;
  }
  if (version == 1000) return OpenRefusal::TooShort;
  return OpenRefusal::NotDocument;
}

}  // namespace CXM
