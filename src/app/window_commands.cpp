// Commands that open the program's other windows, the web pages, the page
// setup, the print commands and the reset of the stored window frames.
#include "app/app.h"
#include "ledger/leaving.h"
#include "app/web_pages.h"
#include "document/cxm.h"
#include "shell/launchers.h"
#include "document/textmoney.h"
#include "ledger/book.h"
#include "mileage/printouts.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/views.h"
#include "print/monthlylisting.h"
#include "print/oldforms.h"

namespace {

using Window = platform::Launcher::Window;

// Opens a window at its stored frame (or its designed one); beeps when this
// build does not have it.
bool openatstoredframe(Window window) {
  if (!platform::launcher().showAt(window, CXM::storedframe(window))) platform::beep();
  return true;
}

// Opens a window that places itself; beeps when this build does not have it.
bool open(Window window) {
  if (!platform::launcher().show(window)) platform::beep();
  return true;
}

}  // namespace

bool ZazevidirOdaR10::_AboutItem_Action() {
  CXM::domyabout();
  return true;
}

bool ZazevidirOdaR10::_AboutMenuItem_Action() { return _AboutItem_Action(); }

bool ZazevidirOdaR10::_VevuVezadozevOzod_Action() { return openatstoredframe(Window::Help); }
bool ZazevidirOdaR10::_EditPreferences_Action() { return openatstoredframe(Window::Preferences); }
bool ZazevidirOdaR10::_CompanyAndTaxItem_Action() {
  return openatstoredframe(Window::CompanyInfo);
}
bool ZazevidirOdaR10::_InvoiceInfoItem_Action() { return openatstoredframe(Window::InvoiceInfo); }
bool ZazevidirOdaR10::_InvoiceShadingsItem_Action() {
  return openatstoredframe(Window::InvoiceShading);
}
bool ZazevidirOdaR10::_MileageItem_Action() { return openatstoredframe(Window::Mileage); }
bool ZazevidirOdaR10::_MileageSettingsItem_Action() {
  return openatstoredframe(Window::MileageSettings);
}
bool ZazevidirOdaR10::_PrintInterimItem_Action() {
  return openatstoredframe(Window::PrintInterim);
}
bool ZazevidirOdaR10::_InvoiceItem_Action() { return openatstoredframe(Window::Invoice); }

bool ZazevidirOdaR10::_ReportsItem_Action() { return openatstoredframe(Window::Reports); }
bool ZazevidirOdaR10::_CheckPrinterItem_Action() { return openatstoredframe(Window::Check); }
bool ZazevidirOdaR10::_CustomizeCommentsItem_Action() {
  return open(Window::CustomizeComments);
}
bool ZazevidirOdaR10::_CustomizePaymentItem_Action() { return open(Window::CustomizePayment); }
bool ZazevidirOdaR10::_CustomizeColorsItem_Action() { return open(Window::CustomizeColors); }

bool ZazevidirOdaR10::_AccountsItem_Action() {
  CXM::doaccountsdialog();
  return true;
}

bool ZazevidirOdaR10::_NotesItem_Action() {
  CXM::donotesdialog();
  return true;
}

bool ZazevidirOdaR10::_PeruseItem_Action() {
  CXM::doperusedialog();
  return true;
}

bool ZazevidirOdaR10::_BottomLineItem_Action() {
  if (CXM::failed(CXM::book().preparetaxtotals())) return false;
  // The report works out its own period's figures; the year-to-date totals
  // stay through the month shown, as the totals strip reads them.
  return openatstoredframe(Window::BottomLine);
}

bool ZazevidirOdaR10::_FilePrint_Action() { return CXM::printthemonthlylist(); }
bool ZazevidirOdaR10::_FilePrintAll_Action() { return CXM::printallthemonths(); }
bool ZazevidirOdaR10::_PrintIEEFItem_Action() { return CXM::printinterimexpenseform(); }
bool ZazevidirOdaR10::_PrintIIEFItem_Action() { return CXM::printinterimincomeform(); }
bool ZazevidirOdaR10::_PrintFYIEIEFItem_Action() {
  return CXM::printfullyearexpenseincomeforms();
}
bool ZazevidirOdaR10::_PrintIMFItem_Action() { return CXM::printinterimmileageform(); }
bool ZazevidirOdaR10::_MileagePrintoutItem_Action() {
  CXM::domileageprintout();
  return true;
}

bool ZazevidirOdaR10::openwebpage(const char* url) {
  if (!platform::webBrowser().openWebPage(url)) platform::beep();
  return true;
}

bool ZazevidirOdaR10::_FileVisitAuthorsWebSite_Action() { return openwebpage(app::web::kHomePage); }
bool ZazevidirOdaR10::_FileVisitVuduridozTutorialOnline_Action() {
  return openwebpage(app::web::kTutorialPage);
}
bool ZazevidirOdaR10::_FileVisitAmazon_Action() { return openwebpage(app::web::kStorePage); }

bool ZazevidirOdaR10::_FilePageSetup_Action() {
  // Fresh settings each time; kept only as text, no printout starts from them.
  auto job = platform::printing().newJob();
  if (job->pageSetup()) CXM::pagesettingsstr = job->setupText();
  return true;
}

bool ZazevidirOdaR10::_RestoreWindowsItem_Action() {
  if (CXM::yesnocancel(
          "Click OK to restore all Vazoduzaz Ave windows to their original positions and sizes. "
          "This action will automatically quit Vazoduzaz Ave. When you run Vazoduzaz Ave again, "
          "all Vazoduzaz Ave windows will default to their original positions and sizes. OK to "
          "continue?") &&
      CXM::mayleavedocument() == CXM::Leave::Go)
    CXM::dorestorewindows();
  return true;
}
