#include "ledger/leaving.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/filetypes.h"
#include "ledger/book_state.h"
#include "ledger/filestanding.h"
#include "ledger/unfinishedsave.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace CXM {

Result backupdocument(Book::BackupFor why) {
  const std::string suggested = "ZOR-Data-Backup-" + std::to_string(int64_t(mydf.backupcount()) + 1);
  const FileRef target = platform::fileDialogs().saveFile(
      {"Save the Vazoduzaz Ave Backup document as...",
       "(Note: The Backup# is incremented on each backup.)", suggested, {FileTypes1::CXDoc}, &Book::backuprefusal});
  if (!target) return Result::Failed;
  return book().writebackup(*target, why);
}

Leave mayleavedocument() {
  using Kept = Book::Kept;
  // A form typed in the invoice or check window is settled first: saved as
  // a template it is a change of the document like any other.
  if (!platform::launcher().settletypedwork()) return Leave::Stay;
  for (;;) {
    platform::WriteFailure why = platform::WriteFailure::None;
    if (!failed(book().retrysave(why))) return Leave::Go;
    // The question about the changed file was the one: answered Keep Open,
    // or what was chosen could not be done, and the user was told.
    if (why == platform::WriteFailure::Changed && !mydf.doclocked()) return Leave::Stay;
    const std::string path = thedocfolderitem.value_or("");
    // A file left part-written is not left with nothing to put it right: no
    // answer drops the changes then, but the whole copy, when it holds every
    // change, may stay for the next open.
    const bool torn = !tornsavecopy.empty();
    const std::string backup = torn ? std::string() : unsavedworkbackup();
    if (!backup.empty()) {
      // Every change is in the backup copy already: closing loses nothing.
      const int answer = platform::dialogs().threeButtonsFirstSafe(
          backedupchangesquestion(path, why, backup), kKeepOpen, kCloseDocument, "");
      if (answer != 1) return Leave::Stay;
      return book().dropunsavedchanges(Kept::InBackup).done() ? Leave::Go : Leave::Stay;
    }
    const int answer =
        torn ? platform::dialogs().threeButtonsFirstSafe(
                   tornleavingquestion(path, why, tornsavecopy, tornsavecopyholds), kKeepOpen, kBackUpFirst,
                   tornsavecopyholds ? kKeepCopy : "")
             : platform::dialogs().threeButtonsFirstSafe(unsavedchangesquestion(path, why, heldlostflag),
                                                         kKeepOpen, kBackUpFirst, kDropChanges);
    switch (answer) {
      case 1:
        // The copy holds every change; a cancelled or failed copy asks again.
        if (failed(backupdocument(Book::BackupFor::Leaving))) continue;
        return book().dropunsavedchanges(Kept::InBackup).done() ? Leave::Go : Leave::Stay;
      case 2:
        return book().dropunsavedchanges(torn ? Kept::InCopy : Kept::Nowhere).done() ? Leave::Go : Leave::Stay;
      default:
        return Leave::Stay;
    }
  }
}

bool unsavedwork() {
  return docflag == 1 && (savefailedflag || (heldlostflag && (lockedmodflag || theboxmodflag)));
}

std::string unsavedworkbackup() {
  if (!unsavedwork() || unsavedbackup.empty() || unsavedbackupbytes.size() != kDocFileSize ||
      std::memcmp(unsavedbackupbytes.data(), mydf.cbytes(), kDocFileSize) != 0)
    return {};
  // The copy must still stand as written: one moved, removed or written
  // over since holds nothing of the changes for sure.
  struct stat now {};
  const platform::FileIdentity& was = unsavedbackupfile;
  if (::stat(unsavedbackup.c_str(), &now) != 0) return {};
  const platform::FileIdentity is = platform::identityOf(now);
  if (!is.sameFile(was) || is.size != was.size || is.modifiedNs != was.modifiedNs) return {};
  return unsavedbackup;
}

std::string unsavedworknote() {
  if (!unsavedwork()) return {};
  const std::string backup = unsavedworkbackup();
  return backup.empty() ? "changes not saved" : "changes kept in the backup copy " + quotedfilename(backup);
}

Result checkfileatthefront() {
  using platform::FileChange;
  if (docflag != 1 || !thedocfolderitem) return Result::Done;
  const platform::FileCheck standing = documentfilestanding();
  // A file that cannot be read to check it is told of once, until it can be.
  static std::pair<std::string, int> untold;
  if (standing.change == FileChange::Unreadable) {
    if (untold == std::pair(*thedocfolderitem, standing.error)) return Result::Done;
    untold = {*thedocfolderitem, standing.error};
    platform::dialogs().message(uncheckedfilemessage(*thedocfolderitem, platform::failureOfError(standing.error)));
    return Result::Failed;
  }
  untold = {};
  if (standing.change == FileChange::None) return Result::Done;
  // Each version of the file on disk is met here once: asked about (or
  // told) once, it waits for the next save or the way out.
  static std::optional<platform::KnownFile> met;
  if (met && *met == standing.now) return Result::Done;
  met = standing.now;
  const std::string path = *thedocfolderitem;
  const bool holdswork = docwrittenflag || savefailedflag || theboxmodflag;
  if (!holdswork) {
    if (standing.change == FileChange::Gone) return Result::Done;
    const TwoVersions versions = twoversions(path, standing);
    if (versions.theirs.kind == VersionFacts::Kind::Document && !versions.theirs.longer) {
      // The version shown is in no file while the user is asked.
      keepwaitingversion();
      const std::string asked = mydf.StringValue();
      const int answer = platform::dialogs().threeButtonsFirstSafe(
          openagainquestion(path, standing.change, versions), kNotNow, kOpenAgain, "");
      if (answer != 1) return Result::Done;
      // The answer holds for the version it asked about: a change made while
      // the question stood is work the file lacks, asked about as such.
      if (docwrittenflag || savefailedflag || theboxmodflag || mydf.StringValue() != asked) {
        met.reset();
        return checkfileatthefront();
      }
      return book().reopendocument();
    }
    // No sound document there: the version shown is the only one.
  }
  if (mydf.doclocked()) {
    keepwaitingversion();
    platform::dialogs().message(lockedchangedmessage(path, standing.change, twoversions(path, standing)));
    savefailedflag = true;
    savefailedreason = platform::WriteFailure::Changed;
    return Result::Failed;
  }
  return book().saveagain(Book::Moment::Front);
}

}  // namespace CXM
