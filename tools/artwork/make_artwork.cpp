// Draws the program's pictures into src/resources/files.
//
//   tools/artwork/make_artwork.sh          (builds this file and runs it)
//
// Every picture is drawn here from scratch with QPainter: header icons at
// the size of the canvas that shows them, the help and about artwork, the
// save and lock indicators, the check backgrounds and the reduced-size
// previews of the printable forms (drawn from the forms' own layouts).
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The program's colours.
const QColor kGreen(0x2E, 0x6B, 0x4F);      // ledger green
const QColor kDarkGreen(0x1E, 0x4A, 0x36);
const QColor kPaper(0xFB, 0xF7, 0xE9);      // page cream
const QColor kGold(0xC9, 0xA2, 0x27);
const QColor kInk(0x23, 0x39, 0x5B);        // navy ink
const QColor kRed(0xB8, 0x32, 0x2A);
const QColor kLine(0x9D, 0xB8, 0xD2);       // ruling blue
const QColor kWindow(0xEF, 0xEF, 0xEF);     // behind pictures that cannot be transparent

// The twelve default month colours.
const QRgb kMonthColours[12] = {0xCC6666, 0xCC99CC, 0x99FFFF, 0x99FF99, 0x999933, 0xFFCC33,
                                0xFF9900, 0x6699CC, 0x33CC99, 0xFF6699, 0xFF3333, 0x00CC33};

// Directory that save() writes into. main sets it before the first picture; the default is a
// relative path, so it depends on the directory the program is started from.
QString gOut;
// 1 for the pictures at the sizes their canvases use, 2 for their "@2x"
// twins (twice the pixels, drawn from the same code) for HiDPI screens.
int gScale = 1;

// Sizes are in pixels, not points, so text keeps its proportion to the picture whatever resolution
// the screen reports. Fractions are rounded to whole pixels: a request for 4.8 gives 5. If a
// family is not installed Qt quietly substitutes another, and the text may then no longer fit the
// fixed rectangles used below.
QFont font(const char* family, double px, bool bold = false, bool italic = false) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(int(std::lround(px)));
  f.setBold(bold);
  f.setItalic(italic);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}
QFont sans(double px, bool bold = false) { return font("DejaVu Sans", px, bold); }
QFont serif(double px, bool bold = false, bool italic = false) {
  return font("P052", px, bold, italic);
}
// The size goes to font() as pixels like the others. Inside formPage() the painter is scaled so
// that one unit is one point, which makes the argument a point size there; elsewhere it is plain
// picture units.
QFont mono(double pt) { return font("Nimbus Mono PS", pt); }

// Writes one picture under gOut and ends the whole program with status 1 if that fails, so the
// pictures after it are not drawn. The format is passed explicitly because some names have no
// extension from which Qt could work it out. A quality of -1 means the format's default.
void save(const QImage& img, const char* name, const char* format = "PNG", int quality = -1) {
  QString file = QString::fromLatin1(name);
  if (gScale != 1) {
    // "name.png" -> "name@2x.png"; a name without an extension gets it at the end.
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    file.insert(dot < 0 ? file.size() : dot, QStringLiteral("@%1x").arg(gScale));
  }
  QString path = gOut + QLatin1Char('/') + file;
  if (!img.save(path, format, quality)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  // These are real pixels, not logical units: zor_a.png is listed as 48 x 40 at scale 1 and its
  // twin as 96 x 80.
  std::printf("%-32s %4d x %-4d\n", qPrintable(file), img.width(), img.height());
}

// A picture of w x h drawn by `draw` on a transparent (or given) background.
QImage picture(int w, int h, const std::function<void(QPainter&)>& draw,
               QColor background = Qt::transparent) {
  // At scale 2 the painter draws the same logical picture on twice the pixels.
  QImage img(w * gScale, h * gScale, QImage::Format_ARGB32_Premultiplied);
  // Must be set before the painter is opened on the image. It makes the painter map logical units
  // to pixels, so a 48 x 40 picture at scale 2 has 96 x 80 pixels while the drawing code still
  // works in 48 x 40.
  img.setDevicePixelRatio(gScale);
  // A new QImage holds uninitialised memory, so even a transparent picture has to be filled first.
  img.fill(background);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  draw(p);
  // Painting has to finish before the image is handed to the caller.
  p.end();
  return img;
}

// --- shapes -----------------------------------------------------------------

// A closed ledger book seen from the front, slightly turned.
void ledgerBook(QPainter& p, QRectF r, QColor cover, bool label = true) {
  // Width of the spine zone at the left, 14% of the book. The pages, the band and the label are
  // all placed from it, so they move together when the book changes size.
  const double spine = r.width() * 0.14;
  // Pages showing at the right and bottom.
  QRectF pages = r.adjusted(spine * 0.6, r.height() * 0.04, 0, 0);
  p.setPen(QPen(QColor(0x8A, 0x80, 0x66), 1));
  p.setBrush(kPaper);
  p.drawRoundedRect(pages, 2, 2);
  // Short strokes near the right edge suggest the separate leaves. The cover is painted afterwards
  // and stops 6% short of that edge, so only the sliver beyond it stays visible; with a book 84
  // wide that is about 5 units.
  for (double y = pages.top() + 3; y < pages.bottom() - 2; y += 2.5) {
    p.setPen(QPen(QColor(0xD8, 0xCF, 0xB4), 0.6));
    p.drawLine(QPointF(pages.right() - 3, y), QPointF(pages.right() - 1, y));
  }
  // Cover.
  QRectF c = r.adjusted(0, 0, -r.width() * 0.06, -r.height() * 0.05);
  // Shading runs from the dark spine side to a lighter outer edge, reaching the plain cover colour
  // at 18%, which makes the back look rounded.
  QLinearGradient g(c.topLeft(), c.topRight());
  g.setColorAt(0, cover.darker(135));
  g.setColorAt(0.18, cover);
  g.setColorAt(1, cover.lighter(115));
  p.setPen(QPen(cover.darker(170), 1));
  p.setBrush(g);
  p.drawRoundedRect(c, 3, 3);
  // Spine band and corners.
  p.setPen(Qt::NoPen);
  p.setBrush(cover.darker(150));
  // The band covers the stretch from 0.5 to 0.85 of the spine width. For a book 84 wide the spine
  // zone is 11.76, so the band runs from about 5.9 to 10 units in from the left.
  p.drawRect(QRectF(c.left() + spine * 0.5, c.top() + 1, spine * 0.35, c.height() - 2));
  p.setBrush(kGold);
  // Length of the two straight legs of each gold corner triangle.
  double k = c.width() * 0.16;
  QPainterPath corner;
  // The outer tip is a small curve instead of a point, so that the gold follows the rounded corner
  // of the cover. The second path is the same shape mirrored to the bottom.
  corner.moveTo(c.right(), c.top() + k);
  corner.lineTo(c.right(), c.top() + 2);
  corner.quadTo(c.right(), c.top(), c.right() - 2, c.top());
  corner.lineTo(c.right() - k, c.top());
  corner.closeSubpath();
  p.drawPath(corner);
  QPainterPath corner2;
  corner2.moveTo(c.right(), c.bottom() - k);
  corner2.lineTo(c.right(), c.bottom() - 2);
  corner2.quadTo(c.right(), c.bottom(), c.right() - 2, c.bottom());
  corner2.lineTo(c.right() - k, c.bottom());
  corner2.closeSubpath();
  p.drawPath(corner2);
  if (label) {
    QRectF l(c.left() + spine + c.width() * 0.12, c.top() + c.height() * 0.22,
             c.width() - spine - c.width() * 0.3, c.height() * 0.26);
    p.setBrush(kPaper);
    // The lower limits on the pen widths keep the label readable on small books: at a width of 58
    // the frame would be 0.97 and is raised to 1, while at 84 it is 1.4.
    p.setPen(QPen(kGold, std::max(1.0, r.width() / 60)));
    p.drawRoundedRect(l, 2, 2);
    p.setPen(QPen(kInk, std::max(0.8, r.width() / 90)));
    double y1 = l.top() + l.height() * 0.38, y2 = l.top() + l.height() * 0.68;
    p.drawLine(QPointF(l.left() + l.width() * 0.15, y1), QPointF(l.right() - l.width() * 0.15, y1));
    p.drawLine(QPointF(l.left() + l.width() * 0.25, y2), QPointF(l.right() - l.width() * 0.25, y2));
  }
}

// An open ledger: two ruled pages with a column of figures.
void openLedger(QPainter& p, QRectF r) {
  QPointF mid(r.center().x(), r.top());
  p.setPen(QPen(kDarkGreen, 1.2));
  p.setBrush(kGreen);
  // The cover goes down first and starts 8% lower than the pages. The pages are then inset by 2
  // units at the sides and 3 at the bottom, which leaves a green rim around them but lets them
  // stand out at the top.
  p.drawRoundedRect(r.adjusted(0, r.height() * 0.08, 0, 0), 3, 3);
  QRectF left(r.left() + 2, r.top(), r.width() / 2 - 2, r.height() - 3);
  QRectF right(r.center().x(), r.top(), r.width() / 2 - 2, r.height() - 3);
  for (QRectF pg : {left, right}) {
    p.setPen(QPen(QColor(0x8A, 0x80, 0x66), 0.8));
    p.setBrush(kPaper);
    p.drawRect(pg);
    p.setPen(QPen(kLine, 0.8));
    // Spacing is relative to the page height. With the 27 unit pages of a 30 unit ledger the rules
    // start 5.9 down and repeat every 4.3, which gives five of them before the limit 2 units above
    // the bottom edge.
    for (double y = pg.top() + pg.height() * 0.22; y < pg.bottom() - 2; y += pg.height() * 0.16)
      p.drawLine(QPointF(pg.left() + 2, y), QPointF(pg.right() - 2, y));
    p.setPen(QPen(kRed, 0.8));
    // Sets off the right-hand 32% of each page as the money column.
    p.drawLine(QPointF(pg.right() - pg.width() * 0.32, pg.top() + 2),
               QPointF(pg.right() - pg.width() * 0.32, pg.bottom() - 2));
  }
  (void)mid;
}

// A sheet of paper with a folded corner; lines drawn by the caller.
void sheet(QPainter& p, QRectF r, QColor fill = Qt::white) {
  // Size of the fold, taken from the shorter side so that it stays square on any sheet: a 34 x 42
  // sheet gets a fold of about 7.5.
  double f = std::min(r.width(), r.height()) * 0.22;
  QPainterPath s;
  s.moveTo(r.topLeft());
  s.lineTo(r.right() - f, r.top());
  s.lineTo(r.right(), r.top() + f);
  s.lineTo(r.bottomRight());
  s.lineTo(r.bottomLeft());
  s.closeSubpath();
  p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
  p.setBrush(fill);
  p.drawPath(s);
  // The outline above leaves the corner out, and this grey triangle lies just inside the cut, as
  // the paper turned over. It reuses the pen of the outline.
  QPainterPath fold;
  fold.moveTo(r.right() - f, r.top());
  fold.lineTo(r.right() - f, r.top() + f);
  fold.lineTo(r.right(), r.top() + f);
  fold.closeSubpath();
  p.setBrush(QColor(0xDD, 0xDD, 0xDD));
  p.drawPath(fold);
}

// Splits the rectangle into n equal bands and draws one line through the middle of each. Every
// third line is cut to 65% so the block looks like paragraphs. With n = 3 and a height of 12 the
// lines lie 2, 6 and 10 units down, the last one short. With n = 0 nothing is drawn but the pen is
// still changed.
void textLines(QPainter& p, QRectF r, int n, QColor c = kLine, double width = 1) {
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < n; ++i) {
    double y = r.top() + (i + 0.5) * r.height() / n;
    double len = (i % 3 == 2) ? 0.65 : 1.0;
    p.drawLine(QPointF(r.left(), y), QPointF(r.left() + r.width() * len, y));
  }
}

// The centre and radius describe the lens only. The handle reaches 1.75 radii to the right and
// down, plus its round end, so callers must leave room there: radius 10 at (24, 22) puts the end
// of the handle at (41.5, 39.5).
void magnifier(QPainter& p, QPointF c, double radius, QColor frame = kInk) {
  // 0.72 in both directions is about 1.02 radii from the centre, so the handle starts on the rim.
  // It is drawn before the lens, and the frame covers the joint.
  QPointF handleFrom = c + QPointF(radius * 0.72, radius * 0.72);
  QPointF handleTo = c + QPointF(radius * 1.75, radius * 1.75);
  p.setPen(QPen(QColor(0x5A, 0x3A, 0x1E), radius * 0.42, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(handleFrom, handleTo);
  // The colours are partly transparent, so whatever was drawn under the lens still shows through
  // the glass.
  QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
  g.setColorAt(0, QColor(255, 255, 255, 230));
  g.setColorAt(1, QColor(0xBF, 0xDC, 0xF0, 200));
  p.setBrush(g);
  p.setPen(QPen(frame, radius * 0.22));
  p.drawEllipse(c, radius, radius);
  p.setPen(QPen(QColor(255, 255, 255, 220), radius * 0.12, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
  // starts at 100 degrees and spans 60, which places the highlight at the upper left.
  p.drawArc(QRectF(c.x() - radius * 0.6, c.y() - radius * 0.6, radius * 1.2, radius * 1.2),
            100 * 16, 60 * 16);
}

// Draws a car facing right. The points are fractions of the rectangle, so the body stretches with
// it. The lower edge of the body is at 78% of the height, which is also the axle line.
void car(QPainter& p, QRectF r, QColor body) {
  const double w = r.width(), h = r.height();
  QPainterPath b;
  b.moveTo(r.left() + w * 0.02, r.top() + h * 0.78);
  b.lineTo(r.left() + w * 0.02, r.top() + h * 0.52);
  b.quadTo(r.left() + w * 0.04, r.top() + h * 0.42, r.left() + w * 0.16, r.top() + h * 0.40);
  b.lineTo(r.left() + w * 0.28, r.top() + h * 0.38);
  b.quadTo(r.left() + w * 0.36, r.top() + h * 0.12, r.left() + w * 0.48, r.top() + h * 0.12);
  b.lineTo(r.left() + w * 0.68, r.top() + h * 0.12);
  b.quadTo(r.left() + w * 0.78, r.top() + h * 0.14, r.left() + w * 0.84, r.top() + h * 0.38);
  b.quadTo(r.left() + w * 0.97, r.top() + h * 0.42, r.left() + w * 0.98, r.top() + h * 0.56);
  b.lineTo(r.left() + w * 0.98, r.top() + h * 0.78);
  b.closeSubpath();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, body.lighter(130));
  g.setColorAt(1, body.darker(120));
  p.setPen(QPen(body.darker(170), 1));
  p.setBrush(g);
  p.drawPath(b);
  // Windows.
  QPainterPath win;
  // Both panes are in one path. The second moveTo starts a separate subpath, and the gap from 0.56
  // to 0.60 of the width is left as the pillar between them.
  win.moveTo(r.left() + w * 0.33, r.top() + h * 0.38);
  win.quadTo(r.left() + w * 0.39, r.top() + h * 0.19, r.left() + w * 0.49, r.top() + h * 0.19);
  win.lineTo(r.left() + w * 0.56, r.top() + h * 0.19);
  win.lineTo(r.left() + w * 0.56, r.top() + h * 0.38);
  win.closeSubpath();
  win.moveTo(r.left() + w * 0.60, r.top() + h * 0.19);
  win.lineTo(r.left() + w * 0.67, r.top() + h * 0.19);
  win.quadTo(r.left() + w * 0.74, r.top() + h * 0.21, r.left() + w * 0.78, r.top() + h * 0.38);
  win.lineTo(r.left() + w * 0.60, r.top() + h * 0.38);
  win.closeSubpath();
  p.setBrush(QColor(0xCF, 0xE8, 0xF6));
  p.setPen(QPen(body.darker(170), 0.8));
  p.drawPath(win);
  // Wheels.
  for (double fx : {0.24, 0.76}) {
    QPointF c(r.left() + w * fx, r.top() + h * 0.78);
    // Taken from the height alone, so the wheels stay round when the car is stretched. They reach
    // down to 95% of the rectangle, which is what callers need when they put the car on a road.
    double rad = h * 0.17;
    p.setBrush(QColor(0x22, 0x22, 0x22));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, rad, rad);
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.drawEllipse(c, rad * 0.45, rad * 0.45);
  }
  // Lights.
  p.setBrush(QColor(0xFF, 0xE0, 0x70));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(r.left() + w * 0.95, r.top() + h * 0.52), w * 0.02, h * 0.04);
}

// Goes round the circle in 16 equal steps of 22.5 degrees, by turns at the full radius and at 78%
// of it. The end angle of one step is the start angle of the next, so the straight joins between
// them form the flanks of the eight teeth.
void gear(QPainter& p, QPointF c, double r, QColor col) {
  QPainterPath g;
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    // The half step centres the first tooth on the positive x axis: it spans -11.25 to 11.25
    // degrees.
    double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
    double rad = (i % 2 == 0) ? r : r * 0.78;
    QPointF p0 = c + QPointF(std::cos(a0) * rad, std::sin(a0) * rad);
    QPointF p1 = c + QPointF(std::cos(a1) * rad, std::sin(a1) * rad);
    if (i == 0) g.moveTo(p0); else g.lineTo(p0);
    g.lineTo(p1);
  }
  g.closeSubpath();
  // The hub lies inside both outlines, so the odd-even rule leaves it unfilled and the background
  // shows through.
  g.addEllipse(c, r * 0.32, r * 0.32);
  g.setFillRule(Qt::OddEvenFill);
  p.setPen(QPen(col.darker(150), 0.8));
  p.setBrush(col);
  p.drawPath(g);
}

// Painted from back to front: the sheet going in, then the body over its lower end, then the sheet
// coming out over the body. Changing that order would break the impression of paper passing
// through.
void printer(QPainter& p, QRectF r) {
  const double w = r.width(), h = r.height();
  // Paper going in.
  QRectF paperIn(r.left() + w * 0.24, r.top(), w * 0.52, h * 0.42);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(paperIn);
  // The large bottom inset ends the text at 28% of the height, above the body, which starts at
  // 34%.
  textLines(p, paperIn.adjusted(w * 0.06, h * 0.06, -w * 0.06, -h * 0.14), 3, kLine, 0.8);
  // Body.
  QRectF body(r.left() + w * 0.04, r.top() + h * 0.34, w * 0.92, h * 0.38);
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, QColor(0x9A, 0xA4, 0xAE));
  g.setColorAt(1, QColor(0x5B, 0x65, 0x70));
  p.setPen(QPen(QColor(0x3A, 0x40, 0x48), 1));
  p.setBrush(g);
  p.drawRoundedRect(body, 3, 3);
  p.setBrush(QColor(0x7C, 0xD9, 0x5C));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(body.right() - w * 0.1, body.top() + h * 0.1), w * 0.03, w * 0.03);
  // Paper coming out.
  QRectF paperOut(r.left() + w * 0.18, r.top() + h * 0.6, w * 0.64, h * 0.4);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(paperOut);
  // The top inset starts the text at 74% of the height, just below the body, which ends at 72%.
  textLines(p, paperOut.adjusted(w * 0.06, h * 0.14, -w * 0.06, -h * 0.04), 3, kInk, 0.9);
}

// The outline is a square with its upper right corner cut off by 18% of the width. The shutter
// ends at 72% of the width and the cut begins at 82%, so the two do not meet.
void disk(QPainter& p, QRectF r, QColor body) {
  QPainterPath d;
  double k = r.width() * 0.18;
  d.moveTo(r.topLeft());
  d.lineTo(r.right() - k, r.top());
  d.lineTo(r.right(), r.top() + k);
  d.lineTo(r.bottomRight());
  d.lineTo(r.bottomLeft());
  d.closeSubpath();
  p.setPen(QPen(body.darker(180), 1));
  p.setBrush(body);
  p.drawPath(d);
  // Shutter.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xD9, 0xDD, 0xE2));
  QRectF shutter(r.left() + r.width() * 0.24, r.top(), r.width() * 0.48, r.height() * 0.34);
  p.drawRect(shutter);
  p.setBrush(body.darker(130));
  p.drawRect(QRectF(shutter.left() + shutter.width() * 0.62, shutter.top() + shutter.height() * 0.18,
                    shutter.width() * 0.2, shutter.height() * 0.64));
  // Label.
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(r.left() + r.width() * 0.14, r.top() + r.height() * 0.5,
                           r.width() * 0.72, r.height() * 0.42), 1.5, 1.5);
}

// The shackle is a thick stroke with no fill, centred on its path, so half its width lies above
// the rectangle: with a width of 16 that is about 1.1 units, and the caller's margin has to hold
// it.
void padlock(QPainter& p, QRectF r) {
  QRectF body(r.left(), r.top() + r.height() * 0.42, r.width(), r.height() * 0.58);
  QRectF shackle(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.8);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0xE8, 0xE8, 0xE8), r.width() * 0.14, Qt::SolidLine, Qt::FlatCap));
  QPainterPath s;
  // The legs end one unit inside the body, which is painted later and hides their flat ends.
  s.moveTo(shackle.left(), body.top() + 1);
  s.lineTo(shackle.left(), shackle.top() + shackle.width() / 2);
  // Starts at the left, at 180 degrees, and the negative sweep runs clockwise over the top to the
  // right-hand leg. A positive sweep would curve downwards.
  s.arcTo(QRectF(shackle.left(), shackle.top(), shackle.width(), shackle.width()), 180, -180);
  s.lineTo(shackle.right(), body.top() + 1);
  p.drawPath(s);
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, QColor(0xF5, 0xD5, 0x5A));
  g.setColorAt(1, QColor(0xC0, 0x8E, 0x10));
  p.setBrush(g);
  p.setPen(QPen(QColor(0x6A, 0x4A, 0x00), 1));
  p.drawRoundedRect(body, 2, 2);
  p.setBrush(QColor(0x3A, 0x28, 0x00));
  p.setPen(Qt::NoPen);
  QPointF kc(body.center().x(), body.top() + body.height() * 0.42);
  p.drawEllipse(kc, r.width() * 0.09, r.width() * 0.09);
  p.drawRect(QRectF(kc.x() - r.width() * 0.04, kc.y(), r.width() * 0.08, body.height() * 0.32));
}

// With detailed set, a dollar sign is added in the amount box, sized at 16% of the height: 5
// pixels on a cheque 30 high. The upper line stops at 68% of the width to stay clear of the box,
// which starts at 72%.
void cheque(QPainter& p, QRectF r, bool detailed) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(0xE6, 0xF2, 0xE4));
  g.setColorAt(1, QColor(0xC9, 0xE3, 0xCE));
  p.setPen(QPen(kDarkGreen, 1));
  p.setBrush(g);
  p.drawRoundedRect(r, 2, 2);
  const double w = r.width(), h = r.height();
  p.setPen(QPen(kDarkGreen, std::max(0.7, h / 40)));
  p.drawLine(QPointF(r.left() + w * 0.08, r.top() + h * 0.45), QPointF(r.left() + w * 0.68, r.top() + h * 0.45));
  p.drawLine(QPointF(r.left() + w * 0.08, r.top() + h * 0.65), QPointF(r.left() + w * 0.92, r.top() + h * 0.65));
  p.drawLine(QPointF(r.left() + w * 0.55, r.top() + h * 0.86), QPointF(r.left() + w * 0.92, r.top() + h * 0.86));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + w * 0.72, r.top() + h * 0.33, w * 0.2, h * 0.16));
  if (detailed) {
    p.setFont(sans(h * 0.16, true));
    p.setPen(kDarkGreen);
    p.drawText(QPointF(r.left() + w * 0.745, r.top() + h * 0.46), QStringLiteral("$"));
  }
}

// The pencil is drawn along the x axis with its tip at the origin, then moved to tip and turned.
// Positive angles turn clockwise because y grows downwards, so -40 makes the pencil rise to the
// right of its tip. The save and restore keep this transformation away from whatever the caller
// draws next.
void pencil(QPainter& p, QPointF tip, double length, double angleDeg) {
  p.save();
  p.translate(tip);
  p.rotate(angleDeg);
  double w = length * 0.16;
  QPainterPath cone;
  cone.moveTo(0, 0);
  cone.lineTo(length * 0.2, -w / 2);
  cone.lineTo(length * 0.2, w / 2);
  cone.closeSubpath();
  p.setPen(QPen(QColor(0x55, 0x40, 0x20), 0.6));
  p.setBrush(QColor(0xF1, 0xD2, 0xA0));
  p.drawPath(cone);
  p.setBrush(QColor(0x33, 0x33, 0x33));
  QPainterPath lead;
  lead.moveTo(0, 0);
  lead.lineTo(length * 0.07, -w * 0.18);
  lead.lineTo(length * 0.07, w * 0.18);
  lead.closeSubpath();
  p.drawPath(lead);
  p.setBrush(QColor(0xF2, 0xB8, 0x1F));
  // The parts follow each other as shares of the length: 0.20 cone, 0.62 shaft, 0.06 metal ring
  // and 0.12 rubber, together exactly 1.
  p.drawRect(QRectF(length * 0.2, -w / 2, length * 0.62, w));
  p.setBrush(QColor(0xB0, 0xB0, 0xB0));
  p.drawRect(QRectF(length * 0.82, -w / 2, length * 0.06, w));
  p.setBrush(QColor(0xE8, 0x8A, 0x9A));
  p.drawRoundedRect(QRectF(length * 0.88, -w / 2, length * 0.12, w), 1.5, 1.5);
  p.restore();
}

// The main block takes the left 64% of the width and the lower wing the rest. The roof fills the
// top 18% and sticks out one unit beyond the rectangle at the left, so callers should not place
// the building flush with the picture's edge.
void building(QPainter& p, QRectF r) {
  p.setPen(QPen(kDarkGreen.darker(130), 1));
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, QColor(0xC9, 0xB8, 0x96));
  g.setColorAt(1, QColor(0xA8, 0x93, 0x6C));
  p.setBrush(g);
  QRectF main(r.left(), r.top() + r.height() * 0.18, r.width() * 0.64, r.height() * 0.82);
  QRectF wing(r.left() + r.width() * 0.64, r.top() + r.height() * 0.44, r.width() * 0.36, r.height() * 0.56);
  p.drawRect(main);
  p.drawRect(wing);
  p.setBrush(kRed.darker(110));
  QPainterPath roof;
  roof.moveTo(main.left() - 1, main.top());
  roof.lineTo(main.center().x(), r.top());
  roof.lineTo(main.right() + 1, main.top());
  roof.closeSubpath();
  p.drawPath(roof);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xCF, 0xE8, 0xF6));
  // The window rows start at 10%, 36% and 62% of the block's height and the last ends at 76%,
  // above the door, which begins at 80%.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col)
      p.drawRect(QRectF(main.left() + main.width() * (0.18 + col * 0.42),
                        main.top() + main.height() * (0.1 + row * 0.26), main.width() * 0.22,
                        main.height() * 0.14));
  for (int row = 0; row < 2; ++row)
    p.drawRect(QRectF(wing.left() + wing.width() * 0.3, wing.top() + wing.height() * (0.14 + row * 0.4),
                      wing.width() * 0.4, wing.height() * 0.2));
  p.setBrush(kInk);
  p.drawRect(QRectF(main.center().x() - main.width() * 0.1, main.bottom() - main.height() * 0.2,
                    main.width() * 0.2, main.height() * 0.2));
}

// Draws a small invoice with a logo block, two address lines, five item rows and a total line.
// With shaded set, rows 0, 2 and 4 get a band in the given colour; otherwise band has no effect.
void invoiceSheet(QPainter& p, QRectF r, bool shaded, QColor band = QColor(0xBF, 0xD8, 0xC6)) {
  sheet(p, r);
  const double w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawRect(QRectF(r.left() + w * 0.1, r.top() + h * 0.1, w * 0.22, h * 0.14));
  p.setPen(QPen(kInk, std::max(0.8, h / 45)));
  p.drawLine(QPointF(r.left() + w * 0.4, r.top() + h * 0.13), QPointF(r.left() + w * 0.66, r.top() + h * 0.13));
  p.drawLine(QPointF(r.left() + w * 0.4, r.top() + h * 0.21), QPointF(r.left() + w * 0.58, r.top() + h * 0.21));
  for (int i = 0; i < 5; ++i) {
    // Rows are 0.09 of the height at a pitch of 0.11, so a strip of paper shows between them. The
    // last ends at 0.87, clear of the total line at 0.92.
    QRectF row(r.left() + w * 0.1, r.top() + h * (0.34 + i * 0.11), w * 0.8, h * 0.09);
    if (shaded && i % 2 == 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(band);
      p.drawRect(row);
    }
    // Has to be set inside the loop, because painting a band turns the pen off.
    p.setPen(QPen(kLine.darker(120), std::max(0.6, h / 70)));
    p.drawLine(QPointF(row.left() + 2, row.center().y()), QPointF(row.left() + row.width() * 0.6, row.center().y()));
    p.drawLine(QPointF(row.right() - row.width() * 0.22, row.center().y()), QPointF(row.right() - 2, row.center().y()));
  }
  p.setPen(QPen(kInk, std::max(1.0, h / 35)));
  p.drawLine(QPointF(r.left() + w * 0.62, r.top() + h * 0.92), QPointF(r.left() + w * 0.9, r.top() + h * 0.92));
}

void questionBubble(QPainter& p, QPointF c, double radius) {
  QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.4), radius * 1.3);
  g.setColorAt(0, kGold.lighter(135));
  g.setColorAt(1, kGold.darker(115));
  p.setPen(QPen(kGold.darker(160), 1.2));
  p.setBrush(g);
  p.drawEllipse(c, radius, radius);
  p.setPen(QColor(0x3A, 0x28, 0x00));
  p.setFont(serif(radius * 1.5, true));
  // The rectangle is 8% of the radius taller than the circle, which moves the centred glyph down
  // by half of that: about 0.7 units for a radius of 17.
  p.drawText(QRectF(c.x() - radius, c.y() - radius, radius * 2, radius * 2 + radius * 0.08),
             Qt::AlignCenter, QStringLiteral("?"));
}

// --- the pictures -------------------------------------------------------------

void headers() {
  save(picture(48, 40, [](QPainter& p) {  // accounts
         // The ledger is drawn first and the dollar sign then goes on its right-hand page.
         openLedger(p, QRectF(2, 6, 44, 30));
         p.setPen(QPen(kInk, 1.2));
         p.setFont(sans(8, true));
         p.drawText(QRectF(28, 9, 16, 10), Qt::AlignCenter, QStringLiteral("$"));
       }),
       "zor_a.png");
  save(picture(55, 46, [](QPainter& p) {  // bottom line
         sheet(p, QRectF(6, 2, 34, 42));
         p.setPen(Qt::NoPen);
         const double hs[] = {10, 16, 13, 22};
         for (int i = 0; i < 4; ++i) {
           p.setBrush(i == 3 ? kGreen : kLine.darker(115));
           // The bars stand on a common base at y = 34, so each top is 34 less its height. They
           // are 5 wide at a pitch of 7, starting at x = 10, 17, 24 and 31; the last and tallest
           // is the green one.
           p.drawRect(QRectF(10 + i * 7, 34 - hs[i], 5, hs[i]));
         }
         p.setPen(QPen(kInk, 1.4));
         // Two close lines under the figures, like the double rule below a final total.
         p.drawLine(QPointF(9, 37.5), QPointF(37, 37.5));
         p.drawLine(QPointF(9, 40), QPointF(37, 40));
         p.setPen(QPen(kRed, 1.8, Qt::SolidLine, Qt::RoundCap));
         // An upward arrow made of three separate strokes that meet at (50, 22), in the free space
         // beside the sheet, which ends at x = 40.
         p.drawLine(QPointF(42, 30), QPointF(50, 22));
         p.drawLine(QPointF(50, 22), QPointF(46, 22.5));
         p.drawLine(QPointF(50, 22), QPointF(49.5, 26));
       }),
       "zor_b.png");
  save(picture(45, 40, [](QPainter& p) { building(p, QRectF(4, 3, 37, 35)); }), "zor_c.png");
  save(picture(84, 53, [](QPainter& p) {  // auto-comments
         QPainterPath b;
         b.addRoundedRect(QRectF(3, 3, 64, 36), 10, 10);
         QPainterPath tail;
         tail.moveTo(16, 36);
         tail.lineTo(12, 50);
         tail.lineTo(28, 37);
         // Merging the tail into the bubble gives a single outline. The tail starts inside the
         // bubble, so drawing the two separately would leave a line across the joint.
         b = b.united(tail);
         p.setPen(QPen(kDarkGreen, 1.4));
         p.setBrush(QColor(0xE6, 0xF2, 0xE4));
         p.drawPath(b);
         p.setPen(kInk);
         p.setFont(serif(13, false, true));
         p.drawText(QRectF(8, 6, 56, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Office sup"));
         // Only the colour changes; the italic font set for the typed part also draws the greyed
         // completion.
         p.setPen(QColor(0x8A, 0x8A, 0x8A));
         p.drawText(QRectF(8, 20, 56, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("  ...plies"));
         pencil(p, QPointF(60, 48), 26, -40);
       }),
       "zor_cac.png");
  save(picture(79, 70, [](QPainter& p) {  // payment types
         cheque(p, QRectF(3, 4, 62, 30), true);
         // The card overlaps the lower edge of the cheque, which ends at y = 34, so it has to come
         // second.
         QRectF card(16, 28, 58, 37);
         QLinearGradient g(card.topLeft(), card.bottomRight());
         g.setColorAt(0, kInk.lighter(150));
         g.setColorAt(1, kInk);
         p.setPen(QPen(kInk.darker(150), 1));
         p.setBrush(g);
         p.drawRoundedRect(card, 4, 4);
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x22, 0x22, 0x22));
         p.drawRect(QRectF(card.left(), card.top() + 6, card.width(), 7));
         p.setBrush(kGold);
         p.drawRoundedRect(QRectF(card.left() + 6, card.top() + 17, 10, 8), 1.5, 1.5);
         // A dotted white line stands for the card number, which would be unreadable at this size.
         p.setPen(QPen(Qt::white, 1.4, Qt::DotLine));
         p.drawLine(QPointF(card.left() + 6, card.top() + 31), QPointF(card.right() - 6, card.top() + 31));
         p.setPen(Qt::white);
         p.setFont(sans(7, true));
         p.drawText(QRectF(card.left() + 20, card.top() + 16, 34, 10), Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("CASH"));
       }),
       "zor_cap.png");
  save(picture(85, 62, [](QPainter& p) {  // month colours
         QPainterPath pal;
         pal.addEllipse(QRectF(2, 4, 81, 55));
         QPainterPath hole;
         hole.addEllipse(QRectF(60, 36, 12, 10));
         // The thumb hole is cut out of the path, not painted over, so it is transparent in the
         // finished picture.
         pal = pal.subtracted(hole);
         p.setPen(QPen(QColor(0x8A, 0x62, 0x30), 1.2));
         p.setBrush(QColor(0xE9, 0xC9, 0x94));
         p.drawPath(pal);
         for (int i = 0; i < 12; ++i) {
           // The twelve dabs cover 261 degrees in 11 steps of about 23.7. As y grows downwards,
           // the first, at 153 degrees, is at the lower left; the rest go over the top to 54
           // degrees at the lower right, leaving a gap at the bottom.
           double a = M_PI * (0.85 + i * 1.45 / 11);
           QPointF c(42.5 + std::cos(a) * 30, 31.5 + std::sin(a) * 19);
           p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
           // The table entries have no alpha byte. This QColor constructor ignores alpha and makes
           // the colour opaque, so they can be used as they are.
           p.setBrush(QColor(kMonthColours[i]));
           p.drawEllipse(c, 5.2, 4.6);
         }
         p.setPen(kInk);
         p.setFont(sans(11, true));
         p.drawText(QRectF(22, 22, 40, 18), Qt::AlignCenter, QStringLiteral("1-12"));
       }),
       "zor_cmc.png");
  save(picture(70, 70, [](QPainter& p) {  // check printer
         printer(p, QRectF(3, 26, 64, 42));
         // Overlaps the printer by 3 units and is painted after it, so the cheque seems to stand
         // in the paper feed.
         cheque(p, QRectF(6, 3, 56, 26), true);
       }),
       "zor_cp.png");
  save(picture(45, 45, [](QPainter& p) {  // find
         // The magnifier is last, because its glass is tinted over the text lines beneath it.
         sheet(p, QRectF(3, 2, 30, 38));
         textLines(p, QRectF(7, 10, 20, 24), 5);
         magnifier(p, QPointF(24, 22), 10);
       }),
       "zor_f.png");
  save(picture(66, 46, [](QPainter& p) {  // invoice company info
         invoiceSheet(p, QRectF(24, 2, 34, 42), false);
         building(p, QRectF(3, 14, 28, 30));
       }),
       "zor_ici.png");
  save(picture(51, 47, [](QPainter& p) {  // invoice printer
         // The invoice goes first; the printer then covers its lower part from y = 18, so the page
         // looks as if it were being fed in.
         invoiceSheet(p, QRectF(12, 1, 28, 26), false);
         printer(p, QRectF(2, 18, 47, 28));
       }),
       "zor_ip.png");
  save(picture(71, 48, [](QPainter& p) {  // invoice shadings
         // The two samples differ in band colour only. The second starts at x = 33, before the
         // first ends at 38, and so lies partly on top of it.
         invoiceSheet(p, QRectF(4, 2, 34, 44), true, QColor(0xBF, 0xD8, 0xC6));
         invoiceSheet(p, QRectF(33, 2, 34, 44), true, QColor(0xF2, 0xD7, 0xA6));
       }),
       "zor_is.png");
  save(picture(63, 52, [](QPainter& p) {  // mileage entry
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x6A, 0x6A, 0x6A));
         // The road is laid before the car. With the car's rectangle 30 high from y = 16, the
         // wheels end at 44.5, between the road's edges at 41 and 49.
         p.drawRect(QRectF(0, 41, 63, 8));
         p.setPen(QPen(Qt::white, 1.4, Qt::DashLine));
         p.drawLine(QPointF(1, 45), QPointF(62, 45));
         car(p, QRectF(3, 16, 57, 30), kGreen);
         sheet(p, QRectF(40, 1, 18, 22));
         textLines(p, QRectF(43, 7, 10, 13), 4, kInk, 0.8);
       }),
       "zor_me.png");
  save(picture(63, 50, [](QPainter& p) {  // mileage settings
         car(p, QRectF(1, 18, 50, 28), kInk.lighter(130));
         gear(p, QPointF(49, 14), 12, QColor(0xA0, 0xA8, 0xB0));
         p.setPen(kInk);
         p.setFont(sans(7, true));
         // Drawn last, as the text lies across the gear.
         p.drawText(QRectF(37, 9, 24, 10), Qt::AlignCenter, QStringLiteral("$/mi"));
       }),
       "zor_ms.png");
  save(picture(63, 52, [](QPainter& p) {  // notes (a photograph-like JPEG: no transparency)
         QRectF pad(10, 5, 38, 44);
         p.setPen(QPen(QColor(0x8A, 0x80, 0x50), 1));
         p.setBrush(QColor(0xFF, 0xF1, 0x8C));
         p.drawRect(pad);
         p.setBrush(kRed);
         p.drawRect(QRectF(pad.left(), pad.top(), pad.width(), 6));
         p.setPen(QPen(kLine.darker(110), 0.9));
         for (double y = pad.top() + 13; y < pad.bottom() - 2; y += 6)
           p.drawLine(QPointF(pad.left() + 3, y), QPointF(pad.right() - 3, y));
         p.setPen(QPen(kInk, 1.2));
         // The two handwritten strokes lie one unit above the first two rules, at y = 17 and 23
         // against 18 and 24, so they look written on the lines.
         p.drawLine(QPointF(pad.left() + 4, pad.top() + 12), QPointF(pad.left() + 28, pad.top() + 12));
         p.drawLine(QPointF(pad.left() + 4, pad.top() + 18), QPointF(pad.left() + 20, pad.top() + 18));
         pencil(p, QPointF(36, 34), 28, -55);
       }, kWindow),
       "zor_nd.jpg", "JPEG", 95);
  save(picture(49, 46, [](QPainter& p) {  // print interim forms
         sheet(p, QRectF(13, 1, 26, 24));
         p.setPen(QPen(kInk, 0.7));
         // Six rules are drawn, from y = 6 to 21, but the printer painted afterwards hides those
         // from about y = 16 down, as if the form were going into it.
         for (double y = 6; y < 24; y += 3) p.drawLine(QPointF(16, y), QPointF(33, y));
         p.drawLine(QPointF(19, 5), QPointF(19, 24));
         printer(p, QRectF(2, 16, 45, 30));
       }),
       "zor_p.png");
  save(picture(52, 40, [](QPainter& p) {  // search reports
         sheet(p, QRectF(2, 2, 30, 36));
         p.setPen(QPen(kInk, 0.9));
         for (int i = 0; i < 6; ++i) {
           double y = 8 + i * 5;
           p.drawLine(QPointF(5, y), QPointF(17, y));
           p.drawLine(QPointF(21, y), QPointF(28, y));
         }
         magnifier(p, QPointF(34, 16), 9);
       }),
       "zor_s.png");
}

void helpAndAbout() {
  save(picture(256, 109, [](QPainter& p) {  // help window
         QRectF band(1, 1, 254, 107);
         QLinearGradient g(band.topLeft(), band.bottomRight());
         g.setColorAt(0, kGreen.lighter(115));
         g.setColorAt(1, kDarkGreen);
         p.setPen(QPen(kDarkGreen.darker(130), 1));
         p.setBrush(g);
         p.drawRoundedRect(band, 10, 10);
         // The book comes before the question mark, whose circle overlaps its upper right corner.
         ledgerBook(p, QRectF(14, 14, 58, 78), QColor(0x8E, 0x2B, 0x25));
         questionBubble(p, QPointF(70, 30), 17);
         p.setPen(kPaper);
         p.setFont(serif(27, true, true));
         p.drawText(QRectF(96, 16, 156, 40), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Vazoduzaz"));
         // Second line of the name, in the same font and colour; only the rectangle is lower.
         p.drawText(QRectF(96, 46, 156, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ave"));
         p.setPen(kGold.lighter(120));
         p.setFont(sans(14, true));
         p.drawText(QRectF(154, 52, 96, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Help"));
         p.setPen(QPen(kGold, 1.2));
         p.drawLine(QPointF(98, 84), QPointF(240, 84));
         p.setPen(kPaper);
         p.setFont(sans(10));
         p.drawText(QRectF(98, 86, 150, 16), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("choose a topic below"));
       }),
       "zor-help-window.png");
  save(picture(614, 64, [](QPainter& p) {  // preferences window
         QRectF band(1, 1, 612, 62);
         QLinearGradient g(band.topLeft(), band.topRight());
         g.setColorAt(0, kDarkGreen);
         g.setColorAt(0.6, kGreen);
         g.setColorAt(1, kGreen.lighter(140));
         p.setPen(QPen(kDarkGreen.darker(130), 1));
         p.setBrush(g);
         p.drawRoundedRect(band, 8, 8);
         gear(p, QPointF(34, 32), 20, QColor(0xC8, 0xCE, 0xD4));
         gear(p, QPointF(60, 44), 11, kGold);
         p.setPen(kPaper);
         p.setFont(serif(28, true, true));
         p.drawText(QRectF(86, 4, 320, 56), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Vazoduzaz Ave"));
         p.setPen(kGold.lighter(125));
         p.setFont(sans(22, true));
         p.drawText(QRectF(300, 4, 200, 56), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Preferences"));
         // Three sliders.
         for (int i = 0; i < 3; ++i) {
           // The sliders are at y = 17, 32 and 47, so the middle one lies on the centre line of
           // the band, which is also at 32.
           double y = 17 + i * 15;
           p.setPen(QPen(kPaper, 2, Qt::SolidLine, Qt::RoundCap));
           p.drawLine(QPointF(500, y), QPointF(596, y));
           // Spreads the knobs unevenly without a table: i = 0, 1, 2 gives 0, 37 and 74, hence x =
           // 512, 549 and 586. The remainder by 80 keeps a knob below 592, inside the track that
           // ends at 596.
           double kx = 512 + (i * 37 % 80);
           p.setPen(QPen(kDarkGreen, 1));
           p.setBrush(kGold);
           p.drawEllipse(QPointF(kx, y), 5.5, 5.5);
         }
       }),
       "zor-preferences-window.png");
  save(picture(356, 107, [](QPainter& p) {  // the name in the about window
         p.setPen(kGreen);
         p.setFont(serif(50, true, true));
         p.drawText(QRectF(0, 0, 356, 66), Qt::AlignHCenter | Qt::AlignBottom,
                    QStringLiteral("Vazoduzaz Ave"));
         p.setPen(QPen(kGold, 2));
         p.drawLine(QPointF(40, 74), QPointF(316, 74));
         p.setBrush(kGold);
         p.setPen(Qt::NoPen);
         // The dot is centred on the rule, at half the picture's width.
         p.drawEllipse(QPointF(178, 74), 3.5, 3.5);
         p.setPen(kInk);
         p.setFont(sans(14));
         p.drawText(QRectF(0, 80, 356, 24), Qt::AlignCenter,
                    QStringLiteral("bookkeeping for the small business and the home"));
       }),
       "zor-name-in-about.png");
  // The name has no extension, so save() relies on its PNG default for the format, and the "@2x"
  // mark goes at the end.
  save(picture(107, 107, [](QPainter& p) {  // the book beside the name
         ledgerBook(p, QRectF(12, 6, 84, 96), kGreen);
         p.setPen(kGold.lighter(110));
         p.setFont(serif(15, true, true));
         // The initials go on the lower half of the cover. The label ledgerBook() draws at this
         // size ends near y = 50, and this rectangle starts at 64.
         p.drawText(QRectF(30, 64, 56, 24), Qt::AlignCenter, QStringLiteral("VA"));
       }),
       "book128aa");
  save(picture(85, 116, [](QPainter& p) {  // a new document
         sheet(p, QRectF(3, 3, 79, 110), kPaper);
         p.setPen(QPen(kLine, 1));
         // Ruling starts at y = 60 because the book and the year fill the upper half of the sheet.
         for (double y = 60; y < 108; y += 7) p.drawLine(QPointF(10, y), QPointF(75, y));
         p.setPen(QPen(kRed, 1));
         p.drawLine(QPointF(58, 56), QPointF(58, 108));
         // The label is left out, so this small cover stays plain.
         ledgerBook(p, QRectF(12, 12, 38, 42), kGreen, false);
         p.setPen(kInk);
         p.setFont(sans(10, true));
         p.drawText(QRectF(50, 26, 30, 22), Qt::AlignCenter, QStringLiteral("2021"));
       }),
       "bookdoc85x116");
}

void indicators() {
  save(picture(24, 24, [](QPainter& p) {  // saved
         disk(p, QRectF(2, 2, 20, 20), kInk);
         p.setPen(QPen(QColor(0x1F, 0x9D, 0x3A), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
         // Drawn over the disk with round ends and joins, so the tick has no sharp spikes at its
         // bend.
         p.drawPolyline(QPolygonF({QPointF(7, 16), QPointF(10.5, 19.5), QPointF(17, 12.5)}));
       }),
       "diskimage.png");
  save(picture(20, 26, [](QPainter& p) { padlock(p, QRectF(2, 2, 16, 22)); }), "lockedpicbit.png");
  save(picture(24, 24, [](QPainter& p) {  // save refused
         disk(p, QRectF(2, 2, 20, 20), kInk);
         // Goes through the cross twice, first wide in white and then narrow in black. The white
         // that remains at the edges keeps the black strokes visible on the dark disk, so the
         // order of the two pairs matters.
         for (auto [c, w] : {std::pair{QColor(Qt::white), 4.6}, std::pair{QColor(Qt::black), 2.4}}) {
           p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
           p.drawLine(QPointF(3, 3), QPointF(21, 21));
           p.drawLine(QPointF(21, 3), QPointF(3, 21));
         }
       }),
       "xedoutdiskpic.png");
}

// --- the form previews: the forms themselves, drawn at reduced size -----------

const char* kAccounts[] = {"Accounting Fees",   "Advertising Fees", "Bank Fees",        "Car Expenses",
                           "Commissions",       "Computer Expenses", "Electricity",     "Entertainment",
                           "Heat",              "Insurance",        "Interest",         "Legal Fees",
                           "Licenses",          "Merchandise",      "Misc. Expenses",   "Office Supplies",
                           "Online Expenses",   "Postage/Shipping", "Rent/Mortgage",    "Repairs",
                           "Supplies",          "Telephone",        "Trade Dues, Fees", "Traveling Expenses",
                           "Wages",             "Water"};

// Account numbers start at 1, so entry n is at index n - 1. Numbers without a name give an empty
// string, and accountList() still prints them, as in "027 - ".
QString accountName(int n) {
  if (n >= 1 && n <= 26) return QString::fromLatin1(kAccounts[n - 1]);
  if (n == 54) return QStringLiteral("Personal Expenses");
  if (n == 68) return QStringLiteral("Sales Income");
  if (n == 69) return QStringLiteral("Bank Interest Income");
  if (n == 70) return QStringLiteral("Other Taxable Income");
  if (n == 81) return QStringLiteral("Personal Investments");
  return QString();
}

// A page of `pw` x `ph` points, scaled to fit `w` pixels wide, with a shadow.
QImage formPage(double pw, double ph, int w, const std::function<void(QPainter&)>& draw) {
  // Four pixels of the width are kept for the outline and the shadow. A 612 x 792 page at w = 300
  // gets a scale of 296 / 612 = 0.484 and a height of 384 + 4 = 388; a landscape page at w = 380
  // comes out 295 high.
  double s = double(w - 4) / pw;
  int h = int(std::ceil(ph * s)) + 4;
  return picture(w, h, [&](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is the same size as the page but further right and down, so only a strip shows at
    // two sides once the white page covers the rest.
    p.drawRect(QRectF(3, 3, w - 4, h - 4));
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    // The half unit puts the centre of the one-unit outline in the middle of a pixel, which keeps
    // it sharp at scale 1.
    p.drawRect(QRectF(0.5, 0.5, w - 4, h - 4));
    // This shift is in picture units, past the outline, and therefore comes before the scaling.
    // After p.scale() all coordinates, including the margin and everything draw() paints, are in
    // points.
    p.translate(1, 1);
    p.scale(s, s);
    // Printable area starts a quarter inch in.
    p.translate(18, 18);
    p.setPen(QPen(Qt::black, 0.8));
    draw(p);
  });
}

// Coordinates are points from the corner of the printable area, which is 576 points wide in
// portrait and 756 in landscape. The table ends at x = 550 or 720, inside both.
void transactionForm(QPainter& p, bool land) {
  p.setFont(mono(11));
  QFontMetricsF fm(p.font());
  // drawText places the baseline, so the ascent is added to keep the tops of the letters on the
  // page.
  p.drawText(QPointF(35, int(fm.ascent() + 1)),
             QStringLiteral("Vazoduzaz Ave\u2122 Interim Transactions Entry Form for (mo/yr): ______________"));
  const double left = 40, top = land ? 45 : 60, width = land ? 680 : 510, height = land ? 500 : 625;
  p.drawRect(QRectF(left, top, width, height));
  // These are positions across the page, not column widths or offsets from left. In portrait the
  // last column runs from 490 to the table's edge at 550.
  const QList<double> cols = land ? QList<double>{80, 465, 540, 580, 640, 680} : QList<double>{80, 375, 450, 490};
  for (double x : cols) p.drawLine(QPointF(x, top), QPointF(x, top + height));
  // The 25 point pitch divides both heights exactly, into 25 rows in portrait and 20 in landscape.
  // Stopping one point early avoids drawing the bottom line again, since the frame has it already.
  for (double off = 0; off <= height - 1; off += 25) p.drawLine(QPointF(left, top + off), QPointF(left + width, top + off));
  // The headings are one string, and its spaces place each word above its column. This works only
  // with a fixed-width font at this size; a change to the font or the columns means spacing the
  // text anew.
  p.drawText(QPointF(left + 5, top - 4),
             land ? QStringLiteral("Day   Comment                                                   PaymentType Acct# Amount   TAX#1 TAX#2")
                  : QStringLiteral("Day   Comment                                     PaymentType Acct# Amount"));
}

void mileageForm(QPainter& p, bool land) {
  // Later values build on earlier ones, so their order counts. There are 31 rows of height R, a
  // text column D and three amount columns of C each: in portrait H = 620 and W = 220 + 3 * 79 =
  // 457, in landscape 465 and 657. O lifts text above the rule it stands on.
  const double L = 60, T = 60, R = land ? 15 : 20, H = 31 * R, D = land ? 420 : 220, C = 79, W = D + 3 * C,
               O = land ? 2 : 6;
  p.setFont(mono(12));
  QFontMetricsF fm(p.font());
  p.drawText(QPointF(L, int(20 + fm.ascent())),
             QStringLiteral("Vazoduzaz Ave\u2122 Interim Mileage Entry Form for (mo/yr): ______________"));
  p.drawText(QPointF(L + 5, T - 3),
             land ? QStringLiteral("Destination, Comments, etc.                               Business   Charitable Medical")
                  : QStringLiteral("Destination, Comments, etc.    Business  Charitable  Medical"));
  p.drawRect(QRectF(L, T, W, H));
  // Left edges of the three amount columns; the right edge of the last belongs to the frame.
  for (int i = 1; i <= 3; ++i) p.drawLine(QPointF(L + D + (i - 1) * C, T), QPointF(L + D + (i - 1) * C, T + H));
  for (int k = 1; k <= 31; ++k) p.drawLine(QPointF(L, T + k * R), QPointF(L + W, T + k * R));
  // Carries the column lines one row below the table, now including the right edge. With the line
  // that follows they form three boxes for the subtotals, which end at y = 700 in portrait, within
  // the 756 printable points.
  for (int i = 0; i <= 3; ++i) p.drawLine(QPointF(L + D + i * C, T + H), QPointF(L + D + i * C, T + H + R));
  p.drawLine(QPointF(L + D, T + H + R), QPointF(L + W, T + H + R));
  p.drawText(QPointF(L + D - 80, T + H + R - O), QStringLiteral("Subtotals:"));
  // Day numbers go in the margin to the left of the frame, padded to two digits, so day 7 reads
  // "07". Row k ends at T + k * R, so each number stands at the foot of its own row.
  for (int k = 1; k <= 31; ++k)
    p.drawText(QPointF(L - 17, T + k * R - O), QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
}

void accountList(QPainter& p, bool land) {
  p.setFont(mono(land ? 11 : 12));
  QFontMetricsF fm(p.font());
  int Y = land ? int(3 * fm.ascent() + 1) : int(fm.ascent() + 1);
  p.drawText(QPointF(35, Y), QStringLiteral("Vazoduzaz Ave\u2122 Account List Cheat Sheet: 2021: Your Company"));
  int Y0 = int(Y + 2 * fm.height());
  // Prints a title and one line for each number from first to last. y is passed by reference and
  // moves on, so calls that share a variable stack below each other in the order they are made,
  // while x picks the column.
  auto section = [&](int first, int last, int& y, double x, const QString& title) {
    p.drawText(QPointF(x, y), title);
    for (int n = first; n <= last; ++n) {
      y = int(y + fm.height());
      // Numbers are padded to three digits: account 7 prints as "007 - Electricity".
      p.drawText(QPointF(x, y), QStringLiteral("%1 - ").arg(n, 3, 10, QLatin1Char('0')) + accountName(n));
    }
    // y is still on the last entry here, so two line heights leave one blank line before the next
    // title.
    y = int(y + 2 * fm.height());
  };
  if (!land) {
    // One running position for each column. The first holds the 50 deductible accounts, and the
    // second takes the other three groups in turn.
    int y1 = Y0, y2 = Y0;
    section(1, 50, y1, 35, QStringLiteral("DEDUCTIBLE EXPENSE ACCOUNTS"));
    section(54, 63, y2, 300, QStringLiteral("NON-DEDUCTIBLE EXPENSE ACCOUNTS"));
    section(68, 77, y2, 300, QStringLiteral("TAXABLE INCOME ACCOUNTS"));
    section(81, 90, y2, 300, QStringLiteral("NON-TAXABLE INCOME ACCOUNTS"));
  } else {
    int y1 = Y0, y2 = Y0, y3 = Y0;
    // A landscape page is too short for 50 entries in one column, so the group is split at 25 and
    // its title repeated.
    section(1, 25, y1, 35, QStringLiteral("DEDUCTIBLE EXPENSE ACCOUNTS"));
    section(26, 50, y2, 250, QStringLiteral("DEDUCTIBLE EXPENSE ACCOUNTS"));
    section(54, 63, y3, 450, QStringLiteral("NON-DEDUCTIBLE EXPENSE ACCOUNTS"));
    section(68, 77, y3, 450, QStringLiteral("TAXABLE INCOME ACCOUNTS"));
    section(81, 90, y3, 450, QStringLiteral("NON-TAXABLE INCOME ACCOUNTS"));
  }
}

void formPreviews() {
  // Widths in picture units; formPage() works out the heights from the paper's proportions.
  const int portraitW = 300, landW = 380;
  save(formPage(612, 792, portraitW, [](QPainter& p) { transactionForm(p, false); }),
       "formdemo_transaction.png");
  save(formPage(792, 612, landW, [](QPainter& p) { transactionForm(p, true); }),
       "formdemo_transaction_land.png");
  save(formPage(612, 792, portraitW, [](QPainter& p) { accountList(p, false); }),
       "formdemo_accountlist.png");
  save(formPage(792, 612, landW, [](QPainter& p) { accountList(p, true); }),
       "formdemo_accountlist_land.png");
  save(formPage(612, 792, portraitW, [](QPainter& p) { mileageForm(p, false); }),
       "formdemo_mileage.png");
  save(formPage(792, 612, landW, [](QPainter& p) { mileageForm(p, true); }),
       "formdemo_mileage_land.png");

  // The backdrop of the preview area.
  save(picture(387, 500, [](QPainter& p) {
         QLinearGradient g(0, 0, 0, 500);
         g.setColorAt(0, QColor(0xB4, 0xB8, 0xBC));
         g.setColorAt(1, QColor(0x8E, 0x93, 0x98));
         p.fillRect(QRectF(0, 0, 387, 500), g);
         p.setPen(QPen(QColor(255, 255, 255, 28), 1));
         // Each line climbs 500 units while moving 500 to the right, so it is at 45 degrees.
         // Starting at x = -500 is what fills the upper left: that first line ends exactly at the
         // corner (0, 0).
         for (int x = -500; x < 387; x += 12) p.drawLine(QPointF(x, 500), QPointF(x + 500, 0));
       }, Qt::white),
       "formdemo_gray.png");

  // The year book: the cover page on top of a stack of forms.
  QImage month = formPage(612, 792, 250, [](QPainter& p) { transactionForm(p, false); });
  // These pages carry the same device pixel ratio as the picture they are placed in, so at scale 2
  // they keep their logical size and their full detail.
  QImage sheetImg = formPage(612, 792, 250, [](QPainter& p) { accountList(p, false); });
  QImage cover = formPage(612, 792, 250, [](QPainter& p) {
    p.setFont(mono(16));
    QFontMetricsF fm(p.font());
    // Printable width in points, the 612 of the page less 18 at each side. The lines are centred
    // within it.
    const double w = 576;
    double y = int(10 * fm.ascent() + 1);
    const QString lines[] = {QStringLiteral("An Interim Vazoduzaz Ave\u2122 VivuRoro for:"),
                             QStringLiteral("Your Company"), QStringLiteral("Fiscal Year: 2021"),
                             QStringLiteral("January 2021 to December 2021")};
    for (int i = 0; i < 4; ++i) {
      // The first line keeps the starting height; each later one moves down by two line heights.
      if (i) y = int(y + 2 * fm.height());
      p.drawText(QPointF((w - fm.horizontalAdvance(lines[i])) / 2, y), lines[i]);
    }
  });
  save(picture(360, 470, [&](QPainter& p) {
         // Painted from the back: i = 5 is placed furthest right and down, and each later page
         // covers most of the one before. Odd numbers show the transaction form and even ones the
         // account list. The last page ends at about y = 389, above the tag at 398.
         for (int i = 5; i >= 1; --i) p.drawImage(QPointF(8 + i * 16, 6 + i * 12), i % 2 ? month : sheetImg);
         p.drawImage(QPointF(8, 6), cover);
         p.setPen(Qt::NoPen);
         p.setBrush(kGreen);
         QRectF tag(160, 398, 190, 52);
         p.drawRoundedRect(tag, 8, 8);
         p.setPen(kPaper);
         p.setFont(sans(15, true));
         // The insets split the tag into an upper and a lower text area, y = 402 to 428 and 424 to
         // 446. They overlap slightly, but each text is centred in its own.
         p.drawText(tag.adjusted(0, 4, 0, -22), Qt::AlignCenter, QStringLiteral("a whole year"));
         p.setFont(sans(12));
         p.drawText(tag.adjusted(0, 26, 0, -4), Qt::AlignCenter, QStringLiteral("14 or 26 pages"));
       }),
       "formdemo_gray_yearbook.png");
}

// --- checks -----------------------------------------------------------------

// Fine guilloche-like lines behind a check.
void securityPattern(QPainter& p, QRectF r, QColor c) {
  p.save();
  // The waves swing 5 units either way and the last ones start at or below the bottom edge, so
  // without the clip they would run outside r. The save and restore remove the clip and also give
  // the caller back its pen and brush.
  p.setClipRect(r);
  p.setPen(QPen(c, 0.6));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 26; ++i) {
    QPainterPath wave;
    // There are 26 waves but the spacing is a 24th of the height, so wave 24 starts right on the
    // bottom edge and its crests still fill the last strip.
    double y0 = r.top() + i * r.height() / 24;
    wave.moveTo(r.left(), y0);
    for (double x = r.left(); x <= r.right(); x += 4)
      wave.lineTo(x, y0 + 5 * std::sin((x - r.left()) / 23.0 + i * 0.7));
    p.drawPath(wave);
  }
  p.restore();
}

// w and h are the size of the picture. dy moves the date, pay-to and amount-in-words items, while
// the memo line, the signature line and the bottom row are measured up from h and ignore it. With
// preview set, the company heading and the bottom row are added and larger type is used.
void checkFace(QPainter& p, double w, double h, double dy, bool preview) {
  // Coordinates of the check items (baselines): date right end, pay-to line,
  // words, amount right end.  The preview and the printed stub differ.  The
  // date line and the amount box reach a little past the right ends, so that
  // a right-aligned date or amount ends inside them.
  const double dateX = preview ? 655 : 565, dateY = (preview ? 62 : 43) + dy;
  const double payX = preview ? 72 : 60, payY = (preview ? 105 : 85) + dy;
  const double wordsY = (preview ? 127 : 109) + dy;
  const double amountX = preview ? 655 : 565;
  // Lines and the amount box end inside the picture, however narrow.
  const double right = std::min(amountX + 4, w - 4);
  QColor ink(0x2F, 0x5E, 0x46);
  p.setPen(QPen(ink, 0.9));
  if (preview) {
    // The pre-printed form's own lines; a stub is the user's record, without them.
    p.setFont(sans(10, true));
    p.drawText(QPointF(18, 22 + dy), QStringLiteral("YOUR COMPANY NAME"));
    p.setFont(sans(9));
    p.drawText(QPointF(18, 34 + dy), QStringLiteral("Street Address  \u2022  City, State ZIP"));
  }
  // The date caption leaves room for the longest date the field takes (23
  // characters) in the check font at the preview's 12 points, and at a
  // stub's 10.
  const double dateCaptionX = dateX - (preview ? 200 : 175);
  // Set again here because the preview branch above leaves its own font active, and the stub has
  // none yet.
  p.setFont(sans(preview ? 9 : 7));
  p.drawText(QPointF(dateCaptionX, dateY), QStringLiteral("DATE"));
  // The line starts 32 past the caption, to clear the word DATE. In the preview it runs from 487
  // to 659, on the stub from 422 to 569.
  p.drawLine(QPointF(dateCaptionX + 32, dateY + 3), QPointF(std::min(dateX + 4, right), dateY + 3));
  p.drawText(QPointF(18, payY - 10), QStringLiteral("PAY TO THE"));
  p.drawText(QPointF(18, payY), QStringLiteral("ORDER OF"));
  // Ends 140 before the amount's right end, short of the dollar sign: at 515 in the preview, where
  // the sign starts at 521.
  p.drawLine(QPointF(payX - 4, payY + 3), QPointF(amountX - 140, payY + 3));
  // Measured back from the right limit. In the preview the box spans 537 to 659, so an amount that
  // ends at 655 has 4 units to spare; on the stub it spans 447 to 569.
  QRectF box(right - 122, payY - 16, 122, 22);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRect(box);
  p.setFont(sans(preview ? 13 : 11, true));
  p.drawText(QPointF(box.left() - 16, payY), QStringLiteral("$"));
  // Back to the small size after the bold dollar sign, for both DOLLARS and MEMO.
  p.setFont(sans(preview ? 9 : 7));
  p.drawLine(QPointF(4, wordsY + 3), QPointF(amountX - 60, wordsY + 3));
  p.drawText(QPointF(amountX - 54, wordsY), QStringLiteral("DOLLARS"));
  p.drawText(QPointF(18, h - 34), QStringLiteral("MEMO"));
  p.drawLine(QPointF(52, h - 31), QPointF(w * 0.45, h - 31));
  // The signature line. The gap from 45% to 55% of the width separates it from the memo line.
  p.drawLine(QPointF(w * 0.55, h - 31), QPointF(right, h - 31));
  if (preview) {
    p.setFont(mono(12));
    p.drawText(QPointF(w * 0.18, h - 10), QStringLiteral("\u2446000000000\u2446 0000000000\u2448 0000"));
  }
}

void checks() {
  save(picture(676, 258, [](QPainter& p) {
         QRectF r(0, 0, 676, 258);
         QLinearGradient g(r.topLeft(), r.bottomRight());
         g.setColorAt(0, QColor(0xEE, 0xF6, 0xEC));
         g.setColorAt(1, QColor(0xD9, 0xEC, 0xDC));
         p.fillRect(r, g);
         // The pattern goes over the tint and under everything else, so the frame and the check
         // items stay crisp.
         securityPattern(p, r, QColor(0xB5, 0xD6, 0xBE));
         p.setPen(QPen(QColor(0x2F, 0x5E, 0x46), 1));
         p.setBrush(Qt::NoBrush);
         // The right and bottom insets are one larger than the others because a one-unit outline
         // extends past the rectangle's edge.
         p.drawRect(r.adjusted(5, 5, -6, -6));
         checkFace(p, 676, 258, 0, true);
       }, Qt::white),
       "checkpic.jpg", "JPEG", 92);
  // Printed behind each stub at its own size, 10 points above the stub's
  // origin: light enough to write over.  575 points wide: room past the
  // date's and the amount's right ends at x 565, within the printable width
  // of A4 paper (Letter's is wider) inside the default 10-point margins.
  save(picture(575, 250, [](QPainter& p) {
         QRectF r(0, 0, 575, 250);
         // The stub is built up in order: pattern, frame, the large pale wording, then the check
         // items on top, so that the wording does not cover any line or caption.
         securityPattern(p, r, QColor(0xDD, 0xE8, 0xE0));
         p.setPen(QPen(QColor(0x9A, 0xB5, 0xA4), 1));
         p.drawRect(r.adjusted(2, 2, -3, -3));
         p.setFont(sans(30, true));
         p.setPen(QColor(0xE6, 0xEE, 0xE8));
         p.drawText(r, Qt::AlignCenter, QStringLiteral("COPY  \u2022  NOT NEGOTIABLE"));
         // The picture begins 10 points above the stub, so the items are moved down by the same
         // 10: the date's baseline is at 43 + 10 = 53.
         checkFace(p, 575, 250, 10, false);
       }, Qt::white),
       "checkdemo.jpg", "JPEG", 92);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is created, so this must come first.
  // The offscreen plugin lets the program run without a display, and the application object itself
  // is needed for drawing text.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The first argument is the output directory. The options below are read only from the second
  // place on, so they cannot be used without naming it.
  gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("src/resources/files");
  // --2x: only the "@2x" twins.
  if (argc > 2 && QString::fromLatin1(argv[2]) == QLatin1String("--2x")) gScale = 2;
  // Creates missing parent directories too. The result is not checked here; a directory that could
  // not be made shows up when save() fails on the first picture.
  QDir().mkpath(gOut);
  // The five groups do not use each other's files and could run in any order, but all need gOut
  // and gScale to be set already.
  headers();
  helpAndAbout();
  indicators();
  formPreviews();
  checks();
  // --sheet FILE: every picture on one page, small ones enlarged, to look at.
  if (argc > 3 && QString::fromLatin1(argv[2]) == QLatin1String("--sheet")) {
    // The sheet is made from the files found in the directory, not from the pictures in memory, so
    // it also shows images left there by earlier runs.
    QDir dir(gOut);
    QImage sheetImg(1400, 2700, QImage::Format_ARGB32_Premultiplied);
    sheetImg.fill(QColor(0xC8, 0xC8, 0xC8));
    QPainter p(&sheetImg);
    p.setFont(sans(11));
    double x = 8, y = 8, rowH = 0;
    // An optional fourth argument is a wildcard for the names to show; an empty list means no
    // restriction.
    const QStringList filter = argc > 4 ? QStringList{QString::fromLocal8Bit(argv[4])} : QStringList{};
    for (const QString& name : dir.entryList(filter, QDir::Files, QDir::Name)) {
      QImage img(dir.filePath(name));
      // Files that Qt cannot read as an image are passed over.
      if (img.isNull()) continue;
      // A 48 x 40 icon is shown at 144 x 120, while anything wider than 120 pixels keeps its size.
      int scale = img.width() <= 120 ? 3 : 1;
      QSize sz = img.size() * scale;
      // Starts a new row when the picture would cross the right margin, 8 units inside the 1400.
      // The next row begins 24 below the tallest picture of this one, which leaves room for the
      // names written 14 below each picture.
      if (x + sz.width() > 1392) { x = 8; y += rowH + 24; rowH = 0; }
      // Transparent pictures are shown on the window colour instead of the darker grey of the
      // sheet.
      p.fillRect(QRectF(x, y, sz.width(), sz.height()), kWindow);
      p.drawImage(QRectF(QPointF(x, y), QSizeF(sz)), img);
      p.setPen(Qt::black);
      p.drawText(QPointF(x, y + sz.height() + 14), name);
      x += sz.width() + 12;
      // The tallest picture so far sets the height of the row. The cast is needed because std::max
      // wants both arguments to have the same type.
      rowH = std::max(rowH, double(sz.height()));
    }
    // Finishes painting before the image is written to disk.
    p.end();
    sheetImg.save(QString::fromLocal8Bit(argv[3]));
  }
  return 0;
}
