// The mileage log's working copy of one fiscal month of mydf: the rows shown
// in the log window, loaded from the document, compared with it, checked and
// saved into it; and the decisions the window's cells take on keys, Tab and
// finished edits.  Texts are UTF-8 as the window shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/fieldkinds.h"
#include "document/result.h"

namespace platform {
class Graphics;
}

namespace CXM {

// Columns of a day row.
enum MileageColumn : int { kDayColumn = 0, kDestinationColumn = 1, kBusinessColumn = 2,
                           kCharitableColumn = 3, kMedicalColumn = 4 };
using MileageRow = std::array<std::string, 5>;

struct MileageMonth {
  int64_t month = 0;    // fiscal month 1..12
  int64_t numdays = 0;  // days of its calendar month, 28..31
  std::vector<MileageRow> rows;                   // one per day
  std::array<std::array<int64_t, 3>, 2> totals{};  // stored month and to-date totals
};

inline constexpr const char* kMileageThisMonthLabel = "Total Mileage This Month";
inline constexpr const char* kMileageToDateLabel = "Total Mileage To-Date";

// The days of fiscal month `month` (1..12) as stored, with its totals.
MileageMonth loadmileagemonth(int64_t month);

// True when a row differs from the stored day: the destination's Mac Roman
// bytes exactly, each distance as its text reads whole (a text that is no
// plain number differs).
bool hasmileagedatachanged(int64_t month, const std::vector<MileageRow>& rows);

inline constexpr const char* kMileageRangeMessage =
    "Error: Mileage entries must be between 0 and 9999. Please fix.";
inline constexpr const char* kDestinationLengthMessage =
    "Error: The Destinations text field must be 50 characters or less. Please fix.";
inline constexpr const char* kDestinationBlankMessage =
    "Error: The Destinations Comment field cannot be blank on a day with non-zero mileage. Please fix.";
inline constexpr const char* kMileageChangedWarning =
    "Changes have been made to the mileage data for the month shown. Do you wish to save it before "
    "proceeding?";
inline constexpr const char* kSaveExportPrintWarning =
    "Note: This action cannot be completed with un-saved mileage data on the current month. Please "
    "save any unsaved mileage data (or cancel out of it) and then try again.";

// The first failing day: its row and the message to show.
struct MileageProblem {
  int64_t row = 0;
  std::string message;
};
// Day by day: destination length, business, charitable, medical, blank
// destination on a day with mileage.  Nothing when every day passes.
std::optional<MileageProblem> checkthemileagedata(const std::vector<MileageRow>& rows);

// Writes the rows into month `month`, re-costs months 1..12, the year-to-date
// totals through `period`, tells the main window its totals changed and
// saves.  Call only after checkthemileagedata passed.  Refused when a month's
// totals do not fit (everything taken back, the message shown once); Failed
// when the document file could not be written (told by the save; the days
// stay in mydf).
[[nodiscard]] Result savethemonthlymileage(int64_t month, const std::vector<MileageRow>& rows);

// Re-costs months 1..12 and the year-to-date totals through `period`.
// Refused at the first month whose totals do not fit (the message shown
// once): the caller takes its change back (CXM::TakeBack).
[[nodiscard]] Result recostallmileage();

// The log shows a month of the open document: false when none is open.
bool canopenmileagelog();

// What a cell takes (a distance, or a destination's text) and how many
// digits or characters at most: its kind of field, for what a refusal says.
struct MileageCellRule {
  FieldKind kind;
  int64_t limit;
};
MileageCellRule mileagecellrule(int64_t column);

// What a cell does with a key typed into it.
struct MileageKey {
  bool consume = false;  // the key never reaches the cell
  bool beep = false;
  std::string sign;  // said at the cell besides the beep (CXM::refusedsign); empty: the beep alone
  std::optional<std::pair<int64_t, int64_t>> open;  // row, column opened for editing
};
// Character codes of the keys that are always passed on.
inline constexpr int kKeyReturn = 13, kKeyEnter = 3, kKeyTab = 9, kKeyBackspace = 8,
                     kKeyEscape = 27, kKeyLeft = 28, kKeyRight = 29, kKeyUp = 30, kKeyDown = 31,
                     kKeyDelete = 127;
// `key` is the typed character (UTF-8), one control character, or nothing
// for a key that types none (Home, End), which moves the caret as in any
// field; `cell` the cell's text and selection as the key arrives: a key
// typed over a selection is judged by the text it makes in place of the
// selection (CXM::typedinto), so that "1300" typed over a selected 1200 is
// taken.
// Tab walks the editable cells row by row and wraps between the month's
// last and first day.
MileageKey mileagecellkey(int64_t row, int64_t column, std::string_view key, bool shift,
                          const FieldText& cell, int64_t numdays);

// Whether a text put into a cell other than by a key (pasted, dropped) may
// stand, as typing could have made it: in a distance cell at most four
// digits, grouped by commas or not ("1,234"; "12.5" is refused whole, never
// cut to its leading digits), read whole when the cell is left; in a
// destination what its 50 characters hold; any text elsewhere.
bool ismileagecelltextok(int64_t column, std::string_view text);

// A finished edit: the message when it is refused (the cell is opened again),
// a beep for the Day column, else nothing.
struct MileageCommit {
  bool beep = false;
  std::string message;  // empty: accepted
};
MileageCommit mileagecellcommit(int64_t column, std::string_view text);

// The log window's banner text: "March 2021 Mileage (mi) Dialog"; "(km)"
// for any unit but 0.
std::string mileagebanner(int64_t month);
// The banner on a canvas of g's size: a black frame, the month's colour
// inside, its text in bold "System" 18 at (5, 19).
void drawmileagebanner(platform::Graphics& g, int64_t month);

}  // namespace CXM
