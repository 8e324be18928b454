// The viewer takes any document the reader accepts, and the search and its
// lines must hold up for any bytes at all: days, accounts, fiscal start
// month and year, texts and amounts as a damaged file leaves them.  The
// reader must take the document exactly when it must (recordverdict) and
// make of it the given bytes with the repair's mends (readasgiven), which
// read through the record's accessors as its bytes hold them; and the
// viewer's search in an accepted document finds what a search by hand finds
// (searchedbyhand), row by row.
//
// The first bytes are the search text (byte 0 its length, up to 10), the
// rest the document: whole, or patches over a blank one when its first byte
// is 0xFF (patch.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "document/cxm.h"
#include "document/docfile.h"
#include "invariants.h"
#include "patch.h"
#include "search/reportlines.h"
#include "search/search.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;

// The day number of a date (1 January 1960 is day 1).
int64_t daynumber(int64_t year, int64_t month, int64_t day) {
  int64_t n = day;
  for (int64_t y = 1960; y < year; ++y) n += fuzzcheck::daysincalendarmonth(2, y) == 29 ? 366 : 365;
  for (int64_t m = 1; m < month; ++m) n += fuzzcheck::daysincalendarmonth(m, year);
  return n;
}

// Whether `text` holds `part`, ASCII letters of either case alike.
bool holdsnocase(std::string_view text, std::string_view part) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  for (size_t at = 0; at + part.size() <= text.size(); ++at) {
    size_t k = 0;
    while (k < part.size() && lower(text[at + k]) == lower(part[k])) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

// The viewer's search for `text` in the accepted record df, against one done
// here: every used entry, month by month and slot by slot, whose comment or
// payment type holds the text (any entry for none), ordered by date and, on
// one day, by account, each row its entry's day, type, texts, account and
// amounts with the calendar month, year and day number of its date; then the
// total row, the income accounts' sums less the expense accounts'.  Only
// for a text of printable ASCII, whose letters' cases need no table.
void searchedbyhand(const vz::BigDataFork& df, std::string_view text) {
  for (char c : text)
    if (c < 0x20 || c > 0x7E) return;
  using namespace fuzzlayout;
  const uint8_t* p = df.cbytes();
  const int64_t start = i32(p, kFiscalStart), year = i32(p, kFiscalYear);
  std::vector<CXM::REPORTENTRY> want;
  int64_t net[3] = {};
  for (int64_t m = 1; m <= 12; ++m) {
    const int64_t calendar = (start + m - 1) % 12 + 1;
    const int64_t y = start + m > 12 || start == 0 ? year : year - 1;
    const int64_t before = daynumber(y, calendar, 0);
    for (int64_t i = 0; i < 1000; ++i) {
      const uint8_t* e = p + entryat(m, i);
      if (i32(e, kType) == 0) continue;
      const std::string_view comment = fuzzlayout::text(e, kComment, 50), payment = fuzzlayout::text(e, kPayment, 10);
      if (!holdsnocase(comment, text) && !holdsnocase(payment, text)) continue;
      CXM::REPORTENTRY r;
      r.theday = i32(e, kDay);
      r.thetype = i32(e, kType);
      r.thecomment = comment;
      r.checknum = payment;
      r.theaccount = i32(e, kAccount);
      r.theamount = i32(e, kAmount);
      r.thetax1amount = i32(e, kTax1);
      r.thetax2amount = i32(e, kTax2);
      r.themonth = int32_t(calendar);
      r.theyear = int32_t(y);
      r.thejday = int32_t(before + r.theday);
      const int64_t money[3] = {r.theamount, r.thetax1amount, r.thetax2amount};
      for (int k = 0; k < 3; ++k) {
        if (fuzzcheck::incomeslot(r.theaccount)) net[k] += money[k];
        if (fuzzcheck::expenseslot(r.theaccount)) net[k] -= money[k];
      }
      want.push_back(std::move(r));
    }
  }
  std::stable_sort(want.begin(), want.end(), [](const CXM::REPORTENTRY& a, const CXM::REPORTENTRY& b) {
    return a.thejday != b.thejday ? a.thejday < b.thejday : a.theaccount < b.theaccount;
  });
  const CXM::SearchReport got = CXM::perusesearch(df, text);
  check(got.numfound == int64_t(want.size()) && got.repentries.size() == want.size() + 1);
  for (size_t k = 0; k < want.size(); ++k) {
    const CXM::REPORTENTRY &a = got.repentries[k], &b = want[k];
    check(a.theday == b.theday && a.thetype == b.thetype && a.thecomment == b.thecomment && a.checknum == b.checknum);
    check(a.theaccount == b.theaccount && a.theamount == b.theamount && a.thetax1amount == b.thetax1amount &&
          a.thetax2amount == b.thetax2amount);
    check(a.themonth == b.themonth && a.theyear == b.theyear && a.thejday == b.thejday);
  }
  const CXM::REPORTENTRY& total = got.repentries.back();
  check(total.theamount == net[0] && total.thetax1amount == net[1] && total.thetax2amount == net[2]);
}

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
    searchedbyhand(*mydf3, text);
    exercise(*mydf3, text);
  }
  return 0;
}
