#include "checks/checkprinting.h"

#include <algorithm>

#include "checks/checklayout.h"
#include "checks/checkwords.h"
#include "document/cxm.h"
#include "document/result.h"
#include "platform/preferences.h"
#include "print/printjob.h"

namespace checks {

print::PageNeed checkneed(bool inksaver) {
  // The date and the amount end at the check's right edge; the lowest text
  // is stub 3's last address line, or its last labelled line with Ink Saver.
  return {"The check", kCheckWidth, inksaver ? 629.0 : 685.0};
}

PrintOutcome printcheck(const CheckData& check, bool inksaver, const platform::Picture& demo) {
  int64_t pennies = 0;
  if (!ischecktotallineok(check.amount, pennies)) return PrintOutcome::OutOfRange;

  const print::JobResult printed =
      print::printjob(platform::Orientation::Portrait, checkneed(inksaver, demo), [&](platform::PrintJob& job) {
        drawcheckpage(job.page(), check, inksaver, demo);
      });
  if (printed != print::JobResult::Printed) return PrintOutcome::NotPrinted;

  if (inksaver != CXM::ps.inksaver()) {
    CXM::ps.setinksaver(inksaver);
    CXM::alreadytold(CXM::resultof(platform::preferencesFile().save()));
  }
  return PrintOutcome::Printed;
}

print::PageNeed checkneed(bool inksaver, const platform::Picture& demo) {
  print::PageNeed need = checkneed(inksaver);
  if (inksaver) return need;
  // Each stub's picture stands 10 above its part's top (the lowest: stub 3's).
  need.width = std::max(need.width, demo.width());
  need.height = std::max(need.height, 2 * kPartHeight - 10 + demo.height());
  return need;
}

}  // namespace checks
