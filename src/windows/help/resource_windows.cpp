/*
 * Closes the help or about window through its open instance, if there is one, and supplies the
 * version text, falling back on the compiled-in VAZO_VERSION_TEXT while the application has no
 * version set.
 */
#include "windows/help/resource_windows.h"

#include <QCoreApplication>
#include <QWidget>

#include "windows/help/about_window.h"
#include "windows/help/help_window.h"
#include "vazo_version.h"

namespace res {

QString shortVersion() {
  const QString v = QCoreApplication::applicationVersion();
  return v.isEmpty() ? QStringLiteral(VAZO_VERSION_TEXT) : v;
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
