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

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "accounts/accountsetup.h"
#include "checks/checktemplates.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "document/olddocfile.h"
#include "document/prefs.h"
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
#include "support/old_documents.h"
#include "support/temp_dir.h"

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
  require(!entry::checkitemvalidity(in), "the entry dialog refuses \"" + in.comment + "\"");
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
                                              std::tuple{68, "Consulting Income", "5000.00"}}) {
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
  info.compname = "Feldspar & S\xc3\xb6hne Ltd.";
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

// --- The preferences -----------------------------------------------------------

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
}

}  // namespace

int main(int argc, char** argv) {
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
  fullmonth(12);
  notes(12);
  done(CXM::book().writebackup(work.file("Year backup.cx10")), "no backup");

  // The month text files and single exported lines, while the year is open.
  done(CXM::book().showmonth(1), "no month 1");
  const std::string monthtext = CXM::monthexporttext();
  std::vector<std::string> lines;
  for (int64_t i : {0, 1, 2, 4, 6}) lines.push_back(CXM::getstufftextline(CXM::mydf, 1, i, true, false, false));
  // The same month exported with gross amounts, as the company dialog's
  // show-gross choice makes it, and the choice taken back.
  showgross(true);
  const std::string grossmonthtext = CXM::monthexporttext();
  std::vector<std::string> grosslines;
  for (int64_t i : {1, 2, 4}) grosslines.push_back(CXM::getstufftextline(CXM::mydf, 1, i, true, false, false));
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
  // into every month.
  corpus.put("newwithimport", "year.cx10", year, std::string(1, '\0'));
  corpus.put("newwithimport", "year-head.cx10", head, std::string(1, '\0'));
  // The viewer: byte 0 is the length of the search text that follows.
  corpus.put("perusal", "year-rent.cx10", year, std::string("\x04Rent"));
  corpus.put("perusal", "year-head-rent.cx10", head, std::string("\x04Rent"));

  // Old versions: 8 and 9 share the current layout and differ in the version;
  // each is checked to be taken by its converter's reader.
  auto old = std::make_unique<CXM::BigDataFork>();
  old->setStringValue(empty);
  old->setdfversion(800);
  require(CXM::readdocfile8(*old, corpus.put("olddoc89", "empty.cx8", old->StringValue())), "no version 8");
  old->setStringValue(year);
  old->setdfversion(900);
  require(CXM::readdocfile9(*old, corpus.put("olddoc89", "year.cx9", old->StringValue())), "no version 9");
  auto old7 = fixtures::smalldocument7();
  require(CXM::readdocfile7(*old7, corpus.put("olddoc7", "small.cx7", old7->StringValue())), "no version 7");
  // And two files its reader refuses: the same record cut short by a byte,
  // and under the version number of the next version.
  auto refused7 = std::make_unique<vz::BigDataFork7>(*old7);
  require(!CXM::readdocfile7(*refused7, corpus.put("olddoc7", "small-cut-short.cx7",
                                                   old7->StringValue().substr(0, vz::BigDataFork7::kSize - 1))),
          "a version-7 document cut short is taken");
  refused7->setdfversion(800);
  require(!CXM::readdocfile7(*refused7, corpus.put("olddoc7", "small-version-800.cx7", refused7->StringValue())),
          "a version-7 record of another version is taken");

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

  // Amounts as the program writes them: money with thousands separators
  // (byte 0 odd: commas allowed), plain money and rates (byte 0 even).
  for (int64_t cents : {int64_t(0), int64_t(5), int64_t(-5), int64_t(123456), int64_t(-99999999),
                        int64_t(299999997), int64_t(100000000000)})
    corpus.put("amounttext", "money" + std::to_string(cents), CXM::getfps(cents), "\x01");
  corpus.put("amounttext", "plain-money", CXM::centstext(-1234567), std::string(1, '\0'));
  corpus.put("amounttext", "plain-fixed", CXM::fixedtext(12.5, 2), std::string(1, '\0'));
  corpus.put("amounttext", "plain-rate", CXM::shortestdecimaltext(0.575), std::string(1, '\0'));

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
  }

  preferences(platform, corpus);
  return 0;
}
