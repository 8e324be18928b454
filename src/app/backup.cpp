// File > Backup: a copy of the open document written to a file the user
// names, then the backup counted in the document itself.
#include "app/app.h"
#include "ledger/leaving.h"

bool ZazevidirOdaR10::_BackupItem_Action() {
  CXM::alreadytold(CXM::backupdocument());
  return true;
}
