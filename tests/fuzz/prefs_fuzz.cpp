// The preferences file as start-up takes it.  What the record must then be
// is worked out here, byte for byte, from the file's layout and the
// defaults written out by hand: a file of fewer than 498 bytes, or whose
// version is not 101, leaves the defaults; any other gives its first 498
// bytes, each font size outside what the font dialog offers (5..24) and
// each font name that is empty, blank or holds a control byte set back to
// its default.  And a stored frame is used exactly when a window of it fits
// on some screen and shows enough of itself there to be taken hold of
// (framefits).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/cxm.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "invariants.h"

namespace {

using fuzzcheck::check;
using fuzzlayout::i32;

constexpr size_t kSize = 498;
constexpr int32_t kVersion = 101, kSmallest = 5, kLargest = 24;

// Offsets of the twenty stored frames (left, top, width, height).
constexpr size_t kFrameStarts[] = {38,  54,  70,  86,  102, 118, 134, 150, 166, 182,
                                   198, 214, 230, 246, 262, 278, 294, 310, 326, 482};
// The font sizes and names, each where it lies and its default.
struct Size {
  size_t at;
  int32_t fallback;
};
constexpr Size kSizes[] = {{374, 15}, {378, 8},  {382, 15}, {386, 9},  {390, 15}, {394, 12},
                           {398, 15}, {402, 8},  {406, 15}, {442, 15}, {478, 12}};
struct Name {
  size_t at;
  const char* fallback;
};
constexpr Name kNames[] = {{342, "Courier"}, {410, "Helvetica"}, {446, "Courier"}};
constexpr size_t kNameWidth = 32;

void putname(uint8_t* p, size_t at, std::string_view name) {
  std::memset(p + at, 0, kNameWidth);
  std::memcpy(p + at, name.data(), name.size());
}

// The defaults: version 101, sounds on, help shown at start, every other
// choice and every frame 0, the fonts as the table gives them.
std::string defaults() {
  std::string d(kSize, '\0');
  auto* p = reinterpret_cast<uint8_t*>(d.data());
  fuzzlayout::puti32(p, 0, kVersion);
  p[4] = 1;
  p[6] = 1;
  for (const Size& s : kSizes) fuzzlayout::puti32(p, s.at, s.fallback);
  for (const Name& n : kNames) putname(p, n.at, n.fallback);
  return d;
}

// A name a font dialog could have stored: some byte other than a blank, and
// none below 0x20 nor 0x7F.
bool usable(std::string_view name) {
  bool visible = false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    visible = visible || c != ' ';
  }
  return visible;
}

// Whether a window at the frame (left, top, width, height) may be put back
// there: of some size, no wider nor taller than a screen it lies on, and
// showing at least 50 by 30 pixels of itself on that screen (all of it, if
// smaller).
bool framefits(int64_t left, int64_t top, int64_t width, int64_t height, const std::vector<CXM::ScreenArea>& screens) {
  if (width < 1 || height < 1) return false;
  for (const CXM::ScreenArea& s : screens) {
    if (width > s.width || height > s.height) continue;
    const int64_t across = std::min(left + width, int64_t(s.left) + s.width) - std::max(left, int64_t(s.left));
    const int64_t down = std::min(top + height, int64_t(s.top) + s.height) - std::max(top, int64_t(s.top));
    if (across >= std::min<int64_t>(width, 50) && down >= std::min<int64_t>(height, 30)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool taken = CXM::takeprefsbytes(bytes);
  const bool due = size >= kSize && i32(data, 0) == kVersion;
  check(taken == due);
  std::string want = due ? bytes.substr(0, kSize) : defaults();
  auto* w = reinterpret_cast<uint8_t*>(want.data());
  for (const Size& s : kSizes)
    if (i32(w, s.at) < kSmallest || i32(w, s.at) > kLargest) fuzzlayout::puti32(w, s.at, s.fallback);
  for (const Name& n : kNames)
    if (!usable(fuzzlayout::text(w, n.at, kNameWidth))) putname(w, n.at, n.fallback);
  fuzzcheck::checksame(CXM::ps.cbytes(), w, kSize, "the preferences");

  // What the windows do with the stored frames, on a desk of two screens.
  const std::vector<CXM::ScreenArea> screens = {{0, 27, 1920, 1053}, {1920, -200, 1280, 1024}};
  for (size_t start : kFrameStarts) {
    const int32_t left = i32(w, start), top = i32(w, start + 4);
    const int32_t width = i32(w, start + 8), height = i32(w, start + 12);
    check(CXM::storedframefits(left, top, width, height, screens) == framefits(left, top, width, height, screens));
  }
  return 0;
}
