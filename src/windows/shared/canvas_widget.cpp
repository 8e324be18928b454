#include "windows/shared/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/qt_graphics.h"

namespace windows {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  if (!paint_) return;
  QPainter painter(this);
  platform::qt::QtGraphics g(painter, width(), height());
  paint_(g);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  if (mouseDown_) {
    mouseDown_(int(event->position().x()), int(event->position().y()));
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace windows
