#include "ledger/takeback.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "document/cxm.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/totals.h"
#include "platform/views.h"

namespace CXM {
namespace {

// A field of the document's record, by its name (document/records.h).
constexpr vz::layout::FieldSpan field(std::string_view name) {
  for (const vz::layout::FieldSpan& f : vz::kDocumentLayout)
    if (name == f.name) return f;
  throw "no such field";  // a compile-time error where used in a constant
}
constexpr size_t endof(std::string_view name) { return field(name).offset + field(name).size; }

// The parts of the document a command of entries changes besides the
// entries of the months it names: from the tax-included mark to the payment
// types' list (the accounts' totals and the earlier comments among them),
// the miles' totals, and from the months' colours to the taxes' totals (the
// month last saved among them).
constexpr size_t kHeadingAt = field("taxincluded").offset, kHeadingEnd = endof("numoldpaymenttypes");
constexpr size_t kEntriesAt = field("stuff").offset;
constexpr size_t kEntryBytes = vz::ONEENTRY::kSize;
constexpr size_t kMilesAt = field("totmiles_business").offset, kMilesEnd = endof("totmilestodate_medical");
constexpr size_t kMonthTotalsAt = field("monthcolors").offset, kMonthTotalsEnd = endof("currtax2totals");
// The mileage's settings, totals and log.
constexpr size_t kMileageAt = field("mileageunits").offset, kMileageEnd = endof("mileage");
static_assert(kMileageAt < kMilesAt && kMilesEnd <= kMileageEnd);
static_assert(field("stuff").size == size_t(12 * kMonthCapacity) * kEntryBytes, "a thousand entries a month");
static_assert(kHeadingAt < field("currtotals").offset && endof("oldentries") <= kHeadingEnd);
static_assert(kMonthTotalsAt < field("lastsavedmonth").offset && field("currtax1totals").offset < kMonthTotalsEnd);

}  // namespace

TakeBack::TakeBack() : period_(period), numentries_(numentries), modflag_(theboxmodflag) {}

TakeBack::TakeBack(std::initializer_list<int64_t> months) : TakeBack() {
  for (int64_t month : months) keepmonth(month);
  keepmonthtotals();
}

TakeBack TakeBack::ofmonths(int64_t first, int64_t last) {
  TakeBack kept;
  for (int64_t month = first; month <= last; ++month) kept.keepmonth(month);
  kept.keepmonthtotals();
  return kept;
}

TakeBack::TakeBack(Mileage) : TakeBack() {
  keep(kHeadingAt, kHeadingEnd - kHeadingAt);
  keep(kMileageAt, kMileageEnd - kMileageAt);
}

void TakeBack::keepmonthtotals() {
  keep(kHeadingAt, kHeadingEnd - kHeadingAt);
  keep(kMilesAt, kMilesEnd - kMilesAt);
  keep(kMonthTotalsAt, kMonthTotalsEnd - kMonthTotalsAt);
}

void TakeBack::keep(size_t from, size_t count) {
  pieces_.push_back({from, count});
  kept_.append(reinterpret_cast<const char*>(std::as_const(mydf).cbytes()) + from, count);
}

void TakeBack::keepmonth(int64_t month) {
  if (month < 1 || month > 12) return;
  for (const Piece& p : pieces_)
    if (p.at == kEntriesAt + size_t(getstuffindex(month, 0)) * kEntryBytes) return;  // named twice
  keep(kEntriesAt + size_t(getstuffindex(month, 0)) * kEntryBytes, size_t(kMonthCapacity) * kEntryBytes);
}

Result TakeBack::settle(Result r) {
  if (!r.refused()) return r;
  size_t from = 0;
  for (const Piece& p : pieces_) {
    std::memcpy(mydf.wbytes() + p.at, kept_.data() + from, p.count);
    from += p.count;
  }
  period = period_;
  numentries = numentries_;
  theboxmodflag = modflag_;
  figuretotalstodate(period);
  // The row selected stays selected where it is still an entry of the month.
  platform::MonthlyView& view = platform::monthlyView();
  const int64_t row = view.selectedRow();
  generatethelist(row >= 0 && row < numentries ? row : -1);
  view.changed(platform::Changed::Totals);
  return r;
}

}  // namespace CXM
