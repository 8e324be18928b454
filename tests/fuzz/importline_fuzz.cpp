// One line of a month import file, of a plain file or of one whose amount
// column holds the amount and both taxes (a gross file): any text must be
// taken exactly when a reading of the line by hand (lineread.h) says it must
// be, and refused, with nothing changed, when that reading refuses it; a
// line taken must become the entry that reading gives, byte for byte: its
// day (the month's last when the line's is past it), type, account,
// amounts, and texts as their fields store them; read through the record,
// the entry gives its texts whole.  An accepted entry exported again, plain
// or gross, must import as the same entry.
#include <cstdint>
#include <string>
#include <utility>

#include "document/cxm.h"
#include "document/defaults.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "lineread.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;
using fuzzcheck::Verdict;

// December 2023 .. November 2024: February 2024 is a leap month.
constexpr int64_t kFiscalYear = 2024, kStart = 11;
void prepare() { fixtures::openblankdocument(kFiscalYear, kStart); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (prepare(), true);
  (void)ready;
  if (size < 2) return 0;
  // The first byte picks the month, the second how full it already is
  // (bits 0..2), whether the line comes from a gross file (bit 7) and
  // whether the entry is exported again as a gross line (bit 6).
  const int64_t month = 1 + data[0] % 12;
  const int64_t existing = data[1] % 4 == 0 ? 1000 : data[1] % 4 == 1 ? 999 : data[1] % 8;
  const bool gross = data[1] & 0x80;
  const bool exportgross = data[1] & 0x40;
  const std::string line(reinterpret_cast<const char*>(data + 2), size - 2);

  CXM::clearonemonthstuff(CXM::mydf, month);
  CXM::clearonemonthstuff(CXM::mydf, month % 12 + 1);
  for (int64_t i = 0; i < existing; ++i) {
    auto e = CXM::mydf.stuff(fuzzlayout::entryindex(month, i));
    e.settheday(1);
    e.setthetype(1);
    e.settheaccount(16);
  }
  CXM::period = month;
  CXM::numentries = existing;
  const vz::ONEENTRY before = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(month, existing % 1000));
  const fuzzcheck::ExpectedEntry want = fuzzcheck::readimportline(
      line, gross, {fuzzcheck::daysinfiscalmonth(month, kStart, kFiscalYear), CXM::mydf.cbytes(), existing});

  const bool taken = CXM::importline(line, gross).taken;
  if (want.verdict != Verdict::Unsure) check(taken == (want.verdict == Verdict::Taken));
  if (!taken) {
    check(CXM::numentries == existing);
    check(std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(month, existing % 1000)) == before);
    return 0;
  }
  check(existing < 1000 && CXM::numentries == existing + 1);
  const vz::ONEENTRY e = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(month, existing));
  if (want.verdict == Verdict::Taken) check(fuzzcheck::entryasread(e.cbytes(), want));
  check(e.thecomment() == fuzzlayout::text(e.cbytes(), fuzzlayout::kComment, 50));
  check(e.checknum() == fuzzlayout::text(e.cbytes(), fuzzlayout::kPayment, 10));

  // Exported and imported into the next month: the same entry.
  CXM::mydf.setshowgross(exportgross);
  const std::string exported = CXM::getstufftextline(CXM::mydf, month, existing, true, false, false);
  CXM::mydf.setshowgross(false);
  CXM::period = month % 12 + 1;
  CXM::numentries = 0;
  check(CXM::importline(exported, exportgross).taken);
  const vz::ONEENTRY again = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(CXM::period, 0));
  check(again.theaccount() == e.theaccount() && again.thetype() == e.thetype());
  check(again.theamount() == e.theamount() && again.thetax1amount() == e.thetax1amount() &&
        again.thetax2amount() == e.thetax2amount());
  check(again.thecomment() == (e.thecomment().empty() ? " " : e.thecomment()));
  check(again.checknum() == (e.checknum().empty() ? " " : e.checknum()));
  const int64_t days = fuzzcheck::daysinfiscalmonth(CXM::period, kStart, kFiscalYear);
  check(again.theday() == (e.theday() > days ? days : e.theday()));
  return 0;
}
