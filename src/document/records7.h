// The version-7 document record and its sub-records, read only when an old
// document is converted.  Byte buffers of their exact file size, every number
// little-endian, texts in fixed-width Mac Roman fields, like records.h.
#pragma once

#include <cstdint>
#include <string>

#include "document/records.h"

namespace vz {

// One version-7 entry, 93 bytes.
#define VZ_ENTRY7_FIELDS(X) \
  X(I32, theday, 0)              \
  X(I32, thetype, 4)             \
  X(TEXT, thecomment, 8, 50)     \
  X(TEXT, checknum, 58, 10)      \
  X(I32, theaccount, 68)         \
  X(I32, theamount, 72)          \
  X(I32, thetax1amount, 76)      \
  X(I32, thetax2amount, 80)      \
  X(I32, item7expansionint1, 84) \
  X(I32, item7expansionint2, 88) \
  X(U8, item7expansionbyte1, 92)

// S supplies the bytes and the inherited constructors, so one field list serves both RecordValue
// and RecordRef below.
template <class S>
class Entry7Fields : public S {
 public:
  using S::S;
  // The fields are packed without padding: checknum starts at 8 + 50 = 58 and theaccount at 58 +
  // 10 = 68. The offsets follow the old files, so a changed width or offset would misread every
  // later field.
  VZ_ENTRY7_FIELDS(VZ_FIELD)
};
using ONEENTRY7 = RecordValue<Entry7Fields, 93>;
using ONEENTRY7Ref = RecordRef<Entry7Fields, 93>;
// The size comes from the alias above, so this must follow it. The last field is one byte at 92,
// which ends the record at 93.
VZ_CHECK_LAYOUT(kEntry7Layout, VZ_ENTRY7_FIELDS, ONEENTRY7::kSize);

// One version-7 invoice template, 1,986 bytes: ten description lines where
// the current template has thirteen.
#define VZ_INVOICE7_FIELDS(X) \
  X(I32, inv_expansion1, 0)               \
  X(I32, inv_expansion2, 4)               \
  X(I32, inv_expansion3, 8)               \
  X(I32, inv_expansion4, 12)              \
  X(TEXT, invoicenumber, 16, 15)          \
  X(TEXT, invoicedate, 31, 23)            \
  X(TEXT, customernumber, 54, 15)         \
  X(TEXT, billto1, 69, 39)                \
  X(TEXT, billto2, 108, 39)               \
  X(TEXT, billto3, 147, 39)               \
  X(TEXT, billto4, 186, 39)               \
  X(TEXT, shipto1, 225, 39)               \
  X(TEXT, shipto2, 264, 39)               \
  X(TEXT, shipto3, 303, 39)               \
  X(TEXT, shipto4, 342, 39)               \
  X(TEXT, salesman, 381, 15)              \
  X(TEXT, shippedvia, 396, 15)            \
  X(TEXT, terms, 411, 31)                 \
  X(TEXT_ARR, line, 442, 79, 10)          \
  X(TEXT_ARR, linetotals, 1232, 15, 10)   \
  X(TEXT, totalline, 1382, 79)            \
  X(TEXT, totallinetotal, 1461, 15)       \
  X(TEXT, p_docname, 1476, 31)            \
  X(TEXT, p_datename, 1507, 31)           \
  X(TEXT, p_invoicenumbername, 1538, 31)  \
  X(TEXT, p_customernumbername, 1569, 31) \
  X(TEXT, p_billtoname, 1600, 31)         \
  X(TEXT, p_shiptoname, 1631, 31)         \
  X(TEXT, p_salesmanname, 1662, 31)       \
  X(TEXT, p_shippedvianame, 1693, 31)     \
  X(TEXT, p_termsname, 1724, 31)          \
  X(TEXT, p_descriptionname, 1755, 31)    \
  X(TEXT, inv7_expansion, 1786, 200)

// Fifty of these lie in the document from byte 359792. 50 * 1986 = 99300 bytes bring it to 459092,
// where backupcount starts.
template <class S>
class Invoice7Fields : public S {
 public:
  using S::S;
  VZ_INVOICE7_FIELDS(VZ_FIELD)
};
using OneInvoiceType7 = RecordValue<Invoice7Fields, 1986>;
using OneInvoiceType7Ref = RecordRef<Invoice7Fields, 1986>;
// inv7_expansion fills the record to its end: 1786 + 200 = 1986.
VZ_CHECK_LAYOUT(kInvoice7Layout, VZ_INVOICE7_FIELDS, OneInvoiceType7::kSize);

// One row of the version-7 mileage log, 29 bytes.  Never converted.
#define VZ_MILEAGE7_FIELDS(X) \
  X(I32, mileage7int, 0)        \
  X(TEXT, mileage7bytes, 4, 25)

// Though its rows are not converted, their size still matters: 372 rows of 29 bytes from 459116
// end at 469904, where complogofilename starts.
template <class S>
class Mileage7Fields : public S {
 public:
  using S::S;
  VZ_MILEAGE7_FIELDS(VZ_FIELD)
};
using ONEMILEAGE7 = RecordValue<Mileage7Fields, 29>;
using ONEMILEAGE7Ref = RecordRef<Mileage7Fields, 29>;
// 4 + 25 = 29, so the two fields leave no gap.
VZ_CHECK_LAYOUT(kMileage7Layout, VZ_MILEAGE7_FIELDS, ONEMILEAGE7::kSize);

// The version-7 document, 500,000 bytes: 310 entry slots per month, 103
// account slots.
#define VZ_DOCUMENT7_FIELDS(X) \
  X(I32, dfversion, 0)                                 \
  X(I32, fiscalstartmonth, 4)                          \
  X(BOOL, taxincluded, 8)                              \
  X(F64, thetax1rate, 9)                               \
  X(F64, thetax2rate, 17)                              \
  X(TEXT, thetax1name, 25, 3)                          \
  X(TEXT, thetax2name, 28, 3)                          \
  X(F64, df7expansiondouble1, 31)                      \
  X(F64, df7expansiondouble2, 39)                      \
  X(I32, df7expansionint1, 47)                         \
  X(I32, df7expansionint2, 51)                         \
  X(I32, fiscalyear, 55)                               \
  X(TEXT, compname, 59, 47)                            \
  X(TEXT, addressline1, 106, 47)                       \
  X(TEXT, addressline2, 153, 47)                       \
  X(TEXT, addressline3, 200, 47)                       \
  X(TEXT, telephoneline, 247, 47)                      \
  X(TEXT, emailline, 294, 47)                          \
  X(TEXT, websiteline, 341, 47)                        \
  X(TEXT_ARR, acctnames, 388, 21, 103)                 \
  X(I32_ARR, currtotals, 2551, 1236)                   \
  X(I32_ARR, thebudget, 7495, 103)                     \
  X(I32_ARR, expansion5, 7907, 103)                    \
  X(TEXT_ARR, oldcomments, 8319, 50, 100)              \
  X(I32, numoldcomments, 13319)                        \
  X(BOOL, freezecomments, 13323)                       \
  X(TEXT_ARR, oldpaymenttypes, 13324, 10, 50)          \
  X(I32, numoldpaymenttypes, 13824)                    \
  X(RECORD_ARR, stuff, ONEENTRY7, 13828, 3720)         \
  X(I32, numinvoices, 359788)                          \
  X(RECORD_ARR, invoices, OneInvoiceType7, 359792, 50) \
  X(I32, backupcount, 459092)                          \
  X(I32, lastbackupjday, 459096)                       \
  X(I32, df7expansionint3, 459100)                     \
  X(I32, df7expansionint4, 459104)                     \
  X(F64, df7expansiondouble3, 459108)                  \
  X(RECORD_ARR, mileage, ONEMILEAGE7, 459116, 372)     \
  X(TEXT, complogofilename, 469904, 32)                \
  X(I32, lastinvoicenumber, 469936)                    \
  X(TEXT, df7expansionbytes, 469940, 30060)

// The entry, invoice and mileage types must be declared before this class, because its field list
// names them as array elements.
class BigDataFork7 : public HeapBytes<500000> {
 public:
  static constexpr int32_t kVersion = 700;
  // Twelve months of 310 slots make the 3720 entries of `stuff`. The field list states that count
  // itself, so the two must agree.
  static constexpr int64_t kSlotsPerMonth = 310;
  // This is the count of acctnames, thebudget and expansion5; currtotals holds 12 * 103 = 1236
  // numbers. The list repeats these figures as literals.
  static constexpr int64_t kAccounts = 103;

  // The length is passed explicitly, so zero bytes do not end the copy and the string is always
  // kSize long. Given back to setStringValue, it fills the record exactly.
  std::string StringValue() const { return std::string(reinterpret_cast<const char*>(cbytes()), kSize); }
  // Takes at most kSize bytes; the rest of the record is filled with 0x00.
  void setStringValue(std::string_view s) { bytes::putText(wbytes(), kSize, s); }
  // Compares raw bytes, expansion fields and unused slots included. Two documents with the same
  // visible content can therefore differ, and so do 0.0 and -0.0 in a rate.
  bool operator==(const BigDataFork7& o) const { return std::memcmp(cbytes(), o.cbytes(), kSize) == 0; }

  // Numbers fall on unaligned offsets, such as thetax1rate at 9 after the one-byte taxincluded at
  // 8, so a plain struct could not be laid over these bytes. Entry 310 of `stuff`, counted from 0,
  // starts at 13828 + 310 * 93 = 42658.
  VZ_DOCUMENT7_FIELDS(VZ_FIELD)
};
// df7expansionbytes takes up the remainder: 469940 + 30060 = 500000.
VZ_CHECK_LAYOUT(kDocument7Layout, VZ_DOCUMENT7_FIELDS, BigDataFork7::kSize);

}  // namespace vz
