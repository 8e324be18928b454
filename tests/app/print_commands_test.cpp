// The print commands of the menus, through the menu bar, printing to the
// fake printer.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "ledger/monthlylist.h"
#include "support/print_fakes.h"

namespace {

using platform::Orientation;

// Each test starts with one entry in January, so the monthly listing has something to print.
class PrintCommands : public fixtures::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    addentry(1, {.day = 3, .amount = 1250, .comment = "Flour"});
    CXM::doperiodchange(false);
  }
  // A reference, not a copy: the commands print to the platform's printer, and the tests read the
  // same object.
  fakes::FakePrinting& printer = platform.printer;
};

TEST_F(PrintCommands, EachCommandPrintsItsPagesInItsOrientation) {
  // firsttext is the first text drawn on page 1, which tells the forms and listings apart.
  struct Case {
    const char* item;
    int pages;
    Orientation orientation;
    const char* firsttext;
  };
  // Printing all months gives 12 pages where the single month gives 1, and both begin with
  // January. The listings are landscape and the entry forms portrait.
  const Case cases[] = {
      {"FilePrint", 1, Orientation::Landscape, " 2021 - Monthly Listing: January 2021 - Page#:1"},
      {"FilePrintAll", 12, Orientation::Landscape, " 2021 - Monthly Listing: January 2021 - Page#:1"},
      {"PrintIEEFItem", 1, Orientation::Portrait,
       "Vazoduzaz Ave\u2122 Interim Expense Entry Form for (mo/yr): ______________"},
      {"PrintIIEFItem", 1, Orientation::Portrait,
       "Vazoduzaz Ave\u2122 Interim Income Entry Form for (mo/yr): ______________"},
      {"PrintFYIEIEFItem", 24, Orientation::Portrait,
       "Vazoduzaz Ave\u2122 Interim Expense Entry Form for (mo/yr): January 2021"},
      {"PrintIMFItem", 1, Orientation::Portrait,
       "Vazoduzaz Ave\u2122 Interim Mileage Entry Form for Month/Year:______"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Drops what the previous command drew, so that the page count and texts belong to this one.
    printer.graphics.calls.clear();
    // Assigned anew for each command, so an answer that a command did not ask for cannot pile up.
    platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
    ASSERT_TRUE(enabled(c.item));
    choose(c.item);
    EXPECT_EQ(printer.pageCount(), c.pages);
    EXPECT_EQ(printer.printedOrientation, c.orientation);
    ASSERT_FALSE(printer.pageTexts(1).empty());
    EXPECT_EQ(printer.pageTexts(1)[0], c.firsttext);
  }
  EXPECT_EQ(platform.dialogs.beeps, 0);
  // The month shown is still January after the command that prints the whole year.
  EXPECT_EQ(CXM::period, 1);
}

TEST_F(PrintCommands, PrintAllAnsweredNoShowsNoPageSetup) {
  // July is used because a command that wrongly moved to January would go unnoticed if the test
  // began there.
  CXM::period = 7;
  CXM::doperiodchange(false);
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  choose("FilePrintAll");
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_EQ(CXM::period, 7);
}

TEST_F(PrintCommands, PrintInterimFormsOpensTheDialogAtItsStoredFrame) {
  // Four different values, so that a mix-up of position and size would show.
  CXM::ps.setprintinterimdialogleft(40);
  CXM::ps.setprintinterimdialogtop(50);
  CXM::ps.setprintinterimdialogwidth(980);
  CXM::ps.setprintinterimdialogheight(700);
  choose("PrintInterimItem");
  ASSERT_FALSE(platform.launcher.opened.empty());
  EXPECT_EQ(platform.launcher.opened.back().window, platform::Launcher::Window::PrintInterim);
  // Checked before the frame is dereferenced below.
  ASSERT_TRUE(platform.launcher.opened.back().frame);
  EXPECT_EQ(*platform.launcher.opened.back().frame, (platform::Launcher::Frame{40, 50, 980, 700}));
}

}  // namespace
