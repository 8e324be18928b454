#include "resources/resource_windows.h"

#include <QCoreApplication>
#include <QWidget>

#include "resources/about_window.h"
#include "resources/help_window.h"

namespace res {

QString shortVersion() {
  const QString v = QCoreApplication::applicationVersion();
  return v.isEmpty() ? QStringLiteral("10.0.5") : v;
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
