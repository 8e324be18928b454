// A source of pseudo-random numbers, never seeded by the program.  The Qt
// implementation is platform/qt/qt_randomsource.h; tests install a scripted
// fake (tests/support/picker_fakes.h).
#pragma once

namespace platform {

class RandomNumbers {
 public:
  virtual ~RandomNumbers() = default;
  // The next number, uniformly drawn from [0, 1).
  virtual double next() = 0;
};

// Until a desktop installs its own: a standard generator seeded once from
// the system's entropy.
RandomNumbers& randomNumbers();
void install(RandomNumbers* source);

}  // namespace platform
