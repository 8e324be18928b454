#include "resources/picture_canvas.h"

#include <QPainter>

#include "platform/qt/qt_graphics.h"

namespace res {

PictureCanvas::PictureCanvas(QWidget* parent, Paint paint) : QWidget(parent), paint_(std::move(paint)) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
}

void PictureCanvas::paintEvent(QPaintEvent*) {
  if (!paint_) return;
  // The whole canvas every time; nothing is drawn outside it.
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(rect());
  platform::qt::QtGraphics g(painter, width(), height());
  paint_(g);
}

}  // namespace res
