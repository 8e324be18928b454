#include "windows/shared/open_window.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "windows/shared/fit_screen.h"
#include "windows/shared/stored_frame.h"

namespace windows {

bool placewindow(QWidget* window, const std::optional<Frame>& frame) {
  return window && frame &&
         applyStoredFrame(window, frame->left, frame->top, frame->width, frame->height);
}

Frame framewindow(const QWidget* window) {
  const QRect r = frameToStore(window);
  return {r.left(), r.top(), r.width(), r.height()};
}

void addmenubar(QMainWindow* window, QMenuBar* bar) {
  window->setMenuBar(bar);
  window->resize(window->width(), window->height() + bar->sizeHint().height());
}

int openwindow(QWidget* window, const std::optional<Frame>& frame, Show how) {
  placewindow(window, frame);
  fitscreen(window);
  if (how == Show::Modal) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) return dialog->exec();
  }
  window->show();
  window->raise();
  window->activateWindow();
  QPointer<QWidget> shown(window);
  QTimer::singleShot(0, window, [shown] {
    if (!shown) return;
    shown->raise();
    shown->activateWindow();
  });
  return 0;
}

}  // namespace windows
