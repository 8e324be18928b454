#include "windows/shared/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>

namespace windows {
namespace {

constexpr const char* kGuardName = "WheelGuard";

// A control whose value the wheel steps, as opposed to one it scrolls.
bool stepsbywheel(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return false;
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w);
}

// The keyboard focus is in the control (or in its own text field).
bool workingin(const QWidget* w) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == w || w->isAncestorOf(focus));
}

class WheelGuard final : public QObject {
 public:
  explicit WheelGuard(QObject* parent) : QObject(parent) { setObjectName(kGuardName); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Polish:
        // Focus moves by a click or by Tab; a wheel passing over a control
        // would take it from the field being typed in (and run that
        // field's leaving handlers).
        if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        return false;
      case QEvent::Wheel:
        if (wheelmaychange(w)) return false;
        // Ignored and handled: the application offers it to the parent.
        event->ignore();
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void guardwheel() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new WheelGuard(app));
}

bool wheelmaychange(const QWidget* control) {
  if (!stepsbywheel(control)) return true;
  if (auto* popup = qobject_cast<const QComboBox*>(control); popup && popup->isEditable()) return false;
  return workingin(control);
}

}  // namespace windows
