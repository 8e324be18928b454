#include "app/front_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace app {

bool ispopup(const QWidget* w) {
  return w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip;
}

namespace {

// The windows in the order they were last activated, the latest first: when
// no window is active (a dialog has just closed and no window manager gave
// the activation back), the latest of them still shown is the one in front.
QList<QPointer<QWidget>>& activationOrder() {
  static QList<QPointer<QWidget>> order;
  return order;
}

class ActivationTracker final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && !ispopup(w)) {
        QList<QPointer<QWidget>>& order = activationOrder();
        order.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
        order.prepend(w);
      }
    }
    return false;
  }
};

bool isA(const QWidget* w, const char* className) {
  return w->inherits(className) || w->objectName() == QLatin1String(className);
}

bool isModalDialog(const QWidget* w) {
  return w->isVisible() && (w->isModal() || w->windowModality() != Qt::NonModal);
}

}  // namespace

QWidget* frontwidget() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  // A popup in front stands for the window it belongs to; a window that was
  // hidden while active is no longer in front.
  if (QWidget* active = QApplication::activeWindow(); active && !ispopup(active) && active->isVisible())
    return active->window();
  for (const QPointer<QWidget>& w : activationOrder())
    if (w && w->isVisible()) return w;
  return nullptr;
}

FrontWindow classifywindow(const QWidget* w) {
  if (!w) return FrontWindow::None;
  if (isModalDialog(w)) return FrontWindow::Dialog;
  static const struct {
    const char* className;
    FrontWindow kind;
  } kKinds[] = {
      {"MonthlyWindow", FrontWindow::Monthly}, {"HelpWindow", FrontWindow::Help},
      {"PeruseDialog", FrontWindow::Peruse},   {"ReportsWindow", FrontWindow::Reports},
      {"InvoiceWindow", FrontWindow::Invoice}, {"CheckWindow", FrontWindow::Check},
  };
  for (const auto& k : kKinds)
    if (isA(w, k.className)) return k.kind;
  return FrontWindow::Other;
}

FrontWindow frontwindow() { return classifywindow(frontwidget()); }

QWidget* findvisiblewindow(const char* className) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && isA(w, className)) return w;
  return nullptr;
}

void trackwindowactivation() {
  static ActivationTracker* tracker = nullptr;
  if (tracker || !qApp) return;
  tracker = new ActivationTracker;
  tracker->setParent(qApp);
  qApp->installEventFilter(tracker);
}

}  // namespace app
