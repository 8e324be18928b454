/*
 * Runs clearstuff for all twelve months, copies chosen rows of month 12 of mydf2 into the months
 * of mydf with their amounts zeroed, then asks for a file and saves. The global `period` tells the
 * called routines which month is meant, so it is stepped through the months and put back before
 * the save.
 */
#include "ledger/startingfile.h"

#include <utility>
#include <algorithm>
#include <string>

#include "document/calendar.h"
#include "document/cleantexts.h"
#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/filetypes.h"
#include "ledger/book_state.h"
#include "platform/filedialogs.h"

namespace CXM {

Result makestartingfile(bool importing, bool firstmonthonly, const std::vector<int64_t>& selectedrows,
                         CarriedPaymentType payment) {
  const int64_t keptperiod = period;
  for (int64_t m = 1; m <= 12; ++m) {
    period = m;
    clearstuff();
  }

  if (importing) {
    const int64_t rows = clamptomonthcapacity(numentriesinlastperiod);
    int64_t n = 0;
    for (int64_t i = 0; i < rows; ++i) {
      // Rows go in the old document's order: one listed twice is copied once, and a number past
      // the count is ignored.
      if (std::find(selectedrows.begin(), selectedrows.end(), i) == selectedrows.end()) continue;
      const vz::ONEENTRY source = std::as_const(mydf2).stuff(getstuffindex(12, i));
      for (int64_t m = 1; m <= 12; ++m) {
        period = m;  // the month counter, as the routines it calls expect
        auto e = mydf.stuff(getstuffindex(m, n));
        e = source;
        const int64_t days = getnumdaysinperiod(m);
        // Each month starts from the unchanged source, so day 31 becomes 30 in a 30-day month and
        // is 31 again in the next long one.
        if (days < e.theday()) e.settheday(days);
        switch (payment) {
          case CarriedPaymentType::BlankSpace: e.setchecknum(""); break;
          case CarriedPaymentType::QuestionMarks: e.setchecknum("???"); break;
          default: break;  // last year's text stays
        }
        e.settheamount(0);
        e.setthetax1amount(0);
        e.setthetax2amount(0);
        e.setthecheckmark(false);
        if (firstmonthonly) break;
      }
      // Counts copied rows only: selected rows 2 and 5 land at places 0 and 1.
      ++n;
    }
  }
  period = keptperiod;
  // What was carried from last year's document takes the rule every text
  // now stored takes.
  cleantexts(mydf);

  platform::FileDialogs::Request request;
  request.title = "Save the Vazoduzaz Ave document as...";
  request.prompt = "(Suggestion: Include a short company name and tax year in the filename.)";
  request.suggestedName = "ShortCompanyName-Books-" + std::to_string(mydf.fiscalyear());
  request.filter = {FileTypes1::CXDoc};
  thedocfolderitem = platform::fileDialogs().saveFile(request);
  if (!thedocfolderitem) return Result::Failed;
  return saveeverythingas();
}

}  // namespace CXM
