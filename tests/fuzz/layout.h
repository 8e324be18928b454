// Where the fields of the document lie, written out here by hand from the
// file format rather than taken from the record's own field lists, so that
// the fuzz targets read the bytes their own way: a field list that moved a
// field, or a reader that reads one a byte off, disagrees with this one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace fuzzlayout {

// A run of `count` text fields of `width` bytes each, one after the other.
struct Texts {
  size_t offset, width;
  int64_t count;
};

// Little-endian numbers at a byte offset.
inline int32_t i32(const uint8_t* p, size_t at) {
  return int32_t(uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 |
                 uint32_t(p[at + 3]) << 24);
}
inline uint32_t u32(const uint8_t* p, size_t at) { return uint32_t(i32(p, at)); }
inline double f64(const uint8_t* p, size_t at) {
  uint64_t bits = 0;
  for (size_t k = 0; k < 8; ++k) bits |= uint64_t(p[at + k]) << (8 * k);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
inline void puti32(uint8_t* p, size_t at, int32_t v) {
  for (size_t k = 0; k < 4; ++k) p[at + k] = uint8_t(uint32_t(v) >> (8 * k));
}
inline void putf64(uint8_t* p, size_t at, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (size_t k = 0; k < 8; ++k) p[at + k] = uint8_t(bits >> (8 * k));
}
// A text field's text: its bytes up to the first 0 or the field's end.
inline std::string_view text(const uint8_t* p, size_t at, size_t width) {
  const auto* s = reinterpret_cast<const char*>(p + at);
  size_t n = 0;
  while (n < width && s[n] != 0) ++n;
  return {s, n};
}

// --- The document, 1,600,000 bytes -------------------------------------------
inline constexpr size_t kRecord = 1600000;
inline constexpr size_t kVersion = 0, kFiscalStart = 4, kTax1Rate = 9, kTax2Rate = 17, kFiscalYear = 33;
inline constexpr size_t kAcctNames = 84;  // 108 texts of 21 bytes
inline constexpr size_t kTotals = 2352, kBudgets = 7536;  // 1,296 and 108 numbers
inline constexpr size_t kRemembered = 7968, kNumRemembered = 17968;  // 100 entries
inline constexpr size_t kNumPayments = 18477;
inline constexpr size_t kEntries = 18481;  // 12 months of 1,000 entries
inline constexpr size_t kNumInvoices = 1218481, kBackChoice = 1218493;
inline constexpr size_t kInvoices = 1218903;  // 50 invoices
inline constexpr size_t kNumChecks = 1368903, kChecks = 1368907;  // 50 checks
inline constexpr size_t kBackupCount = 1418907, kBackupDay = 1418911, kUnit = 1418915;
inline constexpr size_t kRates = 1418919;          // 3 kinds x 12 months of doubles
inline constexpr size_t kMonthDistances = 1419207;  // 3 kinds x 12 months
inline constexpr size_t kDistancesToDate = 1419351;  // 3 kinds x 12 months
inline constexpr size_t kMileage = 1419495;          // 372 days
inline constexpr size_t kLastSavedMonth = 1453783, kLock = 1453791;
inline constexpr size_t kTax1Totals = 1453792, kTax2Totals = 1458976;
inline constexpr size_t kNotes = 1464160;  // 12 texts of 4,096 bytes, several lines each
inline constexpr size_t kPercentages = 1513312;  // 108 doubles

// The boolean bytes (the last is the Locked Mode mark) and the colours.
inline constexpr size_t kBooleans[] = {8, 31, 32, 17972, 17973, 17974, 17975, 17976, 1218497, 1453791};
inline constexpr Texts kColours[] = {{1218489, 4, 1}, {1218577, 4, 11}, {1453719, 4, 12}};

// The document's own one-line texts: the tax names, the company name, the
// account names, the remembered payment types, the picture's file name, the
// company name and block on invoices.
inline constexpr Texts kDocumentTexts[] = {{25, 3, 2},      {37, 47, 1},      {84, 21, 108},
                                           {17977, 10, 50}, {1218498, 32, 1}, {1218530, 47, 1},
                                           {1218621, 47, 6}};

// --- An entry, 100 bytes -------------------------------------------------------
inline constexpr size_t kEntrySize = 100;
inline constexpr size_t kDay = 0, kType = 4, kComment = 8, kPayment = 58, kAccount = 68, kAmount = 72,
                        kTax1 = 76, kTax2 = 80, kCheckMark = 84;
inline constexpr Texts kEntryTexts[] = {{8, 50, 1}, {58, 10, 1}, {95, 5, 1}};
// The index of entry i of month m among the record's 12,000, and where it lies.
inline constexpr int64_t entryindex(int64_t month, int64_t i) { return (month - 1) * 1000 + i; }
inline constexpr size_t entryat(int64_t month, int64_t i) {
  return kEntries + size_t(entryindex(month, i)) * kEntrySize;
}

// --- A day of the mileage log, 92 bytes: three distances, then texts --------
inline constexpr size_t kDaySize = 92;
inline constexpr Texts kMileageTexts[] = {{12, 50, 1}, {62, 30, 1}};

// --- A saved invoice, 3,000 bytes, and a saved check, 1,000 bytes -----------
inline constexpr size_t kInvoiceSize = 3000, kCheckSize = 1000;
inline constexpr Texts kInvoiceTexts[] = {
    {16, 15, 1},   {31, 23, 1},  {54, 15, 1},   {69, 39, 8},    {381, 15, 2},   {411, 31, 1},
    {442, 79, 13}, {1469, 15, 13}, {1664, 79, 1}, {1743, 15, 1}, {1758, 31, 10}, {2068, 932, 1}};
inline constexpr size_t kAddressLines = 62;  // the check's boolean byte
inline constexpr Texts kCheckTexts[] = {{0, 23, 1}, {23, 39, 1}, {63, 39, 5}, {258, 15, 1}, {290, 710, 1}};

// --- The version-7 document, 500,000 bytes -----------------------------------
namespace v7 {
inline constexpr size_t kRecord = 500000;
inline constexpr size_t kVersion = 0, kFiscalStart = 4, kTaxIncluded = 8, kTax1Rate = 9, kTax2Rate = 17;
inline constexpr size_t kTax1Name = 25, kTax2Name = 28, kFiscalYear = 55, kCompName = 59;
inline constexpr size_t kAddressLines = 106;  // six texts of 47 bytes: three address lines,
                                              // the telephone, e-mail and web lines
inline constexpr size_t kAcctNames = 388, kBudgets = 7495;  // 103 each
inline constexpr size_t kComments = 8319, kNumComments = 13319, kFreezeComments = 13323;  // 100 of 50 bytes
inline constexpr size_t kPayments = 13324, kNumPayments = 13824;                         // 50 of 10 bytes
inline constexpr size_t kEntries = 13828, kEntrySize = 93, kSlots = 310;
inline constexpr size_t kNumInvoices = 359788, kInvoices = 359792, kInvoiceSize = 1986;  // 50 invoices
inline constexpr size_t kBackupCount = 459092, kBackupDay = 459096;
inline constexpr size_t kLogoName = 469904, kLastInvoiceNumber = 469936;
inline constexpr size_t entryat(int64_t month, int64_t i) {
  return kEntries + (size_t(month - 1) * kSlots + size_t(i)) * kEntrySize;
}
// A version-7 invoice's texts and where each lies in a current invoice: the
// same fields up to the terms, then ten lines and their totals (of the
// current thirteen), the total line and its total, and the ten field names.
struct Moved {
  size_t from, to, width;
  int64_t count;
};
inline constexpr Moved kInvoiceTexts[] = {{16, 16, 15, 1},    {31, 31, 23, 1},     {54, 54, 15, 1},
                                          {69, 69, 39, 8},    {381, 381, 15, 2},   {411, 411, 31, 1},
                                          {442, 442, 79, 10}, {1232, 1469, 15, 10}, {1382, 1664, 79, 1},
                                          {1461, 1743, 15, 1}, {1476, 1758, 31, 10}};
}  // namespace v7

}  // namespace fuzzlayout
