// Documents of the program's earlier versions, as their writers left them,
// for the converter tests and the fuzz targets' seed corpus.
#pragma once

#include <memory>
#include <string>

#include "document/records7.h"

namespace fixtures {

// A small version-7 document: a few entries in months 1 and 3, two invoice
// templates, remembered comments and payment types, stale month totals.
inline std::unique_ptr<vz::BigDataFork7> smalldocument7() {
  auto d = std::make_unique<vz::BigDataFork7>();
  d->setdfversion(700);
  d->setfiscalstartmonth(6);
  d->settaxincluded(true);
  d->setthetax1rate(0.05);
  d->setthetax2rate(0.07);
  d->setthetax1name("GST");
  d->setthetax2name("PST");
  d->setfiscalyear(2004);
  d->setcompname("Acme \x8A Tools");  // Mac Roman a-umlaut, copied as a byte
  d->setaddressline1("1 Main St");
  d->setaddressline3("Springfield");
  d->settelephoneline("555-0100");
  d->setemailline("a@b.c");
  d->setwebsiteline("www.b.c");
  for (int a = 0; a < 103; ++a) {
    d->setacctnames(a, "Old " + std::to_string(a));
    d->setthebudget(a, 1000 + a);
  }
  for (int i = 0; i < 1236; ++i) d->setcurrtotals(i, 999999);
  d->setoldcomments(0, "Rent");
  d->setoldcomments(99, "Last");
  d->setnumoldcomments(2);
  d->setfreezecomments(true);
  d->setoldpaymenttypes(0, "Visa");
  d->setoldpaymenttypes(49, "Cash");
  d->setnumoldpaymenttypes(2);
  auto entry = [&](int month, int slot, int day, int type, int account, int amount) {
    vz::ONEENTRY7Ref e = d->stuff((month - 1) * 310 + slot);
    e.settheday(day);
    e.setthetype(type);
    e.setthecomment("c" + std::to_string(month) + "-" + std::to_string(slot));
    e.setchecknum("#" + std::to_string(slot));
    e.settheaccount(account);
    e.settheamount(amount);
    e.setthetax1amount(amount / 10);
    e.setthetax2amount(amount / 20);
    e.setitem7expansionint1(-1);
    e.setitem7expansionbyte1(0xFF);
  };
  entry(1, 0, 3, 1, 5, 10000);
  entry(1, 1, 31, 2, 70, 25000);
  entry(3, 0, 9, 1, 5, 500);
  entry(3, 2, 10, 1, 6, 700);  // after an empty slot: moves up to slot 1
  d->setnuminvoices(2);
  vz::OneInvoiceType7Ref inv = d->invoices(1);
  inv.setinvoicenumber("INV-7");
  inv.setbillto4("Bill four");
  inv.setshipto1("Ship one");
  inv.setterms("Net 30");
  inv.setline(0, "first line");
  inv.setline(9, "tenth line");
  inv.setlinetotals(9, "9.99");
  inv.settotalline("Total");
  inv.settotallinetotal("19.98");
  inv.setp_docname("INVOICE");
  inv.setp_descriptionname("What");
  d->setbackupcount(4);
  d->setlastbackupjday(16000);
  d->setcomplogofilename("logo");
  d->setlastinvoicenumber(41);
  d->mileage(0).setmileage7int(123);
  return d;
}

}  // namespace fixtures
