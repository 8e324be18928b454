// File > Backup: a copy of the open document written to a file the user
// names, then the backup counted in the document itself.
#include <string>

#include "app/app.h"
#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/filetypes.h"
#include "ledger/book.h"
#include "platform/filedialogs.h"

bool ZazevidirOdaR10::_BackupItem_Action() {
  const std::string suggested =
      "ZOR-Data-Backup-" + std::to_string(int64_t(CXM::mydf.backupcount()) + 1);
  CXM::thebackupdocfolderitem = platform::fileDialogs().saveFile(
      {"Save the Vazoduzaz Ave Backup document as...",
       "(Note: The Backup# is incremented on each backup.)", suggested, {FileTypes1::CXDoc}});
  if (!CXM::thebackupdocfolderitem) return true;

  CXM::backupsaveflag = true;
  CXM::Result written = CXM::Result::Failed;
  try {
    written = CXM::saveeverything();
  } catch (...) {
    CXM::backupsaveflag = false;
    throw;
  }
  CXM::backupsaveflag = false;
  // Nothing written (no file could be made, or the document is locked): the
  // count stays as it was.
  if (CXM::failed(written)) return true;

  int64_t month = 0, day = 0, year = 0;
  std::string monthtext, daytext, yeartext;
  CXM::getnow(month, day, year, monthtext, daytext, yeartext);
  CXM::mydf.setbackupcount(int32_t(uint32_t(CXM::mydf.backupcount()) + 1u));
  CXM::mydf.setlastbackupjday(CXM::getjday(month, day, year));
  CXM::alreadytold(CXM::saveeverything());
  return true;
}
