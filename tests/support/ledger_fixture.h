// A small open document for tests of the ledger and of the windows built on
// it: the base fixture (module as after start-up, every service faked), then
// a fresh document of fiscal year 2021 starting in January, open at month 1.
// Entries are added with addentry().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "support/module_fixture.h"

namespace fixtures {

struct Entry {
  int64_t day = 1;
  int64_t account = 16;  // "Office Supplies", a deductible expense account
  int64_t amount = 0, tax1 = 0, tax2 = 0;
  std::string comment{};  // Mac Roman bytes, as stored
  std::string payment{};
  bool checked = false;
  int64_t type = 0;      // 0: by the account (1 expense, 2 income)
};

class LedgerTest : public ModuleTest {
 protected:
  void SetUp() override {
    openblankdocument(2021, 0);
  }

  // Appends an entry to the next free slot of `month`; the month shown also
  // gets its count raised.  Returns the entry's index in the month.
  static int64_t addentry(int64_t month, const Entry& e) {
    const int64_t i = CXM::numentriesinperiod(month);
    auto slot = CXM::mydf.stuff(CXM::getstuffindex(month, i));
    slot.settheday(e.day);
    slot.setthetype(e.type ? e.type : (e.account >= 68 && e.account <= 90) ? 2 : 1);
    slot.setthecomment(e.comment);
    slot.setchecknum(e.payment);
    slot.settheaccount(e.account);
    slot.settheamount(e.amount);
    slot.setthetax1amount(e.tax1);
    slot.setthetax2amount(e.tax2);
    slot.setthecheckmark(e.checked);
    if (month == CXM::period) CXM::numentries = i + 1;
    return i;
  }

  static vz::ONEENTRY entry(int64_t month, int64_t i) {
    return std::as_const(CXM::mydf).stuff(CXM::getstuffindex(month, i));
  }
  static int64_t total(int64_t month, int64_t slot) {
    return CXM::mydf.currtotals(CXM::getctindex(month, slot));
  }
  static int64_t tax1total(int64_t month, int64_t slot) {
    return CXM::mydf.currtax1totals(CXM::getctindex(month, slot));
  }
  static int64_t tax2total(int64_t month, int64_t slot) {
    return CXM::mydf.currtax2totals(CXM::getctindex(month, slot));
  }

  // Gives the document a file in the test's own temporary folder, so that
  // saves write; returns its path.
  std::string givefile(const std::string& name = "Books-2021.cx10") {
    CXM::thedocfolderitem = dir.file(name);
    return *CXM::thedocfolderitem;
  }
};

}  // namespace fixtures
