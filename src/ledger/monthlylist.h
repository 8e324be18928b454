// The main window's entry list for the month shown, and the month change.
#pragma once

#include <cstdint>
#include <vector>

#include "document/records.h"

namespace CXM {

// The list's headings before the tax names are put in (full and shrunken
// comments).
inline constexpr const char* kMonthlyHeadingFull =
    "  DAY COMMENT/DESCRIPTION                                PAYMENTTYPE  ACCOUNT#/TYPE/NAME        "
    "            AMOUNT          XXX:T1          YYY:T2";
inline constexpr const char* kMonthlyHeadingShrunken =
    "  DAY COMMENT(SHRUNKEN)       PAYMENTTYPE  ACCOUNT#/TYPE/NAME                    AMOUNT       "
    "   XXX:T1          YYY:T2";

// Rebuilds the whole list of month `period` (heading, rows, check boxes),
// selects `selectrow` (-1: none; the last row is also scrolled to), sets the
// entry buttons and the clear-check-marks button, and tells the window that
// its totals changed.
void generatethelist(int64_t selectrow);

// The entries of the month shown as its list shows them, kept before a
// command changes a few of them (an entry saved by the entry or split-entry
// dialog), so that only the rows that changed need changing.
struct ShownEntries {
  int64_t period = 0;
  int rows = -1;  // the list's rows then
  std::vector<vz::ONEENTRY> entries;
};
ShownEntries shownentries();

// The list brought from showing `before` to month `period` as it is now,
// ending as generatethelist(selectrow) ends, then scrolled to its first row
// when `fromtop`.  When the month is the one shown then and its entries
// changed in few places, only those rows are put in, taken out or set
// anew; otherwise the list is rebuilt whole.
void updatethelist(const ShownEntries& before, int64_t selectrow, bool fromtop);

// The entry buttons as the month shown and the selection allow them: delete
// and modify a selected entry; duplicate it while the month has room; recur
// it from a month before the last; enter a new or split entry while the
// month has room.
void setentrybuttons(bool selected);

// Rebuilds the rows and the heading only, keeping the selected row.
void regeneratethemonthlylist();

}  // namespace CXM
