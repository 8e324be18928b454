// The open document and its one owner, the Book: the record, the file it
// lives in, the month shown and the figures worked out from it, the fiscal
// dates and the flags of its saves; and the routines that work on it.
//
// One Book lives for the whole run (CXM::book()).  The core reaches its state
// by the names the program has always used: CXM::mydf, CXM::period,
// CXM::totals ... are bound below to the Book's members.  Code above the core
// (the windows, the application) reads that state and changes the document
// only through the Book's commands, each of which says what it does and
// returns a Result; a failure has been told to the user wherever there was
// something to tell.  Questions, beeps, sounds and widgets stay with the
// window that gives the command.
#pragma once

#include <cstdint>
#include <string>

#include "document/checked_array.h"
#include "document/cxm.h"
#include "document/records.h"
#include "document/result.h"

namespace CXM {

// Year-to-date totals per account slot, in cents.
using SlotTotals = CheckedArray<int64_t, 108>;

// The state of the open document, written once: type, name and starting
// value (empty: the type's own).  The list makes both the Book's members and
// the namespace-level names the core uses; tests/structure reads it to keep
// the code above the core from writing any of them.
#define CXM_BOOK_STATE(X)                                                                    \
  X(BigDataFork, mydf, )                  /* the open document (the work area of New and  \
                                             the converters when none is) */              \
  X(BigDataFork, mydf2, )                 /* last year's document during New With Import; \
                                             the snapshot when locked */                  \
  X(int64_t, docflag, 0)                  /* 1 while a document is open */                 \
  X(std::string, docname, )               /* file name of the open document */             \
  X(FileRef, thedocfolderitem, )          /* the file read and written */                  \
  X(int64_t, period, 0)                   /* fiscal month shown, 1..12; 0 with no document */ \
  X(int64_t, numentries, 0)               /* entries of month `period`, 0..1000 */         \
  X(int64_t, numentriesinlastperiod, 0)   /* entries in fiscal month 12 of mydf2 */        \
  X(bool, theboxmodflag, false)           /* a check mark was clicked and not yet written */ \
  X(bool, autosaveindicatorflag, false)   /* a write succeeded; the indicator shows the disk */ \
  X(bool, lockedfileindicatorflag, false) /* a save was refused in locked mode */          \
  X(bool, lockedmodflag, false)           /* a save was refused since the document was locked */ \
  /* Fiscal dates of the open document. */                                                 \
  X(int64_t, gfystartmonth, 0)                                                             \
  X(int64_t, gfystartyear, 0)                                                              \
  X(int64_t, gfystartday, 0)                                                               \
  X(int64_t, gfyendmonth, 0)                                                               \
  X(int64_t, gfyendyear, 0)                                                                \
  X(int64_t, gfyendday, 0)                                                                 \
  /* Year-to-date totals per account slot through month `period`, in cents. */             \
  X(SlotTotals, totals, )                                                                  \
  X(SlotTotals, tax1totals, )                                                              \
  X(SlotTotals, tax2totals, )

class Book {
 public:
#define CXM_BOOK_MEMBER(type, name, init) type name{init};
  CXM_BOOK_STATE(CXM_BOOK_MEMBER)
#undef CXM_BOOK_MEMBER

  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  // Every property back to its starting value (tests, a fresh start).
  void reset();

  // --- Commands --------------------------------------------------------------

  // A fresh, empty document of this year in the work area mydf (File > New,
  // and the version-7 converter), with no save flash left on the indicator.
  Result startnewdocument();

 private:
  Book() = default;
  Book& operator=(Book&&) = default;
  static Book the_;
  friend constexpr Book& book();
};

inline Book Book::the_;

// The one Book.
constexpr Book& book() { return Book::the_; }

#define CXM_BOOK_NAME(type, name, init) inline type& name = book().name;
CXM_BOOK_STATE(CXM_BOOK_NAME)
#undef CXM_BOOK_NAME

// --- The file of the open document ---------------------------------------------

// Reads the file `thedocfolderitem` into df and checks it, as readdocfile(df,
// path) does; a missing file reference: one beep.  An accepted file's folder
// is cleared of the temporaries a killed save of it may have left.
bool readdocfile(BigDataFork& df);

// Writes mydf whole to `thedocfolderitem`, or to `thebackupdocfolderitem`
// while `backupsaveflag` is set.  Done when written.  In locked mode nothing
// is written: Done for a document save (the indicator shows the refusal),
// Failed for a backup.  No target: Failed, nothing said.  Any failure to
// write (no permission, a full disk, a read-only file or disk...) is told in
// a message that names the file and the reason, and the Result carries the
// reason; mydf keeps every change, so the next save writes them.  When no
// temporary file can be made beside a writable document, the document is
// rewritten in place.
Result saveeverything();

// With a document open: flag the saved indicator / the refused-save
// indicator (and the changes made while locked), and tell the main window
// that its indicator changed.
void showautosave();
void showlockedfile();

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

// --- Emptying --------------------------------------------------------------------

// Every entry slot of the month shown (`period`) of mydf emptied.
void clearstuff();
// clearcurrtotals(df), then the year-to-date totals set to 0.
void cleartotals(BigDataFork& df);

}  // namespace CXM
