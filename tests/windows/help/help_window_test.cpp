// The help window: its topics and their texts, the show-at-start box and
// when it writes the preferences file, its stored frame and its layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <set>

#include "app/launcher.h"
#include "document/cxm.h"
#include "document/prefs.h"
#include "windows/help/help_window.h"
#include "windows/help/resource_windows.h"
#include "support/controls.h"
#include "support/graphics_fake.h"
#include "support/module_fixture.h"
#include "windows/shared/open_window.h"

namespace {

using fixtures::control;

using Frame = platform::Launcher::Frame;

// The topics as the user reads them, with the text each one shows.
const std::pair<const char*, const char*> kTopics[] = {
    {"About Vazoduzaz Ave", "cxh_programinfo"},
    {"Accounts - Add. Delete, Modify, etc.", "cxh_accounts1"},
    {"Accounts - I need more accounts!", "cxh_accounts2"},
    {"Backup Your Data", "cxh_backup"},
    {"Bar Charts", "cxh_barcharts"},
    {"Bottom Line Reports", "cxh_bottomline"},
    {"Budgets", "cxh_budgets"},
    {"Changing Months", "cxh_months"},
    {"Checkmarks", "cxh_checkmarks"},
    {"Check Printer", "cxh_checkprinter"},
    {"Colors", "cxh_colors"},
    {"Company Name and Tax Info", "cxh_companyinfo"},
    {"Deductible vs Non-Deductible", "cxh_deductible"},
    {"Export and Import", "cxh_exportimport"},
    {"Family Use of Vazoduzaz Ave", "cxh_family"},
    {"Find and Find Again", "cxh_find"},
    {"Fiscal Years", "cxh_fiscal"},
    {"Fonts", "cxh_fonts"},
    {"Invoice Company Info", "cxh_invoicesettings"},
    {"Invoice Printer", "cxh_invoices"},
    {"Invoice Shadings", "cxh_invoiceshadings"},
    {"Locked Mode & Save Indicator", "cxh_lockedmode"},
    {"Mileage", "cxh_mileage"},
    {"New - Create a New Set of Books", "cxh_new"},
    {"Notes Dialog", "cxh_notes"},
    {"Paper Books - Print Interim Forms", "cxh_paperbooks"},
    {"Peruse Vazoduzaz Ave Documents", "cxh_peruse"},
    {"Preferences Dialog", "cxh_prefs"},
    {"Recurring Transactions", "cxh_recurring"},
    {"Reports and Transactions Search", "cxh_reports"},
    {"Sort Monthly Items", "cxh_sort"},
    {"Split Transactions", "cxh_split"},
    {"Taxes", "cxh_taxes"},
    {"Tutorial on Vazoduzaz Ave", "cxh_tutorial"},
    {"Update to Vazoduzaz Ave v10", "cxh_update"},
};

// Each test starts from fresh preferences and ends without a help window. The window is reached
// through HelpWindow::existing(), so one left open by a test would be picked up by the next.
class HelpWindowTest : public fixtures::ModuleTest {
 protected:
  HelpWindowTest() : ModuleTest(Start::StateOnly) {}
  void SetUp() override { CXM::inittheprefs(); }
  void TearDown() override {
    // close() leaves the window object to a deferred delete, so the flush must come after it to
    // destroy the window before the next test builds its own.
    if (HelpWindow* w = HelpWindow::existing()) w->close();
    flushDeletes();
  }
  // The help window as the help command opens it, through the launcher.
  static HelpWindow* openhelp(const std::optional<platform::Launcher::Frame>& frame) {
    // Returns whatever window is registered after the launcher ran, so a launcher that opened
    // nothing shows up as a null pointer here.
    app::QtLauncher().showAt(platform::Launcher::Window::Help, frame);
    return HelpWindow::existing();
  }
  // No event loop runs between the steps of a test, and Qt delivers deferred deletes from an event
  // loop, so they are sent by hand. The null receiver means those of every object.
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  static void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers mods) {
    // visualItemRect answers in viewport coordinates, which is why both events go to the viewport
    // and not to the list itself. The row must be scrolled into view, or the point falls outside
    // it.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, mods);
    // The button state differs between the two events: the left button counts as held during the
    // press and as no longer held at the release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(list->viewport(), &press);
    QApplication::sendEvent(list->viewport(), &release);
  }
  static int selectedRow(QListWidget* list) {
    // Reads the selection and not the current row, since a list can have a current row that is not
    // selected. -1 stands for no selection.
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
  }

  // The preferences file writes asked for.
  int& prefsWrites = platform.preferences.writes;
};

}  // namespace

TEST_F(HelpWindowTest, FirstOpeningShowsTheAboutTextWithNoTopicChosen) {
  HelpWindow* w = openhelp(std::nullopt);
  ASSERT_EQ(w, HelpWindow::existing());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Vazoduzaz Ave Help"));
  // The size used when no frame is given. It is measured on the central widget, so it holds for
  // the content whatever else the window carries.
  EXPECT_EQ(w->centralWidget()->size(), QSize(900, 700));
  EXPECT_EQ(selectedRow(control<QListWidget>(w, "CategoryList")), -1);
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->toPlainText(), res::cxh_programinfo());
  EXPECT_TRUE(control<QPlainTextEdit>(w, "TextArea1")
                  ->toPlainText()
                  .startsWith(QStringLiteral("ABOUT VAZODUZAZ AVE")));
  EXPECT_TRUE(control<QPlainTextEdit>(w, "TextArea1")->isReadOnly());
  EXPECT_EQ(control<QLabel>(w, "VersionText")->text(), QStringLiteral("Vazoduzaz Ave - v10.0.5"));
  // Masked to the horizontal flag, so the label's vertical alignment is left open.
  EXPECT_EQ(control<QLabel>(w, "VersionText")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(control<QCheckBox>(w, "HelpCheckbox")->text(),
            QStringLiteral("Show this window when Vazoduzaz Ave starts"));
  EXPECT_TRUE(control<QCheckBox>(w, "HelpCheckbox")->isChecked());  // the default
  EXPECT_EQ(control<QPushButton>(w, "PushButton1")->text(), QStringLiteral("Close"));
}

TEST_F(HelpWindowTest, TopicsStandInTheirOrderAndEachShowsItsOwnText) {
  HelpWindow* w = openhelp(std::nullopt);
  QListWidget* list = control<QListWidget>(w, "CategoryList");
  // Stops the test on a mismatch, because the loop uses the row as an index into kTopics and a
  // longer list would read past the array.
  ASSERT_EQ(list->count(), int(std::size(kTopics)));
  std::set<QString> seen;
  for (int row = 0; row < list->count(); ++row) {
    SCOPED_TRACE(kTopics[row].first);
    EXPECT_EQ(list->item(row)->text(), QString::fromUtf8(kTopics[row].first));
    // Changing the current row is enough to show a topic; no click is needed.
    list->setCurrentRow(row);
    const QString shown = control<QPlainTextEdit>(w, "TextArea1")->toPlainText();
    EXPECT_EQ(shown, res::text(kTopics[row].second));
    // insert reports false in second when the text is already in the set, so two topics wired to
    // one text fail here even if the table above named the same text for both.
    EXPECT_TRUE(seen.insert(shown).second) << "two topics show the same text";
  }
  // Back to the first topic: the text the window opened with.
  list->setCurrentRow(0);
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->toPlainText(), res::cxh_programinfo());
}

TEST_F(HelpWindowTest, NewTopicIsShownFromItsFirstLine) {
  HelpWindow* w = openhelp(std::nullopt);
  QListWidget* list = control<QListWidget>(w, "CategoryList");
  list->setCurrentRow(13);  // a long text
  QScrollBar* bar = control<QPlainTextEdit>(w, "TextArea1")->verticalScrollBar();
  // Without a scroll range the bar would stand at 0 throughout, and the check for 0 below would
  // prove nothing.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  // Row 30 is "Sort Monthly Items". The bar was at its end under the earlier topic, so the 0
  // expected next has to come from the change of topic.
  list->setCurrentRow(30);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->textCursor().position(), 0);
}

TEST_F(HelpWindowTest, ChosenTopicStaysChosen) {
  HelpWindow* w = openhelp(std::nullopt);
  QListWidget* list = control<QListWidget>(w, "CategoryList");
  clickRow(list, 3, Qt::NoModifier);
  ASSERT_EQ(selectedRow(list), 3);
  clickRow(list, 3, Qt::ControlModifier);  // would toggle it off in a plain list
  EXPECT_EQ(selectedRow(list), 3);
  // A Ctrl-click on another row moves the selection instead of adding to it. Row 5 is "Bottom Line
  // Reports", whose text must follow.
  clickRow(list, 5, Qt::ControlModifier);
  EXPECT_EQ(selectedRow(list), 5);
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->toPlainText(), res::cxh_bottomline());
}

TEST_F(HelpWindowTest, CloseStoresTheFrameAndWritesPrefsOnlyWhenTheBoxChanged) {
  struct Case {
    bool atStart;
    // The write depends on the final state and not on the number of clicks: two toggles bring the
    // box back to its opening state and ask for no write, one toggle asks for one.
    int toggles;
    int writes;
  } cases[] = {{true, 0, 0}, {true, 1, 1}, {true, 2, 0}, {false, 1, 1}, {false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.atStart << ", toggles " << c.toggles);
    CXM::inittheprefs();
    CXM::ps.setshowhelpatstart(c.atStart);
    // Set to 0 after the preferences are prepared, so that the count covers just this case's
    // opening, clicks and closing.
    prefsWrites = 0;
    HelpWindow* w = openhelp(std::nullopt);
    EXPECT_EQ(control<QCheckBox>(w, "HelpCheckbox")->isChecked(), c.atStart);
    for (int i = 0; i < c.toggles; ++i) control<QCheckBox>(w, "HelpCheckbox")->click();
    // Taken before the click, because the Close button ends the window and the frame must be
    // compared with the preferences afterwards.
    const QRect at = w->geometry();
    control<QPushButton>(w, "PushButton1")->click();
    // The window stops being the existing one as soon as it closes, before the flush below
    // destroys it.
    EXPECT_EQ(HelpWindow::existing(), nullptr);
    flushDeletes();
    EXPECT_EQ(prefsWrites, c.writes);
    // An odd number of toggles flips the start value: start true with 1 toggle gives true != true,
    // so false; start true with 2 gives true != false, so true.
    EXPECT_EQ(CXM::ps.showhelpatstart(), c.atStart != (c.toggles % 2 == 1));
    // The frame reaches the preferences in memory in each case, including those where no file
    // write is expected.
    EXPECT_EQ(CXM::ps.helpwindowleft(), at.left());
    EXPECT_EQ(CXM::ps.helpwindowtop(), at.top());
    EXPECT_EQ(CXM::ps.helpwindowwidth(), at.width());
    EXPECT_EQ(CXM::ps.helpwindowheight(), at.height());
  }
}

TEST_F(HelpWindowTest, ChoiceIsKeptWhenThePrefsFileCannotBeWritten) {
  // Makes the fake's writes fail. The attempt is still counted, which is why one write is expected
  // below.
  platform.preferences.works = false;
  HelpWindow* w = openhelp(std::nullopt);
  control<QCheckBox>(w, "HelpCheckbox")->click();
  w->close();
  EXPECT_EQ(prefsWrites, 1);
  EXPECT_FALSE(CXM::ps.showhelpatstart());  // reaches the file at quit
}

TEST_F(HelpWindowTest, ReopeningAfterCloseBuildsAFreshWindow) {
  CXM::ps.setshowhelpatstart(true);
  HelpWindow* w = openhelp(std::nullopt);
  control<QListWidget>(w, "CategoryList")->setCurrentRow(4);
  control<QCheckBox>(w, "HelpCheckbox")->click();
  w->close();
  // The first window has to be gone before the next opening, so that what is checked below belongs
  // to a new one.
  flushDeletes();
  w = openhelp(std::nullopt);
  // The topic chosen earlier is not remembered, while the box is, since its state went into the
  // preferences at closing.
  EXPECT_EQ(selectedRow(control<QListWidget>(w, "CategoryList")), -1);
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->toPlainText(), res::cxh_programinfo());
  EXPECT_FALSE(control<QCheckBox>(w, "HelpCheckbox")->isChecked());
}

TEST_F(HelpWindowTest, StoredFrameIsAppliedWhenItLiesOnAScreen) {
  struct Case {
    std::optional<Frame> stored;
    bool applied;
  } cases[] = {
      {Frame{40, 30, 950, 720}, true},
      {Frame{40, 30, 0, 720}, false},      // width 0: nothing stored
      {Frame{9000, 9000, 950, 720}, false},  // off every screen
  };
  for (const Case& c : cases) {
    HelpWindow* w = openhelp(c.stored);
    // A frame that is refused is dropped as a whole: the window then has its standard size, and
    // the 950 or 720 that looked usable is not taken over.
    if (c.applied)
      EXPECT_EQ(w->geometry(), QRect(c.stored->left, c.stored->top, c.stored->width, c.stored->height));
    else
      EXPECT_EQ(w->centralWidget()->size(), QSize(900, 700));
    w->close();
    flushDeletes();
  }
}

TEST_F(HelpWindowTest, HelpCommandOnAnOpenWindowKeepsItsTopicAndMovesItBack) {
  HelpWindow* w = openhelp(std::nullopt);
  control<QListWidget>(w, "CategoryList")->setCurrentRow(7);
  w->move(120, 90);
  const Frame stored{30, 20, 1000, 760};
  // The second command returns the same window, so no second one was built and the chosen topic
  // can survive.
  EXPECT_EQ(openhelp(stored), w);
  EXPECT_EQ(w->geometry(), QRect(30, 20, 1000, 760));
  EXPECT_EQ(selectedRow(control<QListWidget>(w, "CategoryList")), 7);
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->toPlainText(), res::cxh_months());
  // With no frame stored the window stays where it is.
  w->move(70, 50);
  const QRect before = w->geometry();
  openhelp(std::nullopt);
  EXPECT_EQ(w->geometry(), before);
}

TEST_F(HelpWindowTest, ControlsFollowTheirEdgesAndTheWindowDoesNotShrink) {
  HelpWindow* w = openhelp(std::nullopt);
  w->resize(1100, 900);
  // The window is 200 wider and 200 higher than at opening; the rectangles below are meaningful
  // only at exactly this size, hence the stop.
  ASSERT_EQ(w->centralWidget()->size(), QSize(1100, 900));
  // The right edge is 288 + 792 = 1080, 20 short of 1100, and the bottom is 14 + 834 = 848. The
  // list ends at 135 + 713 = 848 too, and the button's right edge is also 1080.
  EXPECT_EQ(control<QPlainTextEdit>(w, "TextArea1")->geometry(), QRect(288, 14, 792, 834));
  EXPECT_EQ(control<QListWidget>(w, "CategoryList")->geometry(), QRect(20, 135, 256, 713));
  EXPECT_EQ(control<QWidget>(w, "Canvas1")->geometry(), QRect(20, 14, 256, 109));
  EXPECT_EQ(control<QPushButton>(w, "PushButton1")->geometry(), QRect(1000, 860, 80, 20));
  EXPECT_EQ(control<QCheckBox>(w, "HelpCheckbox")->geometry(), QRect(20, 860, 336, 20));
  EXPECT_EQ(control<QLabel>(w, "VersionText")->geometry(), QRect(368, 860, 420, 20));
  // Asks for less than the minimum; the content must stay at 900 by 700 or more.
  w->resize(500, 400);
  EXPECT_GE(w->centralWidget()->width(), 900);
  EXPECT_GE(w->centralWidget()->height(), 700);
}

TEST_F(HelpWindowTest, ReturnAndEscapeClose) {
  // Return and the keypad's Enter are separate key codes in Qt, so both are tried.
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    HelpWindow* w = openhelp(std::nullopt);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // Sent to the list and not to the window, so the key must still close the window when the list
    // receives it first.
    QApplication::sendEvent(control<QListWidget>(w, "CategoryList"), &press);
    EXPECT_EQ(HelpWindow::existing(), nullptr) << key;
    flushDeletes();
  }
}

TEST_F(HelpWindowTest, LauncherOpensAndClosesIt) {
  using W = platform::Launcher::Window;
  app::QtLauncher launcher;
  EXPECT_TRUE(launcher.show(W::Help));
  ASSERT_NE(HelpWindow::existing(), nullptr);
  // closeWindow answers true for a help window whether or not it is open, and false for Monthly,
  // which the launcher does not open here either.
  EXPECT_TRUE(res::closeWindow(W::Help));
  EXPECT_EQ(HelpWindow::existing(), nullptr);
  // Closing this way stores the frame as the Close button does.
  EXPECT_GT(CXM::ps.helpwindowwidth(), 0);
  EXPECT_TRUE(res::closeWindow(W::Help));  // not open: nothing happens
  EXPECT_FALSE(launcher.show(W::Monthly));
  EXPECT_FALSE(res::closeWindow(W::Monthly));
}

TEST_F(HelpWindowTest, PictureIsCentredInItsCanvas) {
  HelpWindow* w = openhelp(std::nullopt);
  fakes::RecordingGraphics g;
  // The size the layout test gives Canvas1. Centring puts a picture of just this size at 0,0, the
  // position expected below.
  g.surfaceWidth = 256;
  g.surfaceHeight = 109;
  w->Canvas1_Paint(g);
  ASSERT_EQ(g.callsStartingWith("picture ").size(), 1u);
  EXPECT_EQ(g.callsStartingWith("picture ")[0], "picture cxphelpwindow 0,0");
  EXPECT_EQ(g.color(), 0x000000u);
}

TEST_F(HelpWindowTest, MenuBarStandsAboveItsContent) {
  // Built directly and not through the launcher, because the menu bar has to be attached before
  // the window is opened.
  HelpWindow* w = HelpWindow::instance();
  auto* bar = new QMenuBar(w);
  bar->addMenu(QStringLiteral("&File"));
  windows::addmenubar(w, bar);
  windows::openwindow(w, std::nullopt, windows::Show::Modeless);
  ASSERT_EQ(w->menuWidget(), bar);
  // The content keeps its full standard size, so the bar adds to the window's height and takes
  // nothing from the controls.
  EXPECT_EQ(w->centralWidget()->size(), QSize(900, 700));
}
