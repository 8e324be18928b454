// Report lines, title lines, the text files and the printout.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "document/filetypes.h"
#include "ledger/savetextfile.h"
#include "document/textmoney.h"
#include "search/reportlines.h"
#include "search/reportprint.h"
#include "search_fixture.h"
#include "print/printjob.h"
#include "support/temp_dir.h"

namespace {

using CXM::getreportstring;
using CXM::kFixedWidth;
using CXM::kTabDelimited;

// Follows a search of a small document into its report lines, title lines, text files and printed
// pages. The search gives a report in which indexes below numfound are entries and the index equal
// to numfound is the total row. Line and heading functions take that report together with the
// document, and the file and print functions assemble their output from those lines. Date format
// and gross setting are applied when a line is made, so tests change them without searching again.
// Expected positions and page counts rest on the two entries put in by the constructor.
class ReportLinesTest : public SearchTest {
 protected:
  ReportLinesTest() {
    // Amounts are in cents: -123456 prints as -1,234.56, and the two taxes as 0.50 and 0.25.
    put(3, 0, 5, 1, "Fuel", "VISA", 7, -123456, 50, 25);
    put(3, 1, 6, 2, std::string(50, 'c'), "cash", 68, 1000);
  }
  // Dereferences the result at once, so it suits only criteria that yield a report. A search that
  // finds nothing still does.
  CXM::SearchReport search(CXM::SearchCriteria c = {}) { return *CXM::searchdocument(df, c); }
};

TEST_F(ReportLinesTest, FixedWidthLinesStandUnderTheirHeadings) {
  const auto r = search();
  const std::string heading = CXM::reportheading(df, false);
  const std::string shrunk = CXM::reportheading(df, true);
  EXPECT_EQ(heading.size(), 151u);
  // Shrinking narrows only the comment column, from 50 to 23 characters: 151 - 27 = 124.
  EXPECT_EQ(shrunk.size(), 124u);
  EXPECT_EQ(heading.substr(129, 6), "GST:T1");
  EXPECT_EQ(heading.substr(145, 6), "PST:T2");
  EXPECT_EQ(std::string(CXM::kReportDashes).size(), 151u);

  const std::string line = getreportstring(r, 0, kFixedWidth, false, df);
  // The comment fills columns 10 to 59, the account number starts at 74 and its name at 79. The
  // three money columns end at 118, 134 and 150.
  EXPECT_EQ(line,
            "03/05/21  Fuel" + std::string(46, ' ') + "        VISA  007  DE-Office" +
                std::string(15, ' ') + "       -1,234.56            0.50            0.25");
  const std::string small = getreportstring(r, 0, kFixedWidth, true, df);
  EXPECT_EQ(small.size(), 124u);
  // A shrunk comment is 21 characters and two dots. The dots follow a short text as well, since
  // the padded column is what gets cut.
  EXPECT_EQ(small.substr(10, 23), "Fuel" + std::string(17, ' ') + "..");
  EXPECT_EQ(getreportstring(r, 1, kFixedWidth, true, df).substr(10, 23), std::string(21, 'c') + "..");
  // Each right-aligned column ends under the end of its caption.
  for (const std::string& l : {line, getreportstring(r, 2, kFixedWidth, false, df)}) {
    ASSERT_EQ(l.size(), 151u);
    // Both lines happen to end their amount in 6, -1,234.56 and 1,244.56, so one check serves the
    // entry and the total row.
    EXPECT_EQ(l[118], '6');  // amount column ends where "AMOUNT" ends
    EXPECT_NE(l[150], ' ');
  }
}

TEST_F(ReportLinesTest, TotalRowDateOrderAndGrossAmounts) {
  const auto r = search();
  // The total subtracts the type 1 entry and adds the type 2 entry: 10.00 - (-1,234.56) =
  // 1,244.56. The taxes turn negative the same way. The label is padded to 102, and three spaces
  // bring the amount to column 105.
  EXPECT_EQ(getreportstring(r, 2, kFixedWidth, false, df),
            CXM::padwithspacesafter(CXM::kReportTotalLabel, 102) + "   " + "      1,244.56" + "  " +
                "         -0.50" + "  " + "         -0.25");
  // The blanks before the amount move left with the narrower comment: 102 - 27 = 75.
  EXPECT_EQ(getreportstring(r, 2, kFixedWidth, true, df).substr(75, 3), "   ");
  EXPECT_EQ(getreportstring(r, 2, kFixedWidth, true, df).size(), 124u);
  // The viewer's total row is an empty line.
  EXPECT_EQ(getreportstring(r, 2, kFixedWidth, false, df, CXM::TotalRow::Empty), "");

  // Format 1 puts the day first, so March 5 changes from 03/05/21 to 05/03/21.
  CXM::ps.setreportdateformat(1);
  EXPECT_EQ(getreportstring(r, 0, kFixedWidth, false, df).substr(0, 8), "05/03/21");
  df.setshowgross(true);
  // Gross adds both taxes to the amount: -1,234.56 + 0.50 + 0.25 = -1,233.81. The tax columns keep
  // their own figures.
  EXPECT_EQ(getreportstring(r, 0, kFixedWidth, false, df).substr(105, 14), "     -1,233.81");
  EXPECT_EQ(getreportstring(r, 0, kFixedWidth, false, df).substr(121, 14), "          0.50");
}

TEST_F(ReportLinesTest, AnEntryOfDayZeroIsNoTotalRow) {
  put(1, 0, 0, 1, "Damaged", "", 5, 100);  // a day no dialog writes
  const auto r = CXM::perusesearch(df, "");
  // The damaged entry and the two from the constructor. It comes first because its month is the
  // earliest.
  ASSERT_EQ(r.numfound, 3);
  EXPECT_EQ(getreportstring(r, 0, kFixedWidth, false, df, CXM::TotalRow::Empty).substr(0, 17),
            "01/00/21  Damaged");
  // Index 3 equals numfound. That position makes a total row, not a day of zero, which row 0 has
  // too.
  EXPECT_EQ(getreportstring(r, 3, kFixedWidth, false, df, CXM::TotalRow::Empty), "");
}

TEST_F(ReportLinesTest, TabDelimitedLines) {
  const auto r = search();
  EXPECT_EQ(getreportstring(r, 0, kTabDelimited, false, df),
            "03/05/21\tFuel\tVISA\t007\tDE-Office\t-1,234.56\t0.50\t0.25");
  // Single spaces hold the columns a total has no value for, so the row has eight fields like an
  // entry and its figures stay in the same columns.
  EXPECT_EQ(getreportstring(r, 2, kTabDelimited, false, df),
            std::string(" \t") + CXM::kReportTotalLabel + "\t \t \t \t1,244.56\t-0.50\t-0.25");
}

TEST_F(ReportLinesTest, StoredLineBreaksAndTabsKeepTheRowOnOneLine) {
  // Texts of a document made elsewhere, with a Windows line end and tabs.
  put(3, 0, 5, 1, "Fuel\r\nand oil", "\tVISA", 7, 100);
  df.setacctnames(7, "Off\tice\n");
  df.setcompname("Acme\rCo");
  const auto r = search();
  // A carriage return and line feed pair becomes one space, as does each lone break or tab. The
  // break ending the account name therefore leaves a space before the next tab.
  EXPECT_EQ(getreportstring(r, 0, kTabDelimited, false, df),
            "03/05/21\tFuel and oil\t VISA\t007\tDE-Off ice \t1.00\t0.00\t0.00");
  // The replacement happens before padding, so the columns keep their widths.
  EXPECT_EQ(getreportstring(r, 0, kFixedWidth, false, df).size(), 151u);
  EXPECT_EQ(CXM::getreportstopline(r, 1, df, "3/15/21"), "Custom Search Report: Acme Co 2021, Date: 3/15/21");
}

TEST_F(ReportLinesTest, TitleLinesFollowTheSearchNotLaterChanges) {
  CXM::SearchCriteria c;
  c.reporttype = 1;
  c.startperiod = 4;
  c.endperiod = 6;
  c.sorttype = 1;
  // Neither entry lies in April to June, yet the title lines still describe the criteria in full.
  const auto r = search(c);
  EXPECT_EQ(CXM::getreportstopline(r, 1, df, "3/15/21"), "Custom Search Report: Acme 2021, Date: 3/15/21");
  EXPECT_EQ(CXM::getreportstopline(r, 2, df, ""),
            "Search Type: Expense Only, Date Range: April 2021 - June 2021, Sort Type: Account#");
  EXPECT_EQ(CXM::getreportstopline(r, 3, df, ""), "Match Acct#: (none), Match Text: (none)");
  // There are three title lines; a number past them gives an empty string.
  EXPECT_EQ(CXM::getreportstopline(r, 4, df, ""), "");
  // An accepted account number is shown with three digits, 5 as 005. Here 52 and 0 both read as
  // (none), and the text is still shown beside them.
  struct {
    const char* account;
    const char* text;
    const char* line;
  } const cases[] = {
      {"5", "gas", "Match Acct#: 005, Match Text: gas"},
      {"52", "", "Match Acct#: (none), Match Text: (none)"},
      {"0", "x", "Match Acct#: (none), Match Text: x"},
  };
  for (const auto& k : cases) {
    c.accounttext = k.account;
    c.searchtext = k.text;
    EXPECT_EQ(CXM::getreportstopline(search(c), 3, df, ""), k.line);
  }
}

TEST_F(ReportLinesTest, TextFileAndExportOfAnEmptySearch) {
  CXM::SearchCriteria none;
  none.searchtext = "zzz";
  const auto r = search(none);
  const auto text = CXM::reportfilelines(r, kFixedWidth, df, "today");
  // Three titles, an empty line, the heading, the dashes and the total row, which is there even
  // when nothing was found.
  ASSERT_EQ(text.size(), 7u);
  EXPECT_EQ(text[3], "");
  EXPECT_EQ(text[4], CXM::reportheading(df, false));
  EXPECT_EQ(text[5], CXM::kReportDashes);
  const auto exported = CXM::reportfilelines(r, kTabDelimited, df, "today");
  // The export leaves out the dashes, so it is one line shorter.
  ASSERT_EQ(exported.size(), 6u);
  EXPECT_EQ(exported[4], CXM::reportheading(df, false));
  // Seven tabs separate eight fields, as in the line of an entry.
  EXPECT_EQ(std::count(exported[5].begin(), exported[5].end(), '\t'), 7);

  // Written UTF-8, a line feed after every line, full comments.
  CXM::ps.setshrinkreportcomments(true);
  df.stuff(CXM::getstuffindex(3, 0)).setthecomment("Caf\x8E");
  fakes::TempDir dir;
  const std::string path = dir.path().string() + "/report.txt";
  // Scripts the answer of the save dialog, so the file lands in the temporary folder.
  platform.files.answers = {path};
  ASSERT_EQ(CXM::savetextfile({CXM::kReportSaveTitle, CXM::kReportSavePrompt, CXM::kReportFileName,
                               FileTypes1::Text},
                              CXM::reportfilelines(search(), kFixedWidth, df, "d")),
            CXM::TextFileResult::Saved);
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  const std::string written = all.str();
  // The stored byte 8E comes out as the two bytes C3 A9 but is padded as one character: 4 + 46 =
  // 50.
  EXPECT_NE(written.find("Caf\xC3\xA9" + std::string(46, ' ') + "  "), std::string::npos);
  EXPECT_EQ(written.find('\r'), std::string::npos);
  EXPECT_EQ(written.back(), '\n');
  // Three titles, an empty line, the heading, the dashes, two entries and the total.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 9);
}

TEST_F(ReportLinesTest, ReportFileNamedLikeTheDocumentIsRefused) {
  CXM::thedocfolderitem = "/home/u/Books 2021.cx10";
  // Only the file name is compared, in any case and whatever the folder.
  EXPECT_TRUE(CXM::isopendocumentfile("/tmp/other/Books 2021.cx10"));
  EXPECT_TRUE(CXM::isopendocumentfile("/tmp/books 2021.CX10"));
  EXPECT_FALSE(CXM::isopendocumentfile("/home/u/ZOR-CustomSearchReport.txt"));
  // With no open document there is no name to clash with.
  CXM::thedocfolderitem.reset();
  EXPECT_FALSE(CXM::isopendocumentfile("/home/u/Books 2021.cx10"));
}

TEST_F(ReportLinesTest, PrintoutPagesRepeatTheHeadingWithoutTitles) {
  for (int i = 0; i < 8; ++i) put(4, i, 1 + i, 1, "row" + std::to_string(i), "", 1, 100);
  const auto printout = CXM::reportprintout(search(), df, "today");
  // The two entries from the constructor, the eight added here and the total row.
  ASSERT_EQ(printout.lines.size(), 11u);
  // Size 10: a line is 12 high.  Page 1 holds title lines at 50, 62, 74,
  // the heading at 98, the dashes at 110 and rows from 122 on.
  fakes::FakePrinting& printer = platform.printer;
  printer.portraitWidth = 182;  // landscape: 122 + 4 rows * 12 = 170; 170 + 12 == 182 does not fit
  printer.portraitHeight = 1200;  // wide enough for every line at size 10
  int count = 0;
  ASSERT_EQ(print::printjob(platform::Orientation::Landscape,
                            [&](platform::PrintJob& job) {
                              count = CXM::drawreportprintout(job, printout, "Courier", 10);
                            }),
            print::JobResult::Printed);
  // The drawing function returns the number of pages it used, which must agree with what the
  // printer received.
  EXPECT_EQ(count, printer.pageCount());
  ASSERT_EQ(count, 2);  // page 2 holds the heading, the dashes and the 7 rows left
  const auto first = printer.page(1);
  EXPECT_EQ(first[0], "font Courier");
  // Keeps only the text calls of a page, as the recorded calls also hold fonts and sizes.
  const auto texts = [&](int n) {
    std::vector<std::string> t;
    for (const auto& c : printer.page(n))
      if (c.rfind("text ", 0) == 0) t.push_back(c);
    return t;
  };
  const auto one = texts(1);
  ASSERT_EQ(one.size(), 9u);
  EXPECT_EQ(one[0], "text 5,50|" + printout.titlelines[0]);
  EXPECT_EQ(one[2], "text 5,74|" + printout.titlelines[2]);
  // The titles end at 74 and the heading stands at 98, which leaves the line at 86 empty.
  EXPECT_EQ(one[3], "text 5,98|" + printout.heading);
  EXPECT_EQ(one[4], "text 5,110|" + printout.dashes);
  // Rows stand at 122, 134, 146 and 158, so the fourth is the last on this page.
  EXPECT_EQ(one[8], "text 5,158|" + printout.lines[3]);
  const auto two = texts(2);
  // Without titles the heading moves up to 12, and the rows go on from 36 with the fifth line of
  // the report.
  EXPECT_EQ(two[0], "text 5,12|" + printout.heading);
  EXPECT_EQ(two[1], "text 5,24|" + printout.dashes);
  EXPECT_EQ(two[2], "text 5,36|" + printout.lines[4]);
  EXPECT_EQ(printer.pageTexts(count).back(), printout.lines.back());
  // Titles on page 1 only.
  for (int p = 2; p <= count; ++p)
    for (const auto& t : printer.pageTexts(p)) EXPECT_EQ(t.find("Custom Search Report"), std::string::npos);
}

TEST_F(ReportLinesTest, ReportPrintsInLandscapeThroughThePrintJob) {
  CXM::ps.setreportslistprintsize(9);
  fakes::FakePrinting& printer = platform.printer;
  printer.chosenInPageSetup = platform::Orientation::Portrait;  // the job's own orientation wins
  EXPECT_EQ(CXM::printreport(search(), df, "12/12/26"), print::JobResult::Printed);
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Landscape);
  EXPECT_EQ(printer.pageCount(), 1);
  const auto texts = printer.pageTexts(1);
  // Three titles, the heading, the dashes, two entries and the total. The empty line is only a gap
  // and draws no text.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], CXM::getreportstopline(search(), 1, df, "12/12/26"));
  EXPECT_EQ(texts.back(), getreportstring(search(), 2, kFixedWidth, false, df));
  EXPECT_NE(std::find(printer.graphics.calls.begin(), printer.graphics.calls.end(), "size 9"),
            printer.graphics.calls.end());

  // Cancelled in either dialog: nothing printed, nothing said.
  printer.confirmPrint = false;
  EXPECT_EQ(CXM::printreport(search(), df, "d"), print::JobResult::PrintCancelled);
  // Still the one page of the first job.
  EXPECT_EQ(printer.pageCount(), 1);
  // A printer that fails is named in one message.
  printer.confirmPrint = true;
  printer.failToStart = true;
  EXPECT_EQ(CXM::printreport(search(), df, "d"), print::JobResult::Failed);
  // One message in all, which also shows that the printed and the cancelled job said nothing.
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("Office Printer"), std::string::npos);
}

}  // namespace
