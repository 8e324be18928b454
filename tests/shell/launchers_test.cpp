/*
 * Checks how windows are opened from the frames kept in the preferences record CXM::ps, and how
 * those frames are stored and cleared. The tests set fields or raw bytes of the record, call the
 * opening functions, and read from the fake platform which window was asked for, with which frame,
 * and what messages, beeps or quits followed. The accounts window also depends on the tax totals
 * in CXM::mydf, which are put right before it opens.
 */
#include <gtest/gtest.h>

#include "shell/launchers.h"
#include "support/ledger_fixture.h"

namespace {

using Window = platform::Launcher::Window;
using Frame = platform::Launcher::Frame;

class Launchers : public fixtures::LedgerTest {};

// Width alone decides whether a stored frame counts: left, top and height are set before the first
// opening, yet no frame is passed until the width is 200.
TEST_F(Launchers, StoredFrameOnlyWithAWidth) {
  CXM::ps.setaboutwindowleft(40);
  CXM::ps.setaboutwindowtop(50);
  CXM::ps.setaboutwindowheight(300);
  CXM::domyabout();  // width 0: the designed frame
  CXM::ps.setaboutwindowwidth(200);
  CXM::domyabout();
  CXM::ps.setnotesdialogleft(-5000);  // off the screen: applied as stored
  CXM::ps.setnotesdialogtop(-5000);
  CXM::ps.setnotesdialogwidth(10);
  CXM::donotesdialog();
  CXM::ps.setperusedialogwidth(640);
  CXM::doperusedialog();
  // Stops here on a wrong count, as the indexing below would run past the end of a shorter list.
  ASSERT_EQ(platform.launcher.opened.size(), 4u);
  EXPECT_EQ(platform.launcher.opened[0].window, Window::About);
  EXPECT_FALSE(platform.launcher.opened[0].frame.has_value());
  // Frame's order is left, top, width, height, unlike the order of the setter calls above.
  EXPECT_EQ(platform.launcher.opened[1].frame, (Frame{40, 50, 200, 300}));
  EXPECT_EQ(platform.launcher.opened[2].window, Window::Notes);
  EXPECT_EQ(platform.launcher.opened[2].frame, (Frame{-5000, -5000, 10, 0}));
  EXPECT_EQ(platform.launcher.opened[3].window, Window::Peruse);
  EXPECT_EQ(platform.launcher.opened[3].frame, (Frame{0, 0, 640, 0}));
}

TEST_F(Launchers, EveryStoredFrameHasItsFields) {
  // Byte offsets of each window's left field in the record, followed by top, width and height at 4
  // bytes apiece. The frames lie 16 bytes apart from 38 to the end of Notes at 342; Peruse stands
  // apart at 482.
  const std::pair<Window, int> windows[] = {
      {Window::EnterSplit, 38},     {Window::Help, 54},          {Window::Reports, 70},
      {Window::Monthly, 86},        {Window::Enter, 102},        {Window::Accounts, 118},
      {Window::BottomLine, 134},    {Window::Preferences, 150},  {Window::About, 166},
      {Window::InvoiceInfo, 182},   {Window::Invoice, 198},      {Window::CompanyInfo, 214},
      {Window::Find, 230},          {Window::MileageSettings, 246}, {Window::Mileage, 262},
      {Window::InvoiceShading, 278}, {Window::PrintInterim, 294}, {Window::Check, 310},
      {Window::Notes, 326},         {Window::Peruse, 482}};
  for (const auto& [window, offset] : windows) {
    CXM::zerowindowprefs();
    // Written by offset and read back by window, so a window tied to another's fields fails: Help
    // gets 10 at byte 54 and 13 at byte 66.
    for (int k = 0; k < 4; ++k) vz::bytes::putI32(CXM::ps.wbytes() + offset + 4 * k, 10 + k);
    EXPECT_EQ(CXM::storedframe(window), (Frame{10, 11, 12, 13})) << offset;

    // Storing writes those four fields and no other byte.
    CXM::zerowindowprefs();
    const std::string before = CXM::ps.StringValue();
    CXM::storeframe(window, Frame{-7, 8, 640, 480});
    const std::string after = CXM::ps.StringValue();
    for (size_t i = 0; i < before.size(); ++i) {
      const bool inframe = i >= size_t(offset) && i < size_t(offset) + 16;
      if (!inframe) {
        ASSERT_EQ(before[i], after[i]) << offset << " byte " << i;
      }
    }
    EXPECT_EQ(CXM::storedframe(window), (Frame{-7, 8, 640, 480})) << offset;
  }
  EXPECT_FALSE(CXM::storedframe(Window::Recur).has_value());  // always at its designed frame
  const std::string before = CXM::ps.StringValue();
  CXM::storeframe(Window::Recur, Frame{1, 2, 3, 4});  // keeps no frame: nothing stored
  // A plain comparison keeps the record's raw bytes out of the failure message.
  EXPECT_TRUE(CXM::ps.StringValue() == before);
}

TEST_F(Launchers, AccountsWindowAfterTheTaxTotalsAreConsistent) {
  CXM::doaccountsdialog();  // consistent: no message
  EXPECT_TRUE(platform.dialogs.messages.empty());
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened[0].window, Window::Accounts);

  givefile();
  // Puts one total out of step, so the opening has something to recompute.
  CXM::mydf.setcurrtotals(CXM::getctindex(2, 97), 5);
  CXM::doaccountsdialog();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{"Update of Tax Totals Successful"});
  EXPECT_EQ(platform.launcher.opened.size(), 2u);

  CXM::thedocfolderitem.reset();  // the recomputation cannot be written
  // The update above left the totals consistent, so they must be upset again to reach the failing
  // write; the window then stays shut and the count remains 2.
  CXM::mydf.setcurrtotals(CXM::getctindex(2, 97), 5);
  CXM::doaccountsdialog();
  ASSERT_FALSE(platform.dialogs.messages.empty());
  EXPECT_EQ(platform.dialogs.messages.back(), "Error Updating Tax Totals. Please try again.");
  EXPECT_EQ(platform.launcher.opened.size(), 2u);
}

TEST_F(Launchers, MissingWindowBeeps) {
  platform.launcher.available = false;
  CXM::domyabout();
  EXPECT_EQ(platform.dialogs.beeps, 1);
}

TEST_F(Launchers, RestoreWindowsZeroesEveryFrameAndQuits) {
  // Gives every frame from 38 up to 342 a nonzero width; Peruse lies outside that range and is set
  // by itself.
  for (int offset = 38; offset < 342; ++offset) CXM::ps.wbytes()[offset] = 1;
  CXM::ps.setperusedialogwidth(9);
  CXM::dorestorewindows();
  for (auto w : {Window::Monthly, Window::Help, Window::Peruse, Window::Notes, Window::Check})
    EXPECT_FALSE(CXM::storedframe(w).has_value());
  // A missing frame only proves a zero width, so a left field is checked as well.
  EXPECT_EQ(CXM::ps.monthlywindowleft(), 0);
  EXPECT_TRUE(CXM::zerotheprefsflag);
  EXPECT_EQ(platform.lifecycle.quits, 1);
}

}  // namespace
