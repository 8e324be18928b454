// The notes dialog: one note per fiscal month of the open document, read,
// limited, saved and deleted here; the window shows one month at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/result.h"

namespace settings {

// What the user may type or paste into a note; a loaded note may be longer.
inline constexpr int64_t kNoteLimit = 2000;

inline constexpr const char* kNoteChangedWarning =
    "Changes have been made to the Note for the month shown. Do you wish to save it before "
    "proceeding?";
inline constexpr const char* kDeleteNoteQuestion = "DELETE this Note? Are you sure?";
inline constexpr const char* kDeleteAllNotesQuestion =
    "WARNING! Deleting Notes for ALL 12 months is very dangerous. Do you really want to DELETE "
    "the Notes from ALL months?";

// Line breaks as the text area shows them: CR, LF and CRLF each become one
// LF.
std::string showlinebreaks(std::string_view text);

// The note of fiscal month `month` (1..12) of the open document, UTF-8, its
// line breaks shown as LF.
std::string getnote(int64_t month);

// The part of `insert` (typed or pasted, line breaks as shown) that fits a
// note of `length` characters from which `selected` characters are about to
// be replaced: cut at the 2,000-character limit, never inside a character.
std::string fitnote(std::string_view insert, int64_t length, int64_t selected);

// The month banner's text: the month's name and " Notes".
std::string notebanner(int64_t month);

// Stores `text` as the note of `month` (line breaks stored as CR, the
// documents' own), writes the document and tells the main window that its
// banner and indicator changed.  Failed when the write failed (the user has been
// told why).
CXM::Result savenote(int64_t month, std::string_view text);

// What to do with a changed note before the dialog leaves it (Cancel, or an
// arrow): asks the question; Yes saves it, No drops it, Cancel stays.  True
// when the dialog may go on; with no change it goes on at once.
bool leavechangednote(int64_t month, std::string_view text, bool changed);

// Delete: asks whether to empty the note of `month`, or with `all` the notes
// of all twelve months; on Yes empties them, recomputes the main window's
// month and writes the document, tells the main window that its banner and
// indicator changed, and plays the delete sound.  True when the notes were emptied.
bool deletenotes(int64_t month, bool all);

// The click of a month step, when sound effects are on.
void playmonthstep();

}  // namespace settings
