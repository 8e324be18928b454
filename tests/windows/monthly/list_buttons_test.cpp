// The entry list with its check marks, the entry buttons by selection and
// entry count, the keys, the month arrows, delete, duplicate and clearing
// check marks, on the real window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include "windows/shared/canvas_widget.h"
#include "ledger/selection.h"
#include "ledger/totals.h"
#include "window_fixture.h"
#include "support/controls.h"
#include "support/field_edits.h"

namespace {

using fixtures::control;

using fixtures::WindowTest;
using Window = platform::Launcher::Window;
using Answer = platform::Dialogs::Answer;

// Follows one tick through its whole life: into the entry in memory, across a change of month, and
// into the file only when the document closes.
TEST_F(WindowTest, ListShowsTheMonthWithItsCheckMarksAndClicksWaitForTheNextSave) {
  addentry(1, {.day = 3, .amount = 1250, .comment = "Paper"});
  addentry(1, {.day = 9, .amount = 500, .comment = "Pens", .checked = true});
  addentry(2, {.day = 4, .amount = 700, .comment = "Ink"});
  givefile();
  open(1);

  ASSERT_EQ(rows().size(), 2u);
  EXPECT_NE(rows()[0].find("Paper"), std::string::npos);
  EXPECT_FALSE(ticked(0));
  EXPECT_TRUE(ticked(1));
  // One check mark in the month is enough to enable the clear button; it does not depend on a
  // selected row.
  EXPECT_TRUE(control<QPushButton>(window, "ClearCheckmarksButton")->isEnabled());
  EXPECT_TRUE(control<QPushButton>(window, "AccountsButton")->isEnabled());
  EXPECT_TRUE(list()->headerItem()->text(0).startsWith("  DAY COMMENT/DESCRIPTION"));

  // Unticking the last check mark turns the clear button off; ticking one
  // turns it on.  Nothing is written yet.
  tick(1, false);
  EXPECT_FALSE(entry(1, 1).thecheckmark());
  EXPECT_FALSE(control<QPushButton>(window, "ClearCheckmarksButton")->isEnabled());
  tick(0, true);
  EXPECT_TRUE(entry(1, 0).thecheckmark());
  EXPECT_TRUE(control<QPushButton>(window, "ClearCheckmarksButton")->isEnabled());
  // This flag marks check marks that wait to be written. The empty file beside it shows that the
  // click itself saved nothing.
  EXPECT_TRUE(CXM::theboxmodflag);
  EXPECT_EQ(filebytes(), "");

  // A change of month keeps the tick in memory.
  control<QPushButton>(window, "RightButton")->click();
  EXPECT_EQ(CXM::period, 2);
  EXPECT_EQ(rows().size(), 1u);
  control<QPushButton>(window, "LeftButton")->click();
  EXPECT_TRUE(ticked(0));
  EXPECT_EQ(filebytes(), "");

  // Closing writes the pending check marks and leaves the window empty.
  window->Event_Close();
  const std::string written = filebytes();
  // A save writes the whole record at its fixed size. The size is asserted first, since the bytes
  // are read back into a record below.
  ASSERT_EQ(written.size(), vz::BigDataFork::kSize);
  vz::BigDataFork back;
  back.setStringValue(written);
  // Entries of all months share one array, and getstuffindex turns month 1, entry 0 into the place
  // in it.
  EXPECT_TRUE(back.stuff(CXM::getstuffindex(1, 0)).thecheckmark());
  EXPECT_FALSE(CXM::theboxmodflag);
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_EQ(CXM::period, 0);
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_EQ(list()->topLevelItemCount(), 0);
  EXPECT_FALSE(control<QPushButton>(window, "NewItemButton")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(window, "AccountsButton")->isEnabled());
  EXPECT_EQ(window->windowTitle(), "Vazoduzaz Ave");
  // The other windows are closed with the document, in this order.
  EXPECT_EQ(platform.launcher.closed, (std::vector<Window>{Window::Invoice, Window::Reports, Window::Check}));
}

TEST_F(WindowTest, ACheckBoxClickUpdatesTheCheckMarkTotalsAtOnce) {
  addentry(1, {.amount = 1250});
  addentry(1, {.amount = 500});
  open(1);
  window->toggleTotalsKind();  // the strip shows the check-mark figures
  window->repaintTotals();
  auto* strip = control<windows::CanvasWidget>(window, "OnTheFlyCanvas");
  // Ticks the second entry, 500 cents, so the expected figure is 5.00 and not the 12.50 of the
  // first.
  tick(1, true);
  const auto lines = window->totalsStripLines();
  EXPECT_NE(lines[1].find("5.00"), std::string::npos);
  // Assistive tools read the same figures: the month's expense amount.
  ASSERT_EQ(strip->tableHeadings().value(2), "Expense Amount");
  // Row 0 is the line for this month, and column 2 is the heading checked just above.
  EXPECT_EQ(strip->tableRows().value(0).value(2), "5.00") << "the strip shows the figures with the new check mark";
}

// An unticked box must stand out from the list in a dark palette as in a
// light one: its edge differs clearly from the list's colour.
TEST_F(WindowTest, UntickedBoxesShowInLightAndDarkPalettes) {
  addentry(1, {.day = 3, .comment = "Paper"});
  open(1);
  window->resize(1200, 700);
  // Fusion is drawn by Qt itself, so the box does not depend on the desktop the test runs on.
  QStyle* fusion = QStyleFactory::create("Fusion");
  // setStyle does not take ownership of the style. Giving it the window as parent has it deleted
  // along with the window.
  fusion->setParent(window.get());
  list()->setStyle(fusion);
  QPalette dark;
  for (auto [role, rgb] : {std::pair{QPalette::Window, 0x353535}, {QPalette::WindowText, 0xF0F0F0},
                           {QPalette::Base, 0x232323}, {QPalette::AlternateBase, 0x2B2B2B},
                           {QPalette::Text, 0xF0F0F0}, {QPalette::Button, 0x353535},
                           {QPalette::ButtonText, 0xF0F0F0}})
    dark.setColor(role, QColor(QRgb(rgb)));
  // Where the style puts the first row's box.
  QStyleOptionViewItem item;
  // The option is filled in as the list would do it when painting a row. The text must be
  // announced beside the check indicator, because the style places the box in relation to it.
  item.initFrom(list());
  item.rect = list()->visualItemRect(list()->topLevelItem(0));
  item.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  item.checkState = Qt::Unchecked;
  const QRect box = fusion->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, list());
  // Without a valid box the pixel loops below would have nothing to scan, and the failure would
  // look like poor contrast.
  ASSERT_TRUE(box.isValid());
  for (const auto& [name, palette] : {std::pair{"light", fusion->standardPalette()}, {"dark", dark}}) {
    list()->setPalette(palette);
    // Renders the list with the palette just set, so the pixels read are the ones a user would
    // see.
    const QImage shot = list()->viewport()->grab().toImage();
    // The measure is the largest difference in lightness, on a scale of 0 to 255, between any
    // pixel of the box and the list's background. The dark base 0x232323 has lightness 35, so some
    // pixel there must reach at least 95.
    const int base = palette.color(QPalette::Base).lightness();
    int strongest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        strongest = std::max(strongest, std::abs(QColor(shot.pixel(x, y)).lightness() - base));
    EXPECT_GE(strongest, 60) << name;
  }
}

TEST_F(WindowTest, ClosingWithoutPendingCheckMarksWritesNothing) {
  addentry(1, {.amount = 100});
  givefile();
  open(1);
  window->Event_Close();
  // A file is available, so it stays empty only because no check mark was pending.
  EXPECT_EQ(filebytes(), "");
  // With no document, closing closes no other window.
  platform.launcher.closed.clear();
  window->Event_Close();
  EXPECT_TRUE(platform.launcher.closed.empty());
}

TEST_F(WindowTest, EntryButtonsFollowSelectionAndRoom) {
  // A month holds at most 1000 entries. At 999 there is still room for one, so everything is
  // enabled. At 1000 New, Split and Duplicate go off, but Recur stays on because its copies go to
  // later months. In month 12 Recur is off, as no month follows.
  struct Case {
    int64_t month, entries;
    bool select;
    bool del, modify, duplicate, recur, newItem, split;
  } cases[] = {
      {1, 3, false, false, false, false, false, true, true},
      {1, 3, true, true, true, true, true, true, true},
      {12, 3, true, true, true, true, false, true, true},
      {1, 1000, true, true, true, false, true, false, false},
      {1, 1000, false, false, false, false, false, false, false},
      {5, 999, true, true, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.entries) + (c.select ? " sel" : ""));
    // Several rows use month 1 again, so the entries of the row before are removed before the
    // month is filled.
    CXM::clearonemonthstuff(CXM::mydf, c.month);
    fill(c.month, c.entries);
    open(c.month);
    if (c.select) select(1);
    EXPECT_EQ(control<QPushButton>(window, "DeleteItemButton")->isEnabled(), c.del);
    EXPECT_EQ(control<QPushButton>(window, "ModifyItemButton")->isEnabled(), c.modify);
    EXPECT_EQ(control<QPushButton>(window, "DuplicateItemButton")->isEnabled(), c.duplicate);
    EXPECT_EQ(control<QPushButton>(window, "RecurButton")->isEnabled(), c.recur);
    EXPECT_EQ(control<QPushButton>(window, "NewItemButton")->isEnabled(), c.newItem);
    EXPECT_EQ(control<QPushButton>(window, "NewSplitItemButton")->isEnabled(), c.split);
    // The arrows depend only on the month, not on entries or selection, and each stops at its end
    // of the year.
    EXPECT_EQ(control<QPushButton>(window, "LeftButton")->isEnabled(), c.month != 1);
    EXPECT_EQ(control<QPushButton>(window, "RightButton")->isEnabled(), c.month != 12);
  }
}

TEST_F(WindowTest, KeysPushTheirButtonsOnlyWhenTheyWouldAct) {
  addentry(1, {.amount = 100});
  addentry(1, {.amount = 200});
  open(1);
  // Counts the windows asked for so far; the number runs through the whole test and is never
  // reset.
  auto opened = [&] { return platform.launcher.opened.size(); };

  window->Event_KeyDown("m", 0);  // nothing selected: no dialog
  window->Event_KeyDown("x", 0);
  // Arrow keys come with empty text and a key code, letters with their text and code 0.
  window->Event_KeyDown("", Qt::Key_Left);  // month 1: stays
  EXPECT_EQ(opened(), 0u);
  EXPECT_EQ(CXM::period, 1);

  // Capital and small letters work alike: "E" here, "m" and "K" further down. New needs no
  // selected entry, unlike Modify.
  window->Event_KeyDown("E", 0);
  ASSERT_EQ(opened(), 1u);
  EXPECT_EQ(platform.launcher.opened.back().window, Window::Enter);
  EXPECT_EQ(platform.launcher.opened.back().purpose, platform::Launcher::Purpose::New);

  select(0);
  // The stored frame of the entry window is handed on with the request to open it, so all four
  // numbers must arrive in this order.
  CXM::ps.setenterwindowleft(40);
  CXM::ps.setenterwindowtop(50);
  CXM::ps.setenterwindowwidth(700);
  CXM::ps.setenterwindowheight(400);
  window->Event_KeyDown("m", 0);
  ASSERT_EQ(opened(), 2u);
  EXPECT_EQ(platform.launcher.opened.back().purpose, platform::Launcher::Purpose::Modify);
  EXPECT_EQ(platform.launcher.opened.back().frame, (platform::Launcher::Frame{40, 50, 700, 400}));

  for (const char* k : {"j", "K", "l"}) window->Event_KeyDown(k, 0);
  ASSERT_EQ(opened(), 5u);
  EXPECT_EQ(platform.launcher.opened[2].window, Window::Mileage);
  EXPECT_EQ(platform.launcher.opened[3].window, Window::Accounts);
  EXPECT_EQ(platform.launcher.opened[4].window, Window::Notes);

  // Month 1 has later months and an entry is selected, so both conditions for Recur hold.
  window->Event_KeyDown("r", 0);
  ASSERT_EQ(opened(), 6u);
  EXPECT_EQ(platform.launcher.opened.back().window, Window::Recur);

  window->Event_KeyDown("", Qt::Key_Right);
  EXPECT_EQ(CXM::period, 2);

  // In the last month there is nothing to recur into and nothing after it.
  addentry(12, {.amount = 1});
  show(12);
  select(0);
  window->Event_KeyDown("R", 0);
  window->Event_KeyDown("", Qt::Key_Right);
  // Still 6: the key for Recur is refused in month 12 even with an entry selected, just as its
  // button is disabled.
  EXPECT_EQ(opened(), 6u);
  EXPECT_EQ(CXM::period, 12);

  // A window that does not exist yet beeps.
  platform.launcher.available = false;
  const int beeps = platform.dialogs.beeps;
  // Split needs no selection, so the click does reach the launcher, and the beep comes from the
  // window being unavailable.
  control<QPushButton>(window, "NewSplitItemButton")->click();
  EXPECT_EQ(platform.dialogs.beeps, beeps + 1);
}

TEST_F(WindowTest, DeleteOneEntryOrTheWholeMonth) {
  for (int i = 0; i < 3; ++i) addentry(1, {.day = i + 1, .amount = 100 * (i + 1)});
  addentry(2, {.amount = 999});
  givefile();
  open(1);

  // The last of three entries is chosen because deleting it leaves no entry at its index, so the
  // selection has to move back from 2 to 1.
  select(2);
  // The fake dialogs reply with the answers queued here. With No the question is asked but nothing
  // is deleted.
  platform.dialogs.answers = {Answer::No};
  control<QPushButton>(window, "DeleteItemButton")->click();
  EXPECT_EQ(rows().size(), 3u);

  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(window, "DeleteItemButton")->click();
  EXPECT_EQ(platform.dialogs.questions.back(), "DELETE the selected transaction! Are you sure?");
  EXPECT_EQ(rows().size(), 2u);
  EXPECT_EQ(CXM::getselecteditem(), 1);  // the last was deleted: the one before it
  EXPECT_EQ(platform.sounds.played.back(), (fakes::FakeSounds::Played{"deletesound", 50}));

  // With Alt held the same button deletes the whole month, and asks a different, stronger
  // question.
  platform.keyboard.alt = true;
  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(window, "DeleteItemButton")->click();
  EXPECT_EQ(platform.dialogs.questions.back(),
            "WARNING! Deleting all transactions is very dangerous. Do you really want to DELETE ALL  "
            "transactions in this month?");
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_EQ(rows().size(), 0u);
  // The month's subtotal must fall to 0 along with its entries, while the entry in month 2 is left
  // alone.
  EXPECT_EQ(total(1, CXM::line::kDeductibleSubtotal), 0);
  EXPECT_EQ(CXM::numentriesinperiod(2), 1);
  EXPECT_FALSE(control<QPushButton>(window, "DeleteItemButton")->isEnabled());
  EXPECT_TRUE(control<QPushButton>(window, "NewItemButton")->isEnabled());
  // Deleting is written to the file without waiting for the document to close, unlike a tick.
  EXPECT_EQ(filebytes().size(), vz::BigDataFork::kSize);

  // Without sound effects deleting is silent.
  CXM::ps.setsoundeffects(false);
  addentry(1, {.amount = 5});
  show(1);
  select(0);
  // Alt is still down from the deletion of the whole month and must be released, or this click
  // would again act on all entries.
  platform.keyboard.alt = false;
  platform.dialogs.answers = {Answer::Yes};
  // Earlier deletions have played sounds, so the test compares the count before and after instead
  // of expecting none.
  const size_t sounds = platform.sounds.played.size();
  control<QPushButton>(window, "DeleteItemButton")->click();
  EXPECT_EQ(platform.sounds.played.size(), sounds);
}

// The copy itself (check mark, day, a full month, a total too large):
// tests/ledger/book_test.
TEST_F(WindowTest, DuplicateAsksThenCopiesOnTodaysDayWithAltAndBeepsForAFullMonth) {
  // April (30 days); the fake clock says the 15th.
  addentry(4, {.day = 7, .amount = 300, .comment = "Rent"});
  open(4);
  select(0);
  // Cancel must leave the month as it was, with one entry.
  platform.dialogs.answers = {Answer::Cancel};
  control<QPushButton>(window, "DuplicateItemButton")->click();
  EXPECT_EQ(platform.dialogs.questions.back(), "DUPLICATE the selected transaction! Are you sure?");
  EXPECT_EQ(CXM::numentries, 1);

  platform.keyboard.alt = true;
  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(window, "DuplicateItemButton")->click();
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(entry(4, 1).thecomment(), "Rent");
  // With Alt the copy gets the clock's day, 15, in place of the 7 of its source, and the selection
  // moves to the copy.
  EXPECT_EQ(entry(4, 1).theday(), 15);
  EXPECT_EQ(CXM::getselecteditem(), 1);

  fill(4, 1000);
  show(4);
  select(0);
  platform.dialogs.answers = {Answer::Yes};
  const int beeps = platform.dialogs.beeps;
  fixtures::clearsign();
  // The handler is called directly because the button is disabled for a full month, and a click on
  // a disabled button does nothing. The handler has to refuse by itself.
  window->DuplicateItemButton_Action();
  EXPECT_EQ(platform.dialogs.beeps, beeps + 1);
  EXPECT_EQ(CXM::numentriesinperiod(4), 1000);
  EXPECT_EQ(fixtures::shownsign(), "This month is full: 1000 entries at most") << "the list says why";
}

TEST_F(WindowTest, ClearCheckMarksAsksForTheMonthOrWithAltForEveryMonth) {
  addentry(1, {.amount = 1, .checked = true});
  addentry(3, {.amount = 3, .checked = true});
  givefile();
  open(1);

  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(window, "ClearCheckmarksButton")->click();
  EXPECT_EQ(platform.dialogs.questions.back(), "Clear all checkboxes in this month? Are you sure?");
  EXPECT_FALSE(ticked(0));
  // Without Alt only the shown month is cleared, so the mark in month 3 must survive the first
  // click.
  EXPECT_TRUE(entry(3, 0).thecheckmark());
  EXPECT_FALSE(control<QPushButton>(window, "ClearCheckmarksButton")->isEnabled());

  // The clear button went off with the last check mark of the shown month. A new tick is needed
  // before it can be clicked again.
  tick(0, true);
  platform.keyboard.alt = true;
  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(window, "ClearCheckmarksButton")->click();
  EXPECT_EQ(platform.dialogs.questions.back(), "Clear all checkboxes in ALL months? Are you sure?");
  EXPECT_FALSE(ticked(0));
  // With Alt the marks go in months that are not on screen too, so this one is checked in the
  // record and not in the list.
  EXPECT_FALSE(entry(3, 0).thecheckmark());
}

}  // namespace
