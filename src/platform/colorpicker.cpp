/*
 * Routes colour picks to the installed picker, or to a built-in one that cancels at once when
 * none, or null, was installed.
 */
#include "platform/colorpicker.h"

namespace platform {
namespace {

class NullColorPicker final : public ColorPicker {
 public:
  std::optional<Color> pickColor(Color, std::string_view) override { return std::nullopt; }
};

NullColorPicker gNullColorPicker;
ColorPicker* gColorPicker = &gNullColorPicker;

}  // namespace

ColorPicker& colorPicker() { return *gColorPicker; }
void install(ColorPicker* picker) { gColorPicker = picker ? picker : &gNullColorPicker; }

}  // namespace platform
