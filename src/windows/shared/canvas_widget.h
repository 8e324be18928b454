// A canvas: a control that draws everything itself through platform::Graphics
// and may answer a mouse press.  It draws over its window's background and
// takes no keyboard focus, unless it answers a press: then it is pressable
// from the keyboard and by assistive technology too.  It takes the focus
// (a Tab stop; a frame shows it only while it has the focus), Space presses
// it as a click in its middle does, and assistive technology sees a button
// with a press action under its accessible name.
#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <cstdint>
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
  // Draws text in the faces the printer uses ("Courier" as Liberation Mono,
  // unhinted), so that a preview of paper measures text as the paper does.
  void setPaperFaces(bool paper) { paperFaces_ = paper; }
  bool paperFaces() const { return paperFaces_; }
  // Makes the canvas pressable.
  void setMouseDownHandler(MouseDownHandler handler);

  bool isPressable() const { return bool(mouseDown_); }
  // What the canvas draws as a table, for assistive technology to read cell
  // by cell under the headings (no headings: no table).
  void setTable(QStringList headings, QList<QStringList> rows);
  const QStringList& tableHeadings() const { return tableHeadings_; }
  const QList<QStringList>& tableRows() const { return tableRows_; }
  // Where the paint draws each cell of that table (row -1: the headings), in
  // the canvas's own pixels, measured as the paint measures its text.
  using CellPlace = std::function<QRectF(platform::Graphics& g, int row, int column)>;
  void setTablePlaces(CellPlace place) { place_ = std::move(place); }
  // A cell's place on the screen; empty without setTablePlaces.
  QRect tablePlace(int row, int column) const;
  // A press without the mouse: a click in the middle of the canvas.
  void press();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  PaintHandler paint_;
  MouseDownHandler mouseDown_;
  bool paperFaces_ = false;
  QStringList tableHeadings_;
  QList<QStringList> tableRows_;
  CellPlace place_;
};

// A colour as a canvas that shows it tells assistive technology: "#RRGGBB".
QString colourtext(uint32_t rgb);

}  // namespace windows
