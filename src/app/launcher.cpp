#include "app/launcher.h"

#include "app/app.h"
#include "app/menu_bar.h"
#include "entry/entrylogic.h"
#include "mileage/mileagelog.h"
#include "windows/help/about_window.h"
#include "windows/help/help_window.h"
#include "windows/help/resource_windows.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/mileage/mileage_settings_dialog.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/recur_window.h"
#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"
#include "windows/print/printinterimdialog.h"
#include "windows/shared/open_window.h"

namespace app {
namespace {

// The help window, carrying the program's menu bar like every modeless window.
HelpWindow* helpwindow() {
  HelpWindow* help = HelpWindow::instance();
  if (!help->menuWidget() && hasApp())
    windows::addmenubar(help, App().MenuBar().makeMenuBar(help));
  return help;
}

}  // namespace

bool QtLauncher::show(Window window) { return showAt(window, std::nullopt); }

bool QtLauncher::showAt(Window window, const std::optional<Frame>& frame) {
  using windows::openmodal;
  using windows::openwindow;
  using windows::Show;
  switch (window) {
    // Each window adds its case here: the window's class (a new modal dialog
    // each time) or the factory of its single instance.
    case Window::Help:
      // An open help window keeps its topic, text and box; at start-up the
      // modeless opening brings it in front of the main window shown after it.
      openwindow(helpwindow(), frame, Show::Modeless);
      return true;
    case Window::About:
      openwindow(AboutWindow::instance(), frame, Show::Modal);
      return true;
    case Window::Enter:
      if (!entry::canopenentrydialog()) return false;
      openmodal<EnterWindow>(frame);
      return true;
    case Window::EnterSplit:
      openmodal<EnterSplitWindow>(frame);
      return true;
    case Window::Find:
      openmodal<FindWindow>(frame);
      return true;
    case Window::Recur:
      openmodal<RecurWindow>(frame);
      return true;
    case Window::Mileage:
      if (!CXM::canopenmileagelog()) return false;
      openmodal<MileageDialog>(frame);
      return true;
    case Window::MileageSettings:
      openmodal<MileageSettingsDialog>(frame);
      return true;
    case Window::NewDocument:
      openmodal<NewWindow>(frame);
      return true;
    case Window::NewWithImport:
      openmodal<NewImportWindow>(frame);
      return true;
    case Window::PrintInterim:
      openmodal<PrintInterimDialog>(frame);
      return true;
    case Window::Accounts:
    case Window::BottomLine:
    case Window::Notes:
    case Window::Peruse:
    case Window::Preferences:
    case Window::CompanyInfo:
    case Window::Reports:
    case Window::Invoice:
    case Window::InvoiceInfo:
    case Window::InvoiceShading:
    case Window::Check:
    case Window::CustomizeColors:
    case Window::CustomizeComments:
    case Window::CustomizePayment:
    case Window::FontSettings:
    case Window::ConfigureAccount:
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
    default:
      break;
  }
}

}  // namespace app
