// Windows on a screen smaller than their forms: the form in a scroll area
// whose view fits the room, every control still reachable, nothing changed
// where the window fits, and stored frames that never shrink the form.
#include "windows/shared/fit_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <vector>

#include "support/qt_window_fixture.h"
#include "windows/shared/anchor_layout.h"
#include "windows/shared/open_window.h"

namespace {

constexpr QSize kForm(980, 700);
// A 1280 x 720 screen with a panel: less room than the form needs.
const QRect kSmallRoom(0, 30, 1280, 600);
// The test screen's room: the form fits.
const QRect kDeskRoom(0, 0, 1600, 1000);

// A window of each kind that opens at a fixed size, with a field at the top
// left, one in the middle and a button at the bottom right, in that Tab order.
struct Sample {
  std::unique_ptr<QWidget> window;
  QWidget* form = nullptr;  // what holds the controls
  std::vector<QWidget*> controls;
};

void addcontrols(Sample& s, QWidget* parent, windows::AnchorLayout* layout = nullptr) {
  const QRect places[] = {{20, 20, 200, 22}, {400, 340, 200, 22}, {860, 668, 100, 20}};
  for (const QRect& r : places) {
    QWidget* w = r.y() > 600 ? static_cast<QWidget*>(new QPushButton(QStringLiteral("Close"), parent))
                             : new QLineEdit(parent);
    if (layout) layout->addAnchored(w, r, windows::AnchorLeft | windows::AnchorTop);
    else w->setGeometry(r);
    s.controls.push_back(w);
  }
}

// A main window whose fixed central form lies under a menu bar.
Sample mainwindow() {
  Sample s;
  auto* main = new QMainWindow;
  auto* content = new QWidget(main);
  content->setFixedSize(kForm);
  main->setCentralWidget(content);
  main->layout()->setSizeConstraint(QLayout::SetFixedSize);
  addcontrols(s, content);
  windows::addmenubar(main, new QMenuBar);
  s.window.reset(main);
  return s;
}

// A fixed-size dialog with its controls at their places.
Sample fixeddialog() {
  Sample s;
  auto* dialog = new QDialog;
  dialog->setFixedSize(kForm);
  addcontrols(s, dialog);
  s.window.reset(dialog);
  return s;
}

// A dialog whose layout keeps its controls at their places.
Sample anchoreddialog() {
  Sample s;
  auto* dialog = new QDialog;
  addcontrols(s, dialog, windows::anchoreddialog(dialog, kForm));
  s.window.reset(dialog);
  return s;
}

const std::function<Sample()> kKinds[] = {mainwindow, fixeddialog, anchoreddialog};

std::vector<QWidget*> taborder(QWidget* first, size_t n) {
  std::vector<QWidget*> order{first};
  while (order.size() < n) order.push_back(order.back()->nextInFocusChain());
  return order;
}

TEST(FitScreen, FormScrollsInARoomSmallerThanIt) {
  for (const auto& make : kKinds) {
    Sample s = make();
    QWidget* w = s.window.get();
    const std::vector<QWidget*> tabs = taborder(s.controls.front(), 3);

    EXPECT_TRUE(windows::fitscreen(w, kSmallRoom));
    w->show();
    QApplication::processEvents();
    QScrollArea* scroll = windows::fitscrollarea(w);
    ASSERT_NE(scroll, nullptr);
    SCOPED_TRACE(w->metaObject()->className());
    // The window and its view fit the room; the form keeps its designed size.
    EXPECT_LE(w->height(), kSmallRoom.height());
    EXPECT_LE(scroll->viewport()->height(), kSmallRoom.height());
    EXPECT_TRUE(kSmallRoom.contains(w->geometry()) || !w->testAttribute(Qt::WA_Moved));
    QWidget* held = scroll->widget();
    EXPECT_EQ(held->size(), kForm);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());  // the window widened for the bar
    // Every control is in the scrolled form, visible, in its Tab order.
    for (QWidget* c : s.controls) {
      EXPECT_TRUE(held->isAncestorOf(c));
      EXPECT_TRUE(c->isVisible());
    }
    EXPECT_EQ(taborder(s.controls.front(), 3), tabs);
    // The button at the bottom is scrolled to.
    EXPECT_TRUE(fixtures::scrollsinto(scroll, s.controls.back()));
    // The window may grow until the whole form shows; a fixed one no further.
    const bool fixed = s.window->maximumHeight() < QWIDGETSIZE_MAX;
    w->resize(kForm + QSize(100, 100));
    QApplication::processEvents();
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GE(scroll->viewport()->height(), kForm.height());
    if (fixed) {
      EXPECT_LT(w->height(), kForm.height() + 60);
    }
    // Fitted once: a second fitting puts no scroll area in a scroll area.
    EXPECT_TRUE(windows::fitscreen(w, kSmallRoom));
    EXPECT_EQ(w->findChildren<QScrollArea*>().size(), 1);
  }
}

TEST(FitScreen, NothingChangesWhereTheFormFits) {
  for (const auto& make : kKinds) {
    Sample s = make();
    QWidget* w = s.window.get();
    QWidget* form = s.controls.front()->parentWidget();
    w->show();
    const QSize designed = w->size();
    const QRect place = s.controls.back()->geometry();
    EXPECT_FALSE(windows::fitscreen(w, kDeskRoom));
    EXPECT_EQ(windows::fitscrollarea(w), nullptr);
    EXPECT_EQ(w->findChildren<QScrollArea*>().size(), 0);
    EXPECT_EQ(w->size(), designed);
    EXPECT_EQ(s.controls.back()->parentWidget(), form);
    EXPECT_EQ(s.controls.back()->geometry(), place);
  }
}

TEST(FitScreen, FrameStoredWhileScrollingLeavesTheFormWhole) {
  for (const auto& make : kKinds) {
    Sample scrolled = make();
    ASSERT_TRUE(windows::fitscreen(scrolled.window.get(), kSmallRoom));
    scrolled.window->show();
    const windows::Frame stored = windows::framewindow(scrolled.window.get());
    ASSERT_LT(stored.height, kForm.height());

    // Opened on a screen with room for it: the designed size, no scroll area.
    Sample fresh = make();
    QWidget* w = fresh.window.get();
    windows::openwindow(w, stored, windows::Show::Modeless);
    EXPECT_EQ(windows::fitscrollarea(w), nullptr);
    EXPECT_EQ(w->geometry().topLeft(), QPoint(stored.left, stored.top));
    const QSize form = fresh.controls.front()->parentWidget()->size();
    EXPECT_EQ(form.expandedTo(kForm), form);
    // On the small room again: scrolled, at the stored place, inside the room.
    Sample again = make();
    QWidget* a = again.window.get();
    windows::placewindow(a, stored);
    EXPECT_TRUE(windows::fitscreen(a, kSmallRoom));
    EXPECT_TRUE(kSmallRoom.contains(a->geometry()));
  }
}

TEST(FitScreen, APlacedWindowIsBroughtIntoTheRoom) {
  Sample s = fixeddialog();
  QWidget* w = s.window.get();
  w->move(200, 200);  // would run far below the room's bottom
  ASSERT_TRUE(windows::fitscreen(w, kSmallRoom));
  EXPECT_TRUE(kSmallRoom.contains(w->geometry()));
  EXPECT_EQ(w->geometry().left(), 200);
}

TEST(FitScreen, AResizableWindowThatCanShrinkIsShrunkWithoutScrolling) {
  QDialog dialog;
  windows::anchoreddialog(&dialog, QSize(700, 500));
  dialog.resize(1400, 900);
  EXPECT_FALSE(windows::fitscreen(&dialog, kSmallRoom));
  EXPECT_EQ(windows::fitscrollarea(&dialog), nullptr);
  EXPECT_EQ(dialog.size(), QSize(1280, 600));
}

// A control takes its designed rectangle, anchored as designed, even where
// it would take less room alone (a button's small caption under a taller
// design): the layout never asks a control its own size to place it.
TEST(AnchorLayout, AControlTakesItsDesignedRectangleWhateverItsOwnSize) {
  QWidget form;
  auto* layout = new windows::AnchorLayout(&form, QSize(400, 300), QSize(400, 300));
  auto* button = new QPushButton("Go");
  QFont small = button->font();
  small.setPixelSize(6);
  button->setFont(small);
  layout->addAnchored(button, QRect(20, 30, 120, 60), windows::AnchorLeft | windows::AnchorBottom);
  ASSERT_LT(button->sizeHint().height(), 60);
  layout->setGeometry(QRect(0, 0, 400, 300));
  EXPECT_EQ(button->geometry(), QRect(20, 30, 120, 60));
  layout->setGeometry(QRect(0, 0, 400, 340));
  EXPECT_EQ(button->geometry(), QRect(20, 70, 120, 60));
}

}  // namespace
