// The module after start-up with an empty document open, every service faked.
#pragma once

#include <gtest/gtest.h>

#include "support/module_fixture.h"

class ChecksTest : public fixtures::ModuleTest {
 protected:
  ChecksTest() { fixtures::openblankdocument(2021, 0); }
};
