// The about window: its layout, its pictures, and the frame it stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "document/cxm.h"
#include "document/prefs.h"
#include "windows/help/about_window.h"
#include "windows/help/resource_windows.h"
#include "resources/resources.h"
#include "support/controls.h"
#include "support/graphics_fake.h"
#include "support/module_fixture.h"
#include "windows/shared/open_window.h"

namespace {

using fixtures::control;

// The about window is reached through the static instance() and existing(), and the resource
// folder and loaded pictures are shared the same way, so what one test leaves behind would reach
// the next. TearDown therefore closes the window and restores the pictures after each test.
class AboutWindowTest : public fixtures::ModuleTest {
 protected:
  AboutWindowTest() : ModuleTest(Start::StateOnly) {}
  void SetUp() override { CXM::inittheprefs(); }
  void TearDown() override {
    // A test may have closed the window already; existing() is then null and there is nothing to
    // reject.
    if (AboutWindow* w = AboutWindow::existing()) w->reject();
    // A deferred delete waits for an event loop, and none runs here, so it is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    res::setFolder(QStringLiteral(":/Resources/files"));
    // Pictures loaded from a test's temporary folder must go as well, or they would outlive the
    // change of folder.
    res::forgetAll();
  }
  // The window as the About command shows it, without entering its modal loop.
  static AboutWindow* open(const std::optional<platform::Launcher::Frame>& frame = std::nullopt) {
    AboutWindow* w = AboutWindow::instance();
    windows::placewindow(w, frame);
    w->show();
    return w;
  }
  // Runs one paint handler directly on a recording surface of w by h. Anything but exactly one
  // picture call gives an empty string, so a picture drawn twice fails the comparison just as a
  // missing one does.
  static std::string picturePaint(void (AboutWindow::*paint)(platform::Graphics&), double w, double h) {
    fakes::RecordingGraphics g;
    g.surfaceWidth = w;
    g.surfaceHeight = h;
    (AboutWindow::instance()->*paint)(g);
    auto pics = g.callsStartingWith("picture ");
    return pics.size() == 1 ? pics[0] : "";
  }

  // The preferences file writes asked for.
  int& prefsWrites = platform.preferences.writes;
};

}  // namespace

TEST_F(AboutWindowTest, ShowsItsPicturesVersionAndButton) {
  AboutWindow* w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("About Vazoduzaz Ave"));
  EXPECT_EQ(w->size(), QSize(640, 570));
  EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
  EXPECT_EQ(control<QLabel>(w, "VersionText")->text(), QStringLiteral("Vazoduzaz Ave - v10.0.5"));
  EXPECT_EQ(control<QLabel>(w, "VersionText")->geometry(), QRect(20, 498, 230, 20));
  EXPECT_EQ(control<QPushButton>(w, "PushButton1")->text(), QStringLiteral("Thank You"));
  EXPECT_EQ(control<QPushButton>(w, "PushButton1")->geometry(), QRect(517, 530, 103, 20));
  EXPECT_TRUE(control<QPushButton>(w, "PushButton1")->isDefault());
  // The three canvases fill one row of the 640 width: 20 to 127, 142 to 498 and 513 to 620, which
  // leaves gaps of 15 and margins of 20. Canvas3 is the middle one.
  EXPECT_EQ(control<QWidget>(w, "Canvas1")->geometry(), QRect(20, 20, 107, 107));
  EXPECT_EQ(control<QWidget>(w, "Canvas3")->geometry(), QRect(142, 20, 356, 107));
  EXPECT_EQ(control<QWidget>(w, "Canvas2")->geometry(), QRect(513, 20, 107, 107));
  for (QWidget* c : {control<QWidget>(w, "Canvas1"), control<QWidget>(w, "Canvas2"),
                     control<QWidget>(w, "Canvas3")})
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
}

TEST_F(AboutWindowTest, PicturesAreDrawnWhereTheyBelong) {
  open();
  EXPECT_EQ(picturePaint(&AboutWindow::Canvas1_Paint, 107, 107), "picture book128aa 0,0");
  EXPECT_EQ(picturePaint(&AboutWindow::Canvas2_Paint, 107, 107), "picture book128aa 0,0");
  EXPECT_EQ(picturePaint(&AboutWindow::Canvas3_Paint, 356, 107), "picture cxpnameinabout 0,0");
}

// The offset is half the difference between canvas and picture: (356 - 355) / 2 = 0.5 and (107 -
// 100) / 2 = 3.5. A picture wider than the canvas gets a negative offset, (356 - 400) / 2 = -22,
// and overhangs equally on both sides.
TEST_F(AboutWindowTest, NamePictureOfAnotherSizeIsCentredToTheHalfPoint) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage odd(355, 100, QImage::Format_ARGB32), wide(400, 107, QImage::Format_ARGB32);
  odd.fill(Qt::blue);
  wide.fill(Qt::blue);
  res::setFolder(dir.path());
  res::forgetAll();
  ASSERT_TRUE(odd.save(dir.filePath(QStringLiteral("zor-name-in-about.png"))));
  open();
  EXPECT_EQ(picturePaint(&AboutWindow::Canvas3_Paint, 356, 107), "picture cxpnameinabout 0.5,3.5");
  // The second picture reuses the file name, so the loaded one has to be dropped for the new size
  // to be read.
  res::forgetAll();
  ASSERT_TRUE(wide.save(dir.filePath(QStringLiteral("zor-name-in-about.png"))));
  EXPECT_EQ(picturePaint(&AboutWindow::Canvas3_Paint, 356, 107), "picture cxpnameinabout -22,0");
}

TEST_F(AboutWindowTest, MissingPicturesDrawNothingAndDoNotFail) {
  QTemporaryDir dir;
  res::setFolder(dir.path());
  res::forgetAll();
  AboutWindow* w = open();
  // The canvases paint for real, with no picture to draw.
  QImage target(640, 570, QImage::Format_ARGB32);
  target.fill(Qt::white);
  w->render(&target);
  // This point lies inside Canvas1, so the window colour there shows that the ground was painted
  // over the white fill and no picture on top of it.
  EXPECT_EQ(target.pixelColor(60, 60), w->palette().color(QPalette::Window));
}

TEST_F(AboutWindowTest, EveryWayOfClosingClosesItAndWritesNoFile) {
  enum How { Button, Return, Escape, CloseBox };
  for (How how : {Button, Return, Escape, CloseBox}) {
    SCOPED_TRACE(how);
    CXM::inittheprefs();
    AboutWindow* w = open();
    if (how == Button) {
      control<QPushButton>(w, "PushButton1")->click();
    } else if (how == CloseBox) {
      w->close();
    } else {
      // The key goes to the button, as if it had the focus; a key the button ignores passes up to
      // its parent.
      QKeyEvent press(QEvent::KeyPress, how == Return ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(control<QPushButton>(w, "PushButton1"), &press);
    }
    // The window must stop being the existing one as soon as it closes, before its deferred
    // deletion is delivered.
    EXPECT_EQ(AboutWindow::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Checked after the loop, so one write in any of the four rounds fails it.
  EXPECT_EQ(prefsWrites, 0);
}

TEST_F(AboutWindowTest, OpensAtTheStoredFrameUnlessWidthIsZero) {
  AboutWindow* w = open(platform::Launcher::Frame{60, 40, 640, 570});
  EXPECT_EQ(w->geometry(), QRect(60, 40, 640, 570));
  // The first window has to be gone before the next open, or the second check would see a window
  // already placed by the first frame.
  w->reject();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A frame of width 0 is no frame: the window keeps its designed size.
  w = open(platform::Launcher::Frame{60, 40, 0, 570});
  EXPECT_EQ(w->size(), QSize(640, 570));
}

// In a dark palette the name and subtitle (dark inks) stay legible: they
// stand on a light ground, and the subtitle's ink stands out from it.
TEST_F(AboutWindowTest, NameAndSubtitleStayLegibleInADarkPalette) {
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  // The palette belongs to the whole application, so it is put back as soon as the image is taken,
  // ahead of the checks.
  QApplication::setPalette(dark);
  AboutWindow* w = open();
  QApplication::processEvents();
  const QImage image = control<QWidget>(w, "Canvas3")->grab().toImage();
  QApplication::setPalette(before);
  // The ground just inside the canvas, and the darkest ink of the subtitle's band.
  const QColor ground = image.pixelColor(2, 2);
  // The palette's window colour has a lightness of only 40, so a ground above 180 cannot come from
  // it.
  EXPECT_GT(ground.lightness(), 180);
  int darkest = 255;
  for (int y = 82; y < 102; ++y)
    for (int x = 0; x < image.width(); ++x) darkest = std::min(darkest, image.pixelColor(x, y).lightness());
  // The darkest pixel of rows 82 to 101 stands for the ink. With a ground of 181, for example, it
  // must be 80 or darker.
  EXPECT_GT(ground.lightness() - darkest, 100);
}
