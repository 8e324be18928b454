// The preferences file as start-up takes it: any bytes must leave a record
// whose font settings a font dialog could have made, and no stored frame may
// be used unless it fits on a screen.
#include <cstdint>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "invariants.h"

namespace {

// Offsets of the twenty stored frames (left, top, width, height).
constexpr int kFrameStarts[] = {38,  54,  70,  86,  102, 118, 134, 150, 166, 182,
                                198, 214, 230, 246, 262, 278, 294, 310, 326, 482};

int32_t i32at(const vz::ThePrefsStruct& p, size_t at) {
  return vz::bytes::getI32(p.cbytes() + at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzcheck::check;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool taken = CXM::takeprefsbytes(bytes);
  const vz::ThePrefsStruct& p = CXM::ps;
  check(p.prefsversion() == CXM::kPrefsVersion);
  if (!taken) {
    vz::ThePrefsStruct defaults;
    std::swap(defaults, CXM::ps);
    CXM::inittheprefs();
    std::swap(defaults, CXM::ps);
    check(p == defaults);
  }
  for (int32_t s : {p.monthlylistdisplaysize(), p.monthlylistprintsize(), p.accountslistdisplaysize(),
                    p.accountslistprintsize(), p.bottomlinedisplaysize(), p.bottomlineprintsize(),
                    p.reportslistdisplaysize(), p.reportslistprintsize(), p.invoicedataprintsize(),
                    p.invoicefieldnameprintsize(), p.checkprintsize()})
    check(s >= CXM::kSmallestFontSize && s <= CXM::kLargestFontSize);
  for (const std::string& name : {p.FixedWidthFontName(), p.InvoiceFieldNamePrintFont(), p.CheckPrintFontName()}) {
    check(!name.empty());
    for (unsigned char c : name) check(c >= 0x20 && c != 0x7F);
  }

  // What the windows do with the stored frames, on a desk of two screens.
  const std::vector<CXM::ScreenArea> screens = {{0, 27, 1920, 1053}, {1920, -200, 1280, 1024}};
  for (int start : kFrameStarts) {
    const int32_t left = i32at(p, size_t(start)), top = i32at(p, size_t(start + 4));
    const int32_t width = i32at(p, size_t(start + 8)), height = i32at(p, size_t(start + 12));
    if (!CXM::storedframefits(left, top, width, height, screens)) continue;
    // A used frame is no larger than some screen and lies on one.
    bool fits = false;
    for (const auto& s : screens) {
      const int64_t r = int64_t(left) + width, b = int64_t(top) + height;
      if (width <= s.width && height <= s.height && r > s.left && int64_t(left) < s.left + s.width &&
          b > s.top && int64_t(top) < s.top + s.height)
        fits = true;
    }
    check(width > 0 && height > 0 && fits);
  }
  return 0;
}
