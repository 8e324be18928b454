// One whole print job, the way every printout of the program runs:
//
//   1. a fresh printer set-up with the desktop's defaults;
//   2. the page-setup dialog (cancel: nothing printed, nothing changed);
//   3. the job's own orientation, whatever the user chose;
//   4. the print dialog (cancel: nothing printed); the orientation is set
//      again after it;
//   4a. for a printout at fixed places, the paper chosen: when its printable
//      area is smaller than the printout needs, the user is told (naming the
//      papers it prints on as on A4 and Letter) and nothing is printed; when
//      a text of it would print smaller than on A4 and Letter, the user is
//      asked as in 4b;
//   4b. for a listing, its pages measured on the paper chosen, in its
//      margins, whatever its size: when a text would lie past the printable
//      area even at the smallest size, the user is told as in 4a; when its
//      texts would be smaller than they are on A4 and Letter, the user is
//      asked whether to print it all the same (naming the papers of the
//      printer where it prints at least that large, A4 and Letter among
//      them where they are);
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

// The papers a message may suggest, as they stand in a portrait job (a few
// are wider than tall), in points.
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
    {"Ledger", 1224, 792},
};

// Whether the paper's printable area holds what the printout needs.
bool holds(const platform::Paper& paper, const PageNeed& need);

// The papers of kPaperSizes, turned as a job in `orientation` turns them and
// inside the margins of `chosen`, for which `fits` holds: the smallest three,
// smallest first, and where `chosen` is wider than tall and none of them is,
// the smallest of that shape too, and with `common` A4 and Letter where they
// fit, all smallest first; "A5, B5 or Letter", or empty.
std::string fittingpapers(const platform::Paper& chosen, platform::Orientation orientation,
                          const std::function<bool(const platform::Paper&)>& fits,
                          bool common = false);

// The message for a paper too small for the printout: what would be cut off,
// and the papers whose printable area holds it (fittingpapers; or those for
// which `fits` holds, when given), or else a larger paper or smaller margins.
std::string pagetoosmallmessage(const PageNeed& need, const platform::Paper& paper,
                                platform::Orientation orientation,
                                const std::function<bool(const platform::Paper&)>& fits = {});

// The question for a paper that holds the printout but on which a text of
// it would print at `size`, smaller than the `floor` it takes on A4 and
// Letter; `papers` where every text prints as large as there.
std::string formsmallquestion(const PageNeed& need, const platform::Paper& paper, double size,
                              double floor, const std::string& papers);

// A listing: lines that run on from page to page at one size, the size its
// stored one or smaller where its lines would not fit the page.  `what`
// names it in a message ("The accounts listing").
struct Listing {
  std::string what;
};

// How a listing's pages come out on a paper: the smallest size they draw a
// text at, whether they lie whole in its printable area, and if not, whether
// they would still lie on the sheet (running only past the margins).
struct ListingFit {
  double size = 0;
  bool whole = true;
  bool onsheet = true;
};

// The message for a paper on which a listing would lie past the margins
// (`onsheet`) or past the sheet's edge, and the question for one on which
// it would print smaller than `floor` (the least it takes on A4 and Letter,
// `upto` the most); `papers` where it prints whole at `floor` or larger.
std::string listingcutmessage(const Listing& listing, const platform::Paper& paper,
                              const std::string& papers, bool onsheet);
std::string listingsmallquestion(const Listing& listing, const platform::Paper& paper,
                                 double size, double floor, double upto,
                                 const std::string& papers);
// The buttons of the question: Cancel (the default, and Escape's) and
// printing all the same.
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kPrintAnyway = "Print Anyway";

using DrawPages = std::function<void(platform::PrintJob& job)>;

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
                   const DrawPages& drawpages, const std::function<void()>& afterprintdialog = {});

// The messages of a failed job.
std::string cannotstartmessage(const std::string& destination);
std::string papernotofferedmessage(const std::string& destination, const platform::Paper& paper);
std::string failedmessage(const std::string& destination);

}  // namespace print
