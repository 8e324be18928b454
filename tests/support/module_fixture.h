// The base of every test fixture: the module as the program leaves it after
// start-up (state reset, default preferences, fixed tables), every platform
// service faked by the one bundle of fakes, and a private folder for files.
// The module's state is reset again when the test ends, so no test depends on
// the ones run before it.  Fixtures for a document, a window or the
// application derive from it.
#pragma once

#include <gtest/gtest.h>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "support/temp_dir.h"

namespace fixtures {

class ModuleTest : public ::testing::Test {
 protected:
  // AfterStartup: the module as start-up leaves it.  StateOnly: only every
  // module variable and the Book at its starting value, for tests of start-up itself and
  // of the readers that fill the preferences and tables.
  enum class Start { AfterStartup, StateOnly };

  explicit ModuleTest(Start start = Start::AfterStartup) {
    platform.folders.data = userdata.file("vazoduzaz-ave");
    if (start == Start::AfterStartup)
      startmodule();
    else
      resetstate();
  }
  ~ModuleTest() override { resetstate(); }

  fakes::FakePlatform platform;  // every service, faked
  fakes::TempDir dir;            // removed with its files at the end
  fakes::TempDir userdata;       // the user's data folder (the program's own folder need not exist)
};

}  // namespace fixtures
