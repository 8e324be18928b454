// The monthly listing on paper: page geometry, page breaks, Print All.
#include <gtest/gtest.h>

#include "ledger/monthlylist.h"
#include "ledger/textline.h"
#include "print/monthlylisting.h"
#include "print/printjob.h"
#include "support/ledger_fixture.h"
#include "support/print_fakes.h"

namespace {

using Calls = std::vector<std::string>;
using platform::Dialogs;

// Prints monthly listings to a fake printer and reads the recorded pages back as text positions
// and words. Entries go into the global document, the month shown is held in CXM::period and
// CXM::numentries, and the print functions work from these. Tests of a single month set the entry
// count by hand, while Print All is checked for walking through the year and then showing the
// earlier month again. The text height and paper size set on the fake decide where pages break.
class MonthlyListing : public fixtures::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::mydf.setcompname("Blue Harbor Bakery");
    printer.graphics.lineHeight = 12;
  }

  static void fill(int64_t month, int64_t count) {
    // Days run from 1 to 28 and then start over, so they exist in any month, February included.
    // The numbered comments and rising amounts keep the lines distinct. The count of the month
    // shown is not updated here.
    for (int64_t i = 0; i < count; ++i)
      addentry(month, {.day = 1 + i % 28, .amount = 100 * (i + 1), .comment = "item " + std::to_string(i)});
  }

  // The y of every text of page n, with the text's first characters.
  std::vector<std::pair<int, std::string>> rows(int n) const {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& c : printer.page(n)) {
      // Font and size calls have no coordinates or bar to split on, so they must be passed over.
      if (c.rfind("text ", 0) != 0) continue;
      const size_t comma = c.find(','), bar = c.find('|');
      // stoi drops any fraction of y, and the words are cut to 12 characters.
      out.emplace_back(std::stoi(c.substr(comma + 1, bar - comma - 1)), c.substr(bar + 1, 12));
    }
    return out;
  }
  std::vector<int> ys(int n) const {
    std::vector<int> out;
    for (const auto& r : rows(n)) out.push_back(r.first);
    return out;
  }

  fakes::FakePrinting& printer = platform.printer;
};

TEST_F(MonthlyListing, TitleNamesCompanyYearMonthAndPage) {
  CXM::mydf.setfiscalstartmonth(0);
  CXM::period = 3;
  EXPECT_EQ(CXM::monthlylisttitle(3, 2),
            "Blue Harbor Bakery 2021 - Monthly Listing: March 2021 - Page#:2");
  // The blank after the company name stays even when the name is empty.
  CXM::mydf.setcompname("");
  EXPECT_EQ(CXM::monthlylisttitle(1, 1), " 2021 - Monthly Listing: January 2021 - Page#:1");
}

TEST_F(MonthlyListing, PrintsTheMonthShownInLandscapeInTheListFontWithHeadingAndLines) {
  CXM::ps.setFixedWidthFontName("Courier");
  CXM::ps.setmonthlylistprintsize(8);
  CXM::mydf.setthetax1name("GST");
  CXM::mydf.setthetax2name("VA");
  fill(1, 2);
  CXM::numentries = 2;
  // The opposite of the expected result: the listing is landscape whatever the page setup says.
  printer.chosenInPageSetup = platform::Orientation::Portrait;
  CXM::printthemonthlylist();
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Landscape);
  ASSERT_EQ(printer.pageCount(), 1);
  const Calls page = printer.page(1);
  EXPECT_EQ(page[0], "font Courier");
  EXPECT_EQ(page[1], "size 8");
  const Calls texts = printer.pageTexts(1);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "Blue Harbor Bakery 2021 - Monthly Listing: January 2021 - Page#:1");
  EXPECT_EQ(texts[1].size(), 146u);
  EXPECT_EQ(texts[1].substr(texts[1].size() - 22), "GST:T1           VA:T2");
  EXPECT_EQ(texts[2], CXM::getstufftextline(CXM::mydf, 1, 0, false, true, false));
  EXPECT_EQ(texts[3], CXM::getstufftextline(CXM::mydf, 1, 1, false, true, false));
  // The title and the heading each take two text heights, 24, and entries take one, 12.
  EXPECT_EQ(ys(1), (std::vector<int>{50, 74, 98, 110}));
  for (const auto& c : printer.graphics.callsStartingWith("text ")) EXPECT_EQ(c.substr(5, 2), "5,");
}

// Where the entries of one month go: (height, line) -> y of title, heading,
// entries on page 1, and what opens page 2.
TEST_F(MonthlyListing, PageBreaksFollowTheTextHeightAndThePageHeight) {
  struct Case {
    const char* what;
    double line, pageheight;
    int entries;
    int pages;
    std::vector<int> firstys;  // title, heading, first entries of page 1
    int lasty;                 // last entry of page 1
    int onpage1;
  };
  const Case cases[] = {
      {"text height 12", 12, 576, 40, 2, {50, 74, 98, 110, 122}, 554, 39},
      {"text height 9.5: steps of whole points, none shorter", 9.5, 576, 3, 1, {50, 70, 90, 100, 110}, 110, 3},
      {"y + height equal to the page height breaks", 12, 566, 39, 2, {50, 74, 98}, 542, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new document for each case, or the entries of the case before would be added to.
    fixtures::openblankdocument(2021, 0);
    CXM::mydf.setcompname("Blue Harbor Bakery");
    fill(1, c.entries);
    CXM::numentries = c.entries;
    printer.graphics.calls.clear();
    printer.graphics.lineHeight = c.line;
    // The page is landscape, so the paper's portrait width is its height.
    printer.portraitWidth = c.pageheight;
    CXM::printthemonthlylist();
    ASSERT_EQ(printer.pageCount(), c.pages);
    const auto y1 = ys(1);
    ASSERT_GE(y1.size(), c.firstys.size());
    EXPECT_EQ(std::vector<int>(y1.begin(), y1.begin() + long(c.firstys.size())), c.firstys);
    EXPECT_EQ(y1.back(), c.lasty);
    // The title and heading are not entries.
    EXPECT_EQ(int(y1.size()) - 2, c.onpage1);
    if (c.pages == 2) {
      const auto r2 = rows(2);
      ASSERT_EQ(r2.size(), 3u);
      EXPECT_EQ(printer.pageTexts(2)[0].substr(printer.pageTexts(2)[0].size() - 7), "Page#:2");
      EXPECT_EQ(r2[0].first, 50);
      EXPECT_EQ(r2[1].first, 74);
      EXPECT_EQ(r2[2].first, 98);
      // Entries count from 0, so the number on page 1 is also the index of the first one on page
      // 2. None is lost or repeated at the break.
      EXPECT_EQ(printer.pageTexts(2)[2],
                CXM::getstufftextline(CXM::mydf, 1, c.onpage1, false, true, false));
    }
  }
}

TEST_F(MonthlyListing, PrintAllStartsEveryMonthOnAPageWithPageNumbersRunningOn) {
  fill(1, 3);
  fill(2, 3);
  fill(3, 60);
  CXM::period = 7;
  // Shows month 7 before the job, so that the final checks can tell whether it comes back.
  CXM::doperiodchange(false);
  platform.dialogs.answers = {Dialogs::Answer::Yes};
  printer.portraitWidth = 576;  // room for 39 lines
  CXM::printallthemonths();

  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0],
            "You are about to Print (or Preview as a PDF) a list of all transactions in every "
            "month of your fiscal year.\r\rThis is typically performed once, at the end of the "
            "year, so that you may have a permanent record of all of your transactions for the "
            "year.\r\rDo you wish to continue?");
  // One page for each of 12 months, and a second for March, whose 60 entries split into 39 and 21.
  // Later months are therefore one page number ahead of their month.
  ASSERT_EQ(printer.pageCount(), 13);
  EXPECT_EQ(printer.calls.back(), "end");  // no blank page after month 12
  const std::vector<std::pair<int, std::string>> want = {
      {1, "January 2021 - Page#:1"}, {2, "February 2021 - Page#:2"},
      {3, "March 2021 - Page#:3"},   {4, "March 2021 - Page#:4"},
      {5, "April 2021 - Page#:5"},   {13, "December 2021 - Page#:13"}};
  for (const auto& [page, title] : want) {
    const std::string t = printer.pageTexts(page)[0];
    EXPECT_EQ(t.substr(t.size() - title.size()), title);
  }
  EXPECT_EQ(printer.pageTexts(3).size(), 2u + 39u);
  EXPECT_EQ(printer.pageTexts(4).size(), 2u + 21u);
  EXPECT_EQ(printer.pageTexts(5).size(), 2u);  // title and heading only
  // The month shown before is shown again, nothing selected.
  EXPECT_EQ(CXM::period, 7);
  EXPECT_EQ(platform.monthly.selectedRow(), -1);
}

// A listing measures the ink of its text once a size, not once a line: a
// year of ten times the entries, on ten times the pages, measures as often.
TEST_F(MonthlyListing, PrintAllMeasuresTheInkOfItsLinesOnceASizeNotOnceALine) {
  auto measured = [&](int64_t entries) {
    fixtures::resetstate();
    fixtures::openblankdocument(2021, 0);
    for (int64_t m = 1; m <= 12; ++m) fill(m, entries);
    // Text may be measured on either the printing or the measuring graphics, so both counters
    // start at 0 and are added up.
    printer.graphics.inkMeasured = printer.measuringGraphics.inkMeasured = 0;
    platform.dialogs.answers = {Dialogs::Answer::Yes};
    const int pages = printer.pageCount();
    CXM::printallthemonths();
    // Guards the comparison below: two jobs that printed nothing would measure equally often too.
    EXPECT_GT(printer.pageCount(), pages);
    return printer.graphics.inkMeasured + printer.measuringGraphics.inkMeasured;
  };
  const int few = measured(30);
  EXPECT_EQ(measured(300), few);
}

TEST_F(MonthlyListing, PrintAllPutsTheMonthBackOnEveryPathOnceThePrintDialogRan) {
  fill(2, 5);
  struct Case {
    const char* what;
    Dialogs::Answer answer;
    bool setup, print, fails;
    int shownbefore;  // doperiodchange calls seen as title changes
    bool printdialog;
  };
  const Case cases[] = {
      {"No to the question", Dialogs::Answer::No, true, true, false, 0, false},
      {"page setup cancelled", Dialogs::Answer::Yes, false, true, false, 0, false},
      {"print dialog cancelled", Dialogs::Answer::Yes, true, false, false, 1, true},
      {"failed while printing", Dialogs::Answer::Yes, true, true, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CXM::period = 2;
    CXM::doperiodchange(false);
    // The selected row serves as a marker: showing a month anew resets it to -1, so a 3 afterwards
    // means the list was left alone.
    platform.monthly.setSelectedRow(3);
    printer.calls.clear();
    platform.dialogs.answers = {c.answer};
    platform.dialogs.messages.clear();
    printer.confirmPageSetup = c.setup;
    printer.confirmPrint = c.print;
    // Failing at page 2 stops the job partway through the year. 0 means no failure.
    printer.failAtPage = c.fails ? 2 : 0;
    CXM::printallthemonths();
    EXPECT_EQ(CXM::period, 2);
    // Month 2 holds five entries and the others none, so a count left over from another month
    // would show.
    EXPECT_EQ(CXM::numentries, 5);
    // Put back means shown anew: the selection is gone.
    EXPECT_EQ(platform.monthly.selectedRow(), c.printdialog ? -1 : 3);
    // Answering No must keep the printer out of it altogether, while a cancelled page setup has
    // already called on it.
    EXPECT_EQ(printer.calls.empty(), c.answer != Dialogs::Answer::Yes);
    EXPECT_EQ(platform.dialogs.messages.size(), c.fails ? 1u : 0u);
  }
}

}  // namespace
