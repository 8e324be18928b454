/*
 * Pins the records to their file format: sizes, field offsets, little-endian numbers, text widths
 * and index limits. Values are set through the accessors and then read back through them or from
 * the raw bytes, so a field that moved is caught even if its getter and setter still agree. Other
 * tests check that a refused index or value leaves the record unchanged, and that firstfault finds
 * gaps and overlaps in a layout table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "document/records.h"

using namespace vz;

namespace {

// Kept on the heap because one document record takes 1,600,000 bytes. It starts out all zero,
// which the tests use as their baseline.
std::unique_ptr<BigDataFork> zeroDoc() { return std::make_unique<BigDataFork>(); }

}  // namespace

TEST(Records, SizesAreTheFileSizes) {
  EXPECT_EQ(ONEENTRY::kSize, 100u);
  EXPECT_EQ(ONEMILEAGE::kSize, 92u);
  EXPECT_EQ(OneInvoiceType::kSize, 3000u);
  EXPECT_EQ(OneCheckType::kSize, 1000u);
  EXPECT_EQ(ThePrefsStruct::kSize, 498u);
  EXPECT_EQ(BigDataFork::kSize, 1600000u);
}

TEST(Records, ZeroRecordReadsZeroEverywhere) {
  auto d = zeroDoc();
  EXPECT_EQ(d->dfversion(), 0);
  EXPECT_EQ(d->thetax1rate(), 0.0);
  EXPECT_FALSE(d->doclocked());
  EXPECT_EQ(d->compname(), "");
  EXPECT_EQ(d->acctnames(107), "");
  EXPECT_EQ(d->currtax2totals(1295), 0);
  // Through a const document the entry is read and copied into e. 11999 is the last valid index.
  ONEENTRY e = std::as_const(*d).stuff(11999);
  EXPECT_EQ(e.theday(), 0);
  EXPECT_EQ(e.thetype(), 0);
  EXPECT_EQ(e.thecomment(), "");
  EXPECT_FALSE(e.thecheckmark());
}

TEST(Records, FieldsLieAtTheirOffsetsLittleEndian) {
  auto d = zeroDoc();
  d->setthetax1rate(0.05);
  d->setfiscalyear(2021);
  d->setdoclocked(true);
  d->setmonthcolors(0, 0xFF0000);
  d->setdf_expansion6(std::string(85824, 'x'));
  const uint8_t* b = d->cbytes();
  double r;
  uint64_t bits = 0;
  // Builds the number from byte 16 down to byte 9, so the check does not depend on the byte order
  // of the machine that runs it.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[9 + i];
  std::memcpy(&r, &bits, 8);
  EXPECT_EQ(r, 0.05);
  EXPECT_EQ(b[33], 2021 & 0xFF);
  EXPECT_EQ(b[34], 2021 >> 8);
  EXPECT_EQ(b[1453791], 1);
  EXPECT_EQ(b[1453719], 0x00);
  // 0xFF0000 is stored as 00 00 FF 00, so its set byte is the third, at 1453719 + 2.
  EXPECT_EQ(b[1453721], 0xFF);
  // The last field starts at 1514176, and 1514176 + 85824 = 1600000, so it closes the record.
  EXPECT_EQ(b[1514176], 'x');
  EXPECT_EQ(b[1599999], 'x');

  ONEENTRY e;
  e.setthecheckmark(true);
  // The checkmark takes one byte, so this integer starts at the odd offset 85. -1 sets bytes 85 to
  // 88, and byte 89 must stay zero.
  e.setitemexpansionint1(-1);
  EXPECT_EQ(e.cbytes()[84], 1);
  EXPECT_EQ(e.cbytes()[85], 0xFF);
  EXPECT_EQ(e.cbytes()[88], 0xFF);
  EXPECT_EQ(e.cbytes()[89], 0);
}

TEST(Records, TextFieldsCutAtTheirWidthAndReadBackEmpty) {
  auto d = zeroDoc();
  // The fiscal year ends at byte 36 and the next field starts at 84, so the name has bytes 37 to
  // 83. A full name uses all 47 of them and leaves no room for a closing zero.
  d->setcompname(std::string(60, 'A'));
  EXPECT_EQ(d->compname(), std::string(47, 'A'));
  EXPECT_EQ(d->cbytes()[84], 0) << "the next field is untouched";
  d->setcompname("");
  EXPECT_EQ(d->compname(), "");

  ONEENTRY e;
  e.setthecomment(std::string(60, 'c'));
  e.setchecknum("12345678901");
  EXPECT_EQ(e.thecomment(), std::string(50, 'c'));
  EXPECT_EQ(e.checknum(), "1234567890");

  OneCheckType c;
  c.setprintaddresslines(true);
  c.setpayeeline(std::string(39, 'p'));
  // Fifty characters are written last, so a spill into the flag or the payee line would show in
  // the checks that follow.
  c.setaddressline1(std::string(50, 'a'));
  EXPECT_TRUE(c.printaddresslines());
  EXPECT_EQ(c.payeeline(), std::string(39, 'p'));
}

TEST(Records, BadIndexesThrowAndChangeNothing) {
  auto d = zeroDoc();
  // A copy of all the bytes, compared after the refused calls to prove that none of them wrote a
  // part of its value.
  const std::string before = d->StringValue();
  EXPECT_THROW(d->setacctnames(108, "x"), OutOfBoundsException);
  EXPECT_THROW(d->setthebudget(-1, 5), OutOfBoundsException);
  EXPECT_THROW(d->setcurrtotals(1296, 5), OutOfBoundsException);
  EXPECT_THROW(d->stuff(12000), OutOfBoundsException);
  EXPECT_THROW(d->setmileage(372, ONEMILEAGE()), OutOfBoundsException);
  EXPECT_THROW((void)d->monthcolors(12), OutOfBoundsException);
  EXPECT_EQ(d->StringValue(), before);

  OneInvoiceType inv;
  inv.setline(12, "last");
  EXPECT_EQ(inv.line(12), "last");
  EXPECT_EQ(inv.cbytes()[442 + 12 * 79], 'l');
  EXPECT_THROW(inv.setline(13, "x"), OutOfBoundsException);
  EXPECT_THROW((void)inv.linetotals(-1), OutOfBoundsException);
}

TEST(Records, SubRecordsAreReachedInPlaceAndCopiedWhole) {
  auto d = zeroDoc();
  // On a document that is not const, stuff gives access to the entry inside the record, so the
  // setter changes the document itself. The amount lies at 18481 + 11000 * 100 + 72 = 1118553.
  d->stuff(11000).settheamount(1234);
  EXPECT_EQ(d->stuff(11000).theamount(), 1234);
  EXPECT_EQ(bytes::getI32(d->cbytes() + 18481 + 11000 * 100 + 72), 1234);

  ONEENTRY e = d->stuff(11000);  // a copy
  e.settheamount(1);
  EXPECT_EQ(d->stuff(11000).theamount(), 1234);
  d->setstuff(0, e);
  EXPECT_EQ(d->stuff(0).theamount(), 1);
  // Copies the entry's contents from one place in the document to another.
  d->stuff(1) = d->stuff(0);
  EXPECT_EQ(d->stuff(1).theamount(), 1);

  d->mileage(371).setmiles_medical(7);
  // Mileage records are 92 bytes each: 1419495 + 371 * 92 + 8 = 1453635. The 372 records end at
  // 1453719, where the month colors begin.
  EXPECT_EQ(bytes::getI32(d->cbytes() + 1419495 + 371 * 92 + 8), 7);
}

TEST(Records, WholeRecordRoundTrips) {
  auto a = zeroDoc();
  for (size_t i = 0; i < BigDataFork::kSize; i += 997) a->wbytes()[i] = uint8_t(i * 31);
  auto b = zeroDoc();
  b->setStringValue(a->StringValue());
  EXPECT_TRUE(*a == *b);
  // A text shorter than the record is filled up with zeros: "short" takes bytes 0 to 4, and the
  // rest reads zero.
  b->setStringValue("short");
  EXPECT_EQ(b->cbytes()[5], 0);
  EXPECT_EQ(b->cbytes()[1599999], 0);

  ThePrefsStruct p;
  p.setprefsversion(101);
  p.setperusedialogheight(-3);
  EXPECT_EQ(bytes::getI32(p.cbytes() + 494), -3);
  ThePrefsStruct q;
  q.setStringValue(p.StringValue());
  EXPECT_TRUE(p == q);
}

TEST(Records, OnlyABooleanByteOfOneMeansYes) {
  ONEENTRY e;
  for (auto [byte, yes] : {std::pair{0, false}, {1, true}, {2, false}, {255, false}}) {
    // Set as a raw byte because the setter can store only yes or no. Any value other than 1 reads
    // as no, even 255.
    e.wbytes()[84] = uint8_t(byte);
    EXPECT_EQ(e.thecheckmark(), yes) << byte;
  }
  e.setthecheckmark(true);
  EXPECT_EQ(e.cbytes()[84], 1);
}

// firstfault returns kTiles when the fields cover each byte of the record once, whatever their
// order in the table. Otherwise it returns the lowest byte at fault. The small tables are
// constexpr, so a wrong answer stops the build.
TEST(RecordLayout, FirstFaultNamesTheFirstByteNotCoveredExactlyOnce) {
  using layout::FieldSpan;
  using layout::firstfault;
  using layout::kTiles;
  static constexpr FieldSpan exact[] = {{"b", 4, 2}, {"a", 0, 4}, {"c", 6, 4}};  // any order
  static constexpr FieldSpan gap[] = {{"a", 0, 4}, {"c", 6, 4}};
  // The first field covers bytes 0 to 3 and the second starts at 3, so byte 3 is covered twice.
  static constexpr FieldSpan overlap[] = {{"a", 0, 4}, {"b", 3, 3}, {"c", 6, 4}};
  static constexpr FieldSpan sameplace[] = {{"a", 0, 4}, {"b", 4, 2}, {"b2", 4, 2}, {"c", 6, 4}};
  // The other two fields tile the ten bytes by themselves, yet a field of width 0 is still
  // reported, at its own offset.
  static constexpr FieldSpan empty[] = {{"a", 0, 4}, {"z", 4, 0}, {"b", 4, 6}};
  static_assert(firstfault(exact, 10) == kTiles);
  static_assert(firstfault(exact, 11) == 10);  // the record's last byte is no field's
  static_assert(firstfault(exact, 9) == 9);    // a field reaches past the end
  static_assert(firstfault(gap, 10) == 4);
  static_assert(firstfault(overlap, 10) == 3);
  static_assert(firstfault(sameplace, 10) == 4);
  static_assert(firstfault(empty, 10) == 4);
  // The real tables: every field by name, tiling its record.
  EXPECT_STREQ(kPrefsLayout[0].name, "prefsversion");
  EXPECT_EQ(firstfault(kDocumentLayout, BigDataFork::kSize), kTiles);
  // With the size given one byte too small, the last field reaches past the end, and the fault is
  // the first byte outside, 497.
  EXPECT_EQ(firstfault(kPrefsLayout, ThePrefsStruct::kSize - 1), ThePrefsStruct::kSize - 1);
}

// The setters take 64-bit values and check the range before they store. Without that check
// 4294967296 would be cut to 0 and 3000000000 would turn negative in a signed field.
TEST(Records, ThirtyTwoBitSettersRefuseAValueThatDoesNotFitAndTouchNothing) {
  struct Case {
    const char* what;
    void (*set)(BigDataFork&, int64_t);
    int64_t value;
    bool fits;
  };
  const Case cases[] = {
      {"i32 max", [](BigDataFork& d, int64_t v) { d.setfiscalyear(v); }, INT32_MAX, true},
      {"i32 min", [](BigDataFork& d, int64_t v) { d.setfiscalyear(v); }, INT32_MIN, true},
      {"i32 max + 1", [](BigDataFork& d, int64_t v) { d.setfiscalyear(v); }, int64_t(INT32_MAX) + 1, false},
      {"i32 min - 1", [](BigDataFork& d, int64_t v) { d.setfiscalyear(v); }, int64_t(INT32_MIN) - 1, false},
      {"i32 array", [](BigDataFork& d, int64_t v) { d.setcurrtotals(5, v); }, int64_t(1) << 32, false},
      {"i32 of an entry in place", [](BigDataFork& d, int64_t v) { d.stuff(7).settheamount(v); },
       int64_t(3000000000), false},
      {"u32 max", [](BigDataFork& d, int64_t v) { d.setshadepage(v); }, UINT32_MAX, true},
      {"u32 max + 1", [](BigDataFork& d, int64_t v) { d.setshadepage(v); }, int64_t(UINT32_MAX) + 1, false},
      {"u32 negative", [](BigDataFork& d, int64_t v) { d.setshadepage(v); }, -1, false},
      {"u32 array negative", [](BigDataFork& d, int64_t v) { d.setmonthcolors(3, v); }, -1, false},
  };
  auto d = zeroDoc();
  for (const Case& c : cases) {
    // An empty text sets the whole record to zero, so what an accepted case stored cannot upset
    // the comparison with a zero document in a later one.
    d->setStringValue("");
    if (c.fits) {
      EXPECT_NO_THROW(c.set(*d, c.value)) << c.what;
    } else {
      EXPECT_THROW(c.set(*d, c.value), OutOfBoundsException) << c.what;
      EXPECT_TRUE(*d == *zeroDoc()) << c.what;
    }
  }
  EXPECT_EQ(d->monthcolors(3), 0u);
}
