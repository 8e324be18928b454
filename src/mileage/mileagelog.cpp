#include "mileage/mileagelog.h"

#include <algorithm>

#include <cmath>
#include <cstring>
#include <utility>

#include "document/calendar.h"
#include "document/neverwritten.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/takeback.h"
#include "ledger/totals.h"
#include "document/drawing.h"
#include "platform/graphics.h"
#include "platform/views.h"

namespace CXM {

namespace {

constexpr size_t kDestinationBytes = 50;
constexpr int64_t kMaxDistance = kLargestDistance;
constexpr size_t kMaxDigits = 4;

int64_t dayindex(int64_t month, int64_t day) { return (month - 1) * 31 + (day - 1); }

// A distance text read whole, as every typed figure is ("1,234" is 1234):
// its number cut toward zero, clamped so that a long run of digits cannot
// overflow; a text without a digit 0.  Nothing when it is not one plain
// number ("1,2", "12km", "$5").
std::optional<int64_t> distanceof(std::string_view text) {
  const AmountReading a = readamounttext(text);
  if (!a.read()) return std::nullopt;
  const double v = std::trunc(a.value);
  if (v > 1e12) return int64_t(1e12);
  if (v < -1e12) return int64_t(-1e12);
  return int64_t(v);
}

size_t digitsof(std::string_view text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char d) { return d >= '0' && d <= '9'; }));
}

bool outofrange(std::optional<int64_t> v) { return !v || *v < 0 || *v > kMaxDistance; }

bool isdistancecolumn(int64_t c) { return c >= kBusinessColumn && c <= kMedicalColumn; }

}  // namespace

MileageMonth loadmileagemonth(int64_t month) {
  MileageMonth m;
  m.month = month;
  m.numdays = getnumdaysinperiod(month);
  for (int64_t d = 1; d <= m.numdays; ++d) {
    auto rec = std::as_const(mydf).mileage(dayindex(month, d));
    m.rows.push_back({std::to_string(d), domydef(rec.destination()),
                      std::to_string(rec.miles_business()), std::to_string(rec.miles_charitable()),
                      std::to_string(rec.miles_medical())});
  }
  const int64_t i = month - 1;
  m.totals[0] = {mydf.totmiles_business(i), mydf.totmiles_charitable(i), mydf.totmiles_medical(i)};
  m.totals[1] = {mydf.totmilestodate_business(i), mydf.totmilestodate_charitable(i),
                 mydf.totmilestodate_medical(i)};
  return m;
}

bool hasmileagedatachanged(int64_t month, const std::vector<MileageRow>& rows) {
  for (size_t r = 0; r < rows.size() && r < 31; ++r) {
    auto rec = std::as_const(mydf).mileage(dayindex(month, int64_t(r) + 1));
    const MileageRow& row = rows[r];
    if (domyencoding(row[kDestinationColumn]) != rec.destination()) return true;
    // Untruncated: "12.5" differs from a stored 12; a text that is no
    // distance differs from any.
    const auto differs = [](const std::string& text, int32_t stored) {
      const AmountReading a = readamounttext(text);
      return !a.read() || a.value != double(stored);
    };
    if (differs(row[kBusinessColumn], rec.miles_business())) return true;
    if (differs(row[kCharitableColumn], rec.miles_charitable())) return true;
    if (differs(row[kMedicalColumn], rec.miles_medical())) return true;
  }
  return false;
}

std::optional<MileageProblem> checkthemileagedata(const std::vector<MileageRow>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    const MileageRow& row = rows[r];
    const std::string destination = domyencoding(row[kDestinationColumn]);
    if (destination.size() > kDestinationBytes)
      return MileageProblem{int64_t(r), kDestinationLengthMessage};
    const std::optional<int64_t> b = distanceof(row[kBusinessColumn]);
    const std::optional<int64_t> c = distanceof(row[kCharitableColumn]);
    const std::optional<int64_t> m = distanceof(row[kMedicalColumn]);
    if (outofrange(b) || outofrange(c) || outofrange(m))
      return MileageProblem{int64_t(r), kMileageRangeMessage};
    if (destination.empty() && (*b != 0 || *c != 0 || *m != 0))
      return MileageProblem{int64_t(r), kDestinationBlankMessage};
  }
  return std::nullopt;
}

Result recostallmileage() {
  for (int64_t m = 1; m <= 12; ++m) {
    const Result r = figurethemiles(m);  // a refusal has told the user
    if (failed(r)) return r;
  }
  figuretotalstodate(period);
  platform::monthlyView().changed(platform::Changed::Totals);
  return Result::Done;
}

bool canopenmileagelog() { return docflag != 0 && period >= 1 && period <= 12; }

Result savethemonthlymileage(int64_t month, const std::vector<MileageRow>& rows) {
  TakeBack takeback;
  for (size_t r = 0; r < rows.size() && r < 31; ++r) {
    auto rec = mydf.mileage(dayindex(month, int64_t(r) + 1));
    const MileageRow& row = rows[r];
    rec.setdestination(domyencoding(row[kDestinationColumn]));
    // Checked by checkthemileagedata: every distance reads.
    rec.setmiles_business(distanceof(row[kBusinessColumn]).value_or(0));
    rec.setmiles_charitable(distanceof(row[kCharitableColumn]).value_or(0));
    rec.setmiles_medical(distanceof(row[kMedicalColumn]).value_or(0));
  }
  const Result recosted = takeback.settle(recostallmileage());
  if (failed(recosted)) return recosted;
  return saveeverything();
}

MileageCellRule mileagecellrule(int64_t column) {
  if (isdistancecolumn(column)) return {FieldKind::Distance, int64_t(kMaxDigits)};
  return {FieldKind::Text, int64_t(kDestinationBytes)};
}

MileageKey mileagecellkey(int64_t row, int64_t column, std::string_view key, bool shift,
                          std::string_view text, int64_t numdays) {
  MileageKey k;
  const int c = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
  const int64_t last = numdays - 1;
  if (c == kKeyTab && column != kDayColumn) {
    // The walk never enters the Day column and wraps onto its target.
    k.consume = true;
    if (!shift) {
      if (column < kMedicalColumn) k.open = {{row, column + 1}};
      else k.open = {{row < last ? row + 1 : 0, kDestinationColumn}};
    } else {
      if (column > kDestinationColumn) k.open = {{row, column - 1}};
      else k.open = {{row > 0 ? row - 1 : last, kMedicalColumn}};
    }
    return k;
  }
  switch (c) {
    case kKeyReturn: case kKeyEnter: case kKeyTab: case 7: case kKeyBackspace: case kKeyEscape:
    case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyDown:
      return k;
    default:
      break;
  }
  // A key that types a character names it and what the cell takes; one
  // without a character (Delete) only beeps.
  const bool character = c >= 0x20 && c != kKeyDelete;
  if (isdistancecolumn(column)) {
    // A comma may group the digits ("1,200"): the figure is read whole when
    // the cell is left.
    const bool digit = key.size() == 1 && c >= '0' && c <= '9';
    if (!(digit || maystandwhiletyped(FieldKind::Distance, key)) || (digit && digitsof(text) >= kMaxDigits))
      k.consume = k.beep = true;
    // A point, a sign or a letter: the distance is a whole number.
    if (k.consume && character)
      k.sign = refusedsign({FieldKind::Distance, std::string(key), int64_t(kMaxDigits), digit ? 0 : -1, {}});
  } else if (column == kDestinationColumn) {
    if (domyencoding(text).size() >= kDestinationBytes) {
      k.consume = k.beep = true;
      if (character) k.sign = refusedsign({FieldKind::Text, std::string(key), int64_t(kDestinationBytes), 0, {}});
    }
  } else {
    k.beep = true;  // the Day column: a beep, and the key still goes in
  }
  return k;
}

bool ismileagecelltextok(int64_t column, std::string_view text) {
  if (column == kDestinationColumn) return domyencoding(text).size() <= kDestinationBytes;
  if (!isdistancecolumn(column)) return true;
  return maystandwhiletyped(FieldKind::Distance, text) && digitsof(text) <= kMaxDigits;
}

MileageCommit mileagecellcommit(int64_t column, std::string_view text) {
  if (isdistancecolumn(column)) {
    // A comma out of place says so ("1,2" is no distance, nor 1 or 12).
    if (readamounttext(text).form == AmountReading::CommaOutOfPlace)
      return {false, "Error: " + readfigure(FieldKind::Distance, text).sign + ". Please fix."};
    if (outofrange(distanceof(text))) return {false, kMileageRangeMessage};
  } else if (column == kDestinationColumn) {
    if (domyencoding(text).size() > kDestinationBytes) return {false, kDestinationLengthMessage};
  } else {
    return {true, ""};
  }
  return {};
}

std::string mileagebanner(int64_t month) {
  const std::string unit = mydf.mileageunits() == 0 ? "(mi)" : "(km)";
  return getdstr(month) + " Mileage " + unit + " Dialog";
}

void drawmileagebanner(platform::Graphics& g, int64_t month) {
  const double w = g.width(), h = g.height();
  setblackcolor(g);
  g.drawRect(0, 0, w, h);
  g.setColor(mydf.monthcolors(month - 1));
  g.fillRect(1, 1, w - 2, h - 2);
  setblackcolor(g);
  g.setFont("System");
  g.setTextSize(18);
  g.setBold(true);
  g.drawText(mileagebanner(month), 5, 19);
}

}  // namespace CXM
