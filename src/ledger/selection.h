// The entry selected in the main list: which one it is, moving or copying it
// to another month, deleting it, finding entries, and quiet month loads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/result.h"

namespace CXM {

// The selected entry of the month shown, or -1 (none, or an empty month).
int64_t getselecteditem();

// Appends the selected entry to fiscal month `month` (its day clamped to that
// month), recomputes and writes; mode 0 then removes it from the month shown
// (a move), any other mode keeps it selected (a copy).  Tells the user the
// outcome; a failed save is not reported as done.  Nothing happens when no
// entry is selected (Done).  Failed when the chosen month is full or a write
// failed; Refused, with nothing copied or moved, when the copy would make a
// total of the chosen month too large for its field, or a move's removal
// would make one of the month shown too large.
Result MoveOrCopySelectedItemTo(int64_t mode, int64_t month);

// Removes the selected entry, closes the gap, recomputes and writes the
// month, and selects the entry that took its place.  A beep when none is
// selected (Failed).  Failed also when the write failed.  Refused, with the
// entry back in its place, when its removal would make a total too large.
Result deletetheselecteditem();

// The first entry from `start` on whose comment or payment type contains
// `text` (Mac Roman, as the find dialog stores it), ignoring case; -1 when
// none does, or for the empty text.
int64_t getmatchitem(std::string_view text, int64_t start);

// What a find that found nothing says at the list or the find field, with
// the text searched for as the user typed it: "No entry of this month holds
// “Kowalski”"; with `afterselected` (Find Again, from the entry after the
// selected one) "No entry after the selected one holds “Kowalski”".
std::string nomatchsign(std::string_view text, bool afterselected = false);
// A command that would add an entry to a month that holds as many as a
// month can.
inline constexpr const char* kMonthFullSign = "This month is full: 1000 entries at most";

// Find Again before any text was searched for.
inline constexpr const char* kNoFindTextSign = "Nothing to find again: use Find... first";

// Enables the Move and Copy items of every month but the one shown.
void adjustmovecopyitems();

}  // namespace CXM
