// Several windows carry the program's menu bar over the same menus; a screen
// reader must still reach every bar's menus after one of the windows closed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMainWindow>
#include <QMenuBar>
#include <memory>

#include "app/menu_bar.h"

TEST(MenuBarAccessible, BarsKeepTheirMenusWhenAnotherBarCloses) {
  MenuBar1 menus;
  QMainWindow main;
  main.setMenuBar(menus.makeMenuBar(&main));
  auto help = std::make_unique<QMainWindow>();
  help->setMenuBar(menus.makeMenuBar(help.get()));
  // The help window's bar is looked at first, as at start-up.
  QAccessibleInterface* helpBar = QAccessible::queryAccessibleInterface(help->menuBar());
  ASSERT_NE(helpBar, nullptr);
  ASSERT_NE(helpBar->child(0), nullptr);
  help.reset();
  QAccessibleInterface* mainBar = QAccessible::queryAccessibleInterface(main.menuBar());
  ASSERT_NE(mainBar, nullptr);
  ASSERT_EQ(mainBar->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    QAccessibleInterface* title = mainBar->child(i);
    ASSERT_NE(title, nullptr) << i;
    EXPECT_TRUE(title->isValid()) << i;
  }
  EXPECT_EQ(mainBar->child(0)->text(QAccessible::Name), QStringLiteral("File"));
}
