#include "resources/resource_windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "resources/about_window.h"
#include "resources/help_window.h"

namespace res {

std::function<bool()> savetheprefs;

namespace {

// A frame lies on a screen when a fair part of its top edge, where the title
// bar is grabbed, can be seen there.
bool liesOnAScreen(const QRect& frame) {
  const QRect strip(frame.left(), frame.top(), frame.width(), 24);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect seen = screen->availableGeometry().intersected(strip);
    if (seen.width() >= std::min(frame.width(), 64) && seen.height() > 0) return true;
  }
  return false;
}

}  // namespace

bool applyStoredFrame(QWidget* window, const std::optional<Frame>& frame) {
  if (!window || !frame || frame->width <= 0 || frame->height <= 0) return false;
  const QRect r(frame->left, frame->top, frame->width, frame->height);
  if (!liesOnAScreen(r)) return false;
  window->setGeometry(r);
  return true;
}

Frame frameOf(const QWidget* window) {
  const QRect g = window->geometry();
  return {g.left(), g.top(), g.width(), g.height()};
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
      if (AboutWindow* w = AboutWindow::existing()) w->reject();
      return true;
    default: return false;
  }
}

}  // namespace res
