// A whole month import file through the import command, as File > Import
// Monthly List runs it on a document with a file: any bytes must either be
// refused as a whole, or add entries to the month shown up to its room, the
// month then recomputed and the file on disk the record in memory; or, when
// the month's totals would no longer fit, every line taken back, the record
// and the file as they were.  Which lines are taken, and the entry each
// becomes, byte for byte, is worked out here by reading the file by hand
// (lineread.h): its lines, UTF-8 or else Mac Roman, taken in their order up
// to an empty line, the month's room or the first line that must be
// refused.  The file is one of the import's when its first line begins
// with the number 706 (blanks before it, a '+', "706.000"), and a gross one
// when that number is followed by the word "gross" alone, in any case,
// between blanks or tabs (headerof).  The month exported again (plain or
// gross) must import as the same entries, days and types included.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/cxm.h"
#include "document/defaults.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "ledger/monthfile.h"
#include "ledger/textline.h"
#include "ledger/totals.h"
#include "lineread.h"
#include "scratch.h"
#include "support/fakes.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;
using fuzzcheck::Verdict;

// February 2023 .. January 2024.
constexpr int64_t kFiscalYear = 2024, kStart = 1;

// The document's file, in the run's scratch folder (scratch.h).
const std::string& documentpath() {
  static const std::string path = fuzzscratch::folder() + "/month.cx10";
  return path;
}

// What the document's file holds: the record as its last save wrote it.
vz::BigDataFork& saved() {
  static vz::BigDataFork record;
  return record;
}

fakes::FakePlatform* prepare() {
  fixtures::openblankdocument(kFiscalYear, kStart);
  // The accounts the seeds' year names beside the usual ones, so that every
  // line of its months can be taken.
  CXM::mydf.setacctnames(27, "Software");
  CXM::mydf.setacctnames(90, "Interest from Savings");
  // The import's messages and the save's are counted here, not shown.
  auto* platform = new fakes::FakePlatform(fakes::FakePlatform::Views::Null);
  CXM::thedocfolderitem = documentpath();
  check(CXM::saveeverything() == CXM::Result::Done);
  saved() = CXM::mydf;
  return platform;
}

bool ondiskis(const vz::BigDataFork& df) {
  const std::string& bytes = fuzzscratch::filebytes(documentpath());
  return bytes.size() == vz::BigDataFork::kSize && std::memcmp(bytes.data(), df.cbytes(), bytes.size()) == 0;
}

// `count` entries already in the month, on Office Supplies: of no amount, or
// (`heavy`) of the largest amount each, so that the month's totals lie near
// what their fields hold and a large imported expense overflows them.
void fillmonth(int64_t month, int64_t count, bool heavy) {
  CXM::clearonemonthstuff(CXM::mydf, month);
  for (int64_t i = 0; i < count; ++i) {
    auto e = CXM::mydf.stuff(fuzzlayout::entryindex(month, i));
    e.settheday(1);
    e.setthetype(1);
    e.settheaccount(16);
    e.settheamount(heavy ? fuzzcheck::kLargestAmount : 0);
  }
}

// The header line read by hand: whether it makes a file of the import's
// (unsure where a long run of decimals rounds to 706 or past it), and
// whether a gross one.
struct Header {
  Verdict ours;
  bool gross;
};
Header headerof(std::string_view line) {
  size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return {Verdict::Refused, false};
  const bool negative = line[i] == '-';
  if (line[i] == '-' || line[i] == '+') ++i;
  const auto digits = [&line, &i] {
    const size_t from = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    return line.substr(from, i - from);
  };
  std::string_view whole = digits(), fraction;
  if (i < line.size() && line[i] == '.') {
    ++i;
    fraction = digits();
  }
  whole.remove_prefix(std::min(whole.size(), whole.find_first_not_of('0')));
  const auto all = [](std::string_view s, char c) { return s.find_first_not_of(c) == std::string_view::npos; };
  Verdict ours = Verdict::Refused;
  if (!negative && whole == "706" && all(fraction, '0'))
    ours = Verdict::Taken;
  else if (!negative && ((whole == "706" && all(fraction.substr(0, 12), '0')) ||
                         (whole == "705" && fraction.size() > 12 && all(fraction.substr(0, 12), '9'))))
    ours = Verdict::Unsure;
  // The word after the number's sign, digits and points.
  std::string_view rest = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of("0123456789.")));
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  bool gross = rest.size() == 5;
  for (size_t k = 0; gross && k < 5; ++k) gross = char(rest[k] | 0x20) == "gross"[k];
  return {ours, gross};
}

// The lines of a text file read by hand: a leading byte-order mark left
// out; LF, CR and CRLF end a line; an unended last line counts unless the
// file was cut short.
std::vector<std::string_view> plainlines(std::string_view text, bool cutshort) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size() && !cutshort) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fakes::FakePlatform* platform = prepare();
  if (size < 2) return 0;
  // Byte 0 picks the month; byte 1 how full it is (bits 0..2; 21 entries of
  // the largest amount with bit 5), whether the file was cut short (bit 7)
  // and whether the month is exported again as a gross file (bit 6).
  const int64_t month = 1 + data[0] % 12;
  const bool heavy = data[1] & 0x20;
  const int64_t existing = heavy ? 21 : data[1] % 4 == 0 ? 998 : data[1] % 8;
  const bool cutshort = data[1] & 0x80;
  const bool exportgross = data[1] & 0x40;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

  fillmonth(month, existing, heavy);
  CXM::period = month;
  CXM::numentries = existing;
  static vz::BigDataFork before;
  before = CXM::mydf;

  const CXM::MonthImport taken = CXM::importmonth(bytes, cutshort);
  platform->dialogs.messages.clear();
  // The lines the import must take, read by hand, and how many.
  const std::vector<std::string_view> lines = plainlines(bytes, cutshort);
  if (lines.empty()) {
    check(!taken.formatok);
  } else if (const Header header = headerof(lines[0]); header.ours != Verdict::Unsure) {
    check(taken.formatok == (header.ours == Verdict::Taken));
    if (taken.formatok) check(taken.gross == header.gross);
  }
  std::string_view body = bytes;
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  const bool utf8 = fuzzcheck::isutf8(body);
  std::vector<fuzzcheck::ExpectedEntry> want;
  bool counted = true;  // false: the lines after those wanted may be taken too
  for (size_t j = 1; taken.formatok && j < lines.size() && !lines[j].empty() && existing + want.size() < 1000; ++j) {
    const fuzzcheck::MonthShown shown{fuzzcheck::daysinfiscalmonth(month, kStart, kFiscalYear), before.cbytes(),
                                      existing + int64_t(want.size())};
    const fuzzcheck::ExpectedEntry e = fuzzcheck::readimportline(
        utf8 ? std::string(lines[j]) : fuzzcheck::macromantoutf8(lines[j]), taken.gross, shown);
    if (e.verdict == Verdict::Unsure) counted = false;
    if (e.verdict != Verdict::Taken) break;
    want.push_back(e);
  }
  check(counted ? taken.imported == int64_t(want.size()) : taken.imported >= int64_t(want.size()));
  if (taken.imported < int64_t(want.size())) want.resize(size_t(taken.imported));
  check(taken.imported >= 0 && taken.imported <= 1000 - existing);
  if (!taken.formatok) check(taken.imported == 0);
  check(CXM::period == month);
  if (taken.imported == 0 || taken.saved == CXM::Result::Refused) {
    // Nothing taken, or every line taken back: the record and its file as
    // they were.
    check(CXM::numentries == existing);
    check(CXM::mydf == before);
    check(ondiskis(saved()));
    if (taken.imported == 0) check(taken.saved == CXM::Result::Done);
    return 0;
  }
  // The month recomputed and written: the file holds the record in memory,
  // whose figures for the month are its entries'.
  check(taken.saved == CXM::Result::Done);
  check(CXM::numentries == existing + taken.imported);
  check(fuzzcheck::usedentries(CXM::mydf.cbytes(), month) == CXM::numentries);
  check(ondiskis(CXM::mydf));
  saved() = CXM::mydf;
  check(CXM::mydf.lastsavedmonth() == month);
  fuzzcheck::monthfiguresholds(CXM::mydf.cbytes(), month);

  // Each entry as its line gives it, read by hand.
  for (size_t j = 0; j < want.size(); ++j) {
    const vz::ONEENTRY e = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(month, existing + int64_t(j)));
    check(fuzzcheck::entryasread(e.cbytes(), want[j]));
  }
  for (int64_t i = 0; i < CXM::numentries; ++i) {
    const vz::ONEENTRY e = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(month, i));
    check(e.thecomment() == fuzzlayout::text(e.cbytes(), fuzzlayout::kComment, 50));
    check(e.checknum() == fuzzlayout::text(e.cbytes(), fuzzlayout::kPayment, 10));
  }

  // The month written out and read into another: the same entries.
  CXM::mydf.setshowgross(exportgross);
  const std::string exported = CXM::monthexporttext();
  CXM::mydf.setshowgross(false);
  check(exported.rfind(exportgross ? "706\tgross\n" : "706\n", 0) == 0);
  const int64_t other = month % 12 + 1;
  fillmonth(other, 0, false);
  CXM::period = other;
  CXM::numentries = 0;
  const CXM::MonthImport again = CXM::importmonthtext(exported, false);
  check(again.formatok && again.gross == exportgross);
  check(again.imported == existing + taken.imported);
  for (int64_t i = 0; i < again.imported; ++i) {
    const vz::ONEENTRY a = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(month, i));
    const vz::ONEENTRY b = std::as_const(CXM::mydf).stuff(fuzzlayout::entryindex(other, i));
    const int64_t days = fuzzcheck::daysinfiscalmonth(other, kStart, kFiscalYear);
    check(b.theday() == std::min<int64_t>(a.theday(), days) && b.thetype() == a.thetype());
    check(a.theaccount() == b.theaccount() && a.theamount() == b.theamount());
    check(a.thetax1amount() == b.thetax1amount() && a.thetax2amount() == b.thetax2amount());
    // The texts were stored on one line, without control bytes, and come
    // back as they are; an empty one as a blank.
    for (const auto& [before, after] : {std::pair{a.thecomment(), b.thecomment()},
                                        std::pair{a.checknum(), b.checknum()}}) {
      check(!vz::bytes::hascontrolbyte(before));
      check(after == (before.empty() ? " " : before));
    }
  }
  CXM::period = month;
  return 0;
}
