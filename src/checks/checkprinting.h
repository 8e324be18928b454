// Printing a check: the range test, the page set-up, the print job with its
// one portrait page, and the Ink Saver choice remembered in the preferences.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "checks/checkdata.h"
#include "platform/graphics.h"

namespace checks {

// What printing a check asks of the desktop.
class CheckPrintJob {
 public:
  virtual ~CheckPrintJob() = default;
  // The page set-up dialog, started from a new default setup: its setup
  // text on OK, nothing on Cancel.
  virtual std::optional<std::string> pageSetup() = 0;
  // The print dialog for one portrait page; on OK `drawPage` draws the page
  // (in points from the printable area's top-left corner) and the page is
  // sent.  True only when the page was printed: false when the dialog was
  // cancelled or the job failed.
  virtual bool printPortraitPage(const std::function<void(platform::Graphics&)>& drawPage) = 0;
};

enum class PrintOutcome {
  OutOfRange,  // the amount's message was shown; nothing else happened
  Cancelled,   // a dialog was cancelled or the job failed
  Printed,
};

// Prints the check with its two stubs.  After a job that printed, an Ink
// Saver choice that differs from the preferences is stored there and the
// preferences file is written (platform::preferencesFile()); a failed write
// has told the user, and the choice stays in memory to be written at quit.
PrintOutcome printcheck(const CheckData& check, bool inksaver, CheckPrintJob& job,
                        const platform::Picture& demo);

}  // namespace checks
