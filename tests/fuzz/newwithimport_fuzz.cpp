// Last year's document in File > New With Import: any bytes are refused, or
// become a new year whose work area and whose carried-over December rows
// hold the invariants of every document.  The reader must take the document
// exactly when it must (recordverdict) and make of it the given bytes with
// the repair's mends (readasgiven), read through the record's accessors as
// its bytes hold them; so does the new year made from it.
//
// Byte 0 picks the rows carried over (bit 0: the odd ones, else the even;
// bit 1: into the first month only) and the payment type they keep (bits 2
// and 3: blank, "???", last year's); the rest is the document.  Run with
// -max_len=1600000 for whole documents; shorter inputs are taken as a whole
// record (the rest fill), as the reader sees a file of that start; a
// document whose first byte is 0xFF is patches over a blank one (patch.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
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
  fuzzcheck::textsreadasstored(CXM::mydf2);

  CXM::preparenewyear();
  const int64_t december = fuzzcheck::usedentries(CXM::mydf2.cbytes(), 12);
  check(CXM::numentriesinlastperiod == december);
  for (int64_t m = 1; m <= 12; ++m) check(fuzzcheck::usedentries(CXM::mydf.cbytes(), m) == 0);

  // Every other December row carried over, into the first month or all, its
  // payment type blank, "???" or last year's.
  std::vector<int64_t> rows;
  for (int64_t i = data[0] & 1; i < december; i += 2) rows.push_back(i);
  const bool firstmonthonly = data[0] & 2;
  const auto payment = CXM::CarriedPaymentType(std::min(data[0] >> 2 & 3, 2));
  CXM::period = 1;
  // No file dialog answers here: the work area is made, nothing is written.
  (void)CXM::makestartingfile(true, firstmonthonly, rows, payment);
  fuzzcheck::documentholds(CXM::mydf);
  fuzzcheck::textsreadasstored(CXM::mydf);
  // Each carried row is last year's, its day held to the month's, its
  // amounts, taxes and check mark cleared.
  using namespace fuzzlayout;
  const uint8_t* p = CXM::mydf.cbytes();
  for (int64_t m = 1; m <= 12; ++m) {
    const size_t n = (m == 1 || !firstmonthonly) ? rows.size() : 0;
    check(fuzzcheck::usedentries(p, m) == int64_t(n));
    const int64_t days = fuzzcheck::daysinfiscalmonth(m, i32(p, kFiscalStart), i32(p, kFiscalYear));
    for (size_t k = 0; k < n; ++k) {
      uint8_t want[kEntrySize];
      std::memcpy(want, CXM::mydf2.cbytes() + entryat(12, rows[k]), kEntrySize);
      if (i32(want, kDay) > days) puti32(want, kDay, int32_t(days));
      std::memset(want + kAmount, 0, 13);  // the amount, both taxes and the check mark
      if (payment != CXM::CarriedPaymentType::OriginalData)
        for (size_t b = 0; b < 10; ++b) want[kPayment + b] = payment == CXM::CarriedPaymentType::QuestionMarks && b < 3 ? '?' : 0;
      fuzzcheck::checksame(p + entryat(m, int64_t(k)), want, kEntrySize, "a carried row");
    }
  }
  return 0;
}
