// One whole print job, the way every printout of the program runs:
//
//   1. a fresh printer set-up with the desktop's defaults;
//   2. the page-setup dialog (cancel: nothing printed, nothing changed);
//   3. the job's own orientation, whatever the user chose;
//   4. the print dialog (cancel: nothing printed); the orientation is set
//      again after it;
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
  Failed,          // could not start or failed while printing; the user was told
};

using DrawPages = std::function<void(platform::PrintJob& job)>;

// `afterprintdialog`, when given, runs once the print dialog has been
// answered, on every path from there (cancelled, failed or printed), after
// the job has been ended or dropped and before a failure is told: it puts
// back what drawing changed.
JobResult printjob(platform::Orientation orientation, const DrawPages& drawpages,
                   const std::function<void()>& afterprintdialog = {});

// The messages of a failed job.
std::string cannotstartmessage(const std::string& destination);
std::string failedmessage(const std::string& destination);

}  // namespace print
