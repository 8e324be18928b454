#include "print/fitting.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace print {
namespace {

template <class Fits>
double stepdown(platform::Graphics& g, double size, Fits fits) {
  g.setTextSize(size);
  while (size - kSizeStep >= kSmallestSize && !fits()) {
    size -= kSizeStep;
    g.setTextSize(size);
  }
  return size;
}

// A context that draws nothing: it measures in the font of the page it
// stands for, keeps the box of every text and notes whether any text would
// leave that page.
class Measuring final : public platform::Graphics {
 public:
  explicit Measuring(platform::Graphics& page) : g_(page), width_(page.width()), height_(page.height()) {}
  // Standing for a page of another size, in the fonts of `fonts`.
  Measuring(platform::Graphics& fonts, double width, double height)
      : g_(fonts), width_(width), height_(height) {}
  bool beyond = false;
  std::vector<TextBox> boxes;
  double smallest = 0;  // the smallest size a text with ink was drawn at (0: none drawn)
  bool inked = false;   // and the box of all their ink
  TextBox reach{0, 0, 0, 0};
  std::vector<double> sizes;

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setFont(std::string_view family) override { g_.setFont(family); }
  std::string font() const override { return g_.font(); }
  void setTextSize(double points) override { g_.setTextSize(points); }
  double textSize() const override { return g_.textSize(); }
  void setBold(bool bold) override { g_.setBold(bold); }
  bool bold() const override { return g_.bold(); }
  void setColor(platform::Color color) override { color_ = color; }
  platform::Color color() const override { return color_; }
  void setPenSize(double points) override { pen_ = points; }
  double penSize() const override { return pen_; }
  void drawLine(double, double, double, double) override {}
  void drawRect(double, double, double, double) override {}
  void fillRect(double, double, double, double) override {}
  void drawOval(double, double, double, double) override {}
  void fillOval(double, double, double, double) override {}
  void drawText(std::string_view text, double x, double y) override {
    if (text.empty()) return;
    const TextBox box = inkbox(g_, text, x, y);
    if (box.right > box.left || box.bottom > box.top) {
      constexpr double hair = 1e-6;
      if (box.left < -hair || box.right > width_ + hair || box.top < -hair ||
          box.bottom > height_ + hair)
        beyond = true;
      if (smallest == 0 || g_.textSize() < smallest) smallest = g_.textSize();
      reach = inked ? TextBox{std::min(reach.left, box.left), std::min(reach.top, box.top),
                              std::max(reach.right, box.right), std::max(reach.bottom, box.bottom)}
                    : box;
      inked = true;
      sizes.push_back(g_.textSize());
    }
    boxes.push_back(box);
  }
  double textWidth(std::string_view text) const override { return g_.textWidth(text); }
  double textAscent() const override { return g_.textAscent(); }
  double textHeight() const override { return g_.textHeight(); }
  platform::TextInk textInk(std::string_view text) const override { return g_.textInk(text); }
  void drawPicture(const platform::Picture&, double, double) override {}
  void drawPicture(const platform::Picture&, double, double, double, double) override {}
  void drawPicturePart(const platform::Picture&, double, double, double, double, double,
                       double) override {}

 private:
  platform::Graphics& g_;
  double width_, height_;
  platform::Color color_ = 0;
  double pen_ = 1;
};

// Puts back g's font, size and bold as they were when it was made.
class Keep {
 public:
  explicit Keep(platform::Graphics& g) : g_(g), font_(g.font()), size_(g.textSize()), bold_(g.bold()) {}
  ~Keep() {
    if (g_.font() != font_) g_.setFont(font_);
    if (g_.textSize() != size_) g_.setTextSize(size_);
    if (g_.bold() != bold_) g_.setBold(bold_);
  }
  Keep(const Keep&) = delete;
  Keep& operator=(const Keep&) = delete;

 private:
  platform::Graphics& g_;
  std::string font_;
  double size_;
  bool bold_;
};

// The boxes of the texts that `draw` draws, measured on g in the fonts and at
// the sizes it draws them in; g's font, size and bold as before afterwards.
std::vector<TextBox> textboxes(platform::Graphics& g,
                               const std::function<void(platform::Graphics&)>& draw) {
  const Keep keep(g);
  Measuring m(g);
  draw(m);
  return std::move(m.boxes);
}

// Two boxes that share no more than an edge (or a hair, for the rounding of
// their sums) stand clear.
bool overlap(const TextBox& a, const TextBox& b) {
  constexpr double hair = 1e-6;
  return std::min(a.right, b.right) - std::max(a.left, b.left) > hair &&
         std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > hair;
}

bool clear(const std::vector<TextBox>& boxes, const std::vector<TextBox>& placed) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j)
      if (overlap(boxes[i], boxes[j])) return false;
    for (const TextBox& p : placed)
      if (overlap(boxes[i], p)) return false;
  }
  return true;
}

}  // namespace

TextBox inkbox(const platform::Graphics& g, std::string_view text, double x, double y) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {x, y, x, y};
  const platform::TextInk ink = g.textInk(text);
  return {x + g.textWidth(text.substr(0, first)), y - ink.above,
          x + g.textWidth(text.substr(0, text.find_last_not_of(' ') + 1)), y + ink.below};
}

double clearsize(platform::Graphics& g, double size,
                 const std::function<void(platform::Graphics&)>& draw,
                 const std::vector<TextBox>& placed) {
  const double stored = g.textSize();
  auto fits = [&] { return clear(textboxes(g, draw), placed); };
  if (stored != size) g.setTextSize(size);
  const double fitted = fits() ? size : stepdown(g, size, fits);
  if (g.textSize() != stored) g.setTextSize(stored);
  return fitted;
}

double drawclear(platform::Graphics& g, double size,
                 const std::function<void(platform::Graphics&)>& draw,
                 std::vector<TextBox>& placed) {
  const double stored = g.textSize();
  const double fitted = clearsize(g, size, draw, placed);
  if (g.textSize() != fitted) g.setTextSize(fitted);
  draw(g);
  const std::vector<TextBox> boxes = textboxes(g, draw);
  placed.insert(placed.end(), boxes.begin(), boxes.end());
  if (g.textSize() != stored) g.setTextSize(stored);
  return fitted;
}

double fitpagessize(platform::Graphics& g, double size,
                    const std::function<void(platform::Graphics&)>& drawpages) {
  const std::string font = g.font();
  const double stored = g.textSize();
  const bool bold = g.bold();
  auto fits = [&] {
    Measuring m(g);
    drawpages(m);
    g.setFont(font);
    g.setBold(bold);
    return !m.beyond;
  };
  const double fitted = stepdown(g, size, [&] {
    const double at = g.textSize();
    const bool ok = fits();
    g.setTextSize(at);
    return ok;
  });
  g.setTextSize(stored);
  return fitted;
}

Measured measure(platform::Graphics& fonts, double width, double height,
                 const std::function<void(platform::Graphics&)>& draw) {
  const Keep keep(fonts);
  Measuring m(fonts, width, height);
  draw(m);
  return {m.smallest, m.beyond, m.reach.left, m.reach.top, m.reach.right, m.reach.bottom,
          std::move(m.sizes)};
}

double fittextsize(platform::Graphics& g, double size, const std::vector<std::string>& texts,
                   double room) {
  return stepdown(g, size, [&] {
    return std::all_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return g.textWidth(t) <= room; });
  });
}

double fittextsize(platform::Graphics& g, double size, std::string_view text, double room) {
  return stepdown(g, size, [&] { return g.textWidth(text) <= room; });
}

double linestep(const platform::Graphics& g) {
  // The most a line's glyphs reach: accented capitals above, descenders and
  // a cedilla below, and a bar through both.
  const platform::TextInk reach = g.textInk(kTallestLine);
  return std::ceil(std::max(g.textHeight(), reach.above + reach.below + kLineGap));
}

double roomwithin(double right, double x, Anchor anchor) {
  x = std::clamp(x, 0.0, std::max(right, 0.0));
  switch (anchor) {
    case Anchor::Left: return right - x;
    case Anchor::Right: return x;
    case Anchor::Centre: return 2 * std::min(x, right - x);
  }
  return 0;
}

double roomonpage(const platform::Graphics& g, double x, Anchor anchor) {
  return roomwithin(g.width(), x, anchor);
}

void drawinroom(platform::Graphics& g, std::string_view text, double x, double y, Anchor anchor,
                double room) {
  if (text.empty()) return;
  const double stored = g.textSize();
  if (g.textWidth(text) > room) fittextsize(g, stored, text, room);
  const double w = g.textWidth(text);
  const double left = anchor == Anchor::Left ? x : anchor == Anchor::Right ? x - w : x - w / 2;
  g.drawText(text, left, y);
  if (g.textSize() != stored) g.setTextSize(stored);
}

void drawonpage(platform::Graphics& g, std::string_view text, double x, double y, Anchor anchor) {
  const double onpage = std::clamp(x, 0.0, std::max(g.width(), 0.0));
  drawinroom(g, text, onpage, y, anchor, roomwithin(g.width(), onpage, anchor));
}

}  // namespace print
