// The module as the program leaves it after start-up, for tests, benchmarks
// and fuzz targets that run without the application.
#pragma once

#include <cstdint>

namespace fixtures {

// Every property of the module and of the Book back to its starting value.
void resetstate();

// resetstate(), then the default preferences (with no help window at start).
void startmodule();

// startmodule(), then a fresh document in CXM::mydf of the given fiscal year
// and first calendar month (0 = January), marked open at month 1, empty.
void openblankdocument(int64_t fiscalyear, int64_t fiscalstartmonth);

}  // namespace fixtures
