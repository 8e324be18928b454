// Printing a check: the range test, one portrait print job through the
// program's print layer, and the Ink Saver choice remembered in the
// preferences.
#pragma once

#include "checks/checkdata.h"
#include "platform/graphics.h"
#include "print/printjob.h"

namespace checks {

enum class PrintOutcome {
  OutOfRange,  // the amount's message was shown; nothing else happened
  NotPrinted,  // a dialog was cancelled, or the paper was too small or the
               // job failed and the user was told
  Printed,
};

// What the page must hold: the check's items to its right edge and both
// stubs' texts.  On a smaller paper nothing is printed and the user is told
// which papers the check fits on.
print::PageNeed checkneed(bool inksaver);
// The same with the stubs' pictures, `demo`, which stand beside and below
// the items (none with Ink Saver).
print::PageNeed checkneed(bool inksaver, const platform::Picture& demo);

// Prints the check with its two stubs on one portrait page (page set-up,
// print dialog, the page).  After a job that printed, an Ink Saver choice
// that differs from the preferences is stored there and the preferences file
// is written (platform::preferencesFile()); a failed write has told the
// user, and the choice stays in memory to be written at quit.
PrintOutcome printcheck(const CheckData& check, bool inksaver, const platform::Picture& demo);

}  // namespace checks
