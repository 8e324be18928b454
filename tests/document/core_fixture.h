// Module state reset, fakes installed and the fixed tables built, as after
// start-up; a private folder for files.
#pragma once

#include <gtest/gtest.h>

#include "document/cxm.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "support/temp_dir.h"
#include "support/view_fakes.h"

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    fixtures::startmodule();
    views.launcher.opened.clear();
  }
  ~CoreTest() override { CXM::resetmodulestate(); }

  fakes::FakePlatform fake;
  fakes::FakeViews views;
  fakes::TempDir dir;
};
