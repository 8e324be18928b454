// A long walk's share of its cases, for a test run as several parts at
// once (tests/CMakeLists.txt registers such a test once per part):
// VAZO_TEST_PART="i/n" (1 <= i <= n) gives this run part i of n; without
// it, or with anything else, the run takes every case.  Every part meets
// every case in the same order and takes only its own.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fakes {

struct TestPart {
  unsigned index = 0, count = 1;  // index from 0
};

inline TestPart testpart() {
  static const TestPart part = [] {
    TestPart p;
    unsigned i = 0, n = 0;
    char end = 0;
    if (const char* given = std::getenv("VAZO_TEST_PART");
        given && std::sscanf(given, "%u/%u%c", &i, &n, &end) == 2 && i >= 1 && i <= n)
      p = {i - 1, n};
    return p;
  }();
  return part;
}

// Whether the case counted `n` (from 0, in the order the walk meets them;
// cases that share a number fall to one part) is this part's.
inline bool ourcase(uint64_t n) { return n % testpart().count == testpart().index; }

}  // namespace fakes
