// The version-7 document record and its sub-records, read only when an old
// document is converted.  Byte buffers of their exact file size, every number
// little-endian, texts in fixed-width Mac Roman fields, like records.h.
#pragma once

#include <cstdint>
#include <string>

#include "document/records.h"

namespace vz {

// One version-7 entry, 93 bytes.
template <class S>
class Entry7Fields : public S {
 public:
  using S::S;
  VZ_I32(theday, 0)
  VZ_I32(thetype, 4)
  VZ_TEXT(thecomment, 8, 50)
  VZ_TEXT(checknum, 58, 10)
  VZ_I32(theaccount, 68)
  VZ_I32(theamount, 72)
  VZ_I32(thetax1amount, 76)
  VZ_I32(thetax2amount, 80)
  VZ_I32(item7expansionint1, 84)
  VZ_I32(item7expansionint2, 88)
  VZ_U8(item7expansionbyte1, 92)
};
using ONEENTRY7 = RecordValue<Entry7Fields, 93>;
using ONEENTRY7Ref = RecordRef<Entry7Fields, 93>;

// One version-7 invoice template, 1,986 bytes: ten description lines where
// the current template has thirteen.
template <class S>
class Invoice7Fields : public S {
 public:
  using S::S;
  VZ_I32(inv_expansion1, 0)
  VZ_I32(inv_expansion2, 4)
  VZ_I32(inv_expansion3, 8)
  VZ_I32(inv_expansion4, 12)
  VZ_TEXT(invoicenumber, 16, 15)
  VZ_TEXT(invoicedate, 31, 23)
  VZ_TEXT(customernumber, 54, 15)
  VZ_TEXT(billto1, 69, 39)
  VZ_TEXT(billto2, 108, 39)
  VZ_TEXT(billto3, 147, 39)
  VZ_TEXT(billto4, 186, 39)
  VZ_TEXT(shipto1, 225, 39)
  VZ_TEXT(shipto2, 264, 39)
  VZ_TEXT(shipto3, 303, 39)
  VZ_TEXT(shipto4, 342, 39)
  VZ_TEXT(salesman, 381, 15)
  VZ_TEXT(shippedvia, 396, 15)
  VZ_TEXT(terms, 411, 31)
  VZ_TEXT_ARR(line, 442, 79, 10)
  VZ_TEXT_ARR(linetotals, 1232, 15, 10)
  VZ_TEXT(totalline, 1382, 79)
  VZ_TEXT(totallinetotal, 1461, 15)
  VZ_TEXT(p_docname, 1476, 31)
  VZ_TEXT(p_datename, 1507, 31)
  VZ_TEXT(p_invoicenumbername, 1538, 31)
  VZ_TEXT(p_customernumbername, 1569, 31)
  VZ_TEXT(p_billtoname, 1600, 31)
  VZ_TEXT(p_shiptoname, 1631, 31)
  VZ_TEXT(p_salesmanname, 1662, 31)
  VZ_TEXT(p_shippedvianame, 1693, 31)
  VZ_TEXT(p_termsname, 1724, 31)
  VZ_TEXT(p_descriptionname, 1755, 31)
  VZ_TEXT(inv7_expansion, 1786, 200)
};
using OneInvoiceType7 = RecordValue<Invoice7Fields, 1986>;
using OneInvoiceType7Ref = RecordRef<Invoice7Fields, 1986>;

// One row of the version-7 mileage log, 29 bytes.  Never converted.
template <class S>
class Mileage7Fields : public S {
 public:
  using S::S;
  VZ_I32(mileage7int, 0)
  VZ_TEXT(mileage7bytes, 4, 25)
};
using ONEMILEAGE7 = RecordValue<Mileage7Fields, 29>;
using ONEMILEAGE7Ref = RecordRef<Mileage7Fields, 29>;

// The version-7 document, 500,000 bytes: 310 entry slots per month, 103
// account slots.
class BigDataFork7 : public HeapBytes<500000> {
 public:
  static constexpr int32_t kVersion = 700;
  static constexpr int64_t kSlotsPerMonth = 310;
  static constexpr int64_t kAccounts = 103;

  std::string StringValue() const { return std::string(reinterpret_cast<const char*>(cbytes()), kSize); }
  // Takes at most kSize bytes; the rest of the record is filled with 0x00.
  void setStringValue(std::string_view s) { bytes::putText(wbytes(), kSize, s); }
  bool operator==(const BigDataFork7& o) const { return std::memcmp(cbytes(), o.cbytes(), kSize) == 0; }

  VZ_I32(dfversion, 0)
  VZ_I32(fiscalstartmonth, 4)
  VZ_BOOL(taxincluded, 8)
  VZ_F64(thetax1rate, 9)
  VZ_F64(thetax2rate, 17)
  VZ_TEXT(thetax1name, 25, 3)
  VZ_TEXT(thetax2name, 28, 3)
  VZ_F64(df7expansiondouble1, 31)
  VZ_F64(df7expansiondouble2, 39)
  VZ_I32(df7expansionint1, 47)
  VZ_I32(df7expansionint2, 51)
  VZ_I32(fiscalyear, 55)
  VZ_TEXT(compname, 59, 47)
  VZ_TEXT(addressline1, 106, 47)
  VZ_TEXT(addressline2, 153, 47)
  VZ_TEXT(addressline3, 200, 47)
  VZ_TEXT(telephoneline, 247, 47)
  VZ_TEXT(emailline, 294, 47)
  VZ_TEXT(websiteline, 341, 47)
  VZ_TEXT_ARR(acctnames, 388, 21, 103)
  VZ_I32_ARR(currtotals, 2551, 1236)
  VZ_I32_ARR(thebudget, 7495, 103)
  VZ_I32_ARR(expansion5, 7907, 103)
  VZ_TEXT_ARR(oldcomments, 8319, 50, 100)
  VZ_I32(numoldcomments, 13319)
  VZ_BOOL(freezecomments, 13323)
  VZ_TEXT_ARR(oldpaymenttypes, 13324, 10, 50)
  VZ_I32(numoldpaymenttypes, 13824)
  VZ_RECORD_ARR(stuff, ONEENTRY7, 13828, 3720)
  VZ_I32(numinvoices, 359788)
  VZ_RECORD_ARR(invoices, OneInvoiceType7, 359792, 50)
  VZ_I32(backupcount, 459092)
  VZ_I32(lastbackupjday, 459096)
  VZ_I32(df7expansionint3, 459100)
  VZ_I32(df7expansionint4, 459104)
  VZ_F64(df7expansiondouble3, 459108)
  VZ_RECORD_ARR(mileage, ONEMILEAGE7, 459116, 372)
  VZ_TEXT(complogofilename, 469904, 32)
  VZ_I32(lastinvoicenumber, 469936)
  VZ_TEXT(df7expansionbytes, 469940, 30060)
};

}  // namespace vz
