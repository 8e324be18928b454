// The colour chooser, random numbers and installed fonts over Qt.
#pragma once

#include "platform/choosers.h"

namespace platform::qt {

// QColorDialog over the active window; the colour handed back carries no
// alpha byte (0x00RRGGBB, as the document stores colours).
class QtColorChooser final : public ColorChooser {
 public:
  std::optional<Color> chooseColor(Color initial, std::string_view prompt) override;
};

// QRandomGenerator's global generator.
class QtRandomSource final : public RandomSource {
 public:
  double next() override;
};

// QFontDatabase's families, in its order.
class QtInstalledFonts final : public InstalledFonts {
 public:
  std::vector<std::string> fontNames() const override;
};

}  // namespace platform::qt
