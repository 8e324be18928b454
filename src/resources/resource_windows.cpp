/*
 * Opens and closes the help and about windows for the launcher, choosing by window kind. Opening
 * takes the window's instance, applies the frame and then shows it; help returns at once, while
 * about stays in exec() until dismissed.
 */
#include "resources/resource_windows.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "resources/about_window.h"
#include "resources/help_window.h"
#include "windows/shared/stored_frame.h"

namespace res {

// Both hooks start empty, and calling an empty std::function throws, so test them before use.
std::function<CXM::Result()> savetheprefs;
std::function<void(QMainWindow*)> addmenubar;

bool applyStoredFrame(QWidget* window, const std::optional<Frame>& frame) {
  // Without a window or a frame this stops early and moves nothing.
  return window && frame &&
         windows::applyStoredFrame(window, frame->left, frame->top, frame->width, frame->height);
}

QString shortVersion() {
  const QString v = QCoreApplication::applicationVersion();
  return v.isEmpty() ? QStringLiteral("10.0.5") : v;
}

HelpWindow* showHelpWindow(const std::optional<Frame>& frame) {
  HelpWindow* w = HelpWindow::instance();
  applyStoredFrame(w, frame);
  w->show();
  w->raise();
  w->activateWindow();
  // At start-up the main window is shown after this one: bring the help
  // window to the front again once the program is up.
  QTimer::singleShot(0, w, [w] {
    // Runs once control is back in the event loop; with w as context, Qt drops the call if the
    // window is destroyed first.
    w->raise();
    w->activateWindow();
  });
  return w;
}

void showAboutWindow(const std::optional<Frame>& frame) {
  AboutWindow* w = AboutWindow::instance();
  applyStoredFrame(w, frame);
  w->exec();
}

bool showWindow(platform::Launcher::Window window, const std::optional<Frame>& frame) {
  switch (window) {
    case platform::Launcher::Window::Help: showHelpWindow(frame); return true;
    case platform::Launcher::Window::About: showAboutWindow(frame); return true;
    default: return false;
  }
}

bool closeWindow(platform::Launcher::Window window) {
  switch (window) {
    case platform::Launcher::Window::Help:
      if (HelpWindow* w = HelpWindow::existing()) w->close();
      return true;
    case platform::Launcher::Window::About:
      // Ends the exec() loop that showAboutWindow waits in; true is returned even with no window
      // to close.
      if (AboutWindow* w = AboutWindow::existing()) w->reject();
      return true;
    default: return false;
  }
}

}  // namespace res
