/*
 * Checks the bottom line report window: the rows and figures it lists, and the files and pages its
 * keys produce. The report pop-up picks the span, with index 0 for the full year and 1 to 4 for
 * the quarters, and the list, file name, report heading and figures() follow it. The window
 * figures its own totals, so CXM::totals, which the main window's strip shows, must be the same
 * before and after a change of span.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "accounts/accountreports.h"
#include "windows/accounts/bottomlinewindow.h"
#include "windows/shared/report_list.h"
#include "support/controls.h"
#include "support/print_fakes.h"
#include "windows_fixture.h"

namespace {

using BottomLine = accountwindows::WindowTest;

TEST_F(BottomLine, BottomLineOpensOnTheFullYearWithBannersAndBlankRows) {
  // Two entries for account 16 in different quarters, so that the full year and the fourth quarter
  // give different sums; the 30 is the second entry's tax1 amount.
  post(1, {{1, 16, 1000}});
  post(11, {{1, 16, 2500, 30}});
  const int64_t stripbefore = CXM::totals[16];
  BottomLineWindow w;
  auto* list = fixtures::control<windows::ReportList>(&w, "BottomLineList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 108);
  EXPECT_EQ(list->headerItem()->text(0).toStdString(), CXM::kBottomLineHeading);
  EXPECT_EQ(list->selectedRow(), -1);
  EXPECT_EQ(fixtures::control<QComboBox>(&w, "ReportPopupMenu")->currentIndex(), 0);
  EXPECT_EQ(list->rowText(0), "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(list->rowText(53), "======>NON-DEDUCT EXPENSES 54-63");
  EXPECT_EQ(list->rowText(67), "======>TAXABLE INCOME 68-77");
  EXPECT_EQ(list->rowText(80), "======>NON-TAX INCOME 81-90");
  for (int r : {52, 66, 79}) EXPECT_EQ(list->rowText(r), "") << r;
  EXPECT_EQ(list->rowText(93).size(), 26);
  EXPECT_EQ(list->rowText(30).left(5), "030  ");  // an unnamed account keeps its row
  // The full year adds both months: 1000 + 2500 = 3500 cents, shown as 35.00.
  EXPECT_TRUE(list->rowText(16).contains("35.00"));

  // A quarter: its own figures, shares of its own subtotals.
  fixtures::control<QComboBox>(&w, "ReportPopupMenu")->setCurrentIndex(4);
  // Quarter 4 is months 10 to 12, so month 1's 1000 drops out and 2500 is left.
  EXPECT_EQ(w.figures().totals[16], 2500);
  EXPECT_EQ(w.figures().tax1totals[16], 30);
  // Account 16 is the only one with an amount in its subtotal, hence the share of 100%.
  EXPECT_TRUE(list->rowText(16).contains("25.00   100.00%"));
  EXPECT_EQ(CXM::totals[16], stripbefore);  // the totals strip's figures stay
}

TEST_F(BottomLine, BottomLineKeysPressTheirButtonsForTheQuarterShown) {
  BottomLineWindow w;
  // The quarter is picked before any key is typed, as the outputs take their name and heading from
  // the span shown.
  fixtures::control<QComboBox>(&w, "ReportPopupMenu")->setCurrentIndex(3);
  auto* list = fixtures::control<windows::ReportList>(&w, "BottomLineList");
  platform.files.answers = {dir.file("q3.txt")};
  type(list, Qt::Key_S, "s");
  type(list, Qt::Key_E, "E");
  type(list, Qt::Key_P, "p");
  type(list, Qt::Key_X, "x");
  ASSERT_EQ(platform.files.saves.size(), 2u);
  EXPECT_EQ(platform.files.saves[0].title, "Save the (text) Bottom Line Report as...");
  EXPECT_EQ(platform.files.saves[0].suggestedName, "ThirdQuarterReport-2021.txt");
  EXPECT_EQ(platform.files.saves[1].title, "Export the (tab-delimited) Bottom Line Report as...");
  EXPECT_EQ(platform.printer.printedOrientation, platform::Orientation::Landscape);
  EXPECT_EQ(platform.printer.pageTexts(1)[0].substr(0, 19), "Quarter #3 Report: ");
  EXPECT_EQ(fakes::TempDir::read(dir.file("q3.txt")).substr(0, 19), "Quarter #3 Report: ");

  fixtures::control<QPushButton>(&w, "OKButton")->click();
}

}  // namespace
