// The drawing surface: a canvas on screen, a printer page or a PDF page, in
// points.  On screen a point is one device-independent pixel; print jobs scale
// so that one unit is 1/72 inch.  One Qt implementation (platform/qt) serves
// all three; tests use a recording fake (tests/support/graphics_fake.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A colour as 0x00RRGGBB, the way the document stores colours.
using Color = uint32_t;

constexpr Color rgb(int r, int g, int b) {
  return (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
constexpr int redOf(Color c) { return int((c >> 16) & 0xFF); }
constexpr int greenOf(Color c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return int(c & 0xFF); }

// A picture (from the program's resources or a file), drawn at its own size
// in points unless a size is given.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual double width() const = 0;
  virtual double height() const = 0;
  // A short name for logs and tests ("diskimage", a file name).
  virtual std::string name() const = 0;
};

// How far the glyphs of a text reach above and below its baseline: its
// ink, in points (not the font's ascent and descent, which hold room for
// every glyph of the font).  Ink that stays below the baseline (an
// underscore) gives a negative `above`, ink that stays above it (a dash) a
// negative `below`; a text of blanks has no ink (both 0).
struct TextInk {
  double above = 0, below = 0;
};

class Graphics {
 public:
  virtual ~Graphics() = default;

  // Size of the surface in points (the canvas, or the printable page).
  virtual double width() const = 0;
  virtual double height() const = 0;

  // Text style.  A font is named by family ("Courier", "Helvetica"); "System"
  // is the desktop's general font.  Sizes are in points.
  virtual void setFont(std::string_view family) = 0;
  virtual std::string font() const = 0;
  virtual void setTextSize(double points) = 0;
  virtual double textSize() const = 0;
  virtual void setBold(bool bold) = 0;
  virtual bool bold() const = 0;

  // The colour of every following line, frame, fill and text.
  virtual void setColor(Color color) = 0;
  virtual Color color() const = 0;
  // Width of lines and frames in points (1 by default).
  virtual void setPenSize(double points) = 0;
  virtual double penSize() const = 0;

  virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
  // The frame lies inside the rectangle (x, y, width, height).
  virtual void drawRect(double x, double y, double width, double height) = 0;
  virtual void fillRect(double x, double y, double width, double height) = 0;
  virtual void drawOval(double x, double y, double width, double height) = 0;
  virtual void fillOval(double x, double y, double width, double height) = 0;

  // Text on one line, its baseline at y, starting at x.
  virtual void drawText(std::string_view text, double x, double y) = 0;
  virtual double textWidth(std::string_view text) const = 0;
  virtual double textAscent() const = 0;
  // Distance between two baselines of the current font.
  virtual double textHeight() const = 0;
  // The ink of the text in the current font, size and bold.
  virtual TextInk textInk(std::string_view text) const = 0;

  // Draws a picture with its top-left corner at (x, y), at its own size or
  // scaled to width by height.
  virtual void drawPicture(const Picture& picture, double x, double y) = 0;
  virtual void drawPicture(const Picture& picture, double x, double y, double width,
                           double height) = 0;
  // Draws the part (sx, sy, sw, sh) of a picture, unscaled, with that part's
  // top-left corner at (x, y); what lies outside the picture draws nothing.
  virtual void drawPicturePart(const Picture& picture, double x, double y, double sx, double sy,
                               double sw, double sh) = 0;
};

}  // namespace platform
