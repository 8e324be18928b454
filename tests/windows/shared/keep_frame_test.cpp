// A kept frame: every way a window closes stores where it was, before the
// window's own close handling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <optional>

#include "document/prefs.h"
#include "shell/launchers.h"
#include "windows/shared/open_window.h"

namespace {

using Window = platform::Launcher::Window;
using Frame = platform::Launcher::Frame;

// A dialog whose own close handling looks at what is stored, as the help
// window does when it writes the preferences out.
class Probe : public QDialog {
 public:
  std::optional<Frame> storedwhenclosing;

 protected:
  void closeEvent(QCloseEvent* event) override {
    storedwhenclosing = CXM::storedframe(Window::Notes);
    QDialog::closeEvent(event);
  }
};

Frame frameof(const QWidget& w) {
  const QRect r = w.geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

TEST(KeepFrame, EveryWayOfClosingStoresTheFrame) {
  enum How { Accept, Reject, Escape, CloseBox };
  for (How how : {Accept, Reject, Escape, CloseBox}) {
    SCOPED_TRACE(how);
    CXM::inittheprefs();
    Probe dialog;
    dialog.setGeometry(40 + how, 50, 300, 200);
    windows::keepframe(&dialog, Window::Notes);
    windows::keepframe(&dialog, Window::Find);  // a window keeps one frame only
    dialog.show();
    const Frame at = frameof(dialog);
    if (how == Accept) dialog.accept();
    if (how == Reject) dialog.reject();
    if (how == Escape) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&dialog, &escape);
    }
    if (how == CloseBox) {
      dialog.close();
      EXPECT_EQ(dialog.storedwhenclosing, at) << "stored before the window's own close handling";
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(CXM::storedframe(Window::Notes), at);
    EXPECT_FALSE(CXM::storedframe(Window::Find));
  }
}

TEST(KeepFrame, AWindowThatKeepsNoFrameStoresNothing) {
  CXM::inittheprefs();
  QDialog unkept;
  windows::keepframe(&unkept, Window::Recur);
  unkept.show();
  unkept.close();
  EXPECT_FALSE(CXM::storedframe(Window::Recur));
}

}  // namespace
