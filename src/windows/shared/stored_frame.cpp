#include "windows/shared/stored_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace windows {

bool frameLiesOnScreen(const QRect& frame) {
  if (frame.width() <= 0 || frame.height() <= 0) return false;
  // Enough of the window must show to take hold of it again.
  const int needW = std::min(frame.width(), 50);
  const int needH = std::min(frame.height(), 30);
  for (QScreen* screen : QGuiApplication::screens()) {
    QRect common = screen->availableGeometry().intersected(frame);
    if (common.width() >= needW && common.height() >= needH) return true;
  }
  return false;
}

bool applyStoredFrame(QWidget* window, int left, int top, int width, int height) {
  if (width == 0) return false;
  QRect frame(left, top, width, height);
  if (!frameLiesOnScreen(frame)) return false;
  window->setGeometry(frame);
  return true;
}

QRect frameToStore(const QWidget* window) { return window->geometry(); }

}  // namespace windows
