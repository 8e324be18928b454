// The document reader must take any bytes without crashing or reaching
// outside an array, and a document it accepts must be safe for everything
// that runs when a document opens and is shown.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "support/module_setup.h"

namespace {

void exerciseOpenDocument() {
  CXM::docflag = 1;
  CXM::docname = "fuzz.cx10";
  for (int64_t m = 1; m <= 12; ++m) {
    CXM::period = m;
    CXM::getdstr(m);
    CXM::getnumdaysinperiod(m);
    CXM::isdayvalid(m, 31);
    CXM::numentriesinperiod(m);
    CXM::setwindowtitle();
    CXM::domydef(CXM::mydf.notes(m - 1));
  }
  const auto& df = CXM::mydf;
  for (int64_t i = 0; i < df.numoldentries(); ++i) CXM::domydef(df.oldentries(i).thecomment());
  for (int64_t i = 0; i < df.numoldpaymenttypes(); ++i) CXM::domydef(df.oldpaymenttypes(i));
  for (int64_t i = 0; i < df.numinvoices(); ++i) CXM::domydef(df.invoices(i).billto1());
  for (int64_t i = 0; i < df.numchecks(); ++i) CXM::domydef(df.checks(i).payeeline());
  if (df.lastsavedmonth() != 0) CXM::getdstr(df.lastsavedmonth());
  for (int64_t a = 0; a < 108; ++a) CXM::gettypedaccountname(a);
  CXM::embedtaxnames("XXX YYY");
  CXM::docflag = 0;
  CXM::period = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Taken as a whole record whatever its length (the rest is fill), so that
  // short inputs that begin with version 1000 reach the opened-document code.
  if (CXM::takedocbytes(CXM::mydf, bytes, true)) exerciseOpenDocument();

  // The same bytes through the file, as File > Open reads them.
  static const std::string path = "/tmp/vazo-fuzz-doc-" + std::to_string(::getpid()) + ".cx10";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  CXM::thedocfolderitem = path;
  if (CXM::readdocfile(CXM::mydf)) exerciseOpenDocument();
  std::remove(path.c_str());

  // Text of the record back and forth.
  CXM::domyencoding(CXM::domydef(bytes));
  CXM::domyencoding(bytes);
  return 0;
}
