/*
 * Brings a document record to its starting state by writing its fields one by one through their
 * setters. initadf sets up the whole document and calls the narrower clearing functions for
 * entries, totals, invoices, checks and mileage, each of which can also be used alone on a
 * document. Entries of the months and remembered entries share one routine, emptyEntry, so both
 * are blanked alike.
 */
#include "document/defaults.h"

#include "document/calendar.h"
#include "document/monthsums.h"
#include "document/tables.h"
#include "document/textmoney.h"

namespace CXM {
namespace {

// Takes a forwarding reference so that the temporary handles returned by df.stuff() and
// df.oldentries() can be passed straight in; what is set through them lands in the document.
template <class Entry>
void emptyEntry(Entry&& e) {
  e.settheday(0);
  e.setthetype(0);
  e.setthecomment("");
  e.setchecknum("");
  e.settheaccount(0);
  e.settheamount(0);
  e.setthetax1amount(0);
  e.setthetax2amount(0);
  e.setthecheckmark(false);
  e.setitemexpansionint1(0);
  e.setitemexpansionint2(0);
  e.setitemexpansionbyte1(0);
  e.setitemexpansionbyte2(0);
  e.setitemexpansionstr1("");
}

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

// fiscalmonth counts from 1 and i from 0, so month 2, entry 3 is slot 1003. Only that slot is
// written: the month totals keep their values until they are cleared or worked out anew.
void clearonestuff(BigDataFork& df, int64_t fiscalmonth, int64_t i) {
  emptyEntry(df.stuff(getstuffindex(fiscalmonth, i)));
}

// Goes through the month's full capacity rather than a count of entries, so nothing is left behind
// in slots past the last used one.
void clearonemonthstuff(BigDataFork& df, int64_t fiscalmonth) {
  for (int64_t i = 0; i < kMonthCapacity; ++i) clearonestuff(df, fiscalmonth, i);
}

void clearcurrtotals(BigDataFork& df) {
  for (int64_t month = 0; month < 12; ++month) {
    for (int64_t account = 0; account < kAccountSlots; ++account) {
      // Here month counts from 0, unlike the fiscalmonth parameters above: account 5 of the third
      // month is at 2 * kAccountSlots + 5. The same index serves the amount and both tax totals.
      const int64_t at = month * kAccountSlots + account;
      df.setcurrtotals(at, 0);
      df.setcurrtax1totals(at, 0);
      df.setcurrtax2totals(at, 0);
    }
  }
}

void clearoldcomments(BigDataFork& df) {
  for (int64_t i = 0; i < 100; ++i) emptyEntry(df.oldentries(i));
  df.setnumoldentries(0);
}

// Ends with the default list, not an empty one. All 50 slots are blanked first, so that slots 21
// to 49 keep no earlier text once the 21 defaults are in place, and the count finishes at 21 to
// match.
void clearoldpaymenttypes(BigDataFork& df) {
  for (int64_t j = 0; j < 50; ++j) df.setoldpaymenttypes(j, "");
  df.setnumoldpaymenttypes(0);
  for (int64_t j = 0; j < 21; ++j) df.setoldpaymenttypes(j, domyencoding(defaultpaymenttypes[j]));
  df.setnumoldpaymenttypes(21);
}

// Resets the invoice in its slot but leaves numinvoices alone, so a caller that removes an invoice
// must keep the count right itself.
void clearoneinvoice(BigDataFork& df, int64_t i) {
  auto inv = df.invoices(i);
  inv.setinv_expansion1(0);
  inv.setinv_expansion2(0);
  inv.setinv_expansion3(0);
  inv.setinv_expansion4(0);
  inv.setinvoicenumber("");
  inv.setinvoicedate("");
  inv.setcustomernumber("");
  inv.setbillto1("");
  inv.setbillto2("");
  inv.setbillto3("");
  inv.setbillto4("");
  inv.setshipto1("");
  inv.setshipto2("");
  inv.setshipto3("");
  inv.setshipto4("");
  inv.setsalesman("");
  inv.setshippedvia("");
  inv.setterms("");
  for (int64_t k = 0; k < 13; ++k) {
    inv.setline(k, "");
    inv.setlinetotals(k, "");
  }
  // The captions are stored with each invoice, so they go back to their standard wording instead
  // of being blanked like the contents.
  inv.settotalline("Amount Due:");
  inv.settotallinetotal("");
  inv.setp_docname("INVOICE");
  inv.setp_datename("Date:");
  inv.setp_invoicenumbername("Invoice#:");
  inv.setp_customernumbername("Customer#:");
  inv.setp_billtoname("Bill To:");
  inv.setp_shiptoname("Ship To:");
  inv.setp_salesmanname("Salesperson:");
  inv.setp_shippedvianame("Shipped Via:");
  inv.setp_termsname("Terms:");
  inv.setp_descriptionname("Description:");
  inv.setinv_expansion5("");
}

// As with invoices, the slot is reset and numchecks is not touched. Printing of the address lines
// starts switched on, though the lines themselves are empty.
void clearonecheck(BigDataFork& df, int64_t i) {
  auto chk = df.checks(i);
  chk.setdate("");
  chk.setpayeeline("");
  chk.setprintaddresslines(true);
  chk.setaddressline1("");
  chk.setaddressline2("");
  chk.setaddressline3("");
  chk.setaddressline4("");
  chk.setmemoline("");
  chk.setamount("");
  chk.setcheck_expansionbyte(0);
  chk.setcheck_expansion1(0);
  chk.setcheck_expansion2(0);
  chk.setcheck_expansion3(0);
  chk.setcheck_expansion4(0);
  chk.setcheck_expansion5("");
}

// Clears the monthly and to-date totals together with the day records, so that no total outlives
// the days it was summed from. The rates go back to zero too.
void clearallmileage(BigDataFork& df) {
  df.setmileageunits(0);
  for (int64_t m = 0; m < 12; ++m) {
    df.setmileagebusinessrate(m, 0.0);
    df.setmileagecharitablerate(m, 0.0);
    df.setmileagemedicalrate(m, 0.0);
    df.settotmiles_business(m, 0);
    df.settotmiles_charitable(m, 0);
    df.settotmiles_medical(m, 0);
    df.settotmilestodate_business(m, 0);
    df.settotmilestodate_charitable(m, 0);
    df.settotmilestodate_medical(m, 0);
  }
  for (int64_t d = 0; d < 372; ++d) {
    auto day = df.mileage(d);
    day.setmiles_business(0);
    day.setmiles_charitable(0);
    day.setmiles_medical(0);
    day.setdestination("");
    day.setmileageexpansionstr("");
  }
}

void initadf(BigDataFork& df) {
  int64_t month = 0, day = 0, year = 0;
  std::string mt, dt, yt;
  // Only the year is used below; the other values are there because getnow fills them all.
  getnow(month, day, year, mt, dt, yt);

  df.setdfversion(BigDataFork::kVersion);
  // Start 0 means January to fiscalmonthinfo, so all twelve fiscal months fall in the calendar
  // year stored as fiscalyear below.
  df.setfiscalstartmonth(0);
  df.settaxincluded(false);
  df.setthetax1rate(0.0);
  df.setthetax2rate(0.0);
  df.setthetax1name("TAX");
  df.setthetax2name("TAX");
  df.setshowgross(false);
  df.sethidetta(false);
  df.setfiscalyear(year);
  df.setcompname("");
  // The acctnames read here is the table of default names, not the document's field of that name;
  // monthcolors further down works the same way.
  for (int64_t a = 0; a < kAccountSlots; ++a) df.setacctnames(a, domyencoding(acctnames[a]));
  clearcurrtotals(df);
  for (int64_t a = 0; a < kAccountSlots; ++a) df.setthebudget(a, 0);
  clearoldcomments(df);
  df.setfreezecomments(false);
  df.setautoinsertpaymenttype(false);
  df.setautoinsertaccount(false);
  df.setautoinsertamount(false);
  df.setautoinserttaxes(false);
  clearoldpaymenttypes(df);
  // Months are passed from 1 to 12 because getstuffindex subtracts one; in all, 12 * 1000 slots
  // are emptied.
  for (int64_t m = 1; m <= 12; ++m) clearonemonthstuff(df, m);
  // The count is set apart from the loop that clears all 50 invoices, since clearoneinvoice does
  // not change it; checks are handled the same way.
  df.setnuminvoices(0);
  df.setlastinvoicenumber(0);
  df.setinvoicecustomcolor(0xFFCC33);
  df.setinvoicebackcolorchoice(0);
  df.setusecustompicture(false);
  df.setcomplogofilename("");
  df.setcompnameoninvoice("");
  df.setshadepage(kWhite);
  df.setshadedate(kWhite);
  df.setshadebilltotitle(kWhite);
  df.setshadebilltolines(kWhite);
  df.setshadesalesmantitle(kWhite);
  df.setshadesalesman(kWhite);
  df.setshadeshippedviatitle(kWhite);
  df.setshadeshippedvia(kWhite);
  df.setshadetermstitle(kWhite);
  df.setshadeterms(kWhite);
  df.setshadedescription(kWhite);
  df.setaddressline1("");
  df.setaddressline2("");
  df.setaddressline3("");
  df.settelephoneline("");
  df.setemailline("");
  df.setwebsiteline("");
  for (int64_t i = 0; i < 50; ++i) clearoneinvoice(df, i);
  df.setnumchecks(0);
  for (int64_t i = 0; i < 50; ++i) clearonecheck(df, i);
  df.setbackupcount(0);
  df.setlastbackupjday(0);
  clearallmileage(df);
  for (int64_t m = 0; m < 12; ++m) df.setmonthcolors(m, monthcolors[m]);
  df.setdf_expansiondouble1(0.0);
  df.setdf_expansiondouble2(0.0);
  df.setlastsavedmonth(0);
  df.setdf_expansionint1(0);
  df.setdoclocked(false);
  for (int64_t n = 0; n < 12; ++n) df.setnotes(n, "");
  for (int64_t a = 0; a < kAccountSlots; ++a) df.settheacctmodpercent(a, 100.0);
  df.setdf_expansion6("");
}

}  // namespace CXM
