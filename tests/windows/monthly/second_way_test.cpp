// Where the window manager keeps Alt+click and Alt+Space for itself, Ctrl+Shift
// reaches every wider variant of the main window's commands: with the click,
// with Space on the focused button and with the command's letter.  The keys
// are read by the desktop's own keyboard (not a fake) from the input as the
// desktop delivers it.  And after every command of a button the keyboard is
// back on the month's list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <ostream>
#include <string>

#include "platform/keyboard.h"
#include "platform/qt/qt_platform.h"
#include "support/controls.h"
#include "support/qt_window_fixture.h"
#include "window_fixture.h"

namespace {

using fixtures::control;
using Answer = platform::Dialogs::Answer;
using Window = platform::Launcher::Window;

const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The main window with the desktop's keyboard reading the held keys.
class SecondWayTest : public fixtures::WindowTest {
 protected:
  platform::qt::QtKeyboard desktopKeyboard;

  void SetUp() override {
    WindowTest::SetUp();
    platform::install(&desktopKeyboard);
  }
  void TearDown() override {
    platform::install(&platform.keyboard);
    WindowTest::TearDown();
  }

  QPushButton* button(const char* name) const { return control<QPushButton>(window, name); }

  // April (30 days; the fake clock says the 15th): three entries, the first
  // two ticked, the middle one selected; March holds one ticked entry.
  void april() {
    addentry(3, {.day = 9, .amount = 900, .comment = "Other", .checked = true});
    addentry(4, {.day = 7, .amount = 100, .comment = "Rent", .checked = true});
    addentry(4, {.day = 8, .amount = 200, .comment = "Power", .checked = true});
    addentry(4, {.day = 9, .amount = 300, .comment = "Water"});
    givefile();
    open(4);
    select(1);
  }
};

// How the command is given, and what it must have done.
enum class Way { Click, SpaceOnButton, Letter };
enum class Done { MonthEmptied, OneDeleted, CopiedOnToday, CopiedOnItsDay, EveryMonthCleared, MonthCleared };

struct Variant {
  const char* button;
  Way way;
  Qt::KeyboardModifiers held;
  Done done;
};

void PrintTo(const Variant& v, std::ostream* os) {
  const char* way = v.way == Way::Click ? " clicked" : v.way == Way::SpaceOnButton ? " by Space" : " by letter";
  *os << v.button << way << " with modifiers " << std::hex << int(v.held);
}

class SecondWayVariants : public SecondWayTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(SecondWayVariants, DoWhatTheirAltVariantDoes) {
  const Variant& v = GetParam();
  april();
  fixtures::showactive(window.get());
  platform.dialogs.answers = {Answer::Yes};
  QPushButton* b = button(v.button);
  switch (v.way) {
    case Way::Click:
      fixtures::desktopclick(b, v.held);
      break;
    case Way::SpaceOnButton:
      b->setFocus(Qt::TabFocusReason);
      fixtures::desktopkey(Qt::Key_Space, v.held, " ");
      break;
    case Way::Letter:
      // Duplicate's letter; with Ctrl the key carries no letter as text.
      list()->setFocus(Qt::TabFocusReason);
      fixtures::desktopkey(Qt::Key_D, v.held, v.held & Qt::ControlModifier ? QString() : QString("d"));
      break;
  }
  ASSERT_EQ(platform.dialogs.questions.size(), 1u) << "the command did not run";
  switch (v.done) {
    case Done::MonthEmptied:
      EXPECT_EQ(CXM::numentriesinperiod(4), 0);
      EXPECT_EQ(CXM::numentriesinperiod(3), 1);
      EXPECT_EQ(rows().size(), 0u);
      break;
    case Done::OneDeleted:
      EXPECT_EQ(CXM::numentriesinperiod(4), 2);
      EXPECT_EQ(entry(4, 1).thecomment(), "Water");
      break;
    case Done::CopiedOnToday:
    case Done::CopiedOnItsDay:
      ASSERT_EQ(CXM::numentriesinperiod(4), 4);
      EXPECT_EQ(entry(4, 3).thecomment(), "Power");
      EXPECT_EQ(entry(4, 3).theday(), v.done == Done::CopiedOnToday ? 15 : 8);
      break;
    case Done::EveryMonthCleared:
    case Done::MonthCleared:
      EXPECT_FALSE(entry(4, 0).thecheckmark());
      EXPECT_EQ(entry(3, 0).thecheckmark(), v.done == Done::MonthCleared);
      break;
  }
}

const Qt::KeyboardModifiers kAlt = Qt::AltModifier, kCtrl = Qt::ControlModifier,
                            kShift = Qt::ShiftModifier, kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    MainWindow, SecondWayVariants,
    ::testing::Values(
        Variant{"DeleteItemButton", Way::Click, kCtrlShift, Done::MonthEmptied},
        Variant{"DeleteItemButton", Way::SpaceOnButton, kCtrlShift, Done::MonthEmptied},
        Variant{"DeleteItemButton", Way::Click, kAlt, Done::MonthEmptied},
        Variant{"DeleteItemButton", Way::Click, kCtrl, Done::OneDeleted},
        Variant{"DeleteItemButton", Way::Click, kShift, Done::OneDeleted},
        Variant{"DeleteItemButton", Way::SpaceOnButton, kNone, Done::OneDeleted},
        Variant{"DuplicateItemButton", Way::Click, kCtrlShift, Done::CopiedOnToday},
        Variant{"DuplicateItemButton", Way::SpaceOnButton, kCtrlShift, Done::CopiedOnToday},
        Variant{"DuplicateItemButton", Way::Letter, kCtrlShift, Done::CopiedOnToday},
        Variant{"DuplicateItemButton", Way::Letter, kAlt, Done::CopiedOnToday},
        Variant{"DuplicateItemButton", Way::Letter, kNone, Done::CopiedOnItsDay},
        Variant{"DuplicateItemButton", Way::Letter, kShift, Done::CopiedOnItsDay},
        Variant{"DuplicateItemButton", Way::Click, kShift, Done::CopiedOnItsDay},
        Variant{"ClearCheckmarksButton", Way::Click, kCtrlShift, Done::EveryMonthCleared},
        Variant{"ClearCheckmarksButton", Way::SpaceOnButton, kCtrlShift, Done::EveryMonthCleared},
        Variant{"ClearCheckmarksButton", Way::Click, kCtrl, Done::MonthCleared}));

// The shortcut's own Ctrl+Shift is no wish for a variant; an extra key held
// with it (Alt), or Ctrl+Shift held anew in a dialog the command opened, is.
TEST(ShortcutKeys, SetAsideOnlyTheKeysOfTheShortcutPress) {
  struct HeldNow final : platform::Keyboard {
    unsigned keys = 0;
    unsigned heldKeys() const override { return keys; }
  } held;
  platform::Keyboard& before = platform::keyboard();
  platform::install(&held);
  using platform::kAltKey, platform::kControlKey, platform::kShiftKey;
  const unsigned cs = kControlKey | kShiftKey;
  struct Case {
    const char* what;
    unsigned pressed, own;  // the shortcut's press and its own keys; 0, 0: no shortcut
    unsigned now;
    bool option;
  } cases[] = {
      {"nothing held", 0, 0, 0, false},
      {"Alt", 0, 0, kAltKey, true},
      {"Ctrl+Shift", 0, 0, cs, true},
      {"Ctrl", 0, 0, kControlKey, false},
      {"Shift", 0, 0, kShiftKey, false},
      {"Ctrl+Shift+1", cs, cs, cs, false},
      {"Ctrl+Shift+Alt+1", cs | kAltKey, cs, cs | kAltKey, true},
      {"Ctrl+L, then Ctrl+Shift in its dialog", kControlKey, kControlKey, cs, true},
      {"Ctrl+L, then Ctrl in its dialog", kControlKey, kControlKey, kControlKey, false},
      {"Ctrl+Shift+1, then Alt in its question", cs, cs, kAltKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    held.keys = c.now;
    if (c.own) {
      const platform::ShortcutKeys scope(c.pressed, c.own);
      EXPECT_EQ(platform::keyboard().optionKey(), c.option);
    } else {
      EXPECT_EQ(platform::keyboard().optionKey(), c.option);
    }
  }
  held.keys = cs;
  EXPECT_TRUE(platform::keyboard().optionKey()) << "the shortcut's scope outlived its command";
  platform::install(&before);
}

// After each command of a button, whether it ran at once, through a question
// or through a dialog, the keyboard is on the month's list and the selected
// row is its current row, so Up and Down go on from there.
struct Command {
  const char* button;
  Answer answer;
  int selectedAfter;  // the row selected once the command ended; -1 none
};

void PrintTo(const Command& c, std::ostream* os) {
  *os << c.button << (c.answer == Answer::Yes ? " answered Yes" : "");
}

class CommandFocus : public SecondWayTest, public ::testing::WithParamInterface<Command> {};

TEST_P(CommandFocus, LeavesTheKeyboardOnTheList) {
  const Command& c = GetParam();
  april();
  fixtures::showactive(window.get());
  platform.dialogs.answers = {c.answer};
  QPushButton* b = button(c.button);
  ASSERT_TRUE(b->isEnabled());
  b->setFocus(Qt::TabFocusReason);
  fixtures::desktopclick(b, Qt::NoModifier);
  QApplication::processEvents();
  EXPECT_EQ(window->focusWidget(), list());
  EXPECT_EQ(window->selectedRow(), c.selectedAfter);
  if (c.selectedAfter < 0) return;
  EXPECT_EQ(list()->currentIndex().row(), c.selectedAfter);
  // Up moves on from the selected row.
  fixtures::desktopkey(Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(window->selectedRow(), c.selectedAfter - 1);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, CommandFocus,
    ::testing::Values(Command{"NewItemButton", Answer::Cancel, 1},  // the entry dialog (faked) came and went
                      Command{"NewSplitItemButton", Answer::Cancel, 1},
                      Command{"ModifyItemButton", Answer::Cancel, 1},
                      Command{"DuplicateItemButton", Answer::Yes, 3},  // the copy
                      Command{"DuplicateItemButton", Answer::No, 1},
                      Command{"DeleteItemButton", Answer::Yes, 1},  // the entry after the deleted one
                      Command{"DeleteItemButton", Answer::No, 1},
                      Command{"RecurButton", Answer::Cancel, 1},
                      Command{"ClearCheckmarksButton", Answer::Yes, 1},
                      Command{"ClearCheckmarksButton", Answer::No, 1},
                      Command{"NotesButton", Answer::Cancel, 1},
                      Command{"AccountsButton", Answer::Cancel, 1},
                      Command{"MileageButton", Answer::Cancel, 1},
                      Command{"LeftButton", Answer::Cancel, -1},  // another month: nothing selected
                      Command{"RightButton", Answer::Cancel, -1}));

// The letters reach the same commands and the keyboard comes back alike.
TEST_F(SecondWayTest, ALetterCommandLeavesTheKeyboardOnTheList) {
  april();
  fixtures::showactive(window.get());
  list()->setFocus(Qt::TabFocusReason);
  button("NotesButton")->setFocus(Qt::TabFocusReason);
  fixtures::desktopkey(Qt::Key_M, Qt::NoModifier, "m");
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened.back().window, Window::Enter);
  EXPECT_EQ(window->focusWidget(), list());
  EXPECT_EQ(window->selectedRow(), 1);
}

}  // namespace
