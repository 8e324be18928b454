// How items are found, read once and held, and what a missing or unreadable
// file gives: never an exception.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "resources/qt_sound.h"
#include "resources/resources.h"
#include "support/fresh_process.h"
#include "support/process_maps.h"

namespace {

// Points the items at an empty folder of its own, as at the start of a run.
class ItemsInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    res::setFolder(dir.path());
    res::forgetAll();
  }
  void TearDown() override {
    res::setFolder(QStringLiteral(":/Resources/files"));
    res::forgetAll();
  }
  void write(const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  void writePicture(const char* name, QSize size, const char* format = "PNG") {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(dir.filePath(QString::fromLatin1(name)), format));
  }
  void remove(const char* name) { QFile::remove(dir.filePath(QString::fromLatin1(name))); }

  QTemporaryDir dir;
};

QByteArray tinyWav() {
  QFile f(QStringLiteral(":/Resources/files/ScoreClick.wav"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(ItemsInFolder, PictureIsHeldOnceReadAndTriedAgainUntilThen) {
  // Absent: every call tries again and gives an empty picture that has no size.
  EXPECT_TRUE(res::zor_a().image().isNull());
  EXPECT_EQ(res::zor_a().width(), 0);
  EXPECT_EQ(res::zor_a().name(), "zor_a");
  writePicture("zor_a.png", {48, 40});
  const platform::qt::QtPicture& first = res::zor_a();
  ASSERT_FALSE(first.image().isNull());
  EXPECT_EQ(first.width(), 48);
  EXPECT_EQ(first.height(), 40);
  // Held: a changed or removed file changes nothing for the rest of the run.
  writePicture("zor_a.png", {10, 10});
  EXPECT_EQ(&res::zor_a(), &first);
  remove("zor_a.png");
  EXPECT_EQ(res::zor_a().image().size(), QSize(48, 40));
}

TEST_F(ItemsInFolder, PicturesAreFoundByTheirOwnFileNames) {
  // The two books have no extension; the notes picture and the checks are JPEG.
  writePicture("book128aa", {107, 107});
  writePicture("zor_nd.jpg", {63, 52}, "JPEG");
  writePicture("zor-help-window.png", {256, 109});
  EXPECT_EQ(res::book128aa().image().size(), QSize(107, 107));
  EXPECT_EQ(res::zor_nd().image().size(), QSize(63, 52));
  EXPECT_EQ(res::picture("cxphelpwindow").image().size(), QSize(256, 109));
  EXPECT_TRUE(res::bookdoc85x116().image().isNull());
  EXPECT_TRUE(res::picture("no-such-picture").image().isNull());
}

TEST_F(ItemsInFolder, DamagedPictureDrawsNothing) {
  write("diskimage.png", "\x89PNG\r\n\x1a\n not really");
  EXPECT_TRUE(res::diskimage().image().isNull());
}

TEST_F(ItemsInFolder, TextIsReadOnceAndKeptForTheRun) {
  write("cxh_find.txt", "Find\nand find again\n");
  write("cxh_new.txt", "before");
  EXPECT_EQ(res::cxh_find(), QStringLiteral("Find\nand find again\n"));
  // Reading one item leaves the others unread: cxh_new shows its later content.
  write("cxh_new.txt", "after");
  EXPECT_EQ(res::cxh_new(), QStringLiteral("after"));
  // Changed or removed after the first read: the kept text stays.
  write("cxh_find.txt", "changed");
  EXPECT_EQ(res::cxh_find(), QStringLiteral("Find\nand find again\n"));
  remove("cxh_find.txt");
  EXPECT_EQ(res::text("cxh_find"), QStringLiteral("Find\nand find again\n"));
}

TEST_F(ItemsInFolder, MissingEmptyOrUnreadableTextIsEmptyForTheWholeRun) {
  write("cxh_programinfo.txt", "");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cxf_mileage.txt")));  // cannot be read as a file
  EXPECT_EQ(res::cxh_programinfo(), QString());
  EXPECT_EQ(res::cxf_mileage(), QString());
  EXPECT_EQ(res::cxh_taxes(), QString());  // absent
  // Once tried, never tried again, even when the file turns up.
  write("cxh_programinfo.txt", "late");
  write("cxh_taxes.txt", "late");
  EXPECT_EQ(res::cxh_programinfo(), QString());
  EXPECT_EQ(res::cxh_taxes(), QString());
  EXPECT_EQ(res::text("cxh_nothing"), QString());
}

TEST_F(ItemsInFolder, TextKeepsEveryLineWithLineFeeds) {
  QByteArray many;
  for (int i = 0; i < 500; ++i) many += "line " + QByteArray::number(i) + (i % 2 ? "\r\n" : "\r");
  many += "caf\xc3\xa9";  // UTF-8
  write("cxf_transaction.txt", many);
  const QString t = res::cxf_transaction();
  EXPECT_EQ(t.count(QLatin1Char('\n')), 500);
  EXPECT_FALSE(t.contains(QLatin1Char('\r')));
  EXPECT_TRUE(t.startsWith(QStringLiteral("line 0\nline 1\n")));
  EXPECT_TRUE(t.endsWith(QStringLiteral("line 499\ncaf\u00e9")));
}

TEST_F(ItemsInFolder, SoundIsTriedOnceOnly) {
  if (!fakes::inaprocessofitsown()) return;
  // Absent at the first call: silent for the rest of the run.
  EXPECT_TRUE(res::ScoreClick().isEmpty());
  write("ScoreClick.wav", tinyWav());
  EXPECT_TRUE(res::ScoreClick().isEmpty());
  // Playing a missing sound does nothing at all, not even load the player.
  platform::qt::QtSounds sounds;
  sounds.play("ScoreClick", 25);
  sounds.play("NoSuchSound", 25);
  EXPECT_FALSE(platform::qt::QtSounds::moduleloaded());
}

TEST_F(ItemsInFolder, SoundPlayerIsLoadedOnTheFirstSound) {
  if (!fakes::inaprocessofitsown()) return;
  write("deletesound.wav", tinyWav());
  const QUrl source = res::deletesound();
  EXPECT_TRUE(source.isLocalFile());
  EXPECT_EQ(res::deletesound(), source);
  // Nothing of Qt Multimedia until a sound plays.
  EXPECT_FALSE(platform::qt::QtSounds::moduleloaded());
  EXPECT_FALSE(fakes::mapped("libQt6Multimedia"));
  // Playing it works with or without a sound card.
  platform::qt::QtSounds sounds;
  sounds.play("deletesound", 50);
  sounds.play("deletesound", 250);
  EXPECT_TRUE(platform::qt::QtSounds::moduleloaded());
  EXPECT_TRUE(fakes::mapped("libQt6Multimedia"));
  // Let the effect finish loading before the test lets go of its file.
  QDeadlineTimer deadline(300);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The compiled-in pictures (a PNG written here would load every writer).
TEST(CompiledInPictures, EachFormatsReaderIsLoadedWithItsFirstPicture) {
  if (!fakes::inaprocessofitsown()) return;
  // PNG, the books without an extension too, is read by Qt's own reader.
  ASSERT_FALSE(res::book128aa().image().isNull());
  ASSERT_FALSE(res::cxphelpwindow().image().isNull());
  EXPECT_FALSE(fakes::mapped("/imageformats/"));
  // A JPEG picture brings the JPEG reader, and no other.
  ASSERT_FALSE(res::checkpic().image().isNull());
  EXPECT_TRUE(fakes::mapped("/imageformats/libqjpeg"));
  for (const char* other : {"libqgif", "libqico"}) EXPECT_FALSE(fakes::mapped(other)) << other;
}
