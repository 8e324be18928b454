// Last year's document in File > New With Import: any bytes are refused, or
// become a new year whose work area and whose carried-over December rows
// hold the invariants of every document.  The reader must take the document
// exactly when it must (recordverdict) and make of it the given bytes with
// the repair's mends (readasgiven).
//
// Byte 0 picks the rows carried over; the rest is the document.  Run with
// -max_len=1600000 for whole documents; shorter inputs are taken as a whole
// record (the rest fill), as the reader sees a file of that start; a
// document whose first byte is 0xFF is patches over a blank one (patch.h).
#include <cstdint>
#include <string>
#include <vector>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "ledger/newyear.h"
#include "ledger/startingfile.h"
#include "patch.h"
#include "support/module_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzcheck::check;
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  if (size < 1) return 0;
  const std::string_view bytes = size > 1 && data[1] == fuzzpatch::kPatch
                                     ? std::string_view(fuzzpatch::apply(data + 1, size - 1))
                                     : std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
  const fuzzcheck::Verdict verdict = fuzzcheck::documentverdict(bytes);
  const bool taken = CXM::takedocbytes(CXM::mydf2, bytes, true);
  fuzzcheck::takenasdue(taken, verdict);
  if (!taken) return 0;
  fuzzcheck::readasgiven(CXM::mydf2, bytes);
  fuzzcheck::documentholds(CXM::mydf2);

  CXM::preparenewyear();
  check(CXM::numentriesinlastperiod >= 0 && CXM::numentriesinlastperiod <= 1000);
  for (int64_t m = 1; m <= 12; ++m) check(CXM::numentriesinperiod(m) == 0);

  // Every other December row carried over, into the first month or all.
  std::vector<int64_t> rows;
  for (int64_t i = data[0] & 1; i < CXM::numentriesinlastperiod; i += 2) rows.push_back(i);
  const bool firstmonthonly = data[0] & 2;
  CXM::period = 1;
  // No file dialog answers here: the work area is made, nothing is written.
  (void)CXM::makestartingfile(true, firstmonthonly, rows);
  fuzzcheck::documentholds(CXM::mydf);
  for (int64_t m = 1; m <= 12; ++m) {
    const int64_t n = CXM::numentriesinperiod(m);
    check(n == ((m == 1 || !firstmonthonly) ? int64_t(rows.size()) : 0));
    for (int64_t i = 0; i < n; ++i) {
      const auto e = CXM::mydf.stuff(CXM::getstuffindex(m, i));
      check(e.theamount() == 0 && e.thetax1amount() == 0 && e.thetax2amount() == 0);
      check(e.theday() <= CXM::getnumdaysinperiod(m));
    }
  }
  return 0;
}
