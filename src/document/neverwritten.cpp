#include "document/neverwritten.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "document/calendar.h"
#include "document/cleantexts.h"
#include "document/cxm.h"
#include "document/monthsums.h"
#include "document/numbers.h"
#include "document/tables.h"

namespace CXM {
namespace {

constexpr const char* kNeverWritten = ", a value Vazoduzaz Ave never writes";

// The bounds of a used entry's number fields; the check mark is a byte.
// Amounts and taxes are shown as the money they stand for.
struct EntryField {
  const char* name;
  int64_t (*get)(const vz::ONEENTRY&);
  int64_t low, high;
  bool money;
};

int64_t checkmarkbyte(const vz::ONEENTRY& e) { return e.cbytes()[84]; }

const EntryField kEntryFields[] = {
    {"the type", [](const vz::ONEENTRY& e) -> int64_t { return e.thetype(); }, 1, 2, false},
    {"the day", [](const vz::ONEENTRY& e) -> int64_t { return e.theday(); }, 1, 31, false},
    {"the account", [](const vz::ONEENTRY& e) -> int64_t { return e.theaccount(); }, 0, kAccountSlots - 1, false},
    {"the check mark", checkmarkbyte, 0, 1, false},
};

// The money of an entry, used or remembered.
constexpr int64_t kLow = -kLargestEntryAmount, kHigh = kLargestEntryAmount;
const EntryField kMoneyFields[] = {
    {"the amount", [](const vz::ONEENTRY& e) -> int64_t { return e.theamount(); }, kLow, kHigh, true},
    {"the tax #1 amount", [](const vz::ONEENTRY& e) -> int64_t { return e.thetax1amount(); }, kLow, kHigh, true},
    {"the tax #2 amount", [](const vz::ONEENTRY& e) -> int64_t { return e.thetax2amount(); }, kLow, kHigh, true},
};

// The first field of `fields` outside its bounds, in words ("the day 32"),
// or nothing.
template <size_t N>
std::optional<std::string> strangefield(const vz::ONEENTRY& e, const EntryField (&fields)[N]) {
  for (const EntryField& f : fields) {
    const int64_t v = f.get(e);
    if (v < f.low || v > f.high) return std::string(f.name) + " " + (f.money ? centstext(v) : std::to_string(v));
  }
  return std::nullopt;
}

// A double as it reads back exactly: "0.05", "-1e+308", "nan", "inf".
std::string doubletext(double v) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

bool withinrange(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// The entries of month m are looked at once: each used one's fields, and
// their sums into `sums`.
std::optional<std::string> strangeentry(const vz::BigDataFork& df, int64_t m, MonthSums& sums) {
  for (int64_t i = 0; i < kMonthCapacity; ++i) {
    if (df.stuffread(getstuffindex(m, i)).thetype() == 0) continue;
    const vz::ONEENTRY e = df.stuff(getstuffindex(m, i));
    auto found = strangefield(e, kEntryFields);
    if (!found) found = strangefield(e, kMoneyFields);
    if (found) return "entry " + std::to_string(i + 1) + " of " + fiscalmonthname(df, m) + " has " + *found + kNeverWritten;
    sums.add(e);
    // Its texts are looked at in the same walk: the repair then walks only
    // the months that hold such a text.
    sums.controltext |= mayholdcontroltext(e);
  }
  sums.finish();
  if (!sums.fits()) return "the entries of " + fiscalmonthname(df, m) + " add up to totals too large to be stored";
  return std::nullopt;
}

// Each day's distances lie within the mileage cells' range; a month and the
// year then add up to far less than 32 bits hold.
std::optional<std::string> strangemileage(const vz::BigDataFork& df) {
  static constexpr const char* kKinds[] = {"business", "charitable", "medical"};
  for (int64_t m = 1; m <= 12; ++m) {
    for (int64_t d = 0; d < 31; ++d) {
      const vz::ONEMILEAGE day = df.mileage((m - 1) * 31 + d);
      const int64_t distances[] = {day.miles_business(), day.miles_charitable(), day.miles_medical()};
      for (size_t k = 0; k < 3; ++k)
        if (distances[k] < 0 || distances[k] > kLargestDistance)
          return "day " + std::to_string(d + 1) + " of " + fiscalmonthname(df, m) + " in the mileage log has the " +
                 kKinds[k] + " distance " + std::to_string(distances[k]) + kNeverWritten;
    }
  }
  return std::nullopt;
}

// The tax rates lie within 0..1, the mileage rates within 0..100, and the
// mileage unit is miles or kilometres.
std::optional<std::string> strangerate(const vz::BigDataFork& df) {
  const double taxes[] = {df.thetax1rate(), df.thetax2rate()};
  for (size_t t = 0; t < 2; ++t)
    if (!withinrange(taxes[t], 0.0, kLargestTaxRate))
      return "the rate of tax #" + std::to_string(t + 1) + " is stored as " + doubletext(taxes[t]) + kNeverWritten;
  for (int64_t m = 1; m <= 12; ++m) {
    const std::pair<const char*, double> rates[] = {{"business", df.mileagebusinessrate(m - 1)},
                                                    {"charitable", df.mileagecharitablerate(m - 1)},
                                                    {"medical", df.mileagemedicalrate(m - 1)}};
    for (const auto& [kind, rate] : rates)
      if (!withinrange(rate, 0.0, kLargestMileageRate))
        return "the " + std::string(kind) + " mileage rate of " + fiscalmonthname(df, m) + " is stored as " +
               doubletext(rate) + kNeverWritten;
  }
  if (df.mileageunits() != 0 && df.mileageunits() != 1)
    return "the unit of its mileage log is stored as " + std::to_string(df.mileageunits()) + kNeverWritten;
  return std::nullopt;
}

// The remembered entries in use keep the money of the entries they were
// taken from.
std::optional<std::string> strangeremembered(const vz::BigDataFork& df) {
  const int64_t n = std::clamp<int64_t>(df.numoldentries(), 0, 100);
  for (int64_t i = 0; i < n; ++i)
    if (auto found = strangefield(df.oldentries(i), kMoneyFields))
      return "remembered entry " + std::to_string(i + 1) + " has " + *found + kNeverWritten;
  return std::nullopt;
}

std::optional<std::string> strangecheck(const vz::BigDataFork& df) {
  const int64_t n = std::clamp<int64_t>(df.numchecks(), 0, 50);
  for (int64_t i = 0; i < n; ++i) {
    const int64_t v = df.checks(i).cbytes()[62];  // printaddresslines
    if (v > 1) return "saved check " + std::to_string(i + 1) + " has the address-lines choice " + std::to_string(v) +
             kNeverWritten;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> neverwritten(const vz::BigDataFork& df, YearTotals* figures) {
  if (df.fiscalstartmonth() < 0 || df.fiscalstartmonth() > 11)
    return "the first month of its fiscal year is stored as " + std::to_string(df.fiscalstartmonth()) +
           kNeverWritten;
  std::array<MonthSums, 12> sums;
  for (int64_t m = 1; m <= 12; ++m)
    if (auto found = strangeentry(df, m, sums[size_t(m - 1)])) return found;
  if (auto found = strangeremembered(df)) return found;
  if (auto found = strangemileage(df)) return found;
  if (auto found = strangerate(df)) return found;
  // The costs only once the rates are known to be numbers.
  std::array<MonthMiles, 12> miles;
  for (int64_t m = 1; m <= 12; ++m)
    if (!(miles[size_t(m - 1)] = summiles(df, m)).fits())
      return "the mileage log of " + fiscalmonthname(df, m) + " adds up to costs too large to be stored";
  if (auto found = strangecheck(df)) return found;
  if (figures)
    for (size_t k = 0; k < 12; ++k) (*figures)[k] = figuremonth(std::move(sums[k]), miles[k]);
  return std::nullopt;
}

}  // namespace CXM
