// Picture files decoded with Qt: what reads, and what is turned away without
// reading (a pipe would otherwise hang the program).
#include "platform/qt/qt_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include "platform/qt/qt_graphics.h"
#include "resources/resources.h"

#include "support/fresh_process.h"
#include "support/process_maps.h"
#include "support/temp_dir.h"

namespace {

TEST(QtPictureLoader, ReadsAJpegAtOnePointAPixel) {
  fakes::TempDir dir;
  QImage image(120, 45, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(dir.file("logo.jpg")), "JPEG"));
  platform::qt::QtPictureLoader loader;
  auto pic = loader.loadPicture(dir.file("logo.jpg"));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->width(), 120);
  EXPECT_EQ(pic->height(), 45);
  EXPECT_EQ(pic->name(), "logo.jpg");
}

TEST(QtPictureLoader, AJpegLoadsTheJpegReaderAndNoOther) {
  if (!fakes::inaprocessofitsown()) return;
  // A JPEG of the program's own (Qt's writers would load every plug-in).
  fakes::TempDir dir;
  const QString logo = QString::fromStdString(dir.file("logo.jpg"));
  ASSERT_TRUE(QFile::copy(res::folder() + QStringLiteral("/checkpic.jpg"), logo));
  ASSERT_NE(platform::qt::QtPictureLoader().loadPicture(logo.toStdString()), nullptr);
  EXPECT_TRUE(fakes::mapped("/imageformats/libqjpeg"));
  for (const char* other : {"libqgif", "libqico"}) EXPECT_FALSE(fakes::mapped(other)) << other;
}

TEST(QtPictureLoader, APictureUnderAnotherFormatsExtensionStillReads) {
  fakes::TempDir dir;
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(QString::fromStdString(dir.file("logo.jpg")), "PNG"));
  auto pic = platform::qt::QtPictureLoader().loadPicture(dir.file("logo.jpg"));
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->width(), 30);
}

TEST(QtPictureLoader, NothingForWhatIsNotARegularPictureFile) {
  fakes::TempDir dir;
  dir.write("text.jpg", "plain words, no picture");
  dir.write("empty.jpg", "");
  ASSERT_EQ(::mkfifo(dir.file("pipe.jpg").c_str(), 0600), 0);
  // A header that claims a picture far larger than the program allows.
  QImage huge(9000, 2, QImage::Format_Grayscale8);
  huge.fill(0);
  ASSERT_TRUE(huge.save(QString::fromStdString(dir.file("huge.png")), "PNG"));
  platform::qt::QtPictureLoader loader;
  for (const char* name : {"text.jpg", "empty.jpg", "pipe.jpg", "missing.jpg", "huge.png", ""})
    EXPECT_EQ(loader.loadPicture(dir.file(name)), nullptr) << name;
  EXPECT_EQ(loader.loadPicture(dir.path().string()), nullptr);  // a folder
}

TEST(QtGraphicsPicturePart, CopiesTheTopLeftPartUnscaledAndNothingBeyondThePicture) {
  // A 400 x 200 picture: red in its top-left 270 x 125, blue elsewhere.
  QImage source(400, 200, QImage::Format_RGB32);
  source.fill(Qt::blue);
  QPainter(&source).fillRect(0, 0, 270, 125, Qt::red);
  platform::qt::QtPicture picture(source, "logo.jpg");
  QImage page(300, 150, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    platform::qt::QtGraphics g(painter, 300, 150);
    g.drawPicturePart(picture, 2, 2, 0, 0, 270, 125);
  }
  EXPECT_EQ(page.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(271, 126), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(272, 127), QColor(Qt::white));  // cut, not scaled
  // A part reaching past a small picture draws only the picture.
  QImage small(10, 10, QImage::Format_RGB32);
  small.fill(Qt::green);
  platform::qt::QtPicture tiny(small, "tiny.jpg");
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    platform::qt::QtGraphics g(painter, 300, 150);
    g.drawPicturePart(tiny, 0, 0, 0, 0, 270, 125);
  }
  EXPECT_EQ(page.pixelColor(9, 9), QColor(Qt::green));
  EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
}

}  // namespace
