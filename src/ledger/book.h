// The open document and its one owner, the Book: the record, the file it
// lives in, the month shown and the figures worked out from it, the fiscal
// dates and the flags of its saves; and the routines that work on it.
//
// One Book lives for the whole run (CXM::book()).  Its state goes by the
// names the program has always used, in two views.  Here, for everyone, the
// names in CXM::doc (CXM::doc::mydf, CXM::doc::period ...) read it.  The
// core's own header ledger/book_state.h binds the same names in CXM itself
// (CXM::mydf, CXM::period ...) writable, with the routines that write the
// state or the file without a notice (saveeverything, savethemonth,
// clearstuff ...); a file above the core (the windows, the application)
// that includes it does not build.  Code above the core reads the state and
// changes the document only through the Book's commands, each of which says
// what it does and returns a Result; a failure has been told to the user
// wherever there was something to tell.  Questions, beeps, sounds and
// widgets stay with the window that gives the command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/checked_array.h"
#include "document/cxm.h"
#include "document/records.h"
#include "document/result.h"
#include "ledger/startingfile.h"
#include "platform/safe_file.h"

namespace CXM {

// Year-to-date totals per account slot, in cents.
using SlotTotals = CheckedArray<int64_t, 108>;

// The state of the open document, written once: type, name and starting
// value (empty: the type's own).  The list makes both the members of
// BookState and the names bound to them (below, and in ledger/book_state.h).
#define CXM_BOOK_STATE(X)                                                                       \
  X(BigDataFork, mydf, )                  /* the open document (the work area of New and        \
                                             the converters when none is) */                    \
  X(BigDataFork, mydf2, )                 /* last year's document during New With Import;       \
                                             the snapshot when locked */                        \
  X(int64_t, docflag, 0)                  /* 1 while a document is open */                      \
  X(std::string, docname, )               /* file name of the open document */                  \
  X(FileRef, thedocfolderitem, )          /* the file read and written */                       \
  X(int64_t, period, 0)                   /* fiscal month shown, 1..12; 0 with no document */   \
  X(int64_t, numentries, 0)               /* entries of month `period`, 0..1000 */              \
  X(int64_t, numentriesinlastperiod, 0)   /* entries in fiscal month 12 of mydf2 */             \
  X(bool, theboxmodflag, false)           /* a check mark was clicked and not yet written */    \
  X(bool, docwrittenflag, false)          /* the open document was written (or a save of it     \
                                             tried) since it was opened: its file is to hold    \
                                             the user's work, not only what was read */         \
  X(bool, savefailedflag, false)          /* a save of the open document failed, and no save    \
                                             has written the document since */                  \
  X(platform::WriteFailure, savefailedreason, platform::WriteFailure::None) /* why it failed */   \
  X(std::string, tornsavecopy, )          /* the open document's file is left part-written by   \
                                             a save that failed part-way: the whole copy kept */ \
  X(bool, tornsavecopyholds, false)       /* and that copy holds every change in memory */      \
  X(bool, autosaveindicatorflag, false)   /* a write succeeded; the indicator shows the disk */ \
  X(bool, lockedfileindicatorflag, false) /* a save was refused in locked mode */               \
  X(bool, lockedmodflag, false)           /* a save was refused since locking */                \
  X(bool, heldlostflag, false)            /* the program put the document into locked mode      \
                                             itself, as it cannot hold the file against other   \
                                             copies: the changes made since are changes no save \
                                             wrote, not trials */                               \
  X(platform::WriteFailure, heldlostreason, platform::WriteFailure::None) /* why */               \
  X(std::string, inplacetold, )           /* the file last told why it is saved in place */     \
  X(std::string, unsavedbackup, )         /* a backup copy made while changes were unwritten    \
                                             (File > Backup) */                                 \
  X(std::string, unsavedbackupbytes, )    /* the document in memory as that backup left it: it  \
                                             holds every change while memory still holds this */ \
  X(platform::FileIdentity, unsavedbackupfile, ) /* that copy as written: it holds them while  \
                                             it stands there unchanged */                      \
  /* Fiscal dates of the open document. */                                                      \
  X(int64_t, gfystartmonth, 0)                                                                  \
  X(int64_t, gfystartyear, 0)                                                                   \
  X(int64_t, gfystartday, 0)                                                                    \
  X(int64_t, gfyendmonth, 0)                                                                    \
  X(int64_t, gfyendyear, 0)                                                                     \
  X(int64_t, gfyendday, 0)                                                                      \
  /* Year-to-date totals per account slot through month `period`, in cents. */                  \
  X(SlotTotals, totals, )                                                                       \
  X(SlotTotals, tax1totals, )                                                                   \
  X(SlotTotals, tax2totals, )

struct BookState {
#define CXM_BOOK_MEMBER(type, name, init) type name{init};
  CXM_BOOK_STATE(CXM_BOOK_MEMBER)
#undef CXM_BOOK_MEMBER
};

class Book {
 public:
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  // The state of the open document, read-only: the core writes it through
  // the names of ledger/book_state.h, everyone else through the commands.
  constexpr const BookState& state() const { return state_; }

  // True when the month shown holds as many entries as a month can.
  bool monthisfull() const { return !monthhasroom(state_.numentries); }

  // --- Commands: opening and closing -------------------------------------------

  // Makes the document file `file` the open document: held against other
  // copies of the program, read and checked, opened at the month to show (see
  // handlemydfinplace), and known as read (every save holds the file on disk
  // against it).  A file longer than a document is opened only once the
  // user agrees, told that the bytes past the document are not kept.  Failed when there is no file (a cancelled dialog),
  // when another copy of the program has it open (a message says so) or when
  // it is refused (the reader has said why); `file` is then still the
  // document's file reference, and nothing is open.  A file that cannot be
  // locked at all (the disk locks no files) opens in locked mode, and a
  // message says why.
  Result opendocument(const FileRef& file);
  // Closes the open document: check marks clicked since the last save are
  // written (refused in locked mode, like every save), the windows of its
  // invoices, reports and checks close, and the month, count and file name go
  // back to none; the record stays in memory.  With no document open it only
  // puts those back.  The Result is the save's.
  Result closedocument();
  // Nothing more is written: the pending check marks are dropped and an open
  // document goes into locked mode (the run is ending after a failure).
  Result stopwriting();
  // The run is ending after a failure nothing handled, and writes nothing
  // more to the document's file: where the record in memory (as a save
  // writes it) differs from what that file holds, the user's version is
  // kept as one kept while the user is asked is (a private copy in the
  // user's data folder), and the next opening of the document offers it.
  // The trial changes of the user's own Locked Mode are not kept.  Best
  // effort: it never throws, and never writes the document's file.
  struct LastVersion {
    enum class Outcome { NothingUnwritten, Kept, NotKept };
    Outcome outcome = Outcome::NothingUnwritten;
    std::string document;  // the open document's file, when one is open
    std::string why;       // NotKept: why not, as a message says it after "because"
  };
  static LastVersion keepversionbeforeending() noexcept;
  // At start-up: each version kept while the user was asked (see
  // keepversionbeforeending) whose document's file is gone from its path, so
  // that no opening would offer it, is offered, with the document's name,
  // the day it was kept and its entries: Save Copy As... (the default)
  // saves it as a document under a name the user chooses and lets it go;
  // Put Back saves it where its document was (while no file has come
  // there) and lets it go; Later (the answer of Escape and of closing the
  // box) keeps it for the next start; Discard deletes it once the user says
  // so again.  The first file a version was saved as, for the caller to
  // open, or none.  A version that may be the document `opening`'s (the
  // one the desktop named, to be opened next), moved there with its folder
  // since, is left to that opening, which offers it.
  static FileRef offerversionsofgonedocuments(const std::string& opening = {});
  // Before the open document is left (closed, or the program quit): a change
  // that no save has written (savefailedflag), or check marks not yet written,
  // are written now, without a message (but for the question a file changed
  // on disk asks).  So is the document when its file is no longer the one
  // last read or written while the document was written since it was opened
  // (docwrittenflag): memory then holds what that file lacks, and the save
  // asks what becomes of both versions, with the answers of leaving (Keep
  // Open, Keep Both, Save As...).  A document only read since it was opened
  // is asked about too where another file's bytes took its place (Keep
  // Open, Keep Both, Close Anyway), not where its file is gone.  Done when nothing is left
  // unwritten: nothing was, the save now wrote it, or the document is in the
  // user's own Locked Mode, whose changes are trials (a change whose save
  // failed before locking, or a file changed under a document written
  // before, is still unwritten).  In the Locked Mode the program put the
  // document in itself (heldlostflag) every change made since is unwritten:
  // nothing is tried.  Failed when a change is still not on disk; `why` then
  // says why: Changed once the user has answered the question about the
  // changed file (kept open, or what was chosen failed and was told), or,
  // in Locked Mode, for a file changed under it.
  Result retrysave(platform::WriteFailure& why);
  // The user lets go of the changes no save could write: the document is
  // left without another try (pending check marks included).  Where they
  // are kept decides whether that may be: a backup copy holding them always
  // lets the document go; with nothing holding them it is Refused while the
  // document's file is left part-written (tornsavecopy), which would leave a
  // damaged file and nothing to put it right; the whole copy kept for that
  // file lets it go only while it holds every change (tornsavecopyholds).
  enum class Kept { Nowhere, InBackup, InCopy };
  Result dropunsavedchanges(Kept kept);

  // Saves the open document again now: the command beside the padlock while
  // changes are kept only in memory (Moment::Save; in the Locked Mode the
  // program put the document in, it is unlocked first, which tries to hold
  // its file again), and the program coming back to the front when the file
  // changed under a document that holds the user's work (Moment::Front,
  // whose question says nothing was written).  A changed file is asked
  // about as at any save; a failure is told.  Failed in the user's own
  // Locked Mode (nothing is written there) and with no document open.
  enum class Moment { Save, Front };
  Result saveagain(Moment moment = Moment::Save);
  // The document's file, changed by another program while the document
  // held no change of the user's, is opened again as it now is, at the
  // month shown (the windows of the document close and open anew, as at a
  // close and an open).  Failed, told by the open, when it cannot be.
  Result reopendocument();

  // --- Commands: new documents ------------------------------------------------

  // A fresh, empty document of this year in the work area mydf (File > New,
  // and the version-7 converter), with no save flash left on the indicator.
  Result startnewdocument();
  // The new document's set-up in mydf: fiscal year, first calendar month of
  // the fiscal year (0 = January), company name (UTF-8; also the invoices'),
  // mileage unit (0 miles, 1 kilometres); no totals.
  Result setupnewdocument(int64_t fiscalyear, int64_t fiscalstartmonth, const std::string& company,
                          int64_t mileageunits);
  // File > New With Import: `file`, last year's document, is read into mydf2
  // and becomes the new year's work area in mydf (see preparenewyear).  Failed
  // when there is no file or the reader refused it (and said why).
  Result readlastyear(const FileRef& file);
  // The new year's fiscal year and first calendar month in mydf; no totals.
  Result setupnewyear(int64_t fiscalyear, int64_t fiscalstartmonth);
  // Writes the new document to a file the user names (see makestartingfile)
  // and opens it, held against other copies as an opened document is.
  // Failed when no file was written (a file another copy has open is not
  // written over).
  Result createdocument(bool importing, bool firstmonthonly, const std::vector<int64_t>& selectedrows,
                        CarriedPaymentType payment);

  // --- Commands: the month shown ----------------------------------------------

  // Shows fiscal month `month` (1..12) of the open document, with the month
  // arrows' click.  Failed with no document open or a month outside the year.
  Result showmonth(int64_t month);
  // The month before (`step` -1) or after (+1) the one shown.  Failed at
  // either end of the year and with no document open.
  Result stepmonth(int64_t step);

  // --- Commands: entries and check marks --------------------------------------

  // A copy of entry `row` of the month shown goes to the end of the month,
  // without its check mark unless the preferences keep it, on today's day
  // with `today` when the month has that day; the month is recomputed and
  // written, and the list shows the copy selected.  MonthFull, with nothing
  // changed or told, for a full month; Failed likewise for a row that is no
  // entry; Refused, with the copy taken back, when a total would be too large
  // for its field.
  Result duplicateentry(int64_t row, bool today);
  // Every entry of the month shown deleted; the month is recomputed and
  // written and its list emptied.
  Result deleteallentries();
  // The check mark of entry `row` of the month shown, as the list's box shows
  // it: kept in memory until the next save (or the document's close).
  Result setcheckmark(int64_t row, bool ticked);
  // Which check marks clear: those of the month shown, or of every month.
  enum class Months { Shown, All };
  // Clears the check marks (and the list's boxes) and writes the document.
  Result clearcheckmarks(Months months);

  // --- Commands: locked mode and backups --------------------------------------

  // Locked mode: a snapshot of the document is kept, and every save is
  // refused until the document is unlocked.  Failed when it is locked
  // already or no document is open.
  Result lock();
  // Leaving locked mode keeps the changes made while locked (written at once
  // when a save was refused meanwhile) or reverts them: the windows of the
  // document's invoices, reports and checks close, and the snapshot is
  // opened again in place.  Failed when the document is not locked.
  enum class Unlock { KeepChanges, RevertChanges };
  Result unlock(Unlock how);
  // The end of the indicator's flash of a save done / a save refused.
  Result endsavedflash();
  Result endrefusedflash();

  // --- Commands: windows that show the tax totals -----------------------------

  // Makes the tax totals agree with the accounts before a window that shows
  // them opens: when they do not, the whole year is recomputed and written,
  // and the user is told the outcome.  Failed when that failed: the window
  // does not open.
  Result preparetaxtotals();

  // File > Backup: a copy of the document is written to `target`, then the
  // document counts the backup (and its day) and is written.  Failed, with
  // nothing counted, when the copy could not be written (the user has been
  // told why); Done once the copy is written.  The document's own save tells
  // of its failure as every save does, unless an earlier save of it failed
  // already (the user knows why).  In locked mode the copy is made too (as
  // an unlocked document), for it is then the one way to keep the changes
  // the document's own file does not take; the user is told so, and the
  // count stays in memory as every change of locked mode does.  A `target`
  // that is the document's own file (or the file now at its path) is then
  // refused with a message: locked mode writes nothing there.
  // As the document is left (Back Up... of the question about changes not on
  // disk), only the copy is written: the document's own file, which has just
  // refused the save, is not tried again, so no question follows.
  enum class BackupFor { Command, Leaving };
  Result writebackup(const std::string& target, BackupFor why = BackupFor::Command);
  // The message that refuses `target` as a backup (the document's own file,
  // or the file now at its path, or a link no write follows), or nothing
  // where a backup may go there.
  static std::optional<std::string> backuprefusal(const std::string& target);

 private:
  Book() = default;
  Book& operator=(Book&&) = default;
  BookState state_;
  static Book the_;
  friend constexpr Book& book();
  // The state writable, and every property back to its starting value: for
  // the core only (ledger/book_state.h).
  friend constexpr BookState& writablestate();
  friend void resetbook();
};

inline Book Book::the_;

// The one Book.
constexpr Book& book() { return Book::the_; }

// The names of the Book's state, read-only (ledger/book_state.h binds them
// writable in CXM itself, for the core).
namespace doc {
#define CXM_BOOK_NAME(type, name, init) inline constinit const type& name = book().state().name;
CXM_BOOK_STATE(CXM_BOOK_NAME)
#undef CXM_BOOK_NAME
}  // namespace doc

// --- The fiscal calendar of the open document ----------------------------------

// Calendar month, calendar year and display name ("July 2020") of a fiscal
// month (1..12) of mydf.
void getfiscalmonthinfo(int64_t fiscalmonth, int64_t& calendarmonth, int64_t& calendaryear,
                        std::string& name);
// The display name of a fiscal month.
std::string getdstr(int64_t fiscalmonth);
// Days of the fiscal month's calendar month (28..31).
int64_t getnumdaysinperiod(int64_t fiscalmonth);
// True when 1 <= day <= getnumdaysinperiod(fiscalmonth).
bool isdayvalid(int64_t fiscalmonth, int64_t day);
// Entry slots of the fiscal month in use (all 1,000 examined).
int64_t numentriesinperiod(int64_t fiscalmonth);
// The main window's title from the open document; tells the window that its
// month banner and lock indicator changed.
void setwindowtitle();

}  // namespace CXM
