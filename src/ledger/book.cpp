#include "ledger/book_state.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "document/calendar.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/neverwritten.h"
#include "document/plain_write.h"
#include "document/file_messages.h"
#include "document/filetypes.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/checkmarks.h"
#include "ledger/filestanding.h"
#include "ledger/leaving.h"
#include "ledger/monthlylist.h"
#include "ledger/newyear.h"
#include "ledger/opening.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "ledger/unfinishedsave.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/filedialogs.h"
#include "platform/known_file.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "platform/safe_file.h"
#include "platform/same_file.h"
#include "platform/stopped_writes.h"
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
// mode, the mode that writes nothing; the changes made from then on are
// changes no save wrote, asked about before the document is left.
void lockunheld(platform::WriteFailure reason) {
  (void)book().lock();
  heldlostflag = true;
  heldlostreason = reason;
}

// The same after a save refused for it, with the refused save shown.
void stopwritingunheld(platform::WriteFailure reason) {
  lockunheld(reason);
  showlockedfile();
}

// A document just opened or made whose file no lock holds (the disk locks
// no files, or another program's lock keeps the program's own off it) is
// only shown: writing it could meet another copy's writes.
void lockifunheld() {
  const platform::DocumentLock& lock = platform::documentLock();
  if (lock.held() || !thedocfolderitem) return;
  platform::dialogs().message(lock.othersLock().empty() ? openedunheldmessage(*thedocfolderitem)
                                                        : openedotherslockmessage(*thedocfolderitem, lock.othersLock()));
  lockunheld(platform::WriteFailure::CannotLock);
}

// Whether a failed write is told in a message (a save tried again before the
// document is left is not: the question that follows gives the reason).
enum class Tell { Yes, No };

// The document's own file: the one it holds, or whatever another program
// put at its path (reached by any name), or the place it is gone from.
bool documentsownfile(const std::string& target) {
  if (!thedocfolderitem) return false;
  const std::string& own = *thedocfolderitem;
  return target == own || platform::sameFile(target, own) || platform::documentLock().holds(target) ||
         platform::resolvedPath(target) == platform::resolvedPath(own);
}

Result settlechangedfile(const std::string& path, const platform::WriteResult& written, Tell tell,
                         platform::WriteFailure* why);
Result saveversionas(const std::string& path, Tell tell, platform::WriteFailure* why);

// When a save meets a changed file: at a save, when the program comes back
// to the front, or as the document is left.  The question's words and
// answers follow it.  Set for the length of one save; the writes an answer
// leads to are plain saves.
Asked gasked = Asked::AtSave;
bool gchangedasked = false;  // that save asked about a changed file

class AskingAt {
 public:
  explicit AskingAt(Asked at) : before_(gasked) {
    gasked = at;
    gchangedasked = false;
  }
  ~AskingAt() { gasked = before_; }
  AskingAt(const AskingAt&) = delete;
  AskingAt& operator=(const AskingAt&) = delete;
  bool asked() const { return gchangedasked; }

 private:
  Asked before_;
};

Result writerecord(const FileRef& target, Copy copy, Tell tell = Tell::Yes,
                   platform::WriteFailure* why = nullptr, const platform::WriteOver& over = {}) {
  const bool backup = copy == Copy::Backup;
  const bool locked = docflag == 1 && mydf.doclocked();
  if (locked && !backup) {
    showlockedfile();
    return Result::Done;
  }
  if (!target) return Result::Failed;
  if (backup) {
    if (const auto refused = Book::backuprefusal(*target)) {
      platform::dialogs().message(*refused);
      return Result::Failed;
    }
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
  // Written away from the window, which stays alive meanwhile: the bytes
  // as they are now, the result taken back after.
  const std::string copied(bytes);
  const bool keepingother = over.kind == platform::WriteOver::Kind::Agreed && !over.keepAs.empty();
  platform::WriteResult written;
  platform::doLongWork(savingcaption(*target, keepingother, backup),
                       int64_t(copied.size()) + (keepingother ? 2 * std::max<int64_t>(over.agreed.size, 0) : 0), [&] {
                         written = backup ? platform::writeFile(*target, copied)
                                          : platform::documentFile().save(*target, copied, over);
                       });
  tellstoppedwrite(*target, written.stoppedWriteInSight);
  if (written.ok()) {
    if (written.inPlace) tellinplacesave(*target, written.whyInPlace, written.stopUnknown);
    if (!written.othersKeptAs.empty())
      platform::dialogs().message(otherskeptmessage(*target, written.othersKeptAs, written.othersKind));
    if (!written.link.leftBehind.empty())
      platform::dialogs().message(leftbehindmessage(*target, written.link.leftBehind));
    tellnotkept(*target, written);
    telliftakenaside(*target, over.keepAs, written);
    if (!locked) theboxmodflag = false;
    if (!backup) {
      savefailedflag = false;
      savefailedreason = platform::WriteFailure::None;
      tornsavecopy.clear();
      tornsavecopyholds = false;
      letwaitingversiongo();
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
    savefailedreason = written.reason;
    tornsavecopy = written.torn ? written.keptCopy : std::string();
    tornsavecopyholds = written.torn && written.keptCopyHolds;
    // Whatever is told or asked now, the user's version outlives the
    // program while the user is asked (the whole copy of a part-written
    // file already holds it).  Only the question about a changed file does
    // not itself say why the version is in memory only.
    if (!tornsavecopyholds)
      keepwaitingversion(written.reason == platform::WriteFailure::Changed ? NotKept::Tell : NotKept::Quiet);
  }
  // Keep Both writes nothing when the other file could not be kept.
  if (written.asideFailed) {
    platform::dialogs().message(setasidefailedmessage(*target, over.keepAs, written.reason));
    return Result::Failed;
  }
  // Another program's file is never written over without the user's word.
  if (!backup && written.reason == platform::WriteFailure::Changed)
    return settlechangedfile(*target, written, tell, why);
  // A folder put at the name of the document's own is never written into:
  // the user may save the version elsewhere, in a box of its own.
  if (document && written.reason == platform::WriteFailure::FolderReplaced && tell == Tell::Yes) {
    const int answer =
        platform::dialogs().threeButtonsFirstSafe(folderreplacedquestion(*target, written.link), kNotNow, kSaveAs, "");
    return answer == 1 ? saveversionas(*target, tell, why) : Result::Failed;
  }
  if (document && lostholdreason(written.reason)) {
    if (tell == Tell::Yes) platform::dialogs().message(lostholdmessage(*target, written.reason));
    stopwritingunheld(written.reason);
    return Result::Failed;
  }
  if (tell == Tell::No) return Result::Failed;
  // Nothing is lost: the record in memory keeps every change, and the next
  // save writes it whole.  The user learns which file and why, and whether
  // the file was left incomplete, with the whole copy kept of it (and, for
  // Keep Both written into the file, where what the file held is kept).
  if (document && written.torn)
    platform::dialogs().message(tornsavemessage(*target, written.reason, written.keptCopy) +
                                (written.keptAside ? " What the file held before is kept as \"" + written.keptAs + "\"."
                                                   : std::string()));
  else
    platform::dialogs().message(savefailedmessage(*target, written.reason, backup, docflag == 1, written.link));
  return Result::Failed;
}

// Where the file another program left at the document's path is kept when
// the user keeps both: beside the document's own file (where a link the user
// opened leads: a sync tool's folder), its name telling when ("Books (other
// version 2026-12-13 17.05.12).cx10"), never a name a file or a link has.
// A name the disk would find too long keeps less of the document's.
std::string setasidename(const std::string& opened) {
  const auto& known = platform::documentFile().known();
  return platform::otherVersionName(known && !known->path.empty() ? known->path : opened);
}

// Whether `target`, chosen to take the user's version, is the file the
// changed-file question promised to leave as it is.
bool refusedasown(const std::string& target) {
  if (!documentsownfile(target)) return false;
  platform::beep();
  platform::dialogs().message(ownfilerefusedmessage(target));
  return true;
}

// The user's version of the document goes to a file of the user's choosing,
// which is the open document from then on.  Never the document's own file,
// which the question that led here keeps as it is.
Result saveversionas(const std::string& path, Tell tell, platform::WriteFailure* why) {
  const platform::NameParts name = platform::partsOf(platform::fileNameOf(path));
  for (;;) {
    const FileRef target = platform::fileDialogs().saveFile(
        {"Save your version of the Vazoduzaz Ave document as...", "", name.stem + " (your version)" + name.extension,
         {FileTypes1::CXDoc}, [](const std::string& chosen) {
           return documentsownfile(chosen) ? std::optional(ownfilerefusedmessage(chosen)) : std::nullopt;
         }});
    if (!target) return Result::Failed;
    if (refusedasown(*target)) continue;
    platform::WriteFailure failure = platform::WriteFailure::None;
    const Result saved =
        writerecord(target, Copy::Document, Tell::No, &failure, {platform::WriteOver::Kind::Anything, {}, {}});
    if (why) *why = failure;
    if (saved.done()) {
      thedocfolderitem = target;
      docname = platform::fileNameOf(*target);
      setwindowtitle();
      return saved;
    }
    if (tell == Tell::No) return saved;
    // A file left part-written, or a hold lost, is told as at any save.
    if (!tornsavecopy.empty()) {
      platform::dialogs().message(tornsavemessage(*target, failure, tornsavecopy));
      return saved;
    }
    if (lostholdreason(failure)) {
      platform::dialogs().message(lostholdmessage(*target, failure));
      return saved;
    }
    // The chosen name could not take the version (another user's link, a
    // folder gone, a full disk): the document's own file is untouched, and
    // the user may choose another.
    platform::dialogs().message(versionnotsavedmessage(*target, failure));
  }
}

// A save found the file at the document's path changed, replaced or gone:
// the user says what becomes of it, told both versions' entries and dates.
// Whatever is not written stays in memory (savefailedflag), to be asked
// about again.  As the document is left, the first answer keeps it open,
// and a failure of what the user chose is told.
Result settlechangedfile(const std::string& path, const platform::WriteResult& written, Tell tell,
                         platform::WriteFailure* why) {
  const Asked at = gasked;
  gasked = Asked::AtSave;
  gchangedasked = true;
  const bool leaving = at == Asked::AtLeaving;
  if (leaving) tell = Tell::Yes;
  const platform::WriteOver agreed{platform::WriteOver::Kind::Agreed, written.onDisk, {}};
  const TwoVersions versions = twoversions(path, {written.change, written.onDisk});
  enum class Do { Nothing, KeepBoth, SaveAs, SaveAgain, LetGo };
  // The answers in the order of the buttons.
  const bool gone = written.change == platform::FileChange::Gone;
  const std::string aside = gone ? std::string() : setasidename(path);
  const char* const firstsafe = leaving ? kKeepOpen : kNotNow;
  struct Buttons {
    const char* captions[3];
    Do answers[3];
  };
  const Buttons buttons =
      gone      ? Buttons{{firstsafe, kSaveAs, kSaveAgain}, {Do::Nothing, Do::SaveAs, Do::SaveAgain}}
      : leaving && onlyread(versions)
          ? Buttons{{kKeepOpen, kKeepBoth, kCloseAnyway}, {Do::Nothing, Do::KeepBoth, Do::LetGo}}
      : leaving ? Buttons{{kKeepOpen, kKeepBoth, kSaveAs}, {Do::Nothing, Do::KeepBoth, Do::SaveAs}}
                : Buttons{{kKeepBoth, kSaveAs, kNotNow}, {Do::KeepBoth, Do::SaveAs, Do::Nothing}};
  const std::string question = gone ? gonefilequestion(path, versions, at)
                                    : changedfilequestion(path, written.change, aside, versions, at);
  // Escape and closing the box write nothing: Keep Both, the default at a
  // save and at the front, is the answer of Return or a click only.
  const bool writesfirst = buttons.answers[0] != Do::Nothing;
  auto& dialogs = platform::dialogs();
  const int answer =
      writesfirst ? dialogs.threeButtons(question, buttons.captions[0], buttons.captions[1], buttons.captions[2])
                  : dialogs.threeButtonsFirstSafe(question, buttons.captions[0], buttons.captions[1],
                                                  buttons.captions[2]);
  // An answer of no button is Escape's.
  switch (buttons.answers[answer >= 0 && answer < 3 ? answer : writesfirst ? 2 : 0]) {
    case Do::KeepBoth:
      // Kept aside only once the save is sure to go through, and only as it
      // was agreed to; a file with other names is written into, as Keep Both
      // of a kept version writes it, the version kept while asked let go
      // once the save's own copy holds it.
      return writerecord(path, Copy::Document, tell, why, keepbothover(written.onDisk, aside, keptwaitingversion()));
    case Do::SaveAs: return saveversionas(path, tell, why);
    case Do::SaveAgain: return writerecord(path, Copy::Document, tell, why, agreed);
    case Do::LetGo:
      // Nothing of the user's is left to write: the version shown was only read.
      savefailedflag = false;
      savefailedreason = platform::WriteFailure::None;
      return Result::Done;
    case Do::Nothing: break;
  }
  return Result::Failed;
}

}  // namespace

void resetbook() {
  // The fresh state is built on the heap (the records are large) and moved in
  // whole; the names stay bound to the same instance.
  std::unique_ptr<Book> fresh(new Book());
  Book::the_ = std::move(*fresh);
  platform::documentFile().close();
}

// --- Commands: opening and closing -------------------------------------------------

Result Book::opendocument(const FileRef& file) {
  thedocfolderitem = file;
  if (!file) return Result::Failed;
  platform::DocumentFile& held = platform::documentFile();
  held.close();
  if (held.lock().lock(*file) == platform::DocumentLock::Result::HeldElsewhere) {
    platform::dialogs().message(openrefusedmessage(*file, OpenRefusal::AlreadyOpen));
    return Result::Failed;
  }
  // Bytes past the document would not be kept: the user says first.
  const int64_t size = platform::sizeOfFile(*file);
  if (size > int64_t(kDocFileSize) &&
      platform::dialogs().threeButtonsFirstSafe(longerfilequestion(*file, size), kCancelOpen, kOpenAnyway, "") != 1) {
    held.close();
    return Result::Failed;
  }
  // What a save killed part-way through writing over it left is offered back.
  platform::KnownFile read;
  if (failed(offerunfinishedsaves(*file)) || !readdocfile(mydf, &read)) {
    held.close();
    return Result::Failed;
  }
  // The file read: the one a copy saved as may have taken the document's place.
  held.read(*thedocfolderitem, read);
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
  platform::documentFile().close();
  docname.clear();
  numentries = 0;
  period = 0;
  theboxmodflag = false;
  docwrittenflag = false;
  savefailedflag = false;
  savefailedreason = platform::WriteFailure::None;
  heldlostflag = false;
  heldlostreason = platform::WriteFailure::None;
  unsavedbackup.clear();
  unsavedbackupbytes.clear();
  // A file left part-written keeps its whole copy for the next open.
  if (!tornsavecopy.empty() && thedocfolderitem) platform::letTornFileGo(*thedocfolderitem);
  tornsavecopy.clear();
  tornsavecopyholds = false;
  // Left with nothing unwritten, or on the user's word.
  letwaitingversiongo();
  return saved;
}

Result Book::stopwriting() {
  theboxmodflag = false;
  if (docflag == 1) mydf.setdoclocked(true);
  return Result::Done;
}

Book::LastVersion Book::keepversionbeforeending() noexcept { return keeplastversion(); }

FileRef Book::offerversionsofgonedocuments(const std::string& opening) {
  return CXM::offerversionsofgonedocuments(opening);
}

Result Book::retrysave(platform::WriteFailure& why) {
  if (docflag != 1) return Result::Done;
  // A document whose file another program has changed, replaced or removed
  // since it was last read or written: memory holds what that file lacks.
  // Only read, a document whose file is gone went with it (moved, renamed or
  // deleted), but one whose file now holds other bytes is the only copy
  // left of what was read (a sync tool's older version put back).
  const auto filechanged = [] {
    const platform::FileChange change = documentfilestanding().change;
    if (!docwrittenflag) return change == platform::FileChange::Rewritten || change == platform::FileChange::Replaced;
    return change != platform::FileChange::None && change != platform::FileChange::Unreadable;
  };
  if (mydf.doclocked()) {
    // Nothing is written in locked mode.  The user's own drops its trial
    // changes; the one the program put the document in keeps them unwritten.
    const bool unwritten = savefailedflag || (heldlostflag && (lockedmodflag || theboxmodflag));
    if (!unwritten && !filechanged()) return Result::Done;
    why = !unwritten ? platform::WriteFailure::Changed : heldlostflag ? heldlostreason : savefailedreason;
    // Changes made since are in no copy kept for a part-written file.
    if (heldlostflag) tornsavecopyholds = false;
    // The question that follows waits with the version kept.
    if (!tornsavecopyholds) keepwaitingversion();
    return Result::Failed;
  }
  // Check marks still to be written count too: their first save, failing
  // here, would otherwise go with the document unasked.
  if (!(savefailedflag || theboxmodflag || filechanged())) return Result::Done;
  AskingAt leaving(Asked::AtLeaving);
  const Result saved = writerecord(thedocfolderitem, Copy::Document, Tell::No, &why);
  if (failed(saved) && leaving.asked()) why = platform::WriteFailure::Changed;
  return saved;
}

Result Book::dropunsavedchanges(Kept kept) {
  const bool torn = !tornsavecopy.empty();
  if (kept == Kept::Nowhere && torn) return Result::Refused;
  if (kept == Kept::InCopy && !(torn && tornsavecopyholds)) return Result::Refused;
  savefailedflag = false;
  theboxmodflag = false;
  lockedmodflag = false;
  return Result::Done;
}

Result Book::saveagain(Moment moment) {
  if (docflag != 1) return Result::Failed;
  if (mydf.doclocked()) {
    // The Locked Mode the program put the document in is left first: its
    // unlock holds the file again and writes the changes refused meanwhile.
    if (!heldlostflag || moment != Moment::Save) return Result::Failed;
    const Result unlocked = unlock(Unlock::KeepChanges);
    if (failed(unlocked) || mydf.doclocked() || !savefailedflag) return unlocked;
  }
  docwrittenflag = true;
  AskingAt asking(moment == Moment::Front ? Asked::AtFront : Asked::AtSave);
  return writerecord(thedocfolderitem, Copy::Document);
}

Result Book::reopendocument() {
  if (docflag != 1 || !thedocfolderitem) return Result::Failed;
  const FileRef file = thedocfolderitem;
  const int64_t shown = period;
  alreadytold(closedocument());
  if (failed(opendocument(file))) {
    // The reader has said why; the window stands empty.
    platform::monthlyView().changed(Changed::List | Changed::Totals | Changed::Banner | Changed::Indicator);
    return Result::Failed;
  }
  if (shown != period) alreadytold(showmonth(shown));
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
  TakeBack before{period};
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
  // Unlocked, the document is written again; a hold lost since is tried
  // again by the save.
  heldlostflag = false;
  heldlostreason = platform::WriteFailure::None;
  if (how == Unlock::RevertChanges) {
    mydf = mydf2;
    mydf.setdoclocked(false);
    handlemydfinplace();
    // The windows close over the document as it is back, so that a form
    // typed in the invoice or check window, asked about as it closes, is
    // saved as a template of that document (and written), not of the
    // changes just dropped.
    closedocumentwindows();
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

std::optional<std::string> Book::backuprefusal(const std::string& target) {
  // A backup never goes over the document's own file, nor over whatever
  // another program has put at its path since, nor through a link no
  // write follows.
  if (docflag != 1 || !documentsownfile(target)) {
    return platform::refusedName(target, [&target](platform::WriteFailure reason, const platform::LinkRefusal& link) {
      return savefailedmessage(target, reason, true, docflag == 1, link);
    });
  }
  return mydf.doclocked() ? lockedbackuprefusedmessage(target)
                          : savefailedmessage(target, platform::WriteFailure::OpenHere, true, true);
}

Result Book::writebackup(const std::string& target, BackupFor why) {
  // Nothing written: the count stays as it was.
  const Result copied = writerecord(target, Copy::Backup);
  if (failed(copied) || why == BackupFor::Leaving) return copied;
  // The document's own file takes nothing in locked mode: the user learns
  // where those changes are.
  if (docflag == 1 && mydf.doclocked())
    platform::dialogs().message(lockedbackupmessage(target, thedocfolderitem.value_or("")));
  int64_t month = 0, day = 0, year = 0;
  std::string monthtext, daytext, yeartext;
  getnow(month, day, year, monthtext, daytext, yeartext);
  mydf.setbackupcount(countedone(mydf.backupcount()));
  mydf.setlastbackupjday(getjday(month, day, year));
  if (docflag == 1) docwrittenflag = true;
  // The copy is made whatever this save comes to; a failure already told
  // (a save of the document failed before) is not told again.
  alreadytold(writerecord(thedocfolderitem, Copy::Document, savefailedflag ? Tell::No : Tell::Yes));
  // Where the file still cannot take the changes, the copy holds them
  // (but for its count) while nothing more is changed.
  unsavedbackup.clear();
  unsavedbackupbytes.clear();
  if (!unsavedwork()) return copied;
  struct stat written {};
  if (::stat(target.c_str(), &written) != 0) return copied;
  unsavedbackup = target;
  unsavedbackupbytes.assign(reinterpret_cast<const char*>(mydf.cbytes()), kDocFileSize);
  unsavedbackupfile = platform::identityOf(written);
  return copied;
}

// --- The file of the open document -------------------------------------------------

bool readdocfile(BigDataFork& df, platform::KnownFile* read) {
  if (!thedocfolderitem) {
    platform::beep();
    return false;
  }
  if (!readdocfile(df, *thedocfolderitem, read)) return false;
  // A save of this document killed part-way may have left its temporary.
  platform::removeLeftoverTemporaries(*thedocfolderitem);
  return true;
}

Result saveeverything() {
  if (docflag == 1) docwrittenflag = true;
  return writerecord(thedocfolderitem, Copy::Document);
}

Result saveeverythingas() {
  if (docflag == 1) docwrittenflag = true;
  return writerecord(thedocfolderitem, Copy::Document, Tell::Yes, nullptr,
                     {platform::WriteOver::Kind::Anything, {}, {}});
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
