// The repair on open: what a document file may hold that no writer of this
// version produces, but that a guess sets right without losing anything the
// user wrote.  Each mend is named, so that the reader can say what it did.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/calendar.h"
#include "document/cleantexts.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/tables.h"

namespace CXM {
namespace {

std::string monthname(const BigDataFork& df, int64_t m) {
  int64_t month = 0, year = 0;
  fiscalmonthinfo(df, m, month, year);
  return themonths[month] + " " + std::to_string(year);
}

// ---- Control characters in one-line texts -----------------------------------

// The one-line texts of the document record itself, by their names in its
// field list.  The month notes are free text of several lines: they keep
// their line breaks.
struct DocumentText {
  const char* place;
  const char* field;
};
const DocumentText kDocumentTexts[] = {
    {"the name of tax #1", "thetax1name"},
    {"the name of tax #2", "thetax2name"},
    {"the company name", "compname"},
    {"an account name", "acctnames"},
    {"a remembered payment type", "oldpaymenttypes"},
    {"the logo file name", "complogofilename"},
    {"the company name on invoices", "compnameoninvoice"},
    {"the invoice company block", "addressline1"},
    {"the invoice company block", "addressline2"},
    {"the invoice company block", "addressline3"},
    {"the invoice company block", "telephoneline"},
    {"the invoice company block", "emailline"},
    {"the invoice company block", "websiteline"},
};

// Where the Locked Mode byte lies: any byte but 0 there counts as set.
size_t lockbyte() {
  for (const vz::layout::FieldSpan& f : vz::kDocumentLayout)
    if (std::string_view(f.name) == "doclocked") return f.offset;
  return 0;
}

// Counts the texts mended and names the place of the first.
struct TextMends {
  int64_t n = 0;
  std::string first;

  // A sub-record's texts, by its field list (document/cleantexts.h).
  void mended(bool cleaned, const std::string& place) {
    if (cleaned && n++ == 0) first = place;
  }
};

std::string textmends(BigDataFork& df) {
  TextMends m;
  for (const DocumentText& t : kDocumentTexts) m.mended(cleantextfield(df, t.field), t.place);
  for (int64_t month = 1; month <= 12; ++month)
    for (int64_t i = 0; i < kMonthCapacity; ++i) {
      auto e = df.stuff(getstuffindex(month, i));
      if (e.thetype() != 0)
        m.mended(cleantexts(e), "entry " + std::to_string(i + 1) + " of " + monthname(df, month));
    }
  const int64_t remembered = std::clamp<int64_t>(df.numoldentries(), 0, 100);
  for (int64_t i = 0; i < remembered; ++i)
    m.mended(cleantexts(df.oldentries(i)), "remembered entry " + std::to_string(i + 1));
  for (int64_t d = 0; d < 372; ++d)
    m.mended(cleantexts(df.mileage(d)), "the mileage log of " + monthname(df, d / 31 + 1));
  // Every saved invoice and check, in use or not: a new one starts from its
  // slot's captions.
  for (int64_t i = 0; i < 50; ++i)
    m.mended(cleantexts(df.invoices(i)), "saved invoice " + std::to_string(i + 1));
  for (int64_t i = 0; i < 50; ++i)
    m.mended(cleantexts(df.checks(i)), "saved check " + std::to_string(i + 1));
  if (m.n == 0) return "";
  return "line breaks or other control characters in " + m.first +
         (m.n > 1 ? " and in " + std::to_string(m.n - 1) + " more texts" : "") + " (now blanks)";
}

// ---- Counts and choices ------------------------------------------------------

// Holds a count within 0..max and says so when it was outside.
void clampcount(BigDataFork& df, int32_t (BigDataFork::*get)() const, void (BigDataFork::*set)(int64_t),
                int32_t max, const char* what, std::vector<std::string>& mended) {
  const int32_t n = (df.*get)();
  if (n >= 0 && n <= max) return;
  const int32_t held = n < 0 ? 0 : max;
  (df.*set)(held);
  mended.push_back("the number of " + std::string(what) + " (" + std::to_string(n) + ", now " +
                   std::to_string(held) + ")");
}

// The used entries of each month moved up to its first slots, in their order.
void closeupmonths(BigDataFork& df, std::vector<std::string>& mended) {
  for (int64_t month = 1; month <= 12; ++month) {
    int64_t to = 0;
    bool moved = false;
    for (int64_t from = 0; from < kMonthCapacity; ++from) {
      auto slot = df.stuff(getstuffindex(month, from));
      if (slot.thetype() == 0) continue;
      if (from != to) {
        df.stuff(getstuffindex(month, to)) = slot;
        // The slot moved away from is left empty through and through.
        clearonestuff(df, month, from);
        moved = true;
      }
      ++to;
    }
    if (moved) mended.push_back("empty slots between the entries of " + monthname(df, month) + " (now closed up)");
  }
}

}  // namespace

std::vector<std::string> repairdocument(BigDataFork& df) {
  std::vector<std::string> mended;
  // The texts first: their places are named by the entries as the file
  // numbers them, before any gap is closed.
  if (std::string texts = textmends(df); !texts.empty()) mended.push_back(std::move(texts));
  clampcount(df, &BigDataFork::numoldentries, &BigDataFork::setnumoldentries, 100, "remembered entries", mended);
  clampcount(df, &BigDataFork::numoldpaymenttypes, &BigDataFork::setnumoldpaymenttypes, 50,
             "remembered payment types", mended);
  clampcount(df, &BigDataFork::numinvoices, &BigDataFork::setnuminvoices, 50, "saved invoices", mended);
  clampcount(df, &BigDataFork::numchecks, &BigDataFork::setnumchecks, 50, "saved checks", mended);
  if (const int32_t m = df.lastsavedmonth(); m < 0 || m > 12) {
    df.setlastsavedmonth(0);
    mended.push_back("the last saved month (" + std::to_string(m) + ", now none)");
  }
  if (const int32_t c = df.invoicebackcolorchoice(); c < 0 || c > 2) {
    df.setinvoicebackcolorchoice(0);
    mended.push_back("the invoice background choice (" + std::to_string(c) + ", now light grey)");
  }
  // No save happens in Locked Mode, so a stored document is never locked; a
  // lock byte left set would refuse every save.
  if (df.cbytes()[lockbyte()] != 0) {
    df.setdoclocked(false);
    mended.push_back("the Locked Mode mark (set, now off)");
  }
  closeupmonths(df, mended);
  return mended;
}

}  // namespace CXM
