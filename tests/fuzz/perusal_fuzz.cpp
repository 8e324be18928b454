// The viewer takes any document the reader accepts, and the search and its
// lines must hold up for any bytes at all: days, accounts, fiscal start
// month and year, texts and amounts as a damaged file leaves them.  The
// reader must take the document exactly when it must (recordverdict) and
// make of it the given bytes with the repair's mends (readasgiven), which
// read through the record's accessors as its bytes hold them.
//
// The first bytes are the search text (byte 0 its length, up to 10), the
// rest the document: whole, or patches over a blank one when its first byte
// is 0xFF (patch.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "document/cxm.h"
#include "document/docfile.h"
#include "invariants.h"
#include "patch.h"
#include "search/reportlines.h"
#include "search/search.h"
#include "support/module_setup.h"

namespace {

void exercise(const vz::BigDataFork& df, std::string_view text) {
  const CXM::SearchReport report = CXM::perusesearch(df, text);
  for (int64_t row = 0; row <= report.numfound; ++row) {
    CXM::getreportstring(report, row, CXM::kFixedWidth, row % 2 == 0, df, CXM::TotalRow::Empty);
    CXM::getreportstring(report, row, CXM::kTabDelimited, false, df);
  }
  CXM::reportheading(df, true);
  for (int64_t sorttype = 0; sorttype < 3; ++sorttype) {
    CXM::SearchCriteria c;
    c.sorttype = sorttype;
    c.reporttype = sorttype;
    c.accounttext = std::string(text.substr(0, 2));
    c.taxonly = sorttype == 1;
    if (const CXM::SearchRun r = CXM::runsearch(df, c); r.refused == CXM::SearchRun::Nothing)
      for (int64_t line = 1; line <= 3; ++line) CXM::getreportstopline(r.report, line, df, "1/1/21");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t textsize = size > 0 ? data[0] % 11 : 0;
  const std::string_view text = bytes.substr(size > 0 ? 1 : 0, textsize);
  const size_t at = std::min(size, 1 + textsize);
  const bool patch = at < size && data[at] == fuzzpatch::kPatch;
  const std::string_view doc = patch ? std::string_view(fuzzpatch::apply(data + at, size - at)) : bytes.substr(at);

  static auto* const mydf3 = new vz::BigDataFork();  // the viewer's record
  mydf3->setStringValue(doc);
  if (!patch) {
    // Unchecked bytes, as a damaged buffer holds them: the record's head,
    // and the same bytes over the entries of fiscal months 1 and 12, so that
    // short inputs reach the entry slots too.
    constexpr size_t kEntries = 18481, kMonth12 = kEntries + 11 * 1000 * 100;
    const size_t n = std::min(doc.size(), size_t(1000 * 100));
    std::memcpy(mydf3->wbytes() + kEntries, doc.data(), n);
    std::memcpy(mydf3->wbytes() + kMonth12, doc.data(), n);
  }
  exercise(*mydf3, text);
  // And as the reader leaves an accepted document.
  const fuzzcheck::Verdict verdict = fuzzcheck::documentverdict(doc);
  const bool taken = CXM::takedocbytes(*mydf3, doc, true);
  fuzzcheck::takenasdue(taken, verdict);
  if (taken) {
    fuzzcheck::readasgiven(*mydf3, doc);
    fuzzcheck::documentholds(*mydf3);
    fuzzcheck::textsreadasstored(*mydf3);
    exercise(*mydf3, text);
  }
  return 0;
}
