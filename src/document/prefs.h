// The preferences record's defaults, version check and frame zeroing.
#pragma once

#include <cstdint>

#include "document/cxm.h"

namespace CXM {

inline constexpr int32_t kPrefsVersion = 101;
inline constexpr size_t kPrefsFileSize = 498;

// Every field of ps set to its default.
void inittheprefs();
// True when ps carries version 101; otherwise the defaults, one beep, false.
bool checktheprefs();
// The twenty stored window frames of ps set to 0; nothing else changes.
void zerowindowprefs();

}  // namespace CXM
