// The program as it runs (app::runprogram), with work left pending the way a
// user leaves it: the first entry of the month shown ticked in the main list,
// a preference changed in memory (the reports window's comment shrink), and
// a modal window open with typed work, chosen by the argument after the
// document: "mileage" (days typed into the mileage window) or "notes" (a note
// typed into Notes).  It prints "ready" once all is in place and runs on
// until something ends it: the test sends it SIGTERM.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "document/cxm.h"
#include "windows/monthly/monthly_window.h"

namespace {

// Types into the modal window once it shows, then says so.
void typeonceopen(const std::string& mode) {
  QWidget* open = QApplication::activeModalWidget();
  const char* expected = mode == "notes" ? "NotesDialog" : "MileageDialog";
  if (!open || open->objectName() != QLatin1String(expected) || !open->isVisible()) {
    QTimer::singleShot(20, [mode] { typeonceopen(mode); });
    return;
  }
  if (mode == "notes") {
    open->findChild<QPlainTextEdit*>("NotesArea")->insertPlainText("Call the bank");
  } else {
    auto* days = open->findChild<QTableWidget*>("MileageList");
    days->item(0, 1)->setText("Client visit");
    days->item(0, 2)->setText("12");
  }
  std::puts("ready");
  std::fflush(stdout);
}

void leavepending(MonthlyWindow* main, const std::string& mode) {
  main->findChild<QTreeWidget*>("MonthlyList")->topLevelItem(0)->setCheckState(0, Qt::Checked);
  CXM::ps.setshrinkreportcomments(true);
  QTimer::singleShot(0, [mode] { typeonceopen(mode); });
  // Modal: returns once the window has closed.
  main->findChild<QPushButton*>(mode == "notes" ? "NotesButton" : "MileageButton")->click();
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc > 2 ? argv[2] : "mileage";
  return app::runprogram(argc, argv, [mode] {
    MonthlyWindow* main = MonthlyWindow::instance();
    QTimer::singleShot(0, main, [main, mode] { leavepending(main, mode); });
    return main;
  });
}
