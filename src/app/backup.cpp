// File > Backup: a copy of the open document written to a file the user
// names, then the backup counted in the document itself.
#include <string>

#include "app/app.h"
#include "document/cxm.h"
#include "document/filetypes.h"
#include "ledger/book.h"
#include "platform/filedialogs.h"

bool ZazevidirOdaR10::_BackupItem_Action() {
  const std::string suggested =
      "ZOR-Data-Backup-" + std::to_string(int64_t(CXM::mydf.backupcount()) + 1);
  const CXM::FileRef thebackupdocfolderitem = platform::fileDialogs().saveFile(
      {"Save the Vazoduzaz Ave Backup document as...",
       "(Note: The Backup# is incremented on each backup.)", suggested, {FileTypes1::CXDoc}});
  if (!thebackupdocfolderitem) return true;
  CXM::alreadytold(CXM::book().writebackup(*thebackupdocfolderitem));
  return true;
}
