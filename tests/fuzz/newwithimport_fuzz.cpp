// Last year's document in File > New With Import: any bytes are refused, or
// become a new year whose work area and whose carried-over December rows
// hold the invariants of every document, and are, byte for byte, what is
// worked out here: last year's record with its entries, figures and mileage
// log cleared and every month's mileage rates December's; then the rows
// carried over, and every text stored again as its field's set stores it.  The reader must take the document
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

namespace {

// Last year's record `last` as the new year's work area before any row is
// carried over (one buffer for every run).
uint8_t* preparedyear(const uint8_t* last) {
  using namespace fuzzlayout;
  static std::string year;
  year.assign(reinterpret_cast<const char*>(last), kRecord);
  auto* p = reinterpret_cast<uint8_t*>(year.data());
  std::memset(p + kEntries, 0, 12000 * kEntrySize);
  for (size_t table : fuzzcheck::kTables) std::memset(p + table, 0, 12 * 108 * 4);
  std::memset(p + kMonthDistances, 0, 2 * 3 * 12 * 4);  // each month's and to date
  std::memset(p + kMileage, 0, 372 * kDaySize);
  for (size_t k = 0; k < 3; ++k)
    for (size_t m = 0; m < 12; ++m) std::memcpy(p + kRates + 96 * k + 8 * m, last + kRates + 96 * k + 8 * 11, 8);
  return p;
}

}  // namespace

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
  uint8_t* want = preparedyear(CXM::mydf2.cbytes());
  fuzzcheck::checksame(CXM::mydf.cbytes(), want, fuzzlayout::kRecord, "the new year");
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
  // amounts, taxes and check mark cleared; then every text of the record
  // stored again as its field stores it.
  using namespace fuzzlayout;
  for (int64_t m = 1; m <= 12; ++m) {
    const size_t n = (m == 1 || !firstmonthonly) ? rows.size() : 0;
    const int64_t days = fuzzcheck::daysinfiscalmonth(m, i32(want, kFiscalStart), i32(want, kFiscalYear));
    for (size_t k = 0; k < n; ++k) {
      uint8_t* row = want + entryat(m, int64_t(k));
      std::memcpy(row, CXM::mydf2.cbytes() + entryat(12, rows[k]), kEntrySize);
      if (i32(row, kDay) > days) puti32(row, kDay, int32_t(days));
      std::memset(row + kAmount, 0, 13);  // the amount, both taxes and the check mark
      if (payment != CXM::CarriedPaymentType::OriginalData)
        for (size_t b = 0; b < 10; ++b) row[kPayment + b] = payment == CXM::CarriedPaymentType::QuestionMarks && b < 3 ? '?' : 0;
    }
  }
  fuzzcheck::cleanalltexts(want);
  fuzzcheck::checksame(CXM::mydf.cbytes(), want, kRecord, "the new year with its carried rows");
  return 0;
}
