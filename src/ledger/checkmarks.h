// Check marks of the entries, and the row chosen in the accounts window.
#pragma once

#include <cstdint>

namespace CXM {

// How many of the first `numentries` entries of `month` carry a check mark
// (the byte holding 1).
int64_t getnumcheckedinperiod(int64_t month);

// The account slot selected in the accounts window's list, or -1.
int64_t getselectedaccountitem();

}  // namespace CXM
