#include "app/launcher.h"

#include "app/app.h"
#include "app/menu_bar.h"
#include "entry/entrylogic.h"
#include "windows/help/about_window.h"
#include "windows/help/help_window.h"
#include "windows/help/resource_windows.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/recur_window.h"
#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"
#include "shell/launchers.h"
#include "windows/print/printinterimdialog.h"
#include "windows/search/peruse_dialog.h"
#include "windows/search/reports_window.h"
#include "windows/shared/open_window.h"

namespace app {
namespace {

// A modeless window carrying the program's menu bar, as every modeless window does.
template <class W>
W* withmenubar(W* window) {
  if (!window->menuWidget() && hasApp())
    windows::addmenubar(window, App().MenuBar().makeMenuBar(window));
  return window;
}

// A window of one instance that places itself: the open one where it stands,
// or a new one, with its menu bar, at its stored frame.
template <class W>
W* placedwhencreated(platform::Launcher::Window window) {
  if (W* open = W::existing()) return open;
  W* made = withmenubar(W::instance());
  windows::placewindow(made, CXM::storedframe(window));
  return made;
}

// Closes the window of one instance when it is open.
template <class W>
void closeifopen() {
  if (W* open = W::existing()) open->close();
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
      openwindow(withmenubar(HelpWindow::instance()), frame, Show::Modeless);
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
    case Window::NewDocument:
      openmodal<NewWindow>(frame);
      return true;
    case Window::NewWithImport:
      openmodal<NewImportWindow>(frame);
      return true;
    case Window::PrintInterim:
      openmodal<PrintInterimDialog>(frame);
      return true;
    case Window::Reports:
      openwindow(placedwhencreated<ReportsWindow>(window), std::nullopt, Show::Modeless);
      return true;
    case Window::Peruse:
      openwindow(withmenubar(PeruseDialog::instance()), frame, Show::Modeless);
      return true;
    case Window::Accounts:
    case Window::BottomLine:
    case Window::Notes:
    case Window::Preferences:
    case Window::CompanyInfo:
    case Window::Mileage:
    case Window::MileageSettings:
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

}  // namespace app
