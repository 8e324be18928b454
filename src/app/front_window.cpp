#include "app/front_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace app {
namespace {

QPointer<QWidget>& lastActivated() {
  static QPointer<QWidget> w;
  return w;
}

class ActivationTracker final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow()) lastActivated() = w;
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
  if (QWidget* active = QApplication::activeWindow()) {
    // A popup menu in front stands for the window it belongs to.
    if (!(active->windowFlags() & Qt::Popup)) return active->window();
  }
  QWidget* last = lastActivated();
  if (last && last->isVisible()) return last;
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
