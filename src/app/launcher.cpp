#include "app/launcher.h"

#include <QApplication>

#include "app/web_pages.h"
#include "resources/resource_windows.h"
#include "windows/accounts/chooseaccount.h"
#include "windows/checks/check_window.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/recur_window.h"
#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"

namespace app {

bool QtLauncher::show(Window window) { return showAt(window, std::nullopt); }

bool QtLauncher::showAt(Window window, const std::optional<Frame>& frame) {
  switch (window) {
    // Each window adds its case here: place it at `frame` when there is one,
    // show it (modal windows return when closed) and return true.
    case Window::Help:
    case Window::About:
      return res::showWindow(window, frame);
    case Window::Enter:
      entry::showEnterWindow(frame);
      return true;
    case Window::EnterSplit:
      entry::showEnterSplitWindow(frame);
      return true;
    case Window::ChooseAccount:
      accounts::showChooseAccount();
      return true;
    case Window::Find:
      return FindWindow::run(frame);
    case Window::Recur:
      return RecurWindow::run();
    case Window::Check: {
      // The window places itself at its stored frame when it is created;
      // an open one is only brought to the front.
      CheckWindow::purchasechecksaddress = web::kCheckFormsPage;
      CheckWindow* w = CheckWindow::instance();
      w->show();
      w->raise();
      w->activateWindow();
      return true;
    }
    case Window::NewDocument:
      NewWindow::showmodal(QApplication::activeWindow());
      return true;
    case Window::NewWithImport:
      NewImportWindow::showmodal(QApplication::activeWindow());
      return true;
    case Window::Accounts:
    case Window::BottomLine:
    case Window::Notes:
    case Window::Peruse:
    case Window::Preferences:
    case Window::CompanyInfo:
    case Window::Reports:
    case Window::Mileage:
    case Window::MileageSettings:
    case Window::PrintInterim:
    case Window::Invoice:
    case Window::InvoiceInfo:
    case Window::InvoiceShading:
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
    case Window::Check:
      if (CheckWindow* w = CheckWindow::existing()) w->close();
      break;
    default:
      break;
  }
}

}  // namespace app
