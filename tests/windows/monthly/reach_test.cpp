// Everything of the main window within reach: lines wider than the list scroll
// sideways with their heading, the totals strip reads in full once widened,
// the Tab order follows the buttons as they stand, keys reach the window from
// any control, and the lock control works from the keyboard and for
// assistive technology.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "platform/qt/qt_graphics.h"
#include "support/controls.h"
#include "support/qt_window_fixture.h"
#include "window_fixture.h"
#include "windows/shared/canvas_widget.h"

namespace {

using fixtures::control;
using fixtures::WindowTest;
using Answer = platform::Dialogs::Answer;
using Window = platform::Launcher::Window;

// Shows the real window at chosen sizes and checks it through Qt's own state: scroll ranges, the
// focus chain, delivered key presses and the accessibility interface. Tests open a month first and
// then show the window, since widths and scroll ranges mean something only once it is laid out.
// Keys go straight to a given widget, so a test picks the control that receives them.
class ReachTest : public WindowTest {
 protected:
  void showAt(int width, int height = 650) {
    window->resize(width, height);
    window->show();
    // Lets pending layout and resize events run, so that sizes read right after this call are the
    // final ones.
    QApplication::processEvents();
  }
  static void press(QWidget* w, int key, const QString& text = {}) {
    fixtures::type(w, key, Qt::NoModifier, text);
  }
};

TEST_F(ReachTest, WideLinesScrollSidewaysWithTheirHeading) {
  addentry(1, {.amount = 100, .tax1 = 5, .tax2 = 7, .comment = "Paper"});
  open(1);
  showAt(1200);
  QTreeWidget* l = list();
  const QFontMetrics fm(MonthlyWindow::listFont());
  // The column has to hold the wider of the two, the entry's line or the heading.
  const int line = std::max(fm.horizontalAdvance(l->topLevelItem(0)->text(0)),
                            fm.horizontalAdvance(l->headerItem()->text(0)));
  ASSERT_GT(line, l->viewport()->width()) << "the designed size shows only part of a line";
  EXPECT_GE(l->header()->sectionSize(0), line);
  QScrollBar* bar = l->horizontalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  // At full scroll the last visible pixel is the maximum plus the viewport's width: a line of 1500
  // in a viewport of 1100 needs a maximum of at least 400.
  EXPECT_GE(bar->maximum() + l->viewport()->width(), line) << "the scroll bar reaches the line's end";
  bar->setValue(bar->maximum());
  EXPECT_EQ(l->header()->offset(), bar->maximum()) << "the heading scrolls with the lines";

  // Wide enough for the lines: no scroll bar, the column fills the list.
  showAt(1900);
  QApplication::processEvents();
  // Text width depends on the fonts installed, so the exact fit is checked only where the list did
  // become as wide as the line.
  if (l->viewport()->width() >= line) {
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(l->header()->sectionSize(0), l->viewport()->width());
  }
}

TEST_F(ReachTest, TotalsStripReadsInFullOnceWidened) {
  open(1);
  auto* strip = control<windows::CanvasWidget>(window, "OnTheFlyCanvas");
  // The image only gives the painter something to measure text on; nothing is drawn, so its size
  // of 10 by 10 does not matter.
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  platform::qt::QtGraphics g(painter, 10, 10);
  g.setFont("Courier");
  g.setTextSize(15);
  for (int type : {0, 1}) {
    // Toggles only when the other kind is showing, so the loop works whichever kind the window
    // starts with.
    if (window->totalsKind() != type) window->toggleTotalsKind();
    double widest = 0;
    for (const auto& line : window->totalsStripLines()) widest = std::max(widest, g.textWidth(line));
    // With a widest line of 1300 the window is shown at 1350 and the strip must be at least 1310
    // wide; with 900 the sum is 950 and the window stays at 1200.
    const int needed = int(widest) + 10 + 40;  // the text starts at 10; the window's margins
    showAt(std::max(needed, 1200));
    EXPECT_GE(strip->width(), int(widest) + 10) << type;
  }
}

TEST_F(ReachTest, TabFollowsTheButtonsAsTheyStand) {
  open(1);
  showAt(1200);
  std::vector<std::string> order;
  QWidget* start = list();
  QWidget* w = start;
  do {
    // The focus chain is a ring that also holds widgets Tab skips, hence the filter. The loop ends
    // on coming back to the list, or at 40 recorded stops if it never does.
    if (w->focusPolicy() & Qt::TabFocus) order.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != start && order.size() < 40);
  const std::vector<std::string> expected = {
      "MonthlyList",  "OnTheFlyCanvas",  "NewItemButton",   "DuplicateItemButton", "NewSplitItemButton",
      "NotesButton",  "ClearCheckmarksButton", "ModifyItemButton", "RecurButton",
      "DeleteItemButton", "MileageButton", "AccountsButton", "LockedFlagCanvas",
      "LeftButton",   "RightButton"};
  // The menu bar and window-level widgets may sit in the chain too; the
  // window's own controls come in this order.
  std::vector<std::string> mine;
  // Filtering keeps the chain's order, so the comparison below fails on a control that is missing
  // as well as on one out of place.
  for (const auto& n : order)
    if (std::find(expected.begin(), expected.end(), n) != expected.end()) mine.push_back(n);
  EXPECT_EQ(mine, expected);
  EXPECT_EQ(control<QPushButton>(window, "LeftButton")->accessibleName(), "Previous month");
  EXPECT_EQ(control<QPushButton>(window, "RightButton")->accessibleName(), "Next month");
}

TEST_F(ReachTest, KeysReachTheWindowFromTheListAndTheButtons) {
  addentry(1, {.amount = 100});
  addentry(2, {.amount = 100});
  open(1);
  showAt(1200);
  press(list(), Qt::Key_E, "e");
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened[0].window, Window::Enter);
  // A Qt push button by itself uses the arrow keys to move the focus; here Right has to step from
  // month 1 to month 2 instead.
  press(control<QPushButton>(window, "NotesButton"), Qt::Key_Right);
  EXPECT_EQ(CXM::period, 2);
  press(list(), Qt::Key_Left);
  EXPECT_EQ(CXM::period, 1);
  press(control<QPushButton>(window, "AccountsButton"), Qt::Key_K, "k");
  // A count of 2 also shows that the two arrow keys opened no window.
  ASSERT_EQ(platform.launcher.opened.size(), 2u);
  EXPECT_EQ(platform.launcher.opened[1].window, Window::Accounts);
}

TEST_F(ReachTest, LockControlTakesTheFocusAndAnswersSpaceAndItsPressAction) {
  open(1);
  showAt(1200);
  auto* lock = control<windows::CanvasWidget>(window, "LockedFlagCanvas");
  EXPECT_TRUE(lock->focusPolicy() & Qt::TabFocus);
  // Locking asks first, so the Yes must be waiting before Space is pressed.
  platform.dialogs.answers = {Answer::Yes};
  press(lock, Qt::Key_Space, " ");
  EXPECT_TRUE(CXM::mydf.doclocked());

  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(lock);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), "Locked Mode");
  EXPECT_EQ(a->role(), QAccessible::Button);
  QAccessibleActionInterface* actions = a->actionInterface();
  // Qt returns null here for a widget that offers no actions, so this is asserted before the
  // pointer is used.
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());  // unlocks: nothing was refused
  EXPECT_FALSE(CXM::mydf.doclocked());
}

}  // namespace
