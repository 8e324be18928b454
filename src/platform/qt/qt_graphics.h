// Graphics over a QPainter: one implementation for canvases, printers and
// PDF.  Sizes are in the painter's user units; the caller of a print or PDF
// job scales the painter so that one unit is one point, and on screen one
// unit is one device-independent pixel.
#pragma once

#include <QFont>
#include <QImage>
#include <QPen>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/graphics.h"

class QPaintDevice;
class QPainter;

namespace platform::qt {

struct PitchAdvances;

// The face that stands for a font name, on screen and on paper alike:
// "Courier" is Liberation Mono, whose advance, ascent and line (0.6, 0.83
// and 1.13 em, not rounded) the printed forms are laid out for (where it is
// missing, the desktop's match for Courier); "System" the desktop's font.
QFont namedfont(std::string_view family);

// The width of `text` (UTF-8) in `font` on `device` (the screen where none),
// as drawn: in a face of fixed pitch, the sum of its characters' advances
// where each stands alone (no joining mark, no script shaped in context);
// otherwise the whole text shaped.
double textwidth(const QFont& font, const QPaintDevice* device, std::string_view text);

namespace testing {
// How many texts textwidth and QtGraphics::textWidth have shaped whole, not measured by
// their characters' advances, since the program started.
int textsshapedwhole();
}  // namespace testing

// A picture held as an image; it is drawn at its size in points.
class QtPicture final : public Picture {
 public:
  QtPicture(QImage image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}
  double width() const override { return image_.width() / image_.devicePixelRatio(); }
  double height() const override { return image_.height() / image_.devicePixelRatio(); }
  std::string name() const override { return name_; }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
  std::string name_;
};

// The widths of the texts measured on surfaces that measure alike (a print
// job's measuring and its pages, at the printer's resolution), by face:
// a long listing's lines are measured to find the size they print at, on
// every paper it is measured for and again on its pages, and each is
// measured only once.
class TextWidths {
 public:
  struct Words {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  using Face = std::unordered_map<std::string, double, Words, std::equal_to<>>;
  // The widths known in a font, at a size, bold or not.
  Face& face(const std::string& family, double size, bool bold) { return faces_[{family, size, bold}]; }

 private:
  std::map<std::tuple<std::string, double, bool>, Face> faces_;
};

class QtGraphics final : public Graphics {
 public:
  // Every face stands for its name as namedfont() says; on paper (and on a
  // canvas that previews paper) every face is unhinted.
  enum class Surface { Screen, Paper };

  // `width` and `height` are the surface's size in user units (points).
  QtGraphics(QPainter& painter, double width, double height, Surface surface = Surface::Screen);
  // Measuring texts by `widths` (which must outlive it) and adding to it.
  QtGraphics(QPainter& painter, double width, double height, Surface surface, TextWidths& widths)
      : QtGraphics(painter, width, height, surface) {
    widths_ = &widths;
  }

  double width() const override { return width_; }
  double height() const override { return height_; }

  void setFont(std::string_view family) override;
  std::string font() const override { return family_; }
  void setTextSize(double points) override;
  double textSize() const override { return size_; }
  void setBold(bool bold) override;
  bool bold() const override { return bold_; }

  void setColor(Color color) override;
  Color color() const override { return color_; }
  void setPenSize(double points) override;
  double penSize() const override { return pen_; }

  void drawLine(double x1, double y1, double x2, double y2) override;
  void drawRect(double x, double y, double w, double h) override;
  void fillRect(double x, double y, double w, double h) override;
  void drawOval(double x, double y, double w, double h) override;
  void fillOval(double x, double y, double w, double h) override;

  void drawText(std::string_view text, double x, double y) override;
  double textWidth(std::string_view text) const override;
  double textAscent() const override;
  double textHeight() const override;
  TextInk textInk(std::string_view text) const override;

  void drawPicture(const Picture& picture, double x, double y) override;
  void drawPicture(const Picture& picture, double x, double y, double w, double h) override;
  void drawPicturePart(const Picture& picture, double x, double y, double sx, double sy, double sw,
                       double sh) override;

 private:
  void applyFont();
  void applyPen();

  QPainter& p_;
  double width_, height_;
  Surface surface_;
  std::string family_ = "System";
  double size_ = 12;
  bool bold_ = false;
  Color color_ = 0;
  double pen_ = 1;
  QFont qfont_;
  TextWidths* widths_ = nullptr;
  mutable TextWidths::Face* face_ = nullptr;  // of the font in force, in widths_
  mutable PitchAdvances* advances_ = nullptr;  // of the font in force
};

}  // namespace platform::qt
