// The blank forms: titles, geometry, the account sections and the year book.
#include <gtest/gtest.h>

#include <algorithm>

#include "print/forms.h"
#include "document/textmoney.h"
#include "print/oldforms.h"
#include "support/ledger_fixture.h"
#include "support/print_fakes.h"

namespace {

using Calls = std::vector<std::string>;
using platform::Orientation;

// Draws blank forms into a recording graphics that keeps one string per call, such as "text
// x,y|words" or "line x1,y1,x2,y2", and compares those strings with the expected layout. Form
// functions called directly draw into g, while whole print jobs go through the fake printer, whose
// recorded pages are read back by number starting at 1. The document settings are global, so a
// test sets the fiscal start month or company name before it draws. Recorders keep adding calls,
// so a test that draws again clears them first, or index 0 would still show the earlier drawing.
class Forms : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the company name is then written into the global
    // document. Tests that need a blank name overwrite it themselves.
    LedgerTest::SetUp();
    CXM::mydf.setcompname("Blue Harbor Bakery");
  }

  // The texts drawn whose text starts with `prefix`, as "y|text".
  static Calls at(const fakes::RecordingGraphics& g, const std::string& prefix = "") {
    Calls out;
    for (const auto& c : g.callsStartingWith("text ")) {
      // The first comma and the first bar belong to the coordinates, so commas or bars inside the
      // drawn words do no harm. "text 35,10|Day" becomes "10|Day": x is dropped, and an empty
      // prefix matches any text.
      const size_t comma = c.find(','), bar = c.find('|');
      if (c.compare(bar + 1, prefix.size(), prefix) == 0)
        out.push_back(c.substr(comma + 1, bar - comma - 1) + "|" + c.substr(bar + 1));
    }
    return out;
  }
  static int count(const Calls& calls, const std::string& prefix) {
    // rfind with position 0 can match only at the start, so this is a starts-with test and not a
    // search.
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }

  fakes::RecordingGraphics g;
  // A reference, so dialog answers set here reach the print functions through the platform.
  fakes::FakePrinting& printer = platform.printer;
};

TEST_F(Forms, TitlesNameTheMonthOrLeaveItBlank) {
  // The start month counts from 0 while the form's month counts from 1 within the fiscal year.
  // With start 6, month 1 is July 2020 and month 5 is November 2020.
  CXM::mydf.setfiscalstartmonth(6);  // July to June, ending in 2021
  struct Case {
    int64_t month;
    const char* ending;
  };
  // Month 0 leaves a blank to fill in by hand. Months outside 1 to 12, here 13 and -1, end the
  // title at "for" with no date and must not throw.
  for (const Case& c : {Case{0, "for (mo/yr): ______________"}, Case{5, "for: November 2020"},
                        Case{1, "for: July 2020"}, Case{13, "for"}, Case{-1, "for"}}) {
    SCOPED_TRACE(c.month);
    g.calls.clear();
    CXM::drawinnertransactionform(g, c.month, false);
    const std::string t = g.texts()[0];
    EXPECT_EQ(t.rfind("Vazoduzaz Ave\u2122 Interim Transactions Entry Form ", 0), 0u) << t;
    EXPECT_EQ(t.substr(t.size() - std::string(c.ending).size()), c.ending);
    // Four frame sides, four column rules and 25 row rules, whatever the month.
    EXPECT_EQ(g.callsStartingWith("line ").size(), 4u + 4u + 25u);
  }
  g.calls.clear();
  CXM::drawinnermileageform(g, 0, false);
  EXPECT_EQ(g.texts()[0],
            "Vazoduzaz Ave\u2122 Interim Mileage Entry Form for (mo/yr): ______________");
}

TEST_F(Forms, TransactionFormPortraitGolden) {
  g.ascent = 9;
  CXM::drawinnertransactionform(g, 0, false);
  Calls want = {"font Courier", "size 11",
                "text 35,10|Vazoduzaz Ave\u2122 Interim Transactions Entry Form for (mo/yr): "
                "______________",
                "line 40,60,550,60", "line 550,60,550,685", "line 550,685,40,685",
                "line 40,685,40,60", "line 80,60,80,685", "line 375,60,375,685",
                "line 450,60,450,685", "line 490,60,490,685"};
  // The rows are 25 high. The first rule at 60 repeats the top of the frame, and the last at 660
  // leaves the 25th row to be closed by the frame's bottom at 685.
  for (int y = 60; y <= 660; y += 25) want.push_back("line 40," + std::to_string(y) + ",550," + std::to_string(y));
  want.push_back("text 45,56|Day   Comment                                     PaymentType Acct# Amount");
  EXPECT_EQ(g.calls, want);
}

TEST_F(Forms, TransactionFormLandscapeHasSevenColumnsAndTwentyRows) {
  CXM::drawinnertransactionform(g, 0, true);
  const Calls lines = g.callsStartingWith("line ");
  // Six rules split the width into seven columns. The height from 45 to 545 holds 20 rows of 25,
  // so the last rule lies at 520, one row above the bottom.
  ASSERT_EQ(lines.size(), 4u + 6u + 20u);
  EXPECT_EQ(lines[0], "line 40,45,720,45");
  EXPECT_EQ(lines[1], "line 720,45,720,545");
  EXPECT_EQ(lines[4], "line 80,45,80,545");
  EXPECT_EQ(lines[9], "line 680,45,680,545");
  EXPECT_EQ(lines.back(), "line 40,520,720,520");
  const std::string heading = g.texts().back();
  EXPECT_EQ(heading.size(), 102u);
  EXPECT_EQ(g.callsStartingWith("text ").back().substr(0, 11), "text 45,41|");
  // The captions are placed by character offset within one fixed-pitch string, so a shifted blank
  // would move a caption off its column. TAX#2 starts at 97 and ends the string at 102.
  for (auto [pos, caption] : {std::pair{0, "Day"}, {6, "Comment"}, {64, "PaymentType"},
                              {76, "Acct#"}, {82, "Amount"}, {91, "TAX#1"}, {97, "TAX#2"}})
    EXPECT_EQ(heading.compare(size_t(pos), std::string(caption).size(), caption), 0) << caption;
}

TEST_F(Forms, MileageFormPortraitGolden) {
  g.ascent = 10;
  CXM::drawinnermileageform(g, 0, false);
  Calls want = {"font Courier", "size 12",
                "text 60,30|Vazoduzaz Ave\u2122 Interim Mileage Entry Form for (mo/yr): "
                "______________",
                "text 65,57|Destination, Comments, etc.    Business  Charitable  Medical",
                "line 60,60,517,60", "line 517,60,517,680", "line 517,680,60,680",
                "line 60,680,60,60", "line 280,60,280,680", "line 359,60,359,680",
                "line 438,60,438,680"};
  // 31 rules, one under each day's row. The one at 680 falls on the bottom of the frame.
  for (int y = 80; y <= 680; y += 20) want.push_back("line 60," + std::to_string(y) + ",517," + std::to_string(y));
  // The subtotal boxes hang below the frame, from 680 to 700, under the three amount columns only.
  for (int x : {280, 359, 438, 517}) want.push_back("line " + std::to_string(x) + ",680," + std::to_string(x) + ",700");
  want.push_back("line 280,700,517,700");
  want.push_back("text 200,694|Subtotals:");
  // With month 0 there is no calendar to consult, so all 31 rows are numbered. Day 1 sits at 74,
  // inside the row from 60 to 80.
  for (int d = 1; d <= 31; ++d) {
    char label[32];
    std::snprintf(label, sizeof label, "text 43,%d|%02d", 54 + 20 * d, d);
    want.push_back(label);
  }
  EXPECT_EQ(g.calls, want);
}

TEST_F(Forms, MileageFormLabelsTheMonthsDaysOnAlwaysThirtyOneRows) {
  struct Case {
    int64_t year, startmonth, month;
    bool landscape;
    const char* last;
    int labels;
  };
  const Case cases[] = {
      {2021, 0, 2, false, "text 43,614|28", 28},  // February of a common year
      {2020, 0, 2, false, "text 43,634|29", 29},  // leap year
      {2021, 0, 4, true, "text 43,508|30", 30},   // April, landscape rows
      {2021, 6, 1, false, "text 43,674|31", 31},  // July 2020
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    CXM::mydf.setfiscalyear(c.year);
    CXM::mydf.setfiscalstartmonth(c.startmonth);
    g.calls.clear();
    CXM::drawinnermileageform(g, c.month, c.landscape);
    // The day labels are drawn last, so the final text is the month's last day.
    EXPECT_EQ(g.callsStartingWith("text ").back(), c.last);
    // The three texts taken off are the title, the heading and "Subtotals:".
    EXPECT_EQ(int(g.texts().size()) - 3, c.labels);
    // The same 43 lines for 28, 29, 30 or 31 days: a short month leaves its last rows unlabelled.
    EXPECT_EQ(g.callsStartingWith("line ").size(), 4u + 3u + 31u + 4u + 1u);
  }
  // Reads what the last case drew, since the calls are cleared at the start of a round and not at
  // its end.
  EXPECT_EQ(at(g, "Vazoduzaz")[0].substr(0, 3), "29|");  // 20 + ascent 9.6
  g.calls.clear();
  CXM::drawinnermileageform(g, 0, true);
  EXPECT_EQ(at(g, "Subtotals:"), Calls{"538|Subtotals:"});
  EXPECT_EQ(g.callsStartingWith("line ")[0], "line 60,60,717,60");
  EXPECT_EQ(g.texts()[1].size(), 87u);
}

TEST_F(Forms, AccountSectionsStepByTruncatedTextHeights) {
  // An account without a name must still get its row, as "063 - ".
  CXM::mydf.setacctnames(63, "");
  g.lineHeight = 13.6;
  int64_t y = 100;
  CXM::doformacctrange(g, 61, 63, y, 300, "NON-DEDUCTIBLE EXPENSE ACCOUNTS");
  // A row steps by 13.6 cut to 13, giving 113, 126 and 139. The gap after the section is twice the
  // height, 27.2 cut to 27, and not 2 x 13. The function moves y on for the next section.
  EXPECT_EQ(y, 166);  // 139 + 27
  CXM::doformacctrange(g, 5, 4, y, 300, "EMPTY");
  // A range whose end lies before its start still draws its heading and takes the gap: 166 + 27.
  EXPECT_EQ(y, 193);
  EXPECT_EQ(at(g), (Calls{"100|NON-DEDUCTIBLE EXPENSE ACCOUNTS",
                          "113|061 - " + CXM::domydef(CXM::mydf.acctnames(61)),
                          "126|062 - " + CXM::domydef(CXM::mydf.acctnames(62)), "139|063 - ",
                          "166|EMPTY"}));
  // A range running too far throws instead of being cut short silently.
  EXPECT_THROW(CXM::doformacctrange(g, 107, 108, y, 0, "beyond"), std::out_of_range);
}

TEST_F(Forms, AccountListSheetTitleAndColumns) {
  CXM::mydf.setcompname("");
  g.ascent = 9.6;
  g.lineHeight = 12;
  CXM::drawinneraccountlist(g, false);
  const Calls texts = at(g);
  // Its baseline 10 would put the top of the "™" (0.84 x 12 above it) past
  // the page's top: 11.
  EXPECT_EQ(texts[0], "11|Vazoduzaz Ave\u2122 Account List Cheat Sheet: 2021: ");
  EXPECT_EQ(texts[1], "34|DEDUCTIBLE EXPENSE ACCOUNTS");
  // The title, one heading and 50 deductible accounts share the left edge at x 35.
  EXPECT_EQ(count(g.callsStartingWith("text 35,"), "text 35,"), 1 + 1 + 50);
  EXPECT_EQ(at(g, "NON-DEDUCTIBLE")[0], "34|NON-DEDUCTIBLE EXPENSE ACCOUNTS");
  EXPECT_EQ(at(g, "TAXABLE")[0], "178|TAXABLE INCOME ACCOUNTS");  // 34 + 10 x 12 + 24
  // Ten taxable accounts further down: 178 + 10 x 12 + 24. The prefix must match at the start, so
  // "TAXABLE" above did not pick up this heading.
  EXPECT_EQ(at(g, "NON-TAXABLE")[0], "322|NON-TAXABLE INCOME ACCOUNTS");
  EXPECT_EQ(g.calls[0], "font Courier");
  EXPECT_EQ(g.calls[1], "size 12");

  g.calls.clear();
  g.ascent = 8.8;
  CXM::drawinneraccountlist(g, true);
  EXPECT_EQ(g.calls[1], "size 11");
  EXPECT_EQ(at(g, "Vazoduzaz")[0].substr(0, 3), "27|");
  const Calls deductible = g.callsStartingWith("text ");
  // In landscape the 50 accounts are split over two columns, at x 35 and x 250, and the heading is
  // repeated above both.
  EXPECT_EQ(std::count(deductible.begin(), deductible.end(), "text 35,51|DEDUCTIBLE EXPENSE ACCOUNTS"), 1);
  EXPECT_EQ(std::count(deductible.begin(), deductible.end(), "text 250,51|DEDUCTIBLE EXPENSE ACCOUNTS"), 1);
  // Account 26 stands one line below the heading at 51, so it opens the second column.
  EXPECT_EQ(at(g, "026 - ")[0].substr(0, 3), "63|");
  EXPECT_EQ(at(g, "NON-DEDUCTIBLE")[0], "51|NON-DEDUCTIBLE EXPENSE ACCOUNTS");
}

TEST_F(Forms, CoverPageCentresFourLinesOnThePageWidth) {
  CXM::mydf.setfiscalstartmonth(6);
  g.surfaceWidth = 576.7;
  g.ascent = 12.8;
  g.lineHeight = 18.1;
  CXM::drawinnercoverpage(g, false);
  // Fixed pitch 0.6 x 16 = 9.6 a character, centred on 576.
  auto x = [](const std::string& t) {
    // textlength is used because size() would count the three UTF-8 bytes of "™" and push the
    // expected x to the left.
    return (576 - 9.6 * double(CXM::textlength(t))) / 2;
  };
  const Calls texts = g.texts();
  ASSERT_EQ(texts, (Calls{"An Interim Vazoduzaz Ave\u2122 VivuRoro for:", "Blue Harbor Bakery",
                          "Fiscal Year: 2021", "July 2020 to June 2021"}));
  EXPECT_EQ(at(g)[0].substr(0, 4), "129|");  // 10 x 12.8 + 1
  // The lines are two text heights apart, 2 x 18.1, which gives 165, 201 and 237 in whole points.
  EXPECT_EQ(at(g)[1].substr(0, 4), "165|");  // + 36.2
  EXPECT_EQ(at(g)[3].substr(0, 4), "237|");
  char first[64];
  std::snprintf(first, sizeof first, "text %g,129|", x(texts[0]));
  EXPECT_EQ(g.callsStartingWith("text ")[0].substr(0, std::string(first).size()), first);

  g.calls.clear();
  CXM::mydf.setcompname("");
  CXM::drawinnercoverpage(g, true);
  EXPECT_EQ(at(g)[2].substr(0, 4), "201|");  // the empty line keeps its step
}

TEST_F(Forms, YearBookPagesInOrder) {
  struct Case {
    bool landscape, mileage;
    int pages;
  };
  // A cover and an account list, then 12 transaction forms make 14 pages. Twelve mileage forms
  // more make 26.
  for (const Case& c : {Case{false, false, 14}, Case{false, true, 26}, Case{true, false, 14},
                        Case{true, true, 26}}) {
    SCOPED_TRACE(c.pages);
    printer.graphics.calls.clear();
    printer.calls.clear();
    // The dialog is set to the opposite orientation, to prove that the argument wins over it.
    printer.chosenInPageSetup = c.landscape ? Orientation::Portrait : Orientation::Landscape;
    EXPECT_TRUE(CXM::printthefullyearforms(c.landscape, c.mileage));
    ASSERT_EQ(printer.pageCount(), c.pages);
    EXPECT_EQ(printer.printedOrientation, c.landscape ? Orientation::Landscape : Orientation::Portrait);
    EXPECT_EQ(printer.pageTexts(1)[0], "An Interim Vazoduzaz Ave\u2122 VivuRoro for:");
    // 42 counts bytes: the 40 characters include "™", which takes three.
    EXPECT_EQ(printer.pageTexts(2)[0].substr(0, 42), "Vazoduzaz Ave\u2122 Account List Cheat Sheet:");
    for (int m = 1; m <= 12; ++m) {
      // With mileage, month m fills pages 2m + 1 and 2m + 2, so month 12 ends on page 26. Without
      // it, month m is on page m + 2.
      const int transaction = c.mileage ? 2 * m + 1 : m + 2;
      EXPECT_EQ(printer.pageTexts(transaction)[0],
                "Vazoduzaz Ave\u2122 Interim Transactions Entry Form for: " + CXM::getdstr(m));
      if (c.mileage) {
        EXPECT_EQ(printer.pageTexts(transaction + 1)[0],
                  "Vazoduzaz Ave\u2122 Interim Mileage Entry Form for: " + CXM::getdstr(m));
      }
    }
    EXPECT_EQ(printer.calls.back(), "end");
  }
}

TEST_F(Forms, SingleFormJobsTakeTheirOwnOrientationAndTheBlankMonth) {
  struct Case {
    bool (*print)(bool);
    bool landscape;
    const char* start;
  };
  const Case cases[] = {
      {CXM::printthetransactionform, true, "Vazoduzaz Ave\u2122 Interim Transactions"},
      {CXM::printthetransactionform, false, "Vazoduzaz Ave\u2122 Interim Transactions"},
      {CXM::printtheaccountlistform, true, "Vazoduzaz Ave\u2122 Account List"},
      {CXM::printthemileageentryform, false, "Vazoduzaz Ave\u2122 Interim Mileage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    printer.graphics.calls.clear();
    // Again the opposite of what is asked for, this time in the print dialog, since these jobs
    // must keep their own orientation.
    printer.chosenInPrintDialog = c.landscape ? Orientation::Portrait : Orientation::Landscape;
    EXPECT_TRUE(c.print(c.landscape));
    ASSERT_EQ(printer.pageCount(), 1);
    EXPECT_EQ(printer.printedOrientation, c.landscape ? Orientation::Landscape : Orientation::Portrait);
    EXPECT_EQ(printer.pageTexts(1)[0].rfind(c.start, 0), 0u);
  }
  printer.graphics.calls.clear();
  printer.confirmPrint = false;
  // Cancelling the print dialog still returns true and shows no message, so true does not mean
  // that a page was printed.
  EXPECT_TRUE(CXM::printthetransactionform(false));
  EXPECT_EQ(printer.pageCount(), 0);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

}  // namespace
