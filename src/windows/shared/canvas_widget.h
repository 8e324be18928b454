// A canvas: a control that draws everything itself through platform::Graphics
// and may answer a mouse press.  It never takes the keyboard focus and draws
// over its window's background.
#pragma once

#include <QWidget>
#include <functional>

namespace platform {
class Graphics;
}

namespace windows {

class CanvasWidget final : public QWidget {
  Q_OBJECT

 public:
  using PaintHandler = std::function<void(platform::Graphics&)>;
  using MouseDownHandler = std::function<bool(int x, int y)>;

  explicit CanvasWidget(QWidget* parent = nullptr);

  void setPaintHandler(PaintHandler handler) { paint_ = std::move(handler); }
  void setMouseDownHandler(MouseDownHandler handler) { mouseDown_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  PaintHandler paint_;
  MouseDownHandler mouseDown_;
};

}  // namespace windows
