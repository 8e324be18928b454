// The ledger fixture's open document with a file to save to.  The choosers
// and the preferences file are the bundle's fakes (platform.colors,
// platform.random, platform.fonts, platform.preferences).
#pragma once

#include <string>

#include "support/ledger_fixture.h"

namespace fixtures {

class SettingsTest : public LedgerTest {
 protected:
  std::string file;

  void SetUp() override {
    LedgerTest::SetUp();
    file = givefile();
  }

  // The document's file ("" before the first save).
  std::string filebytes() const {
    return fakes::TempDir::read(file);
  }
  bool filematchesmemory() const { return filebytes() == CXM::mydf.StringValue(); }
};

}  // namespace fixtures
