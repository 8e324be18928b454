// A Graphics that records every call as one line of text, so a canvas or a
// printout can be checked string by string.  Text is measured as a fixed
// pitch font: every character is 0.6 x the text size wide, the ascent is
// 0.8 x the size and a line is 1.2 x the size, unless a test fixes the
// ascent or the line (`ascent`, `lineHeight`) to a value of its own.
#pragma once

#include <cstdio>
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
    size_ = points;
    log("size " + num(points));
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
  }
  double textWidth(std::string_view text) const override {
    size_t chars = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++chars;
    return double(chars) * size_ * 0.6;
  }
  double textAscent() const override { return ascent ? *ascent : size_ * 0.8; }
  double textHeight() const override { return lineHeight ? *lineHeight : size_ * 1.2; }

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
