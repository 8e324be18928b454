// File > Export Monthly List and Import Monthly List.
#include <QString>
#include <optional>
#include <string>

#include "app/app.h"
#include "document/calendar.h"
#include "document/cxm.h"
#include "document/file_messages.h"
#include "document/filetypes.h"
#include "document/plain_write.h"
#include "document/tables.h"
#include "ledger/book.h"
#include "ledger/monthfile.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace {

// Far more than a month of 1,000 entries can take.
constexpr size_t kMaxImportBytes = 8u << 20;

bool samefilename(const std::string& a, const std::string& b) {
  return QString::fromStdString(platform::fileNameOf(a))
             .compare(QString::fromStdString(platform::fileNameOf(b)), Qt::CaseInsensitive) == 0;
}

// Never over the open document, whatever folder was chosen.
bool isopendocumentname(const std::string& path) {
  return CXM::doc::thedocfolderitem && samefilename(path, *CXM::doc::thedocfolderitem);
}

std::string exportfailedmessage(const std::string& path, platform::WriteFailure reason,
                                const platform::LinkRefusal& link) {
  return "Error trying to save the exported monthly list \"" + platform::fileNameOf(path) + "\" because " +
         platform::describeWriteFailure(reason, link) + ".";
}

// The dialog's question about the name chosen, before it asks whether to
// replace a file there.
std::optional<std::string> exportrefusal(const std::string& path) {
  if (isopendocumentname(path)) return CXM::exportrefusedsign(path);
  return platform::refusedName(path, [&path](platform::WriteFailure reason, const platform::LinkRefusal& link) {
    return exportfailedmessage(path, reason, link);
  });
}

}  // namespace

bool ZazevidirOdaR10::_FileExportMonthlyList_Action() {
  int64_t month = 0, year = 0;
  std::string name;
  CXM::getfiscalmonthinfo(CXM::doc::period, month, year, name);
  const std::string suggested =
      "CX-Export-" + CXM::themonths[month] + "-" + std::to_string(year) + ".txt";
  const auto path = platform::fileDialogs().saveFile(
      {"Save the exported monthly list as...",
       "(Note: See Vazoduzaz Ave Help for Info on Export/Import.)", suggested, FileTypes1::Text, exportrefusal});
  if (!path) return true;
  if (isopendocumentname(*path)) {
    platform::beep();
    platform::monthlyView().sign(CXM::exportrefusedsign(*path));
    return true;
  }
  const platform::WriteResult written = CXM::writeplainfile(*path, CXM::monthexporttext());
  if (!written.ok()) {
    platform::beep();
    platform::dialogs().message(exportfailedmessage(*path, written.reason, written.link));
  }
  return true;
}

bool ZazevidirOdaR10::_FileImportMonthlyList_Action() {
  if (CXM::doc::docflag == 0 || CXM::book().monthisfull()) {
    platform::beep();
    if (CXM::doc::docflag != 0) platform::monthlyView().sign(CXM::kMonthFullSign);
    return true;
  }
  const auto path = platform::fileDialogs().openFile(
      {"Select a previously-exported file to import...", "", "", FileTypes1::Text});
  if (!path) return true;
  const platform::ReadResult file = platform::readFileUpTo(*path, kMaxImportBytes);
  if (file.status != platform::ReadStatus::Ok) {
    platform::beep();
    platform::dialogs().message(CXM::readfailedmessage(*path, file.status));
    return true;
  }
  const CXM::MonthImport taken = CXM::importmonth(file.data, file.truncated);
  if (!taken.formatok) {
    platform::beep();
    platform::dialogs().message(
        "Error: Vazoduzaz Ave can only import files in a very specific format. The file just "
        "chosen does NOT appear to adhere to this format. Please see the Vazoduzaz Ave Help "
        "Window for complete information on using the Import and Export commands.");
    return true;
  }
  if (taken.imported == 0) {
    const std::string told = CXM::monthimportmessage(taken);
    if (!told.empty()) platform::dialogs().message(told);
    return true;
  }

  // The lines stay in the month (in memory) when only the save failed; a
  // month whose totals they would make too large has taken them back.  Either
  // way the user has been told, and no report of lines imported follows.
  CXM::generatethelist(-1);
  platform::MonthlyView& view = platform::monthlyView();
  view.setSelectedRow(int(CXM::doc::numentries - 1));
  view.setScrollPosition(int(CXM::doc::numentries - 1));
  view.changed(platform::Changed::List);
  if (CXM::failed(taken.saved)) return true;
  platform::dialogs().message(CXM::monthimportmessage(taken));
  return true;
}
