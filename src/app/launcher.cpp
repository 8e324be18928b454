#include "app/launcher.h"

#include <QApplication>

#include "resources/resource_windows.h"
#include "windows/accounts/chooseaccount.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/mileage/mileage_settings_dialog.h"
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
    case Window::Mileage:
      return MileageDialog::run(frame);
    case Window::MileageSettings:
      return MileageSettingsDialog::run(frame);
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
    case Window::PrintInterim:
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
