// What start-up makes of a damaged preferences file: stored window frames
// that fit no screen and font settings no font dialog could have made are
// not used.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/records.h"

namespace CXM {

// A screen's available area (without panels), in device-independent pixels.
struct ScreenArea {
  int64_t left = 0, top = 0, width = 0, height = 0;
};

// True when a stored frame may be used: a positive size that fits within the
// available area of a screen, at a position that puts enough of the window
// on that screen to take hold of it.  Any 32-bit values are safe (no
// arithmetic overflows); a frame that fails keeps the window's designed one.
bool storedframefits(int32_t left, int32_t top, int32_t width, int32_t height,
                     const std::vector<ScreenArea>& screens);

// The font sizes the font dialog offers.
inline constexpr int32_t kSmallestFontSize = 5;
inline constexpr int32_t kLargestFontSize = 24;

// Puts every font size of p outside 5..24 back to its default, and every
// font name that is empty, blank or holds control characters back to its
// default.  True when something changed.
bool repairprefsfonts(vz::ThePrefsStruct& p);

// What start-up does with the bytes of the preferences file: the defaults,
// then the file's bytes over them when it holds a whole record of version
// 101 (its font settings repaired); otherwise the defaults stay (and the
// version check beeps).  True when the file's record was taken.
bool takeprefsbytes(std::string_view bytes);

}  // namespace CXM
