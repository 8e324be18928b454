// Picture files decoded with Qt: what reads, and what is turned away without
// reading (a pipe would otherwise hang the program).
#include "platform/qt/qt_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>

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

}  // namespace
