// The main window's entry list for the month shown, and the month change.
#pragma once

#include <cstdint>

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

// The entry buttons as the month shown and the selection allow them: delete
// and modify a selected entry; duplicate it while the month has room; recur
// it from a month before the last; enter a new or split entry while the
// month has room.
void setentrybuttons(bool selected);

// Rebuilds the rows and the heading only, keeping the selected row.
void regeneratethemonthlylist();

}  // namespace CXM
