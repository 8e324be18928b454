/*
 * Chooses menu commands by name and checks what they leave behind in the ledger, the preferences
 * and the fakes that stand in for the desktop. The fakes record dialogs, beeps, sounds, opened
 * windows and printing, and a test scripts their answers before it chooses a command. Where a fake
 * would hide the point, a test brings in the real Qt keyboard or launcher, or a small launcher of
 * its own. Whatever is installed in a fake's place is a local object, so the fake goes back before
 * the test returns. The ledger's state is global: the current period, the entry count, the totals
 * and the preferences carry over from one command to the next within a test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <tuple>
#include <functional>

#include "app/launcher.h"
#include "app/web_pages.h"
#include "app_fixture.h"
#include "shell/launchers.h"
#include "document/prefs.h"
#include "ledger/monthlylist.h"
#include "ledger/totals.h"
#include "mileage/printouts.h"
#include "platform/keyboard.h"
#include "platform/qt/qt_platform.h"
#include "support/qt_window_fixture.h"
#include "windows/checks/check_window.h"
#include "windows/help/help_window.h"
#include "windows/invoice/invoice_window.h"
#include "windows/search/peruse_dialog.h"
#include "windows/search/reports_window.h"

namespace {

using Window = platform::Launcher::Window;
using Played = fakes::FakeSounds::Played;

// Tests of commands that act on the month list or depend on which window is in front. The object
// name given to infront stands for the kind of window, so a plain QWidget is enough to play any of
// them.
class ListCommands : public fixtures::AppTest {
 protected:
  // A window of the given kind in front of the offscreen desktop.
  std::unique_ptr<QWidget> infront(const char* kind) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName(kind);
    w->show();
    // Activation is a request that the platform may not grant. Tests that depend on it compare
    // activeWindow() with their widget first and skip themselves if it did not take.
    QApplication::setActiveWindow(w.get());
    return w;
  }
};

// The counts come from the two entries added to month 3, so a command that showed another month
// would give a different period and row count.
TEST_F(ListCommands, MonthItemsShowTheirFiscalMonth) {
  addentry(3, {1, 16, 100});
  addentry(3, {2, 16, 200});
  choose("Month3");
  EXPECT_EQ(CXM::period, 3);
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(platform.monthly.rows.size(), 2u);
  EXPECT_EQ(platform.sounds.played, (std::vector<Played>{{"ScoreClick", 25}}));

  // With docflag at 0 the month command must do nothing: the period stays at 3 although Month5 was
  // chosen.
  CXM::docflag = 0;
  choose("Month5");
  EXPECT_EQ(CXM::period, 3);
}

TEST_F(ListCommands, MoveCopyAndSortPassTheirMonthAndKey) {
  givefile();  // the status follows a successful save only
  addentry(1, {9, 16, 300, 0, 0, "B"});
  addentry(1, {2, 16, 100, 0, 0, "A"});
  CXM::doperiodchange(false);
  // Row 0 is the entry added first, day 9 with comment B, because nothing has been sorted yet.
  // That is why the copy in month 3 must read B.
  platform.monthly.selected = 0;
  choose("Copy3Item");
  EXPECT_EQ(CXM::numentriesinperiod(3), 1);
  EXPECT_EQ(entry(3, 0).thecomment(), "B");
  ASSERT_FALSE(platform.dialogs.messages.empty());
  EXPECT_EQ(platform.dialogs.messages.back(), "Status: The item has been COPIED as requested.");

  // Every key ranks the second entry first: amount 100 before 300, comment A before B, day 2
  // before day 9. The entry that began in row 1 must therefore be in row 0 after each sort.
  choose("SortByAmountItem");
  EXPECT_EQ(entry(1, 0).theamount(), 100);
  choose("SortByCommentItem");
  EXPECT_EQ(entry(1, 0).thecomment(), "A");
  choose("SortByDateItem");
  EXPECT_EQ(entry(1, 0).theday(), 2);

  // After the sorts row 1 holds entry B. The earlier copy left month 1 with both its entries, so a
  // move takes it from two to one and gives month 12 its only one.
  platform.monthly.selected = 1;
  choose("Move12Item");
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_EQ(CXM::numentriesinperiod(12), 1);
}

// A sort command sorts every month, after asking, when Alt or Ctrl+Shift is
// held as it is chosen: clicked in its menu or taken with Enter there.  Its
// own shortcut Ctrl+Shift+1 sorts the month shown; with Alt added, every
// month.  The desktop's keyboard reads the keys from the input itself.
TEST_F(ListCommands, SortAllMonthsByEveryWayOfChoosingTheCommand) {
  // This object lives on the stack while the platform holds a pointer to it, so the fake keyboard
  // has to be installed again at the end of the test.
  platform::qt::QtKeyboard desktopKeyboard;
  platform::install(&desktopKeyboard);
  QMainWindow front;  // in the main window's place
  front.setObjectName("MonthlyWindow");
  front.setMenuBar(bar->makeMenuBar(&front));
  fixtures::showactive(&front);
  QAction& date = bar->item("SortByDateItem");
  QMenu* sorts = bar->menu("SortItem");
  // The entries are made once, two in each of months 1 and 2. Each pass below only rewrites their
  // days and comments, so the counts stay the same throughout.
  for (int64_t m : {int64_t(1), int64_t(2)})
    for (int i = 0; i < 2; ++i) addentry(m, {.amount = 1});

  auto click = [&](Qt::KeyboardModifiers held) {
    // The menu has to be up and laid out before the entry's position is read, hence the turn of
    // the event loop between popup and actionGeometry.
    sorts->popup(front.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    const QPointF at = sorts->actionGeometry(&date).center();
    // The pointer travels onto the entry (a menu takes no click before it has).
    for (int step = 8; step >= 0; --step) {
      // Nine moves, from 8 pixels right of the centre down to 0, so the last one lies exactly
      // where the press follows.
      const QPointF on = at + QPointF(step, 0);
      QMouseEvent move(QEvent::MouseMove, on, sorts->mapToGlobal(on), Qt::NoButton, Qt::NoButton, held);
      fixtures::deliver(sorts, &move);
    }
    QMouseEvent press(QEvent::MouseButtonPress, at, sorts->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, held);
    fixtures::deliver(sorts, &press);
    // The button is already up when a release is delivered, so the set of buttons still held is
    // empty. The menu triggers its entry on this event, which is why the modifiers must be carried
    // here too.
    QMouseEvent release(QEvent::MouseButtonRelease, at, sorts->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, held);
    fixtures::deliver(sorts, &release);
  };
  // Makes the sort entry the menu's current one and sends Return to the menu itself, with the
  // modifiers on the key event.
  auto enter = [&](Qt::KeyboardModifiers held) {
    sorts->popup(front.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    sorts->setActiveAction(&date);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, held);
    fixtures::deliver(sorts, &press);
  };
  // No menu is open on this path: the key goes through the fixture's desktop input while the front
  // window has the focus, so the action's shortcut has to catch it.
  auto shortcut = [&](Qt::KeyboardModifiers held) {
    front.setFocus();
    fixtures::desktopkey(Qt::Key_1, held);
  };
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // The same modifiers can mean different things: Ctrl+Shift held over a click or Enter asks for
  // all months, but in Ctrl+Shift+1 they are part of the shortcut and sort one month. Shift alone
  // changes nothing.
  const struct {
    const char* way;
    std::function<void(Qt::KeyboardModifiers)> choose;
    Qt::KeyboardModifiers held;
    bool allMonths;
  } ways[] = {
      {"clicked", click, Qt::NoModifier, false},
      {"clicked with Ctrl+Shift", click, ctrlShift, true},
      {"clicked with Alt", click, Qt::AltModifier, true},
      {"clicked with Shift", click, Qt::ShiftModifier, false},
      {"Enter with Ctrl+Shift", enter, ctrlShift, true},
      {"Enter", enter, Qt::NoModifier, false},
      {"Ctrl+Shift+1", shortcut, ctrlShift, false},
      {"Ctrl+Shift+Alt+1", shortcut, ctrlShift | Qt::AltModifier, true},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    for (int64_t m : {int64_t(1), int64_t(2)}) {
      // Puts both months out of order again before each way: day 9 with B in slot 0, day 2 with A
      // in slot 1. Row 0 then reads B if the month was left alone and A if it was sorted by date.
      for (auto [i, day, comment] : {std::tuple{0, 9, "B"}, std::tuple{1, 2, "A"}}) {
        auto slot = CXM::mydf.stuff(CXM::getstuffindex(m, i));
        slot.settheday(day);
        slot.setthecomment(comment);
      }
    }
    CXM::period = 1;
    CXM::doperiodchange(false);
    // Questions pile up over the whole loop, so each pass compares with the count before it. The
    // Yes is set afresh every time, since a one-month sort asks nothing and has no use for it.
    const size_t asked = platform.dialogs.questions.size();
    platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
    w.choose(w.held);
    QApplication::processEvents();
    EXPECT_EQ(entry(1, 0).thecomment(), "A") << "the month shown is not sorted";
    EXPECT_EQ(platform.dialogs.questions.size(), asked + (w.allMonths ? 1 : 0));
    // Month 2 is not the one shown, so it tells the two cases apart: A on top only when the
    // command reached every month.
    EXPECT_EQ(entry(2, 0).thecomment(), w.allMonths ? "A" : "B");
  }
  platform::install(&platform.keyboard);
}

// The text "rent" is found in row 0 by its comment "Rent May" and in row 2 by its payment type
// "RENT", so the search ignores case and looks at more than the comment. A search that finds
// nothing beeps and leaves the selection where it was.
TEST_F(ListCommands, FindAgainSearchesOnFromTheSelectionWithoutWrapping) {
  addentry(1, {1, 16, 100, 0, 0, "Rent May"});
  addentry(1, {2, 16, 100, 0, 0, "Paper"});
  addentry(1, {3, 16, 100, 0, 0, "Stamps", "RENT"});
  addentry(1, {4, 16, 100, 0, 0, "Toner"});
  CXM::doperiodchange(false);

  choose("FindAgainItem");  // nothing searched yet
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(platform.monthly.signs.back(), "Nothing to find again: use Find... first");

  CXM::thefindtext = "rent";
  choose("FindAgainItem");  // no selection: from the first entry
  EXPECT_EQ(platform.monthly.selected, 0);
  choose("FindAgainItem");  // on to the payment type of entry 2
  EXPECT_EQ(platform.monthly.selected, 2);
  choose("FindAgainItem");  // nothing after it
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_EQ(platform.monthly.selected, 2);
  platform.monthly.selected = 3;
  choose("FindAgainItem");  // the last row: no wrap to the top
  EXPECT_EQ(platform.dialogs.beeps, 3);
  EXPECT_EQ(platform.monthly.selected, 3);
  // Each search that found nothing said so at the list, with the text.
  const std::string after = "No entry after the selected one holds \u201crent\u201d";
  // Exactly three signs for five searches: the two that found an entry added none.
  EXPECT_EQ(platform.monthly.signs, (std::vector<std::string>{"Nothing to find again: use Find... first", after, after}));
  CXM::thefindtext = "Kowalski";
  // With -1 no row is selected, so the search covers the whole month and the message speaks of the
  // month instead of the entries after a selection.
  platform.monthly.selected = -1;
  choose("FindAgainItem");
  EXPECT_EQ(platform.monthly.signs.back(), "No entry of this month holds \u201cKowalski\u201d");
}

TEST_F(ListCommands, TheShrinkToggleActsOnTheListInFront) {
  addentry(1, {1, 16, 100, 0, 0, "A comment long enough to be shrunk in the list"});
  CXM::doperiodchange(false);
  auto main = infront("MonthlyWindow");
  if (QApplication::activeWindow() != main.get()) GTEST_SKIP() << "no window activation here";

  choose("ShowHideItem");
  EXPECT_TRUE(CXM::ps.shrinkmonthlycomments());
  EXPECT_NE(platform.monthly.heading.find("COMMENT(SHRUNKEN)"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(app->preferencesfilepath()));
  // Reads the preferences back from the file, so the check that follows is about the stored value
  // and not just the one in memory.
  ASSERT_TRUE(app->gettheprefs());  // written at once
  EXPECT_TRUE(CXM::ps.shrinkmonthlycomments());
  choose("ShowHideItem");
  EXPECT_FALSE(CXM::ps.shrinkmonthlycomments());
  EXPECT_EQ(platform.sounds.played,
            (std::vector<Played>{{"LowerSound", 50}, {"UpperSound", 50}}));

  // The reports list: its own setting, and the file waits for the quit.
  std::filesystem::remove(app->preferencesfilepath());
  auto reports = infront("ReportsWindow");
  choose("ShowHideItem");
  EXPECT_TRUE(CXM::ps.shrinkreportcomments());
  EXPECT_FALSE(CXM::ps.shrinkmonthlycomments());
  EXPECT_FALSE(std::filesystem::exists(app->preferencesfilepath()));

  // Any other window: nothing, not even a sound.
  auto other = infront("SomethingElse");
  // Earlier toggles left their sounds in the list; it must be empty for the last check to mean
  // that this command was silent.
  platform.sounds.played.clear();
  choose("ShowHideItem");
  EXPECT_TRUE(CXM::ps.shrinkreportcomments());
  EXPECT_TRUE(platform.sounds.played.empty());
}

// The strip's kind goes from 0 to 1 and back, but only with MonthlyWindow in front. With
// HelpWindow in front the same command leaves it at 0.
TEST_F(ListCommands, TheTotalsStripToggleNeedsTheMainWindowInFront) {
  auto other = infront("HelpWindow");
  if (QApplication::activeWindow() != other.get()) GTEST_SKIP() << "no window activation here";
  choose("FlyCheckItem");
  EXPECT_EQ(platform.monthly.totalsKind, 0);
  auto main = infront("MonthlyWindow");
  choose("FlyCheckItem");
  EXPECT_EQ(platform.monthly.totalsKind, 1);
  choose("FlyCheckItem");
  EXPECT_EQ(platform.monthly.totalsKind, 0);
}

// Tests of commands that open windows, web pages and printing set-up, and of the frames that
// windows leave in the preferences.
class WindowCommands : public fixtures::AppTest {};

TEST_F(WindowCommands, WindowsOpenAtTheirStoredFrameOrBeepWhenNotBuilt) {
  CXM::ps.setprefwindowleft(10);
  CXM::ps.setprefwindowtop(20);
  CXM::ps.setprefwindowwidth(654);
  CXM::ps.setprefwindowheight(400);
  CXM::ps.setcompanyinfodialogleft(5);  // a width of 0: no stored frame
  CXM::ps.setinvoicewindowleft(30);
  CXM::ps.setinvoicewindowtop(40);
  CXM::ps.setinvoicewindowwidth(1000);
  CXM::ps.setinvoicewindowheight(760);
  CXM::storeframe(Window::Find, platform::Launcher::Frame{30, 40, 500, 120});
  choose("EditPreferences");
  choose("CompanyAndTaxItem");
  choose("ReportsItem");
  choose("InvoiceItem");
  choose("FindItem");
  // The launcher's list keeps the order of the five choices above, so index 1 is the company
  // window without a frame and index 4 is Find.
  ASSERT_EQ(platform.launcher.opened.size(), 5u);
  EXPECT_EQ(platform.launcher.opened[4].window, Window::Find);
  EXPECT_EQ(platform.launcher.opened[4].frame, (platform::Launcher::Frame{30, 40, 500, 120}));
  EXPECT_EQ(platform.launcher.opened[0].window, Window::Preferences);
  EXPECT_EQ(platform.launcher.opened[0].frame, (platform::Launcher::Frame{10, 20, 654, 400}));
  EXPECT_EQ(platform.launcher.opened[1].window, Window::CompanyInfo);
  EXPECT_FALSE(platform.launcher.opened[1].frame);
  EXPECT_EQ(platform.launcher.opened[2].window, Window::Reports);
  EXPECT_EQ(platform.launcher.opened[3].window, Window::Invoice);
  EXPECT_EQ(platform.launcher.opened[3].frame, (platform::Launcher::Frame{30, 40, 1000, 760}));
  EXPECT_EQ(platform.dialogs.beeps, 0);

  // A launcher that cannot show a window makes the command beep, so the four items chosen give
  // four beeps.
  platform.launcher.available = false;
  for (const char* item : {"InvoiceItem", "CheckPrinterItem", "MileageItem", "NotesItem"})
    choose(item);
  EXPECT_EQ(platform.dialogs.beeps, 4);

  // The end-of-year mileage report asks first; any answer but Yes prints nothing.
  choose("MileagePrintoutItem");
  EXPECT_EQ(platform.dialogs.questions.back(), CXM::kMileageReportQuestion);
  EXPECT_EQ(platform.dialogs.beeps, 4);
  EXPECT_EQ(platform.printer.jobs, 0);
}

TEST_F(WindowCommands, EveryWindowThatKeepsAFrameStoresItWhenItCloses) {
  // Modal windows are closed from inside their modal loop; a modeless one is
  // found through its single instance once the launcher has shown it.
  const struct {
    Window window;
    // Null marks a modal window. Otherwise this returns the open instance, or null if the launcher
    // did not create one.
    QWidget* (*modeless)();
  } kKept[] = {
      {Window::Help, []() -> QWidget* { return HelpWindow::existing(); }},
      {Window::About, nullptr},
      {Window::Preferences, nullptr},
      {Window::Enter, nullptr},
      {Window::EnterSplit, nullptr},
      {Window::Accounts, nullptr},
      {Window::BottomLine, nullptr},
      {Window::CompanyInfo, nullptr},
      {Window::Find, nullptr},
      {Window::Reports, []() -> QWidget* { return ReportsWindow::existing(); }},
      {Window::Peruse, []() -> QWidget* { return PeruseDialog::existing(); }},
      {Window::Mileage, nullptr},
      {Window::MileageSettings, nullptr},
      {Window::Notes, nullptr},
      {Window::PrintInterim, nullptr},
      {Window::Invoice, []() -> QWidget* { return InvoiceWindow::existing(); }},
      {Window::InvoiceInfo, nullptr},
      {Window::InvoiceShading, nullptr},
      {Window::Check, []() -> QWidget* { return CheckWindow::existing(); }},
  };
  app::QtLauncher launcher;
  int n = 0;
  for (const auto& kept : kKept) {
    SCOPED_TRACE(int(kept.window));
    CXM::storeframe(kept.window, {});  // no stored frame: the designed one
    // Stays null unless a window was really moved and closed, which tells a window that never
    // opened from one that stored a wrong frame.
    QRect closedat;
    auto moveandclose = [&closedat, &n](QWidget* window) {
      // The offset grows with each kind, for example (31, 47) for the first and (33, 49) for the
      // third, so a frame left by another window cannot pass for this one's. The geometry is read
      // after the move and before the close, because that is the frame expected in the store.
      window->move(31 + n, 47 + n);
      closedat = window->geometry();
      window->close();  // the window manager's close
    };
    // Queued before show, because showing a modal window does not return until it is closed: the
    // timer fires inside that window's own event loop and closes it there.
    if (!kept.modeless)
      QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) moveandclose(modal);
      });
    ASSERT_TRUE(launcher.show(kept.window));
    if (kept.modeless) {
      QWidget* open = kept.modeless();
      ASSERT_NE(open, nullptr);
      moveandclose(open);
    }
    // Carries out any deletion the close has put off, so the old window is gone before the next
    // kind opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(closedat.isNull()) << "the window did not open";
    EXPECT_EQ(CXM::storedframe(kept.window),
              (platform::Launcher::Frame{closedat.left(), closedat.top(), closedat.width(),
                                         closedat.height()}));
    ++n;
  }
}

TEST_F(WindowCommands, TheBottomLineLeavesTheStripsTotalsAlone) {
  addentry(1, {1, 16, 1000});
  addentry(5, {1, 16, 2500});
  // Month 1 is saved last so that it is the month shown and the totals left behind are its 1000,
  // not the 2500 of month 5.
  for (int m : {5, 1}) {
    CXM::period = m;
    CXM::numentries = CXM::numentriesinperiod(m);
    (void)CXM::savethemonth(false);
  }
  // The totals while the report is open: still those of the month shown.
  int64_t whileopen = -1;
  // Takes the launcher's place, opens nothing, and notes the total at the moment the command asks
  // for the report. Since show passes on to showAt, the reading is taken whichever of the two the
  // command calls.
  struct Reader final : platform::Launcher {
    int64_t* seen;
    explicit Reader(int64_t* s) : seen(s) {}
    bool show(Window w) override { return showAt(w, std::nullopt); }
    bool showAt(Window w, const std::optional<Frame>&) override {
      if (w == Window::BottomLine) *seen = CXM::totals[16];
      return true;
    }
  } reader(&whileopen);
  platform::install(&reader);
  choose("BottomLineItem");
  platform::install(&platform.launcher);
  EXPECT_EQ(whileopen, 1000);
  EXPECT_EQ(CXM::totals[16], 1000);
  EXPECT_TRUE(platform.dialogs.messages.empty());  // the tax totals were consistent
}

// Each web command hands its own page to the browser, and one that cannot be opened beeps. A page
// set-up changes the stored settings only when it is confirmed.
TEST_F(WindowCommands, WebPagesAndPageSetup) {
  choose("FileVisitAuthorsWebSite");
  choose("FileVisitVuduridozTutorialOnline");
  choose("FileVisitAmazon");
  EXPECT_EQ(platform.web.opened, (std::vector<std::string>{app::web::kHomePage,
                                                         app::web::kTutorialPage,
                                                         app::web::kStorePage}));
  platform.web.works = false;
  choose("FileVisitAmazon");
  EXPECT_EQ(platform.dialogs.beeps, 1);

  fakes::FakePrinting& printer = platform.printer;
  printer.confirmPageSetup = false;
  const std::string before = CXM::pagesettingsstr;
  choose("FilePageSetup");  // cancelled
  EXPECT_EQ(CXM::pagesettingsstr, before);
  printer.confirmPageSetup = true;
  printer.setupText = "A4;landscape;36,36,36,36";
  choose("FilePageSetup");
  EXPECT_EQ(CXM::pagesettingsstr, "A4;landscape;36,36,36,36");
  // Each time a fresh set-up, and nothing is printed.
  EXPECT_EQ(printer.jobs, 2);
  EXPECT_EQ(printer.calls, (std::vector<std::string>{"pageSetup", "pageSetup"}));
}

// Runs the command twice: the first time without a Yes, when the stored width of 1000 must survive
// and nothing quits, then with one. A width of 0 afterwards means that no frame is stored.
TEST_F(WindowCommands, RestoringWindowPositionsAsksThenForgetsEveryFrameAndQuits) {
  CXM::ps.setmonthlywindowwidth(1000);
  choose("RestoreWindowsItem");  // not confirmed
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0],
            "Click OK to restore all Vazoduzaz Ave windows to their original positions and "
            "sizes. This action will automatically quit Vazoduzaz Ave. When you run Vazoduzaz Ave "
            "again, all Vazoduzaz Ave windows will default to their original positions and sizes. "
            "OK to continue?");
  EXPECT_EQ(CXM::ps.monthlywindowwidth(), 1000);
  EXPECT_EQ(platform.lifecycle.quits, 0);

  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  choose("RestoreWindowsItem");
  EXPECT_EQ(CXM::ps.monthlywindowwidth(), 0);
  EXPECT_TRUE(CXM::zerotheprefsflag);
  EXPECT_EQ(platform.lifecycle.quits, 1);
}

TEST_F(ListCommands, TheHelpWindowCarriesTheProgramsMenuBar) {
  // The launcher is a temporary and is gone after this line, while the modeless window stays open
  // and is reached through existing().
  ASSERT_TRUE(app::QtLauncher().show(Window::Help));
  HelpWindow* help = HelpWindow::existing();
  ASSERT_NE(help, nullptr);
  auto* bar = qobject_cast<QMenuBar*>(help->menuWidget());
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->actions().isEmpty());
  EXPECT_EQ(help->centralWidget()->size(), QSize(900, 700));
  // The help window is a single instance shared by the whole process, so it is closed and its
  // pending deletion carried out before another test looks for it.
  help->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ListCommands, TheInvoiceWindowCarriesTheProgramsMenuBarAboveItsForm) {
  ASSERT_TRUE(app::QtLauncher().show(Window::Invoice));
  InvoiceWindow* invoice = InvoiceWindow::existing();
  ASSERT_NE(invoice, nullptr);
  auto* bar = qobject_cast<QMenuBar*>(invoice->menuWidget());
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->actions().isEmpty());
  EXPECT_EQ(invoice->centralWidget()->size(), QSize(1000, 740));
  // The menu bar must add its height to the window and not take it from the form: with a bar 25
  // pixels high, for instance, the window has to be at least 765 high.
  EXPECT_GE(invoice->height(), 740 + bar->sizeHint().height());
  invoice->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
