#include "ledger/book.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "document/calendar.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/file_messages.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "platform/document_lock.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/views.h"

namespace CXM {

void Book::reset() {
  // The fresh state is built on the heap (the records are large) and moved in
  // whole; the names stay bound to the same instance.
  std::unique_ptr<Book> fresh(new Book());
  *this = std::move(*fresh);
}

// --- Commands ----------------------------------------------------------------------

Result Book::startnewdocument() {
  initadf(mydf);
  autosaveindicatorflag = false;
  lockedfileindicatorflag = false;
  return Result::Done;
}

// --- The file of the open document -------------------------------------------------

bool readdocfile(BigDataFork& df) {
  if (!thedocfolderitem) {
    platform::beep();
    return false;
  }
  if (!readdocfile(df, *thedocfolderitem)) return false;
  // A save of this document killed part-way may have left its temporary.
  platform::removeLeftoverTemporaries(*thedocfolderitem);
  return true;
}

Result saveeverything() {
  if (docflag == 1 && mydf.doclocked()) {
    showlockedfile();
    // A backup refused in locked mode is not a backup made.
    return resultof(!backupsaveflag);
  }
  const FileRef& target = backupsaveflag ? thebackupdocfolderitem : thedocfolderitem;
  if (!target) return Result::Failed;

  const std::string_view bytes(reinterpret_cast<const char*>(mydf.cbytes()), kDocFileSize);
  const platform::WriteResult written = platform::writeFile(*target, bytes);
  if (written.ok()) {
    // The lock of the open document moves to the file that replaced it.
    if (!backupsaveflag) platform::documentLock().follow(*target);
    theboxmodflag = false;
    showautosave();
    return Result::Done;
  }
  // Nothing is lost: the record in memory keeps every change, and the next
  // save writes it whole.  The user learns which file and why.
  platform::dialogs().message(savefailedmessage(*target, written.reason, backupsaveflag, docflag == 1));
  return Result::failedbecause(written.reason);
}

void showautosave() {
  if (docflag == 0) return;
  autosaveindicatorflag = true;
  platform::monthlyView().changed(platform::Changed::Indicator);
}

void showlockedfile() {
  if (docflag == 0) return;
  lockedfileindicatorflag = true;
  lockedmodflag = true;
  platform::monthlyView().changed(platform::Changed::Indicator);
}

// --- The fiscal calendar of the open document --------------------------------------

void getfiscalmonthinfo(int64_t fiscalmonth, int64_t& calendarmonth, int64_t& calendaryear,
                        std::string& name) {
  fiscalmonthinfo(mydf, fiscalmonth, calendarmonth, calendaryear);
  name = themonths[calendarmonth] + " " + std::to_string(calendaryear);
}

std::string getdstr(int64_t fiscalmonth) {
  int64_t c = 0, y = 0;
  std::string name;
  getfiscalmonthinfo(fiscalmonth, c, y, name);
  return name;
}

int64_t getnumdaysinperiod(int64_t fiscalmonth) {
  int64_t c = 0, y = 0;
  std::string name;
  getfiscalmonthinfo(fiscalmonth, c, y, name);
  return daytable[isleap(y)][c];
}

bool isdayvalid(int64_t fiscalmonth, int64_t day) {
  return day >= 1 && day <= getnumdaysinperiod(fiscalmonth);
}

int64_t numentriesinperiod(int64_t fiscalmonth) {
  int64_t n = 0;
  for (int64_t i = 0; i < 1000; ++i)
    if (mydf.stuff(getstuffindex(fiscalmonth, i)).thetype() != 0) ++n;
  return n;
}

void setwindowtitle() {
  std::string title;
  if (period == 0 || docflag == 0)
    title = kProductName;
  else
    title = domydef(mydf.compname()) + "  " + getdstr(period) + "  (" + docname + ")";
  platform::MonthlyView& view = platform::monthlyView();
  view.setTitle(title);
  view.changed(platform::Changed::Banner | platform::Changed::Indicator);
}

// --- Emptying ------------------------------------------------------------------------

void clearstuff() { clearonemonthstuff(mydf, period); }

void cleartotals(BigDataFork& df) {
  clearcurrtotals(df);
  totals.fill(0);
  tax1totals.fill(0);
  tax2totals.fill(0);
}

}  // namespace CXM
