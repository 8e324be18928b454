// The version-7 reader and the field-by-field copy into a current record
// must take any bytes without crashing or reaching outside an array.  The
// reader takes a file of 500,000 bytes or more whose version is 700, and
// then holds its first 500,000 bytes, each field where the file has it
// (read here by hand at the version-7 offsets); it refuses every other file
// and leaves its record alone.  The converted record must be refused exactly
// when the old one holds what no version's writer produces (oldverdict):
// an ordinary version-7 file is always converted.  A converted record holds
// what every document holds, and its entries are the old ones, month by
// month in their order: day, type, comment and payment type (on one line),
// account, amount and taxes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "convert/convert.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/monthsums.h"
#include "document/olddocfile.h"
#include "invariants.h"
#include "scratch.h"
#include "storedtext.h"
#include "support/module_setup.h"

namespace {

using fuzzcheck::check;

constexpr size_t kOldSize = 500000;
constexpr size_t kOldEntries = 13828, kOldEntrySize = 93, kOldSlotsPerMonth = 310;

// A little-endian 32-bit number of the old record at `at`.
int32_t le32(std::string_view record, size_t at) {
  return fuzzlayout::i32(reinterpret_cast<const uint8_t*>(record.data()), at);
}

// A text field of the old record: up to its first 0 byte.
std::string oldtext(std::string_view record, size_t at, size_t width) {
  const std::string_view field = record.substr(at, width);
  return std::string(field.substr(0, field.find('\0')));
}

// A text as a one-line field of the current record stores it, cut to the
// field's width.
std::string asoneline(std::string_view text, size_t width) { return fuzzcheck::onelinebytes(text).substr(0, width); }

// Whether the converter must write the old record: a fiscal year the
// calendar dates, tax rates 0..1, and used entries within what every writer
// keeps (type 1 or 2, day 1..31, slot 0..107, money within +-999,999.99) that
// add up, month by month, to totals that fit the new record.  Nothing else
// of an old record is a reason to refuse it.
fuzzcheck::Verdict oldverdict(std::string_view record) {
  const auto* p = reinterpret_cast<const uint8_t*>(record.data());
  using fuzzlayout::f64, fuzzlayout::i32;
  if (i32(p, 4) < 0 || i32(p, 4) > 11 || !fuzzcheck::dated(i32(p, 4), i32(p, 55))) return fuzzcheck::Verdict::Refused;
  for (size_t at : {size_t(9), size_t(17)})
    if (!(f64(p, at) >= 0.0 && f64(p, at) <= 1.0)) return fuzzcheck::Verdict::Refused;
  for (int64_t m = 1; m <= 12; ++m) {
    const uint8_t* month = p + kOldEntries + size_t(m - 1) * kOldSlotsPerMonth * kOldEntrySize;
    for (size_t i = 0; i < kOldSlotsPerMonth; ++i) {
      const uint8_t* e = month + i * kOldEntrySize;
      if (i32(e, 4) != 0 && !fuzzcheck::entryvalueswithinbounds(e)) return fuzzcheck::Verdict::Refused;
    }
    if (!fuzzcheck::tablesfit(fuzzcheck::tablesof(month, kOldSlotsPerMonth, kOldEntrySize))) return fuzzcheck::Verdict::Refused;
  }
  return fuzzcheck::Verdict::Taken;
}

// The old record's fields as its reader gives them, against its bytes.
void readholds(const vz::BigDataFork7& old, std::string_view record) {
  check(std::memcmp(old.cbytes(), record.data(), kOldSize) == 0);
  check(old.dfversion() == le32(record, 0) && old.fiscalstartmonth() == le32(record, 4));
  check(old.fiscalyear() == le32(record, 55));
  check(old.compname() == oldtext(record, 59, 47));
  check(old.thetax1name() == oldtext(record, 25, 3) && old.thetax2name() == oldtext(record, 28, 3));
  check(old.acctnames(102) == oldtext(record, 388 + 102 * 21, 21));
  check(old.thebudget(102) == le32(record, 7495 + 102 * 4));
  check(old.numoldcomments() == le32(record, 13319) && old.numoldpaymenttypes() == le32(record, 13824));
  check(old.numinvoices() == le32(record, 359788) && old.backupcount() == le32(record, 459092));
  check(old.lastinvoicenumber() == le32(record, 469936));
  check(old.complogofilename() == oldtext(record, 469904, 32));
  for (int64_t i = 0; i < 3720; ++i) {
    const vz::ONEENTRY7 e = old.stuff(i);
    const size_t at = kOldEntries + size_t(i) * kOldEntrySize;
    check(e.theday() == le32(record, at) && e.thetype() == le32(record, at + 4));
    check(e.thecomment() == oldtext(record, at + 8, 50) && e.checknum() == oldtext(record, at + 58, 10));
    check(e.theaccount() == le32(record, at + 68) && e.theamount() == le32(record, at + 72));
    check(e.thetax1amount() == le32(record, at + 76) && e.thetax2amount() == le32(record, at + 80));
  }
}

// The converted record's entries are the old record's used ones, closed up
// in their order; its year, company and tax names are the old ones.
void convertedholds(const vz::BigDataFork& df, std::string_view record) {
  check(df.fiscalyear() == le32(record, 55) && df.fiscalstartmonth() == le32(record, 4));
  check(df.compname() == asoneline(oldtext(record, 59, 47), 47));
  check(df.thetax1name() == asoneline(oldtext(record, 25, 3), 3));
  check(std::memcmp(df.cbytes() + 9, record.data() + 9, 16) == 0);  // both tax rates, bit for bit
  for (int64_t a = 0; a <= 101; ++a) check(df.acctnames(a) == asoneline(oldtext(record, 388 + size_t(a) * 21, 21), 21));
  for (int64_t m = 1; m <= 12; ++m) {
    int64_t k = 0;
    for (size_t i = 0; i < kOldSlotsPerMonth; ++i) {
      const size_t at = kOldEntries + (size_t(m - 1) * kOldSlotsPerMonth + i) * kOldEntrySize;
      if (le32(record, at + 4) == 0) continue;
      const vz::ONEENTRY e = df.stuff(CXM::getstuffindex(m, k++));
      check(e.theday() == le32(record, at) && e.thetype() == le32(record, at + 4));
      check(e.thecomment() == asoneline(oldtext(record, at + 8, 50), 50));
      check(e.checknum() == asoneline(oldtext(record, at + 58, 10), 10));
      check(e.theaccount() == le32(record, at + 68) && e.theamount() == le32(record, at + 72));
      check(e.thetax1amount() == le32(record, at + 76) && e.thetax2amount() == le32(record, at + 80));
      check(!e.thecheckmark());
    }
    for (; k < CXM::kMonthCapacity; ++k) check(df.stuff(CXM::getstuffindex(m, k)).thetype() == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static fuzzscratch::MemoryFile file;
  file.hold(bytes);
  static auto old = std::make_unique<vz::BigDataFork7>();
  static auto df = std::make_unique<vz::BigDataFork>();
  // The record as the bytes give it: the first 500,000, any missing ones 0
  // (one buffer for every run, as for the records).
  static std::string record;
  record.assign(bytes.substr(0, kOldSize));
  record.resize(kOldSize, '\0');

  static vz::BigDataFork7 unread;
  unread = *old;
  const bool taken = CXM::readdocfile7(*old, file.path());
  check(taken == (size >= kOldSize && le32(record, 0) == 700));
  if (taken) readholds(*old, record);
  if (size < kOldSize) check(*old == unread);

  // The copy sees the fuzzed bytes as a whole record of the right version.
  old->setStringValue(bytes);
  old->setdfversion(700);
  record.replace(0, 4, "\xBC\x02\x00\x00", 4);
  readholds(*old, record);
  CXM::initadf(*df);
  CXM::copydf7(*old, *df);
  // What the converter goes on to write holds what every document holds.
  const bool refused = CXM::refusedamaged(*df, "old.cx7").has_value();
  fuzzcheck::takenasdue(!refused, oldverdict(record));
  if (refused) return 0;
  (void)CXM::setfiguresfromentries(*df);
  CXM::repairdocument(*df);
  fuzzcheck::documentholds(*df);
  convertedholds(*df, record);
  return 0;
}
