// Makes the seed corpus of the fuzz targets (tests/fuzz/corpus/<target>/)
// with the program's own writers: a new document made as File > New makes
// it, filled through the entry and split postings and the company, account,
// mileage, invoice, check, note and backup commands, each step written by the
// document's own save (and the same year cut short); the month export and
// exported entry lines, plain and with gross amounts; money and numbers as
// the program writes them; the preferences record as start-up and the preference
// dialogs write it; a version-7 document as the converter tests build it, and
// version-8 and version-9 documents, which share the current layout, as this
// program's documents under the old version number.
//
//   vazo_fuzz_corpus <folder>      writes <folder>/<target>/<seed>
//
// The clock is the fakes' fixed one, so the same code makes the same bytes.
// `make fuzz-corpus` remakes the committed corpus after a writer changed
// (files are written over, none removed).
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "accounts/accountsetup.h"
#include "checks/checktemplates.h"
#include "document/calendar.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "document/olddocfile.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "entry/entrylogic.h"
#include "invoice/form.h"
#include "invoice/templates.h"
#include "ledger/book_state.h"
#include "ledger/monthfile.h"
#include "ledger/textline.h"
#include "mileage/mileagelog.h"
#include "mileage/settings.h"
#include "platform/safety_copy.h"
#include "settings/company.h"
#include "settings/notes.h"
#include "settings/prefoptions.h"
#include "shell/launchers.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "support/main/private_folders.h"
#include "support/old_documents.h"
#include "support/temp_dir.h"
#include "../layout.h"
#include "../patch.h"
#include "../plainamount.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "vazo_fuzz_corpus: %s\n", what.c_str());
  std::exit(1);
}

void require(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

// A command that must have been done (a failed save included).
void done(CXM::Result r, const std::string& what) { require(!CXM::failed(r), what); }

class Corpus {
 public:
  explicit Corpus(fs::path root) : root_(std::move(root)) {}

  // A seed of `target`: the harness's leading bytes, if any, then the bytes a
  // writer made.  Gives the seed's path.
  std::string put(const std::string& target, const std::string& name, std::string_view bytes,
                  std::string_view prefix = {}) const {
    fs::create_directories(root_ / target);
    std::ofstream out(root_ / target / name, std::ios::binary | std::ios::trunc);
    out.write(prefix.data(), std::streamsize(prefix.size()));
    out.write(bytes.data(), std::streamsize(bytes.size()));
    require(bool(out), "cannot write " + (root_ / target / name).string());
    return (root_ / target / name).string();
  }

 private:
  fs::path root_;
};

// --- The documents -------------------------------------------------------------

// File > New: a fresh document of the fiscal year set up and written to `path`,
// then open at its first month.
void newdocument(fakes::FakePlatform& platform, const std::string& path, int64_t fiscalyear,
                 int64_t fiscalstartmonth, const std::string& company) {
  auto& book = CXM::book();
  done(book.startnewdocument(), "no new document");
  done(book.setupnewdocument(fiscalyear, fiscalstartmonth, company, 0), "no new document");
  platform.files.answers = {path};
  done(book.createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace),
       "File > New wrote no document");
}

void post(const entry::EntryInput& in, bool taxincluded = false) {
  const auto refused = entry::checkitemvalidity(in);
  require(!refused, "the entry dialog refuses \"" + in.comment + "\": " + (refused ? refused->message : ""));
  require(entry::postentry(in, false, 0, taxincluded) == entry::PostOutcome::Posted,
          "entry \"" + in.comment + "\" not posted");
}

void split(std::string_view day, std::string_view payment, const entry::SplitItems& items) {
  require(!entry::checksplit(day, items), "the split dialog refuses its items");
  const entry::SplitPosted posted = entry::postsplit(day, payment, items);
  require(posted.posted > 0 && !CXM::failed(posted.saved), "split not posted");
}

// The accounts: a new one named, budgets set.
void accounts() {
  for (const auto& [account, name, budget] : {std::tuple{27, "Software", "120.00"},
                                              std::tuple{19, "Rent/Mortgage", "1450.00"},
                                              std::tuple{68, "Consulting Income", "5000.00"},
                                              std::tuple{90, "Interest from Savings", "999999.99"}}) {
    const CXM::SetupResult r = CXM::configureaccount(account, {name, budget});
    require(r.saved, "account " + std::to_string(account) + " not set up: " + r.message);
  }
}

// A typical month: expenses with and without taxes, income, a split payment,
// an accented comment, an empty payment type, a modified entry, a copy, and
// check marks (written by the next save).
void typicalmonth(int64_t month) {
  done(CXM::book().showmonth(month), "no such month");
  post({1, "Rent", "Chk#101", 19, {"1450.00", "", ""}});
  post({3, "Consulting fee", "Online", 68, {"2400.00", "120.00", "168.00"}}, true);
  post({4, "Caf\xc3\xa9 cr\xc3\xa8me \xe2\x80\x93 team", "VISA", 8, {"18.75", "0.94", "1.31"}});
  post({7, "Paper, toner", "", 16, {"86.40", "4.32", "6.05"}});
  post({9, "Refund", "Cash", 16, {"-12.00", "", ""}});
  post({12, "Dividend", "", 81, {"3.17", "", ""}});
  split("15", "AMEX",
        {{{"Office Depot: chair", "16", "249.99"},
          {"Office Depot: lamp", "21", "39.90"},
          {"Office Depot: delivery", "18", "15.00"},
          {"", "", ""}}});
  post({18, "Groceries", "DebitCard", 54, {"64.12", "", ""}});
  post({20, "Phone", "Online", 22, {"64.99", "3.25", "4.55"}});
  post({22, "Editor licence", "PayPal", 27, {"99.00", "4.95", "6.93"}});
  post({28, "Sales", "Deposit", 70, {"980.00", "49.00", "68.60"}});
  // At the bounds of what the dialog takes: a comment and a payment type as
  // long as their fields, the largest amounts and taxes either way, the
  // month's last day.
  post({CXM::getnumdaysinperiod(month), "Quarterly retainer: Harbour Caf\xc3\xa9 & Quay St. branch", "Chk#104417", 26,
        {"999999.99", "999999.99", "-999999.99"}});
  post({29, "Returned equipment", "Cash", 26, {"-999999.99", "-999999.99", "999999.99"}});
  // The phone bill was higher: modified in place.
  require(entry::postentry({20, "Phone", "Online", 22, {"71.20", "3.56", "4.98"}}, true, 10, false) ==
              entry::PostOutcome::Posted,
          "entry not modified");
  done(CXM::book().duplicateentry(0, false), "entry not duplicated");
  for (int64_t row : {0, 2, 5}) done(CXM::book().setcheckmark(row, true), "no check mark");
}

// A month of 1,000 entries: the entry dialog's and the split dialog's
// postings, varied days, accounts, amounts, taxes, comments and payments.
void fullmonth(int64_t month) {
  static const int64_t kAccounts[] = {1, 4, 7, 14, 16, 19, 22, 26, 54, 68, 69, 70, 81};
  static const char* kWords[] = {"Rent", "paper", "Toner", "coffee", "Sales", "stamps", "Phone", "fuel"};
  static const char* kPayments[] = {"VISA", "Cash", "Chk#", "AMEX", "", "Online"};
  done(CXM::book().showmonth(month), "no such month");
  const int64_t days = CXM::getnumdaysinperiod(month);
  uint32_t seed = 12345;
  // Each draw in a statement of its own, so that every compiler makes the
  // same month.
  auto next = [&seed](uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 16) & 0x7FFF) % below;
  };
  auto money = [&next](uint32_t below) {
    const uint32_t n = next(below);
    return std::to_string(n / 100) + (n % 100 < 10 ? ".0" : ".") + std::to_string(n % 100);
  };
  auto word = [&next](std::string_view before) {
    std::string w(before);
    return w + kWords[next(8)];
  };
  while (CXM::numentries < CXM::kMonthCapacity) {
    const int64_t day = 1 + next(uint32_t(days));
    const std::string payment = kPayments[next(6)];
    if (CXM::numentries % 50 == 7 && CXM::numentries + 3 <= CXM::kMonthCapacity) {
      entry::SplitItems items;
      items[0] = {word("Split: "), "16", money(9000)};
      items[1] = {word("Split: "), "19", money(9000)};
      items[3] = {"Split: rest", "54", money(900)};
      split(std::to_string(day), payment, items);
      continue;
    }
    entry::EntryInput in{day, word(""), payment, kAccounts[next(13)], {}};
    in.comment += " " + std::to_string(next(500));
    const bool negative = next(10) == 0;
    in.money.amount = (negative ? "-" : "") + money(20000);
    if (next(3) != 0) {
      in.money.tax1 = money(500);
      in.money.tax2 = money(300);
    }
    post(in);
  }
  for (int64_t row = 0; row < CXM::numentries; row += 4)
    done(CXM::book().setcheckmark(row, true), "no check mark");
}

void companyandtaxes() {
  settings::CompanyInfo info = settings::getcompanyinfo();
  // As long as the field holds: 47 characters.
  info.compname = "Feldspar & S\xc3\xb6hne Ltd. \xe2\x80\x93 Bookbinders since 1921.";
  info.tax1name = "GST";
  info.tax2name = "PST";
  info.tax1rate = "0.05";
  info.tax2rate = "0.07";
  const settings::CompanySaveResult saved = settings::savecompanyinfo(info);
  require(saved.refused == settings::CompanyField::None && !CXM::failed(saved.saved), "company not saved");
}

void mileage(int64_t month) {
  CXM::MileageSettings s = CXM::loadmileagesettings();
  s.rates[0] = {"0.575", "0.14", "0.17"};
  CXM::replicatemileagerow(s, 0);
  s.rates[11] = {"0.56", "0.14", "0.18"};
  done(CXM::storemileagesettings(s), "mileage rates not saved");

  CXM::MileageMonth log = CXM::loadmileagemonth(month);
  log.rows[1] = {log.rows[1][0], "Client visit, Springfield", "42", "0", "0"};
  log.rows[8] = {log.rows[8][0], "Food bank", "0", "18", "0"};
  log.rows[15] = {log.rows[15][0], "Dr. Ortiz", "0", "0", "9"};
  log.rows[22] = {log.rows[22][0], "Supplier and back", "120", "0", "0"};
  require(!CXM::checkthemileagedata(log.rows), "the mileage log refuses its days");
  done(CXM::savethemonthlymileage(month, log.rows), "mileage not saved");
}

void invoices() {
  for (const char* number : {"1041", "1042"}) {
    invoice::InvoiceForm form = invoice::formfromtemplate(CXM::mydf, 0);
    form[invoice::DateText] = "3/15/21";
    form[invoice::InvoiceNumberText] = number;
    form[invoice::CustomerNumberText] = "C-207";
    form[invoice::BillToText(0)] = "Harbour Caf\xc3\xa9";
    form[invoice::BillToText(1)] = "12 Quay Street";
    form[invoice::BillToText(2)] = "Springfield";
    form[invoice::ShipToText(0)] = "Same";
    form[invoice::SalespersonText] = "R. Feldspar";
    form[invoice::ShippedViaText] = "Courier";
    form[invoice::TermsText] = "Net 30";
    form[invoice::DescriptionText(0)] = "Consulting, 16 hours";
    form[invoice::AmountText(0)] = "2,400.00";
    form[invoice::DescriptionText(1)] = "Travel";
    form[invoice::AmountText(1)] = "48.30";
    form[invoice::TotalLineText] = "Total due";
    form[invoice::TotalAmountText] = "2,448.30";
    done(invoice::saveformastemplate(form), "invoice not saved");
  }
}

void checktemplates() {
  done(checks::savecheckastemplate(
           {"3/15/21", "Acme Paper Co.", true, {"88 Mill Road", "Springfield", "", ""}, "1234.56"}),
       "check not saved");
  done(checks::savecheckastemplate({"3/31/21", "City Water", false, {}, "71.05"}), "check not saved");
}

// The company dialog's show-gross choice, saved.
void showgross(bool on) {
  settings::CompanyInfo info = settings::getcompanyinfo();
  info.showgross = on;
  const settings::CompanySaveResult saved = settings::savecompanyinfo(info);
  require(saved.refused == settings::CompanyField::None && !CXM::failed(saved.saved), "company not saved");
}

void notes(int64_t month) {
  done(settings::savenote(month, "Opening balances checked.\nBank: First Savings, acct 4471"),
       "note not saved");
}

// The document closed (its check marks written) and its file as the program
// left it, checked to open again.
std::string closeandread(const std::string& path) {
  done(CXM::book().closedocument(), "document not closed");
  const std::string bytes = fakes::TempDir::read(path);
  auto df = std::make_unique<CXM::BigDataFork>();
  require(bytes.size() == CXM::kDocFileSize && CXM::readdocfile(*df, path), path + " does not open");
  return bytes;
}

// A version-7 document with every field the converter carries filled: each
// text as long as its field (letters and Mac Roman's upper half, different
// in every field), all 100 remembered comments and 50 payment types,
// entries in every month, all 50 invoices, the backup and logo fields.
std::string fulldocument7() {
  auto d = fixtures::smalldocument7();
  int n = 0;
  const auto text = [&n](size_t width) {
    std::string t;
    ++n;
    for (size_t k = 0; k < width; ++k)
      t += char(k % 5 == 2 ? 0x80 + (n * 7 + int(k)) % 0x7F : 'a' + (n + int(k)) % 26);
    t[0] = char('A' + n % 26);
    return t;
  };
  d->setthetax1name(text(3));
  d->setthetax2name(text(3));
  d->setcompname(text(47));
  d->setaddressline1(text(47));
  d->setaddressline2(text(47));
  d->setaddressline3(text(47));
  d->settelephoneline(text(47));
  d->setemailline(text(47));
  d->setwebsiteline(text(47));
  for (int64_t a = 0; a < vz::BigDataFork7::kAccounts; ++a) d->setacctnames(a, text(21));
  for (int64_t i = 0; i < 100; ++i) d->setoldcomments(i, text(50));
  d->setnumoldcomments(100);
  for (int64_t i = 0; i < 50; ++i) d->setoldpaymenttypes(i, text(10));
  d->setnumoldpaymenttypes(50);
  for (int64_t m = 0; m < 12; ++m)
    for (int64_t i = 0; i < 4; ++i) {
      vz::ONEENTRY7Ref e = d->stuff(m * vz::BigDataFork7::kSlotsPerMonth + i * 3);
      e.settheday(1 + 9 * i);
      e.setthetype(i % 2 ? 2 : 1);
      e.settheaccount(i % 2 ? 68 + m % 10 : 1 + m * 4 + i);
      e.settheamount(1000 * (m + 1) + i);
      e.setthetax1amount(50 + i);
      e.setthetax2amount(-70 - i);
      e.setthecomment(text(50));
      e.setchecknum(text(10));
    }
  d->setnuminvoices(50);
  for (int64_t i = 0; i < 50; ++i) {
    vz::OneInvoiceType7Ref v = d->invoices(i);
    v.setinvoicenumber(text(15));
    v.setinvoicedate(text(23));
    v.setcustomernumber(text(15));
    for (auto set : {&vz::OneInvoiceType7Ref::setbillto1, &vz::OneInvoiceType7Ref::setbillto2,
                     &vz::OneInvoiceType7Ref::setbillto3, &vz::OneInvoiceType7Ref::setbillto4,
                     &vz::OneInvoiceType7Ref::setshipto1, &vz::OneInvoiceType7Ref::setshipto2,
                     &vz::OneInvoiceType7Ref::setshipto3, &vz::OneInvoiceType7Ref::setshipto4})
      (v.*set)(text(39));
    v.setsalesman(text(15));
    v.setshippedvia(text(15));
    v.setterms(text(31));
    for (int64_t k = 0; k < 10; ++k) {
      v.setline(k, text(79));
      v.setlinetotals(k, text(15));
    }
    v.settotalline(text(79));
    v.settotallinetotal(text(15));
    for (auto set : {&vz::OneInvoiceType7Ref::setp_docname, &vz::OneInvoiceType7Ref::setp_datename,
                     &vz::OneInvoiceType7Ref::setp_invoicenumbername, &vz::OneInvoiceType7Ref::setp_customernumbername,
                     &vz::OneInvoiceType7Ref::setp_billtoname, &vz::OneInvoiceType7Ref::setp_shiptoname,
                     &vz::OneInvoiceType7Ref::setp_salesmanname, &vz::OneInvoiceType7Ref::setp_shippedvianame,
                     &vz::OneInvoiceType7Ref::setp_termsname, &vz::OneInvoiceType7Ref::setp_descriptionname})
      (v.*set)(text(31));
  }
  d->setbackupcount(41);
  d->setlastbackupjday(CXM::getjday(3, 14, 2004));
  d->setcomplogofilename(text(32));
  d->setlastinvoicenumber(1077);
  return d->StringValue();
}

// --- A document's bounds, as patches ------------------------------------------

// The bytes of a document with a change made through its record: a value
// at or past a bound, which no writer makes.
template <class Change>
std::string edited(std::string_view bytes, Change change) {
  auto df = std::make_unique<CXM::BigDataFork>();
  df->setStringValue(bytes);
  change(*df);
  return df->StringValue();
}

// Where a field of a record's field list lies.
template <size_t N>
size_t fieldat(const vz::layout::FieldSpan (&layout)[N], std::string_view name) {
  for (const vz::layout::FieldSpan& f : layout)
    if (name == f.name) return f.offset;
  fail("no field " + std::string(name));
}

// The stored figures as the entries and the mileage log make them, so that
// a seed meant to be taken whole has nothing to mend.
void figures(CXM::BigDataFork& df) { (void)CXM::setfiguresfromentries(df); }

// A copy of entry `from` of month 1, changed, into a slot of `month`.
template <class Change>
void putentry(CXM::BigDataFork& df, int64_t month, int64_t slot, int64_t from, Change change) {
  vz::ONEENTRY e = df.stuff(CXM::getstuffindex(1, from));
  change(e);
  df.setstuff(CXM::getstuffindex(month, slot), e);
}

// Money of an entry: amount, tax #1, tax #2.
template <class Entry>
void money(Entry&& e, int64_t amount, int64_t tax1, int64_t tax2) {
  e.settheamount(amount);
  e.setthetax1amount(tax1);
  e.setthetax2amount(tax2);
}

// Month `month` filled from its first slot with entries of the largest
// amount on account 16 and then one of `last` cents: 2,147,483,647 cents in
// all (what a month's totals hold) for a `last` of 47,483,668.
void heavymonth(CXM::BigDataFork& df, int64_t month, int64_t last) {
  for (int64_t k = 0; k <= 21; ++k)
    putentry(df, month, k, 0, [&](vz::ONEENTRY& e) {
      e.setthetype(1);
      e.settheaccount(16);
      money(e, k < 21 ? CXM::kLargestEntryAmount : last, 0, 0);
    });
}

// Every bounded field of the year at its bound, nothing to mend: the last
// dated fiscal year, entries on the first and last day and slot, the
// largest money either way, a month's totals as large as they may be, full
// lists, every choice set, the largest budget, backup count and day, the
// largest distances and rates.
void atbounds(CXM::BigDataFork& df) {
  df.setfiscalstartmonth(11);
  df.setfiscalyear(2100);
  putentry(df, 2, 0, 0, [](vz::ONEENTRY& e) {
    e.settheday(1);
    e.setthetype(1);
    e.settheaccount(0);
  });
  putentry(df, 2, 1, 1, [](vz::ONEENTRY& e) {
    e.settheday(31);
    e.setthetype(2);
    e.settheaccount(107);
    e.setthecheckmark(true);
  });
  putentry(df, 2, 2, 2, [](vz::ONEENTRY& e) { money(e, 99999999, -99999999, 99999999); });
  putentry(df, 2, 3, 3, [](vz::ONEENTRY& e) { money(e, -99999999, 99999999, -99999999); });
  heavymonth(df, 3, 47483668);
  df.setnumoldentries(100);
  money(df.oldentries(99), -99999999, 99999999, -99999999);
  df.setnumoldpaymenttypes(50);
  df.setnuminvoices(50);
  df.setnumchecks(50);
  df.checks(49).setprintaddresslines(true);
  df.setlastsavedmonth(12);
  df.setinvoicebackcolorchoice(2);
  for (const vz::layout::FieldSpan& f : vz::kDocumentLayout)
    if (f.size == 1 && std::string_view(f.name) != "doclocked") df.wbytes()[f.offset] = 1;
  df.setinvoicecustomcolor(0xFFFFFF);
  df.setmonthcolors(11, 0xFFFFFF);
  df.setthebudget(1, CXM::kLargestBudget);
  df.setbackupcount(2147483647);
  df.setlastbackupjday(CXM::getjday(12, 31, 2100));
  df.settheacctmodpercent(0, 0.0);
  df.setmileageunits(1);
  df.setthetax1rate(1.0);
  df.setthetax2rate(0.0);
  for (int64_t d = 0; d < 31; ++d) df.mileage(4 * 31 + d).setmiles_business(CXM::kLargestDistance);
  df.setmileagebusinessrate(4, 0.5);
  df.mileage(5 * 31).setmiles_charitable(CXM::kLargestDistance);
  df.setmileagecharitablerate(5, CXM::kLargestMileageRate);
  figures(df);
}

// Every field the repair sets right just below its bound (and the
// calendar's first fiscal year, July 1960 on): what a reader must take and
// mend; and control bytes in texts, a gap between entries, the lock left
// set, a month's totals not its entries'.
void mendedlow(CXM::BigDataFork& df) {
  df.setfiscalstartmonth(6);
  df.setfiscalyear(1961);
  df.setnumoldentries(-1);
  df.setnumoldpaymenttypes(-1);
  df.setnuminvoices(-1);
  df.setnumchecks(-1);
  df.setlastsavedmonth(-1);
  df.setinvoicebackcolorchoice(-1);
  df.setthebudget(19, -1);
  df.setbackupcount(-1);
  df.setlastbackupjday(-1);
  df.settheacctmodpercent(5, -0.01);
  df.settheacctmodpercent(6, std::nan(""));
  uint8_t* p = df.wbytes();
  p[fieldat(vz::kDocumentLayout, "compname") + 8] = '\n';
  p[fieldat(vz::kDocumentLayout, "acctnames") + 19 * 21 + 4] = '\r';
  p[fieldat(vz::kDocumentLayout, "acctnames") + 19 * 21 + 5] = '\n';
  const size_t entry = fieldat(vz::kDocumentLayout, "stuff");
  p[entry + fieldat(vz::kEntryLayout, "thecomment") + 2] = '\t';
  p[entry + fieldat(vz::kEntryLayout, "checknum") + 1] = 0x7F;
  p[fieldat(vz::kDocumentLayout, "mileage") + 31 + fieldat(vz::kMileageLayout, "destination")] = 0x01;
  p[fieldat(vz::kDocumentLayout, "invoices") + fieldat(vz::kInvoiceLayout, "billto2")] = 0x1E;
  p[fieldat(vz::kDocumentLayout, "checks") + fieldat(vz::kCheckLayout, "memoline") + 3] = '\v';
  df.stuff(CXM::getstuffindex(1, 1)).setthetype(0);
  // Line breaks and a tab in a month's note, which the repair keeps, and a
  // tab in an unused slot's comment, which it leaves alone: what only the
  // converters' clean-up of texts sets right.
  constexpr std::string_view kNote = "Paid\nin full\r\n\tthanks";
  std::memcpy(p + fieldat(vz::kDocumentLayout, "notes") + 11 * 4096, kNote.data(), kNote.size());
  std::memcpy(p + entry + 999 * 100 + fieldat(vz::kEntryLayout, "thecomment"), "unused\tslot", 11);
  df.setdoclocked(true);
  df.setcurrtotals(CXM::getctindex(1, 19), df.currtotals(CXM::getctindex(1, 19)) + 1);
}

// The bytes of an entry's texts (offsets in the entry): the comment, the
// payment type and the reserved text, each with its field's start and width.
struct TextByte {
  size_t field, width, at;
};
std::vector<TextByte> entrytextbytes() {
  std::vector<TextByte> bytes;
  for (const char* name : {"thecomment", "checknum", "itemexpansionstr1"}) {
    size_t width = 0;
    for (const vz::layout::FieldSpan& f : vz::kEntryLayout)
      if (name == std::string_view(f.name)) width = f.size;
    for (size_t k = 0; k < width; ++k) bytes.push_back({fieldat(vz::kEntryLayout, name), width, k});
  }
  return bytes;
}

// A control byte at bytes 12 * part .. 12 * part + 11 of an entry's texts
// (entrytextbytes), one entry added to each month for each, the text up to
// it filled, the control bytes taken in turn (0x01..0x1F, 0x7F): a month
// whose texts are looked at only where a control byte may lie has one
// such byte alone, so a part of the texts left unlooked at shows.
void controlbytes(CXM::BigDataFork& df, size_t part) {
  const std::vector<TextByte> bytes = entrytextbytes();
  for (size_t n = 12 * part; n < std::min(bytes.size(), 12 * part + 12); ++n) {
    const TextByte b = bytes[n];
    const int64_t month = 1 + int64_t(n % 12);
    int64_t used = 0;
    while (df.stuff(CXM::getstuffindex(month, used)).thetype() != 0) ++used;
    const uint8_t control = n % 32 == 31 ? 0x7F : uint8_t(1 + n % 32);
    putentry(df, month, used, 0, [&](vz::ONEENTRY& e) {
      uint8_t* p = e.wbytes() + b.field;
      std::memset(p, 0, b.width);
      std::memset(p, 'x', b.at);
      p[b.at] = control;
      if (b.at + 1 < b.width) p[b.at + 1] = 'y';
    });
  }
  figures(df);
}

// Every text of the year filled to its field's width, each with other
// letters and Mac Roman's upper half: the document's own, those of the used
// entries, of the first and last remembered entry, mileage day, invoice and
// check (each list full), and the first and last month's notes, several
// lines each.
void textsfull(CXM::BigDataFork& df) {
  using namespace fuzzlayout;
  uint8_t* p = df.wbytes();
  int n = 0;
  const auto fill = [&](size_t at, size_t width) {
    ++n;
    for (size_t k = 0; k < width; ++k)
      p[at + k] = uint8_t(k % 5 == 2 ? 0x80 + (n * 7 + int(k)) % 0x7F : 'a' + (n + int(k)) % 26);
  };
  const auto fillall = [&](size_t base, const auto& fields) {
    for (const Texts& t : fields)
      for (int64_t k = 0; k < t.count; ++k) fill(base + t.offset + t.width * size_t(k), t.width);
  };
  fillall(0, kDocumentTexts);
  for (int64_t m : {1, 12})
    for (int64_t i = 0; df.stuff(CXM::getstuffindex(m, i)).thetype() != 0; ++i) fillall(entryat(m, i), kEntryTexts);
  for (size_t i : {0, 99}) fillall(kRemembered + kEntrySize * i, kEntryTexts);
  for (size_t d : {0, 371}) fillall(kMileage + kDaySize * d, kMileageTexts);
  fillall(kInvoices + kInvoiceSize * 49, kInvoiceTexts);
  fillall(kChecks + kCheckSize * 49, kCheckTexts);
  for (size_t m : {0, 11}) {
    fill(kNotes + 4096 * m, 4096);
    for (size_t at = 60; at < 4096; at += 61) p[kNotes + 4096 * m + at] = '\r';
  }
  df.setnumoldentries(100);
  df.setnumoldpaymenttypes(50);
  df.setnuminvoices(50);
  df.setnumchecks(50);
  figures(df);
}

// Every field the repair sets right just above its bound, in the last dated
// calendar year.
void mendedhigh(CXM::BigDataFork& df) {
  df.setfiscalstartmonth(0);
  df.setfiscalyear(2100);
  df.setnumoldentries(101);
  df.setnumoldpaymenttypes(51);
  df.setnuminvoices(51);
  df.setnumchecks(51);
  df.setlastsavedmonth(13);
  df.setinvoicebackcolorchoice(3);
  for (const vz::layout::FieldSpan& f : vz::kDocumentLayout)
    if (f.size == 1) df.wbytes()[f.offset] = std::string_view(f.name) == "doclocked" ? 255 : 2;
  df.setinvoicecustomcolor(0x1000000);
  df.setmonthcolors(0, 0xFFFFFFFF);
  df.setthebudget(20, CXM::kLargestBudget + 1);
  df.setlastbackupjday(CXM::getjday(12, 31, 2100) + 1);
  df.settheacctmodpercent(7, std::nextafter(100.0, 200.0));
  df.settheacctmodpercent(8, HUGE_VAL);
  figures(df);
}

// Each value past a bound that makes a record damaged, one to a seed, over a
// document of three of the writers' entries: what every reader must refuse.
struct Damage {
  const char* name;
  void (*change)(CXM::BigDataFork&);
};
const Damage kDamages[] = {
    {"fiscal-start--1", [](CXM::BigDataFork& df) { df.setfiscalstartmonth(-1); }},
    {"fiscal-start-12", [](CXM::BigDataFork& df) { df.setfiscalstartmonth(12); }},
    {"year-2101", [](CXM::BigDataFork& df) { df.setfiscalyear(2101); }},
    {"year-1959", [](CXM::BigDataFork& df) { df.setfiscalyear(1959); }},
    {"year-1960-from-july",
     [](CXM::BigDataFork& df) {
       df.setfiscalstartmonth(6);
       df.setfiscalyear(1960);
     }},
    {"type-3", [](CXM::BigDataFork& df) { df.stuff(0).setthetype(3); }},
    {"type--1", [](CXM::BigDataFork& df) { df.stuff(1).setthetype(-1); }},
    {"day-0", [](CXM::BigDataFork& df) { df.stuff(0).settheday(0); }},
    {"day-32", [](CXM::BigDataFork& df) { df.stuff(2).settheday(32); }},
    {"account--1", [](CXM::BigDataFork& df) { df.stuff(0).settheaccount(-1); }},
    {"account-108", [](CXM::BigDataFork& df) { df.stuff(1).settheaccount(108); }},
    {"checkmark-2", [](CXM::BigDataFork& df) { df.stuff(0).wbytes()[fieldat(vz::kEntryLayout, "thecheckmark")] = 2; }},
    {"amount-1000000", [](CXM::BigDataFork& df) { df.stuff(0).settheamount(100000000); }},
    {"amount--1000000", [](CXM::BigDataFork& df) { df.stuff(1).settheamount(-100000000); }},
    {"tax1-1000000", [](CXM::BigDataFork& df) { df.stuff(2).setthetax1amount(100000000); }},
    {"tax1--1000000", [](CXM::BigDataFork& df) { df.stuff(0).setthetax1amount(-100000000); }},
    {"tax2-1000000", [](CXM::BigDataFork& df) { df.stuff(1).setthetax2amount(100000000); }},
    {"tax2--1000000", [](CXM::BigDataFork& df) { df.stuff(2).setthetax2amount(-100000000); }},
    {"month-totals", [](CXM::BigDataFork& df) { heavymonth(df, 4, 47483669); }},
    {"remembered-amount",
     [](CXM::BigDataFork& df) {
       df.setnumoldentries(1);
       df.oldentries(0).settheamount(100000000);
     }},
    {"distance--1", [](CXM::BigDataFork& df) { df.mileage(0).setmiles_business(-1); }},
    {"distance-10000", [](CXM::BigDataFork& df) { df.mileage(371).setmiles_medical(CXM::kLargestDistance + 1); }},
    {"tax-rate-above-1", [](CXM::BigDataFork& df) { df.setthetax1rate(std::nextafter(1.0, 2.0)); }},
    {"tax-rate-below-0", [](CXM::BigDataFork& df) { df.setthetax2rate(-0.01); }},
    {"tax-rate-nan", [](CXM::BigDataFork& df) { df.setthetax1rate(std::nan("")); }},
    {"mileage-rate-above-100",
     [](CXM::BigDataFork& df) { df.setmileagebusinessrate(0, std::nextafter(100.0, 200.0)); }},
    {"mileage-rate-below-0", [](CXM::BigDataFork& df) { df.setmileagecharitablerate(5, -0.01); }},
    {"mileage-rate-infinite", [](CXM::BigDataFork& df) { df.setmileagemedicalrate(11, HUGE_VAL); }},
    {"mileage-unit-2", [](CXM::BigDataFork& df) { df.setmileageunits(2); }},
    {"mileage-unit--1", [](CXM::BigDataFork& df) { df.setmileageunits(-1); }},
    {"mileage-costs",
     [](CXM::BigDataFork& df) {
       for (int64_t d = 0; d < 31; ++d) df.mileage(d).setmiles_business(CXM::kLargestDistance);
       df.setmileagebusinessrate(0, CXM::kLargestMileageRate);
     }},
    {"check-address-lines-2",
     [](CXM::BigDataFork& df) {
       df.setnumchecks(1);
       df.checks(0).wbytes()[fieldat(vz::kCheckLayout, "printaddresslines")] = 2;
     }},
    {"charitable-distance-10000",
     [](CXM::BigDataFork& df) { df.mileage(5 * 31).setmiles_charitable(CXM::kLargestDistance + 1); }},
};

// The seeds of the document's bounds: for the document reader (patches over
// its blank document), the version-8 and -9 converters (the same under
// their versions, each checked to be read by its reader) and the targets
// that take a document in, from the year `small` of a typical first and
// last month.
void documentbounds(const Corpus& corpus, const std::string& empty, const std::string& small,
                    fakes::TempDir& work) {
  const std::string bounds = edited(small, atbounds);
  const std::string low = edited(small, mendedlow);
  const std::string high = edited(small, mendedhigh);
  const std::string full = edited(small, textsfull);
  std::vector<std::string> control;
  for (size_t part = 0; part * 12 < entrytextbytes().size(); ++part)
    control.push_back(edited(small, [part](CXM::BigDataFork& df) { controlbytes(df, part); }));
  corpus.put("docfile", "patch-empty", fuzzpatch::patchof(empty));
  corpus.put("docfile", "patch-year", fuzzpatch::patchof(small));
  corpus.put("docfile", "patch-at-bounds", fuzzpatch::patchof(bounds));
  corpus.put("docfile", "patch-mended-low", fuzzpatch::patchof(low));
  corpus.put("docfile", "patch-mended-high", fuzzpatch::patchof(high));
  corpus.put("docfile", "patch-texts-full", fuzzpatch::patchof(full));
  // Leap Februaries: 2024, and 2000 (divisible by 400) as the last month of
  // a year from March.
  for (const auto& [name, year, start] : {std::tuple{"patch-leap-2024", 2024, 0}, std::tuple{"patch-leap-2000-from-march", 2000, 2}})
    corpus.put("docfile", name, fuzzpatch::patchof(edited(small, [y = year, s = start](CXM::BigDataFork& df) {
                 df.setfiscalyear(y);
                 df.setfiscalstartmonth(s);
               })));
  corpus.put("newwithimport", "patch-texts-full", fuzzpatch::patchof(full), std::string(1, '\x04'));
  corpus.put("perusal", "patch-texts-full", fuzzpatch::patchof(full), std::string("\x02" "ab"));
  for (size_t part = 0; part < control.size(); ++part) {
    const std::string name = "patch-control-bytes-" + std::to_string(part + 1), patch = fuzzpatch::patchof(control[part]);
    corpus.put("docfile", name, patch);
    corpus.put("newwithimport", name, patch, std::string(1, '\x04'));
    corpus.put("perusal", name, patch, std::string("\x01x", 2));
  }
  corpus.put("newwithimport", "patch-year", fuzzpatch::patchof(small), std::string(1, '\x04'));
  corpus.put("newwithimport", "patch-at-bounds", fuzzpatch::patchof(bounds), std::string(1, '\x03'));
  corpus.put("perusal", "patch-year-rent", fuzzpatch::patchof(small), std::string("\x04Rent"));
  // A search in either case, found in the payment types too.
  corpus.put("perusal", "patch-year-visa", fuzzpatch::patchof(small), std::string("\x04vIsA"));
  corpus.put("perusal", "patch-at-bounds", fuzzpatch::patchof(bounds), std::string("\x00", 1));

  // Damaged: three of the writers' entries in an otherwise blank document.
  const std::string base = edited(fuzzpatch::blank(), [&small](CXM::BigDataFork& df) {
    auto year = std::make_unique<CXM::BigDataFork>();
    year->setStringValue(small);
    for (int64_t i = 0; i < 3; ++i) df.setstuff(i, year->stuff(i));
  });
  // The targets that take a document in get the same, each after its own
  // leading bytes: the carried rows, the search text.
  for (const auto& [target, lead] : {std::pair{"docfile", ""}, std::pair{"newwithimport", "\x01"},
                                     std::pair{"perusal", "\x04Rent"}}) {
    for (const Damage& d : kDamages)
      corpus.put(target, std::string("refused-") + d.name, fuzzpatch::patchof(edited(base, d.change)), lead);
    if (target == std::string_view("docfile")) continue;
    corpus.put(target, "patch-mended-low", fuzzpatch::patchof(low), lead);
    corpus.put(target, "patch-mended-high", fuzzpatch::patchof(high), lead);
  }
  corpus.put("docfile", "refused-version-999", fuzzpatch::patchof(edited(base, [](CXM::BigDataFork& df) { df.setdfversion(999); })));

  // The old versions: the same documents as version 8 or 9 by turns.
  int turn = 0;
  const auto old = [&](const std::string& name, const std::string& bytes) {
    const int32_t version = turn++ % 2 ? 900 : 800;
    const std::string record = edited(bytes, [version](CXM::BigDataFork& df) { df.setdfversion(version); });
    auto df = std::make_unique<CXM::BigDataFork>();
    const std::string path = work.file("old.cx9");
    { std::ofstream(path, std::ios::binary) << record; }
    require((version == 800 ? CXM::readdocfile8(*df, path) : CXM::readdocfile9(*df, path)), "no version " + std::to_string(version / 100));
    corpus.put("olddoc89", name + (version == 800 ? "-v8" : "-v9"), fuzzpatch::patchof(record));
  };
  old("patch-empty", empty);
  old("patch-year", small);
  old("patch-at-bounds", bounds);
  old("patch-mended-low", low);
  old("patch-mended-high", high);
  // A file one byte longer than a record, of either version: the readers
  // read the record and leave the rest.
  for (const int32_t version : {800, 900}) {
    std::string longer = fuzzpatch::patchof(edited(small, [version](CXM::BigDataFork& df) { df.setdfversion(version); }));
    longer[0] = char(fuzzpatch::kPatchLonger);
    corpus.put("olddoc89", "patch-year-one-byte-longer-v" + std::to_string(version / 100), longer);
  }
  for (const Damage& d : kDamages) old(std::string("refused-") + d.name, edited(base, d.change));
  for (size_t part = 0; part < control.size(); ++part)
    old("patch-control-bytes-" + std::to_string(part + 1), control[part]);
  old("patch-texts-full", full);
}

// --- The import's bounds ----------------------------------------------------------

// The row of month `month` whose comment fills its field.
int64_t widerow(int64_t month) {
  for (int64_t i = 0; i < CXM::numentriesinperiod(month); ++i)
    if (CXM::mydf.stuff(CXM::getstuffindex(month, i)).thecomment().size() == 50) return i;
  fail("no entry with a comment of 50 characters");
}

// A line with its field k (0 the day .. 7 tax #2) set to `value`.
std::string withfield(std::string_view line, size_t k, std::string_view value) {
  std::vector<std::string_view> fields = fuzzcheck::tabfields(line, 0);
  require(k < fields.size(), "no field " + std::to_string(k));
  fields[k] = value;
  std::string out;
  for (size_t f = 0; f < fields.size(); ++f) (out += f ? "\t" : "") += fields[f];
  return out;
}

// The import at and past each of its bounds, from the exported line of the
// entry whose texts fill their fields (its amounts and taxes the largest
// either way, its day the month's last): the line itself; its day into a
// shorter month; a day, comment, payment type, account or amount one past
// its bound (or its field one character too wide); a month with one free
// slot, and one with none.  The same for the gross line's amount, which may
// reach three times the largest, and the amount it leaves.  Into the months
// of the import targets: December (1 byte 0) and February of a leap year
// (byte 0 is 2), with room (byte 1: 2 entries in the month; 0x80 a gross
// line).  A month file with a line past a bound stops there.
void importbounds(const Corpus& corpus, const std::string& wide, const std::string& widegross,
                  const std::string& monthtext) {
  const std::string december("\x00\x02", 2), grossdecember("\x00\x82", 2);
  struct Bound {
    const char* name;
    size_t field;
    const char* value;
  };
  static const Bound kBounds[] = {
      {"day-1", 0, "1"},                {"day-31", 0, "31"},
      {"day-0", 0, "00"},
      {"day-32", 0, "32"},              {"comment-51", 1, "Quarterly retainer: Harbour Caf\xc3\xa9 & Quay St. branches"},
      {"payment-11", 2, "Chk#1044170"}, {"account-1", 3, "001"},
      {"account-81", 3, "081"},         {"account-0", 3, "000"},
      {"account-51", 3, "051"},         {"account-91", 3, "091"},
      {"account-unnamed", 3, "027"},    {"amount-1000000", 5, "1,000,000.00"},
      {"tax1--1000000", 6, "-1,000,000.00"}, {"tax2-1000000", 7, "1000000.00"},
      {"amount-width-12", 5, " 999,999.99 "},  {"amount-width-13", 5, "  999,999.99 "},
      // Half a cent that a double holds exactly: one way to round only.
      {"amount-half-cent", 5, "1012.125"},    {"tax1-half-cent", 6, "-0.375"},
      // A point where a thousands mark would stand is refused; four decimals
      // or four digits before the point are not such a mark.
      {"amount-point-groups", 5, "1.200"},    {"amount-point-four-decimals", 5, "1.2000"},
      {"amount-point-groups-123.500", 5, "123.500"}, {"tax1-point-groups--1.005", 6, "-1.005"},
      {"tax2-point-after-four-digits", 7, "1012.500"},
      // The euro sign (Mac Roman 0xDB) and other characters of the upper
      // half of Mac Roman in the comment and the payment type.
      {"comment-euro", 1, "\xe2\x82\xac 12 \xc3\xa9t\xc3\xa9 \xe2\x80\xa0\xc3\xbf\xc5\xb8\xef\xac\x81\xe2\x80\xb9\xe2\x80\xba\xef\xa3\xbf\xcb\x87 caf\xc3\xa9 \xe2\x82\xac\xe2\x82\xac"},
      {"payment-euro", 2, "\xe2\x82\xac" "5 \xc2\xa3"},
  };
  corpus.put("importline", "bound-wide.txt", wide, december);
  corpus.put("importline", "bound-day-into-february.txt", wide, std::string("\x02\x02", 2));
  corpus.put("importline", "bound-room-last.txt", wide, std::string("\x00\x01", 2));
  corpus.put("importline", "bound-room-none.txt", wide, std::string("\x00\x04", 2));
  for (const Bound& b : kBounds)
    corpus.put("importline", std::string("bound-") + b.name + ".txt", withfield(wide, b.field, b.value), december);
  // A gross line's amount: the amount and both taxes, at most 2,999,999.97,
  // and leaving an amount within 999,999.99 either way.
  corpus.put("importline", "bound-gross-wide.txt", widegross, grossdecember);
  const std::string bothtaxes = withfield(withfield(widegross, 6, "999,999.99"), 7, "999,999.99");
  corpus.put("importline", "bound-gross-2999999.97.txt", withfield(bothtaxes, 5, "2,999,999.97"), grossdecember);
  corpus.put("importline", "bound-gross-3000000.txt", withfield(bothtaxes, 5, "3,000,000.00"), grossdecember);
  corpus.put("importline", "bound-gross-leaves-1000000.txt", withfield(bothtaxes, 5, "2,999,999.98"), grossdecember);
  corpus.put("importline", "bound-gross-width-14.txt", withfield(bothtaxes, 5, " -2,999,999.97"), grossdecember);

  // The month file into February of a common year (byte 0 is 0), and with
  // its wide line's comment one character past its field.
  corpus.put("monthfile", "month-into-february.txt", monthtext, std::string("\x00\x02", 2));
  const size_t at = monthtext.find(wide);
  require(at != std::string::npos, "the month file has no line of the wide entry");
  std::string toolong = monthtext;
  toolong.replace(at, wide.size(), withfield(wide, 1, kBounds[3].value));
  corpus.put("monthfile", "month-comment-51.txt", toolong, std::string("\x02\x02", 2));
  // A month file in Mac Roman (not UTF-8): the wide line with a comment of
  // the upper half's bytes, the euro sign 0xDB among them.
  std::string macroman(256 - 0x80, '\0');
  for (size_t b = 0; b < macroman.size(); ++b) macroman[b] = char(0x80 + b);
  std::string upper = monthtext;
  upper.replace(at, wide.size(),
                withfield(withfield(wide, 1, "\xDB\xDB " + macroman.substr(0x50, 40)), 2, "\xDB\xA3\xB4\xC4\xD9\xDA\xDC\xDD\xF0\xFF"));
  corpus.put("monthfile", "month-mac-roman-euro.txt", upper, std::string("\x02\x02", 2));
  // Bytes that begin no UTF-8 character, each alone in a comment of the
  // month file, which is then read as Mac Roman: the overlong leads 0xC0 and
  // 0xC1, overlong three- and four-byte forms, a surrogate, past U+10FFFF, a
  // lead no form has, a lone continuation byte, and a character cut short
  // by the end of the file.  And the same as single lines (refused).
  struct BadUtf8 {
    const char* name;
    std::string_view bytes;
  };
  static constexpr BadUtf8 kBadUtf8[] = {
      {"overlong-c0", "\xC0\xAF"},        {"overlong-c1", "\xC1\xBF"},
      {"overlong-3", "\xE0\x80\xAF"},     {"overlong-4", "\xF0\x80\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},      {"past-10ffff", "\xF4\x90\x80\x80"},
      {"lead-f5", "\xF5\x80\x80\x80"},   {"lone-continuation", "\x80"},
  };
  const size_t rent = monthtext.find("\tRent\t");
  require(rent != std::string::npos, "the month file has no rent line");
  for (const BadUtf8& b : kBadUtf8) {
    std::string bad = monthtext;
    bad.insert(rent + 3, b.bytes);
    corpus.put("monthfile", std::string("month-utf8-") + b.name + ".txt", bad, std::string("\x02\x02", 2));
    corpus.put("importline", std::string("utf8-") + b.name + ".txt", withfield(wide, 1, "Re" + std::string(b.bytes) + "nt"),
               december);
  }
  corpus.put("monthfile", "month-utf8-cut-short.txt", monthtext + "\xC3", std::string("\x02\x02", 2));
  // Headers written otherwise than the export writes them: the number with a
  // sign, blanks and decimals, "gross" in capitals between blanks, and
  // numbers next to 706.
  const std::string body = monthtext.substr(monthtext.find('\n'));
  for (const auto& [name, header] : {std::pair{"header-plus-706.000", " +706.000"}, std::pair{"header-gross-capitals", "706 \tGROSS "},
                                     std::pair{"header-grossly", "706\tgrossly"}, std::pair{"header-707", "707"},
                                     std::pair{"header-705.999", "705.999"}})
    corpus.put("monthfile", std::string("month-") + name + ".txt", header + body, std::string("\x02\x02", 2));
}

// --- The preferences -----------------------------------------------------------

// The defaults with their twenty window frames at and past what a screen of
// the fuzz target's desk (1920 by 1053 at 0, 27; 1280 by 1024 at 1920, -200)
// shows: 50 by 30 pixels of a window, one pixel fewer, a window as large as
// the screen and one pixel larger, a small window whole and partly off, no
// size, and sizes that overflow.
std::string framesatbounds() {
  static constexpr int32_t kFrames[20][4] = {
      {-350, 100, 400, 300},  {-351, 100, 400, 300},   {100, -243, 400, 300},  {100, -244, 400, 300},
      {100, 1050, 400, 300},  {100, 1051, 400, 300},   {0, 27, 1920, 1053},    {0, 27, 1921, 1053},
      {0, 27, 1920, 1054},    {2000, -470, 400, 300},  {2000, -471, 400, 300}, {0, 100, 30, 20},
      {-1, 100, 30, 20},      {100, 100, 0, 300},      {100, 100, 400, -1},    {2147483647, 100, 2147483647, 300},
      {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}, {3150, 794, 50, 30}, {3151, 794, 50, 30},
      {1920, -200, 1280, 1024}};
  CXM::inittheprefs();
  std::string bytes = CXM::ps.StringValue();
  size_t k = 0;
  for (const vz::layout::FieldSpan& f : vz::kPrefsLayout) {
    if (!std::string_view(f.name).ends_with("left")) continue;
    require(k < 20, "more than twenty frames");
    for (size_t v = 0; v < 4; ++v)
      for (size_t b = 0; b < 4; ++b) bytes[f.offset + 4 * v + b] = char(uint32_t(kFrames[k][v]) >> (8 * b));
    ++k;
  }
  require(k == 20, "not twenty frames");
  return bytes;
}

// The record as start-up writes it when there is no file, and after a user
// changed options, fonts and window places (captured as the preferences file
// is written).
void preferences(fakes::FakePlatform& platform, const Corpus& corpus) {
  CXM::inittheprefs();
  corpus.put("prefs", "defaults", CXM::ps.StringValue());

  std::string written;
  platform.preferences.onsave = [&written] { written = CXM::ps.StringValue(); };
  settings::PreferenceOptions options = settings::getpreferences();
  options.skipunnamedaccounts = true;
  options.soundeffects = true;
  options.opentolastsavedmonth = true;
  options.dayrow = 2;
  options.sortrow = 3;
  options.dateformatrow = 1;
  done(settings::savepreferences(options), "preferences not saved");
  settings::toggleshrink(settings::ShrinkToggle::ReportLists);

  platform.fonts.names = {"Courier", "DejaVu Sans Mono", "Liberation Mono"};
  const settings::FontDialogValues fonts = settings::getfontsettings();
  settings::FontSizeTexts sizes = fonts.sizes;
  sizes[0] = "11";
  sizes[2] = "13";
  using Window = platform::Launcher::Window;
  CXM::storeframe(Window::Monthly, {40, 60, 1100, 720});
  CXM::storeframe(Window::Invoice, {200, 90, 780, 860});
  CXM::storeframe(Window::Peruse, {1930, 10, 640, 480});
  CXM::ps.setshowhelpatstart(false);
  const settings::FontSaveResult saved = settings::savefontsettings(fonts.menu, 2, sizes);
  require(saved.refusedfield == -1 && !CXM::failed(saved.written), "font settings not saved");
  require(written.size() == CXM::kPrefsFileSize, "no preferences written");
  corpus.put("prefs", "changed", written);
  // A file two bytes and one byte short of a record, and one byte longer.
  corpus.put("prefs", "changed-496-bytes", written.substr(0, CXM::kPrefsFileSize - 2));
  corpus.put("prefs", "changed-497-bytes", written.substr(0, CXM::kPrefsFileSize - 1));
  corpus.put("prefs", "changed-499-bytes", written + '\x01');

  // The font settings at their bounds (sizes 5 and 24, a name of one
  // visible character), and just past them (4, 25, an empty name, one of
  // blanks, one with a tab): kept, and set back to the defaults.
  CXM::inittheprefs();
  CXM::ps.setmonthlylistprintsize(CXM::kSmallestFontSize);
  CXM::ps.setcheckprintsize(CXM::kLargestFontSize);
  CXM::ps.setFixedWidthFontName(" x ");
  corpus.put("prefs", "fonts-at-bounds", CXM::ps.StringValue());
  CXM::ps.setmonthlylistprintsize(CXM::kSmallestFontSize - 1);
  CXM::ps.setcheckprintsize(CXM::kLargestFontSize + 1);
  CXM::ps.setFixedWidthFontName("");
  CXM::ps.setInvoiceFieldNamePrintFont("   ");
  std::string past = CXM::ps.StringValue();
  past[446 + 2] = '\t';  // the check's font name, which a set would mend
  corpus.put("prefs", "fonts-past-bounds", past);
  corpus.put("prefs", "frames-at-bounds", framesatbounds());
  CXM::inittheprefs();
}

}  // namespace

int main(int argc, char** argv) {
  fakes::keepoutofthehome();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const Corpus corpus{fs::path(argv[1])};
  fakes::FakePlatform platform(fakes::FakePlatform::Views::Null);
  fixtures::startmodule();
  fakes::TempDir work;

  // An empty document, and a year that starts in July with a typical first
  // month and a full last one.
  newdocument(platform, work.file("Empty.cx10"), 2021, 0, "Empty Books");
  const std::string empty = closeandread(work.file("Empty.cx10"));

  const std::string yearpath = work.file("Year.cx10");
  newdocument(platform, yearpath, 2021, 6, "Feldspar & Sons");
  companyandtaxes();
  accounts();
  typicalmonth(1);
  mileage(1);
  invoices();
  checktemplates();
  notes(1);
  // The year of a typical first and last month, kept as the seeds of the
  // document's bounds start from it.
  typicalmonth(12);
  const std::string small = fakes::TempDir::read(yearpath);
  fullmonth(12);
  notes(12);
  done(CXM::book().writebackup(work.file("Year backup.cx10")), "no backup");

  // The month text files and single exported lines, while the year is open.
  done(CXM::book().showmonth(1), "no month 1");
  const std::string monthtext = CXM::monthexporttext();
  std::vector<std::string> lines;
  for (int64_t i : {0, 1, 2, 4, 6}) lines.push_back(CXM::getstufftextline(CXM::mydf, 1, i, true, false, false));
  // The entry whose texts fill their fields, as a line.
  const int64_t wide = widerow(1);
  const std::string wideline = CXM::getstufftextline(CXM::mydf, 1, wide, true, false, false);
  // The same month exported with gross amounts, as the company dialog's
  // show-gross choice makes it, and the choice taken back.
  showgross(true);
  const std::string grossmonthtext = CXM::monthexporttext();
  std::vector<std::string> grosslines;
  for (int64_t i : {1, 2, 4}) grosslines.push_back(CXM::getstufftextline(CXM::mydf, 1, i, true, false, false));
  const std::string widegrossline = CXM::getstufftextline(CXM::mydf, 1, wide, true, false, false);
  showgross(false);
  done(CXM::book().showmonth(12), "no month 12");
  const std::string fullmonthtext = CXM::monthexporttext();
  const std::string year = closeandread(yearpath);

  // The targets that read a record also take a file cut short as the start of
  // one: the year's head (every field before the entries, and the first
  // entries of month 1), as a copy stopped partway leaves it, gives them
  // cheap runs that still reach an opened document.
  const std::string_view head = std::string_view(year).substr(0, 20000);
  corpus.put("docfile", "empty.cx10", empty);
  corpus.put("docfile", "year.cx10", year);
  corpus.put("docfile", "year-head.cx10", head);
  // New With Import: byte 0 takes every other December row from the first,
  // into every month, with last year's payment types (bits 2 and 3: 2).  The whole year as a patch (patch.h), which costs the
  // fuzzer a tenth of the whole file.
  const std::string yearpatch = fuzzpatch::patchof(year);
  corpus.put("newwithimport", "patch-full-year", yearpatch, std::string(1, '\x08'));
  corpus.put("newwithimport", "year-head.cx10", head, std::string(1, '\0'));
  // The viewer: byte 0 is the length of the search text that follows.
  corpus.put("perusal", "patch-full-year-rent", yearpatch, std::string("\x04Rent"));
  corpus.put("perusal", "year-head-rent.cx10", head, std::string("\x04Rent"));

  // The document's bounds, and old versions 8 and 9, which share the current
  // layout and differ in the version.
  documentbounds(corpus, empty, small, work);
  auto old7 = fixtures::smalldocument7();
  require(CXM::readdocfile7(*old7, corpus.put("olddoc7", "small.cx7", old7->StringValue())), "no version 7");
  {
    auto full7 = std::make_unique<vz::BigDataFork7>();
    require(CXM::readdocfile7(*full7, corpus.put("olddoc7", "full.cx7", fulldocument7())), "no full version 7");
  }
  // And two files its reader refuses: the same record cut short by a byte,
  // and under the version number of the next version.
  auto refused7 = std::make_unique<vz::BigDataFork7>(*old7);
  require(!CXM::readdocfile7(*refused7, corpus.put("olddoc7", "small-cut-short.cx7",
                                                   old7->StringValue().substr(0, vz::BigDataFork7::kSize - 1))),
          "a version-7 document cut short is taken");
  refused7->setdfversion(800);
  require(!CXM::readdocfile7(*refused7, corpus.put("olddoc7", "small-version-800.cx7", refused7->StringValue())),
          "a version-7 record of another version is taken");
  // The same record's head, its fields up to the first entries of month 1:
  // too short for the reader, and a cheap run of the copy and the
  // conversion, whole and with an entry or field past its bound.
  const std::string head7 = old7->StringValue().substr(0, 14200);
  corpus.put("olddoc7", "small-head.cx7", head7);
  const auto at7 = [&head7](size_t offset, int32_t value) {
    std::string bytes = head7;
    for (size_t k = 0; k < 4; ++k) bytes[offset + k] = char(uint32_t(value) >> (8 * k));
    return bytes;
  };
  const size_t entry7 = fieldat(vz::kDocument7Layout, "stuff");
  corpus.put("olddoc7", "small-head-fiscal-start-12.cx7", at7(fieldat(vz::kDocument7Layout, "fiscalstartmonth"), 12));
  corpus.put("olddoc7", "small-head-day-32.cx7", at7(entry7 + fieldat(vz::kEntry7Layout, "theday"), 32));
  corpus.put("olddoc7", "small-head-type-3.cx7", at7(entry7 + fieldat(vz::kEntry7Layout, "thetype"), 3));
  corpus.put("olddoc7", "small-head-amount-1000000.cx7",
             at7(entry7 + 93 + fieldat(vz::kEntry7Layout, "theamount"), 100000000));
  // The tax rates at their bounds (1 and 0: converted) and just past them.
  const auto rates7 = [&head7](double tax1, double tax2) {
    std::string bytes = head7;
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    vz::bytes::putF64(p + fieldat(vz::kDocument7Layout, "thetax1rate"), tax1);
    vz::bytes::putF64(p + fieldat(vz::kDocument7Layout, "thetax2rate"), tax2);
    return bytes;
  };
  corpus.put("olddoc7", "small-head-tax-rates-1-and-0.cx7", rates7(1.0, 0.0));
  corpus.put("olddoc7", "small-head-tax1-rate-above-1.cx7", rates7(std::nextafter(1.0, 2.0), 0.07));
  corpus.put("olddoc7", "small-head-tax2-rate-below-0.cx7", rates7(0.05, -0.01));

  // Month files: byte 0 picks the fiscal month to import into, byte 1 how
  // many entries it already holds (1 here: the full month then overflows by
  // one; 2 for the typical month).
  corpus.put("monthfile", "month.txt", monthtext, std::string("\x02\x02", 2));
  corpus.put("monthfile", "fullmonth.txt", fullmonthtext, std::string("\x05\x01", 2));
  // The gross month (bit 6 of byte 1: exported again as a gross file).
  corpus.put("monthfile", "month-gross.txt", grossmonthtext, std::string("\x02\x42", 2));
  // Entry lines: the same two leading bytes (the last seed: one free slot);
  // bit 7 of byte 1 reads a gross line, bit 6 exports it again as one.
  for (size_t k = 0; k < lines.size(); ++k)
    corpus.put("importline", "line" + std::to_string(k) + ".txt", lines[k],
               std::string(1, char(k % 12)) + (k + 1 == lines.size() ? "\x01" : "\x02"));
  for (size_t k = 0; k < grosslines.size(); ++k)
    corpus.put("importline", "gross-line" + std::to_string(k) + ".txt", grosslines[k],
               std::string(1, char(k % 12)) + (k + 1 == grosslines.size() ? "\xC1" : "\xC2"));

  importbounds(corpus, wideline, widegrossline, monthtext);

  // Amounts as the program writes them: money with thousands separators
  // (byte 0 odd: commas allowed), plain money and rates (byte 0 even).
  for (int64_t cents : {int64_t(0), int64_t(5), int64_t(-5), int64_t(123456), int64_t(-99999999),
                        int64_t(299999997), int64_t(100000000000)})
    corpus.put("amounttext", "money" + std::to_string(cents), CXM::getfps(cents), "\x01");
  corpus.put("amounttext", "plain-money", CXM::centstext(-1234567), std::string(1, '\0'));
  corpus.put("amounttext", "plain-fixed", CXM::fixedtext(12.5, 2), std::string(1, '\0'));
  corpus.put("amounttext", "plain-rate", CXM::shortestdecimaltext(0.575), std::string(1, '\0'));
  // Amounts of half a cent and less that a double holds exactly, which
  // round one way only: 12.5 cents to 13, -62.5 to -63, 6.25 to 6.
  corpus.put("amounttext", "half-cent", "0.125", std::string(1, '\0'));
  corpus.put("amounttext", "half-cent-negative", "-1,000.625", "\x01");
  corpus.put("amounttext", "quarter-cent", "0.0625", std::string(1, '\0'));
  // Groups a reading by hand must tell apart: a first group of 0, none, of
  // two and of four digits.
  for (const auto& [name, text] : {std::pair{"first-group-0", "0,450.00"}, std::pair{"first-group-00", "00,450.00"},
                                   std::pair{"no-first-group", ",450.00"}, std::pair{"group-of-2", "1,45.00"},
                                   std::pair{"group-of-4", "1,4500.00"}})
    corpus.put("amounttext", name, text, "\x01");
  // The reader's words: every kind of blank between thousands (each named,
  // the three-byte ones also ending a paste), a point between thousands, a
  // round figure's dash, apostrophes between thousands, a currency's name,
  // and what comes around a copied cell.
  for (const char32_t c : {char32_t(U'\t'), char32_t(0x00A0), char32_t(0x202F), char32_t(0x2009), char32_t(0x2007),
                           char32_t(0x2008), char32_t(0x200A), char32_t(0x2000), char32_t(0x2001), char32_t(0x2002),
                           char32_t(0x2003), char32_t(0x2004), char32_t(0x2005), char32_t(0x2006), char32_t(0x205F),
                           char32_t(0x1680), char32_t(0x3000), char32_t(0x200B), char32_t(0xFEFF), char32_t(0x2028),
                           char32_t(0x2029), char32_t(0x0085)}) {
    std::string blank;  // its UTF-8 bytes (below U+10000)
    if (c < 0x80)
      blank = char(c);
    else if (c < 0x800)
      blank = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    else
      blank = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    char code[16];
    std::snprintf(code, sizeof code, "%04X", unsigned(c));
    corpus.put("amounttext", std::string("blank-") + code, "1" + blank + "890.00" + blank, "\x01");
  }
  for (const auto& [name, text] :
       {std::pair{"point-groups-123.500", "123.500"}, std::pair{"point-groups--1.005", "-1.005"},
        std::pair{"point-groups-1.125", "1.125"}, std::pair{"point-four-decimals", "1.1250"},
        std::pair{"round-figure-dash", "12.-"}, std::pair{"round-figure-en-dash", "45.\u2013"},
        std::pair{"round-figure-comma", "-12,--"}, std::pair{"apostrophe-groups", "1'234.50"},
        std::pair{"typographic-apostrophe-groups", "12\u2019345\u2019678"},
        std::pair{"currency-name-before", "CHF 1890.00"}, std::pair{"currency-name-after", "1\u00a0890.00 CHF"},
        std::pair{"franc-round-figure", "Fr. 45.\u2013"}, std::pair{"copied-cell", "\ufeff 1890.00\u2029\u0085\r\n"},
        std::pair{"modifier-apostrophe-groups", "1\u02bc234.50"}, std::pair{"franc-after", "45 Fr."},
        std::pair{"franc-after-short", "45Fr."}, std::pair{"swiss-franc-after", "1890.00 SFr."},
        // What a paste must keep whole, every character: a tab and a
        // control character inside, a minus of every kind, brackets,
        // digits of another script, lakhs.
        std::pair{"tab-inside", "12\t50"}, std::pair{"control-inside", "12\x01" "50"},
        std::pair{"typographic-minus", "\u221212,00"}, std::pair{"en-dash-minus", "\u2013500.00"},
        std::pair{"accountant-brackets", "(45.00)"}, std::pair{"full-width-digits", "\uff11\uff12\uff13"},
        std::pair{"lakhs", "\u20b91,23,456.00"}, std::pair{"zero-width-space-inside", "1\u200b234"},
        // Each minus kind before a figure, each script's digits, crores,
        // and texts longer than a field of 11 characters whose cut falls
        // inside a character of two bytes and of four.
        std::pair{"minus-2010", "\u201012.00"}, std::pair{"minus-2011", "\u201112.00"},
        std::pair{"minus-2012", "\u201212.00"}, std::pair{"minus-FE63", "\ufe6312.00"},
        std::pair{"minus-FF0D", "\uff0d12.00"}, std::pair{"arabic-indic-digits", "\u0661\u0662\u0663"},
        std::pair{"persian-digits", "\u06f1\u06f2\u06f3"}, std::pair{"devanagari-digits", "\u0967\u0968\u0969"},
        std::pair{"bengali-digits", "\u09e7\u09e8\u09e9"}, std::pair{"thai-digits", "\u0e51\u0e52\u0e53"},
        std::pair{"crores", "1,23,45,678.00"}, std::pair{"naira-sign", "\u20a61234.50"},
        std::pair{"cut-inside-two-bytes", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
        std::pair{"cut-inside-four-bytes", "1\U0001d7cf\U0001d7cf\U0001d7cf\U0001d7cf\U0001d7cf\U0001d7cf"
                                           "\U0001d7cf\U0001d7cf\U0001d7cf\U0001d7cf\U0001d7cf"}})
    corpus.put("amounttext", name, text, "\x01");

  // A safety copy's record, as a save written in place over the year keeps
  // it (the file's device, inode and times fixed, so the bytes are too).
  {
    const int fd = ::open(yearpath.c_str(), O_RDONLY | O_CLOEXEC);
    require(fd >= 0, "cannot read the year");
    platform::SafetyCopy copy;
    copy.started = platform::fileStateOf(fd);
    ::close(fd);
    copy.started.device = 2049;
    copy.started.inode = 131074;
    copy.started.modified = 1615800600;
    copy.made = 1615800660;
    copy.document = "/home/user/Books/Year.cx10";
    copy.copySize = copy.started.size;
    copy.copyBlocks = copy.started.blocks;
    copy.copyBlocks.back() ^= 1;  // the save changed its last page
    corpus.put("safetycopyrecord", "year.record", platform::safetyCopyRecordText(copy));
    // A document dated before 1970 on a disk of large numbers.
    copy.started.modified = -86400;
    copy.started.device = 18446744073709551615ull;
    copy.started.inode = 10000000000000000000ull;
    corpus.put("safetycopyrecord", "before-1970.record", platform::safetyCopyRecordText(copy));
    // The user's version kept while a question waits.
    copy.kind = platform::CopyKind::WaitingVersion;
    const std::string waiting = platform::safetyCopyRecordText(copy);
    corpus.put("safetycopyrecord", "waiting-version.record", waiting);
    // One a save that did not finish left, dated when that save wrote it.
    copy.saved = 1615800000;
    corpus.put("safetycopyrecord", "stopped-save.record", platform::safetyCopyRecordText(copy));
    // And one marked by an earlier version, older than the document.
    copy.left = {};
    copy.left.earlierMark = copy.left.older = true;
    corpus.put("safetycopyrecord", "stopped-save-earlier-older.record", platform::safetyCopyRecordText(copy));
    // And one stopped between its renames, knowing the file it was to replace.
    copy.left = {};
    copy.left.replaced.emplace();
    copy.left.replaced->device = 2049;
    copy.left.replaced->inode = 131074;
    copy.left.replaced->modifiedNs = 1615800600123456789;
    copy.left.replaced->bornNs = 1615800000987654321;
    corpus.put("safetycopyrecord", "stopped-save-replaced.record", platform::safetyCopyRecordText(copy));
    // Each flag line alone, and every one of them together.
    copy.left = {};
    bool platform::LeftAs::*const flags[] = {&platform::LeftAs::copied, &platform::LeftAs::moved,
                                             &platform::LeftAs::renamed};
    const char* const flagnames[] = {"copied", "moved", "renamed"};
    for (size_t i = 0; i < std::size(flags); ++i) {
      copy.left = {};
      copy.left.*flags[i] = true;
      corpus.put("safetycopyrecord", std::string("stopped-save-") + flagnames[i] + ".record",
                 platform::safetyCopyRecordText(copy));
    }
    copy.left = {};
    for (const auto flag : flags) copy.left.*flag = true;
    copy.left.earlierMark = copy.left.older = true;
    copy.ending = true;
    corpus.put("safetycopyrecord", "stopped-save-every-flag.record", platform::safetyCopyRecordText(copy));
    copy.left = {};
    copy.saved = 0;
    // One kept as the program ended.
    corpus.put("safetycopyrecord", "kept-as-ending.record", platform::safetyCopyRecordText(copy));
    copy.ending = false;
    // Values no writer writes: a negative size or copy size, a leading zero.
    copy.kind = platform::CopyKind::UnfinishedSave;
    copy.started.modified = 1615800600;
    const std::string current = platform::safetyCopyRecordText(copy);
    const auto replaced = [&current](std::string_view from, std::string_view to) {
      std::string text = current;
      const size_t at = text.find(from);
      require(at != std::string::npos, "no " + std::string(from) + " in a safety copy's record");
      return text.replace(at, from.size(), to);
    };
    const std::string copysize = "copy-size " + std::to_string(copy.copySize) + "\n";
    corpus.put("safetycopyrecord", "copy-size--1.record", replaced(copysize, "copy-size -1\n"));
    corpus.put("safetycopyrecord", "size--1.record",
               replaced("size " + std::to_string(copy.started.size) + "\n", "size -1\n"));
    corpus.put("safetycopyrecord", "copy-size-leading-0.record", replaced(copysize, "copy-size 0" + copysize.substr(10)));
  }

  preferences(platform, corpus);
  return 0;
}
