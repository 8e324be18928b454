// The document record and its repeated sub-records, as byte buffers of their
// exact file size with typed little-endian accessors at fixed offsets.
// Each record's fields are written once, as a list macro of
// X(kind, name, offset...) entries (see VZ_FIELD in bytes.h): the list makes
// the accessors and a table that is checked at compile time to tile the
// record exactly, reserved and expansion fields included.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "document/bytes.h"

namespace vz {

// A sub-record that owns its bytes (a plain value, copied whole) ...
template <template <class> class Fields, size_t N>
class RecordValue : public Fields<OwnedBytes<N>> {
 public:
  // The same fields read in place inside a larger record.
  using Read = Fields<ReadBytes<N>>;

  // Has to be spelled out, because the constructors below keep the compiler from supplying a
  // default one.
  RecordValue() = default;
  // p must point to at least N readable bytes, as nothing here can check the length. The bytes are
  // copied, so the value no longer depends on the source.
  explicit RecordValue(const uint8_t* p) { std::memcpy(this->wbytes(), p, N); }
  // Takes the same fields over other storage, such as a RecordRef or a Read, and copies their N
  // bytes. It is not explicit, so a slot of the document turns into a value of its own by plain
  // initialization, and later changes to the slot do not reach that value.
  template <class S>
  RecordValue(const Fields<S>& other) : RecordValue(other.cbytes()) {}  // NOLINT: copy out of a view

  // The length is given as N, so zero bytes inside the record do not end the string.
  std::string StringValue() const { return std::string(reinterpret_cast<const char*>(this->cbytes()), N); }
  // The limit is the whole record, not one field: s is laid over the buffer from offset 0,
  // whatever fields it crosses.
  void setStringValue(std::string_view s) { bytes::putText(this->wbytes(), N, s); }
  // Compares stored bytes, expansion fields included. Two records whose named fields read alike
  // can therefore still differ, for example in bytes 85 to 99 of an entry.
  bool operator==(const RecordValue& o) const { return std::memcmp(this->cbytes(), o.cbytes(), N) == 0; }
};

// ... or one that reaches an element inside a larger record in place.
template <template <class> class Fields, size_t N>
class RecordRef : public Fields<ViewBytes<N>> {
 public:
  // Keeps no bytes of its own: p must be the start of an N-byte slot, and the record around it
  // must outlive this object. Slot 3 of the document's stuff, for example, starts at 18481 + 3 *
  // 100 = 18781.
  explicit RecordRef(uint8_t* p) : Fields<ViewBytes<N>>(p) {}
  // Copying a reference gives a second one to the same slot and copies no record bytes. Only
  // assignment, below, writes to the slot.
  RecordRef(const RecordRef&) = default;
  // Assigning copies the whole sub-record into the slot.
  RecordRef& operator=(const RecordValue<Fields, N>& v) {
    // A value holds its own N bytes apart from any larger record, so memcpy is enough here.
    std::memcpy(this->wbytes(), v.cbytes(), N);
    return *this;
  }
  // Needed besides the overload above: the implicit copy assignment would assign the base object
  // instead of the record's bytes, and moving entry 4 to slot 5 would leave slot 5 of the document
  // as it was.
  RecordRef& operator=(const RecordRef& v) {
    // Both sides may name the same slot, or overlap, which memcpy does not allow; memmove handles
    // both.
    std::memmove(this->wbytes(), v.cbytes(), N);
    return *this;
  }
};

// One entry of the ledger, 100 bytes.
#define VZ_ENTRY_FIELDS(X) \
  X(I32, theday, 0)                 \
  X(I32, thetype, 4)                \
  X(TEXT, thecomment, 8, 50)        \
  X(TEXT, checknum, 58, 10)         \
  X(I32, theaccount, 68)            \
  X(I32, theamount, 72)             \
  X(I32, thetax1amount, 76)         \
  X(I32, thetax2amount, 80)         \
  X(BOOL, thecheckmark, 84)         \
  X(I32, itemexpansionint1, 85)     \
  X(I32, itemexpansionint2, 89)     \
  X(U8, itemexpansionbyte1, 93)     \
  X(U8, itemexpansionbyte2, 94)     \
  X(TEXT, itemexpansionstr1, 95, 5)

// S decides where the 100 bytes live: OwnedBytes in a RecordValue, ViewBytes in a RecordRef,
// ReadBytes in RecordValue's Read. The accessors are written once for all three and reach the
// bytes through S.
template <class S>
class EntryFields : public S {
 public:
  using S::S;
  // The fields cannot be replaced by a plain C struct laid over the bytes: itemexpansionint1
  // starts at 85, which is no multiple of four, and a compiler would put padding before it.
  VZ_ENTRY_FIELDS(VZ_FIELD)
};
using ONEENTRY = RecordValue<EntryFields, 100>;
using ONEENTRYRef = RecordRef<EntryFields, 100>;
// The last field ends at 95 + 5 = 100. A new field has to be carved out of the expansion bytes
// from 85 on, with the remaining entries adjusted so that there is neither gap nor overlap.
VZ_CHECK_LAYOUT(kEntryLayout, VZ_ENTRY_FIELDS, ONEENTRY::kSize);

// One day of the mileage log, 92 bytes.
#define VZ_MILEAGE_FIELDS(X) \
  X(I32, miles_business, 0)            \
  X(I32, miles_charitable, 4)          \
  X(I32, miles_medical, 8)             \
  X(TEXT, destination, 12, 50)         \
  X(TEXT, mileageexpansionstr, 62, 30)

// Works like EntryFields, with the storage class chosen by RecordValue or RecordRef. Instances
// inside the document are 92 bytes apart.
template <class S>
class MileageFields : public S {
 public:
  using S::S;
  // The three mile counts take bytes 0 to 11, the destination 12 to 61 and the expansion text the
  // rest.
  VZ_MILEAGE_FIELDS(VZ_FIELD)
};
using ONEMILEAGE = RecordValue<MileageFields, 92>;
using ONEMILEAGERef = RecordRef<MileageFields, 92>;
// The document's layout relies on this size: 372 records of 92 bytes from 1419495 on end at
// 1453719, where monthcolors begins.
VZ_CHECK_LAYOUT(kMileageLayout, VZ_MILEAGE_FIELDS, ONEMILEAGE::kSize);

// One saved invoice, 3,000 bytes.
#define VZ_INVOICE_FIELDS(X) \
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
  X(TEXT_ARR, line, 442, 79, 13)          \
  X(TEXT_ARR, linetotals, 1469, 15, 13)   \
  X(TEXT, totalline, 1664, 79)            \
  X(TEXT, totallinetotal, 1743, 15)       \
  X(TEXT, p_docname, 1758, 31)            \
  X(TEXT, p_datename, 1789, 31)           \
  X(TEXT, p_invoicenumbername, 1820, 31)  \
  X(TEXT, p_customernumbername, 1851, 31) \
  X(TEXT, p_billtoname, 1882, 31)         \
  X(TEXT, p_shiptoname, 1913, 31)         \
  X(TEXT, p_salesmanname, 1944, 31)       \
  X(TEXT, p_shippedvianame, 1975, 31)     \
  X(TEXT, p_termsname, 2006, 31)          \
  X(TEXT, p_descriptionname, 2037, 31)    \
  X(TEXT, inv_expansion5, 2068, 932)

// Most of the record is text, the rows included, so an invoice keeps what was put on it as
// characters and not as references to ledger entries.
template <class S>
class InvoiceFields : public S {
 public:
  using S::S;
  // The two arrays give the size of an element before the count: line has 13 rows of 79 bytes, and
  // 442 + 13 * 79 = 1469 is where linetotals starts. Its 13 rows of 15 bytes end at 1664, the
  // start of totalline.
  VZ_INVOICE_FIELDS(VZ_FIELD)
};
using OneInvoiceType = RecordValue<InvoiceFields, 3000>;
using OneInvoiceTypeRef = RecordRef<InvoiceFields, 3000>;
// 2068 + 932 = 3000 closes the record. In the document, 50 invoices from 1218903 on take 150000
// bytes and end at 1368903, the offset of numchecks.
VZ_CHECK_LAYOUT(kInvoiceLayout, VZ_INVOICE_FIELDS, OneInvoiceType::kSize);

// One saved check, 1,000 bytes.
#define VZ_CHECK_FIELDS(X) \
  X(TEXT, date, 0, 23)                \
  X(TEXT, payeeline, 23, 39)          \
  X(BOOL, printaddresslines, 62)      \
  X(TEXT, addressline1, 63, 39)       \
  X(TEXT, addressline2, 102, 39)      \
  X(TEXT, addressline3, 141, 39)      \
  X(TEXT, addressline4, 180, 39)      \
  X(TEXT, memoline, 219, 39)          \
  X(TEXT, amount, 258, 15)            \
  X(U8, check_expansionbyte, 273)     \
  X(I32, check_expansion1, 274)       \
  X(I32, check_expansion2, 278)       \
  X(I32, check_expansion3, 282)       \
  X(I32, check_expansion4, 286)       \
  X(TEXT, check_expansion5, 290, 710)

// A separate template from InvoiceFields, although both records sit in the document in tables of
// 50, because their sizes and fields differ.
template <class S>
class CheckFields : public S {
 public:
  using S::S;
  // The amount is 15 bytes of text, unlike theamount of an entry, which is a 32-bit integer; the
  // one cannot be copied to the other byte for byte.
  VZ_CHECK_FIELDS(VZ_FIELD)
};
using OneCheckType = RecordValue<CheckFields, 1000>;
using OneCheckTypeRef = RecordRef<CheckFields, 1000>;
// 290 + 710 = 1000 closes the record, and 50 checks from 1368907 on end at 1418907, where
// backupcount starts.
VZ_CHECK_LAYOUT(kCheckLayout, VZ_CHECK_FIELDS, OneCheckType::kSize);

// Heap storage for the big records (too large for the stack, copied rarely).
// A fresh record is zeroed memory from calloc, which the system hands over
// without touching it: the records the program holds but never fills (the
// second document, the one searched, the old-version record) cost no memory.
template <size_t N>
class HeapBytes {
 public:
  // Besides the layout checks, the old-document readers use this as the number of bytes to read
  // from a file, so changing N changes which files are long enough for them.
  static constexpr size_t kSize = N;
  // Every construction allocates N bytes, the move constructor's included, and may throw
  // std::bad_alloc. As the move is not noexcept, a std::vector that grows copies these records
  // instead of moving them.
  HeapBytes() : b_(allocate()) {}
  // Allocates a buffer of its own before copying, so the two records share nothing. The source
  // always has a buffer to read from, even after it has been moved from.
  HeapBytes(const HeapBytes& other) : b_(allocate()) { std::memcpy(b_.get(), other.b_.get(), N); }
  // A moved-from record stays a valid (zeroed or swapped) record.
  HeapBytes(HeapBytes&& other) : b_(allocate()) { b_.swap(other.b_); }
  // Writes into the buffer already held: nothing is allocated, and a RecordRef into this record
  // stays valid and sees the new contents.
  HeapBytes& operator=(const HeapBytes& other) {
    // Assigning a record to itself would hand memcpy the same region twice, which it does not
    // allow.
    if (this != &other) std::memcpy(b_.get(), other.b_.get(), N);
    return *this;
  }
  // Exchanges the two buffers without copying or allocating, so it cannot throw. The source ends
  // up with the target's former contents, not with zeros.
  HeapBytes& operator=(HeapBytes&& other) noexcept {
    // A RecordRef taken before the swap follows its buffer, not its record: one into the left side
    // now reaches into other. Take such references again after a move.
    b_.swap(other.b_);
    return *this;
  }
  // The unique_ptr returns the buffer. The destructor is not virtual, so a derived record must not
  // be deleted through a HeapBytes pointer.
  ~HeapBytes() = default;

  // Writing through this pointer is not checked against N. It stays valid until the record is
  // destroyed, but after a move it belongs to the other record.
  uint8_t* wbytes() { return b_.get(); }
  // The const in the return type is what protects a const record: a const unique_ptr alone would
  // still give out a writable pointer.
  const uint8_t* cbytes() const { return b_.get(); }

  // The record's bytes exactly as in the file.
  std::string StringValue() const { return std::string(reinterpret_cast<const char*>(cbytes()), N); }
  // Takes at most N bytes; the rest of the record is filled with 0x00.
  void setStringValue(std::string_view s) { bytes::putText(wbytes(), N, s); }
  // Strict to the bit, unlike the accessors: a boolean byte of 2 and one of 0 both read as no, yet
  // the records compare unequal.
  bool operator==(const HeapBytes& o) const { return std::memcmp(cbytes(), o.cbytes(), N) == 0; }

 private:
  // Memory from calloc has to go back through free; the unique_ptr's default deleter would call
  // delete, which does not match.
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  // Returns a buffer of N zero bytes and never null; the callers rely on that and copy into it at
  // once.
  static uint8_t* allocate() {
    // Zeroing with memset after malloc would touch every page and lose the saving described above
    // the class.
    void* p = std::calloc(N, 1);
    // calloc reports failure by returning null, which is turned into the exception that new would
    // throw.
    if (!p) throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
  }
  // Never null: every constructor fills it, and both moves swap buffers instead of emptying one.
  // The accessors, copies and comparisons therefore do without a null check.
  std::unique_ptr<uint8_t, Free> b_;
};

// The document: one fiscal year, 1,600,000 bytes, identical to the file.
// Every boolean byte reads one way, yes only for 1 (VZ_BOOL); the repair on
// open stores any other value as 0.
#define VZ_DOCUMENT_FIELDS(X) \
  X(I32, dfversion, 0)                                 \
  X(I32, fiscalstartmonth, 4)                          \
  X(BOOL, taxincluded, 8)                              \
  X(F64, thetax1rate, 9)                               \
  X(F64, thetax2rate, 17)                              \
  X(TEXT, thetax1name, 25, 3)                          \
  X(TEXT, thetax2name, 28, 3)                          \
  X(BOOL, showgross, 31)                               \
  X(BOOL, hidetta, 32)                                 \
  X(I32, fiscalyear, 33)                               \
  X(TEXT, compname, 37, 47)                            \
  X(TEXT_ARR, acctnames, 84, 21, 108)                  \
  X(I32_ARR, currtotals, 2352, 1296)                   \
  X(I32_ARR, thebudget, 7536, 108)                     \
  X(RECORD_ARR, oldentries, ONEENTRY, 7968, 100)       \
  X(I32, numoldentries, 17968)                         \
  X(BOOL, freezecomments, 17972)                       \
  X(BOOL, autoinsertpaymenttype, 17973)                \
  X(BOOL, autoinsertaccount, 17974)                    \
  X(BOOL, autoinsertamount, 17975)                     \
  X(BOOL, autoinserttaxes, 17976)                      \
  X(TEXT_ARR, oldpaymenttypes, 17977, 10, 50)          \
  X(I32, numoldpaymenttypes, 18477)                    \
  X(RECORD_ARR, stuff, ONEENTRY, 18481, 12000)         \
  X(I32, numinvoices, 1218481)                         \
  X(I32, lastinvoicenumber, 1218485)                   \
  X(U32, invoicecustomcolor, 1218489)                  \
  X(I32, invoicebackcolorchoice, 1218493)              \
  X(BOOL, usecustompicture, 1218497)                   \
  X(TEXT, complogofilename, 1218498, 32)               \
  X(TEXT, compnameoninvoice, 1218530, 47)              \
  X(U32, shadepage, 1218577)                           \
  X(U32, shadedate, 1218581)                           \
  X(U32, shadebilltotitle, 1218585)                    \
  X(U32, shadebilltolines, 1218589)                    \
  X(U32, shadesalesmantitle, 1218593)                  \
  X(U32, shadesalesman, 1218597)                       \
  X(U32, shadeshippedviatitle, 1218601)                \
  X(U32, shadeshippedvia, 1218605)                     \
  X(U32, shadetermstitle, 1218609)                     \
  X(U32, shadeterms, 1218613)                          \
  X(U32, shadedescription, 1218617)                    \
  X(TEXT, addressline1, 1218621, 47)                   \
  X(TEXT, addressline2, 1218668, 47)                   \
  X(TEXT, addressline3, 1218715, 47)                   \
  X(TEXT, telephoneline, 1218762, 47)                  \
  X(TEXT, emailline, 1218809, 47)                      \
  X(TEXT, websiteline, 1218856, 47)                    \
  X(RECORD_ARR, invoices, OneInvoiceType, 1218903, 50) \
  X(I32, numchecks, 1368903)                           \
  X(RECORD_ARR, checks, OneCheckType, 1368907, 50)     \
  X(I32, backupcount, 1418907)                         \
  X(I32, lastbackupjday, 1418911)                      \
  X(I32, mileageunits, 1418915)                        \
  X(F64_ARR, mileagebusinessrate, 1418919, 12)         \
  X(F64_ARR, mileagecharitablerate, 1419015, 12)       \
  X(F64_ARR, mileagemedicalrate, 1419111, 12)          \
  X(I32_ARR, totmiles_business, 1419207, 12)           \
  X(I32_ARR, totmiles_charitable, 1419255, 12)         \
  X(I32_ARR, totmiles_medical, 1419303, 12)            \
  X(I32_ARR, totmilestodate_business, 1419351, 12)     \
  X(I32_ARR, totmilestodate_charitable, 1419399, 12)   \
  X(I32_ARR, totmilestodate_medical, 1419447, 12)      \
  X(RECORD_ARR, mileage, ONEMILEAGE, 1419495, 372)     \
  X(U32_ARR, monthcolors, 1453719, 12)                 \
  X(F64, df_expansiondouble1, 1453767)                 \
  X(F64, df_expansiondouble2, 1453775)                 \
  X(I32, lastsavedmonth, 1453783)                      \
  X(I32, df_expansionint1, 1453787)                    \
  X(BOOL, doclocked, 1453791)                          \
  X(I32_ARR, currtax1totals, 1453792, 1296)            \
  X(I32_ARR, currtax2totals, 1458976, 1296)            \
  X(LINES_ARR, notes, 1464160, 4096, 12)               \
  X(F64_ARR, theacctmodpercent, 1513312, 108)          \
  X(TEXT, df_expansion6, 1514176, 85824)

// Takes its storage from HeapBytes directly and is no template over it like the sub-records, as
// the document is not itself an element of a larger record. The readers for versions 800 and 900
// fill this same class and tell the files apart by dfversion.
class BigDataFork : public HeapBytes<1600000> {
 public:
  // Not stored by construction: a fresh record is all zeros, so its dfversion reads 0 until it is
  // set.
  static constexpr int32_t kVersion = 1000;

  // Tables have a fixed capacity, with the count, where there is one, in a field beside them:
  // invoices has 50 slots and numinvoices is a separate integer. Nothing in the layout keeps the
  // two in step, so code that adds or removes a record must update both.
  VZ_DOCUMENT_FIELDS(VZ_FIELD)
};
// The largest table shows how the offsets chain: stuff starts at 18481 and takes 12000 * 100
// bytes, so numinvoices follows at 1218481. Changing an element's size or count would shift every
// later field and make existing files unreadable; room for new fields is in df_expansion6, whose
// 85824 bytes from 1514176 on end at 1600000.
VZ_CHECK_LAYOUT(kDocumentLayout, VZ_DOCUMENT_FIELDS, BigDataFork::kSize);

// The preferences record, 498 bytes, identical to the preferences file.
#define VZ_PREFS_FIELDS(X) \
  X(I32, prefsversion, 0)                     \
  X(BOOL, soundeffects, 4)                    \
  X(BOOL, skipunnamedaccounts, 5)             \
  X(BOOL, showhelpatstart, 6)                 \
  X(U8, expansionbyte7, 7)                    \
  X(I32, newitemday, 8)                       \
  X(BOOL, startoncomment, 12)                 \
  X(BOOL, shrinkreportcomments, 13)           \
  X(BOOL, shrinkmonthlycomments, 14)          \
  X(BOOL, checkmarkonduplicate, 15)           \
  X(BOOL, checkmarkonrecur, 16)               \
  X(U8, reportdateformat, 17)                 \
  X(BOOL, opentolastsavedmonth, 18)           \
  X(BOOL, inksaver, 19)                       \
  X(U8, expansionbyte20, 20)                  \
  X(U8, expansionbyte21, 21)                  \
  X(I32, sortnewitemsby, 22)                  \
  X(I32, expansionint26, 26)                  \
  X(I32, expansionint30, 30)                  \
  X(I32, expansionint34, 34)                  \
  X(TEXT, FixedWidthFontName, 342, 32)        \
  X(I32, monthlylistdisplaysize, 374)         \
  X(I32, monthlylistprintsize, 378)           \
  X(I32, accountslistdisplaysize, 382)        \
  X(I32, accountslistprintsize, 386)          \
  X(I32, bottomlinedisplaysize, 390)          \
  X(I32, bottomlineprintsize, 394)            \
  X(I32, reportslistdisplaysize, 398)         \
  X(I32, reportslistprintsize, 402)           \
  X(I32, invoicedataprintsize, 406)           \
  X(TEXT, InvoiceFieldNamePrintFont, 410, 32) \
  X(I32, invoicefieldnameprintsize, 442)      \
  X(TEXT, CheckPrintFontName, 446, 32)        \
  X(I32, checkprintsize, 478)                 \
  X(I32, entersplitwindowleft, 38)            \
  X(I32, entersplitwindowtop, 42)             \
  X(I32, entersplitwindowwidth, 46)           \
  X(I32, entersplitwindowheight, 50)          \
  X(I32, helpwindowleft, 54)                  \
  X(I32, helpwindowtop, 58)                   \
  X(I32, helpwindowwidth, 62)                 \
  X(I32, helpwindowheight, 66)                \
  X(I32, reportswindowleft, 70)               \
  X(I32, reportswindowtop, 74)                \
  X(I32, reportswindowwidth, 78)              \
  X(I32, reportswindowheight, 82)             \
  X(I32, monthlywindowleft, 86)               \
  X(I32, monthlywindowtop, 90)                \
  X(I32, monthlywindowwidth, 94)              \
  X(I32, monthlywindowheight, 98)             \
  X(I32, enterwindowleft, 102)                \
  X(I32, enterwindowtop, 106)                 \
  X(I32, enterwindowwidth, 110)               \
  X(I32, enterwindowheight, 114)              \
  X(I32, accountswindowleft, 118)             \
  X(I32, accountswindowtop, 122)              \
  X(I32, accountswindowwidth, 126)            \
  X(I32, accountswindowheight, 130)           \
  X(I32, bottomlinewindowleft, 134)           \
  X(I32, bottomlinewindowtop, 138)            \
  X(I32, bottomlinewindowwidth, 142)          \
  X(I32, bottomlinewindowheight, 146)         \
  X(I32, prefwindowleft, 150)                 \
  X(I32, prefwindowtop, 154)                  \
  X(I32, prefwindowwidth, 158)                \
  X(I32, prefwindowheight, 162)               \
  X(I32, aboutwindowleft, 166)                \
  X(I32, aboutwindowtop, 170)                 \
  X(I32, aboutwindowwidth, 174)               \
  X(I32, aboutwindowheight, 178)              \
  X(I32, invoiceinfodialogleft, 182)          \
  X(I32, invoiceinfodialogtop, 186)           \
  X(I32, invoiceinfodialogwidth, 190)         \
  X(I32, invoiceinfodialogheight, 194)        \
  X(I32, invoicewindowleft, 198)              \
  X(I32, invoicewindowtop, 202)               \
  X(I32, invoicewindowwidth, 206)             \
  X(I32, invoicewindowheight, 210)            \
  X(I32, companyinfodialogleft, 214)          \
  X(I32, companyinfodialogtop, 218)           \
  X(I32, companyinfodialogwidth, 222)         \
  X(I32, companyinfodialogheight, 226)        \
  X(I32, findwindowleft, 230)                 \
  X(I32, findwindowtop, 234)                  \
  X(I32, findwindowwidth, 238)                \
  X(I32, findwindowheight, 242)               \
  X(I32, mileagesettingsdialogleft, 246)      \
  X(I32, mileagesettingsdialogtop, 250)       \
  X(I32, mileagesettingsdialogwidth, 254)     \
  X(I32, mileagesettingsdialogheight, 258)    \
  X(I32, mileagedialogleft, 262)              \
  X(I32, mileagedialogtop, 266)               \
  X(I32, mileagedialogwidth, 270)             \
  X(I32, mileagedialogheight, 274)            \
  X(I32, invoiceshadingdialogleft, 278)       \
  X(I32, invoiceshadingdialogtop, 282)        \
  X(I32, invoiceshadingdialogwidth, 286)      \
  X(I32, invoiceshadingdialogheight, 290)     \
  X(I32, printinterimdialogleft, 294)         \
  X(I32, printinterimdialogtop, 298)          \
  X(I32, printinterimdialogwidth, 302)        \
  X(I32, printinterimdialogheight, 306)       \
  X(I32, checkwindowleft, 310)                \
  X(I32, checkwindowtop, 314)                 \
  X(I32, checkwindowwidth, 318)               \
  X(I32, checkwindowheight, 322)              \
  X(I32, notesdialogleft, 326)                \
  X(I32, notesdialogtop, 330)                 \
  X(I32, notesdialogwidth, 334)               \
  X(I32, notesdialogheight, 338)              \
  X(I32, perusedialogleft, 482)               \
  X(I32, perusedialogtop, 486)                \
  X(I32, perusedialogwidth, 490)              \
  X(I32, perusedialogheight, 494)

// The same storage scheme as the sub-records, used for a record that stands alone: ThePrefsStruct
// owns its 498 bytes and is copied as a value.
template <class S>
class PrefsFields : public S {
 public:
  using S::S;
  // The list is not in offset order: the font fields from 342 on come before the window frames
  // from 38 on. zerowindowprefs reaches the frames by raw offset, four integers each, so a frame
  // that moves or is added also has to be changed in kFrameStarts.
  VZ_PREFS_FIELDS(VZ_FIELD)
};
using ThePrefsStruct = RecordValue<PrefsFields, 498>;
// Nineteen frames of 16 bytes fill 38 to 341, and the twentieth, at 482, ends at 498.
// kPrefsFileSize repeats that number for reading the file and must stay equal to it.
VZ_CHECK_LAYOUT(kPrefsLayout, VZ_PREFS_FIELDS, ThePrefsStruct::kSize);

}  // namespace vz
