// The version-7 reader and the converter must take any bytes without
// crashing or reaching outside an array.  The reader takes a file of
// 500,000 bytes or more whose version is 700, and then holds its first
// 500,000 bytes, each field where the file has it (read here by hand at the
// version-7 offsets); it refuses every other file and leaves its record
// alone.  Then File > Convert runs whole on the bytes taken as a version-7
// record (cut or filled to its length, its version 700), from a file in
// memory to a document in the run's scratch folder: the converted record
// must be refused, with nothing written, exactly when the old one holds
// what no version's writer produces (oldverdict); otherwise the file it
// writes is, byte for byte, the record worked out here: a new document with
// every field the old record carries copied by hand from the version-7
// offsets (the year, the taxes, the company and its address lines, the
// account names and budgets, the remembered comments and payment types, the
// entries closed up month by month, the invoices, the backup fields, the
// logo's name and the last invoice number; each text as its field's set
// stores it), with the repair's mends, the figures its entries make and the
// last month saved; and it reads through the record's accessors as its
// bytes hold it.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "convert/convert.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/monthsums.h"
#include "document/olddocfile.h"
#include "invariants.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "scratch.h"
#include "storedtext.h"
#include "support/fakes.h"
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

// A fresh document, as the converter starts from.
const std::string& newdocument() {
  static const std::string bytes = [] {
    vz::BigDataFork df;
    CXM::initadf(df);
    return df.StringValue();
  }();
  return bytes;
}

// The version-7 record `old` carried into a fresh document by hand, before
// the repair: each text as a one-line field's set stores it, the counts held
// to their lists, the used entries closed up in their order.
std::string_view copiedbyhand(std::string_view record) {
  namespace v7 = fuzzlayout::v7;
  using namespace fuzzlayout;
  static std::string doc;
  doc = newdocument();
  auto* p = reinterpret_cast<uint8_t*>(doc.data());
  const auto* o = reinterpret_cast<const uint8_t*>(record.data());
  const auto settext = [&](size_t to, size_t from, size_t width) {
    const std::string t = asoneline(oldtext(record, from, width), width);
    std::memset(p + to, 0, width);
    std::memcpy(p + to, t.data(), t.size());
  };
  const auto setcount = [&](size_t to, size_t from, int64_t most) {
    puti32(p, to, int32_t(fuzzcheck::clamped(i32(o, from), 0, most)));
  };
  puti32(p, kFiscalStart, i32(o, v7::kFiscalStart));
  p[8] = o[v7::kTaxIncluded] == 1;
  std::memcpy(p + kTax1Rate, o + v7::kTax1Rate, 16);  // both rates, bit for bit
  settext(25, v7::kTax1Name, 3);
  settext(28, v7::kTax2Name, 3);
  puti32(p, kFiscalYear, i32(o, v7::kFiscalYear));
  settext(37, v7::kCompName, 47);
  settext(1218530, v7::kCompName, 47);  // the company on invoices
  for (size_t k = 0; k < 6; ++k) settext(1218621 + 47 * k, v7::kAddressLines + 47 * k, 47);
  for (size_t a = 0; a <= 101; ++a) settext(kAcctNames + 21 * a, v7::kAcctNames + 21 * a, 21);
  for (size_t a = 0; a <= 102; ++a) puti32(p, kBudgets + 4 * a, i32(o, v7::kBudgets + 4 * a));
  for (size_t i = 0; i < 100; ++i) settext(kRemembered + kEntrySize * i + kComment, v7::kComments + 50 * i, 50);
  setcount(kNumRemembered, v7::kNumComments, 100);
  p[17972] = o[v7::kFreezeComments] == 1;
  for (size_t i = 0; i < 50; ++i) settext(17977 + 10 * i, v7::kPayments + 10 * i, 10);
  setcount(kNumPayments, v7::kNumPayments, 50);
  for (int64_t m = 1; m <= 12; ++m) {
    int64_t k = 0;
    for (int64_t i = 0; i < int64_t(v7::kSlots); ++i) {
      const size_t from = v7::entryat(m, i);
      if (i32(o, from + kType) == 0) continue;
      const size_t to = entryat(m, k++);
      for (size_t at : {kDay, kType, kAccount, kAmount, kTax1, kTax2}) puti32(p, to + at, i32(o, from + at));
      settext(to + kComment, from + kComment, 50);
      settext(to + kPayment, from + kPayment, 10);
    }
  }
  setcount(kNumInvoices, v7::kNumInvoices, 50);
  for (size_t i = 0; i < 50; ++i)
    for (const v7::Moved& t : v7::kInvoiceTexts)
      for (size_t k = 0; k < size_t(t.count); ++k)
        settext(kInvoices + kInvoiceSize * i + t.to + t.width * k, v7::kInvoices + v7::kInvoiceSize * i + t.from + t.width * k,
                t.width);
  puti32(p, kBackupCount, i32(o, v7::kBackupCount));
  puti32(p, kBackupDay, i32(o, v7::kBackupDay));
  settext(1218498, v7::kLogoName, 32);
  puti32(p, 1218485, i32(o, v7::kLastInvoiceNumber));
  return doc;
}

// Where the converter is told to write, and the path it reads the old file
// from, as the file dialogs answer them.
const std::string& convertedpath() {
  static const std::string path = fuzzscratch::folder() + "/converted.cx10";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fixtures::startmodule(), true);
  (void)ready;
  // The converter's dialogs are answered here, its messages counted.
  static fakes::FakePlatform* platform = new fakes::FakePlatform(fakes::FakePlatform::Views::Null);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static fuzzscratch::MemoryFile file;
  file.hold(bytes);
  static auto old = std::make_unique<vz::BigDataFork7>();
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

  // The converter sees the fuzzed bytes as a whole record of the right
  // version.
  record.replace(0, 4, "\xBC\x02\x00\x00", 4);
  file.hold(record);
  // As after the program's start: no document's file known (the
  // converter's save leaves the file it wrote known, and that file is
  // removed here before the next run writes it anew).
  platform::documentFile().close();
  ::unlink(convertedpath().c_str());
  platform->files.answers = {file.path(), convertedpath()};
  platform->dialogs.messages.clear();
  CXM::convertZOR7DocToZOR10();
  const std::string& written = fuzzscratch::filebytes(convertedpath());
  const fuzzcheck::Verdict verdict = oldverdict(record);
  check(written.empty() == (verdict == fuzzcheck::Verdict::Refused));
  // Asked for the new file's place only when the record was taken.
  check(platform->files.answers.size() == (written.empty() ? 1 : 0));
  platform->files.answers.clear();
  // A refusal, or what was set right and the success, each said.
  check(!platform->dialogs.messages.empty());
  platform->dialogs.messages.clear();
  platform->dialogs.messages.shrink_to_fit();
  if (written.empty()) return 0;
  uint8_t* want = fuzzcheck::mendedrecord(copiedbyhand(record));
  fuzzlayout::puti32(want, 1453783, 12);  // every month recomputed, the last one saved
  check(written.size() == fuzzlayout::kRecord);
  fuzzcheck::checksame(reinterpret_cast<const uint8_t*>(written.data()), want, written.size(), "the converted file");
  fuzzcheck::documentholds(CXM::mydf);
  fuzzcheck::textsreadasstored(CXM::mydf);
  return 0;
}
