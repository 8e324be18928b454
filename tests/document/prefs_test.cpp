/*
 * Checks the 498-byte preferences record in the global ps: its default bytes, the version test
 * that decides whether stored preferences are kept, and the clearing of window frames. It also
 * pins entries of the fixed tables and checks when the help window opens at start. The tests
 * change ps directly, then look at its bytes or at what the platform's dialogs and launcher
 * recorded.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core_fixture.h"
#include "document/prefs.h"
#include "document/tables.h"

using namespace CXM;

class Prefs : public CoreTest {};

TEST_F(Prefs, DefaultBytes) {
  // Filled with a value that is no default, so a byte that inittheprefs leaves unset shows up
  // below.
  std::memset(ps.wbytes(), 0xEE, kPrefsFileSize);
  inittheprefs();
  const std::string b = ps.StringValue();
  ASSERT_EQ(b.size(), 498u);
  // 0x65 is 101, the current version, stored low byte first.
  EXPECT_EQ(b.substr(0, 4), std::string("\x65\0\0\0", 4));
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[5], 0);
  EXPECT_EQ(b[6], 1);
  EXPECT_EQ(b.substr(7, 31), std::string(31, '\0'));  // byte 7 .. the option integers
  EXPECT_EQ(b.substr(38, 304), std::string(304, '\0'));
  EXPECT_EQ(b.substr(482, 16), std::string(16, '\0'));
  EXPECT_EQ(b.substr(342, 32), std::string("Courier") + std::string(25, '\0'));
  EXPECT_EQ(ps.InvoiceFieldNamePrintFont(), "Helvetica");
  EXPECT_EQ(ps.CheckPrintFontName(), "Courier");
  const int32_t sizes[] = {15, 8, 15, 9, 15, 12, 15, 8, 15};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(vz::bytes::getI32(ps.cbytes() + 374 + 4 * k), sizes[k]) << k;
  EXPECT_EQ(ps.invoicefieldnameprintsize(), 15);
  EXPECT_EQ(ps.checkprintsize(), 12);
}

TEST_F(Prefs, VersionCheck) {
  // A version other than 101 makes checktheprefs beep once, reload the defaults and return false.
  // The display size of 0 set here comes back as 15, which shows that the whole record was reset
  // and not just its version.
  for (int32_t v : {100, 102, 0, -101}) {
    platform.dialogs.beeps = 0;
    inittheprefs();
    ps.setprefsversion(v);
    ps.setmonthlylistdisplaysize(0);
    EXPECT_FALSE(checktheprefs()) << v;
    EXPECT_EQ(platform.dialogs.beeps, 1);
    EXPECT_EQ(ps.prefsversion(), 101);
    EXPECT_EQ(ps.monthlylistdisplaysize(), 15);
  }
  // Version 101 is taken whole, whatever the other fields hold.
  ps.setnewitemday(5);
  ps.setmonthlylistdisplaysize(0);
  EXPECT_TRUE(checktheprefs());
  EXPECT_EQ(ps.newitemday(), 5);
  EXPECT_EQ(ps.monthlylistdisplaysize(), 0);
}

TEST_F(Prefs, ZeroingTouchesOnlyTheFrames) {
  // No byte starts at zero, so each cleared byte counts as a change.
  std::memset(ps.wbytes(), 0x11, kPrefsFileSize);
  const std::string before = ps.StringValue();
  zerowindowprefs();
  const std::string after = ps.StringValue();
  int changed = 0;
  for (size_t i = 0; i < 498; ++i) {
    // The frames lie in two separate ranges, 38 to 341 and 482 to 497, which gives 304 + 16 = 320
    // changed bytes.
    const bool frame = (i >= 38 && i < 342) || (i >= 482 && i < 498);
    EXPECT_EQ(after[i], frame ? '\0' : before[i]) << i;
    changed += after[i] != before[i];
  }
  EXPECT_EQ(changed, 320);
}

TEST_F(Prefs, FixedTables) {
  EXPECT_EQ(themonths[0], "Oops");
  EXPECT_EQ(themonths[12], "December");
  EXPECT_THROW(themonths[13], vz::OutOfBoundsException);
  // The first index is 1 for a leap year and the second is the month, counted from 1. Column 0 is
  // a filler of zeros.
  EXPECT_EQ(daytable[1][2], 29);
  EXPECT_EQ(daytable[0][2], 28);
  EXPECT_EQ(daytable[0][0] + daytable[1][0], 0);
  EXPECT_EQ(defaultpaymenttypes[0], "AMEX");
  EXPECT_EQ(defaultpaymenttypes[20], "Xfer");
  for (int64_t a : {27, 50, 55, 63, 71, 77, 82, 90}) EXPECT_EQ(acctnames[a], "") << a;
  EXPECT_EQ(acctnames[107], "ReservedForFutureUse");
  EXPECT_EQ(acctnames[52], "----------");
  EXPECT_EQ(acctnames[51], "DEDUCTIBLE  SUBTOTAL");
  EXPECT_EQ(acctnames[64], "NON-DEDUCT  SUBTOTAL");
  EXPECT_EQ(acctnames[65], "TOTAL  OF  EXPENSES");
  EXPECT_EQ(monthcolors[0], 0xCC6666u);
  EXPECT_EQ(monthcolors[11], 0x00CC33u);
  int named = 0;
  for (const auto& n : acctnames) named += !n.empty();
  EXPECT_EQ(named, 31 + 4 + 8 + 12 + 3 + 1);
}

TEST_F(Prefs, HelpWindowAtStart) {
  using W = platform::Launcher::Window;
  ps.setshowhelpatstart(true);
  initmystuff();
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened[0].window, W::Help);
  EXPECT_FALSE(platform.launcher.opened[0].frame.has_value());

  ps.sethelpwindowleft(10);
  ps.sethelpwindowtop(20);
  initmystuff();  // width 0: nothing of the stored frame applies
  EXPECT_FALSE(platform.launcher.opened[1].frame.has_value());
  // A width alone is enough for the frame to be passed on: the height is still 0 and arrives as 0.
  ps.sethelpwindowwidth(300);
  initmystuff();
  ASSERT_TRUE(platform.launcher.opened[2].frame.has_value());
  EXPECT_EQ(*platform.launcher.opened[2].frame, (platform::Launcher::Frame{10, 20, 300, 0}));

  platform.launcher.opened.clear();
  // Written as a raw byte because the setter takes a bool and cannot store a 2.
  ps.wbytes()[6] = 2;  // only 1 means yes
  initmystuff();
  ps.setshowhelpatstart(false);
  initmystuff();
  EXPECT_TRUE(platform.launcher.opened.empty());
}
