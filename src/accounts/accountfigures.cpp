/*
 * Copies amounts and taxes in cents out of mydf into a PeriodFigures and works out from such a
 * copy what a report line shows beside an amount. A copy holds one month, the year through a
 * month, or a quarter; it does not follow later changes to mydf. The percent functions read just
 * the copy handed to them, while isaccountbeingused looks at the entries in mydf itself. The slot
 * ranges here decide which subtotal an account is measured against, so they must agree with each
 * other.
 */
#include "accounts/accountfigures.h"

#include <utility>

#include "document/cxm.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/totals.h"

namespace CXM {
namespace {

using Table = vz::CheckedArray<int64_t, 108>;

// The subtotal slot whose share a slot shows, or -1.
int64_t divisorslot(int64_t slot) {
  if (slot >= 1 && slot <= 50) return 51;
  if (slot >= 54 && slot <= 63) return 64;
  if (slot >= 68 && slot <= 77) return 78;
  if (slot >= 81 && slot <= 90) return 91;
  if (slot >= 102 && slot <= 104) return 105;
  return -1;
}

bool issubtotalslot(int64_t slot) {
  return slot == 51 || slot == 64 || slot == 78 || slot == 91 || slot == 105;
}

bool istotalslot(int64_t slot) {
  switch (slot) {
    case 65: case 92: case 94: case 96: case 97: case 99: case 100: case 107: return true;
    default: return false;
  }
}

}  // namespace

PeriodFigures figuresthrough(int64_t month) {
  PeriodFigures f;
  figuretotalsthrough(month, f.totals, f.tax1totals, f.tax2totals);
  return f;
}

PeriodFigures figuresofmonth(int64_t month) {
  PeriodFigures f;
  const auto& df = std::as_const(mydf);
  for (int64_t s = 0; s < kAccountSlots; ++s) {
    f.totals[s] = df.currtotals(getctindex(month, s));
    f.tax1totals[s] = df.currtax1totals(getctindex(month, s));
    f.tax2totals[s] = df.currtax2totals(getctindex(month, s));
  }
  return f;
}

std::optional<PeriodFigures> bottomlinefigures(int64_t quarter) {
  if (quarter < 0 || quarter > 4) return std::nullopt;
  if (quarter == 0) return figuresthrough(12);
  // Quarter 2 is months 1 to 6 less months 1 to 3. Quarter 1 takes away figuresthrough(0), the
  // sums of no month, so it needs no case of its own.
  PeriodFigures f = figuresthrough(3 * quarter);
  const PeriodFigures before = figuresthrough(3 * quarter - 3);
  for (int64_t s = 0; s < kAccountSlots; ++s) {
    f.totals[s] -= before.totals[s];
    f.tax1totals[s] -= before.tax1totals[s];
    f.tax2totals[s] -= before.tax2totals[s];
  }
  return f;
}

std::string gettypeofaccountstring(int64_t account) {
  if (account >= 1 && account <= 50) return "Deductible Expense";
  if (account >= 54 && account <= 63) return "Non-Deductible Expense";
  if (account >= 68 && account <= 77) return "Taxable Income";
  if (account >= 81 && account <= 90) return "Non-Taxable Income";
  return "";
}

bool isaccountbeingused(int64_t account) {
  const auto& df = std::as_const(mydf);
  // Looks through each month's full capacity, not just its count of entries, and stops at the
  // first match. An unused account costs the whole scan.
  for (int64_t m = 1; m <= 12; ++m)
    for (int64_t i = 0; i < kMonthCapacity; ++i)
      if (df.stuff(getstuffindex(m, i)).theaccount() == account) return true;
  return false;
}

bool slothasfigures(int64_t slot) {
  if (isaccount(slot)) return true;
  switch (slot) {
    case 51: case 64: case 65: case 78: case 91: case 92: case 94: case 96: case 97: case 99:
    case 100: case 102: case 103: case 104: case 105: case 107:
      return true;
    default:
      return false;
  }
}

std::string getpercentagestring(int64_t value, int64_t divisor, int64_t width) {
  // Both numbers become doubles before the division, as whole cents would cut a share below one to
  // 0.
  const double q = (double(value) / double(divisor)) * 100.0;
  // A tiny negative share rounds to zero, without a sign.
  std::string s = fixedtext(q, 2) + "%";
  return width > 0 ? padwithspacesbefore(std::move(s), width) : s;
}

std::string percentofsubtotal(const Table& figures, int64_t slot, int64_t width) {
  if (issubtotalslot(slot)) return padwithspacesbefore("100.00%", width);
  if (istotalslot(slot)) return padwithspacesbefore("-------", width);
  const int64_t d = divisorslot(slot);
  if (d < 0) return "";
  // The zero test must come before the division below. With 2500 in slot 4 and 10000 in slot 51
  // the text is "25.00%", with two blanks in front at width 8.
  if (figures[d] == 0) return padwithspacesbefore("------%", width);
  return getpercentagestring(figures[slot], figures[d], width);
}

}  // namespace CXM
