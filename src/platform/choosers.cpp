/*
 * Hands out the colour chooser, random source and font list through three pointers, each starting
 * on a built-in default and replaced by its own install overload. Passing null brings the default
 * back, so the accessors can dereference without a check.
 */
#include "platform/choosers.h"

#include <random>

namespace platform {
namespace {

class NullColorChooser final : public ColorChooser {
 public:
  std::optional<Color> chooseColor(Color, std::string_view) override { return std::nullopt; }
};

class StdRandomSource final : public RandomSource {
 public:
  // A fresh distribution for each draw is fine, since the sequence advances in engine_.
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_{std::random_device{}()};
};

class NoFonts final : public InstalledFonts {
 public:
  std::vector<std::string> fontNames() const override { return {}; }
};

NullColorChooser gNullChooser;
StdRandomSource gStdRandom;
NoFonts gNoFonts;
ColorChooser* gChooser = &gNullChooser;
RandomSource* gRandom = &gStdRandom;
InstalledFonts* gFonts = &gNoFonts;

}  // namespace

ColorChooser& colorChooser() { return *gChooser; }
RandomSource& randomSource() { return *gRandom; }
InstalledFonts& installedFonts() { return *gFonts; }
// A reference fetched earlier still names the previous chooser.
void install(ColorChooser* c) { gChooser = c ? c : &gNullChooser; }
void install(RandomSource* r) { gRandom = r ? r : &gStdRandom; }
void install(InstalledFonts* f) { gFonts = f ? f : &gNoFonts; }

}  // namespace platform
