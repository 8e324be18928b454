#include "app/launcher.h"

#include "app/app.h"
#include "app/menu_bar.h"
#include "app/web_pages.h"
#include "ledger/checkmarks.h"
#include "entry/entrylogic.h"
#include "mileage/mileagelog.h"
#include "windows/accounts/accountswindow.h"
#include "windows/accounts/bottomlinewindow.h"
#include "windows/accounts/configureaccountwindow.h"
#include "windows/checks/check_window.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/help/about_window.h"
#include "windows/help/help_window.h"
#include "windows/help/resource_windows.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/mileage/mileage_settings_dialog.h"
#include "windows/invoice/invoice_window.h"
#include "windows/invoice/invoiceinfodialog.h"
#include "windows/invoice/invoiceshadingdialog.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/recur_window.h"
#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"
#include "windows/print/printinterimdialog.h"
#include "windows/search/peruse_dialog.h"
#include "windows/search/reports_window.h"
#include "windows/settings/companyinfodialog.h"
#include "windows/settings/customizecolorsdialog.h"
#include "windows/settings/listwindows.h"
#include "windows/settings/notesdialog.h"
#include "windows/settings/prefwindow.h"
#include "windows/shared/open_window.h"

namespace app {
namespace {

// A modeless window with the program's menu bar, as every modeless window has.
template <class W>
W* withmenubar(W* window) {
  if (!window->menuWidget() && hasApp())
    windows::addmenubar(window, App().MenuBar().makeMenuBar(window));
  return window;
}

// The check window, with the program's menu bar and the web page of the
// check forms that fit its printout.
CheckWindow* checkwindow() {
  CheckWindow::purchasechecksaddress = web::kCheckFormsPage;
  return withmenubar(CheckWindow::instance());
}

// Closes the window of one instance when it is open.
template <class W>
void closeifopen() {
  if (W* open = W::existing()) open->close();
}

}  // namespace

bool QtLauncher::show(Window window) { return showAt(window, std::nullopt); }

bool QtLauncher::showAt(Window window, const std::optional<Frame>& frame) {
  return showFor(window, Purpose::New, frame);
}

bool QtLauncher::showFor(Window window, Purpose purpose, const std::optional<Frame>& frame) {
  using windows::openmodal;
  using windows::openwindow;
  using windows::Show;
  switch (window) {
    // Each window adds its case here: the window's class (a new modal dialog
    // each time) or the factory of its single instance.
    case Window::Help:
      // An open help window keeps its topic, text and box; at start-up the
      // modeless opening brings it in front of the main window shown after it.
      openwindow(withmenubar(HelpWindow::instance()), window, frame, Show::Modeless);
      return true;
    case Window::About:
      openwindow(AboutWindow::instance(), window, frame, Show::Modal);
      return true;
    case Window::Enter: {
      const bool modify = purpose == Purpose::Modify;
      if (!entry::canopenentrydialog(modify)) return false;
      openmodal<EnterWindow>(window, frame, modify);
      return true;
    }
    case Window::EnterSplit:
      openmodal<EnterSplitWindow>(window, frame);
      return true;
    case Window::Find:
      openmodal<FindWindow>(window, frame);
      return true;
    case Window::Accounts:
      openmodal<AccountsWindow>(window, frame);
      return true;
    case Window::BottomLine:
      openmodal<BottomLineWindow>(window, frame);
      return true;
    case Window::ConfigureAccount:
      // The account is the row selected in the accounts window's list.
      if (!CXM::isaccount(CXM::getselectedaccountitem())) return false;
      openmodal<ConfigureAccountWindow>(window, frame, CXM::getselectedaccountitem());
      return true;
    case Window::Recur:
      openmodal<RecurWindow>(window, frame);
      return true;
    case Window::Mileage:
      if (!CXM::canopenmileagelog()) return false;
      openmodal<MileageDialog>(window, frame);
      return true;
    case Window::MileageSettings:
      openmodal<MileageSettingsDialog>(window, frame);
      return true;
    case Window::Check: {
      // A new check window opens at its stored frame; an open one keeps its
      // place and fields and is only brought to the front.
      const bool opening = !CheckWindow::existing();
      openwindow(checkwindow(), window, opening ? frame : std::nullopt, Show::Modeless);
      return true;
    }
    case Window::NewDocument:
      openmodal<NewWindow>(window, frame);
      return true;
    case Window::NewWithImport:
      openmodal<NewImportWindow>(window, frame);
      return true;
    case Window::Invoice: {
      // An open invoice window stays where it is, with what was typed.
      const bool open = InvoiceWindow::existing() != nullptr;
      openwindow(withmenubar(InvoiceWindow::instance()), window, open ? std::nullopt : frame, Show::Modeless);
      return true;
    }
    case Window::InvoiceInfo:
      openmodal<InvoiceInfoDialog>(window, frame);
      return true;
    case Window::InvoiceShading:
      openmodal<InvoiceShadingDialog>(window, frame);
      return true;
    case Window::PrintInterim:
      openmodal<PrintInterimDialog>(window, frame);
      return true;
    case Window::Preferences:
      // Shift+F closes the preferences and leads to the font settings.
      if (openmodal<PrefWindow>(window, frame) == PrefWindow::OpenFontSettings)
        return show(Window::FontSettings);
      return true;
    case Window::FontSettings:
      openmodal<PrefDangerWindow>(window, frame);
      return true;
    case Window::CompanyInfo:
      openmodal<CompanyInfoDialog>(window, frame);
      return true;
    case Window::Notes:
      openmodal<NotesDialog>(window, frame);
      return true;
    case Window::CustomizeComments:
      openmodal<CustomizeCommentsWindow>(window, frame);
      return true;
    case Window::CustomizePayment:
      openmodal<CustomizePaymentWindow>(window, frame);
      return true;
    case Window::CustomizeColors:
      openmodal<CustomizeColorsDialog>(window, frame);
      return true;
    case Window::Reports: {
      // A new reports window opens at its stored frame; an open one keeps its
      // place, criteria and report and is only brought to the front.
      const bool opening = !ReportsWindow::existing();
      openwindow(withmenubar(ReportsWindow::instance()), window, opening ? frame : std::nullopt, Show::Modeless);
      return true;
    }
    case Window::Peruse:
      openwindow(withmenubar(PeruseDialog::instance()), window, frame, Show::Modeless);
      return true;
    case Window::Monthly:  // stands from start-up on; never launched
      return false;
  }
  return false;
}

void QtLauncher::close(Window window) {
  switch (window) {
    // Each modeless window adds its case here: close it when it is open.
    case Window::Help:
    case Window::About:
      res::closeWindow(window);
      break;
    case Window::Invoice:
      closeifopen<InvoiceWindow>();
      break;
    case Window::Check:
      closeifopen<CheckWindow>();
      break;
    case Window::Reports:
      closeifopen<ReportsWindow>();
      break;
    case Window::Peruse:
      closeifopen<PeruseDialog>();
      break;
    default:
      break;
  }
}

bool QtLauncher::settletypedwork() {
  // In the order the document closes them.
  if (InvoiceWindow* invoice = InvoiceWindow::existing(); invoice && !invoice->settletypedwork()) return false;
  if (CheckWindow* check = CheckWindow::existing(); check && !check->settletypedwork()) return false;
  return true;
}

}  // namespace app
