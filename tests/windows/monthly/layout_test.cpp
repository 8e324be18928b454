// The main window's controls at their designed places, following the edges
// they are anchored to, and the empty window with no document.
#include <gtest/gtest.h>

#include <climits>

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "document/cxm.h"
#include "support/module_fixture.h"
#include "windows/monthly/monthly_window.h"
#include "windows/shared/canvas_widget.h"
#include "support/controls.h"

namespace {

using fixtures::control;

// Starts the program's state without a window, so that each test makes its own and can set
// preferences before it exists.
class LayoutTest : public fixtures::ModuleTest {
 protected:
  LayoutTest() : ModuleTest(Start::StateOnly) {}
};

// The geometry is relative to the parent widget, so the expected places do not change with the
// window's position on the screen.
QRect at(QWidget* w) { return w->geometry(); }

TEST_F(LayoutTest, ControlsFollowTheirAnchors) {
  MonthlyWindow w;
  QWidget* inside = w.centralWidget();
  // The second case is 200 wider and 150 taller than the first. The list takes up both, from
  // 1160x432 to 1360x582. The strip widens but keeps its height of 68 and moves down from 493 to
  // 643. New and Modify keep their x of 20, while Notes moves right from 871 to 1071.
  struct Case {
    QSize size;
    QRect list, strip, banner, indicator, newItem, modify, notes, accounts, left, right;
  } cases[] = {
      {{1200, 650}, {20, 49, 1160, 432}, {20, 493, 1160, 68}, {20, 14, 949, 28}, {968, 12, 30, 32},
       {20, 578, 183, 20}, {20, 610, 183, 20}, {871, 578, 127, 20}, {1010, 610, 170, 20},
       {1010, 17, 79, 20}, {1101, 17, 79, 20}},
      {{1400, 800}, {20, 49, 1360, 582}, {20, 643, 1360, 68}, {20, 14, 1149, 28}, {1168, 12, 30, 32},
       {20, 728, 183, 20}, {20, 760, 183, 20}, {1071, 728, 127, 20}, {1210, 760, 170, 20},
       {1210, 17, 79, 20}, {1301, 17, 79, 20}},
      {{950, 650}, {20, 49, 910, 432}, {20, 493, 910, 68}, {20, 14, 699, 28}, {718, 12, 30, 32},
       {20, 578, 183, 20}, {20, 610, 183, 20}, {621, 578, 127, 20}, {760, 610, 170, 20},
       {760, 17, 79, 20}, {851, 17, 79, 20}},
  };
  for (const auto& c : cases) {
    w.resize(c.size);
    w.show();
    // Resize and layout work may wait in the event queue. Reading the places before it has run
    // could give those of the previous case.
    QCoreApplication::processEvents();
    // If the window did not get the size asked for, all the rectangles below would fail for the
    // wrong reason, so the test stops here.
    ASSERT_EQ(inside->size(), c.size);
    SCOPED_TRACE(c.size.width());
    EXPECT_EQ(at(control<QTreeWidget>(&w, "MonthlyList")), c.list);
    EXPECT_EQ(at(control<windows::CanvasWidget>(&w, "OnTheFlyCanvas")), c.strip);
    EXPECT_EQ(at(control<windows::CanvasWidget>(&w, "BigMonthCanvas")), c.banner);
    EXPECT_EQ(at(control<windows::CanvasWidget>(&w, "LockedFlagCanvas")), c.indicator);
    EXPECT_EQ(at(control<QPushButton>(&w, "NewItemButton")), c.newItem);
    EXPECT_EQ(at(control<QPushButton>(&w, "ModifyItemButton")), c.modify);
    EXPECT_EQ(at(control<QPushButton>(&w, "NotesButton")), c.notes);
    EXPECT_EQ(at(control<QPushButton>(&w, "AccountsButton")), c.accounts);
    EXPECT_EQ(at(control<QPushButton>(&w, "LeftButton")), c.left);
    EXPECT_EQ(at(control<QPushButton>(&w, "RightButton")), c.right);
  }
  // The smallest size allowed is that of the third case, so the tightest layout the user can reach
  // has been measured above.
  EXPECT_EQ(inside->minimumSize(), QSize(950, 650));
}

TEST_F(LayoutTest, EmptyWindowHasNoRowsAndNoButtons) {
  MonthlyWindow w;
  EXPECT_EQ(control<QTreeWidget>(&w, "MonthlyList")->topLevelItemCount(), 0);
  // The buttons are searched for and not named, so one added to the window later is held to the
  // same rules.
  for (QPushButton* b : w.centralWidget()->findChildren<QPushButton*>()) {
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(b->isDefault());
    EXPECT_FALSE(b->autoDefault());
    // A button with no text, such as one that shows only a picture, must carry an accessible name.
    EXPECT_FALSE(b->accessibleName().isEmpty() && b->text().isEmpty());
  }
  EXPECT_EQ(w.windowTitle(), "Vazoduzaz Ave");
  EXPECT_EQ(control<QTimer>(&w, "MyAutoSaveTimer")->interval(), 250);
  EXPECT_TRUE(control<QTimer>(&w, "MyAutoSaveTimer")->isActive());
  EXPECT_TRUE(control<QTimer>(&w, "MyLockedFileTimer")->isActive());
  // The window makes itself the view that the core notifies. The cast gives the address of its
  // MonthlyView part, which may differ from that of the window object.
  EXPECT_EQ(&platform::monthlyView(), static_cast<platform::MonthlyView*>(&w));
}

}  // namespace

namespace {

TEST_F(LayoutTest, StoredFrameIsAppliedOnlyWhenItLiesOnAScreen) {
  // The frame must have a real size and lie on a screen. In the row of INT_MAX values, left plus
  // width does not fit an int, so judging the frame by a plain int sum would overflow.
  struct Case {
    int left, top, width, height;
    bool applied;
  } cases[] = {
      {10, 20, 1000, 700, true},
      {5000, 5000, 1000, 700, false},
      {10, 20, 0, 700, false},
      // A damaged preferences file: none of these may reach the window.
      {0, 0, 30000, 30000, false},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, false},
      {INT_MIN, 0, INT_MAX, 700, false},
  };
  // The preferences are set before the window is made, because its constructor is what applies the
  // frame.
  for (const auto& c : cases) {
    CXM::ps.setmonthlywindowleft(c.left);
    CXM::ps.setmonthlywindowtop(c.top);
    CXM::ps.setmonthlywindowwidth(c.width);
    CXM::ps.setmonthlywindowheight(c.height);
    MonthlyWindow w;
    if (c.applied)
      EXPECT_EQ(w.geometry(), QRect(c.left, c.top, c.width, c.height)) << c.left;
    else
      EXPECT_LE(w.width(), 1600) << c.left << " " << c.width;  // the designed frame, on the screen
    // Making the window must not show it, whether or not the stored frame was used.
    EXPECT_FALSE(w.isVisible());
  }
}

TEST_F(LayoutTest, CloseBoxClosesTheDocumentOrQuits) {
  MonthlyWindow w;
  w.show();
  // An open document is imitated by setting the state directly; no file is involved.
  CXM::docflag = 1;
  CXM::period = 4;
  CXM::docname = "Books.cx10";
  w.move(30, 40);
  // close() returns false when the window turns the close event down. Here the event closes the
  // document instead, and the quit count stays at 0.
  EXPECT_FALSE(w.close());  // the window stays, empty
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_EQ(CXM::period, 0);
  EXPECT_TRUE(CXM::docname.empty());
  EXPECT_EQ(platform.lifecycle.quits, 0);
  // The window's frame is stored in the preferences when the document closes, although the window
  // itself stays open.
  EXPECT_EQ(CXM::ps.monthlywindowwidth(), w.geometry().width());

  // The same box now finds docflag at 0, so the event is accepted and the program is asked to quit
  // exactly once.
  EXPECT_TRUE(w.close());  // no document: the program ends
  EXPECT_EQ(platform.lifecycle.quits, 1);
}

}  // namespace
