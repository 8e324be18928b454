#include "app/launcher.h"

#include <QApplication>

#include "windows/newdoc/newimportwindow.h"
#include "windows/newdoc/newwindow.h"

namespace app {

bool QtLauncher::show(Window window) { return showAt(window, std::nullopt); }

bool QtLauncher::showAt(Window window, const std::optional<Frame>& frame) {
  (void)frame;
  switch (window) {
    // Each window adds its case here: place it at `frame` when there is one,
    // show it (modal windows return when closed) and return true.
    case Window::NewDocument:
      NewWindow::showmodal(QApplication::activeWindow());
      return true;
    case Window::NewWithImport:
      NewImportWindow::showmodal(QApplication::activeWindow());
      return true;
    case Window::Help:
    case Window::About:
    case Window::Accounts:
    case Window::BottomLine:
    case Window::Notes:
    case Window::Peruse:
    case Window::Preferences:
    case Window::CompanyInfo:
    case Window::Find:
    case Window::Recur:
    case Window::Reports:
    case Window::Mileage:
    case Window::MileageSettings:
    case Window::PrintInterim:
    case Window::Invoice:
    case Window::InvoiceInfo:
    case Window::InvoiceShading:
    case Window::Check:
    case Window::Enter:
    case Window::EnterSplit:
    case Window::CustomizeColors:
    case Window::CustomizeComments:
    case Window::CustomizePayment:
    case Window::FontSettings:
    case Window::ConfigureAccount:
    case Window::ChooseAccount:
      return false;
  }
  return false;
}

void QtLauncher::close(Window window) {
  switch (window) {
    // Each modeless window adds its case here: close it when it is open.
    default:
      break;
  }
}

}  // namespace app
