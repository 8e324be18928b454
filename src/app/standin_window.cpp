/*
 * Builds a main window with the menu bar and an empty centre, whose closing quits the program when
 * docflag is 0.
 */
#include "app/standin_window.h"

#include <QCloseEvent>
#include <QMainWindow>

#include "app/menu_bar.h"
#include "document/cxm.h"
#include "platform/platform.h"

namespace app {
namespace {

class StandInMainWindow final : public QMainWindow {
 public:
  StandInMainWindow() {
    setObjectName("MonthlyWindow");
    setWindowTitle("Vazoduzaz Ave");
    setMenuBar(MenuBar1::instance().makeMenuBar(this));
    setCentralWidget(new QWidget(this));
    resize(1200, 650);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Closing the main window with no document open ends the program.
    event->accept();
    if (CXM::docflag == 0) platform::lifecycle().quit();
  }
};

}  // namespace

// The window has no parent, so the caller owns it; closing hides it without deleting it.
QWidget* makestandinmainwindow() { return new StandInMainWindow; }

}  // namespace app
