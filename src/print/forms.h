// The blank paper forms: their pages drawn on a graphics context, and the
// print jobs of the forms dialog.  Coordinates are points from the top-left
// corner of the printable area, a text at the left end of its baseline;
// every vertical step that adds a text metric is truncated to a whole
// number.  The pages lie at fixed coordinates and never look at the page's
// size, except the cover page, which centres on the page width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/monthsums.h"
#include "platform/graphics.h"

namespace CXM {

// "Courier" at this size is the forms' font.
inline constexpr const char* kFormFont = "Courier";

// A position plus a text metric, truncated towards zero.
int64_t formstep(double y, double add);

// The four edges of the box (left, top) - (right, bottom) as lines: top to
// the right, right edge down, bottom to the left, left edge up.
void drawframe(platform::Graphics& g, double left, double top, double right, double bottom);

// The month part of a form's title: " (mo/yr): ______________" for month 0,
// ": " and the month's display name for 1..12, nothing for any other.
std::string formmonthtext(int64_t month);

// Transaction entry form: title, ruled table (25 rows in portrait, 20 in
// landscape) and the column heading.  Month 0 is the blank month line.
void drawinnertransactionform(platform::Graphics& g, int64_t month, bool landscape);

// Mileage entry form: title, 31-row grid, subtotal cells and the day labels
// of the month (31 for month 0).  Leaves "Courier" 12 set.
void drawinnermileageform(platform::Graphics& g, int64_t month, bool landscape);

// One titled section of accounts first..last at x: the title at (x, y), then
// each account a text height lower ("001 - name"); y comes back two text
// heights below the last line (below the title when the range is empty).
// Draws in the font the context holds.
void doformacctrange(platform::Graphics& g, int64_t first, int64_t last, int64_t& y, int64_t x,
                     std::string_view title);

// doformacctrange for a whole group of accounts under its printed title
// ("DEDUCTIBLE EXPENSE ACCOUNTS", ...).
void doformaccountgroup(platform::Graphics& g, AccountGroup group, int64_t& y, int64_t x);

// The account list sheet: two columns in portrait, three in landscape.  A
// title too wide for the page is drawn smaller (print::drawonpage).
void drawinneraccountlist(platform::Graphics& g, bool landscape);

// The year book's cover: four lines centred on the page width.
void drawinnercoverpage(platform::Graphics& g, bool landscape);

// The print jobs of the forms (each with its own dialogs; true on every
// path, a cancel or a failure included).  A form prints only on a paper
// whose printable area holds its rules and texts; on a smaller one the user
// is told which papers it fits on, and nothing is printed (print::printjob).
bool printthetransactionform(bool landscape);
bool printtheaccountlistform(bool landscape);
bool printthemileageentryform(bool landscape);
// Cover, account list, then each fiscal month's transaction form, each
// followed by its mileage form when `mileageforms`: 14 or 26 pages.
bool printthefullyearforms(bool landscape, bool mileageforms);

}  // namespace CXM
