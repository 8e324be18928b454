#include "windows/shared/open_window.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "windows/shared/fit_screen.h"
#include "windows/shared/keys_ahead.h"
#include "shell/launchers.h"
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

namespace {

// Stores its window's frame when the window is asked to close (before the
// window's own close handling, which may write the preferences out) and when
// it is hidden by the program (a dialog's done()).  A minimized window is
// hidden by the desktop and stores nothing.
class FrameKeeper final : public QObject {
 public:
  FrameKeeper(QWidget* window, Window which) : QObject(window), window_(window), which_(which) {
    setObjectName(QStringLiteral("FrameKeeper"));
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool closing = event->type() == QEvent::Close ||
                         (event->type() == QEvent::Hide && !event->spontaneous());
    if (watched == window_ && closing) CXM::storeframe(which_, framewindow(window_));
    return false;
  }

 private:
  QWidget* window_;
  Window which_;
};

}  // namespace

void keepframe(QWidget* window, Window which) {
  if (!window->findChild<QObject*>(QStringLiteral("FrameKeeper"), Qt::FindDirectChildrenOnly))
    new FrameKeeper(window, which);
}

namespace {
// On a dialog opened modally: the window it was opened as.
constexpr char kOpenedAs[] = "vazoOpenedAs";
}  // namespace

bool raisestanding(Window which) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const QVariant as = w->property(kOpenedAs);
    if (!w->isVisible() || !as.isValid() || as.toInt() != int(which)) continue;
    w->raise();
    w->activateWindow();
    return true;
  }
  return false;
}

int openwindow(QWidget* window, Window which, const std::optional<Frame>& frame, Show how) {
  keepframe(window, which);
  if (how == Show::Modal) window->setProperty(kOpenedAs, int(which));
  return openwindow(window, frame, how);
}

int openwindow(QWidget* window, const std::optional<Frame>& frame, Show how) {
  placewindow(window, frame);
  fitscreen(window);
  if (how == Show::Modal) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      // A dialog of one instance that stands already is only brought to the front.
      if (dialog->isVisible()) {
        dialog->raise();
        dialog->activateWindow();
        return 0;
      }
      // The keys typed after the one that opened it are its own.
      keysfordialog(dialog);
      return dialog->exec();
    }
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
