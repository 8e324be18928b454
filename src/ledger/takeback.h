// Taking back a change that a month's recomputation refused.  A command that
// changes entries (an import, a new or modified entry, a split, a duplicate,
// a recur, a copy or move) keeps a TakeBack from before its change; when a
// total of a month it recomputed is too large for its field, the document in
// memory is put back as it was, so nothing unstorable is kept or later saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/result.h"

namespace CXM {

class TakeBack {
 public:
  // The month shown, its count of entries, the unsaved check-mark flag, and
  // of the document what a command of entries can change, as they are now:
  // the entries of `months` (fiscal months; others are left out), the lists
  // of earlier comments and payment types, the tax-included mark, and the
  // totals a month's recomputation stores (the accounts', the taxes', the
  // miles', the month last saved).  A few pages of the document, not all.
  explicit TakeBack(std::initializer_list<int64_t> months);
  // The same for every month from `first` to `last`.
  static TakeBack ofmonths(int64_t first, int64_t last);

  // The same for a command of the mileage: the mileage's settings, its log
  // and totals, and the accounts' totals they go into.
  struct Mileage {};
  explicit TakeBack(Mileage);

  // `r` as it is.  When `r` is Refused, first puts everything kept back,
  // recomputes the year-to-date totals of the month shown, rebuilds its list
  // (keeping the selected row where it still is an entry) and tells the main
  // window that its totals changed; the refused month's own totals were never stored.
  Result settle(Result r);

  // The bytes of the document kept.
  size_t keptbytes() const { return kept_.size(); }

 private:
  TakeBack();
  void keep(size_t from, size_t count);
  void keepmonth(int64_t month);
  void keepmonthtotals();

  struct Piece {
    size_t at, count;
  };
  std::vector<Piece> pieces_;
  std::string kept_;
  int64_t period_;
  int64_t numentries_;
  bool modflag_;
};

}  // namespace CXM
