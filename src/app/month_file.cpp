// File > Export Monthly List and Import Monthly List: the month shown as a
// text file of tab-separated lines under the header line "706".  The file is
// written UTF-8 with LF line ends; it is read as UTF-8 (Mac Roman when it is
// not valid UTF-8) with LF, CRLF or CR line ends.
#include <QString>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/month_file.h"
#include "document/calendar.h"
#include "document/cxm.h"
#include "document/filetypes.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/monthlylist.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace app {
namespace {

// Far more than a month of 1,000 entries can take.
constexpr size_t kMaxImportBytes = 8u << 20;

bool isvalidutf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

std::string monthexporttext() {
  std::string text = "706\n";
  for (int64_t i = 0; i < CXM::numentries; ++i)
    text += CXM::getstufftextline(CXM::mydf, CXM::period, i, true, false, false) + "\n";
  return text;
}

std::vector<std::string> textfilelines(std::string_view bytes, bool cutshort) {
  std::string text(bytes);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (!isvalidutf8(text)) text = CXM::domydef(text);
  std::vector<std::string> lines;
  std::string line;
  bool ended = true;  // the text read so far ends with a line end
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      ended = true;
    } else {
      line += c;
      ended = false;
    }
  }
  // A last line without a line end counts, unless the file was cut short
  // there and the line may be incomplete.
  if (!ended && !cutshort) lines.push_back(line);
  return lines;
}

}  // namespace app

bool ZazevidirOdaR10::_FileExportMonthlyList_Action() {
  int64_t month = 0, year = 0;
  std::string name;
  CXM::getfiscalmonthinfo(CXM::period, month, year, name);
  const std::string suggested =
      "CX-Export-" + CXM::themonths[month] + "-" + std::to_string(year) + ".txt";
  const auto path = platform::fileDialogs().saveFile(
      {"Save the exported monthly list as...",
       "(Note: See Vazoduzaz Ave Help for Info on Export/Import.)", suggested, FileTypes1::Text});
  if (!path) return true;
  // Never over the open document, whatever folder was chosen.
  if (CXM::thedocfolderitem &&
      QString::fromStdString(platform::fileNameOf(*path))
              .compare(QString::fromStdString(platform::fileNameOf(*CXM::thedocfolderitem)),
                       Qt::CaseInsensitive) == 0) {
    platform::beep();
    return true;
  }
  if (platform::writeFileSafely(*path, app::monthexporttext()) != platform::WriteStatus::Ok)
    platform::beep();
  return true;
}

bool ZazevidirOdaR10::_FileImportMonthlyList_Action() {
  if (CXM::docflag == 0 || CXM::numentries >= 1000) {
    platform::beep();
    return true;
  }
  const auto path = platform::fileDialogs().openFile(
      {"Select a previously-exported file to import...", "", "", FileTypes1::Text});
  if (!path) return true;
  const platform::ReadResult file = platform::readFileUpTo(*path, app::kMaxImportBytes);
  if (file.status != platform::ReadStatus::Ok) {
    platform::beep();
    return true;
  }
  const std::vector<std::string> lines = app::textfilelines(file.data, file.truncated);
  if (lines.empty() || CXM::leadingnumber(lines[0]) != 706.0) {
    platform::beep();
    platform::dialogs().message(
        "Error: Vazoduzaz Ave can only import files in a very specific format. The file just "
        "chosen does NOT appear to adhere to this format. Please see the Vazoduzaz Ave Help "
        "Window for complete information on using the Import and Export commands.");
    return true;
  }
  int64_t count = 0;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty() || !CXM::handleimportedline(lines[i])) break;
    ++count;
  }
  if (count == 0) return true;

  CXM::savethemonth(true);
  CXM::generatethelist(-1);
  platform::MonthlyView& view = platform::monthlyView();
  view.setSelectedRow(int(CXM::numentries - 1));
  view.setScrollPosition(int(CXM::numentries - 1));
  view.redrawList();
  platform::dialogs().message(std::to_string(count) +
                              " lines from the chosen file have been imported into the current "
                              "month.");
  return true;
}
