// Taking back a change that a month's recomputation refused.  A command that
// changes entries (an import, a new or modified entry, a split, a duplicate,
// a recur, a copy or move) keeps a TakeBack from before its change; when a
// total of a month it recomputed is too large for its field, the document in
// memory is put back as it was, so nothing unstorable is kept or later saved.
#pragma once

#include <cstdint>

#include "document/records.h"
#include "document/result.h"

namespace CXM {

class TakeBack {
 public:
  // The document, the month shown, its count of entries and the unsaved
  // check-mark flag, as they are now.
  TakeBack();

  // `r` as it is.  When `r` is Refused, first puts everything kept back,
  // recomputes the year-to-date totals of the month shown, rebuilds its list
  // (keeping the selected row where it still is an entry) and tells the main
  // window that its totals changed; the refused month's own totals were never stored.
  Result settle(Result r);

 private:
  vz::BigDataFork before_;
  int64_t period_;
  int64_t numentries_;
  bool modflag_;
};

}  // namespace CXM
