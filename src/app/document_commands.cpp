// Opening, closing, making and converting documents.
#include <QWidget>

#include "app/app.h"
#include "app/front_window.h"
#include "convert/convert.h"
#include "document/cxm.h"
#include "document/file_messages.h"
#include "document/filetypes.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "ledger/leaving.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/views.h"
#include "vazo_version.h"
#include "windows/shared/close_guard.h"

namespace {

using Window = platform::Launcher::Window;

// The document file chosen in an open dialog, or none when cancelled.
CXM::FileRef choosedocument(const char* title) {
  return platform::fileDialogs().openFile({title, "", "", {FileTypes1::CXDoc}});
}

// Keeps CXM::newwindowopenflag set while a New command runs.
struct NewWindowOpen {
  NewWindowOpen() { CXM::newwindowopenflag = true; }
  ~NewWindowOpen() { CXM::newwindowopenflag = false; }
};

}  // namespace

void ZazevidirOdaR10::Event_OpenDocument(const std::string& path) {
  if (CXM::doc::docflag == 1 || CXM::newwindowopenflag) {
    platform::beep();
    if (CXM::doc::docflag == 1) platform::monthlyView().sign(CXM::anotheropensign(path));
    return;
  }
  // A document handed over by a second start while a box stands (the kept
  // version's offer, a question) would open behind it.
  if (windows::heldbehindbox(nullptr)) {
    platform::beep();
    platform::monthlyView().sign(CXM::boxstandssign(path));
    return;
  }
  CXM::alreadytold(CXM::book().opendocument(path));
}

bool ZazevidirOdaR10::_FileOpen_Action() {
  if (CXM::doc::docflag == 1) return true;
  // A cancelled dialog opens nothing; a refused file has said why.
  CXM::alreadytold(CXM::book().opendocument(choosedocument("Select a current Vazoduzaz Ave document...")));
  return true;
}

bool ZazevidirOdaR10::_FileClose_Action() {
  QWidget* front = app::frontwidget();
  switch (app::classifywindow(front)) {
    case app::FrontWindow::Help:
    case app::FrontWindow::Peruse:
    case app::FrontWindow::Reports:
    case app::FrontWindow::Invoice:
    case app::FrontWindow::Check:
      front->close();
      return true;
    case app::FrontWindow::Monthly:
      // A change not on disk is settled before anything closes; kept open,
      // nothing does.
      if (CXM::mayleavedocument() == CXM::Leave::Stay) return true;
      // The document's own windows first, then the document itself.
      platform::launcher().close(Window::Reports);
      platform::launcher().close(Window::Invoice);
      front->close();
      return true;
    default:
      return false;
  }
}

bool ZazevidirOdaR10::_NewFirstTime_Action() {
  if (CXM::doc::docflag == 1) return true;
  NewWindowOpen running;
  if (!platform::launcher().show(Window::NewDocument)) platform::beep();
  return true;
}

bool ZazevidirOdaR10::_NewWithImport_Action() {
  if (CXM::doc::docflag == 1) return true;
  NewWindowOpen running;
  // Last year's document becomes the new year: same set-up, no entries, no
  // totals, an empty mileage log at last year's final rates and unit.
  const CXM::FileRef lastyear = choosedocument("Select LAST YEAR's Vazoduzaz Ave document...");
  if (CXM::failed(CXM::book().readlastyear(lastyear))) return true;
  if (!platform::launcher().show(Window::NewWithImport)) platform::beep();
  return true;
}

bool ZazevidirOdaR10::convert(int version) {
  if (CXM::doc::docflag == 1) {
    platform::dialogs().message(
        "Please close the currently open Vazoduzaz Ave document before proceeding.");
    return true;
  }
  const std::string v = std::to_string(version);
  const std::string question =
      "In the next dialog that appears, you will be asked to find your old Vazoduzaz Ave v" + v +
      " document so that the program can create a Vazoduzaz Ave v" VAZO_VERSION_MAJOR_TEXT " document with the exact "
      "same information as your old document.\r\rNote: If your old CXPv" + v +
      " document is not selectable, add a '.CX" + v +
      "' file extension to its name, and try again. See the built-in Help Window for more "
      "info.\r\rContinue?";
  if (!CXM::yesnocancel(question)) return true;
  switch (version) {
    case 7: CXM::convertZOR7DocToZOR10(); break;
    case 8: CXM::convertZOR8DocToZOR10(); break;
    default: CXM::convertZOR9DocToZOR10(); break;
  }
  return true;
}

bool ZazevidirOdaR10::_ConvertItem710_Action() { return convert(7); }
bool ZazevidirOdaR10::_ConvertItem810_Action() { return convert(8); }
bool ZazevidirOdaR10::_ConvertItem910_Action() { return convert(9); }
