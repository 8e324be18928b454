// The document reader must take any bytes without crashing or reaching
// outside an array, and take exactly the documents it must: what it makes of
// the bytes is worked out here from the file format (invariants.h), apart
// from its own checks and repair.  A record that holds only what the
// writers produce must be taken and one that holds what none produces
// refused, with a message saying why (recordverdict); an accepted record
// must be the given bytes with the repair's mends and nothing else
// (readasgiven), hold what every document holds (documentholds), give its
// texts through its accessors as its bytes hold them (textsreadasstored),
// and be safe for everything that runs when a document opens and is shown.
//
// Inputs are whole documents: run it with -max_len=1600000 (and a seed of
// full-size documents: -seed_inputs or a corpus folder); inputs whose first
// byte is 0xFF are instead patches over a blank full-size document
// (patch.h), which reach every field even with short inputs.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "patch.h"
#include "scratch.h"
#include "support/fakes.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;
using fuzzcheck::Verdict;

// What the open document's months answer, against the record read here:
// each month's days (by its calendar month and year) and used entries.
void exerciseOpenDocument() {
  CXM::docflag = 1;
  CXM::docname = "fuzz.cx10";
  const uint8_t* p = CXM::mydf.cbytes();
  const int64_t start = fuzzlayout::i32(p, fuzzlayout::kFiscalStart), year = fuzzlayout::i32(p, fuzzlayout::kFiscalYear);
  for (int64_t m = 1; m <= 12; ++m) {
    CXM::period = m;
    CXM::getdstr(m);
    const int64_t days = fuzzcheck::daysinfiscalmonth(m, start, year);
    check(CXM::getnumdaysinperiod(m) == days);
    check(CXM::isdayvalid(m, days) && !CXM::isdayvalid(m, days + 1) && !CXM::isdayvalid(m, 0));
    check(CXM::numentriesinperiod(m) == fuzzcheck::usedentries(p, m));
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

// What an accepted document must be, from the bytes given.
void accepted(std::string_view given) {
  fuzzcheck::readasgiven(CXM::mydf, given);
  fuzzcheck::documentholds(CXM::mydf);
  fuzzcheck::textsreadasstored(CXM::mydf);
  exerciseOpenDocument();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  // A refused file is named in a message: counted here, not printed.
  static fakes::FakePlatform* quiet = new fakes::FakePlatform(fakes::FakePlatform::Views::Null);
  quiet->dialogs.messages.clear();
  const std::string_view bytes = size > 0 && data[0] == fuzzpatch::kPatch
                                     ? std::string_view(fuzzpatch::apply(data, size))
                                     : std::string_view(reinterpret_cast<const char*>(data), size);
  const Verdict verdict = fuzzcheck::documentverdict(bytes);

  // Taken as a whole record whatever its length (the rest is fill), so that
  // short inputs that begin with version 1000 reach the opened-document code.
  const bool taken = CXM::takedocbytes(CXM::mydf, bytes, true);
  fuzzcheck::takenasdue(taken, verdict);
  if (taken) accepted(bytes);

  // The same bytes through the file, as File > Open reads them (from a file
  // in memory): only a whole record is taken.
  static fuzzscratch::MemoryFile file;
  file.hold(bytes);
  CXM::thedocfolderitem = file.path();
  quiet->dialogs.messages.clear();
  const bool read = CXM::readdocfile(CXM::mydf);
  fuzzcheck::takenasdue(read, bytes.size() >= fuzzlayout::kRecord ? verdict : Verdict::Refused);
  if (!read) {
    check(quiet->dialogs.messages.size() == 1);  // every refusal says why
  } else {
    check(quiet->dialogs.messages.size() <= 1);  // what was mended, in one message
    accepted(bytes);
  }

  // The record's text conversions, on the input's first bytes (they work a
  // character at a time, so a few kilobytes reach all they do), against
  // Apple's table read here: Mac Roman bytes read as the characters the
  // table gives and come back unchanged; a text has a stored form when
  // every character of it has a Mac Roman form or is a control character,
  // and is then stored as those bytes (on one line: as a one-line field
  // keeps it) without a '?' of the conversion's own; any text gives at most
  // one stored byte per character read.
  const std::string_view text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
  const std::string asread = CXM::domydef(text);
  check(asread == fuzzcheck::macromantoutf8(text));
  check(CXM::domyencoding(asread) == text);
  const std::string stored = CXM::domyencoding(text);
  check(stored.size() <= fuzzcheck::characters(text));
  const std::optional<std::string> storable = fuzzcheck::storedoneline(text);
  check(CXM::hasstoredform(text) == storable.has_value());
  check(storable.has_value() == CXM::unstorablecharacters(text).empty());
  if (storable) check(fuzzcheck::onelinebytes(stored) == *storable);
  // Nothing of this run is left allocated, so that the fuzzer's leak check
  // does not run every input twice.
  quiet->dialogs.messages.clear();
  quiet->dialogs.messages.shrink_to_fit();
  return 0;
}
