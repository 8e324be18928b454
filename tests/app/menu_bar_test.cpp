/*
 * Checks the menu bar from its entry tables up to the commands its items run. The first tests
 * build bare MenuBar1 objects and compare their menus with written-out positions, names and
 * shortcuts, then cover late placing, sharing between windows and the editing entries. The later
 * Binding tests work on the fixture's running application, and read what a chosen item caused from
 * the lists and counters its platform keeps. Items are mostly reached by name, so the names have
 * to be unique, while the position checks pin down the order a user sees.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/failures.h"
#include "app_fixture.h"
#include "support/qt_window_fixture.h"

namespace {

using Role = MenuBar1::Role;

// Gives the names in menu order. Separators are actions too and have names, so they take up
// positions: index 3 of the File menu is UntitledSeparator.
QStringList namesOf(const QMenu* menu) {
  QStringList names;
  for (const QAction* a : menu->actions()) names << MenuBar1::nameOf(a);
  return names;
}

TEST(MenuBar, FiveMenusWithTheirEntriesInOrder) {
  MenuBar1 bar;
  ASSERT_EQ(bar.menus().size(), 5u);
  // Every menu opens with Alt and its own letter.
  const char* titles[] = {"&File", "&Edit", "&Utility", "&Month", "&Help"};
  // The sizes count separators and hidden entries as well, so the last of File's 20 is index 19,
  // FileQuit.
  const int sizes[] = {20, 10, 37, 12, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bar.menus()[size_t(i)]->title(), titles[i]);
    EXPECT_EQ(bar.menus()[size_t(i)]->actions().size(), sizes[i]) << titles[i];
  }
  const QStringList file = namesOf(bar.menu("FileMenu"));
  EXPECT_EQ(file[2], "FileOpen");
  EXPECT_EQ(file[3], "UntitledSeparator");
  EXPECT_EQ(file[19], "FileQuit");
  const QStringList utility = namesOf(bar.menu("UtilityMenu"));
  EXPECT_EQ(utility[19], "MoveSelectedMenuItem");
  EXPECT_EQ(utility[20], "CopySelectedMenuItem");
  EXPECT_EQ(utility[21], "SortItem");
  EXPECT_EQ(utility[36], "Convertitem910");
  // Skipping seven of the ten Edit entries leaves positions 7 to 9. The hidden AboutMenuItem still
  // holds its place among them.
  EXPECT_EQ(namesOf(bar.menu("EditMenu")).mid(7),
            (QStringList{"EditSelectAll", "AboutMenuItem", "EditPreferences"}));
  EXPECT_EQ(namesOf(bar.menu("HelpMenu")), (QStringList{"VevuVezadozevOzod", "AboutItem"}));
  EXPECT_FALSE(bar.item("AboutMenuItem").isVisible()) << "Help > About is the one shown";
  EXPECT_TRUE(bar.item("AboutItem").isVisible());

  // Submenus: fiscal month k at position k - 1, and the sort keys in order.
  for (const char* header : {"MoveSelectedMenuItem", "CopySelectedMenuItem"}) {
    // A submenu is looked up by the name of the item that opens it, so the header is both an entry
    // of the Utility menu and a menu of its own.
    const QStringList items = namesOf(bar.menu(header));
    ASSERT_EQ(items.size(), 12);
    for (int k = 1; k <= 12; ++k) {
      EXPECT_TRUE(items[k - 1].endsWith(QString::number(k) + "Item")) << items[k - 1].toStdString();
      // The months' items start with a placeholder text; their real titles are set later by name,
      // as setItemText does further down.
      EXPECT_EQ(bar.item(items[k - 1].toStdString()).text(), "Untitled");
    }
  }
  EXPECT_EQ(namesOf(bar.menu("SortItem")),
            (QStringList{"SortByDateItem", "SortByCommentItem", "SortByChecknumItem",
                         "SortByAccountItem", "SortByAmountItem", "SortByTypeItem"}));
  EXPECT_EQ(namesOf(bar.menu("OldInterimItem")).size(), 4);
  EXPECT_EQ(namesOf(bar.menu("MonthMenu")).first(), "Month1");
  EXPECT_EQ(bar.item("Month12").text(), "December");
  // The store entry reads "Visit", the store's address and an ellipsis.
  EXPECT_EQ(bar.item("FileVisitAmazon").text(), "Visit vazoduzaz-ave.example.org/store...");
}

TEST(MenuBar, NamesAreUniqueIgnoringCaseAndEveryEntryButTheSecondAboutIsVisible) {
  MenuBar1 bar;
  std::set<std::string> seen;
  for (const auto& e : MenuBar1::entries()) {
    QAction& a = bar.item(e.name);
    EXPECT_EQ(a.isVisible(), e.role != MenuBar1::Role::About) << e.name;
    EXPECT_EQ(MenuBar1::nameOf(&a), e.name);
    // Lower case is compared because handlers are matched to entries without regard to case; two
    // names differing only in case would make that match ambiguous.
    EXPECT_TRUE(seen.insert(QString(e.name).toLower().toStdString()).second) << e.name;
  }
  // The five menus themselves are entries too. The 24 are the Move and Copy submenus at 12 each,
  // the 6 the sort keys and the 4 the entries under OldInterimItem, 120 names in all.
  EXPECT_EQ(seen.size(), 5u + 20 + 10 + 37 + 24 + 6 + 4 + 12 + 2);
  EXPECT_EQ(bar.find("NoSuchItem"), nullptr);
  // find answers an unknown name with null, but a change by name throws, so a misspelt name can't
  // pass unnoticed.
  EXPECT_THROW(bar.setItemEnabled("NoSuchItem", true), app::NilObjectException);
}

TEST(MenuBar, EachShortcutReachesExactlyOneEntry) {
  MenuBar1 bar;
  std::map<QString, QStringList> byKey;
  for (const auto& e : MenuBar1::entries())
    if (!bar.item(e.name).shortcut().isEmpty())
      byKey[bar.item(e.name).shortcut().toString()] << e.name;
  // Qt treats a key shared by two enabled actions as ambiguous and triggers neither, so a list of
  // two here would mean a dead shortcut.
  for (const auto& [key, names] : byKey) EXPECT_EQ(names.size(), 1) << key.toStdString();

  const std::map<QString, QString> expected = {
      {"Ctrl+O", "FileOpen"},        {"Ctrl+N", "NewFirstTime"},
      {"Ctrl+W", "FileClose"},       {"Ctrl+P", "FilePrint"},
      {"Ctrl+Q", "FileQuit"},        {"Ctrl+Z", "EditUndo"},
      {"Ctrl+T", "ShowHideItem"},    {"Ctrl+Shift+T", "FlyCheckItem"},
      {"Ctrl+Shift+1", "SortByDateItem"}, {"Ctrl+Shift+6", "SortByTypeItem"},
      {"Ctrl+0", "Month10"},         {"Ctrl+-", "Month11"},
      {"Ctrl+=", "Month12"},         {"Ctrl+J", "MileageItem"}};
  // Looking up a key that no entry has adds an empty list, which then fails the comparison. This
  // has to come after the loop above, which would count such lists as errors.
  for (const auto& [key, name] : expected) EXPECT_EQ(byKey[key], QStringList{name}) << key.toStdString();
  // Entries without a shortcut react to no key.
  EXPECT_TRUE(bar.item("EditClear").shortcut().isEmpty());
  EXPECT_TRUE(bar.item("NewWithImport").shortcut().isEmpty());
}

TEST(MenuBar, ShortcutKeysAreTheOnesTheirTextNames) {
  // Keys made without the key-name parser are the keys it reads from the
  // same text: every shortcut of the tables, and other forms.
  std::vector<std::string> shortcuts = {"Cmd+a", "Option+Cmd+K", "Cmd+Option+Control+=", "Shift+/",
                                        "Cmd++", "Cmd+F1", "Cmd+Delete", "Q", "Cmd+Hyper+Z"};
  // Entries without a shortcut carry an empty string, not null, so testing the first character is
  // enough to pass over them.
  for (const auto& e : MenuBar1::entries())
    if (*e.shortcut) shortcuts.emplace_back(e.shortcut);
  for (const std::string& s : shortcuts) {
    const QList<QKeySequence> keys = MenuBar1::shortcutsOf(s);
    ASSERT_FALSE(keys.isEmpty()) << s;
    // Qt's own parsing of the translated text is the reference here; only the first key of the
    // list is compared with it.
    EXPECT_EQ(keys[0], QKeySequence(MenuBar1::toQtShortcut(s))) << s;
  }
}

// The program's bar puts its items into their menus after its first paint;
// nothing a user does before finds one missing.
TEST(MenuBar, ItemsPlacedWhenNeededAnswerTheirKeysAndFillTheMenuThatOpens) {
  MenuBar1 later(MenuBar1::Placing::WhenNeeded);
  EXPECT_TRUE(later.menu("UtilityMenu")->actions().isEmpty());
  QMainWindow w;
  w.setMenuBar(later.makeMenuBar(&w));
  auto* field = new QLineEdit(&w);
  w.setCentralWidget(field);
  w.show();
  QApplication::setActiveWindow(&w);
  field->setFocus();
  if (QApplication::focusWidget() != field) GTEST_SKIP() << "no keyboard focus on this platform";
  QStringList chosen;
  QObject::connect(&later, &MenuBar1::commandChosen, [&chosen](const QString& name) { chosen << name; });
  // A shortcut pressed first reaches its item.
  fixtures::desktopkey(Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(chosen, QStringList{"MileageItem"});
  // Every menu then holds what a bar placed at once holds, in its order.
  MenuBar1 now;
  // Compares by position, so an item placed late but in the wrong spot fails as much as a missing
  // one.
  for (size_t i = 0; i < now.menus().size(); ++i) EXPECT_EQ(namesOf(later.menus()[i]), namesOf(now.menus()[i]));

  // A menu opened first is filled before it measures itself.
  MenuBar1 opened(MenuBar1::Placing::WhenNeeded);
  // No window carries this bar, so the opening itself has to fill the menu.
  QMenu* utility = opened.menu("UtilityMenu");
  utility->popup(QPoint(0, 0));
  ASSERT_EQ(namesOf(utility), namesOf(now.menu("UtilityMenu")));
  // Had the items been added after the menu took its size, the last one would lie outside its
  // rectangle.
  EXPECT_TRUE(utility->rect().contains(utility->actionGeometry(utility->actions().last())));
  utility->hide();
}

// Cmd becomes Ctrl, so Control has to move to another key and becomes Shift; Option becomes Alt. A
// key that is itself a sign, as in "Cmd+-", must come through unchanged.
TEST(MenuBar, ShortcutWordsMapToTheLinuxKeys) {
  EXPECT_EQ(MenuBar1::toQtShortcut("Cmd+Control+1"), "Ctrl+Shift+1");
  EXPECT_EQ(MenuBar1::toQtShortcut("Cmd+Option+K"), "Ctrl+Alt+K");
  EXPECT_EQ(MenuBar1::toQtShortcut("Cmd+-"), "Ctrl+-");
  EXPECT_EQ(MenuBar1::toQtShortcut(""), "");
}

TEST(MenuBar, ChangesByNameShowInEveryWindowThatCarriesTheBar) {
  MenuBar1 bar;
  QMainWindow one, two;
  one.setMenuBar(bar.makeMenuBar(&one));
  two.setMenuBar(bar.makeMenuBar(&two));
  bar.setItemText("Move3Item", "March 2021");
  bar.setItemShortcut("Month3", "Cmd+5");
  bar.setItemEnabled("FileOpen", false);
  bar.setItemChecked("Month3", true);
  for (QMainWindow* w : {&one, &two}) {
    // Position 2 of the bar is the Utility menu and position 19 in it the Move submenu, whose
    // third item is Move3Item.
    QMenu* utility = w->menuBar()->actions()[2]->menu();
    QMenu* move = utility->actions()[19]->menu();
    EXPECT_EQ(move->actions()[2]->text(), "March 2021");
    QMenu* month = w->menuBar()->actions()[3]->menu();
    EXPECT_TRUE(month->actions()[2]->isChecked());
    EXPECT_EQ(month->actions()[2]->shortcut().toString(), "Ctrl+5");
    EXPECT_FALSE(w->menuBar()->actions()[0]->menu()->actions()[2]->isEnabled());
  }
  EXPECT_FALSE(bar.itemEnabled("FileOpen"));
  bar.setItemChecked("Month3", false);
  EXPECT_FALSE(bar.item("Month3").isChecked());
  // Checking an item also makes it checkable, and unchecking takes that back.
  EXPECT_FALSE(bar.item("Month3").isCheckable());
}

TEST(MenuBar, EditingEntriesActOnTheFocusedField) {
  MenuBar1 bar;
  QMainWindow w;
  auto* field = new QLineEdit("hello world", &w);
  w.setCentralWidget(field);
  w.show();
  QApplication::setActiveWindow(&w);
  field->setFocus();
  if (QApplication::focusWidget() != field) GTEST_SKIP() << "no keyboard focus on this platform";
  // Selects "hello " with its trailing space, so cutting leaves exactly "world".
  field->setSelection(0, 6);
  bar.updateTextEditItems();
  EXPECT_TRUE(bar.item("EditCut").isEnabled());
  // Each entry as chosen from the menu, whose opening updates the states.
  auto choose = [&bar](const char* name) {
    // Triggering a disabled action does nothing, so the states must be brought up to date before
    // each choice.
    bar.updateTextEditItems();
    bar.item(name).trigger();
  };
  choose("EditCut");
  EXPECT_EQ(field->text(), "world");
  choose("EditSelectAll");
  choose("EditClear");
  EXPECT_EQ(field->text(), "");
  choose("EditUndo");
  EXPECT_EQ(field->text(), "world");
  field->deselect();
  bar.updateTextEditItems();
  EXPECT_FALSE(bar.item("EditCopy").isEnabled());
}

// --- Binding of the items to the application's commands ----------------------

class Binding : public fixtures::AppTest {};

TEST_F(Binding, EveryCommandEntryHasExactlyOneHandlerAndNothingElseHasOne) {
  ASSERT_EQ(ZazevidirOdaR10::handlers().size(), 88u);
  std::set<std::string> handled;
  for (const auto& b : ZazevidirOdaR10::handlers()) {
    // Names match without regard to case: "ConvertItem910" serves "Convertitem910".
    const auto& entries = MenuBar1::entries();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const MenuBar1::Entry& e) {
      return QString(e.name).compare(b.stem, Qt::CaseInsensitive) == 0;
    });
    // Stops before the iterator is read below, since a handler without an entry leaves it at the
    // end.
    ASSERT_NE(it, entries.end()) << b.stem;
    EXPECT_TRUE(it->role == Role::Command || it->role == Role::About ||
                it->role == Role::Preferences)
        << b.stem;
    // Keeps the entry's name, not the handler's stem, so two stems differing only in case collide
    // here and the count by entry name below works.
    EXPECT_TRUE(handled.insert(it->name).second) << b.stem;
  }
  for (const auto& e : MenuBar1::entries()) {
    const bool command = e.role == Role::Command || e.role == Role::About ||
                         e.role == Role::Preferences;
    // Tests both directions: a command entry without a handler fails, and so does a handler on an
    // entry with another role.
    EXPECT_EQ(handled.count(e.name) == 1, command) << e.name;
  }
}

TEST_F(Binding, ChoosingAnItemRunsItsCommand) {
  // Open with a document open does nothing; without one it asks for a file.
  choose("FileOpen");
  EXPECT_TRUE(platform.files.opens.empty());
  CXM::docflag = 0;
  choose("FileOpen");
  ASSERT_EQ(platform.files.opens.size(), 1u);
  EXPECT_EQ(platform.files.opens[0].title, "Select a current Vazoduzaz Ave document...");

  // The lower-case i of Convertitem910 still reaches _ConvertItem910_Action.
  CXM::docflag = 1;
  choose("Convertitem910");
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "Please close the currently open Vazoduzaz Ave document before proceeding.");

  // An editing entry and a submenu header have no handler, and the false return says that nothing
  // was run.
  EXPECT_FALSE(app->runmenucommand("EditCopy"));
  EXPECT_FALSE(app->runmenucommand("MoveSelectedMenuItem"));
}

TEST_F(Binding, QuitRunsNoCommandButAsksTheDesktopToQuit) {
  EXPECT_FALSE(app->runmenucommand("FileQuit"));
  choose("FileQuit");
  EXPECT_EQ(platform.lifecycle.quits, 1);
}

}  // namespace
