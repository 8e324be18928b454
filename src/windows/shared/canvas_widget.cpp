#include "windows/shared/canvas_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "platform/qt/qt_graphics.h"

namespace windows {
namespace {

// What assistive technology sees of a pressable canvas: a button that can be
// pressed, named by the canvas's accessible name.
class PressableCanvasAccessible final : public QAccessibleWidget {
 public:
  explicit PressableCanvasAccessible(CanvasWidget* canvas)
      : QAccessibleWidget(canvas, QAccessible::Button) {}
  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == pressAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) static_cast<CanvasWidget*>(widget())->press();
  }
};

QAccessibleInterface* pressableCanvasFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(CanvasWidget::staticMetaObject.className())) return nullptr;
  auto* canvas = qobject_cast<CanvasWidget*>(object);
  return canvas && canvas->isPressable() ? new PressableCanvasAccessible(canvas) : nullptr;
}

}  // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
}

void CanvasWidget::setPressable(bool pressable) {
  static const bool installed = (QAccessible::installFactory(pressableCanvasFactory), true);
  (void)installed;
  pressable_ = pressable;
  setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
}

void CanvasWidget::press() {
  if (mouseDown_ && isEnabled()) mouseDown_(width() / 2, height() / 2);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  if (!paint_) return;
  QPainter painter(this);
  {
    platform::qt::QtGraphics g(painter, width(), height());
    paint_(g);
  }
  if (pressable_ && hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (mouseDown_) {
    mouseDown_(int(event->position().x()), int(event->position().y()));
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  if (pressable_ && event->key() == Qt::Key_Space && !event->isAutoRepeat() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    press();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace windows
