#include "windows/shared/close_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/long_work.h"
#include "platform/platform.h"

namespace windows {
namespace {

// How often a held close looks again whether the box has gone.
constexpr int kLookAgainMs = 50;
constexpr char kCloseHeld[] = "vazoCloseHeld";

bool mustwait(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Dialog) return false;  // popups, tooltips
  // Once the program is quitting no event loop runs to close it later.
  if (platform::lifecycle().quitting()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == window) return false;  // the box's own close
  return modal || platform::longWorkUnderWay();
}

// Closes `window` again once nothing stands over it; each later try that
// meets a box waits anew.
void closelater(QWidget* window) {
  if (window->property(kCloseHeld).toBool()) return;  // already on its way
  window->setProperty(kCloseHeld, true);
  QPointer<QWidget> held(window);
  QTimer::singleShot(kLookAgainMs, window, [held] {
    if (!held) return;
    held->setProperty(kCloseHeld, false);
    held->close();
  });
}

class CloseGuard final : public QObject {
 public:
  explicit CloseGuard(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !mustwait(window)) return false;
    event->ignore();
    closelater(window);
    return true;
  }
};

}  // namespace

void holdclosesunderboxes() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  static QPointer<QObject> guard;
  if (guard && guard->parent() == app) return;
  guard = new CloseGuard(app);
  app->installEventFilter(guard);
}

void deleteonclose(QWidget* window) {
  holdclosesunderboxes();
  window->setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace windows
