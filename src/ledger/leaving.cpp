#include "ledger/leaving.h"

#include <string>

#include "document/file_messages.h"
#include "document/filetypes.h"
#include "ledger/book_state.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/views.h"

namespace CXM {

Result backupdocument() {
  const std::string suggested = "ZOR-Data-Backup-" + std::to_string(int64_t(mydf.backupcount()) + 1);
  const FileRef target = platform::fileDialogs().saveFile(
      {"Save the Vazoduzaz Ave Backup document as...",
       "(Note: The Backup# is incremented on each backup.)", suggested, {FileTypes1::CXDoc}});
  if (!target) return Result::Failed;
  return book().writebackup(*target);
}

Leave mayleavedocument() {
  using Kept = Book::Kept;
  // A form typed in the invoice or check window is settled first: saved as
  // a template it is a change of the document like any other.
  if (!platform::launcher().settletypedwork()) return Leave::Stay;
  for (;;) {
    platform::WriteFailure why = platform::WriteFailure::None;
    if (!failed(book().retrysave(why))) return Leave::Go;
    const std::string path = thedocfolderitem.value_or("");
    // A file left part-written is not left with nothing to put it right: no
    // answer drops the changes then, but the whole copy, when it holds every
    // change, may stay for the next open.
    const bool torn = !tornsavecopy.empty();
    const int answer =
        torn ? platform::dialogs().threeButtonsFirstSafe(
                   tornleavingquestion(path, why, tornsavecopy, tornsavecopyholds), kKeepOpen, kBackUpFirst,
                   tornsavecopyholds ? kKeepCopy : "")
             : platform::dialogs().threeButtonsFirstSafe(unsavedchangesquestion(path, why, heldlostflag),
                                                         kKeepOpen, kBackUpFirst, kDropChanges);
    switch (answer) {
      case 1:
        // The copy holds every change; a cancelled or failed copy asks again.
        if (failed(backupdocument())) continue;
        return book().dropunsavedchanges(Kept::InBackup).done() ? Leave::Go : Leave::Stay;
      case 2:
        return book().dropunsavedchanges(torn ? Kept::InCopy : Kept::Nowhere).done() ? Leave::Go : Leave::Stay;
      default:
        return Leave::Stay;
    }
  }
}

}  // namespace CXM
