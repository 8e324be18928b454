// The document reader must take any bytes without crashing or reaching
// outside an array, and a document it accepts must hold the invariants of
// invariants.h (among them: every field the repair on open bounds within its
// bounds, and stored figures that are those its entries and mileage log
// make) and be safe for everything that runs when a document opens and is
// shown.
//
// Inputs are whole documents: run it with -max_len=1600000 (and a seed of
// full-size documents: -seed_inputs or a corpus folder); inputs whose first
// byte is 0xFF are instead patches (offset, length, bytes ...) over a blank
// full-size document, which reach every field even with short inputs.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "document/calendar.h"
#include "document/defaults.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "support/fakes.h"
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
  for (int64_t a = 0; a < 108; ++a) CXM::gettypedaccountname(df, a);
  CXM::embedtaxnames(df, "XXX YYY");
  CXM::docflag = 0;
  CXM::period = 0;
}

// A blank full-size document with the input's patches written over it (one
// buffer for every run: a fresh megabyte and a half each time costs more
// than the run itself).
const std::string& patched(const uint8_t* data, size_t size) {
  static const std::string blank = [] {
    vz::BigDataFork df;
    CXM::initadf(df);
    return df.StringValue();
  }();
  static std::string out;
  out.assign(blank);
  size_t at = 1;
  while (at + 4 <= size) {
    const size_t offset = (size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16) %
                          out.size();
    const size_t length = std::min<size_t>(data[at + 3], size - at - 4);
    for (size_t k = 0; k < length && offset + k < out.size(); ++k) out[offset + k] = char(data[at + 4 + k]);
    at += 4 + length;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  // A refused file is named in a message: counted here, not printed.
  static fakes::FakePlatform* quiet = new fakes::FakePlatform(fakes::FakePlatform::Views::Null);
  quiet->dialogs.messages.clear();
  const std::string_view bytes = size > 0 && data[0] == 0xFF
                                     ? std::string_view(patched(data, size))
                                     : std::string_view(reinterpret_cast<const char*>(data), size);

  // Taken as a whole record whatever its length (the rest is fill), so that
  // short inputs that begin with version 1000 reach the opened-document code.
  if (CXM::takedocbytes(CXM::mydf, bytes, true)) {
    fuzzcheck::documentholds(CXM::mydf);
    exerciseOpenDocument();
  }

  // The same bytes through the file, as File > Open reads them (in memory
  // where the system offers a folder there).
  static const std::string path = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  "/vazo-fuzz-doc-" + std::to_string(::getpid()) + ".cx10";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  CXM::thedocfolderitem = path;
  if (!CXM::readdocfile(CXM::mydf)) {
    fuzzcheck::check(quiet->dialogs.messages.size() == 1);  // every refusal says why
  } else {
    fuzzcheck::check(bytes.size() >= CXM::kDocFileSize);
    fuzzcheck::documentholds(CXM::mydf);
    exerciseOpenDocument();
  }
  std::remove(path.c_str());

  // The record's text conversions, on the input's first bytes (they work a
  // character at a time, so a few kilobytes reach all they do): Mac Roman
  // bytes come back unchanged through UTF-8; any bytes taken as UTF-8 give at
  // most one stored byte per character read (a control character with no
  // Mac Roman form is left out); and a text the stored-form check passes is
  // stored without a '?' of the conversion's own.
  const std::string_view text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
  fuzzcheck::check(CXM::domyencoding(CXM::domydef(text)) == text);
  const std::string stored = CXM::domyencoding(text);
  fuzzcheck::check(stored.size() <= size_t(CXM::textlength(text)));
  const bool storable = CXM::hasstoredform(text);
  fuzzcheck::check(storable == CXM::unstorablecharacters(text).empty());
  if (storable) fuzzcheck::check(std::count(stored.begin(), stored.end(), '?') == std::count(text.begin(), text.end(), '?'));
  // Nothing of this run is left allocated, so that the fuzzer's leak check
  // does not run every input twice.
  quiet->dialogs.messages.clear();
  quiet->dialogs.messages.shrink_to_fit();
  return 0;
}
