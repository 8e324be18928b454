/*
 * Drives the accounts listing window through its real widgets, with fakes recording sounds, files,
 * printing, messages and launched windows. Any ledger entries are posted before the window is
 * built; the test then selects rows, types keys or clicks buttons, and checks the widgets, the CXM
 * core and the fakes' records. List row numbers are account numbers, and headings, blanks and
 * subtotals take up numbers too. While the window is open the core's selected account comes from
 * its list, and afterwards from the fake list view again.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "accounts/accountreports.h"
#include "accounts/accountsetup.h"
#include "ledger/checkmarks.h"
#include "document/textmoney.h"
#include "windows/accounts/accountswindow.h"
#include "windows/shared/report_list.h"
#include "windows/shared/canvas_widget.h"
#include "support/controls.h"
#include "support/print_fakes.h"
#include "windows_fixture.h"

namespace {

using Window = platform::Launcher::Window;
using Played = fakes::FakeSounds::Played;

class Accounts : public accountwindows::WindowTest {
 protected:
  static QPushButton* button(AccountsWindow& w, const char* name) {
    return fixtures::control<QPushButton>(&w, name);
  }
  static windows::ReportList* list(AccountsWindow& w) {
    return fixtures::control<windows::ReportList>(&w, "AccountsList");
  }
};

TEST_F(Accounts, OpensAtTheMainWindowsMonthWithNothingSelected) {
  // The month is set before the window is built, because the window takes its opening month from
  // the core.
  CXM::period = 4;
  CXM::figuretotalstodate(4);
  post(2, {{1, 7, 5000}});
  AccountsWindow w;
  EXPECT_EQ(w.windowTitle(), "Accounts Dialog - April 2021");
  auto* l = list(w);
  ASSERT_EQ(l->topLevelItemCount(), 108);
  EXPECT_EQ(l->headerItem()->text(0).toStdString(), CXM::kAccountsHeading);
  EXPECT_EQ(l->rowText(0), "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(l->rowText(79), "");
  EXPECT_EQ(l->rowText(7).size(), 164);
  // The entry of 5000 cents was posted in month 2, so the April to-date column, 16 characters from
  // position 70, reads 50.00.
  EXPECT_EQ(l->rowText(7).mid(70, 16).trimmed(), "50.00");  // to date through April
  EXPECT_EQ(l->selectedRow(), -1);
  EXPECT_EQ(CXM::getselectedaccountitem(), -1);
  EXPECT_FALSE(button(w, "ConfigureButton")->isEnabled());
  EXPECT_FALSE(button(w, "DeleteButton")->isEnabled());
  // April has a month on either side, so both arrows are live.
  EXPECT_TRUE(button(w, "LeftButton")->isEnabled());
  EXPECT_TRUE(button(w, "RightButton")->isEnabled());
  EXPECT_TRUE(platform.sounds.played.empty());
  EXPECT_FALSE(fixtures::control<windows::CanvasWidget>(&w, "MonthTotalsCanvas")->grab().isNull());
}

TEST_F(Accounts, SelectionDrivesTheButtonsAndSurvivesTheArrows) {
  post(1, {{1, 7, 5000}});
  AccountsWindow w;
  auto* l = list(w);
  struct Case {
    int row;
    // Row 7 is a named account, row 30 an account without a name, which can be configured but not
    // deleted; 0 is a heading, 51 a subtotal and -1 no selection.
    bool configure, remove;
  } cases[] = {{7, true, true}, {30, true, false}, {0, false, false}, {51, false, false}, {-1, false, false}};
  for (const auto& c : cases) {
    l->selectRow(c.row);
    EXPECT_EQ(w.theselecteditem, c.row);
    EXPECT_EQ(CXM::getselectedaccountitem(), c.row);  // the core reads this window's list
    EXPECT_EQ(button(w, "ConfigureButton")->isEnabled(), c.configure) << c.row;
    EXPECT_EQ(button(w, "DeleteButton")->isEnabled(), c.remove) << c.row;
  }

  EXPECT_FALSE(button(w, "LeftButton")->isEnabled());
  l->selectRow(7);
  // Sound is on for this one step only, so the single click recorded belongs to it.
  CXM::ps.setsoundeffects(true);
  type(l, Qt::Key_Right);
  EXPECT_EQ(w.adperiod, 2);
  EXPECT_EQ(w.windowTitle(), "Accounts Dialog - February 2021");
  EXPECT_EQ(l->selectedRow(), 7);
  EXPECT_TRUE(button(w, "DeleteButton")->isEnabled());
  // Month 1's entry still counts in February, since these figures run to date.
  EXPECT_EQ(w.accountsmonth().todate.totals[7], 5000);
  EXPECT_EQ(platform.sounds.played, (std::vector<Played>{{"ScoreClick", 25}}));
  CXM::ps.setsoundeffects(false);
  // Ten of the twelve presses go from month 2 to 12; the last two must leave the month at 12.
  for (int i = 0; i < 12; ++i) type(l, Qt::Key_Right);
  EXPECT_EQ(w.adperiod, 12);
  EXPECT_FALSE(button(w, "RightButton")->isEnabled());
  EXPECT_EQ(platform.sounds.played.size(), 1u);
  EXPECT_EQ(CXM::totals[7], 5000);  // the strip's figures: still through month 1
}

TEST_F(Accounts, KeysAndOutputs) {
  AccountsWindow w;
  auto* l = list(w);
  l->selectRow(16);
  type(l, Qt::Key_C, "c");
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened[0].window, Window::ConfigureAccount);
  EXPECT_EQ(l->selectedRow(), 16);
  // One path is queued although S and E both ask for a file; both requests are recorded either
  // way.
  platform.files.answers = {dir.file("accounts.txt")};
  type(l, Qt::Key_S, "S");
  type(l, Qt::Key_E, "e");
  type(l, Qt::Key_P, "P");
  ASSERT_EQ(platform.files.saves.size(), 2u);
  EXPECT_EQ(platform.files.saves[0].suggestedName, "Accounts-January-2021.txt");
  EXPECT_EQ(platform.files.saves[1].title, "Export the (tab-delimited) Accounts Listing as...");
  EXPECT_EQ(platform.printer.printedOrientation, platform::Orientation::Portrait);
  EXPECT_EQ(platform.printer.pageTexts(1)[0].substr(0, 28), "Accounts Listing:  January 2");
  EXPECT_NE(fakes::TempDir::read(dir.file("accounts.txt")).find(CXM::kAccountsUnderline), std::string::npos);
}

TEST_F(Accounts, DeleteRefusesAnAccountInUseAndKeepsTheRow) {
  // The entry lies in month 12 while the window opens on January, so use in a later month is
  // enough to refuse the delete.
  post(12, {{5, 7, 100}});
  AccountsWindow w;
  auto* l = list(w);
  l->selectRow(7);
  button(w, "DeleteButton")->click();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{CXM::kAccountInUseMessage});
  EXPECT_EQ(CXM::domydef(CXM::mydf.acctnames(7)), "Electricity");

  CXM::mydf.setthebudget(8, 1000);
  l->selectRow(8);
  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  button(w, "DeleteButton")->click();
  EXPECT_EQ(CXM::mydf.acctnames(8), "");
  EXPECT_EQ(CXM::mydf.thebudget(8), 0);
  EXPECT_EQ(l->selectedRow(), 8);
  EXPECT_EQ(l->rowText(8).left(5), "008  ");
  // The deleted account keeps its number and row, so it can be configured again, but with no name
  // left there is nothing to delete.
  EXPECT_TRUE(button(w, "ConfigureButton")->isEnabled());
  EXPECT_FALSE(button(w, "DeleteButton")->isEnabled());
  // The delete reaches the file at once, as a document of full size.
  EXPECT_EQ(fakes::TempDir::read(*CXM::thedocfolderitem).size(), vz::BigDataFork::kSize);
}

TEST_F(Accounts, ClosingHandsTheSelectionBack) {
  {
    // The inner scope destroys the window. Row 4 differs from the 9 set afterwards, so a selection
    // still read from the old window would show.
    AccountsWindow w;
    list(w)->selectRow(4);
    button(w, "OKButton")->click();
  }
  // The fake list view is back once the window has gone.
  platform.accounts.selected = 9;
  EXPECT_EQ(CXM::getselectedaccountitem(), 9);
}

}  // namespace
