/*
 * Moves two lists between the open document and copies that a dialog can edit. The get functions
 * copy values out of CXM::mydf, the delete functions change only the copy they are given, and the
 * save functions put the copy back and then call CXM::saveeverything(). Until a save runs, the
 * document keeps its own values. Counts are clamped and row numbers filtered before they index a
 * slot.
 */
#include "settings/lists.h"

#include <algorithm>
#include <set>
#include <utility>

#include "document/cxm.h"
#include "document/docfile.h"
#include "document/tables.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"

namespace settings {
namespace {

// With `most` at 100, a stored count of -3 gives 0 and 250 gives 100, so the loops that use the
// result stay inside their arrays.
int32_t clampedcount(int32_t count, int32_t most) { return std::clamp<int32_t>(count, 0, most); }

// The set of valid rows among `rows` for a list of `size` rows.
std::set<int> validrows(const std::vector<int>& rows, size_t size) {
  // A set counts a repeated row once: for size 3, the rows 2, 2, 7 and -1 leave just 2.
  std::set<int> s;
  for (int r : rows)
    if (r >= 0 && size_t(r) < size) s.insert(r);
  return s;
}

}  // namespace

std::vector<std::string> RememberedEntries::rows() const {
  std::vector<std::string> r;
  const int32_t n = clampedcount(count, kRememberedSlots);
  for (int32_t i = 0; i < n; ++i) r.push_back(CXM::domydef(entries[size_t(i)].thecomment()));
  return r;
}

RememberedEntries getremembered() {
  const auto& df = std::as_const(CXM::mydf);
  RememberedEntries list;
  for (int i = 0; i < kRememberedSlots; ++i) list.entries[size_t(i)] = df.oldentries(i);
  // Copied as stored, even out of range: saving an unedited copy writes the same count back, while
  // a deletion replaces it with the number of entries kept.
  list.count = df.numoldentries();
  list.freezecomments = df.freezecomments();
  list.autoinsertpaymenttype = df.autoinsertpaymenttype();
  list.autoinsertaccount = df.autoinsertaccount();
  list.autoinsertamount = df.autoinsertamount();
  list.autoinserttaxes = df.autoinserttaxes();
  return list;
}

bool deleterememberedrows(RememberedEntries& list, const std::vector<int>& rows) {
  const int32_t n = clampedcount(list.count, kRememberedSlots);
  const std::set<int> gone = validrows(rows, size_t(n));
  if (gone.empty()) return false;
  // Starting from a fresh array leaves no stale entry behind the kept ones. With 4 entries and row
  // 1 gone, entries 0, 2 and 3 land in slots 0, 1 and 2, and the count becomes 3.
  std::array<vz::ONEENTRY, kRememberedSlots> kept{};
  int32_t k = 0;
  for (int32_t i = 0; i < n; ++i)
    if (!gone.count(i)) kept[size_t(k++)] = list.entries[size_t(i)];
  list.entries = kept;
  list.count = k;
  return true;
}

CXM::Result saveremembered(const RememberedEntries& list) {
  auto& df = CXM::mydf;
  // All 100 slots are written, not just those below the count, so that entries deleted from the
  // copy also vanish from the document.
  for (int i = 0; i < kRememberedSlots; ++i) df.setoldentries(i, list.entries[size_t(i)]);
  df.setnumoldentries(list.count);
  df.setfreezecomments(list.freezecomments);
  df.setautoinsertpaymenttype(list.autoinsertpaymenttype);
  df.setautoinsertaccount(list.autoinsertaccount);
  df.setautoinsertamount(list.autoinsertamount);
  df.setautoinserttaxes(list.autoinserttaxes);
  return CXM::saveeverything();
}

std::vector<std::string> getpaymenttypes() {
  const auto& df = std::as_const(CXM::mydf);
  std::vector<std::string> types;
  const int32_t n = clampedcount(df.numoldpaymenttypes(), kPaymentTypeSlots);
  for (int32_t i = 0; i < n; ++i) types.push_back(CXM::domydef(df.oldpaymenttypes(i)));
  return types;
}

std::vector<std::string> defaultpaymenttypes() {
  std::vector<std::string> types;
  // The bound is written out here and must change together with the table
  // CXM::defaultpaymenttypes.
  for (int64_t i = 0; i < 21; ++i) types.push_back(CXM::defaultpaymenttypes[i]);
  return types;
}

bool canaddpaymenttype(std::string_view text, size_t rows) {
  const int64_t n = CXM::textlength(text);
  // `rows` is the number before adding: 49 still lets one more in, 50 does not.
  return n >= 1 && n <= kPaymentTypeLength && rows < size_t(kPaymentTypeSlots);
}

bool deletepaymenttyperows(std::vector<std::string>& types, const std::vector<int>& rows) {
  const std::set<int> gone = validrows(rows, types.size());
  if (gone.empty()) return false;
  std::vector<std::string> kept;
  for (size_t i = 0; i < types.size(); ++i)
    if (!gone.count(int(i))) kept.push_back(types[i]);
  types = std::move(kept);
  return true;
}

CXM::Result savepaymenttypes(const std::vector<std::string>& types) {
  auto& df = CXM::mydf;
  // Rows past the fiftieth are dropped without a message, and the stored count matches what was
  // kept.
  const size_t n = std::min(types.size(), size_t(kPaymentTypeSlots));
  for (size_t i = 0; i < n; ++i) df.setoldpaymenttypes(int64_t(i), CXM::domyencoding(types[i]));
  df.setnumoldpaymenttypes(int32_t(n));
  return CXM::saveeverything();
}

}  // namespace settings
