// The repair on open: what a document file may hold that no writer of this
// version produces, but that a guess sets right without losing anything the
// user wrote.  Each mend is named, so that the reader can say what it did.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "document/calendar.h"
#include "document/cleantexts.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/monthsums.h"
#include "document/neverwritten.h"
#include "document/numbers.h"
#include "document/tables.h"

namespace CXM {
namespace {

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

// Counts the mends of one kind and names the first: "the budget of account
// 14 (..., now ...) and 3 more budgets".
struct Mends {
  int64_t n = 0;
  std::string first;

  // The place is put into words only for the first mend.
  template <class Place>
  void mended(bool done, const Place& place) {
    if (done && n++ == 0) first = place();
  }
  void add(std::string what) {
    mended(true, [&] { return std::move(what); });
  }
  // `one` names one of the kind ("budget").
  void tell(std::vector<std::string>& mended, const char* one) const {
    if (n == 0) return;
    mended.push_back(first + (n > 1 ? " and " + std::to_string(n - 1) + " more " + one + (n > 2 ? "s" : "") : ""));
  }
};

// With the figures of the document's check, only the months whose entries
// hold such a text are walked.
std::string textmends(BigDataFork& df, const YearTotals* figures) {
  Mends m;
  for (const DocumentText& t : kDocumentTexts)
    m.mended(cleantextfield(df, t.field), [&] { return std::string(t.place); });
  for (int64_t month = 1; month <= 12; ++month) {
    if (figures && !(*figures)[size_t(month - 1)].sums.controltext) continue;
    for (int64_t i = 0; i < kMonthCapacity; ++i) {
      auto e = df.stuff(getstuffindex(month, i));
      if (e.thetype() != 0)
        m.mended(cleantexts(e), [&] { return "entry " + std::to_string(i + 1) + " of " + fiscalmonthname(df, month); });
    }
  }
  const int64_t remembered = std::clamp<int64_t>(df.numoldentries(), 0, 100);
  for (int64_t i = 0; i < remembered; ++i)
    m.mended(cleantexts(df.oldentries(i)), [&] { return "remembered entry " + std::to_string(i + 1); });
  for (int64_t d = 0; d < 372; ++d)
    m.mended(cleantexts(df.mileage(d)), [&] { return "the mileage log of " + fiscalmonthname(df, d / 31 + 1); });
  // Every saved invoice and check, in use or not: a new one starts from its
  // slot's captions.
  for (int64_t i = 0; i < 50; ++i)
    m.mended(cleantexts(df.invoices(i)), [&] { return "saved invoice " + std::to_string(i + 1); });
  for (int64_t i = 0; i < 50; ++i)
    m.mended(cleantexts(df.checks(i)), [&] { return "saved check " + std::to_string(i + 1); });
  if (m.n == 0) return "";
  return "line breaks or other control characters in " + m.first +
         (m.n > 1 ? " and in " + std::to_string(m.n - 1) + " more texts" : "") + " (now blanks)";
}

// ---- Counts and choices ------------------------------------------------------

// Holds a count within 0..max and says so when it was outside.
void clampcount(BigDataFork& df, int32_t (BigDataFork::*get)() const, void (BigDataFork::*set)(int64_t),
                int64_t max, const char* what, std::vector<std::string>& mended) {
  const int32_t n = (df.*get)();
  if (n >= 0 && n <= max) return;
  const int64_t held = n < 0 ? 0 : max;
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
    if (moved) mended.push_back("empty slots between the entries of " + fiscalmonthname(df, month) + " (now closed up)");
  }
}

// ---- Boolean bytes and colours, by the record's field list ------------------

// A field of the document record found by its kind in the field list.
struct FieldAt {
  const char* name;
  size_t offset;
  int64_t count;
};

#define VZ_KIND_BOOL(name, off) {#name, off, 1},
#define VZ_KIND_U32(name, off) {#name, off, 1},
#define VZ_KIND_U32_ARR(name, off, count) {#name, off, count},
#define VZ_NOT_OF_KIND(...)

#define VZ_BOOLEANS(kind, ...) VZ_BOOLEANS_##kind(__VA_ARGS__)
#define VZ_BOOLEANS_BOOL VZ_KIND_BOOL
#define VZ_BOOLEANS_I32 VZ_NOT_OF_KIND
#define VZ_BOOLEANS_U32 VZ_NOT_OF_KIND
#define VZ_BOOLEANS_F64 VZ_NOT_OF_KIND
#define VZ_BOOLEANS_U8 VZ_NOT_OF_KIND
#define VZ_BOOLEANS_TEXT VZ_NOT_OF_KIND
#define VZ_BOOLEANS_I32_ARR VZ_NOT_OF_KIND
#define VZ_BOOLEANS_U32_ARR VZ_NOT_OF_KIND
#define VZ_BOOLEANS_F64_ARR VZ_NOT_OF_KIND
#define VZ_BOOLEANS_TEXT_ARR VZ_NOT_OF_KIND
#define VZ_BOOLEANS_LINES_ARR VZ_NOT_OF_KIND
#define VZ_BOOLEANS_RECORD_ARR VZ_NOT_OF_KIND

#define VZ_COLOURS(kind, ...) VZ_COLOURS_##kind(__VA_ARGS__)
#define VZ_COLOURS_U32 VZ_KIND_U32
#define VZ_COLOURS_U32_ARR VZ_KIND_U32_ARR
#define VZ_COLOURS_BOOL VZ_NOT_OF_KIND
#define VZ_COLOURS_I32 VZ_NOT_OF_KIND
#define VZ_COLOURS_F64 VZ_NOT_OF_KIND
#define VZ_COLOURS_U8 VZ_NOT_OF_KIND
#define VZ_COLOURS_TEXT VZ_NOT_OF_KIND
#define VZ_COLOURS_I32_ARR VZ_NOT_OF_KIND
#define VZ_COLOURS_F64_ARR VZ_NOT_OF_KIND
#define VZ_COLOURS_TEXT_ARR VZ_NOT_OF_KIND
#define VZ_COLOURS_LINES_ARR VZ_NOT_OF_KIND
#define VZ_COLOURS_RECORD_ARR VZ_NOT_OF_KIND

// Every boolean byte of the document record, and every colour (all its
// 32-bit unsigned fields are colours).
const FieldAt kBooleans[] = {VZ_DOCUMENT_FIELDS(VZ_BOOLEANS)};
const FieldAt kColours[] = {VZ_DOCUMENT_FIELDS(VZ_COLOURS)};

// What the user calls a field; a field not named here is called by its name.
struct FieldWords {
  const char* name;
  const char* words;
};
const FieldWords kFieldWords[] = {
    {"taxincluded", "the tax-included choice"},
    {"showgross", "the show-gross-amounts choice"},
    {"hidetta", "the hide-total-transaction-amount choice"},
    {"freezecomments", "the freeze-comments choice"},
    {"autoinsertpaymenttype", "the auto-insert-payment-type choice"},
    {"autoinsertaccount", "the auto-insert-account choice"},
    {"autoinsertamount", "the auto-insert-amount choice"},
    {"autoinserttaxes", "the auto-insert-taxes choice"},
    {"usecustompicture", "the company-picture choice"},
    {"invoicecustomcolor", "the custom colour of the invoice company block"},
    {"shadepage", "the invoice page shading"},
    {"shadedate", "the invoice date shading"},
    {"shadebilltotitle", "the invoice bill-to title shading"},
    {"shadebilltolines", "the invoice bill-to lines shading"},
    {"shadesalesmantitle", "the invoice salesperson title shading"},
    {"shadesalesman", "the invoice salesperson shading"},
    {"shadeshippedviatitle", "the invoice shipped-via title shading"},
    {"shadeshippedvia", "the invoice shipped-via shading"},
    {"shadetermstitle", "the invoice terms title shading"},
    {"shadeterms", "the invoice terms shading"},
    {"shadedescription", "the invoice description shading"},
};

std::string wordsfor(const FieldAt& f) {
  for (const FieldWords& w : kFieldWords)
    if (std::string_view(w.name) == f.name) return w.words;
  return std::string("the field ") + f.name;
}

// A boolean byte holds 0 or 1, and only 1 means yes (the record's accessors
// read it so): any other value is stored as the no it reads as.  The Locked
// Mode mark is the lock's own mend.
void mendbooleans(BigDataFork& df, std::vector<std::string>& mended) {
  Mends m;
  for (const FieldAt& f : kBooleans) {
    const uint8_t b = df.cbytes()[f.offset];
    if (b <= 1 || std::string_view(f.name) == "doclocked") continue;
    df.wbytes()[f.offset] = 0;
    m.add(wordsfor(f) + " (" + std::to_string(b) + ", now off)");
  }
  m.tell(mended, "choice");
}

std::string hextext(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

// A colour keeps red, green and blue in its low 24 bits and 0 above them.
void mendcolours(BigDataFork& df, std::vector<std::string>& mended) {
  Mends m;
  for (const FieldAt& f : kColours)
    for (int64_t i = 0; i < f.count; ++i) {
      uint8_t* p = df.wbytes() + f.offset + 4 * size_t(i);
      const uint32_t v = vz::bytes::getU32(p);
      if (v <= 0xFFFFFF) continue;
      vz::bytes::putU32(p, v & 0xFFFFFF);
      const std::string what = f.count > 1 ? "the colour of " + fiscalmonthname(df, i + 1) : wordsfor(f);
      m.add(what + " (" + hextext(v) + ", now " + hextext(v & 0xFFFFFF) + ")");
    }
  m.tell(mended, "colour");
}

// ---- Budgets, percentages, the backup --------------------------------------

void mendbudgets(BigDataFork& df, std::vector<std::string>& mended) {
  Mends m;
  for (int64_t a = 0; a < kAccountSlots; ++a) {
    const int64_t b = df.thebudget(a);
    const int64_t held = std::clamp<int64_t>(b, 0, kLargestBudget);
    if (held == b) continue;
    df.setthebudget(a, held);
    m.add("the budget of account " + std::to_string(a) + " (" + centstext(b) + ", now " + centstext(held) + ")");
  }
  m.tell(mended, "budget");
}

void mendpercentages(BigDataFork& df, std::vector<std::string>& mended) {
  Mends m;
  for (int64_t a = 0; a < kAccountSlots; ++a) {
    const double p = df.theacctmodpercent(a);
    if (p >= 0 && p <= kLargestPercentage) continue;  // NaN fails both
    df.settheacctmodpercent(a, kLargestPercentage);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", p);
    m.add("the percentage of account " + std::to_string(a) + " (" + buf + ", now 100)");
  }
  m.tell(mended, "percentage");
}

// The backup count is a count; the day of the last backup a day the
// calendar counts, or 0 for none.
void mendbackup(BigDataFork& df, std::vector<std::string>& mended) {
  clampcount(df, &BigDataFork::backupcount, &BigDataFork::setbackupcount, kLargestCount, "backups made", mended);
  const int64_t day = df.lastbackupjday();
  if (day < 0 || day > getjday(12, 31, kLastDatedYear)) {
    df.setlastbackupjday(0);
    mended.push_back("the day of the last backup (" + std::to_string(day) + ", now none)");
  }
}

// ---- The stored figures ------------------------------------------------------

// Every month's totals and the mileage log's distances as the entries and
// the log make them.
void mendfigures(BigDataFork& df, const YearTotals& figures, std::vector<std::string>& mended) {
  const FiguresSet set = setfiguresfromentries(df, figures);
  const auto tell = [&](const std::vector<int64_t>& months, const char* what, const char* from) {
    if (months.empty()) return;
    const size_t more = months.size() - 1;
    mended.push_back(std::string(what) + fiscalmonthname(df, months[0]) +
                     (more ? " and of " + std::to_string(more) + (more > 1 ? " more months" : " more month") : "") +
                     " (now " + from + ")");
  };
  tell(set.totals, "the totals of ", "the sums of the entries");
  tell(set.distances, "the mileage distances of ", "the sums of the mileage log");
}

}  // namespace

std::vector<std::string> repairdocument(BigDataFork& df, const YearTotals* figures) {
  std::vector<std::string> mended;
  // The texts first: their places are named by the entries as the file
  // numbers them, before any gap is closed.
  if (std::string texts = textmends(df, figures); !texts.empty()) mended.push_back(std::move(texts));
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
  mendbooleans(df, mended);
  mendcolours(df, mended);
  mendbudgets(df, mended);
  mendbackup(df, mended);
  mendpercentages(df, mended);
  // No save happens in Locked Mode, so a stored document is never locked; a
  // lock byte left set would refuse every save.
  if (df.cbytes()[lockbyte()] != 0) {
    df.setdoclocked(false);
    mended.push_back("the Locked Mode mark (set, now off)");
  }
  closeupmonths(df, mended);
  // Nothing mended above changes what the entries add up to (closing up
  // keeps them and their order).
  mendfigures(df, figures ? *figures : figureyear(df), mended);
  return mended;
}

}  // namespace CXM
