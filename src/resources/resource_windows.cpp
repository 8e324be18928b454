#include "resources/resource_windows.h"

#include <QCoreApplication>
#include <QWidget>

#include "resources/about_window.h"
#include "resources/help_window.h"
#include "windows/shared/open_window.h"

namespace res {

std::function<void(QMainWindow*)> addmenubar;

bool applyStoredFrame(QWidget* window, const std::optional<Frame>& frame) {
  return windows::placewindow(window, frame);
}

QString shortVersion() {
  const QString v = QCoreApplication::applicationVersion();
  return v.isEmpty() ? QStringLiteral("10.0.5") : v;
}

HelpWindow* showHelpWindow(const std::optional<Frame>& frame) {
  HelpWindow* w = HelpWindow::instance();
  // At start-up the main window is shown after this one: the modeless opening
  // brings the help window to the front again once the program is up.
  windows::openwindow(w, frame, windows::Show::Modeless);
  return w;
}

void showAboutWindow(const std::optional<Frame>& frame) {
  windows::openwindow(AboutWindow::instance(), frame, windows::Show::Modal);
}

bool closeWindow(platform::Launcher::Window window) {
  switch (window) {
    case platform::Launcher::Window::Help:
      if (HelpWindow* w = HelpWindow::existing()) w->close();
      return true;
    case platform::Launcher::Window::About:
      if (AboutWindow* w = AboutWindow::existing()) w->reject();
      return true;
    default: return false;
  }
}

}  // namespace res
