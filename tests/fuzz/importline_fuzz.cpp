// One line of a month import file, of a plain file or of one whose amount
// column holds the amount and both taxes (a gross file): any text must
// either be refused with nothing changed, or become one well-formed entry of
// the month shown, its texts on one line without control bytes and its
// amounts those the line's text gives when read by hand (plainamount.h); and
// an accepted entry exported again, plain or gross, must import as the same
// entry.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "plainamount.h"
#include "support/module_setup.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// December .. November: February 2024 is a leap month.
void prepare() { fixtures::openblankdocument(2024, 11); }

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
    auto e = CXM::mydf.stuff(CXM::getstuffindex(month, i));
    e.settheday(1);
    e.setthetype(1);
    e.settheaccount(16);
  }
  CXM::period = month;
  CXM::numentries = existing;
  const vz::ONEENTRY before = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(month, existing % 1000));

  if (!CXM::importline(line, gross).taken) {
    check(CXM::numentries == existing);
    check(std::as_const(CXM::mydf).stuff(CXM::getstuffindex(month, existing % 1000)) == before);
    return 0;
  }
  check(existing < 1000 && CXM::numentries == existing + 1);
  const vz::ONEENTRY e = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(month, existing));
  check(CXM::isdayvalid(month, e.theday()));
  check(CXM::isaccount(e.theaccount()) && !CXM::mydf.acctnames(e.theaccount()).empty());
  check(e.thetype() == (CXM::isexpenseaccount(e.theaccount()) ? 1 : 2));
  for (int64_t cents : {e.theamount(), e.thetax1amount(), e.thetax2amount()})
    check(cents >= -99999999 && cents <= 99999999);
  // The amounts are those of the line's text: the amount column less both
  // taxes in a gross file.
  const std::vector<std::string_view> fields = fuzzcheck::tabfields(line, 8);
  int64_t cents[3], slack[3];
  for (int k = 0; k < 3; ++k) check(fuzzcheck::importedcents(fields[size_t(5 + k)], cents[k], slack[k]));
  const int64_t net = gross ? cents[0] - cents[1] - cents[2] : cents[0];
  check(std::llabs(e.theamount() - net) <= (gross ? slack[0] + slack[1] + slack[2] : slack[0]));
  check(std::llabs(e.thetax1amount() - cents[1]) <= slack[1]);
  check(std::llabs(e.thetax2amount() - cents[2]) <= slack[2]);
  // Its texts on one line, with no control byte, and every character the
  // line gave them kept: a text the document cannot hold is refused, never
  // stored with '?'.
  check(!vz::bytes::hascontrolbyte(e.thecomment()) && !vz::bytes::hascontrolbyte(e.checknum()));
  const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1), tab3 = line.find('\t', tab2 + 1);
  check(tab1 != std::string::npos && tab2 != std::string::npos);
  check(CXM::hasstoredform(line.substr(tab1 + 1, tab2 - tab1 - 1)) &&
        CXM::hasstoredform(line.substr(tab2 + 1, tab3 == std::string::npos ? tab3 : tab3 - tab2 - 1)));
  // The day and the account are read whole: their fields hold digits only
  // (a point and decimals after them at most), never a number's first part.
  const std::string dayfield = line.substr(0, tab1);
  check(dayfield.find_first_of("/,-") == std::string::npos);

  // Exported and imported into the next month: the same entry.
  CXM::mydf.setshowgross(exportgross);
  const std::string exported = CXM::getstufftextline(CXM::mydf, month, existing, true, false, false);
  CXM::mydf.setshowgross(false);
  CXM::period = month % 12 + 1;
  CXM::numentries = 0;
  check(CXM::importline(exported, exportgross).taken);
  const vz::ONEENTRY again = std::as_const(CXM::mydf).stuff(CXM::getstuffindex(CXM::period, 0));
  check(again.theaccount() == e.theaccount());
  check(again.theamount() == e.theamount() && again.thetax1amount() == e.thetax1amount() &&
        again.thetax2amount() == e.thetax2amount());
  check(again.thecomment() == (e.thecomment().empty() ? " " : e.thecomment()));
  check(again.checknum() == (e.checknum().empty() ? " " : e.checknum()));
  check(e.theday() > CXM::getnumdaysinperiod(CXM::period) ? again.theday() == CXM::getnumdaysinperiod(CXM::period)
                                                          : again.theday() == e.theday());
  return 0;
}
