// A whole month import file: any bytes must either be refused as a whole, or
// add well-formed entries to the month shown up to its room; and the month
// exported again must import as the same entries, their texts stored on one
// line without control bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "ledger/book_state.h"
#include "ledger/monthfile.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "support/module_setup.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void prepare() { fixtures::openblankdocument(2024, 1); }

void fillmonth(int64_t month, int64_t count) {
  CXM::clearonemonthstuff(CXM::mydf, month);
  for (int64_t i = 0; i < count; ++i) {
    auto e = CXM::mydf.stuff(CXM::getstuffindex(month, i));
    e.settheday(1);
    e.setthetype(1);
    e.settheaccount(16);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (prepare(), true);
  (void)ready;
  if (size < 2) return 0;
  const int64_t month = 1 + data[0] % 12;
  const int64_t existing = data[1] % 4 == 0 ? 998 : data[1] % 8;
  const bool cutshort = data[1] & 0x80;
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  fillmonth(month, existing);
  CXM::period = month;
  CXM::numentries = existing;
  const CXM::MonthImport taken = CXM::importmonthtext(bytes, cutshort);
  check(taken.imported >= 0 && taken.imported <= 1000 - existing);
  check(CXM::numentries == existing + taken.imported);
  if (!taken.formatok) check(taken.imported == 0);
  check(CXM::numentriesinperiod(month) == CXM::numentries);
  for (int64_t i = existing; i < CXM::numentries; ++i) {
    const vz::ONEENTRY e = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(month, i));
    check(CXM::isdayvalid(month, e.theday()));
    check(CXM::isaccount(e.theaccount()));
  }

  // The month written out and read into another: the same entries.
  const std::string exported = CXM::monthexporttext();
  const int64_t other = month % 12 + 1;
  fillmonth(other, 0);
  CXM::period = other;
  CXM::numentries = 0;
  const CXM::MonthImport again = CXM::importmonthtext(exported, false);
  check(again.formatok);
  check(again.imported == existing + taken.imported);
  for (int64_t i = 0; i < again.imported; ++i) {
    const vz::ONEENTRY a = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(month, i));
    const vz::ONEENTRY b = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(other, i));
    check(a.theaccount() == b.theaccount() && a.theamount() == b.theamount());
    check(a.thetax1amount() == b.thetax1amount() && a.thetax2amount() == b.thetax2amount());
    // The texts were stored on one line, without control bytes, and come
    // back as they are; an empty one as a blank.
    for (const auto& [before, after] : {std::pair{a.thecomment(), b.thecomment()},
                                        std::pair{a.checknum(), b.checknum()}}) {
      check(!vz::bytes::hascontrolbyte(before));
      check(after == (before.empty() ? " " : before));
    }
  }
  return 0;
}
