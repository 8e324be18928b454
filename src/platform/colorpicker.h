// The desktop's colour chooser.  The Qt implementation is
// platform/qt/qt_colorpicker.h; tests install a scripted fake
// (tests/support/picker_fakes.h).
#pragma once

#include <optional>
#include <string_view>

#include "platform/graphics.h"

namespace platform {

class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  // Shows the chooser modally, starting at `initial`, with `prompt` as its
  // title (may be empty).  The colour picked as 0x00RRGGBB (never an alpha
  // byte), or nothing when the user cancels.
  virtual std::optional<Color> pickColor(Color initial, std::string_view prompt) = 0;
};

// Until a desktop installs its own, every pick is cancelled.
ColorPicker& colorPicker();
void install(ColorPicker* picker);

}  // namespace platform
