// A damaged preferences file: frames that would make a window fill gigabytes
// and font settings no font dialog makes are not used.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "document/cxm.h"
#include "document/prefs.h"
#include "document/prefs_repair.h"
#include "support/raw_text.h"

namespace {

using CXM::ScreenArea;

// A frame is used when its width and height fit one of the screens and part of it lies on a
// screen. 1500 by 700 is too wide for the first screen (1366) but fits the second (1920 by 1080),
// while a height of 1200 fits neither. A top of -700 with a height of 600 ends at -100, above both
// screens.
TEST(StoredFrames, UsedOnlyWhenTheyFitAScreen) {
  // A laptop with its panel at the top, and a second screen to its right.
  const std::vector<ScreenArea> screens = {{0, 32, 1366, 736}, {1366, 0, 1920, 1080}};
  const struct {
    const char* what;
    // The extreme values matter because left + width can leave the 32-bit range: INT_MAX - 10 +
    // 800 does, and a wrapped sum must not pass for a place on a screen.
    int32_t left, top, width, height;
    bool used;
  } cases[] = {
      {"on the first screen", 10, 40, 1000, 700, true},
      {"on the second screen", 1500, 100, 1200, 900, true},
      {"the whole second screen", 1366, 0, 1920, 1080, true},
      {"partly off the edge, still to be taken hold of", 1300, 100, 500, 400, true},
      {"taller than any screen", 10, 40, 800, 1200, false},
      {"spanning both screens, sized for the larger", 10, 40, 1500, 700, true},
      {"wider than any screen", 10, 40, 2000, 700, false},
      {"30000 by 30000", 0, 0, 30000, 30000, false},
      {"off every screen", 5000, 5000, 800, 600, false},
      {"above every screen", 10, -700, 800, 600, false},
      {"no width", 10, 40, 0, 700, false},
      {"negative size", 10, 40, -800, -600, false},
      {"largest values", INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
      {"smallest values", INT_MIN, INT_MIN, INT_MIN, INT_MIN, false},
      {"far left, largest size", INT_MIN, INT_MIN, INT_MAX, INT_MAX, false},
      {"near the end of the range", INT_MAX - 10, 40, 800, 600, false},
      {"far left with a small size", INT_MIN, 40, 800, 600, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CXM::storedframefits(c.left, c.top, c.width, c.height, screens), c.used) << c.what;
  // With no screen to compare against, even a modest frame is refused.
  EXPECT_FALSE(CXM::storedframefits(10, 40, 800, 600, {})) << "no screen";
}

// The repair returns whether it changed something. Sizes from 5 to 24 stay, so 4 and 25 are the
// nearest values that fall back. A name is judged by its text alone: empty, blank or holding
// control characters means the default, but a font that is not installed keeps its name.
TEST(PrefsFonts, SizesOutsideTheFontDialogsRangeAndUnusableNamesFallBack) {
  // The defaults are built in the global record and copied out, so each case damages its own copy
  // and starts from the same state.
  CXM::inittheprefs();
  vz::ThePrefsStruct defaults = CXM::ps;
  const struct {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*damage)(vz::ThePrefsStruct&);
    bool changed;
  } cases[] = {
      {"defaults", [](vz::ThePrefsStruct&) {}, false},
      {"smallest and largest sizes kept",
       [](vz::ThePrefsStruct& p) {
         p.setmonthlylistdisplaysize(5);
         p.setcheckprintsize(24);
       },
       false},
      {"a name that is not installed here is kept",
       [](vz::ThePrefsStruct& p) { p.setFixedWidthFontName("Monaco"); }, false},
      {"size 4", [](vz::ThePrefsStruct& p) { p.setmonthlylistdisplaysize(4); }, true},
      {"size 25", [](vz::ThePrefsStruct& p) { p.setaccountslistprintsize(25); }, true},
      {"size 0", [](vz::ThePrefsStruct& p) { p.setinvoicedataprintsize(0); }, true},
      {"huge size", [](vz::ThePrefsStruct& p) { p.setreportslistdisplaysize(INT_MAX); }, true},
      {"negative size", [](vz::ThePrefsStruct& p) { p.setbottomlineprintsize(INT_MIN); }, true},
      {"empty name", [](vz::ThePrefsStruct& p) { p.setFixedWidthFontName(""); }, true},
      {"blank name", [](vz::ThePrefsStruct& p) { p.setCheckPrintFontName("   "); }, true},
      {"control characters",
       [](vz::ThePrefsStruct& p) {
         // The escape ends at 'v', which is no hex digit, so the name holds the single byte 0x01
         // between "Hel" and "vetica".
         fixtures::puttextasitstands(p, vz::kPrefsLayout, "InvoiceFieldNamePrintFont", "Hel\x01vetica");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vz::ThePrefsStruct p = defaults;
    c.damage(p);
    // Copied after the damage and before the repair, so a case that needs no repair can be
    // compared as a whole record.
    const vz::ThePrefsStruct damaged = p;
    EXPECT_EQ(CXM::repairprefsfonts(p), c.changed);
    if (c.changed)
      EXPECT_TRUE(p == defaults);  // the damaged field is back at its default, nothing else moved
    else
      EXPECT_TRUE(p == damaged);
  }
}

}  // namespace
