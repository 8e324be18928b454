/*
 * Turns one fiscal month of stored mileage into lines of text, padded to fixed columns or split by
 * tabs, and passes them to the save dialog helper. Day rows come from the records and totals from
 * the stored sums; nothing is added up here, so the totals must be re-figured before a listing is
 * made. The printed pages take their top, day and total lines from the same functions, so a width
 * changed here moves the columns on paper too.
 */
#include "mileage/listing.h"

#include <utility>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/filetypes.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "platform/dateformat.h"
#include "platform/platform.h"

namespace CXM {

namespace {

std::string num(int64_t v) { return std::to_string(v); }

// The three distances after a label or a destination column, fixed-width:
// 3 blanks, 10, 3 blanks, 10, then 10 with no gap.
std::string fixeddistances(int64_t b, int64_t c, int64_t m) {
  // These 36 characters follow a 56-character left part, which makes up the 92 of the header and
  // rule.
  return "   " + padwithspacesbefore(num(b), 10) + "   " + padwithspacesbefore(num(c), 10) +
         padwithspacesbefore(num(m), 10);
}

std::string tabdistances(int64_t b, int64_t c, int64_t m) {
  return num(b) + "\t" + num(c) + "\t" + num(m);
}

}  // namespace

std::string getmileagetopline(int64_t month) {
  int64_t calmonth = 0, year = 0;
  std::string name;
  getfiscalmonthinfo(month, calmonth, year, name);
  // A company name holding a line break would otherwise split the top line in two.
  return "Mileage for: " + name + ", " + oneline(domydef(mydf.compname())) + ", " + "Printed: " +
         platform::todayShortDate();
}

std::string mileagegetmileagestring(int64_t day, int64_t mode, int64_t month) {
  // Each month owns 31 slots whatever its length: month 2, day 1 is record 31. The const view
  // picks the read-only accessor.
  auto rec = std::as_const(mydf).mileage((month - 1) * 31 + (day - 1));
  // On one line: a stored line break or tab would split the row or shift its columns.
  const std::string destination = oneline(domydef(rec.destination()));
  if (mode == kMileageFixedWidth)
    return padwithspacesbefore(num(day), 3) + "   " + padwithspacesafter(destination, 50) +
           fixeddistances(rec.miles_business(), rec.miles_charitable(), rec.miles_medical());
  return num(day) + "\t" + destination + "\t" +
         tabdistances(rec.miles_business(), rec.miles_charitable(), rec.miles_medical()) + "\t";
}

std::pair<std::string, std::string> mileagetotallines(int64_t mode, int64_t month) {
  const int64_t i = month - 1;
  const int64_t b = mydf.totmiles_business(i), c = mydf.totmiles_charitable(i),
                m = mydf.totmiles_medical(i);
  const int64_t tb = mydf.totmilestodate_business(i), tc = mydf.totmilestodate_charitable(i),
                tm = mydf.totmilestodate_medical(i);
  // 56 is the day's 3, the gap's 3 and the destination's 50, so the labels end where the
  // destination column does.
  if (mode == kMileageFixedWidth)
    return {padwithspacesbefore("Total Mileage This Month", 56) + fixeddistances(b, c, m),
            padwithspacesbefore("Total Mileage To-Date", 56) + fixeddistances(tb, tc, tm)};
  // The dash fills the day's field, which keeps the label under the destinations and the sums
  // under their distances.
  return {"-\tTotal Mileage This Month\t" + tabdistances(b, c, m),
          "-\tTotal Mileage To-Date\t" + tabdistances(tb, tc, tm)};
}

std::vector<std::string> mileagelistinglines(int64_t mode, int64_t month) {
  std::vector<std::string> out;
  auto line = [&out](std::string s) { out.push_back(std::move(s)); };
  line(getmileagetopline(month));
  line("");
  line(kMileageHeader);
  if (mode == kMileageFixedWidth) line(kMileageRule);
  const int64_t days = getnumdaysinperiod(month);
  for (int64_t d = 1; d <= days; ++d) line(mileagegetmileagestring(d, mode, month));
  line("");
  line("");
  const auto [thismonth, todate] = mileagetotallines(mode, month);
  line(thismonth);
  line(todate);
  return out;
}

std::string mileagelistingfilename(int64_t month) {
  int64_t calmonth = 0, year = 0;
  std::string name;
  getfiscalmonthinfo(month, calmonth, year, name);
  return "Mileage-" + themonths[calmonth] + "-" + std::to_string(year) + ".txt";
}

TextFileResult mileagesaveas(int64_t mode, int64_t month) {
  // The lines are built before the dialog opens, even if the user then cancels.
  return savetextfile({mode == kMileageFixedWidth ? "Save the (text) Mileage Listing as..."
                                                  : "Export the (tab-delimited) Mileage Listing as...",
                       "(Note: See Vazoduzaz Ave Help for info on the Mileage Dialog.)",
                       mileagelistingfilename(month), FileTypes1::Text},
                      mileagelistinglines(mode, month));
}

}  // namespace CXM
