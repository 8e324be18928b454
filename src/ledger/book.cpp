#include "ledger/book_state.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "document/calendar.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/neverwritten.h"
#include "document/file_messages.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/checkmarks.h"
#include "ledger/monthlylist.h"
#include "ledger/newyear.h"
#include "ledger/opening.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "ledger/unfinishedsave.h"
#include "platform/document_lock.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/same_file.h"
#include "platform/views.h"

namespace CXM {
namespace {

using Button = platform::MonthlyView::Button;
using platform::Changed;

// The windows that show the open document's invoices, reports and checks
// close with it.
void closedocumentwindows() {
  using Window = platform::Launcher::Window;
  auto& launcher = platform::launcher();
  launcher.close(Window::Invoice);
  launcher.close(Window::Reports);
  launcher.close(Window::Check);
}

// What a write of the record makes: the open document's file, or a backup
// copy (which the open document's lock does not follow, and which locked
// mode refuses as a failure).
enum class Copy { Document, Backup };

// A document this copy cannot hold against other copies goes into locked
// mode, the mode that writes nothing, with the refused save shown.
void stopwritingunheld() {
  (void)book().lock();
  showlockedfile();
}

// A document just opened or made whose file no lock holds (the disk locks
// no files) is only shown: writing it could meet another copy's writes.
void lockifunheld() {
  if (platform::documentLock().held() || !thedocfolderitem) return;
  platform::dialogs().message(openedunheldmessage(*thedocfolderitem));
  (void)book().lock();
}

// Whether a failed write is told in a message (a save tried again before the
// document is left is not: the question that follows gives the reason).
enum class Tell { Yes, No };

// A backup asked for in locked mode goes to any file but the document's own
// (the one it holds, or whatever another program put at its path), which
// locked mode leaves alone.
bool documentsownfile(const std::string& target) {
  if (!thedocfolderitem) return false;
  const std::string& own = *thedocfolderitem;
  return target == own || platform::sameFile(target, own) || platform::documentLock().holds(target);
}

Result writerecord(const FileRef& target, Copy copy, Tell tell = Tell::Yes,
                   platform::WriteFailure* why = nullptr) {
  const bool backup = copy == Copy::Backup;
  const bool locked = docflag == 1 && mydf.doclocked();
  if (locked && !backup) {
    showlockedfile();
    return Result::Done;
  }
  if (!target) return Result::Failed;
  if (locked && documentsownfile(*target)) {
    platform::dialogs().message(lockedbackuprefusedmessage(*target));
    return Result::Failed;
  }

  // A copy made in locked mode is stored unlocked, as every document is.
  std::unique_ptr<BigDataFork> unlocked;
  if (locked) {
    unlocked = std::make_unique<BigDataFork>(mydf);
    unlocked->setdoclocked(false);
  }
  const BigDataFork& record = locked ? *unlocked : mydf;
  const std::string_view bytes(reinterpret_cast<const char*>(record.cbytes()), kDocFileSize);
  // The document's save carries its lock over to the new file.
  const platform::WriteResult written = backup ? platform::writeFile(*target, bytes)
                                               : platform::writeFile(*target, bytes, platform::documentLock());
  if (written.ok()) {
    if (written.inPlace) tellinplacesave(*target, written.whyInPlace);
    if (!locked) theboxmodflag = false;
    if (!backup) {
      savefailedflag = false;
      tornsavecopy.clear();
    }
    showautosave();
    return Result::Done;
  }
  if (why) *why = written.reason;
  // The open document now holds a change its file does not: it is not let
  // go without the user's word (see retrysave).
  const bool document = !backup && docflag == 1;
  if (document) {
    savefailedflag = true;
    tornsavecopy = written.torn ? written.keptCopy : std::string();
  }
  if (document && lostholdreason(written.reason)) {
    if (tell == Tell::Yes) platform::dialogs().message(lostholdmessage(*target, written.reason));
    stopwritingunheld();
    return Result::Failed;
  }
  if (tell == Tell::No) return Result::Failed;
  // Nothing is lost: the record in memory keeps every change, and the next
  // save writes it whole.  The user learns which file and why, and whether
  // the file was left incomplete, with the whole copy kept of it.
  if (document && written.torn)
    platform::dialogs().message(tornsavemessage(*target, written.reason, written.keptCopy));
  else
    platform::dialogs().message(savefailedmessage(*target, written.reason, backup, docflag == 1));
  return Result::Failed;
}

}  // namespace

void resetbook() {
  // The fresh state is built on the heap (the records are large) and moved in
  // whole; the names stay bound to the same instance.
  std::unique_ptr<Book> fresh(new Book());
  Book::the_ = std::move(*fresh);
  platform::documentLock().release();
}

// --- Commands: opening and closing -------------------------------------------------

Result Book::opendocument(const FileRef& file) {
  thedocfolderitem = file;
  if (!file) return Result::Failed;
  platform::DocumentLock& held = platform::documentLock();
  if (held.lock(*file) == platform::DocumentLock::Result::HeldElsewhere) {
    platform::dialogs().message(openrefusedmessage(*file, OpenRefusal::AlreadyOpen));
    return Result::Failed;
  }
  // What a save killed part-way through writing over it left is offered back.
  if (failed(offerunfinishedsaves(*file)) || !readdocfile(mydf)) {
    held.release();
    return Result::Failed;
  }
  handlemydfinplace();
  lockifunheld();
  return Result::Done;
}

Result Book::closedocument() {
  const bool open = docflag == 1;
  // Check marks clicked since the last save go to the file now (refused, like
  // every save, in locked mode).
  const Result saved = open && theboxmodflag ? saveeverything() : Result::Done;
  if (open) closedocumentwindows();
  docflag = 0;
  platform::documentLock().release();
  docname.clear();
  numentries = 0;
  period = 0;
  theboxmodflag = false;
  savefailedflag = false;
  // A file left part-written keeps its whole copy for the next open.
  if (!tornsavecopy.empty() && thedocfolderitem) platform::letTornFileGo(*thedocfolderitem);
  tornsavecopy.clear();
  return saved;
}

Result Book::stopwriting() {
  theboxmodflag = false;
  if (docflag == 1) mydf.setdoclocked(true);
  return Result::Done;
}

Result Book::retrysave(platform::WriteFailure& why) {
  // Check marks still to be written count too: their first save, failing
  // here, would otherwise go with the document unasked.
  if (docflag != 1 || !(savefailedflag || theboxmodflag) || mydf.doclocked()) return Result::Done;
  return writerecord(thedocfolderitem, Copy::Document, Tell::No, &why);
}

Result Book::dropunsavedchanges(Kept kept) {
  if (kept == Kept::Nowhere && !tornsavecopy.empty()) return Result::Refused;
  savefailedflag = false;
  theboxmodflag = false;
  return Result::Done;
}

// --- Commands: new documents --------------------------------------------------------

Result Book::startnewdocument() {
  initadf(mydf);
  autosaveindicatorflag = false;
  lockedfileindicatorflag = false;
  return Result::Done;
}

Result Book::setupnewdocument(int64_t fiscalyear, int64_t fiscalstartmonth, const std::string& company,
                              int64_t mileageunits) {
  mydf.setfiscalyear(fiscalyear);
  const std::string name = domyencoding(company);
  mydf.setcompname(name);
  mydf.setcompnameoninvoice(name);
  mydf.setfiscalstartmonth(fiscalstartmonth);
  cleartotals(mydf);
  mydf.setmileageunits(mileageunits);
  return Result::Done;
}

Result Book::readlastyear(const FileRef& file) {
  thedocfolderitem = file;
  if (!file || !readdocfile(mydf2)) return Result::Failed;
  preparenewyear();
  return Result::Done;
}

Result Book::setupnewyear(int64_t fiscalyear, int64_t fiscalstartmonth) {
  mydf.setfiscalyear(fiscalyear);
  mydf.setfiscalstartmonth(fiscalstartmonth);
  cleartotals(mydf);
  return Result::Done;
}

Result Book::createdocument(bool importing, bool firstmonthonly, const std::vector<int64_t>& selectedrows,
                            CarriedPaymentType payment) {
  const Result written = makestartingfile(importing, firstmonthonly, selectedrows, payment);
  if (failed(written)) return written;
  handlemydfinplace();
  lockifunheld();
  return written;
}

// --- Commands: the month shown ------------------------------------------------------

Result Book::showmonth(int64_t month) {
  if (docflag == 0 || month < 1 || month > 12) return Result::Failed;
  period = month;
  doperiodchange(true);
  return Result::Done;
}

Result Book::stepmonth(int64_t step) {
  if (docflag != 1 || (step != -1 && step != 1)) return Result::Failed;
  return showmonth(period + step);
}

// --- Commands: entries and check marks ----------------------------------------------

Result Book::duplicateentry(int64_t row, bool today) {
  if (monthisfull()) return Result::MonthFull;
  if (docflag != 1 || row < 0 || row >= numentries) return Result::Failed;
  ONEENTRY copy = mydf.stuff(getstuffindex(period, row));
  if (!ps.checkmarkonduplicate()) copy.setthecheckmark(false);
  if (today) {
    int64_t month = 0, day = 0, year = 0;
    std::string mt, dt, yt;
    getnow(month, day, year, mt, dt, yt);
    if (isdayvalid(period, day)) copy.settheday(day);
  }
  TakeBack before;
  mydf.setstuff(getstuffindex(period, numentries), copy);
  numentries += 1;
  // A copy that would make a total too large is taken back.
  const Result saved = before.settle(savethemonth(true));
  if (saved.refused()) return saved;
  generatethelist(numentries - 1);
  return saved;
}

Result Book::deleteallentries() {
  if (docflag != 1) return Result::Failed;
  clearstuff();
  numentries = 0;
  const Result saved = savethemonth(true);
  generatethelist(-1);
  return saved;
}

Result Book::setcheckmark(int64_t row, bool ticked) {
  if (docflag != 1 || row < 0 || row >= numentries) return Result::Failed;
  mydf.stuff(getstuffindex(period, row)).setthecheckmark(ticked);
  theboxmodflag = true;
  platform::MonthlyView& view = platform::monthlyView();
  view.setButtonEnabled(Button::ClearCheckmarks, getnumcheckedinperiod(period) != 0);
  view.changed(Changed::Totals);
  return Result::Done;
}

Result Book::clearcheckmarks(Months months) {
  if (docflag != 1) return Result::Failed;
  if (months == Months::All) cleartheboxdata();
  platform::MonthlyView& view = platform::monthlyView();
  for (int64_t i = 0; i < numentries; ++i) {
    mydf.stuff(getstuffindex(period, i)).setthecheckmark(false);
    view.setRowChecked(int(i), false);
  }
  view.setButtonEnabled(Button::ClearCheckmarks, false);
  const Result saved = saveeverything();
  view.changed(Changed::Totals);
  return saved;
}

// --- Commands: locked mode and backups ----------------------------------------------

Result Book::lock() {
  if (docflag != 1 || mydf.doclocked()) return Result::Failed;
  mydf2 = mydf;
  mydf.setdoclocked(true);
  lockedmodflag = false;
  platform::monthlyView().changed(Changed::Indicator);
  return Result::Done;
}

Result Book::unlock(Unlock how) {
  if (docflag != 1 || !mydf.doclocked()) return Result::Failed;
  Result saved = Result::Done;
  if (how == Unlock::RevertChanges) {
    closedocumentwindows();
    mydf = mydf2;
    mydf.setdoclocked(false);
    handlemydfinplace();
  } else {
    mydf.setdoclocked(false);
    // Changes whose saves were refused are written now.
    if (lockedmodflag) saved = saveeverything();
  }
  platform::monthlyView().changed(Changed::Indicator);
  return saved;
}

Result Book::endsavedflash() {
  autosaveindicatorflag = false;
  platform::monthlyView().changed(Changed::Indicator);
  return Result::Done;
}

Result Book::endrefusedflash() {
  lockedfileindicatorflag = false;
  platform::monthlyView().changed(Changed::Indicator);
  return Result::Done;
}

Result Book::writebackup(const std::string& target) {
  // Nothing written: the count stays as it was.
  const Result copied = writerecord(target, Copy::Backup);
  if (failed(copied)) return copied;
  // The document's own file takes nothing in locked mode: the user learns
  // where those changes are.
  if (docflag == 1 && mydf.doclocked())
    platform::dialogs().message(lockedbackupmessage(target, thedocfolderitem.value_or("")));
  int64_t month = 0, day = 0, year = 0;
  std::string monthtext, daytext, yeartext;
  getnow(month, day, year, monthtext, daytext, yeartext);
  mydf.setbackupcount(countedone(mydf.backupcount()));
  mydf.setlastbackupjday(getjday(month, day, year));
  // The copy is made whatever this save comes to; a failure already told
  // (a save of the document failed before) is not told again.
  alreadytold(writerecord(thedocfolderitem, Copy::Document, savefailedflag ? Tell::No : Tell::Yes));
  return copied;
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

Result saveeverything() { return writerecord(thedocfolderitem, Copy::Document); }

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
  fiscalmonthinfo(mydf, fiscalmonth, c, y);
  return daytable[isleap(y)][c];
}

bool isdayvalid(int64_t fiscalmonth, int64_t day) {
  return day >= 1 && day <= getnumdaysinperiod(fiscalmonth);
}

int64_t numentriesinperiod(int64_t fiscalmonth) {
  int64_t n = 0;
  for (int64_t i = 0; i < kMonthCapacity; ++i)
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
