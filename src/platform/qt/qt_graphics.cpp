#include "platform/qt/qt_graphics.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace platform::qt {
namespace {

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The pixel size at which the ink of a text is measured.
constexpr int kInkMeasureSize = 1000;

}  // namespace

QtGraphics::QtGraphics(QPainter& painter, double width, double height, Surface surface)
    : p_(painter), width_(width), height_(height), surface_(surface) {
  p_.setRenderHint(QPainter::Antialiasing, false);
  p_.setRenderHint(QPainter::TextAntialiasing, true);
  applyFont();
  applyPen();
}

void QtGraphics::setFont(std::string_view family) {
  family_ = std::string(family);
  applyFont();
}

void QtGraphics::setTextSize(double points) {
  size_ = points > 0 ? points : 12;
  applyFont();
}

void QtGraphics::setBold(bool bold) {
  bold_ = bold;
  applyFont();
}

void QtGraphics::applyFont() {
  QFont f = family_ == "System" ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                : QFont(toQ(family_));
  if (family_ == "Courier") f.setStyleHint(QFont::TypeWriter);
  if (surface_ == Surface::Paper) {
    if (family_ == "Courier") f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier")});
    f.setHintingPreference(QFont::PreferNoHinting);
  }
  if (family_ == "Helvetica") f.setStyleHint(QFont::SansSerif);
  // The size is given in user units.  Qt turns point sizes into device pixels
  // by the device's DPI before the painter's transform applies, so ask for
  // the size that comes out as `size_` user units.
  const QPaintDevice* dev = p_.device();
  const double dpi = dev && dev->logicalDpiY() > 0 ? dev->logicalDpiY() : 72.0;
  f.setPointSizeF(size_ * 72.0 / dpi);
  f.setBold(bold_);
  qfont_ = f;
  p_.setFont(qfont_);
  face_ = nullptr;
}

void QtGraphics::setColor(Color color) {
  color_ = color & 0xFFFFFF;
  applyPen();
}

void QtGraphics::setPenSize(double points) {
  pen_ = points > 0 ? points : 1;
  applyPen();
}

void QtGraphics::applyPen() {
  QPen pen(toQColor(color_));
  pen.setWidthF(pen_);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p_.setPen(pen);
  p_.setBrush(Qt::NoBrush);
}

void QtGraphics::drawLine(double x1, double y1, double x2, double y2) {
  p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtGraphics::drawRect(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  // The frame lies inside the rectangle: its pen is centred half a pen in.
  const double half = pen_ / 2.0;
  p_.drawRect(QRectF(x + half, y + half, w - pen_, h - pen_));
}

void QtGraphics::fillRect(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  p_.fillRect(QRectF(x, y, w, h), toQColor(color_));
}

void QtGraphics::drawOval(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  const double half = pen_ / 2.0;
  p_.drawEllipse(QRectF(x + half, y + half, w - pen_, h - pen_));
}

void QtGraphics::fillOval(double x, double y, double w, double h) {
  if (w <= 0 || h <= 0) return;
  p_.save();
  p_.setPen(Qt::NoPen);
  p_.setBrush(toQColor(color_));
  p_.drawEllipse(QRectF(x, y, w, h));
  p_.restore();
}

void QtGraphics::drawText(std::string_view text, double x, double y) {
  p_.drawText(QPointF(x, y), toQ(text));
}

double QtGraphics::textWidth(std::string_view text) const {
  if (!widths_) return QFontMetricsF(qfont_, p_.device()).horizontalAdvance(toQ(text));
  if (!face_) face_ = &widths_->face(family_, size_, bold_);
  const auto known = face_->find(text);
  if (known != face_->end()) return known->second;
  return face_->emplace(std::string(text), QFontMetricsF(qfont_, p_.device()).horizontalAdvance(toQ(text)))
      .first->second;
}

double QtGraphics::textAscent() const { return QFontMetricsF(qfont_, p_.device()).ascent(); }

double QtGraphics::textHeight() const { return QFontMetricsF(qfont_, p_.device()).lineSpacing(); }

TextInk QtGraphics::textInk(std::string_view text) const {
  const QString q = toQ(text);
  if (q.trimmed().isEmpty()) return {};
  // Glyph boxes come in whole pixels of the font's size, which at a text
  // size of a dozen points is a coarse measure: the glyphs are measured at a
  // large size and scaled to the one drawn (the outlines scale as they are,
  // hinting being off on paper; the ratio of the two ascents is the scale).
  QFont large = qfont_;
  large.setPixelSize(kInkMeasureSize);
  const QFontMetricsF big(large);
  const QRectF r = big.tightBoundingRect(q);
  if (r.isEmpty() || big.ascent() <= 0) return {};
  const double scale = QFontMetricsF(qfont_, p_.device()).ascent() / big.ascent();
  return {-r.top() * scale, r.bottom() * scale};
}

void QtGraphics::drawPicture(const Picture& picture, double x, double y) {
  drawPicture(picture, x, y, picture.width(), picture.height());
}

void QtGraphics::drawPicturePart(const Picture& picture, double x, double y, double sx, double sy,
                                 double sw, double sh) {
  const auto* qp = dynamic_cast<const QtPicture*>(&picture);
  if (!qp) return;
  // Only the part that lies on the picture is drawn, at its own place.
  const QRectF part = QRectF(sx, sy, sw, sh).intersected(QRectF(0, 0, qp->width(), qp->height()));
  if (part.isEmpty()) return;
  // The source rectangle is in points; the image may hold more pixels.
  const double ratio = qp->image().devicePixelRatio();
  p_.drawImage(QRectF(x + part.x() - sx, y + part.y() - sy, part.width(), part.height()),
               qp->image(),
               QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                      part.height() * ratio));
}

void QtGraphics::drawPicture(const Picture& picture, double x, double y, double w, double h) {
  if (const auto* qp = dynamic_cast<const QtPicture*>(&picture))
    p_.drawImage(QRectF(x, y, w, h), qp->image());
}

}  // namespace platform::qt
