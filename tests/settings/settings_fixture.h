// The ledger fixture's open document with a file to save to, the choosers
// faked, and a preferences writer that counts its calls.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "support/chooser_fakes.h"
#include "support/ledger_fixture.h"

namespace fixtures {

class SettingsTest : public LedgerTest {
 protected:
  fakes::FakeChoosers choosers;
  std::string file;
  int prefwrites = 0;
  bool prefwriteworks = true;

  void SetUp() override {
    LedgerTest::SetUp();
    file = givefile();
  }

  // What the dialogs hand their Save as the preferences writer.
  std::function<bool()> writer() {
    return [this] {
      ++prefwrites;
      return prefwriteworks;
    };
  }

  // The document's file ("" before the first save).
  std::string filebytes() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool filematchesmemory() const { return filebytes() == CXM::mydf.StringValue(); }
};

}  // namespace fixtures
