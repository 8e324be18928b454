/*
 * Sorts a month's entries in place inside mydf by one key, then sorts each run of equal keys by a
 * second. Both month sorts go through sortwithties, which calls sortmonthfromtoby for the whole
 * month and again for the runs. The entries are found through the shared globals period and
 * numentries, which must describe the same month before a sort starts. Only a sort from the menu
 * ends by saving.
 */
#include "ledger/sorting.h"

#include <utility>
#include <algorithm>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"
#include "ledger/monthlylist.h"
#include "ledger/selection.h"
#include "ledger/totals.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/views.h"

namespace CXM {
namespace {

// The names of the keys in the all-months question, index = key.
constexpr const char* kKeyNames[7] = {"", "Date", "Comment", "PaymentType", "AccountNumber", "Amount", "Type"};

bool textkey(int64_t key) { return key == kSortComment || key == kSortPaymentType; }

// The value an entry is sorted by: a number, or its text lower-cased.
struct KeyValue {
  int64_t number = 0;
  std::string text;
};

// Fills the text for the keys textkey names and the number for the others; keyless and keyequal
// read the same member, so all of them must agree on which keys are text.
KeyValue keyof(const vz::ONEENTRY& e, int64_t key) {
  switch (key) {
    case kSortDate: return {e.theday(), {}};
    case kSortComment: return {0, macromanlower(e.thecomment())};
    case kSortPaymentType: return {0, macromanlower(e.checknum())};
    case kSortAccount: return {e.theaccount(), {}};
    case kSortAmount: return {e.theamount(), {}};
    default: return {e.thetype(), {}};
  }
}

bool keyless(const KeyValue& a, const KeyValue& b, int64_t key) {
  if (textkey(key)) {
    return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                        [](char x, char y) {
                                          // Compared as unsigned bytes: where char is signed, an
                                          // accented letter above 0x7F would be negative and sort
                                          // before 'a'.
                                          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
  }
  return a.number < b.number;
}

bool keyequal(const KeyValue& a, const KeyValue& b, int64_t key) {
  return textkey(key) ? a.text == b.text : a.number == b.number;
}

vz::ONEENTRY entry(int64_t i) { return std::as_const(mydf).stuff(getstuffindex(period, i)); }

// The month by `key`, then each run of equal keys by the second key.
void sortwithties(int64_t key) {
  const int64_t n = clamptomonthcapacity(numentries);
  sortmonthfromtoby(0, n - 1, key);
  // An empty month passes last = -1 above, which sortmonthfromtoby ignores; leaving here keeps
  // entry(0) from being read.
  if (n <= 1) return;
  const int64_t second = key == kSortDate ? kSortAccount : kSortDate;
  int64_t start = 0, length = 1;
  KeyValue value = keyof(entry(0), key);
  for (int64_t k = 1; k < n; ++k) {
    KeyValue current = keyof(entry(k), key);
    if (keyequal(current, value, key)) {
      ++length;
      // A run that reaches the last entry has no different key after it to close it, so it is
      // sorted here. With days 3, 5, 5 the run 1..2 ends this way.
      if (k == n - 1) sortmonthfromtoby(start, start + length - 1, second);
    } else {
      // Moves only entries before k, so the key already read from entry k still holds.
      sortmonthfromtoby(start, start + length - 1, second);
      start = k;
      length = 1;
      value = std::move(current);
    }
  }
}

void showfromtop() {
  generatethelist(-1);
  platform::monthlyView().setScrollPosition(0);
}

}  // namespace

// The range includes both ends and is clipped to the month's capacity, not to numentries: the
// caller must keep `last` below the count, or unused slots are sorted in among the entries.
void sortmonthfromtoby(int64_t first, int64_t last, int64_t key) {
  if (key < kSortDate || key > kSortType || period < 1 || period > 12) return;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, kMonthCapacity - 1);
  if (last <= first) return;
  // A stable sort of the range: entries with equal keys keep their order.
  struct Item {
    KeyValue key;
    vz::ONEENTRY e;
  };
  // Copies are needed because writing back overwrites slots that other entries still come from;
  // each key is also worked out just once.
  std::vector<Item> items;
  items.reserve(size_t(last - first + 1));
  for (int64_t i = first; i <= last; ++i) {
    vz::ONEENTRY e = entry(i);
    items.push_back({keyof(e, key), e});
  }
  std::stable_sort(items.begin(), items.end(),
                   [key](const Item& a, const Item& b) { return keyless(a.key, b.key, key); });
  for (int64_t i = first; i <= last; ++i) mydf.setstuff(getstuffindex(period, i), items[size_t(i - first)].e);
}

bool sortmonthquietly(int64_t key) {
  if (key == kSortNone || period < 1 || period > 12) return false;
  if (key >= kSortDate && key <= kSortType) sortwithties(key);
  // True even for an unknown key such as 9: nothing is sorted, but sortmonthby would still rebuild
  // the list.
  return true;
}

Result sortmonthby(int64_t key, bool frommenu, bool withsound) {
  if (key == kSortNone) return Result::Done;
  if (period < 1 || period > 12) return Result::Done;
  bool allmonths = false;
  if (frommenu && platform::keyboard().optionKey()) {
    const std::string name = key >= 0 && key <= 6 ? kKeyNames[key] : "";
    if (!yesnocancel("Sort ALL months (not just the current month) by " + name + ". OK?"))
      return Result::Done;
    allmonths = true;
  }
  const bool validkey = key >= kSortDate && key <= kSortType;
  const int64_t shown = period;
  for (int64_t m = allmonths ? 1 : shown; m <= (allmonths ? 12 : shown); ++m) {
    if (allmonths) {
      period = m;
      // Loads numentries for month m; without it sortwithties would use another month's count.
      getnewmonth();
    }
    if (validkey) sortwithties(key);
    showfromtop();
  }
  if (allmonths) {
    // The loop leaves period at 12, so the month shown is loaded again before the list is rebuilt.
    period = shown;
    getnewmonth();
    platform::monthlyView().changed(platform::Changed::List);
    showfromtop();
  }
  if (withsound && ps.soundeffects()) platform::sounds().play("missletter2", 50);
  // Other callers save for themselves, as recurselecteditem does after each copy.
  return frommenu ? savethemonth(true) : Result::Done;
}

}  // namespace CXM
