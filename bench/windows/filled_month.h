// A month of the open document filled for a bench: `count` entries of
// office supplies, their days rising through the month, a third ticked.
#pragma once

#include <cstdint>
#include <string>

#include "document/cxm.h"

namespace bench {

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
