// The open document as the core sees it: the Book's state writable, and the
// routines that write that state or its file without a notice of their own.
// For the core's .cpp files (and the tests) only: a file above the core (the
// windows, the application, the Qt layer) that includes it, directly or
// through another header, does not build, and tests/structure names the
// include.  Above the core the state is read through CXM::doc
// (ledger/book.h) and changed through the Book's commands, which give the
// notices and take a change back when it cannot be stored.
#pragma once

#ifdef VAZO_ABOVE_THE_CORE
#error "ledger/book_state.h is the core's own: above the core, read the document through CXM::doc (ledger/book.h) and change it through a Book command"
#endif

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/book.h"
#include "ledger/monthfile.h"
#include "ledger/startingfile.h"

namespace CXM {

// The names of the Book's state, writable (CXM::doc names them read-only).
constexpr BookState& writablestate() { return book().state_; }

#define CXM_BOOK_NAME(type, name, init) inline constinit type& name = writablestate().name;
CXM_BOOK_STATE(CXM_BOOK_NAME)
#undef CXM_BOOK_NAME

// Every property of the Book back to its starting value (tests, a fresh
// start); the document's lock is given up.
void resetbook();

// --- The file of the open document ---------------------------------------------

// Reads the file `thedocfolderitem` into df and checks it, as readdocfile(df,
// path) does; a missing file reference: one beep.  An accepted file's folder
// is cleared of the temporaries a killed save of it may have left.
// With `read`, the file is known as it was read (platform/known_file.h).
bool readdocfile(BigDataFork& df, platform::KnownFile* read = nullptr);

// Writes mydf whole to `thedocfolderitem`.  Done when written.  In locked mode
// nothing is written and Done is given (the indicator shows the refusal).  No
// file: Failed, nothing said.  Any failure to write (no permission, a full
// disk, a read-only file or disk...) is told in a message that names the file
// and the reason; mydf keeps every change, so the next save writes them.  When
// no temporary file can be made beside a writable document, the document is
// rewritten in place.  The save keeps the document's file locked against
// other copies of the program at every moment (the lock moves to the new
// file; a new document's file is locked by its first save); when the file
// is no longer, or cannot be, held, nothing is written, a message says so and
// the document goes into locked mode.
Result saveeverything();
// The same to a file the user has just chosen in a save dialog (which asked
// before replacing one): whatever stands there now is written over, and no
// file known from before at that path counts against it.
Result saveeverythingas();

// With a document open: flag the saved indicator / the refused-save
// indicator (and the changes made while locked), and tell the main window
// that its indicator changed.
void showautosave();
void showlockedfile();

// --- The month shown -------------------------------------------------------------

// Shows the month just put into `period`: counts it, its year-to-date totals,
// the list, the window title, the Month menu's check mark, the month arrows,
// and the click sound when `click` and sound effects are on.
void doperiodchange(bool click);
// Loads month `period` quietly: its count, year-to-date totals and list.
void getnewmonth();

// --- Entries ---------------------------------------------------------------------

// Every entry slot of the month shown (`period`) of mydf emptied.
void clearstuff();
// clearcurrtotals(df), then the year-to-date totals set to 0.
void cleartotals(BigDataFork& df);
// Removes the check mark of all 12,000 entry slots of mydf; writes nothing.
void cleartheboxdata();
// Sorts entries first..last of month `period` in place, ascending by `key`
// alone; equal keys keep their order.  Nothing changes for last <= first or a
// key outside 1..6.
void sortmonthfromtoby(int64_t first, int64_t last, int64_t key);

// --- Import and new documents --------------------------------------------------------

// One line of an import file taken into the month, or why not, in a few
// words for the import's message ("the day \"5/12/2021\" is not a day from
// 1 to 31").
struct ImportedLine {
  bool taken = false;
  std::string why;  // empty when taken
};
// Checks one tab-separated line of an import file (UTF-8, no line end) and
// appends it as the new last entry of month `period` of mydf, adding 1 to
// `numentries`.  The day, the account and the amounts are each read whole;
// a field with any other character (a digit of another script too) is
// refused.  The comment and payment type are stored on one line, with no
// control character (vz::bytes::oneline), and must then fit their fields.
// `gross`: the file's amount column holds amount and both taxes, and the
// entry's amount is that less the taxes.  A refused line beeps (a full month
// does not) and changes nothing.
ImportedLine importline(std::string_view s, bool gross);
// Takes the lines of an import file into the month shown, after the header,
// up to the first empty or refused line (importline).  Recomputes and
// saves nothing.
MonthImport importmonthtext(std::string_view bytes, bool cutshort);
// Empties the twelve months of mydf; when `importing`, copies the entries of
// fiscal month 12 of mydf2 whose rows (0 .. numentriesinlastperiod - 1) are in
// `selectedrows` into every month (or month 1 only with `firstmonthonly`),
// with the day clamped to the month, amounts, taxes and check mark cleared
// and the payment type as `payment` says.  Then asks where to save the new
// document, makes that file `thedocfolderitem` (none when cancelled) and
// writes it.  Done when the file was written.
Result makestartingfile(bool importing, bool firstmonthonly,
                        const std::vector<int64_t>& selectedrows = {},
                        CarriedPaymentType payment = CarriedPaymentType::BlankSpace);

}  // namespace CXM
