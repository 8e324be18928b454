// A month of the open document filled for a bench: `count` entries of
// office supplies, their days rising through the month, a third ticked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/cxm.h"

namespace bench {

// The timed work of one round, in a function of its own, so that callgrind
// can count it alone: valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='bench::counted*' build/vazo_window_bench
// --benchmark_filter=BM_DeleteEntry counts every round the bench ran, its
// trial runs included (the calls= lines under bench::counted in the output
// say how many; the report names the last run's alone).
[[gnu::noinline]] inline void counted(const std::function<void()>& work) { work(); }

inline void fillmonth(int64_t month, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    auto slot = CXM::mydf.stuff(CXM::getstuffindex(month, i));
    slot.settheday(1 + i * 28 / count);
    slot.setthetype(1);
    slot.setthecomment("Office supplies for the bench " + std::to_string(i));
    slot.setchecknum(std::to_string(1000 + i));
    slot.settheaccount(16);
    slot.settheamount(100 + i);
    slot.setthetax1amount(5);
    slot.setthetax2amount(7);
    slot.setthecheckmark(i % 3 == 0);
  }
}

}  // namespace bench
