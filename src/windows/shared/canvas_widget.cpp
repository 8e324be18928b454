#include "windows/shared/canvas_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace windows {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(false);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  // Drawn through the painter-backed Graphics once it is available.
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
