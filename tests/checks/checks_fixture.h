// The module after start-up with an empty document open, fakes installed.
#pragma once

#include <gtest/gtest.h>

#include "document/cxm.h"
#include "support/fakes.h"
#include "support/module_setup.h"

class ChecksTest : public ::testing::Test {
 protected:
  ChecksTest() { fixtures::openblankdocument(2021, 0); }
  ~ChecksTest() override { CXM::resetmodulestate(); }

  fakes::FakePlatform fake;
};
