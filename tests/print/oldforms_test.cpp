// The older expense, income and mileage forms, and the forms dialog's table
// and preview.
#include <gtest/gtest.h>

#include "print/formchoices.h"
#include "print/oldforms.h"
#include "support/ledger_fixture.h"
#include "support/print_fakes.h"

namespace {

using Calls = std::vector<std::string>;
using platform::Orientation;

// Checks the older forms and the table behind the forms dialog by comparing recorded drawing calls
// with expected text. Some tests draw straight into the recorder g, which pins coordinates and the
// order of calls; others run a whole print job and read pages, orientation and job steps back from
// the fake printer. The later tests cover the row table that decides what prints, and the preview
// picture. Recordings accumulate in shared fakes, so a test that draws or prints more than once
// empties them in between.
class OldForms : public fixtures::LedgerTest {
 protected:
  // "y|text" of every text drawn.
  static Calls ys(const Calls& calls) {
    Calls out;
    for (const auto& c : calls) {
      // Skips lines, fonts and sizes, so indexes into the result count texts alone.
      if (c.rfind("text ", 0) != 0) continue;
      const size_t comma = c.find(','), bar = c.find('|');
      // Keeps 14 bytes, not characters: the title's 14th byte is the first of the three that
      // encode the trademark sign, hence the lone \xE2 expected below.
      out.push_back(c.substr(comma + 1, bar - comma - 1) + "|" + c.substr(bar + 1, 14));
    }
    return out;
  }
  fakes::RecordingGraphics g;
  // A reference to the fake belonging to the base fixture, so settings made here reach the print
  // code under test.
  fakes::FakePrinting& printer = platform.printer;
};

TEST_F(OldForms, AccountSectionsFollowTheTextMetrics) {
  g.ascent = 9;
  g.lineHeight = 12;
  CXM::drawinterimexpenseincomeform(g, 1, 0);
  Calls y = ys(g.calls);
  // Title, first heading, 50 accounts, second heading, 10 accounts, then the table's column
  // heading: 64 texts, the last at index 63.
  ASSERT_EQ(y.size(), 1u + 1u + 50u + 1u + 10u + 1u);
  EXPECT_EQ(y[0], "10|Vazoduzaz Ave\xE2");
  EXPECT_EQ(g.texts()[0], "Vazoduzaz Ave\u2122 Interim Expense Entry Form for (mo/yr): ______________");
  EXPECT_EQ(y[1], "34|DEDUCTIBLE EXP");
  // The number and dash take 6 of the 14 bytes kept, which leaves 8 for the account's name.
  EXPECT_EQ(y[2], "46|001 - " + CXM::mydf.acctnames(1).substr(0, 8));
  // The list steps by the line height: the 50th account stands at 46 + 49 x 12 = 634. The next
  // heading comes two steps lower, at 658, leaving a blank line.
  EXPECT_EQ(y[51].substr(0, 10), "634|050 - ");
  EXPECT_EQ(y[52], "658|NON-DEDUCTIBLE");
  EXPECT_EQ(y[53].substr(0, 10), "670|054 - ");
  EXPECT_EQ(y[62].substr(0, 10), "778|063 - ");  // below a Letter page's area: kept
  EXPECT_EQ(y[63], "56|Day   Comment ");

  // Emptied so that index 0 is the income form's title.
  g.calls.clear();
  CXM::drawinterimexpenseincomeform(g, 2, 0);
  y = ys(g.calls);
  EXPECT_EQ(g.texts()[0], "Vazoduzaz Ave\u2122 Interim Income Entry Form for (mo/yr): ______________");
  EXPECT_EQ(y[1], "34|TAXABLE INCOME");
  EXPECT_EQ(y[2].substr(0, 9), "46|068 - ");
  EXPECT_EQ(y[11].substr(0, 10), "154|077 - ");
  EXPECT_EQ(y[12], "178|NON-TAXABLE IN");
  EXPECT_EQ(y[13].substr(0, 10), "190|081 - ");
  EXPECT_EQ(y[22].substr(0, 10), "298|090 - ");
}

// The month argument 3 puts "March 2021" in the title, where 0 leaves a blank to fill in by hand.
TEST_F(OldForms, ExpenseFormTableGolden) {
  CXM::drawinterimexpenseincomeform(g, 1, 3);
  EXPECT_EQ(g.texts()[0], "Vazoduzaz Ave\u2122 Interim Expense Entry Form for (mo/yr): March 2021");
  Calls want = {"line 240,60,550,60", "line 550,60,550,685", "line 550,685,240,685",
                "line 240,685,240,60", "line 280,60,280,685", "line 400,60,400,685",
                "line 450,60,450,685", "line 490,60,490,685"};
  // 25 rules from 60 to 660; with the box's foot at 685 they make 25 rows of 25 points. The first
  // lies on the box's top edge and is still a call of its own.
  for (int y = 60; y <= 660; y += 25)
    want.push_back("line 240," + std::to_string(y) + ",550," + std::to_string(y));
  want.push_back("text 245,56|Day   Comment           PymtTyp Acct# Amount");
  // Only the end of the recording is compared, since the account list is drawn before the table.
  const Calls tail(g.calls.end() - long(want.size()), g.calls.end());
  EXPECT_EQ(tail, want);
  EXPECT_TRUE(g.callsStartingWith("font").empty());  // the job sets the font
}

TEST_F(OldForms, MileageFormGolden) {
  // A fractional ascent, though the coordinates expected below are all whole numbers.
  g.ascent = 9.6;
  CXM::drawinterimmileageform(g);
  Calls want = {"text 60,29|Vazoduzaz Ave\u2122 Interim Mileage Entry Form for Month/Year:______",
                "text 65,57|Date   Destination         Dist.   Date   Destination         Dist.",
                "line 60,60,564,60", "line 564,60,564,680", "line 564,680,60,680",
                "line 60,680,60,60"};
  // In drawing order, which the comparison depends on. 564 repeats the box's right edge, and 315
  // comes last, doubling the rule at 312 between the two halves.
  for (int x : {114, 258, 312, 366, 510, 564, 315})
    want.push_back("line " + std::to_string(x) + ",60," + std::to_string(x) + ",680");
  for (int i = 0; i <= 30; ++i)
    want.push_back("line 60," + std::to_string(80 + 20 * i) + ",564," + std::to_string(80 + 20 * i));
  // The subtotal boxes hang below the distance columns and are drawn with three sides, the table's
  // foot at 680 closing the top.
  for (const char* c : {"line 258,680,258,700", "line 258,700,312,700", "line 312,700,312,680",
                        "text 188,694|Subtotal:", "line 510,680,510,700", "line 510,700,564,700",
                        "line 564,700,564,680", "text 440,694|Subtotal:"})
    want.push_back(c);
  for (int d = 1; d <= 31; ++d) {
    char label[32];
    // Day d is written 6 points above the foot of its row: day 1 at 74 in the row from 60 to 80,
    // day 31 at 674 in the row ending at 680.
    std::snprintf(label, sizeof label, "text 43,%d|%02d", 54 + 20 * d, d);
    want.push_back(label);
  }
  EXPECT_EQ(g.calls, want);
}

TEST_F(OldForms, JobsArePortraitInCourierWithTheirPages) {
  struct Case {
    bool (*print)();
    int pages;
    const char* size;
  };
  const Case cases[] = {{CXM::printinterimexpenseform, 1, "size 11"},
                        {CXM::printinterimincomeform, 1, "size 11"},
                        {CXM::printfullyearexpenseincomeforms, 24, "size 11"},
                        {CXM::printinterimmileageform, 1, "size 12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    printer.graphics.calls.clear();
    printer.calls.clear();
    // The opposite of what the job must print, so a portrait result shows that the form's own
    // orientation prevails.
    printer.chosenInPageSetup = Orientation::Landscape;
    EXPECT_TRUE(c.print());
    EXPECT_EQ(printer.pageCount(), c.pages);
    EXPECT_EQ(printer.printedOrientation, Orientation::Portrait);
    EXPECT_EQ(printer.page(1)[0], "font Courier");
    EXPECT_EQ(printer.page(1)[1], c.size);
    EXPECT_EQ(printer.calls.back(), "end");
  }
  // The full year: expense then income of each month, in fiscal order.
  printer.graphics.calls.clear();
  // 6 starts the year in July, so this month counts from 0, unlike the form's month argument,
  // where 3 is March. The year then runs from July 2020 to June 2021, and its 12 months of two
  // forms fill 24 pages.
  CXM::mydf.setfiscalstartmonth(6);
  CXM::printfullyearexpenseincomeforms();
  EXPECT_EQ(printer.pageTexts(1)[0].substr(printer.pageTexts(1)[0].size() - 9), "July 2020");
  EXPECT_NE(printer.pageTexts(2)[0].find("Income"), std::string::npos);
  EXPECT_NE(printer.pageTexts(24)[0].find("Income Entry Form for (mo/yr): June 2021"),
            std::string::npos);
}

TEST_F(OldForms, TheMileageFormNeedsNoDocument) {
  CXM::docflag = 0;
  CXM::mydf = vz::BigDataFork();
  CXM::printinterimmileageform();
  EXPECT_EQ(printer.pageCount(), 1);
  // Title and column heading, two subtotals and 31 day numbers.
  EXPECT_EQ(printer.pageTexts(1).size(), 2u + 2u + 31u);
}

TEST(FormChoices, PrintNeedsADocumentOnlyForTheSheetAndTheYearBooks) {
  // One entry for each row of the table, in row order; a row added there needs one here, as the
  // loop runs to kFormChoiceCount.
  const bool needed[] = {false, false, true, true, false, false, true, true, true, true};
  for (int row = 0; row < CXM::kFormChoiceCount; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(CXM::formchoice(row)->docneeded, needed[row]);
    EXPECT_TRUE(CXM::isformprintable(row, true));
    EXPECT_EQ(CXM::isformprintable(row, false), !needed[row]);
  }
  // Rows just outside the table at either end give null, and isformprintable answers false for
  // such a row even with a document open.
  EXPECT_EQ(CXM::formchoice(-1), nullptr);
  EXPECT_EQ(CXM::formchoice(10), nullptr);
  EXPECT_FALSE(CXM::isformprintable(10, true));
  EXPECT_STREQ(CXM::formchoice(7)->caption,
               "VivuRoro - Accounts Sheet, Transaction and Mileage Forms (26 Portrait)");
}

// The module as after start-up with a document open, printing to the fake
// printer.
using FormChoicesPrinting = fixtures::LedgerTest;

TEST_F(FormChoicesPrinting, EachRowPrintsItsForm) {
  fakes::FakePrinting& printer = platform.printer;
  struct Case {
    int row, pages;
    Orientation orientation;
    const char* start;
  };
  // Page counts and orientations must agree with the captions the user sees, such as row 7's "26
  // Portrait".
  const Case cases[] = {
      {0, 1, Orientation::Portrait, "Vazoduzaz Ave\u2122 Interim Transactions"},
      {1, 1, Orientation::Landscape, "Vazoduzaz Ave\u2122 Interim Transactions"},
      {2, 1, Orientation::Portrait, "Vazoduzaz Ave\u2122 Account List"},
      {3, 1, Orientation::Landscape, "Vazoduzaz Ave\u2122 Account List"},
      {4, 1, Orientation::Portrait, "Vazoduzaz Ave\u2122 Interim Mileage"},
      {5, 1, Orientation::Landscape, "Vazoduzaz Ave\u2122 Interim Mileage"},
      {6, 14, Orientation::Portrait, "An Interim"},
      {7, 26, Orientation::Portrait, "An Interim"},
      {8, 14, Orientation::Landscape, "An Interim"},
      {9, 26, Orientation::Landscape, "An Interim"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    printer.graphics.calls.clear();
    CXM::printformchoice(c.row);
    EXPECT_EQ(printer.pageCount(), c.pages);
    EXPECT_EQ(printer.printedOrientation, c.orientation);
    // Matches only at the start of the page's first text, so the rest of the title is left open.
    EXPECT_EQ(printer.pageTexts(1)[0].rfind(c.start, 0), 0u);
  }
  // A row past the end must start no job, which the unchanged counter shows.
  const int jobs = printer.jobs;
  CXM::printformchoice(10);
  EXPECT_EQ(printer.jobs, jobs);
}

TEST(FormChoices, PreviewCentresALowPictureAndCutsATallOne) {
  fakes::RecordingGraphics g;
  fakes::FakePicture backdrop("formdemo_gray", 400, 520), low("low", 300, 400),
      tall("tall", 420, 500), wide("wide", 400, 100);
  // The low picture is centred both ways: (387 - 300) / 2 = 43.5 and (500 - 400) / 2 = 50. The
  // frame is drawn last, over the picture.
  CXM::drawformpreview(g, backdrop, low, 387, 500);
  EXPECT_EQ(g.calls, (Calls{"picturePart formdemo_gray 0,0 from 0,0,387,500",
                            "picture low 43.5,50", "drawRect 0,0,387,500"}));
  g.calls.clear();
  // A picture exactly as high as the box already counts as tall: it is cut from its top left
  // corner instead of centred.
  CXM::drawformpreview(g, backdrop, tall, 387, 500);
  EXPECT_EQ(g.calls[1], "picturePart tall 0,0 from 0,0,387,500");
  g.calls.clear();
  // Height alone decides. This one is wider than the box but low, so it is centred and overhangs
  // by 6.5 on either side.
  CXM::drawformpreview(g, backdrop, wide, 387, 500);
  EXPECT_EQ(g.calls[1], "picture wide -6.5,200");
}

}  // namespace
