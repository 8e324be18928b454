// The colour chooser over Qt.
#pragma once

#include "platform/colorpicker.h"

namespace platform::qt {

// QColorDialog over the active window.  The colour handed back carries no
// alpha byte (0x00RRGGBB, as the document stores colours).
class QtColorPicker final : public ColorPicker {
 public:
  std::optional<Color> pickColor(Color initial, std::string_view prompt) override;
};

}  // namespace platform::qt
