// A Graphics that records every call as one line of text, so a canvas or a
// printout can be checked string by string.  Text is measured as a fixed
// pitch font: every character is 0.6 x the text size wide, the ascent is
// 0.8 x the size and a line is 1.2 x the size, unless a test fixes the
// ascent or the line (`ascent`, `lineHeight`) to a value of its own.
//
// With `paperwidths` set, text is measured the way the paper's fonts measure
// it: a fixed-pitch face ("Courier", anything named "...Mono") as Liberation
// Mono (0.6 x the size a character, ascent 0.833, descent 0.300, line 1.133
// x the size), every other face with the advance widths of Helvetica, which
// the printer's sans faces (Nimbus Sans, Liberation Sans) share, and their
// ascent 0.905, descent 0.212, line 1.149; a character beyond ASCII counts as
// wide as the widest ASCII one.  `drawn` holds every text with the box it
// takes: left to right, its ascent above its baseline and the rest of its
// line (textHeight() less the ascent) below, the page it is on (`page`, which
// a printing fake counts; 0 elsewhere), and its ink.
//
// The ink of a text (textInk) is modelled on the glyphs of the paper's
// faces, character by character, as a share of the size: capitals and
// digits reach 0.67 above the baseline in a fixed-pitch face (0.75 in the
// others), lower-case letters 0.54, tall letters, brackets and marks 0.73,
// accented capitals and anything beyond ASCII 0.84 (0.94); descenders, a
// comma, brackets reach 0.21 below it (0.22), every other glyph 0.02 (0.03).
// `inkAbove` and `inkBelow` fix it, as a share of the size, for every text
// with ink.
#pragma once

#include <cstdio>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace fakes {

class FakePicture final : public platform::Picture {
 public:
  FakePicture(std::string name, double width, double height)
      : name_(std::move(name)), width_(width), height_(height) {}
  double width() const override { return width_; }
  double height() const override { return height_; }
  std::string name() const override { return name_; }

 private:
  std::string name_;
  double width_, height_;
};

class RecordingGraphics final : public platform::Graphics {
 public:
  std::vector<std::string> calls;
  double surfaceWidth = 612, surfaceHeight = 792;  // a US Letter page
  std::optional<double> ascent;      // textAscent(), whatever the size
  std::optional<double> lineHeight;  // textHeight(), whatever the size
  std::optional<double> inkAbove, inkBelow;  // textInk() x the size, of any text with ink
  // No text larger than this: a size set above it is taken as this one.
  std::optional<double> largestSize;
  // How many times the ink of a text was measured (textInk(); a drawn
  // text's record measures it apart).
  mutable int inkMeasured = 0;
  bool paperwidths = false;

  // A text as drawn, the box of its line and the reach of its ink.
  struct DrawnText {
    std::string text, font;
    double size, left, right, top, bottom;
    int page;
    double inkTop, inkBottom;
  };
  std::vector<DrawnText> drawn;
  int page = 0;

  // The recorded lines that start with `prefix` ("text ", "fillRect ").
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }
  // Only the texts drawn, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.compare(0, 5, "text ") == 0) out.push_back(c.substr(c.find('|') + 1));
    return out;
  }

  double width() const override { return surfaceWidth; }
  double height() const override { return surfaceHeight; }

  void setFont(std::string_view family) override {
    font_ = std::string(family);
    log("font " + font_);
  }
  std::string font() const override { return font_; }
  void setTextSize(double points) override {
    size_ = largestSize ? std::min(points, *largestSize) : points;
    log("size " + num(size_));
  }
  double textSize() const override { return size_; }
  void setBold(bool bold) override {
    bold_ = bold;
    log(bold ? "bold on" : "bold off");
  }
  bool bold() const override { return bold_; }
  void setColor(platform::Color color) override {
    color_ = color;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", unsigned(color & 0xFFFFFF));
    log(std::string("color ") + buf);
  }
  platform::Color color() const override { return color_; }
  void setPenSize(double points) override {
    pen_ = points;
    log("pen " + num(points));
  }
  double penSize() const override { return pen_; }

  void drawLine(double x1, double y1, double x2, double y2) override {
    log("line " + num(x1) + "," + num(y1) + "," + num(x2) + "," + num(y2));
  }
  void drawRect(double x, double y, double w, double h) override { log("drawRect " + rect(x, y, w, h)); }
  void fillRect(double x, double y, double w, double h) override { log("fillRect " + rect(x, y, w, h)); }
  void drawOval(double x, double y, double w, double h) override { log("drawOval " + rect(x, y, w, h)); }
  void fillOval(double x, double y, double w, double h) override { log("fillOval " + rect(x, y, w, h)); }

  // "text X,Y|the text"
  void drawText(std::string_view text, double x, double y) override {
    log("text " + num(x) + "," + num(y) + "|" + std::string(text));
    const platform::TextInk ink = inkof(text);
    drawn.push_back({std::string(text), font_, size_, x, x + textWidth(text), y - textAscent(),
                     y - textAscent() + textHeight(), page, y - ink.above, y + ink.below});
  }
  double textWidth(std::string_view text) const override {
    const bool fixed = !paperwidths || fixedpitch();
    double ems = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if ((c & 0xC0) == 0x80) continue;
      ems += fixed ? 0.6 : helveticawidth(c);
    }
    return ems * size_;
  }
  double textAscent() const override {
    if (ascent) return *ascent;
    if (paperwidths) return size_ * (fixedpitch() ? 0.833 : 0.905);
    return size_ * 0.8;
  }
  double textHeight() const override {
    if (lineHeight) return *lineHeight;
    if (paperwidths) return size_ * (fixedpitch() ? 1.133 : 1.149);
    return size_ * 1.2;
  }

  platform::TextInk textInk(std::string_view text) const override {
    ++inkMeasured;
    return inkof(text);
  }
  platform::TextInk inkof(std::string_view text) const {
    if (text.find_first_not_of(' ') == std::string_view::npos) return {};
    const bool fixed = !paperwidths || fixedpitch();
    double above = 0, below = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c == ' ' || (c & 0xC0) == 0x80) continue;
      const Glyph g = glyphs(fixed)[c];
      above = std::max(above, g.above);
      below = std::max(below, g.below);
    }
    return {inkAbove.value_or(above) * size_, inkBelow.value_or(below) * size_};
  }

  void drawPicture(const platform::Picture& p, double x, double y) override {
    log("picture " + p.name() + " " + num(x) + "," + num(y));
  }
  void drawPicture(const platform::Picture& p, double x, double y, double w, double h) override {
    log("picture " + p.name() + " " + rect(x, y, w, h));
  }
  // "picturePart NAME X,Y from SX,SY,SW,SH"
  void drawPicturePart(const platform::Picture& p, double x, double y, double sx, double sy,
                       double sw, double sh) override {
    log("picturePart " + p.name() + " " + num(x) + "," + num(y) + " from " + rect(sx, sy, sw, sh));
  }

  // Anything a printing fake wants in the same log ("page 2").
  void mark(const std::string& line) { log(line); }

 private:
  bool fixedpitch() const {
    return font_.find("Courier") != std::string::npos || font_.find("Mono") != std::string::npos;
  }
  // How far a glyph reaches above and below the baseline, in ems.
  struct Glyph {
    double above, below;
  };
  // glyphof of every byte, looked up once.
  static const Glyph* glyphs(bool fixed) {
    static const auto table = [] {
      std::array<std::array<Glyph, 256>, 2> t{};
      for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 256; ++c) t[size_t(f)][size_t(c)] = glyphof(static_cast<unsigned char>(c), f == 1);
      return t;
    }();
    return table[fixed ? 1 : 0].data();
  }
  static Glyph glyphof(unsigned char c, bool fixed) {
    static constexpr std::string_view kTall = "bdfhklitj/\\()[]{}|$@'\"*`";
    static constexpr std::string_view kShort = "acemnorsuvwxzgpqy;:+=<>";
    static constexpr std::string_view kLow = ",.-";
    static constexpr std::string_view kDescending = "gjpqyQ,;()[]{}|$@_";
    const double cap = fixed ? 0.67 : 0.75, tall = 0.73, small = 0.54, outside = fixed ? 0.84 : 0.94;
    const double descent = fixed ? 0.21 : 0.22, foot = fixed ? 0.02 : 0.03;
    if (c > 126) return {outside, descent};
    const double below = kDescending.find(char(c)) != std::string_view::npos ? descent : foot;
    if (c == '_') return {-0.06, 0.11};
    if (kLow.find(char(c)) != std::string_view::npos) return {c == '-' ? 0.31 : 0.15, below};
    if (kShort.find(char(c)) != std::string_view::npos) return {small, below};
    if (kTall.find(char(c)) != std::string_view::npos) return {tall, below};
    return {cap, below};
  }
  // Helvetica's advance width of a character in ems.
  static double helveticawidth(unsigned char c) {
    static constexpr short kWidths[95] = {
        278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
        556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
        1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
        667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
        333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
        556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p..~
    if (c < 32 || c > 126) return 1.015;
    return kWidths[c - 32] / 1000.0;
  }
  void log(std::string line) { calls.push_back(std::move(line)); }
  static std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
  }
  static std::string rect(double x, double y, double w, double h) {
    return num(x) + "," + num(y) + "," + num(w) + "," + num(h);
  }

  std::string font_ = "System";
  double size_ = 12;
  bool bold_ = false;
  platform::Color color_ = 0;
  double pen_ = 1;
};

}  // namespace fakes
