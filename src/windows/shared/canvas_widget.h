// A canvas: a control that draws everything itself through platform::Graphics
// and may answer a mouse press.  It draws over its window's background and
// takes no keyboard focus, unless it is made pressable: then it takes the
// focus, Space presses it as a click in its middle does, and assistive
// technology sees a button with a press action under its accessible name.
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

  void setPressable(bool pressable);
  bool isPressable() const { return pressable_; }
  // A press without the mouse: a click in the middle of the canvas.
  void press();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PaintHandler paint_;
  MouseDownHandler mouseDown_;
  bool pressable_ = false;
};

}  // namespace windows
