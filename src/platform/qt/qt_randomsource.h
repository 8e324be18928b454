// Random numbers over Qt.
#pragma once

#include "platform/randomsource.h"

namespace platform::qt {

// QRandomGenerator's global generator, seeded by Qt from the system.
class QtRandomNumbers final : public RandomNumbers {
 public:
  double next() override;
};

}  // namespace platform::qt
