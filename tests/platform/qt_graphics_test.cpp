#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <string>
#include <vector>

#include "document/drawing.h"
#include "platform/qt/qt_graphics.h"
#include "print/monthlylisting.h"
#include "support/full_document.h"
#include "support/module_fixture.h"

using platform::qt::QtGraphics;

namespace {

QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

}  // namespace

// "Courier" is Liberation Mono, and a letter that face lacks is still drawn,
// borrowed from a face that has it when a text holds it, never shown as a
// box: Braille where a face has it (DejaVu Sans), else a check mark (the
// dingbats face of a bare machine).
TEST(NamedFont, CourierIsLiberationMonoAndBorrowsTheLettersItLacks) {
  const QStringList families = QFontDatabase::families();
  if (!families.contains("Liberation Mono")) GTEST_SKIP() << "needs the face Liberation Mono";
  QFont font = platform::qt::namedfont("Courier");
  font.setPixelSize(20);
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Mono");
  // The first letter Liberation Mono lacks that some other face has, told
  // by the faces themselves, not by the borrowing under test.
  QChar lacked;
  QString lender;
  for (const char16_t letter : {char16_t(0x2801), char16_t(0x2713)}) {
    if (QRawFont::fromFont(font).supportsCharacter(QChar(letter))) continue;
    for (const QString& family : families)
      if (family != "Liberation Mono" && QRawFont::fromFont(QFont(family, 20)).supportsCharacter(QChar(letter))) {
        lacked = QChar(letter);
        lender = family;
        break;
      }
    if (!lender.isEmpty()) break;
  }
  if (lender.isEmpty()) GTEST_SKIP() << "no face has a letter Liberation Mono lacks";
  QTextLayout layout(QString("A") + lacked + "b", font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList faces;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    faces << run.rawFont().familyName();
    for (const quint32 glyph : run.glyphIndexes()) EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
  }
  EXPECT_EQ(faces.size(), 2) << faces.join(", ").toStdString() << " (" << lender.toStdString() << " has the letter)";
  EXPECT_TRUE(faces.contains("Liberation Mono"));
}

TEST(QtGraphics, FillsAndFramesExactlyTheirRectangle) {
  QImage img = canvas(40, 40);
  {
    QPainter p(&img);
    QtGraphics g(p, 40, 40);
    CXM::setredcolor(g);
    CXM::myfillrect(g, 2, 3, 12, 8);
    CXM::setbluecolor(g);
    CXM::mydrawrect(g, 20, 20, 30, 30);
    CXM::myfillrect(g, 35, 35, 35, 35);  // empty: nothing
  }
  EXPECT_EQ(img.pixel(2, 3), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(11, 7), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(12, 7), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(11, 8), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(20, 20), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(29, 29), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(30, 30), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(25, 25), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(35, 35), qRgb(255, 255, 255));
}

TEST(QtGraphics, TextSizeIsInUserUnitsWhateverTheScale) {
  // The same text measured on a plain canvas and on a painter scaled 4x (as
  // a print job is) gives the same width in user units.
  QImage small = canvas(200, 50), big = canvas(800, 200);
  double w1 = 0, w2 = 0, a1 = 0;
  {
    QPainter p(&small);
    QtGraphics g(p, 200, 50);
    g.setFont("Courier");
    g.setTextSize(10);
    w1 = g.textWidth("0123456789");
    a1 = g.textAscent();
    g.drawText("Hello", 5, 20);
  }
  {
    QPainter p(&big);
    p.scale(4, 4);
    QtGraphics g(p, 200, 50);
    g.setFont("Courier");
    g.setTextSize(10);
    w2 = g.textWidth("0123456789");
  }
  EXPECT_GT(w1, 40);
  EXPECT_LT(w1, 80);
  EXPECT_NEAR(w1, w2, 0.5);
  EXPECT_GT(a1, 5);
  EXPECT_LT(a1, 12);
  bool inked = false;
  for (int x = 0; x < 60; ++x)
    for (int y = 5; y < 22; ++y) inked = inked || small.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(inked);
}

TEST(QtGraphics, PicturesDrawAtTheirSize) {
  QImage pic(4, 2, QImage::Format_RGB32);
  pic.fill(Qt::black);
  platform::qt::QtPicture picture(pic, "block");
  QImage img = canvas(10, 10);
  {
    QPainter p(&img);
    QtGraphics g(p, 10, 10);
    CXM::centerdrawpictinrect(g, picture, 10, 10);
  }
  EXPECT_EQ(img.pixel(3, 4), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(6, 5), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(2, 4), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(7, 5), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(3, 6), qRgb(255, 255, 255));
}

// A text in a face of fixed pitch is measured by its characters' advances
// (a long listing measures every line at every size it tries): as wide, to
// the last bit, as the whole text shaped, for every line of a full year's
// listing at each size the listing tries, on paper and on screen, whatever
// size came before; a text holding a mark that joins its letter, or of a
// script shaped in context, and every text in a face of varied pitch, is
// shaped whole.
class TextWidths : public fixtures::ModuleTest {};

TEST_F(TextWidths, AreThoseOfTheWholeTextShaped) {
  fixtures::openblankdocument(2021, 0);
  fixtures::fillfulldocument(CXM::mydf);
  std::vector<std::string> texts = CXM::ListingLines(1, 12).columned();
  texts.insert(texts.end(), {"Cafe\u0301 au lait 12,50 \u20ac", "Nai\u0308ve \u00e9t\u00e9 \u00d1 \u2014 \u201cok\u201d",
                             "\u05e9\u05dc\u05d5\u05dd 12", "\u0645\u0631\u062d\u0628\u0627", "x\u200dy\u00ad",
                             "AVAWAY To Ty", "\xff broken", "\xf0\x9f\x98\x80 beyond"});
  // Each mark that joins a letter, after one, those the face lacks among them.
  for (const auto& [first, end] : {std::pair{0x300, 0x370}, {0x1AB0, 0x1AC0}, {0x1DC0, 0x1E00}, {0x20D0, 0x20F1},
                                   {0xFE20, 0xFE30}})
    for (int mark = first; mark < end; ++mark)
      texts.push_back("Re" + QString(QChar(char16_t(mark))).toStdString() + "sum\u00e9");
  QImage image(100, 100, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(600 / 0.0254));
  image.setDotsPerMeterY(qRound(600 / 0.0254));
  QPainter painter(&image);
  painter.scale(600 / 72.0, 600 / 72.0);
  for (const auto surface : {QtGraphics::Surface::Paper, QtGraphics::Surface::Screen})
    for (const char* face : {"Courier", "Helvetica"}) {
      QtGraphics g(painter, 100, 100, surface);
      g.setFont(face);
      for (const double size : {24.0, 9.0, 8.0, 24.0}) {
        SCOPED_TRACE(std::string(face) + (surface == QtGraphics::Surface::Paper ? " on paper at " : " on screen at ") +
                     std::to_string(size));
        g.setTextSize(size);
        const QFontMetricsF whole(painter.font(), painter.device());
        int unlike = 0;
        for (const std::string& t : texts) {
          const double shaped = whole.horizontalAdvance(QString::fromUtf8(t.data(), qsizetype(t.size())));
          const double alone = platform::qt::textwidth(painter.font(), painter.device(), t);
          if ((g.textWidth(t) != shaped || alone != shaped) && ++unlike <= 3)
            ADD_FAILURE() << t << ": " << g.textWidth(t) << " and " << alone << " against " << shaped;
        }
        EXPECT_EQ(unlike, 0);
      }
    }
  // Which texts are measured by their characters in a face of fixed pitch:
  // a mark that joins the letter before it, a script shaped in context, a
  // joiner or a character that is not one (bad UTF-8) make a text shaped whole.
  const struct {
    const char* face;
    std::string text;
    bool bycharacters;
  } cases[] = {
      {"Courier", "21  Toner 117  Cash  \u00e9t\u00e9 12,50 \u20ac \u2014", true},
      {"Courier", "Cafe\u0301", false},
      {"Courier", "Re\u1dc4sum\u00e9", false},
      {"Courier", "\u0645\u0631\u062d\u0628\u0627", false},
      {"Courier", "x\u200dy", false},
      {"Courier", "tab\there", false},
      {"Courier", "\xff broken", false},
      {"Helvetica", "AVAWAY To", false},
  };
  QtGraphics g(painter, 100, 100, QtGraphics::Surface::Paper);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    g.setFont(c.face);
    const int before = platform::qt::testing::textsshapedwhole();
    g.textWidth(c.text);
    EXPECT_EQ(platform::qt::testing::textsshapedwhole() - before, c.bycharacters ? 0 : 1);
  }
}
