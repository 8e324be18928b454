#include "checks/checkprinting.h"

#include "checks/checklayout.h"
#include "checks/checkwords.h"
#include "document/cxm.h"
#include "document/result.h"
#include "platform/preferences.h"

namespace checks {

PrintOutcome printcheck(const CheckData& check, bool inksaver, CheckPrintJob& job,
                        const platform::Picture& demo) {
  int64_t pennies = 0;
  if (!ischecktotallineok(check.amount, pennies)) return PrintOutcome::OutOfRange;

  const std::optional<std::string> setup = job.pageSetup();
  if (!setup) return PrintOutcome::Cancelled;
  CXM::pagesettingsstr = *setup;

  const bool printed = job.printPortraitPage(
      [&](platform::Graphics& g) { drawcheckpage(g, check, inksaver, demo); });
  if (!printed) return PrintOutcome::Cancelled;

  if (inksaver != CXM::ps.inksaver()) {
    CXM::ps.setinksaver(inksaver);
    CXM::alreadytold(CXM::resultof(platform::preferencesFile().save()));
  }
  return PrintOutcome::Printed;
}

}  // namespace checks
