#include "windows/shared/close_guard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/long_work.h"
#include "platform/platform.h"
#include "windows/shared/canvas_widget.h"

namespace windows {
namespace {

// How often a held close looks again whether the box has gone.
constexpr int kLookAgainMs = 50;
constexpr char kCloseHeld[] = "vazoCloseHeld";
// On a control set off because a box stands over its window.
constexpr char kCommandHeld[] = "vazoCommandHeld";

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

// The controls that run a command: push buttons and pressable canvases.
bool iscommand(const QWidget* w) {
  if (qobject_cast<const QPushButton*>(w)) return true;
  auto* canvas = qobject_cast<const CanvasWidget*>(w);
  return canvas && canvas->isPressable();
}

// Sets `control` off for as long as the box stands, keeping what the window
// wants of it where Qt keeps it for a control its parent sets off: a
// control the window sets off meanwhile stays off once the box is gone.
void setoff(QWidget* control) {
  if (!control->isEnabled()) return;
  const bool wanted = !control->testAttribute(Qt::WA_ForceDisabled);
  control->setEnabled(false);
  control->setAttribute(Qt::WA_ForceDisabled, !wanted);
}

void holdcommands(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !iscommand(w)) continue;
    w->setProperty(kCommandHeld, true);
    setoff(w);
  }
}

void releasecommands(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->property(kCommandHeld).toBool()) continue;
    w->setProperty(kCommandHeld, QVariant());
    // On again where the window wants it on (and its parent is on).
    if (!w->testAttribute(Qt::WA_ForceDisabled)) w->setEnabled(true);
  }
}

class CloseGuard final : public QObject {
 public:
  explicit CloseGuard(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Close:
        if (!widget->isWindow() || !mustwait(widget)) return false;
        event->ignore();
        closelater(widget);
        return true;
      // Qt tells each window a modal box blocks, and again once it no longer does.
      case QEvent::WindowBlocked:
        if (widget->isWindow()) holdcommands(widget);
        return false;
      case QEvent::WindowUnblocked:
        if (widget->isWindow()) releasecommands(widget);
        return false;
      case QEvent::EnabledChange:
        // The window set a held control on meanwhile: it stays off until the box is gone.
        if (widget->property(kCommandHeld).toBool() && heldbehindbox(widget)) setoff(widget);
        return false;
      default:
        return false;
    }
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

bool heldbehindbox(const QWidget* control) {
  if (platform::longWorkUnderWay()) return true;
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return false;
  if (!control) return true;
  // The box's own controls, and those of a window it opened, run.
  for (const QWidget* w = control->window(); w; w = w->parentWidget())
    if (w == modal) return false;
  return true;
}

}  // namespace windows
