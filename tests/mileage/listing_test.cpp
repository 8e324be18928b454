/*
 * Checks the monthly mileage listing as text: single day lines and total lines, the whole list,
 * its heading and suggested file name, and the file a save writes. Each test fills the global
 * document CXM::mydf through the fixture's helpers, then calls the listing functions with a fiscal
 * month and, where the layout matters, a mode: 0 for fixed-width columns, 1 for tab-delimited
 * ones. Fiscal months count from 1, while the start month handed to open counts from 0. The save
 * test reads back what the fake file dialog and message services recorded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "mileage/listing.h"
#include "mileage_fixture.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

namespace {

class Listing : public MileageTest {
 protected:
  // The base SetUp runs first because it opens the blank document that the company name goes into.
  void SetUp() override {
    MileageTest::SetUp();
    CXM::mydf.setcompname(CXM::domyencoding("Café Co"));
  }
};

TEST_F(Listing, GoldenLinesOfDaysAndTotals) {
  day(1, 2, "Client visit, Springfield", 12, 345, 6789);
  day(1, 3, std::string(50, 'x'), 1);
  day(1, 4, "Client\tvisit\r\nSpringfield\v", 2);  // as a document made elsewhere may hold
  // The business total 13 is not the sum of the days above, 12 + 1 + 2 = 15, so the total lines
  // match only if they come from the stored totals.
  totals(1, 13, 345, 6789, 1013, 2345, 16789);
  const std::string zeros = std::string(9, ' ') + "0";
  // A fixed-width line adds up to 92: the day in 3 and 3 blanks, the destination in 50 and 3
  // blanks, business in 10 and 3 blanks, then charitable and medical in 10 each.
  struct Case {
    int64_t day, mode;
    std::string line;
  } cases[] = {
      {1, 0, "  1   " + std::string(50, ' ') + "   " + zeros + "   " + zeros + zeros},
      {2, 0, "  2   " + CXM::padwithspacesafter("Client visit, Springfield", 50) + "   " +
                 std::string(8, ' ') + "12   " + std::string(7, ' ') + "345" + std::string(6, ' ') + "6789"},
      {3, 0, "  3   " + std::string(50, 'x') + "   " + std::string(9, ' ') + "1   " + zeros + zeros},
      {31, 0, " 31   " + std::string(50, ' ') + "   " + zeros + "   " + zeros + zeros},
      {1, 1, "1\t\t0\t0\t0\t"},
      {2, 1, "2\tClient visit, Springfield\t12\t345\t6789\t"},
      {4, 1, "4\tClient visit Springfield \t2\t0\t0\t"},  // one line, the columns in place
  };
  for (const auto& c : cases) {
    const std::string got = CXM::mileagegetmileagestring(c.day, c.mode, 1);
    EXPECT_EQ(got, c.line) << "day " << c.day << " mode " << c.mode;
    if (c.mode == 0) {
      EXPECT_EQ(CXM::textlength(got), 92);
    }
  }
  const auto [month0, todate0] = CXM::mileagetotallines(0, 1);
  EXPECT_EQ(month0, std::string(32, ' ') + "Total Mileage This Month   " + std::string(8, ' ') + "13   " +
                        std::string(7, ' ') + "345" + std::string(6, ' ') + "6789");
  EXPECT_EQ(todate0, std::string(35, ' ') + "Total Mileage To-Date   " + std::string(6, ' ') + "1013   " +
                         std::string(6, ' ') + "2345" + std::string(5, ' ') + "16789");
  EXPECT_EQ(month0.size(), 92u);
  const auto [month1, todate1] = CXM::mileagetotallines(1, 1);
  EXPECT_EQ(month1, "-\tTotal Mileage This Month\t13\t345\t6789");
  EXPECT_EQ(todate1, "-\tTotal Mileage To-Date\t1013\t2345\t16789");
  EXPECT_EQ(std::string(CXM::kMileageHeader).size(), 92u);
  EXPECT_EQ(std::string(CXM::kMileageRule).size(), 92u);
}

TEST_F(Listing, WholeFileHasADayLinePerDayOfTheCalendarMonth) {
  struct Case {
    int64_t year, start, month, days;
  } cases[] = {{2021, 0, 2, 28}, {2024, 0, 2, 29}, {2021, 0, 4, 30}, {2021, 0, 1, 31},
               {2022, 6, 8, 28}};  // fiscal year July 2021 - June 2022: month 8 is February 2022
  for (const auto& c : cases) {
    open(c.year, c.start);
    // open has just started a blank document, so the name from SetUp has to be set again.
    CXM::mydf.setcompname("Co");
    day(c.month, 31, "past the end", 7);  // kept but never listed for a shorter month
    const auto fixed = CXM::mileagelistinglines(0, c.month);
    const auto tabbed = CXM::mileagelistinglines(1, c.month);
    // The 8 extra lines are the top line, a blank, the header and the rule before the days, then
    // two blanks and two totals. The tab-delimited list is one line shorter.
    ASSERT_EQ(int64_t(fixed.size()), c.days + 8) << c.year << "/" << c.month;
    ASSERT_EQ(int64_t(tabbed.size()), c.days + 7);
    EXPECT_EQ(fixed[1], "");
    EXPECT_EQ(fixed[2], CXM::kMileageHeader);
    EXPECT_EQ(fixed[3], CXM::kMileageRule);
    EXPECT_EQ(tabbed[2], CXM::kMileageHeader);
    // Days start at index 4, so day 28 of a 28-day month stands at index 31.
    EXPECT_EQ(fixed[size_t(4 + c.days - 1)].substr(0, 3),
              CXM::padwithspacesbefore(std::to_string(c.days), 3));
    EXPECT_EQ(fixed[size_t(c.days + 4)], "");
    EXPECT_EQ(fixed[size_t(c.days + 5)], "");
    EXPECT_EQ(tabbed.back().substr(0, 23), "-\tTotal Mileage To-Date");
  }
}

TEST_F(Listing, TopLineAndSuggestedName) {
  EXPECT_EQ(CXM::getmileagetopline(3), "Mileage for: March 2021, Café Co, Printed: 3/15/21");
  open(2022, 6);  // July 2021 - June 2022
  // Month 7 counted from July is January, so the name takes calendar year 2022, while month 1
  // stays in 2021.
  EXPECT_EQ(CXM::mileagelistingfilename(7), "Mileage-January-2022.txt");
  EXPECT_EQ(CXM::mileagelistingfilename(1), "Mileage-July-2021.txt");
}

TEST_F(Listing, SaveAsWritesUtf8ThroughTheReportFileHelper) {
  using R = CXM::TextFileResult;
  fakes::TempDir other;  // a folder apart from the document's
  givefile("Books-2021.cx10");
  day(1, 1, "Zürich", 5);
  const std::string target = other.file("listing.txt");

  platform.files.answers = {std::nullopt};  // cancelled
  EXPECT_EQ(CXM::mileagesaveas(0, 1), R::Cancelled);
  EXPECT_EQ(platform.files.saves.at(0).title, "Save the (text) Mileage Listing as...");
  EXPECT_EQ(platform.files.saves.at(0).suggestedName, "Mileage-January-2021.txt");
  EXPECT_EQ(platform.files.saves.at(0).prompt,
            "(Note: See Vazoduzaz Ave Help for info on the Mileage Dialog.)");

  platform.files.answers = {target};
  EXPECT_EQ(CXM::mileagesaveas(1, 1), R::Saved);
  EXPECT_EQ(platform.files.saves.at(1).title, "Export the (tab-delimited) Mileage Listing as...");
  EXPECT_EQ(fixtures::linesof(fakes::TempDir::read(target)), CXM::mileagelistinglines(1, 1));
  EXPECT_NE(fakes::TempDir::read(target).find("1\tZürich\t5\t0\t0\t\n"), std::string::npos);

  // The document's own name, in another folder and letter case: refused in
  // the dialog, which is then cancelled.
  platform.files.answers = {other.file("BOOKS-2021.CX10")};
  EXPECT_EQ(CXM::mileagesaveas(0, 1), R::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(other.file("BOOKS-2021.CX10")));

  // A folder that cannot be written: told, not a beep alone.
  platform.files.answers = {other.file("missing/listing.txt")};
  EXPECT_EQ(CXM::mileagesaveas(0, 1), R::Failed);
  // Messages gather over the four saves: the refused name and the failed write account for the
  // two.
  EXPECT_EQ(platform.dialogs.messages.size(), 2u);
  EXPECT_TRUE(platform.dialogs.questions.empty());
}

}  // namespace
