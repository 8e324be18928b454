// Ordering the entries of a month.
#pragma once

#include <cstdint>

#include "document/result.h"

namespace CXM {

// The sort keys: 0 none, 1 day, 2 comment, 3 payment type, 4 account number,
// 5 amount, 6 type (expenses before income).  Texts are compared lower-cased.
enum SortKey : int64_t {
  kSortNone = 0, kSortDate = 1, kSortComment = 2, kSortPaymentType = 3,
  kSortAccount = 4, kSortAmount = 5, kSortType = 6,
};

// Sorts month `period` by `key`, equal keys then by account number (key 1)
// or by day (the others), rebuilds the list from its first row; with the
// Option key held down from the menu, asks and sorts all twelve months.
// `withsound`: the sort sound; `frommenu`: recompute and write afterwards.
// Failed only when that recomputation or write failed.
Result sortmonthby(int64_t key, bool frommenu, bool withsound);

// Sorts month `period` as sortmonthby(key, false, false) does, the list left
// to the caller: true when sortmonthby would then show it from its first
// row with no row selected.
bool sortmonthquietly(int64_t key);

}  // namespace CXM
