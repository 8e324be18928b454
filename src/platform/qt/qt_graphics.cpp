#include "platform/qt/qt_graphics.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace platform::qt {
namespace {

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The pixel size at which the ink of a text is measured.
constexpr int kInkMeasureSize = 1000;

// The characters whose advance in a fixed-pitch face is the same alone as
// within any text: printable Latin letters, digits and signs, dashes,
// quotes and currency signs.  No mark that joins the letter before it, no
// character of a script shaped in context, no control or format character.
bool standsalone(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x250 && c != 0xAD) ||
         (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x20A0 && c <= 0x20C0);
}

// The next character of UTF-8 text at `at`, moving past it; none (0) where
// the bytes are not a character's.
char32_t nextcharacter(std::string_view s, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  const int more = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : -1;
  if (more < 0 || at + size_t(more) >= s.size()) return 0;
  char32_t c = more == 0 ? lead : more == 1 ? lead & 0x1F : lead & 0x0F;
  for (int i = 1; i <= more; ++i) {
    if ((byte(at + size_t(i)) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + size_t(i)) & 0x3F);
  }
  if ((more == 1 && c < 0x80) || (more == 2 && c < 0x800)) return 0;
  at += size_t(more) + 1;
  return c;
}

}  // namespace

// The advances of the characters that stand alone, of one face at one size
// on one resolution, measured as they are first asked for; whether the face
// is of fixed pitch at all.
struct PitchAdvances {
  bool fixed = false;
  // The ASCII characters' by their code (unknown yet: NaN), the others'
  // by character.
  std::array<double, 128> ascii;
  std::unordered_map<char32_t, double> of;
  PitchAdvances() { ascii.fill(std::numeric_limits<double>::quiet_NaN()); }
};

namespace {

// Those of a font (its faces, size, weight, style, hinting...) on the
// device's resolution.
PitchAdvances& advancesof(const QFont& font, const QPaintDevice* device) {
  static thread_local std::unordered_map<QString, PitchAdvances> known;
  const QString key = font.families().join(QLatin1Char(';')) + QLatin1Char('|') + font.toString() +
                      QLatin1Char('|') + QString::number(int(font.hintingPreference())) + QLatin1Char('|') +
                      QString::number(device ? device->logicalDpiX() : 0) + QLatin1Char('x') +
                      QString::number(device ? device->logicalDpiY() : 0);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  PitchAdvances& made = known[key];
  made.fixed = QFontInfo(font).fixedPitch();
  return made;
}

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

namespace {

// Whether the desktop has Liberation Mono.  Asked of the list of families
// itself: QFontDatabase::hasFamily first asks the desktop what the name
// stands for.
bool hasliberationmono() {
  const QString name = QStringLiteral("Liberation Mono");
  for (const QString& family : QFontDatabase::families())
    if (family.compare(name, Qt::CaseInsensitive) == 0 ||
        (family.startsWith(name, Qt::CaseInsensitive) && family.mid(name.size()).startsWith(QLatin1String(" ["))))
      return true;
  return false;
}

}  // namespace

QFont namedfont(std::string_view family) {
  if (family == "System") return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  QFont f(toQ(family));
  if (family == "Courier") {
    // One face named, never a list: Qt then looks for faces to borrow
    // letters from only when a text holds one the face lacks, where a list
    // makes it ask the desktop for them as the face loads.
    static const bool liberation = hasliberationmono();
    f.setFamily(liberation ? QStringLiteral("Liberation Mono") : QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
  }
  if (family == "Helvetica") f.setStyleHint(QFont::SansSerif);
  return f;
}

void QtGraphics::applyFont() {
  QFont f = namedfont(family_);
  if (surface_ == Surface::Paper) f.setHintingPreference(QFont::PreferNoHinting);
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
  advances_ = nullptr;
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

namespace {

// In a face of fixed pitch a text of characters that stand alone is as wide
// as the sum of their advances, known once for the face and size: a long
// listing measures each of its lines at every size it tries, which whole
// texts' shaping makes costly, and a list on screen measures its lines as
// they come.  None for anything else, which is shaped whole.
std::optional<double> pitchwidth(PitchAdvances& advances, const QFont& font, const QPaintDevice* device,
                                 std::string_view text) {
  if (!advances.fixed) return std::nullopt;
  auto advance = [&](char32_t c) { return QFontMetricsF(font, device).horizontalAdvance(QChar(char16_t(c))); };
  double width = 0;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0x20 && lead < 0x7F) {
      double& known = advances.ascii[lead];
      if (std::isnan(known)) known = advance(lead);
      width += known;
      ++at;
      continue;
    }
    const char32_t c = nextcharacter(text, at);
    if (!standsalone(c)) return std::nullopt;
    auto known = advances.of.find(c);
    if (known == advances.of.end()) known = advances.of.emplace(c, advance(c)).first;
    width += known->second;
  }
  return width;
}

int gShapedWhole = 0;

}  // namespace

double textwidth(const QFont& font, const QPaintDevice* device, std::string_view text) {
  if (const std::optional<double> pitched = pitchwidth(advancesof(font, device), font, device, text))
    return *pitched;
  ++gShapedWhole;
  return QFontMetricsF(font, device).horizontalAdvance(toQ(text));
}

namespace testing {
int textsshapedwhole() { return gShapedWhole; }
}  // namespace testing

double QtGraphics::textWidth(std::string_view text) const {
  if (!advances_) advances_ = &advancesof(qfont_, p_.device());
  if (const std::optional<double> pitched = pitchwidth(*advances_, qfont_, p_.device(), text)) return *pitched;
  ++gShapedWhole;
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
