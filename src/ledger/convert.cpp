/*
 * Carries a document record of the older layout into the current one, field by field. copydf7
 * takes the settings, names and lists itself, then hands each month to copymonth7 and each invoice
 * to copyinvoice7. Its result stays true only while the clamped counts were in range and no used
 * entry was dropped; after a false the rest is still copied. The version number and the account
 * percentages are not set on that path: makeversion10 sets them.
 */
#include "ledger/convert.h"

#include <algorithm>

namespace CXM {
namespace {

// Holds a count read from an old document to 0..max; tells whether it was.
int64_t clampcount(int64_t value, int64_t max, bool& clean) {
  // With max 100, 120 is held to 100 and -3 to 0, and both clear the flag; it is not set back to
  // true here, so one flag can serve several calls.
  int64_t held = std::clamp<int64_t>(value, 0, max);
  if (held != value) clean = false;
  return held;
}

void copyinvoice7(const vz::OneInvoiceType7& from, vz::OneInvoiceTypeRef to) {
  to.setinvoicenumber(from.invoicenumber());
  to.setinvoicedate(from.invoicedate());
  to.setcustomernumber(from.customernumber());
  to.setbillto1(from.billto1());
  to.setbillto2(from.billto2());
  to.setbillto3(from.billto3());
  to.setbillto4(from.billto4());
  to.setshipto1(from.shipto1());
  to.setshipto2(from.shipto2());
  to.setshipto3(from.shipto3());
  to.setshipto4(from.shipto4());
  to.setsalesman(from.salesman());
  to.setshippedvia(from.shippedvia());
  to.setterms(from.terms());
  for (int64_t l = 0; l < 10; ++l) {
    to.setline(l, from.line(l));
    to.setlinetotals(l, from.linetotals(l));
  }
  to.settotalline(from.totalline());
  to.settotallinetotal(from.totallinetotal());
  to.setp_docname(from.p_docname());
  to.setp_datename(from.p_datename());
  to.setp_invoicenumbername(from.p_invoicenumbername());
  to.setp_customernumbername(from.p_customernumbername());
  to.setp_billtoname(from.p_billtoname());
  to.setp_shiptoname(from.p_shiptoname());
  to.setp_salesmanname(from.p_salesmanname());
  to.setp_shippedvianame(from.p_shippedvianame());
  to.setp_termsname(from.p_termsname());
  to.setp_descriptionname(from.p_descriptionname());
}

// Copies the entries of one month into the first slots of the same month of
// df; gives false when an entry had to be left out.
bool copymonth7(const BigDataFork7& src, int64_t month, BigDataFork& df) {
  bool clean = true;
  // k moves only for an accepted entry, which closes gaps: used slots 0, 2 and 5 land in 0, 1 and
  // 2. Slots of df after the last one filled keep what they held.
  int64_t k = 0;
  for (int64_t i = 0; i < BigDataFork7::kSlotsPerMonth; ++i) {
    vz::ONEENTRY7 from = src.stuff((month - 1) * BigDataFork7::kSlotsPerMonth + i);
    // An empty slot is no loss, so clean stays true.
    if (from.thetype() == 0) continue;
    // The type must be 1 or 2 and the account 0 to 107; an entry with account 108 is left out and
    // reported.
    if ((from.thetype() != 1 && from.thetype() != 2) || from.theaccount() < 0 ||
        from.theaccount() > 107) {
      clean = false;
      continue;
    }
    vz::ONEENTRYRef to = df.stuff(getstuffindex(month, k++));
    to.settheday(from.theday());
    to.setthetype(from.thetype());
    to.setthecomment(from.thecomment());
    to.setchecknum(from.checknum());
    to.settheaccount(from.theaccount());
    to.settheamount(from.theamount());
    to.setthetax1amount(from.thetax1amount());
    to.setthetax2amount(from.thetax2amount());
  }
  return clean;
}

}  // namespace

void makeversion10(BigDataFork& df) {
  df.setdfversion(BigDataFork::kVersion);
  for (int64_t a = 0; a < 108; ++a) df.settheacctmodpercent(a, 100.0);
}

bool copydf7(const BigDataFork7& src, BigDataFork& df) {
  bool clean = true;
  df.setfiscalstartmonth(clampcount(src.fiscalstartmonth(), 11, clean));
  df.settaxincluded(src.taxincluded());
  df.setthetax1rate(src.thetax1rate());
  df.setthetax2rate(src.thetax2rate());
  df.setthetax1name(src.thetax1name());
  df.setthetax2name(src.thetax2name());
  df.setfiscalyear(src.fiscalyear());
  df.setcompname(src.compname());
  // The older record's company name fills both this field and the one above.
  df.setcompnameoninvoice(src.compname());
  df.setaddressline1(src.addressline1());
  df.setaddressline2(src.addressline2());
  df.setaddressline3(src.addressline3());
  df.settelephoneline(src.telephoneline());
  df.setemailline(src.emailline());
  df.setwebsiteline(src.websiteline());
  // Slot 102 has another meaning now: it keeps its current name.
  for (int64_t a = 0; a <= 101; ++a) df.setacctnames(a, src.acctnames(a));
  for (int64_t a = 0; a <= 102; ++a) df.setthebudget(a, src.thebudget(a));
  for (int64_t i = 0; i < 100; ++i) df.oldentries(i).setthecomment(src.oldcomments(i));
  df.setnumoldentries(clampcount(src.numoldcomments(), 100, clean));
  df.setfreezecomments(src.freezecomments());
  for (int64_t i = 0; i < 50; ++i) df.setoldpaymenttypes(i, src.oldpaymenttypes(i));
  df.setnumoldpaymenttypes(clampcount(src.numoldpaymenttypes(), 50, clean));

  // copymonth7 stands left of && so that it runs for every month: with clean first, a loss in
  // month 2 would leave months 3 to 12 uncopied.
  for (int64_t m = 1; m <= 12; ++m) clean = copymonth7(src, m, df) && clean;

  df.setnuminvoices(clampcount(src.numinvoices(), 50, clean));
  // All 50 are copied, whatever the count above says.
  for (int64_t i = 0; i < 50; ++i) copyinvoice7(src.invoices(i), df.invoices(i));

  df.setbackupcount(src.backupcount());
  df.setlastbackupjday(src.lastbackupjday());
  df.setcomplogofilename(src.complogofilename());
  df.setlastinvoicenumber(src.lastinvoicenumber());
  return clean;
}

}  // namespace CXM
