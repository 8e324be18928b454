// The document record and its repeated sub-records, as byte buffers of their
// exact file size with typed little-endian accessors at fixed offsets.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/bytes.h"

namespace vz {

// A sub-record that owns its bytes (a plain value, copied whole) ...
template <template <class> class Fields, size_t N>
class RecordValue : public Fields<OwnedBytes<N>> {
 public:
  RecordValue() = default;
  explicit RecordValue(const uint8_t* p) { std::memcpy(this->wbytes(), p, N); }
  template <class S>
  RecordValue(const Fields<S>& other) : RecordValue(other.cbytes()) {}  // NOLINT: copy out of a view

  std::string StringValue() const { return std::string(reinterpret_cast<const char*>(this->cbytes()), N); }
  void setStringValue(std::string_view s) { bytes::putText(this->wbytes(), N, s); }
  bool operator==(const RecordValue& o) const { return std::memcmp(this->cbytes(), o.cbytes(), N) == 0; }
};

// ... or one that reaches an element inside a larger record in place.
template <template <class> class Fields, size_t N>
class RecordRef : public Fields<ViewBytes<N>> {
 public:
  explicit RecordRef(uint8_t* p) : Fields<ViewBytes<N>>(p) {}
  RecordRef(const RecordRef&) = default;
  // Assigning copies the whole sub-record into the slot.
  RecordRef& operator=(const RecordValue<Fields, N>& v) {
    std::memcpy(this->wbytes(), v.cbytes(), N);
    return *this;
  }
  RecordRef& operator=(const RecordRef& v) {
    std::memmove(this->wbytes(), v.cbytes(), N);
    return *this;
  }
};

// One entry of the ledger, 100 bytes.
template <class S>
class EntryFields : public S {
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
  VZ_BOOL(thecheckmark, 84)
  VZ_I32(itemexpansionint1, 85)
  VZ_I32(itemexpansionint2, 89)
  VZ_U8(itemexpansionbyte1, 93)
  VZ_U8(itemexpansionbyte2, 94)
  VZ_TEXT(itemexpansionstr1, 95, 5)
};
using ONEENTRY = RecordValue<EntryFields, 100>;
using ONEENTRYRef = RecordRef<EntryFields, 100>;

// One day of the mileage log, 92 bytes.
template <class S>
class MileageFields : public S {
 public:
  using S::S;
  VZ_I32(miles_business, 0)
  VZ_I32(miles_charitable, 4)
  VZ_I32(miles_medical, 8)
  VZ_TEXT(destination, 12, 50)
  VZ_TEXT(mileageexpansionstr, 62, 30)
};
using ONEMILEAGE = RecordValue<MileageFields, 92>;
using ONEMILEAGERef = RecordRef<MileageFields, 92>;

// One saved invoice, 3,000 bytes.
template <class S>
class InvoiceFields : public S {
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
  VZ_TEXT_ARR(line, 442, 79, 13)
  VZ_TEXT_ARR(linetotals, 1469, 15, 13)
  VZ_TEXT(totalline, 1664, 79)
  VZ_TEXT(totallinetotal, 1743, 15)
  VZ_TEXT(p_docname, 1758, 31)
  VZ_TEXT(p_datename, 1789, 31)
  VZ_TEXT(p_invoicenumbername, 1820, 31)
  VZ_TEXT(p_customernumbername, 1851, 31)
  VZ_TEXT(p_billtoname, 1882, 31)
  VZ_TEXT(p_shiptoname, 1913, 31)
  VZ_TEXT(p_salesmanname, 1944, 31)
  VZ_TEXT(p_shippedvianame, 1975, 31)
  VZ_TEXT(p_termsname, 2006, 31)
  VZ_TEXT(p_descriptionname, 2037, 31)
  VZ_TEXT(inv_expansion5, 2068, 932)
};
using OneInvoiceType = RecordValue<InvoiceFields, 3000>;
using OneInvoiceTypeRef = RecordRef<InvoiceFields, 3000>;

// One saved check, 1,000 bytes.
template <class S>
class CheckFields : public S {
 public:
  using S::S;
  VZ_TEXT(date, 0, 23)
  VZ_TEXT(payeeline, 23, 39)
  VZ_BOOL(printaddresslines, 62)
  VZ_TEXT(addressline1, 63, 39)
  VZ_TEXT(addressline2, 102, 39)
  VZ_TEXT(addressline3, 141, 39)
  VZ_TEXT(addressline4, 180, 39)
  VZ_TEXT(memoline, 219, 39)
  VZ_TEXT(amount, 258, 15)
  VZ_U8(check_expansionbyte, 273)
  VZ_I32(check_expansion1, 274)
  VZ_I32(check_expansion2, 278)
  VZ_I32(check_expansion3, 282)
  VZ_I32(check_expansion4, 286)
  VZ_TEXT(check_expansion5, 290, 710)
};
using OneCheckType = RecordValue<CheckFields, 1000>;
using OneCheckTypeRef = RecordRef<CheckFields, 1000>;

// Heap storage for the big records (too large for the stack, copied rarely).
template <size_t N>
class HeapBytes {
 public:
  static constexpr size_t kSize = N;
  HeapBytes() : b_(N, 0) {}
  uint8_t* wbytes() { return b_.data(); }
  const uint8_t* cbytes() const { return b_.data(); }

 private:
  std::vector<uint8_t> b_;
};

// The document: one fiscal year, 1,600,000 bytes, identical to the file.
class BigDataFork : public HeapBytes<1600000> {
 public:
  static constexpr int32_t kVersion = 1000;

  // The record's bytes exactly as in the file.
  std::string StringValue() const { return std::string(reinterpret_cast<const char*>(cbytes()), kSize); }
  // Takes at most kSize bytes; the rest of the record is filled with 0x00.
  void setStringValue(std::string_view s) { bytes::putText(wbytes(), kSize, s); }
  bool operator==(const BigDataFork& o) const { return std::memcmp(cbytes(), o.cbytes(), kSize) == 0; }

  VZ_I32(dfversion, 0)
  VZ_I32(fiscalstartmonth, 4)
  VZ_BOOL(taxincluded, 8)
  VZ_F64(thetax1rate, 9)
  VZ_F64(thetax2rate, 17)
  VZ_TEXT(thetax1name, 25, 3)
  VZ_TEXT(thetax2name, 28, 3)
  VZ_BOOL(showgross, 31)
  VZ_BOOL(hidetta, 32)
  VZ_I32(fiscalyear, 33)
  VZ_TEXT(compname, 37, 47)
  VZ_TEXT_ARR(acctnames, 84, 21, 108)
  VZ_I32_ARR(currtotals, 2352, 1296)
  VZ_I32_ARR(thebudget, 7536, 108)
  VZ_RECORD_ARR(oldentries, ONEENTRY, 7968, 100)
  VZ_I32(numoldentries, 17968)
  VZ_BOOL(freezecomments, 17972)
  VZ_BOOL(autoinsertpaymenttype, 17973)
  VZ_BOOL(autoinsertaccount, 17974)
  VZ_BOOL(autoinsertamount, 17975)
  VZ_BOOL(autoinserttaxes, 17976)
  VZ_TEXT_ARR(oldpaymenttypes, 17977, 10, 50)
  VZ_I32(numoldpaymenttypes, 18477)
  VZ_RECORD_ARR(stuff, ONEENTRY, 18481, 12000)
  VZ_I32(numinvoices, 1218481)
  VZ_I32(lastinvoicenumber, 1218485)
  VZ_U32(invoicecustomcolor, 1218489)
  VZ_I32(invoicebackcolorchoice, 1218493)
  VZ_BOOL(usecustompicture, 1218497)
  VZ_TEXT(complogofilename, 1218498, 32)
  VZ_TEXT(compnameoninvoice, 1218530, 47)
  VZ_U32(shadepage, 1218577)
  VZ_U32(shadedate, 1218581)
  VZ_U32(shadebilltotitle, 1218585)
  VZ_U32(shadebilltolines, 1218589)
  VZ_U32(shadesalesmantitle, 1218593)
  VZ_U32(shadesalesman, 1218597)
  VZ_U32(shadeshippedviatitle, 1218601)
  VZ_U32(shadeshippedvia, 1218605)
  VZ_U32(shadetermstitle, 1218609)
  VZ_U32(shadeterms, 1218613)
  VZ_U32(shadedescription, 1218617)
  VZ_TEXT(addressline1, 1218621, 47)
  VZ_TEXT(addressline2, 1218668, 47)
  VZ_TEXT(addressline3, 1218715, 47)
  VZ_TEXT(telephoneline, 1218762, 47)
  VZ_TEXT(emailline, 1218809, 47)
  VZ_TEXT(websiteline, 1218856, 47)
  VZ_RECORD_ARR(invoices, OneInvoiceType, 1218903, 50)
  VZ_I32(numchecks, 1368903)
  VZ_RECORD_ARR(checks, OneCheckType, 1368907, 50)
  VZ_I32(backupcount, 1418907)
  VZ_I32(lastbackupjday, 1418911)
  VZ_I32(mileageunits, 1418915)
  VZ_F64_ARR(mileagebusinessrate, 1418919, 12)
  VZ_F64_ARR(mileagecharitablerate, 1419015, 12)
  VZ_F64_ARR(mileagemedicalrate, 1419111, 12)
  VZ_I32_ARR(totmiles_business, 1419207, 12)
  VZ_I32_ARR(totmiles_charitable, 1419255, 12)
  VZ_I32_ARR(totmiles_medical, 1419303, 12)
  VZ_I32_ARR(totmilestodate_business, 1419351, 12)
  VZ_I32_ARR(totmilestodate_charitable, 1419399, 12)
  VZ_I32_ARR(totmilestodate_medical, 1419447, 12)
  VZ_RECORD_ARR(mileage, ONEMILEAGE, 1419495, 372)
  VZ_U32_ARR(monthcolors, 1453719, 12)
  VZ_F64(df_expansiondouble1, 1453767)
  VZ_F64(df_expansiondouble2, 1453775)
  VZ_I32(lastsavedmonth, 1453783)
  VZ_I32(df_expansionint1, 1453787)
  VZ_BOOL(doclocked, 1453791)
  VZ_I32_ARR(currtax1totals, 1453792, 1296)
  VZ_I32_ARR(currtax2totals, 1458976, 1296)
  VZ_TEXT_ARR(notes, 1464160, 4096, 12)
  VZ_F64_ARR(theacctmodpercent, 1513312, 108)
  VZ_TEXT(df_expansion6, 1514176, 85824)
};

// The preferences record, 498 bytes, identical to the preferences file.
template <class S>
class PrefsFields : public S {
 public:
  using S::S;
  VZ_I32(prefsversion, 0)
  VZ_BOOL(soundeffects, 4)
  VZ_BOOL(skipunnamedaccounts, 5)
  VZ_BOOL(showhelpatstart, 6)
  VZ_U8(expansionbyte7, 7)
  VZ_I32(newitemday, 8)
  VZ_BOOL(startoncomment, 12)
  VZ_BOOL(shrinkreportcomments, 13)
  VZ_BOOL(shrinkmonthlycomments, 14)
  VZ_BOOL(checkmarkonduplicate, 15)
  VZ_BOOL(checkmarkonrecur, 16)
  VZ_U8(reportdateformat, 17)
  VZ_BOOL(opentolastsavedmonth, 18)
  VZ_BOOL(inksaver, 19)
  VZ_U8(expansionbyte20, 20)
  VZ_U8(expansionbyte21, 21)
  VZ_I32(sortnewitemsby, 22)
  VZ_I32(expansionint26, 26)
  VZ_I32(expansionint30, 30)
  VZ_I32(expansionint34, 34)
  VZ_TEXT(FixedWidthFontName, 342, 32)
  VZ_I32(monthlylistdisplaysize, 374)
  VZ_I32(monthlylistprintsize, 378)
  VZ_I32(accountslistdisplaysize, 382)
  VZ_I32(accountslistprintsize, 386)
  VZ_I32(bottomlinedisplaysize, 390)
  VZ_I32(bottomlineprintsize, 394)
  VZ_I32(reportslistdisplaysize, 398)
  VZ_I32(reportslistprintsize, 402)
  VZ_I32(invoicedataprintsize, 406)
  VZ_TEXT(InvoiceFieldNamePrintFont, 410, 32)
  VZ_I32(invoicefieldnameprintsize, 442)
  VZ_TEXT(CheckPrintFontName, 446, 32)
  VZ_I32(checkprintsize, 478)
  VZ_I32(entersplitwindowleft, 38)
  VZ_I32(entersplitwindowtop, 42)
  VZ_I32(entersplitwindowwidth, 46)
  VZ_I32(entersplitwindowheight, 50)
  VZ_I32(helpwindowleft, 54)
  VZ_I32(helpwindowtop, 58)
  VZ_I32(helpwindowwidth, 62)
  VZ_I32(helpwindowheight, 66)
  VZ_I32(reportswindowleft, 70)
  VZ_I32(reportswindowtop, 74)
  VZ_I32(reportswindowwidth, 78)
  VZ_I32(reportswindowheight, 82)
  VZ_I32(monthlywindowleft, 86)
  VZ_I32(monthlywindowtop, 90)
  VZ_I32(monthlywindowwidth, 94)
  VZ_I32(monthlywindowheight, 98)
  VZ_I32(enterwindowleft, 102)
  VZ_I32(enterwindowtop, 106)
  VZ_I32(enterwindowwidth, 110)
  VZ_I32(enterwindowheight, 114)
  VZ_I32(accountswindowleft, 118)
  VZ_I32(accountswindowtop, 122)
  VZ_I32(accountswindowwidth, 126)
  VZ_I32(accountswindowheight, 130)
  VZ_I32(bottomlinewindowleft, 134)
  VZ_I32(bottomlinewindowtop, 138)
  VZ_I32(bottomlinewindowwidth, 142)
  VZ_I32(bottomlinewindowheight, 146)
  VZ_I32(prefwindowleft, 150)
  VZ_I32(prefwindowtop, 154)
  VZ_I32(prefwindowwidth, 158)
  VZ_I32(prefwindowheight, 162)
  VZ_I32(aboutwindowleft, 166)
  VZ_I32(aboutwindowtop, 170)
  VZ_I32(aboutwindowwidth, 174)
  VZ_I32(aboutwindowheight, 178)
  VZ_I32(invoiceinfodialogleft, 182)
  VZ_I32(invoiceinfodialogtop, 186)
  VZ_I32(invoiceinfodialogwidth, 190)
  VZ_I32(invoiceinfodialogheight, 194)
  VZ_I32(invoicewindowleft, 198)
  VZ_I32(invoicewindowtop, 202)
  VZ_I32(invoicewindowwidth, 206)
  VZ_I32(invoicewindowheight, 210)
  VZ_I32(companyinfodialogleft, 214)
  VZ_I32(companyinfodialogtop, 218)
  VZ_I32(companyinfodialogwidth, 222)
  VZ_I32(companyinfodialogheight, 226)
  VZ_I32(findwindowleft, 230)
  VZ_I32(findwindowtop, 234)
  VZ_I32(findwindowwidth, 238)
  VZ_I32(findwindowheight, 242)
  VZ_I32(mileagesettingsdialogleft, 246)
  VZ_I32(mileagesettingsdialogtop, 250)
  VZ_I32(mileagesettingsdialogwidth, 254)
  VZ_I32(mileagesettingsdialogheight, 258)
  VZ_I32(mileagedialogleft, 262)
  VZ_I32(mileagedialogtop, 266)
  VZ_I32(mileagedialogwidth, 270)
  VZ_I32(mileagedialogheight, 274)
  VZ_I32(invoiceshadingdialogleft, 278)
  VZ_I32(invoiceshadingdialogtop, 282)
  VZ_I32(invoiceshadingdialogwidth, 286)
  VZ_I32(invoiceshadingdialogheight, 290)
  VZ_I32(printinterimdialogleft, 294)
  VZ_I32(printinterimdialogtop, 298)
  VZ_I32(printinterimdialogwidth, 302)
  VZ_I32(printinterimdialogheight, 306)
  VZ_I32(checkwindowleft, 310)
  VZ_I32(checkwindowtop, 314)
  VZ_I32(checkwindowwidth, 318)
  VZ_I32(checkwindowheight, 322)
  VZ_I32(notesdialogleft, 326)
  VZ_I32(notesdialogtop, 330)
  VZ_I32(notesdialogwidth, 334)
  VZ_I32(notesdialogheight, 338)
  VZ_I32(perusedialogleft, 482)
  VZ_I32(perusedialogtop, 486)
  VZ_I32(perusedialogwidth, 490)
  VZ_I32(perusedialogheight, 494)
};
using ThePrefsStruct = RecordValue<PrefsFields, 498>;

}  // namespace vz
