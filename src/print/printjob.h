// One whole print job, the way every printout of the program runs:
//
//   1. a fresh printer set-up with the desktop's defaults;
//   2. the page-setup dialog (cancel: nothing printed, nothing changed);
//   3. the job's own orientation, whatever the user chose;
//   4. the print dialog (cancel: nothing printed); the orientation is set
//      again after it;
//   4a. for a printout at fixed places, the paper chosen: when its printable
//      area is smaller than the printout needs, the user is told and nothing
//      is printed; when a text of it would print smaller than on A4 and
//      Letter at their usual margins (the desktop's own), the user is asked
//      as in 4b;
//   4b. for a listing, its pages measured on the paper chosen, in its
//      margins, at the largest size at which they lie whole in its printable
//      area (across and down): when none of at least the smallest size
//      does, the user is told as in 4a; when its lines, or any other of its
//      texts, would be smaller than on A4 and Letter at their usual margins,
//      or its pages take far more sheets than there, the user is asked
//      whether to print it all the same.  Either names what is to blame: the margins
//      where the sheet holds it with the usual margins, else the sheet, and
//      the margins or the papers of the printer where it prints that large;
//   5. the pages, drawn by `drawpages` on job.page(), job.newPage() between
//      two pages (none after the last);
//   6. the end of the job.
//
// The set-up text confirmed in either dialog is kept in CXM::pagesettingsstr.
// Cancels are silent.  A job that cannot start once the print dialog was
// confirmed, or that fails while its pages are made (a drawing routine's
// failure included), is dropped and the user is told in a message naming
// the printer or file; the program goes on.
//
//   print::printjob(platform::Orientation::Portrait, [&](platform::PrintJob& job) {
//     platform::Graphics& g = job.page();
//     drawfirstpage(g);
//     job.newPage();
//     drawsecondpage(g);
//   });
#pragma once

#include <functional>
#include <string>

#include "platform/printing.h"

namespace print {

enum class JobResult {
  Printed,
  SetupCancelled,  // the page-setup dialog was cancelled
  PrintCancelled,  // the print dialog was cancelled
  PageTooSmall,    // the paper chosen cannot hold the printout, or the user chose not to
                   // print a listing at a size too small to read well; the user was told
  Failed,          // could not start or failed while printing; the user was told
};

// What a printout at fixed places (a form, an invoice, a check) needs of the
// page: the printable area its places reach, in its own orientation, in
// points, and what a message calls it ("The check").  On a smaller page a
// part of it would be cut off or drawn too small to read.
struct PageNeed {
  std::string what;
  double width = 0, height = 0;
};

// The papers a message may suggest, in points, the short side first.  A
// job stands each of them as it stands the paper chosen: a portrait job
// upright, a landscape one with its long side across, whichever way the
// paper is defined.
struct PaperSize {
  const char* name;
  double width, height;
};
inline constexpr PaperSize kPaperSizes[] = {
    {"A6", 298, 420},       {"A5", 420, 595},
    {"B5", 499, 709},       {"JIS B5", 516, 729},
    {"Executive (7.25 x 10.5 in)", 522, 756},
    {"Letter", 612, 792},   {"A4", 595, 842},
    {"Legal", 612, 1008},   {"A3", 842, 1191},
    {"Ledger", 792, 1224},
};

// The margins of a set-up, across the page (left and right together) and
// down it (top and bottom), in points.
struct Margins {
  double across = 0, down = 0;
};
Margins marginsof(const platform::Paper& paper);

// A sheet of width x height points (either way up) as a job in
// `orientation` stands it, inside `margins`.
platform::Paper sheet(const std::string& name, double width, double height,
                      platform::Orientation orientation, const Margins& margins);

// Whether the paper's printable area holds what the printout needs.
bool holds(const platform::Paper& paper, const PageNeed& need);

// The papers of kPaperSizes as a job in `orientation` stands them, inside
// `margins`, for which `fits` holds: the smallest three, and with `common`
// A4 and Letter where they fit, all smallest first; "A5, B5 or Letter", or
// empty.
std::string fittingpapers(platform::Orientation orientation, const Margins& margins,
                          const std::function<bool(const platform::Paper&)>& fits,
                          bool common = false);

// Where a printout does not fit, prints smaller than on A4 and Letter at
// their usual margins, or takes far more sheets than there, what is to
// blame: the margins chosen, where the sheet with the usual margins holds
// it (as large as on A4 and Letter, on not far more sheets), or the sheet.
// What a message then tells the user to do: choose the usual margins
// (`usual`, in points either side), where the printout's text asked about
// takes `size` points (0: it is told only that it fits) and `sheets`
// sheets (0: not told); or one of `papers` (with the usual margins when
// `papersatusual`, else with the margins chosen, which `papersatchosen`
// says where they are not the usual ones).
struct Advice {
  bool margins = false;
  double usual = 0;
  double size = 0;
  int sheets = 0;
  std::string papers;
  bool papersatusual = false, papersatchosen = false;
};

// The message for a paper too small for a printout at fixed places: what
// would be cut off, and what to do instead.
std::string pagetoosmallmessage(const PageNeed& need, const platform::Paper& paper,
                                const Advice& advice);

// The question for a paper that holds the printout but on which its
// smallest text smaller than on A4 and Letter would print at `size`,
// where it takes `floor` there.
std::string formsmallquestion(const PageNeed& need, const platform::Paper& paper, double size,
                              double floor, const Advice& advice);

// A listing: lines that run on from page to page at one size, the size its
// stored one or smaller where its lines would not fit the page.  `what`
// names it in a message ("The accounts listing"); `size` is the size its
// lines are stored at.
struct Listing {
  std::string what;
  double size = 0;
};

// A listing takes far more sheets on a paper than on A4 or Letter (at
// their usual margins) where it takes more than kSheetsTimes as many as
// the fewer of the two, and at least kSheetsMore more: a margin too wide
// for the sheet, or a sheet far smaller, may leave room for only an entry
// or two a page.  A few pages more of a short listing are not worth a
// question.
inline constexpr int kSheetsTimes = 2;
inline constexpr int kSheetsMore = 10;
bool fartoomanysheets(int sheets, int fewest);

// What a listing is asked about on a paper that holds it.  Its size, where
// `floor` > 0: it prints at `size` there, smaller than `floor` (the least
// it takes on A4 and Letter at their usual margins, `upto` the most); the
// size of its lines, or where only another of its texts (a page's title)
// shrinks, that text's (`text`).  Its sheets, where `sheets` > 0: it takes
// that many there, and `fewest` on `fewestpaper` (A4 or Letter).
struct ListingAsk {
  double size = 0, floor = 0, upto = 0;
  bool text = false;
  int sheets = 0, fewest = 0;
  std::string fewestpaper;
};

// The message for a paper on which a listing would lie past the margins
// even at the smallest size, and the question for one on which it would
// print smaller or on far more sheets than on A4 and Letter.
std::string listingcutmessage(const Listing& listing, const platform::Paper& paper,
                              const Advice& advice);
std::string listingquestion(const Listing& listing, const platform::Paper& paper,
                            const ListingAsk& ask, const Advice& advice);
// The buttons of the question: Cancel (the default, and Escape's) and
// printing all the same.
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kPrintAnyway = "Print Anyway";

using DrawPages = std::function<void(platform::PrintJob& job)>;

// A listing's pages, drawn on the job with its lines at `largest` points or
// smaller (as the page's width needs); returns the size its lines print at.
// Its other texts (a page's title) are drawn at that size, or smaller where
// they would not fit the page's width.
using DrawListing = std::function<double(platform::PrintJob& job, double largest)>;
// No size limit but the page's.
inline constexpr double kAnySize = 1e9;

// Every job stands its pages as the printout's orientation says on the
// sheet's real shape: a landscape printout with the sheet's long side
// across, a portrait one with it upright, whichever way the paper chosen is
// defined and whatever the dialogs said.

// `afterprintdialog`, when given, runs once the print dialog has been
// answered, on every path from there (cancelled, failed or printed), after
// the job has been ended or dropped and before a failure is told: it puts
// back what drawing changed.
JobResult printjob(platform::Orientation orientation, const DrawPages& drawpages,
                   const std::function<void()>& afterprintdialog = {});
// The same for a printout at fixed places, which prints only on a paper that
// holds what it needs (step 4a).
JobResult printjob(platform::Orientation orientation, const PageNeed& need,
                   const DrawPages& drawpages, const std::function<void()>& afterprintdialog = {});

// The same for a listing, which prints on a paper that it does not fit only
// when the user asks for it (step 4b).
JobResult printjob(platform::Orientation orientation, const Listing& listing,
                   const DrawListing& drawpages, const std::function<void()>& afterprintdialog = {});

// The messages of a failed job.
std::string cannotstartmessage(const std::string& destination);
std::string papernotofferedmessage(const std::string& destination, const platform::Paper& paper);
std::string failedmessage(const std::string& destination);

}  // namespace print
