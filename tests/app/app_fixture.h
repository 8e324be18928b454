// The application object over a small open document (fixtures::LedgerTest):
// its own menu bar installed as the menu view, every item bound, the desktop
// faked, and the preferences folder a fresh temporary folder.
#pragma once

#include <QAction>
#include <memory>

#include "app/app.h"
#include "app/menu_bar.h"
#include "support/ledger_fixture.h"

namespace fixtures {

class AppTest : public LedgerTest {
 protected:
  std::unique_ptr<MenuBar1> bar;
  std::unique_ptr<ZazevidirOdaR10> app;

  void SetUp() override {
    LedgerTest::SetUp();
    platform.folders.preferences = dir.file("config");
    bar = std::make_unique<MenuBar1>();
    app = std::make_unique<ZazevidirOdaR10>();
    app->setMenuBar(bar.get());
    app->_ApplicationAddMenuHandlers();
  }

  void TearDown() override {
    app.reset();
    bar.reset();
    LedgerTest::TearDown();
  }

  // Chooses a menu item as the user would (the item must be enabled).
  void choose(const char* name) { bar->item(name).trigger(); }
  bool enabled(const char* name) const { return bar->item(name).isEnabled(); }
};

}  // namespace fixtures
