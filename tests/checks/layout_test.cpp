/*
 * Pins down where the items of a check land on paper, on its two stubs and in the preview, and how
 * a print run goes from the range test through two dialogs to a single page. The drawing tests
 * hand a sample CheckData to a RecordingGraphics and compare its ordered list of calls, so place,
 * size and sequence are tested together. The printing tests run printcheck against the fixture's
 * faked printer, dialogs and preferences. Those fakes and the preferences in CXM are shared state,
 * so a test sets what it depends on before the call it checks.
 */
#include <gtest/gtest.h>

#include "checks/checklayout.h"
#include "checks/checkprinting.h"
#include "checks_fixture.h"
#include "support/graphics_fake.h"

using namespace checks;

namespace {

// The blank third address line shows whether a gap is closed up. The arrow in the fourth shows
// what happens to a character that can't be kept: it is drawn as L4?, while the payee's euro sign
// stays.
CheckData sample() {
  CheckData c;
  c.date = "March 5, 2021";
  c.payee = "Ann €";
  c.printaddresslines = true;
  c.address = {"L1", "L2", "", "L4→"};
  c.amount = "12.5";
  return c;
}

using Calls = std::vector<std::string>;

}  // namespace

using CheckLayout = ChecksTest;

// The fake measures 0.6 x size per character: 7.2 points at 12, 6 at 10.
TEST_F(CheckLayout, TheCheckAtTheTopOfThePage) {
  fakes::RecordingGraphics g;
  // With this set, the date and the amount both end at 565: 13 characters x 7.2 = 93.6 from 471.4,
  // and 4 x 7.2 = 28.8 from 536.2. A longer text therefore starts further left.
  g.paperwidths = true;
  drawcheck(g, sample());
  // The empty address line draws nothing but keeps its place: the lines start at 145, 13 apart, so
  // the fourth stays at 145 + 3 x 13 = 184.
  EXPECT_EQ(g.calls, (Calls{
                         "font Courier", "size 12",
                         "text 471.4,47|March 5, 2021",
                         "text 57,85|Ann €",
                         "text 62,145|L1", "text 62,158|L2", "text 62,184|L4?",
                         "text 0,107| Twelve and 50/100",
                         "text 536.2,85|12.5",
                     }));
}

// At 24 the address lines, 13 apart, would meet: their capitals and digits
// reach 0.69 of the size, so all the check's items are drawn at 18.5 (12.8
// high), the largest size at which the glyphs stand clear, each at its place
// (though Courier's lines, 1.133 x the size, would overlap from 12).
TEST_F(CheckLayout, AtALargeSizeTheItemsStepDownTogetherUntilTheirGlyphsStandClear) {
  CXM::ps.setcheckprintsize(24);
  fakes::RecordingGraphics g;
  g.paperwidths = true;
  drawcheck(g, sample());
  // Only the right-aligned starts move with the size. At 18.5 a character is 11.1 wide, so the
  // date starts at 565 - 144.3 = 420.7 and the amount at 565 - 44.4 = 520.6.
  EXPECT_EQ(g.callsStartingWith("text "), (Calls{
                                              "text 420.7,47|March 5, 2021",
                                              "text 57,85|Ann €",
                                              "text 62,145|L1", "text 62,158|L2", "text 62,184|L4?",
                                              "text 0,107| Twelve and 50/100",
                                              "text 520.6,85|12.5",
                                          }));
  for (const auto& t : g.drawn) EXPECT_EQ(t.size, 18.5) << t.text;
  // After the call the context reports the preferred 24, not the reduced size the items were drawn
  // at.
  EXPECT_EQ(g.textSize(), 24);
}

TEST_F(CheckLayout, APictureStubWithoutAddressLinesAndTheSizePreference) {
  CXM::ps.setcheckprintsize(20);  // the stubs stay at 10
  CheckData c = sample();
  c.printaddresslines = false;
  fakes::RecordingGraphics g;
  g.paperwidths = true;
  fakes::FakePicture demo("checkdemo", 565, 250);
  drawstub(g, c, 2, false, demo);
  // Heights follow the top of the second stub: the date is at 494 + 53, the payee at 494 + 95. At
  // 6 points a character the date starts at 565 - 78 = 487 and the amount at 565 - 24 = 541.
  EXPECT_EQ(g.calls, (Calls{
                         "picture checkdemo 0,494",
                         "font Courier", "size 10",
                         "text 487,547|March 5, 2021",
                         "text 60,589|Ann €",
                         "text 5,613| Twelve and 50/100",
                         "text 541,589|12.5",
                     }));
}

// This form draws no picture, so each line carries its own label. A label is drawn even when its
// value is empty, here for the date and the third address line, which keeps the seven lines at
// fixed places, 12 apart from 302 to 374.
TEST_F(CheckLayout, AnInkSaverStubHasSevenLabelledLines) {
  CheckData c = sample();
  c.printaddresslines = false;  // printed here all the same
  c.date.clear();
  fakes::RecordingGraphics g;
  fakes::FakePicture demo("checkdemo", 565, 250);
  drawstub(g, c, 1, true, demo);
  EXPECT_EQ(g.calls, (Calls{
                         "font Courier", "size 10",
                         "text 10,302|Date: ",
                         "text 10,314|PayTo: Ann €",
                         "text 10,326|Amount: 12.5",
                         "text 10,338|AddressLine#1: L1",
                         "text 10,350|AddressLine#2: L2",
                         "text 10,362|AddressLine#3: ",
                         "text 10,374|AddressLine#4: L4?",
                     }));
}

TEST_F(CheckLayout, ThePreviewHasItsOwnPlaces) {
  fakes::RecordingGraphics g;
  g.surfaceWidth = 676;
  g.surfaceHeight = 258;
  fakes::FakePicture form("checkpic", 676, 258);
  CheckData c = sample();
  c.amount = "5.";
  drawcheckpreview(g, c, form);
  // The right edge is 655 here: 561.4 + 93.6 for the date, 640.6 + 14.4 for the amount. The amount
  // is shown as typed, "5.", while the words read it as five whole dollars. The black frame
  // follows the surface size.
  EXPECT_EQ(g.calls, (Calls{
                         "picture checkpic 0,0",
                         "color 000000", "drawRect 0,0,676,258",
                         "font Courier", "size 12",
                         "text 561.4,62|March 5, 2021",
                         "text 72,105|Ann €",
                         "text 72,170|L1", "text 72,183|L2", "text 72,209|L4?",
                         "text 5,127| Five and No/100",
                         "text 640.6,105|5.",
                     }));
}

TEST_F(CheckLayout, ThePageHoldsTheCheckAndBothStubs) {
  fakes::RecordingGraphics g;
  g.paperwidths = true;
  fakes::FakePicture demo("checkdemo", 565, 250);
  drawcheckpage(g, sample(), false, demo);
  EXPECT_EQ(g.callsStartingWith("picture"), (Calls{"picture checkdemo 0,242", "picture checkdemo 0,494"}));
  // Each of the three parts sets its own size, so neither stub depends on what was drawn before
  // it.
  EXPECT_EQ(g.callsStartingWith("size"), (Calls{"size 12", "size 10", "size 10"}));
  EXPECT_EQ(g.callsStartingWith("color"), Calls{});  // the print context's own black
}

// --- printing ----------------------------------------------------------------

using CheckPrinting = ChecksTest;

// The amount is judged before the printer is touched: each of the three refusals shows one message
// and leaves the counts of jobs and preference writes at zero.
TEST_F(CheckPrinting, AnOutOfRangeAmountStopsBeforeAnyDialog) {
  for (const char* amount : {"0", "", "1000000"}) {
    CheckData c = sample();
    c.amount = amount;
    fakes::FakePicture demo("checkdemo", 565, 250);
    EXPECT_EQ(printcheck(c, true, demo), PrintOutcome::OutOfRange);
  }
  EXPECT_EQ(platform.printer.jobs, 0);
  EXPECT_EQ(platform.preferences.writes, 0);
  EXPECT_EQ(platform.dialogs.messages.size(), 3u);
}

TEST_F(CheckPrinting, OnePortraitPageWhateverTheUserChose) {
  fakes::FakePrinting& printer = platform.printer;
  printer.chosenInPageSetup = platform::Orientation::Landscape;
  printer.chosenInPrintDialog = platform::Orientation::Landscape;
  fakes::FakePicture demo("checkdemo", 565, 250);
  EXPECT_EQ(printcheck(sample(), false, demo), PrintOutcome::Printed);
  // Portrait is set after each dialog because either one can bring back landscape. Without the
  // second call, the choice made in the print dialog would reach the job.
  EXPECT_EQ(printer.calls, (Calls{"pageSetup", "orientation portrait", "printDialog",
                                  "orientation portrait", "begin", "end"}));
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Portrait);
  EXPECT_EQ(printer.pageCount(), 1);
  // The expected page comes from drawcheckpage itself, so this proves that printing draws through
  // it; the places themselves are held by the layout tests above.
  fakes::RecordingGraphics expected;
  drawcheckpage(expected, sample(), false, demo);
  EXPECT_EQ(printer.page(1), expected.calls);
}

TEST_F(CheckPrinting, TheInkSaverChoiceIsWrittenOnlyAfterAPrintThatChangedIt) {
  const struct {
    const char* what;
    bool stored, box, confirmSetup, confirmPrint, failAtEnd;
    PrintOutcome outcome;
    int writes;
    uint8_t byte19;
    const char* pagesettings;
    size_t messages;
  } cases[] = {
      {"changed box", false, true, true, true, false, PrintOutcome::Printed, 1, 1, "Letter;portrait", 0},
      {"unticked", true, false, true, true, false, PrintOutcome::Printed, 1, 0, "Letter;portrait", 0},
      {"unchanged box", true, true, true, true, false, PrintOutcome::Printed, 0, 1, "Letter;portrait", 0},
      {"print cancelled", false, true, true, false, false, PrintOutcome::NotPrinted, 0, 0, "Letter;portrait", 0},
      {"setup cancelled", false, true, false, true, false, PrintOutcome::NotPrinted, 0, 0, "\"\"", 0},
      {"job failed", false, true, true, true, true, PrintOutcome::NotPrinted, 0, 0, "Letter;portrait", 1},
  };
  for (const auto& c : cases) {
    // Each case starts from two quote characters, so another value can only come from this run.
    // Page settings are kept once the setup is confirmed, even if the print is then cancelled or
    // fails.
    CXM::pagesettingsstr = "\"\"";
    CXM::ps.setinksaver(c.stored);
    fakes::FakePrinting& printer = platform.printer;
    printer.confirmPageSetup = c.confirmSetup;
    printer.confirmPrint = c.confirmPrint;
    printer.failAtEnd = c.failAtEnd;
    printer.setupText = "Letter;portrait";
    fakes::FakePicture demo("checkdemo", 565, 250);
    platform.dialogs.messages.clear();
    platform.preferences.writes = 0;
    platform.preferences.works = false;  // a failed write changes nothing here
    std::vector<uint8_t> written;
    // Notes the stored byte at the moment of saving, which proves that the new choice is in the
    // preferences before they are written out.
    platform.preferences.onsave = [&] { written.push_back(CXM::ps.cbytes()[19]); };
    EXPECT_EQ(printcheck(sample(), c.box, demo), c.outcome) << c.what;
    EXPECT_EQ(platform.preferences.writes, c.writes) << c.what;
    EXPECT_EQ(CXM::ps.cbytes()[19], c.byte19) << c.what;
    if (c.writes) {
      EXPECT_EQ(written.front(), c.byte19) << c.what;
    }
    EXPECT_EQ(CXM::pagesettingsstr, c.pagesettings) << c.what;
    // A cancelled dialog stays silent; only the failed job brings up a message.
    EXPECT_EQ(platform.dialogs.messages.size(), c.messages) << c.what;
  }
}
