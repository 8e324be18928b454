// The preferences dialog and the font settings dialog: what each shows of the
// preferences record, what it checks, and how its values are stored and
// written.  The windows only show these values and hand them back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/result.h"

namespace settings {

// --- Preferences dialog ----------------------------------------------------

// The dialog's nine options, as its controls show them.
struct PreferenceOptions {
  bool skipunnamedaccounts = false;
  bool startoncomment = false;
  bool soundeffects = false;
  bool checkmarkonduplicate = false;
  bool checkmarkonrecur = false;
  bool opentolastsavedmonth = false;
  int dayrow = 0;         // "Blank", "Set to Today", "Same as Last Entry"
  int sortrow = 0;        // "None" ... "Transaction Type" (0..6)
  int dateformatrow = 0;  // "MM/DD/YY", "DD/MM/YY"
  bool operator==(const PreferenceOptions&) const = default;
};

// The rows of the dialog's pop-up menus.
const std::vector<std::string>& dayrows();
const std::vector<std::string>& sortrows();
const std::vector<std::string>& dateformatrows();

// The options as stored in CXM::ps.  A day other than 0 and 1 shows "Same as
// Last Entry", a date format other than 0 "DD/MM/YY", a sort key outside
// 0..6 (a damaged file) "None".
PreferenceOptions getpreferences();

// Stores the options in CXM::ps, writes the preferences file
// (platform::preferencesFile(), which tells the user why a write failed) and,
// with a document open, rebuilds the main window's list with no row selected.
CXM::Result savepreferences(const PreferenceOptions& options);

// --- The comment-shrink toggles ----------------------------------------------

// The comments of the main window's list, or of the report lists: shrunken or
// in full.
enum class ShrinkToggle { MonthlyList, ReportLists };
// Flips the toggle in CXM::ps and gives its new state (true: shrunken).
bool toggleshrink(ShrinkToggle which);

// --- Font settings dialog --------------------------------------------------

inline constexpr int kFontSizeCount = 9;
inline constexpr int kSmallestFontSize = 5;
inline constexpr int kLargestFontSize = 24;
// Said at a size field that Save refused.
inline constexpr const char* kFontSizeSign = "A text size is a whole number from 5 to 24";
inline constexpr const char* kDefaultFontName = "Courier";
inline constexpr const char* kRestartMessage =
    "In order for these changes to take effect, you must re-start Vazoduzaz Ave. Please quit "
    "Vazoduzaz Ave now and re-start it.";

// The nine sizes in the dialog's order (monthly list shown and printed,
// accounts list, bottom line, reports/search list, invoice data printed).
using FontSizes = std::array<int32_t, kFontSizeCount>;
using FontSizeTexts = std::array<std::string, kFontSizeCount>;

// What "Restore Default Font Settings" fills in: 15, 8, 15, 9, 15, 12, 15, 10,
// 15.
inline constexpr FontSizes kRestoreFontSizes = {15, 8, 15, 9, 15, 12, 15, 10, 15};

// The font menu: every installed family that the 32-byte Mac Roman field can
// hold, in the platform's order, and the row of the name it was filled for
// (the last row equal to it, letters compared without regard to case; -1
// when none).
struct FontMenu {
  std::vector<std::string> names;
  int selected = -1;
  std::string filledfor;  // stored when Save finds no row selected
};
FontMenu fontmenu(std::string_view target);
// True when the preferences field holds the name unchanged: at most 32
// characters, every one of them in Mac Roman.
bool fitsfontfield(std::string_view name);

// What the dialog shows at opening: the menu filled for the stored font, and
// each stored size as its whole decimal text ("-3" and "120" too, so that
// Save refuses them rather than a cut "12").
struct FontDialogValues {
  FontMenu menu;
  FontSizeTexts sizes;
};
FontDialogValues getfontsettings();
// What Restore fills in: the menu filled for "Courier" and the restore sizes.
FontDialogValues restorefontsettings();

// A size field's text as Save reads it: the whole text as a whole number
// (CXM::readfigure); 0 when it is none ("12.5", "1 2").
int32_t fontsizevalue(std::string_view text);

// The outcome of Save: the first refused field (-1 when all passed; then
// the values are stored), and whether the preferences file was written.
struct FontSaveResult {
  int refusedfield = -1;
  std::string sign;  // why that field was refused: the reader's words, or kFontSizeSign
  CXM::Result written = CXM::Result::Failed;
};
// Checks the nine texts top to bottom; the first outside 5..24 stops Save
// with nothing stored.  Otherwise stores the font (the selected row's name,
// or `menu.filledfor` with no row selected) and the sizes in CXM::ps, and
// writes the preferences file.
FontSaveResult savefontsettings(const FontMenu& menu, int selectedrow, const FontSizeTexts& texts);

}  // namespace settings
