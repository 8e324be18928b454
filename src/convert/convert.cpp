#include "convert/convert.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "document/cleantexts.h"
#include "document/defaults.h"
#include "document/calendar.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/filetypes.h"
#include "document/olddocfile.h"
#include "document/monthsums.h"
#include "document/plain_write.h"
#include "document/records7.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/same_file.h"
#include "ledger/totals.h"
#include "vazo_version.h"

namespace CXM {
namespace {

constexpr const char* kHalted = "User halted conversion. No changes were made, no files have been modified.";
constexpr const char* kSuccess =
    "Conversion Successful. Your updated and newly named Vazoduzaz Ave v" VAZO_VERSION_MAJOR_TEXT " document is now ready for use.";
constexpr const char* kSameFile =
    "The converted document cannot replace the old document it comes from. Please choose "
    "another name for the new Vazoduzaz Ave v" VAZO_VERSION_MAJOR_TEXT " document.";
constexpr const char* kWriteException =
    "Error (Exception)  trying to save the converted document. Please check that you are not "
    "trying to modify a Locked or Read-Only File. Click OK to quit the program.";

// What tells the version-8 converter from the version-9 one.
struct OldVersion {
  const char* opentitle;
  const platform::FileType* filter;
  bool (*read)(BigDataFork&, const FileRef&);
  const char* readerror;
};

const OldVersion kVersion8{"Select the Vazoduzaz Ave v8 document to convert...", &FileTypes1::CX8Doc,
                           readdocfile8,
                           "Error reading old Vazoduzaz Ave v8 document. Conversion halted. No files "
                           "have been modified or created."};
const OldVersion kVersion9{"Select the Vazoduzaz Ave v9 document to convert...", &FileTypes1::CX9Doc,
                           readdocfile9,
                           "Error reading old Vazoduzaz Ave v9 document. Conversion halted. No files "
                           "have been modified or created."};
constexpr const char* kRead7Error =
    "Error reading old Vazoduzaz Ave v7 document. Conversion halted. No files have been modified or created.";
constexpr const char* kNothingMade = " Conversion halted. No files have been modified or created.";

// A converted record whose fiscal year the calendar cannot date, or that
// holds a value no writer produces, comes from a damaged old document: it is
// refused as the document reader refuses one, and nothing is written.  True
// when it was refused.
bool refuseddamaged(const std::string& oldfile) {
  const auto refused = refusedamaged(mydf, oldfile);
  if (refused) platform::dialogs().message(*refused + kNothingMade);
  return refused.has_value();
}

// What a converted record's repair set right, in one message naming the old
// file.
void tellmended(const std::string& oldfile, const std::vector<std::string>& mended) {
  if (!mended.empty()) platform::dialogs().message(mendedmessage(oldfile, mended));
}

constexpr const char* kOldCountsHeld =
    "a number of saved invoices, remembered comments or payment types beyond its list (now held to it)";

// Asks where the converted document goes.  The old document is never the
// target: the conversion drops what the current format has no room for, so
// the old file is all that would be left of it.
FileRef askfornewfile(const std::string& oldfile, int32_t fiscalyear) {
  platform::FileDialogs::Request request;
  request.title = "Save the newly converted Vazoduzaz Ave v" VAZO_VERSION_MAJOR_TEXT " document as...";
  request.prompt = "(Hint: Include a shortened company name, and the tax year in the filename.)";
  request.suggestedName = "YourCompany-Books-CX10-" + std::to_string(fiscalyear);
  request.filter = {FileTypes1::CXDoc};
  for (;;) {
    FileRef chosen = platform::fileDialogs().saveFile(request);
    if (!chosen || !platform::sameFile(*chosen, oldfile)) return chosen;
    platform::dialogs().message(kSameFile);
  }
}

FileRef askforoldfile(const char* title, const platform::FileType& filter) {
  platform::FileDialogs::Request request;
  request.title = title;
  request.filter = {filter};
  return platform::fileDialogs().openFile(request);
}

void convertsamelayout(const OldVersion& v) {
  thedocfolderitem = askforoldfile(v.opentitle, *v.filter);
  if (!thedocfolderitem) return;
  const std::string oldfile = *thedocfolderitem;
  if (!v.read(mydf, thedocfolderitem)) {
    platform::dialogs().message(v.readerror);
    return;
  }
  try {
    makeversion10(mydf);
    if (refuseddamaged(oldfile)) return;
    // The lock byte of a document saved while locked is not worth a word.
    mydf.setdoclocked(false);
    // Counts beyond their arrays would trouble every window later; the old
    // document's texts take the rule every text now stored takes.  What was
    // set right is said once, naming the file, as opening a document does.
    std::vector<std::string> mended = repairdocument(mydf);
    if (cleantexts(mydf)) mended.push_back("control characters in a month's note or another text");
    tellmended(oldfile, mended);

    thedocfolderitem = askfornewfile(oldfile, mydf.fiscalyear());
    if (!thedocfolderitem) {
      platform::dialogs().message(kHalted);
      return;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(mydf.cbytes()), BigDataFork::kSize);
    const platform::WriteResult written = writeplainfile(*thedocfolderitem, bytes);
    if (!written.ok()) {
      // Nothing was made; the old document is untouched.
      platform::dialogs().message(convertsavefailedmessage(*thedocfolderitem, written.reason));
      return;
    }
    platform::dialogs().message(kSuccess);
  } catch (...) {
    platform::dialogs().message(kWriteException);
    platform::lifecycle().quit();
  }
}

// Holds a count read from an old document to 0..max; tells whether it was.
int64_t clampcount(int64_t value, int64_t max, bool& clean) {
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

// Copies the used entries of one month into the first slots of the same
// month of df, as they stand: a value no writer produces is refused with the
// whole converted record.
void copymonth7(const BigDataFork7& src, int64_t month, BigDataFork& df) {
  int64_t k = 0;
  for (int64_t i = 0; i < BigDataFork7::kSlotsPerMonth; ++i) {
    vz::ONEENTRY7 from = src.stuff((month - 1) * BigDataFork7::kSlotsPerMonth + i);
    if (from.thetype() == 0) continue;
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
}

}  // namespace

void convertZOR7DocToZOR10() {
  const FileRef oldfile = askforoldfile("Select the Vazoduzaz Ave v7 file to convert...", FileTypes1::CX7Doc);
  if (!oldfile) return;
  std::error_code ec;
  if (!std::filesystem::exists(*oldfile, ec)) {
    platform::beep();
    return;
  }
  // The old record is read only here (half a megabyte: kept off the stack).
  const auto mydf7 = std::make_unique<BigDataFork7>();
  if (!readdocfile7(*mydf7, oldfile)) {
    platform::dialogs().message(kRead7Error);
    return;
  }
  (void)book().startnewdocument();
  const bool textsmended = holdscontroltext(*mydf7);
  const bool countsheld = !copydf7(*mydf7, mydf);
  if (refuseddamaged(*oldfile)) return;
  // A version-7 record keeps no totals of the new layout: they are worked
  // out from the entries here, not mended.
  (void)setfiguresfromentries(mydf);
  // What was set right is said once, naming the file, as opening does.
  std::vector<std::string> mended = repairdocument(mydf);
  if (countsheld) mended.insert(mended.begin(), kOldCountsHeld);
  if (textsmended) mended.push_back(kOldTextsMended);
  tellmended(*oldfile, mended);

  thedocfolderitem = askfornewfile(*oldfile, mydf.fiscalyear());
  if (!thedocfolderitem) {
    platform::dialogs().message(kHalted);
    return;
  }
  // Every month is recomputed from its entries, then the file is written.
  for (int64_t m = 1; m <= 12; ++m) {
    period = m;
    numentries = numentriesinperiod(m);
    if (failed(savethemonth(false))) {
      platform::dialogs().message("Error Creating New Vazoduzaz Ave v" VAZO_VERSION_MAJOR_TEXT " File.");
      return;
    }
  }
  // Written to the file chosen, which the converter does not open: nothing
  // of it stays known or held.  A failed write has already said which file
  // and why.
  const Result written = saveeverythingas();
  platform::documentFile().close();
  if (failed(written)) return;
  platform::dialogs().message(kSuccess);
}

void convertZOR8DocToZOR10() { convertsamelayout(kVersion8); }
void convertZOR9DocToZOR10() { convertsamelayout(kVersion9); }

void makeversion10(BigDataFork& df) {
  df.setdfversion(BigDataFork::kVersion);
  for (int64_t a = 0; a < kAccountSlots; ++a) df.settheacctmodpercent(a, 100.0);
}

bool copydf7(const BigDataFork7& src, BigDataFork& df) {
  bool clean = true;
  // Copied as it stands: one outside 0..11 is refused with the converted record.
  df.setfiscalstartmonth(src.fiscalstartmonth());
  df.settaxincluded(src.taxincluded());
  df.setthetax1rate(src.thetax1rate());
  df.setthetax2rate(src.thetax2rate());
  df.setthetax1name(src.thetax1name());
  df.setthetax2name(src.thetax2name());
  df.setfiscalyear(src.fiscalyear());
  df.setcompname(src.compname());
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

  for (int64_t m = 1; m <= 12; ++m) copymonth7(src, m, df);

  df.setnuminvoices(clampcount(src.numinvoices(), 50, clean));
  for (int64_t i = 0; i < 50; ++i) copyinvoice7(src.invoices(i), df.invoices(i));

  df.setbackupcount(src.backupcount());
  df.setlastbackupjday(src.lastbackupjday());
  df.setcomplogofilename(src.complogofilename());
  df.setlastinvoicenumber(src.lastinvoicenumber());
  return clean;
}

}  // namespace CXM
