// Three services of the desktop that the settings dialogs ask for: the
// system's colour chooser, a source of random numbers and the list of
// installed fonts.  They belong to the one bundle of services
// (platform/services.h); Qt implementations in platform/qt/qt_choosers.h,
// fakes in tests/support/chooser_fakes.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace platform {

class ColorChooser {
 public:
  virtual ~ColorChooser() = default;
  // Shows the chooser modally, starting at `initial`; the colour picked as
  // 0x00RRGGBB, or nothing when the user cancels.
  virtual std::optional<Color> chooseColor(Color initial, std::string_view prompt) = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number uniformly drawn from [0, 1).
  virtual double next() = 0;
};

class InstalledFonts {
 public:
  virtual ~InstalledFonts() = default;
  // The names of the installed font families, in the same order at every
  // call within a run.
  virtual std::vector<std::string> fontNames() const = 0;
};

// Until a desktop installs its own: the chooser is always cancelled, the
// random numbers come from a generator seeded once, and no font is installed.
ColorChooser& colorChooser();
RandomSource& randomSource();
InstalledFonts& installedFonts();
void install(ColorChooser* chooser);
void install(RandomSource* source);
void install(InstalledFonts* fonts);

}  // namespace platform
