/*
 * Moves a window to a stored frame only after CXM::storedframefits has passed its four numbers
 * against the screens' available areas, which are read anew for each check. A refused frame leaves
 * the window untouched.
 */
#include "windows/shared/stored_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "document/prefs_repair.h"

namespace windows {

namespace {

std::vector<CXM::ScreenArea> screenAreas() {
  std::vector<CXM::ScreenArea> areas;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect a = screen->availableGeometry();
    areas.push_back({a.x(), a.y(), a.width(), a.height()});
  }
  return areas;
}

}  // namespace

bool frameLiesOnScreen(const QRect& frame) {
  return CXM::storedframefits(frame.x(), frame.y(), frame.width(), frame.height(), screenAreas());
}

bool applyStoredFrame(QWidget* window, int left, int top, int width, int height) {
  if (width == 0) return false;
  // Checked before any QRect is made: a damaged file's INT_MAX would
  // overflow its right edge.
  if (!CXM::storedframefits(left, top, width, height, screenAreas())) return false;
  window->setGeometry(QRect(left, top, width, height));
  return true;
}

// The inside, without title bar and borders, is what setGeometry takes back, so storing and
// restoring does not shift the window.
QRect frameToStore(const QWidget* window) { return window->geometry(); }

}  // namespace windows
