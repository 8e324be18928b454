#include "print/fitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace print {
namespace {

// The sizes a fitting looks at: size, size - kSizeStep, ... down to
// kSmallestSize; the k-th of them.
int lastsize(double size) {
  return std::max(0, int(std::floor((size - kSmallestSize) / kSizeStep + 1e-9)));
}
double sizeat(double size, int k) { return size - k * kSizeStep; }

// The largest of the sizes below `size` (size itself is known not to fit)
// at which fits() holds with g at that size, or the smallest size where none
// does; g is left at the size found.
template <class Fits>
double largestbelow(platform::Graphics& g, double size, Fits fits, double guess = 0) {
  double found = print::largestbelow(size, [&](double at) {
    g.setTextSize(at);
    return fits();
  }, guess);
  if (found == 0) found = sizeat(size, lastsize(size));
  g.setTextSize(found);
  return found;
}

// The same from `size` itself.
template <class Fits>
double largestsize(platform::Graphics& g, double size, Fits fits) {
  if (g.textSize() != size) g.setTextSize(size);
  return fits() ? size : largestbelow(g, size, fits);
}

// Each UTF-8 character of a text in turn.
template <class Each>
void eachcharacter(std::string_view text, Each each) {
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    each(text.substr(i, n));
    i += n;
  }
}

// A context that draws nothing: it measures in the font of the page it
// stands for, keeps the box of every text and notes whether any text would
// leave that page.  What it measures of a text in a font at a size it
// measures once: a listing's lines are measured for its fit and drawn at
// the same size, and thousands of them share a few dozen characters, whose
// ink it takes one at a time (a text's ink reaches as far as its glyphs'
// reach, each glyph's the same wherever it stands).
class Measuring final : public platform::Graphics {
 public:
  explicit Measuring(platform::Graphics& page) : g_(page), width_(page.width()), height_(page.height()) {}
  // Standing for a page of another size, in the fonts of `fonts`.
  Measuring(platform::Graphics& fonts, double width, double height)
      : g_(fonts), width_(width), height_(height) {}
  bool beyond = false;
  std::vector<TextBox> boxes;
  double smallest = 0;  // the smallest size a text with ink was drawn at (0: none drawn)
  std::vector<double> sizes;

  double width() const override { return width_; }
  double height() const override { return height_; }
  void setFont(std::string_view family) override {
    g_.setFont(family);
    face_ = nullptr;
  }
  std::string font() const override { return g_.font(); }
  void setTextSize(double points) override {
    g_.setTextSize(points);
    face_ = nullptr;
  }
  double textSize() const override { return g_.textSize(); }
  void setBold(bool bold) override {
    g_.setBold(bold);
    face_ = nullptr;
  }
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
    const TextBox box = boxof(text, x, y);
    if (box.right > box.left || box.bottom > box.top) {
      constexpr double hair = 1e-6;
      if (box.left < -hair || box.right > width_ + hair || box.top < -hair ||
          box.bottom > height_ + hair)
        beyond = true;
      if (smallest == 0 || g_.textSize() < smallest) smallest = g_.textSize();
      sizes.push_back(g_.textSize());
    }
    boxes.push_back(box);
  }
  double textWidth(std::string_view text) const override {
    auto& widths = face().widths;
    const auto known = widths.find(text);
    if (known != widths.end()) return known->second;
    return widths.emplace(std::string(text), g_.textWidth(text)).first->second;
  }
  double textAscent() const override { return g_.textAscent(); }
  double textHeight() const override { return g_.textHeight(); }
  platform::TextInk textInk(std::string_view text) const override { return g_.textInk(text); }
  void drawPicture(const platform::Picture&, double, double) override {}
  void drawPicture(const platform::Picture&, double, double, double, double) override {}
  void drawPicturePart(const platform::Picture&, double, double, double, double, double,
                       double) override {}

 private:
  // What is known of one font at one size, bold or not.
  struct Words {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  struct Face {
    std::unordered_map<std::string, double, Words, std::equal_to<>> widths;
    // The ink of a character: the ASCII ones by their code (a listing's
    // lines are mostly theirs), the others by their bytes.
    std::array<std::optional<platform::TextInk>, 128> asciiinks;
    std::unordered_map<std::string, platform::TextInk, Words, std::equal_to<>> inks;
  };
  Face& face() const {
    if (!face_) face_ = &faces_[{g_.font(), g_.textSize(), g_.bold()}];
    return *face_;
  }
  // The ink of a character (none for a blank) in the face `f`.
  platform::TextInk inkof(Face& f, std::string_view character) const {
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
      std::optional<platform::TextInk>& ink = f.asciiinks[static_cast<unsigned char>(character[0])];
      if (!ink) ink = g_.textInk(character);
      return *ink;
    }
    const auto known = f.inks.find(character);
    if (known != f.inks.end()) return known->second;
    return f.inks.emplace(std::string(character), g_.textInk(character)).first->second;
  }
  // inkbox(), the ink the reach of its characters' ink.
  TextBox boxof(std::string_view text, double x, double y) const {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {x, y, x, y};
    const size_t end = text.find_last_not_of(' ') + 1;
    Face& f = face();
    platform::TextInk ink;
    bool any = false;
    eachcharacter(text.substr(first, end - first), [&](std::string_view c) {
      if (c.size() == 1 && c[0] == ' ') return;
      const platform::TextInk one = inkof(f, c);
      if (one.above == 0 && one.below == 0) return;
      ink = any ? platform::TextInk{std::max(ink.above, one.above), std::max(ink.below, one.below)} : one;
      any = true;
    });
    return {x + (first ? textWidth(text.substr(0, first)) : 0), y - ink.above,
            x + textWidth(text.substr(0, end)), y + ink.below};
  }

  platform::Graphics& g_;
  double width_, height_;
  platform::Color color_ = 0;
  double pen_ = 1;
  mutable std::map<std::tuple<std::string, double, bool>, Face> faces_;
  mutable Face* face_ = nullptr;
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

double largestbelow(double size, const std::function<bool(double)>& fits, double guess) {
  const int last = lastsize(size);
  if (last == 0) return 0;
  auto look = [&](int k) { return fits(sizeat(size, k)); };
  // What fits at a size fits at every smaller one, so a few looks find it:
  // first at the guess and its neighbour, then halving the sizes left
  // between the largest known not to fit and the smallest known to.
  int bad = 0, good = -1;
  if (guess > 0) {
    const int k = std::clamp(int(std::ceil((size - guess) / kSizeStep - 1e-9)), 1, last);
    if (look(k)) {
      good = k;
      if (k - 1 > bad) (look(k - 1) ? good : bad) = k - 1;
    } else {
      bad = k;
      if (k + 1 <= last) (look(k + 1) ? good : bad) = k + 1;
    }
  }
  if (good < 0) {
    if (bad == last || !look(last)) return 0;
    good = last;
  }
  while (good - bad > 1) {
    const int mid = (good + bad) / 2;
    (look(mid) ? good : bad) = mid;
  }
  return sizeat(size, good);
}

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
  const double fitted = largestsize(g, size, fits);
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
  g.setTextSize(size);
  const double fitted = largestsize(g, size, [&] {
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
  return {m.smallest, m.beyond, std::move(m.sizes)};
}

double fittextsize(platform::Graphics& g, double size, const std::vector<std::string>& texts,
                   double room) {
  g.setTextSize(size);
  // The widest text at the size: where it is too wide, the size its width
  // scales down to is looked at first, and it is the first text to measure
  // at every size looked at.
  size_t widest = 0;
  double most = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const double w = g.textWidth(texts[i]);
    if (w > most) {
      most = w;
      widest = i;
    }
  }
  if (most <= room) return size;
  return largestbelow(g, size, [&] {
    return g.textWidth(texts[widest]) <= room &&
           std::all_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return g.textWidth(t) <= room; });
  }, size * room / most);
}

double fittextsize(platform::Graphics& g, double size, std::string_view text, double room) {
  return fittextsize(g, size, std::vector<std::string>{std::string(text)}, room);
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
