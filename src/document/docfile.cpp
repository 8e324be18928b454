#include "document/docfile.h"

#include <cstring>

#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace CXM {
namespace {

constexpr const char* kSaveFailedMessage =
    "Error trying to save the currently open Vazoduzaz Ave document. Please check that you are "
    "not trying to modify a Locked or Read-Only File. Click OK to quit the program.";

}  // namespace

bool checkthedf(BigDataFork& df) {
  if (df.dfversion() == BigDataFork::kVersion) return true;
  platform::beep();
  return false;
}

void repairdocument(BigDataFork& df) {
  auto clampCount = [](int32_t n, int32_t max) { return n < 0 ? 0 : (n > max ? max : n); };
  df.setnumoldentries(clampCount(df.numoldentries(), 100));
  df.setnumoldpaymenttypes(clampCount(df.numoldpaymenttypes(), 50));
  df.setnuminvoices(clampCount(df.numinvoices(), 50));
  df.setnumchecks(clampCount(df.numchecks(), 50));
  if (df.fiscalstartmonth() < 0 || df.fiscalstartmonth() > 11) df.setfiscalstartmonth(0);
  if (df.lastsavedmonth() < 0 || df.lastsavedmonth() > 12) df.setlastsavedmonth(0);
  if (df.invoicebackcolorchoice() < 0 || df.invoicebackcolorchoice() > 2)
    df.setinvoicebackcolorchoice(0);
  // A stored document is never locked: a lock byte left set (by a crash of
  // another program, or a damaged file) would refuse every save.
  df.setdoclocked(false);
}

namespace {

// The checks that follow every read: the version, then the length.
bool acceptread(BigDataFork& df, bool wholeRecord) {
  if (!checkthedf(df)) {
    platform::beep();
    return false;
  }
  if (!wholeRecord) {
    // A truncated document: opening it and saving over it would lose what
    // is left of the file.  Refused like a wrong version.
    platform::beep();
    platform::beep();
    return false;
  }
  repairdocument(df);
  return true;
}

}  // namespace

bool takedocbytes(BigDataFork& df, std::string_view bytes, bool wholeRecord) {
  df.setStringValue(bytes);
  return acceptread(df, wholeRecord);
}

bool readdocfile(BigDataFork& df) {
  if (!thedocfolderitem) {
    platform::beep();
    return false;
  }
  // The file goes straight into the record; bytes after a short file are fill.
  size_t got = 0;
  bool longer = false;
  switch (platform::readFileInto(*thedocfolderitem, df.wbytes(), kDocFileSize, got, longer)) {
    case platform::ReadStatus::Missing:
      platform::beep();
      return false;
    case platform::ReadStatus::Failed:
      std::memset(df.wbytes() + got, 0, kDocFileSize - got);
      return false;
    case platform::ReadStatus::Ok:
      break;
  }
  std::memset(df.wbytes() + got, 0, kDocFileSize - got);
  return acceptread(df, got == kDocFileSize);
}

Result saveeverything() {
  if (docflag == 1 && mydf.doclocked()) {
    showlockedfile();
    // A backup refused in locked mode is not a backup made.
    return resultof(!backupsaveflag);
  }
  const FileRef& target = backupsaveflag ? thebackupdocfolderitem : thedocfolderitem;
  if (!target) return Result::Failed;

  const std::string_view bytes(reinterpret_cast<const char*>(mydf.cbytes()), kDocFileSize);
  switch (platform::writeFileSafely(*target, bytes)) {
    case platform::WriteStatus::Ok:
      theboxmodflag = false;
      showautosave();
      return Result::Done;
    case platform::WriteStatus::CannotCreate:
      platform::beep();
      return Result::Failed;
    case platform::WriteStatus::Failed:
      break;
  }
  platform::dialogs().message(kSaveFailedMessage);
  platform::lifecycle().quit();
  return Result::Failed;
}

void showautosave() {
  if (docflag == 0) return;
  autosaveindicatorflag = true;
  platform::monthlyView().repaintIndicator();
}

void showlockedfile() {
  if (docflag == 0) return;
  lockedfileindicatorflag = true;
  lockedmodflag = true;
  platform::monthlyView().repaintIndicator();
}

}  // namespace CXM
