#include "document/prefs_repair.h"

#include <algorithm>

#include "document/cxm.h"
#include "document/prefs.h"


namespace CXM {

bool storedframefits(int32_t left, int32_t top, int32_t width, int32_t height,
                     const std::vector<ScreenArea>& screens) {
  if (width <= 0 || height <= 0) return false;
  // 64-bit from here on: left + width cannot overflow.
  const int64_t l = left, t = top, w = width, h = height;
  // Enough of the window must show to take hold of it again.
  const int64_t needW = std::min<int64_t>(w, 50);
  const int64_t needH = std::min<int64_t>(h, 30);
  for (const ScreenArea& s : screens) {
    if (s.width <= 0 || s.height <= 0) continue;
    if (w > s.width || h > s.height) continue;
    const int64_t commonW = std::min(l + w, s.left + s.width) - std::max(l, s.left);
    const int64_t commonH = std::min(t + h, s.top + s.height) - std::max(t, s.top);
    if (commonW >= needW && commonH >= needH) return true;
  }
  return false;
}

namespace {

using Prefs = vz::ThePrefsStruct;

struct SizeField {
  int32_t (*get)(const Prefs&);
  void (*set)(Prefs&, int32_t);
  int32_t fallback;
};

struct NameField {
  std::string (*get)(const Prefs&);
  void (*set)(Prefs&, std::string_view);
  const char* fallback;
};

#define VZ_SIZE_FIELD(name, fallback) \
  {[](const Prefs& p) { return p.name(); }, [](Prefs& p, int32_t v) { p.set##name(v); }, fallback}
#define VZ_NAME_FIELD(name, fallback)                                                 \
  {[](const Prefs& p) { return p.name(); }, [](Prefs& p, std::string_view v) { p.set##name(v); }, \
   fallback}

// A name a font dialog could have stored: not empty, not only blanks, no
// control characters.  A font that is merely not installed here is kept:
// the font system stands in for it, and the file may go back to a machine
// that has it.
bool usablename(const std::string& name) {
  bool visible = false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c != ' ') visible = true;
  }
  return visible;
}

}  // namespace

bool repairprefsfonts(Prefs& p) {
  static const SizeField sizes[] = {
      VZ_SIZE_FIELD(monthlylistdisplaysize, 15),
      VZ_SIZE_FIELD(monthlylistprintsize, 8),
      VZ_SIZE_FIELD(accountslistdisplaysize, 15),
      VZ_SIZE_FIELD(accountslistprintsize, 9),
      VZ_SIZE_FIELD(bottomlinedisplaysize, 15),
      VZ_SIZE_FIELD(bottomlineprintsize, 12),
      VZ_SIZE_FIELD(reportslistdisplaysize, 15),
      VZ_SIZE_FIELD(reportslistprintsize, 8),
      VZ_SIZE_FIELD(invoicedataprintsize, 15),
      VZ_SIZE_FIELD(invoicefieldnameprintsize, 15),
      VZ_SIZE_FIELD(checkprintsize, 12),
  };
  static const NameField names[] = {
      VZ_NAME_FIELD(FixedWidthFontName, "Courier"),
      VZ_NAME_FIELD(InvoiceFieldNamePrintFont, "Helvetica"),
      VZ_NAME_FIELD(CheckPrintFontName, "Courier"),
  };
  bool changed = false;
  for (const SizeField& f : sizes) {
    const int32_t size = f.get(p);
    if (size < kSmallestFontSize || size > kLargestFontSize) {
      f.set(p, f.fallback);
      changed = true;
    }
  }
  for (const NameField& f : names) {
    const std::string name = f.get(p);
    if (usablename(name)) continue;
    f.set(p, f.fallback);
    changed = true;
  }
  return changed;
}

bool takeprefsbytes(std::string_view bytes) {
  inittheprefs();
  if (bytes.size() < kPrefsFileSize) return false;  // too short to be a preferences record
  ps.setStringValue(bytes.substr(0, kPrefsFileSize));
  if (!checktheprefs()) {
    inittheprefs();
    return false;
  }
  // Font settings no font dialog could have made fall back to the defaults.
  repairprefsfonts(ps);
  return true;
}

}  // namespace CXM
