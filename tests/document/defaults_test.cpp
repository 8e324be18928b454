/*
 * Checks what a new record holds and how far each clearing routine reaches. Values set by initadf
 * are read back through the accessors and also at fixed byte offsets, which ties the accessors to
 * the layout of the record. The clearing tests first put other data in place, then look both at
 * the part that must be wiped and at neighbours that must stay. Records are mostly passed in, but
 * clearstuff works on the shared mydf and period, so both must be set before it is called.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core_fixture.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "document/tables.h"

using namespace CXM;

namespace {

// Reads the raw bytes instead of using an accessor, so a field that moved within the record fails
// the test even if its setter and getter still agree.
int32_t i32At(const BigDataFork& df, size_t off) { return vz::bytes::getI32(df.cbytes() + off); }
double f64At(const BigDataFork& df, size_t off) { return vz::bytes::getF64(df.cbytes() + off); }
bool allZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

}  // namespace

class Defaults : public CoreTest {};

TEST_F(Defaults, NewDocumentIsTheSameWhateverTheBufferHeld) {
  // The clock must be set before initadf runs, because the new fiscal year is taken from it.
  platform.clock.when.year = 2023;
  BigDataFork zero, full, other;
  // Any byte that initadf skipped would stay 0xFF here and make the comparison with the first
  // record fail.
  std::memset(full.wbytes(), 0xFF, BigDataFork::kSize);
  initadf(zero);
  initadf(full);
  EXPECT_TRUE(zero == full);  // every byte of the record is set
  other.setfiscalyear(1999);
  other.setcompname("Old Company");
  initadf(other);
  EXPECT_TRUE(zero == other);
  EXPECT_EQ(zero.fiscalyear(), 2023);
}

TEST_F(Defaults, NewDocumentValues) {
  BigDataFork df;
  initadf(df);

  EXPECT_EQ(i32At(df, 0), 1000);
  EXPECT_EQ(df.thetax1name(), "TAX");
  EXPECT_EQ(df.thetax2name(), "TAX");
  // The two three-letter tax names lie back to back, at bytes 25 to 27 and 28 to 30.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(df.cbytes()) + 25, 6), "TAXTAX");
  EXPECT_EQ(i32At(df, 33), 2021);  // the fake clock's year
  for (int64_t a = 0; a < 108; ++a) {
    EXPECT_EQ(df.acctnames(a), acctnames[a]) << a;
    EXPECT_EQ(df.thebudget(a), 0);
    EXPECT_EQ(df.theacctmodpercent(a), 100.0);
  }
  // The last of the 108 eight-byte percentages starts at 1513312 + 856 = 1514168 and ends right
  // where the last zero block checked below begins, 1514176.
  EXPECT_EQ(f64At(df, 1513312 + 8 * 107), 100.0);
  EXPECT_EQ(df.numoldpaymenttypes(), 21);
  EXPECT_EQ(df.oldpaymenttypes(0), "AMEX");
  EXPECT_EQ(df.oldpaymenttypes(20), "Xfer");
  for (int64_t j = 21; j < 50; ++j) EXPECT_EQ(df.oldpaymenttypes(j), "");
  EXPECT_EQ(df.numoldentries(), 0);
  EXPECT_EQ(df.numinvoices(), 0);
  EXPECT_EQ(df.numchecks(), 0);
  EXPECT_EQ(df.invoicecustomcolor(), 0xFFCC33u);
  EXPECT_EQ(vz::bytes::getU32(df.cbytes() + 1218489), 0xFFCC33u);
  EXPECT_EQ(df.shadepage(), 0xFFFFFFu);
  EXPECT_EQ(df.shadedescription(), 0xFFFFFFu);
  for (int64_t i = 0; i < 50; ++i) {
    EXPECT_EQ(df.invoices(i).p_docname(), "INVOICE");
    EXPECT_EQ(df.invoices(i).totalline(), "Amount Due:");
    EXPECT_TRUE(df.checks(i).printaddresslines());
  }
  for (int64_t m = 0; m < 12; ++m) EXPECT_EQ(df.monthcolors(m), monthcolors[m]);
  EXPECT_EQ(df.monthcolors(11), 0x00CC33u);
  EXPECT_FALSE(df.doclocked());
  EXPECT_EQ(df.lastsavedmonth(), 0);
  // The ledger, the totals and the mileage log are all zero bytes.
  EXPECT_TRUE(allZero(df.cbytes() + 18481, 1200000));
  EXPECT_TRUE(allZero(df.cbytes() + 2352, 5184));
  EXPECT_TRUE(allZero(df.cbytes() + 1418915, 34804));
  // This block runs to the end of the record: 1514176 + 85824 = 1600000.
  EXPECT_TRUE(allZero(df.cbytes() + 1514176, 85824));
}

TEST_F(Defaults, InvoiceAndCheckCaptions) {
  BigDataFork df;
  df.invoices(3).setbillto1("Someone");
  df.invoices(3).setline(12, "last line");
  df.setnuminvoices(4);
  // Clearing a slot restores its captions and blanks its texts but leaves the invoice count alone,
  // so the count is still 4 afterwards.
  clearoneinvoice(df, 3);
  auto inv = df.invoices(3);
  const std::pair<std::string, const char*> captions[] = {
      {inv.totalline(), "Amount Due:"},       {inv.p_docname(), "INVOICE"},
      {inv.p_datename(), "Date:"},            {inv.p_invoicenumbername(), "Invoice#:"},
      {inv.p_customernumbername(), "Customer#:"}, {inv.p_billtoname(), "Bill To:"},
      {inv.p_shiptoname(), "Ship To:"},       {inv.p_salesmanname(), "Salesperson:"},
      {inv.p_shippedvianame(), "Shipped Via:"}, {inv.p_termsname(), "Terms:"},
      {inv.p_descriptionname(), "Description:"},
  };
  for (const auto& [got, want] : captions) EXPECT_EQ(got, want);
  EXPECT_EQ(inv.billto1(), "");
  EXPECT_EQ(inv.line(12), "");
  EXPECT_EQ(df.numinvoices(), 4);

  df.checks(7).setpayeeline("Payee");
  df.checks(7).setprintaddresslines(false);
  clearonecheck(df, 7);
  EXPECT_EQ(df.checks(7).payeeline(), "");
  EXPECT_TRUE(df.checks(7).printaddresslines());
  // Slots run from 0 to 49, so 50 and -1 are the nearest indexes outside and must throw.
  EXPECT_THROW(clearonecheck(df, 50), vz::OutOfBoundsException);
  EXPECT_THROW(clearoneinvoice(df, -1), vz::OutOfBoundsException);
}

TEST_F(Defaults, ClearingRoutinesTouchOnlyTheirPart) {
  BigDataFork df;
  initadf(df);
  // Filling all 50 names shows that clearing also blanks the ones behind the 21 defaults: "PT21"
  // in slot 21 must become empty.
  for (int64_t i = 0; i < 50; ++i) df.setoldpaymenttypes(i, "PT" + std::to_string(i));
  df.setnumoldpaymenttypes(50);
  clearoldpaymenttypes(df);
  EXPECT_EQ(df.numoldpaymenttypes(), 21);
  EXPECT_EQ(df.oldpaymenttypes(13), "MasterCard");
  EXPECT_EQ(df.oldpaymenttypes(14), "M/C");
  EXPECT_EQ(df.oldpaymenttypes(21), "");

  df.setfreezecomments(true);
  df.setautoinserttaxes(true);
  df.oldentries(99).setthecomment("remembered");
  df.setnumoldentries(100);
  clearoldcomments(df);
  EXPECT_EQ(df.numoldentries(), 0);
  EXPECT_EQ(df.oldentries(99).thecomment(), "");
  EXPECT_TRUE(df.freezecomments());
  EXPECT_TRUE(df.autoinserttaxes());

  // The shared totals array and the totals inside the record are cleared separately:
  // clearcurrtotals must leave the 7 here, and cleartotals then removes it.
  totals[5] = 7;
  df.setcurrtax2totals(1295, 9);
  clearcurrtotals(df);
  EXPECT_EQ(df.currtax2totals(1295), 0);
  EXPECT_EQ(totals[5], 7);
  cleartotals(df);
  EXPECT_EQ(totals[5], 0);
}

TEST_F(Defaults, ClearStuffEmptiesTheMonthShownOnly) {
  initadf(mydf);
  // Month 3 owns slots 2000 to 2999, so 1999 and 3000 are the nearest entries of the months on
  // either side.
  for (int64_t slot : {1999, 2000, 2500, 2999, 3000}) {
    mydf.stuff(slot).setthetype(1);
    mydf.stuff(slot).setthecomment("x");
    mydf.stuff(slot).setitemexpansionstr1("r");
  }
  period = 3;
  clearstuff();
  for (int64_t slot : {2000, 2500, 2999}) {
    EXPECT_EQ(mydf.stuff(slot).thetype(), 0);
    // Comparing whole entries also catches a leftover comment or expansion text, which the type
    // alone would not show.
    EXPECT_TRUE(ONEENTRY(mydf.stuff(slot)) == ONEENTRY());
  }
  EXPECT_EQ(mydf.stuff(1999).thetype(), 1);
  EXPECT_EQ(mydf.stuff(3000).thetype(), 1);
}

TEST_F(Defaults, ClearAllMileageStaysInsideTheMileageBlock) {
  BigDataFork df;
  // A nonzero fill makes a write past either end of the block visible.
  std::memset(df.wbytes(), 0x5A, BigDataFork::kSize);
  clearallmileage(df);
  EXPECT_TRUE(allZero(df.cbytes() + 1418915, 1453719 - 1418915));
  EXPECT_EQ(df.cbytes()[1418914], 0x5A);  // last byte of the last backup day
  EXPECT_EQ(df.cbytes()[1453719], 0x5A);  // first byte of the month colours
  EXPECT_EQ(df.currtotals(getctindex(1, 102)), 0x5A5A5A5A);
}
