#include "document/neverwritten.h"

#include <algorithm>
#include <array>

#include "document/calendar.h"
#include "document/cxm.h"
#include "document/monthsums.h"
#include "document/tables.h"

namespace CXM {
namespace {

constexpr const char* kNeverWritten = ", a value Vazoduzaz Ave never writes";

std::string monthname(const vz::BigDataFork& df, int64_t m) {
  int64_t month = 0, year = 0;
  fiscalmonthinfo(df, m, month, year);
  return themonths[month] + " " + std::to_string(year);
}

// The bounds of a used entry's number fields; the check mark is a byte.
struct EntryField {
  const char* name;
  int64_t (*get)(const vz::ONEENTRY&);
  int64_t low, high;
};

int64_t checkmarkbyte(const vz::ONEENTRY& e) { return e.cbytes()[84]; }

const EntryField kEntryFields[] = {
    {"the type", [](const vz::ONEENTRY& e) -> int64_t { return e.thetype(); }, 1, 2},
    {"the day", [](const vz::ONEENTRY& e) -> int64_t { return e.theday(); }, 1, 31},
    {"the account", [](const vz::ONEENTRY& e) -> int64_t { return e.theaccount(); }, 0, kAccountSlots - 1},
    {"the check mark", checkmarkbyte, 0, 1},
};

std::optional<std::string> strangeentry(const vz::BigDataFork& df, int64_t m) {
  for (int64_t i = 0; i < kMonthCapacity; ++i) {
    const vz::ONEENTRY e = df.stuff(getstuffindex(m, i));
    if (e.thetype() == 0) continue;
    for (const EntryField& f : kEntryFields) {
      const int64_t v = f.get(e);
      if (v < f.low || v > f.high)
        return "entry " + std::to_string(i + 1) + " of " + monthname(df, m) + " has " + f.name + " " +
               std::to_string(v) + kNeverWritten;
    }
  }
  if (!summonth(df, m, kMonthCapacity).fits())
    return "the entries of " + monthname(df, m) + " add up to totals too large to be stored";
  return std::nullopt;
}

std::optional<std::string> strangemileage(const vz::BigDataFork& df) {
  std::array<int64_t, 3> year{};
  for (int64_t m = 1; m <= 12; ++m) {
    std::array<int64_t, 3> month{};
    for (int64_t d = 0; d < 31; ++d) {
      auto day = df.mileage((m - 1) * 31 + d);
      month[0] += day.miles_business();
      month[1] += day.miles_charitable();
      month[2] += day.miles_medical();
    }
    for (size_t k = 0; k < 3; ++k) {
      year[k] += month[k];
      if (!fits32(month[k]) || !fits32(year[k]))
        return "the mileage log of " + monthname(df, m) + " adds up to distances too large to be stored";
    }
  }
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

std::optional<std::string> neverwritten(const vz::BigDataFork& df) {
  if (df.fiscalstartmonth() < 0 || df.fiscalstartmonth() > 11)
    return "the first month of its fiscal year is stored as " + std::to_string(df.fiscalstartmonth()) +
           kNeverWritten;
  for (int64_t m = 1; m <= 12; ++m)
    if (auto found = strangeentry(df, m)) return found;
  if (auto found = strangemileage(df)) return found;
  return strangecheck(df);
}

}  // namespace CXM
