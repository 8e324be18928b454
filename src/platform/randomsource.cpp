/*
 * Hands out numbers through one process-wide pointer, which starts at a built-in Mersenne Twister.
 */
#include "platform/randomsource.h"

#include <random>

namespace platform {
namespace {

class StdRandomNumbers final : public RandomNumbers {
 public:
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_{std::random_device{}()};
};

StdRandomNumbers gStdRandomNumbers;
RandomNumbers* gRandomNumbers = &gStdRandomNumbers;

}  // namespace

RandomNumbers& randomNumbers() { return *gRandomNumbers; }
// Null brings the built-in source back; `source` is not owned and must outlive its use.
void install(RandomNumbers* source) { gRandomNumbers = source ? source : &gStdRandomNumbers; }

}  // namespace platform
