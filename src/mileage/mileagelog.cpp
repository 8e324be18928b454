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

// A distance text read whole by the one reader of typed figures ("1,234"
// is 1234; "1.200", "1 200" or "12km" is no distance, never 1 or 12),
// clamped so that a long run of digits cannot overflow; a text without a
// digit 0.  Nothing when it is not one whole number.
std::optional<int64_t> distanceof(std::string_view text) {
  const Figure figure = readfigure(FieldKind::Distance, text);
  if (!figure.read) return std::nullopt;
  return int64_t(std::clamp(figure.value, -1e12, 1e12));
}

// Why a distance cell's text is refused: the reader's words for a text
// that is no whole number, the range for one that is; nothing when it is a
// distance.
std::optional<std::string> distancerefusal(std::string_view text) {
  const Figure figure = readfigure(FieldKind::Distance, text);
  if (!figure.read) return "Error: " + figure.sign + ". Please fix.";
  if (figure.value < 0 || figure.value > double(kMaxDistance)) return std::string(kMileageRangeMessage);
  return std::nullopt;
}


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
    // A text that is no distance ("12.5") differs from any.
    const auto differs = [](const std::string& text, int32_t stored) {
      const std::optional<int64_t> distance = distanceof(text);
      return !distance || *distance != stored;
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
    for (const int64_t column : {kBusinessColumn, kCharitableColumn, kMedicalColumn})
      if (const std::optional<std::string> why = distancerefusal(row[size_t(column)]))
        return MileageProblem{int64_t(r), *why};
    const std::optional<int64_t> b = distanceof(row[kBusinessColumn]);
    const std::optional<int64_t> c = distanceof(row[kCharitableColumn]);
    const std::optional<int64_t> m = distanceof(row[kMedicalColumn]);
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
  TakeBack takeback{TakeBack::Mileage{}};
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
                          const FieldText& cell, int64_t numdays) {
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
  // A key that types nothing (Home, End, Shift+Left) and the editing keys
  // do in a cell what they do in any field: Delete as Backspace does.
  if (key.empty()) return k;
  switch (c) {
    case kKeyReturn: case kKeyEnter: case kKeyTab: case 7: case kKeyBackspace: case kKeyEscape:
    case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyDown: case kKeyDelete:
      return k;
    default:
      break;
  }
  if (column == kDayColumn) {
    k.beep = true;  // the Day column: a beep, and the key still goes in
    return k;
  }
  // A key that types a character is judged by the text it makes in place of
  // the selection, and a refused one names itself and what the cell takes;
  // another control character only beeps in a distance.  Only a mark no
  // distance could begin with is refused in a distance; any other ("1,200",
  // "1.200", "1 200") stays as typed, and the figure is read whole when the
  // cell is left.
  if (c < 0x20) {
    k.consume = k.beep = isdistancecolumn(column);
    return k;
  }
  const MileageCellRule rule = mileagecellrule(column);
  const FieldInput typed = typedinto(rule.kind, rule.limit, cell, key);
  if (!typed.taken) {
    k.consume = k.beep = true;
    k.sign = typed.sign;
  }
  return k;
}

bool ismileagecelltextok(int64_t column, std::string_view text) {
  if (column == kDestinationColumn) return domyencoding(text).size() <= kDestinationBytes;
  if (!isdistancecolumn(column)) return true;
  return maystand(FieldKind::Distance, int64_t(kMaxDigits), text);
}

MileageCommit mileagecellcommit(int64_t column, std::string_view text) {
  if (isdistancecolumn(column)) {
    // A figure that is no distance says why ("1,2" or "1.200" is neither 1 nor 12).
    if (const std::optional<std::string> why = distancerefusal(text)) return {false, *why};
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
