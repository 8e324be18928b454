/*
 * Tests how a finished report leaves the program, as a text file or as printed pages. For files,
 * bottomlinesaveas and accountssaveas ask for a name through the faked save dialog, refuse certain
 * targets while that dialog is still open, and then write UTF-8 text. For paper, drawreportpages
 * lays a PrintedReport out on as many pages as it needs, and printreport runs it as a job with
 * page set-up, confirmation and pages in that order. The fakes record requests, messages, beeps
 * and drawing calls, and answers are queued before each call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/accountreports.h"
#include "accounts_fixture.h"
#include "document/textmoney.h"
#include "support/graphics_fake.h"
#include "support/other_users.h"
#include "support/print_fakes.h"
#include "support/temp_dir.h"
#include "support/others_link.h"

namespace {

using namespace CXM;
using accountstests::AccountsTest;

class TextFiles : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    // The open document's path decides which targets are refused, and its name must differ from
    // the report names the tests save to.
    CXM::thedocfolderitem = dir.file("Books-2021.cx10");
    fakes::TempDir::read(dir.write("Books-2021.cx10", "document"));
  }
};

TEST_F(TextFiles, SavesTheReportAsUtf8WithLineFeeds) {
  CXM::mydf.setacctnames(4, domyencoding("Café"));
  platform.files.answers = {dir.file("report.txt")};
  // The second argument picks the tab-delimited form and the third the quarter, which shows in the
  // suggested file name. The figures are those of month 12 either way.
  EXPECT_EQ(bottomlinesaveas(figuresthrough(12), 1, 3), TextFileResult::Saved);
  ASSERT_EQ(platform.files.saves.size(), 1u);
  const auto& asked = platform.files.saves[0];
  EXPECT_EQ(asked.title, "Export the (tab-delimited) Bottom Line Report as...");
  EXPECT_EQ(asked.prompt, "(Note: See Vazoduzaz Ave Help for info on the Bottom Line Report.)");
  EXPECT_EQ(asked.suggestedName, "ThirdQuarterReport-2021.txt");
  const std::string text = fakes::TempDir::read(dir.file("report.txt"));
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // With nothing posted the percentage has no base and prints as dashes. The accent must arrive as
  // UTF-8 although the record stores the name in its own encoding.
  EXPECT_NE(text.find("\n004\tCafé\t0.00\t------%\t0.00\t0.00\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  platform.files.answers = {dir.file("listing.txt")};
  EXPECT_EQ(accountssaveas(accountsmonth(3), 0), TextFileResult::Saved);
  EXPECT_EQ(platform.files.saves[1].title, "Save the (text) Accounts Listing as...");
  EXPECT_EQ(platform.files.saves[1].suggestedName, "Accounts-March-2021.txt");
  EXPECT_EQ(platform.dialogs.beeps, 0);
}

TEST_F(TextFiles, NeverWritesOverTheOpenDocument) {
  CXM::thedocfolderitem = dir.write("Bücher-Ålborg-2021.cx10", "document");
  // The folder has to exist, so that the name in it is refused for being the document's name and
  // not for a missing folder.
  std::filesystem::create_directory(dir.file("other"));
  // Both links lead to the document under a name unlike its own, so comparing names would miss
  // them; the target has to be recognised as the same file.
  std::filesystem::create_symlink(*CXM::thedocfolderitem, dir.file("link.txt"));
  std::filesystem::create_hard_link(*CXM::thedocfolderitem, dir.file("hard.txt"));
  struct Case {
    const char* name;
    bool refused;
  };
  // A target is refused when it is the document's file, or when its last part equals the
  // document's name with case ignored, accented letters included and whatever the folder. Dropping
  // the accents or adding .txt makes it another name.
  for (auto [name, refused] : {Case{"Bücher-Ålborg-2021.cx10", true}, Case{"BÜCHER-åLBORG-2021.CX10", true},
                               Case{"other/bücher-ålborg-2021.Cx10", true}, Case{"link.txt", true},
                               Case{"hard.txt", true}, Case{"Bucher-Alborg-2021.cx10", false},
                               Case{"Bücher-Ålborg-2021.cx10.txt", false}}) {
    const std::string target = dir.file(name);
    // One answer is queued per case. After a refusal the dialog has no further answer and ends as
    // cancelled.
    platform.files.answers = {target};
    // Cleared for each case so that the comparison below sees just its own message. The beeps are
    // not cleared and add up to 5, one for each refused name.
    platform.dialogs.messages.clear();
    // Refused in the dialog, which another name or a cancel then closes.
    EXPECT_EQ(accountssaveas(accountsmonth(1), 1), refused ? TextFileResult::Cancelled : TextFileResult::Saved)
        << name;
    if (refused) {
      EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{textfilerefusedmessage(target)}) << name;
    }
  }
  EXPECT_EQ(fakes::TempDir::read(*CXM::thedocfolderitem), "document");
  // Refusing must also leave nothing behind: no file was created under the name in the other
  // folder.
  EXPECT_FALSE(std::filesystem::exists(dir.file("other/bücher-ålborg-2021.Cx10")));
  EXPECT_EQ(platform.dialogs.beeps, 5);
  EXPECT_EQ(textfilerefusedmessage(dir.file("link.txt")),
            "Error: The report cannot be saved as \"link.txt\" because that is the open Vazoduzaz Ave "
            "document, or its name. Please choose another name.");
}

// A link no write of the program follows is refused in the dialog, before
// the dialog would ask whether to replace the file it leads to.
TEST_F(TextFiles, AnotherUsersLinkIsRefusedInTheDialog) {
  VAZO_NEEDS_ANOTHER_USER("another user's link is made with lchown");
  const std::string notes = dir.write("notes.txt", "the user's notes");
  const std::string link = dir.file("report.txt");
  ASSERT_TRUE(fakes::plantOthersLink(link, notes));
  // The first answer is refused and the second is taken in the same dialog, so the call still ends
  // as Saved, with one message.
  platform.files.answers = {link, dir.file("other.txt")};
  EXPECT_EQ(bottomlinesaveas(figuresthrough(12), 0, 0), TextFileResult::Saved);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests a prefix and leaves the rest
  // of the message open.
  EXPECT_EQ(platform.dialogs.messages[0].rfind("Error trying to save the report \"report.txt\" because \"" + link +
                                                   "\" is a symbolic link that the user nobody made",
                                               0),
            0u)
      << platform.dialogs.messages[0];
  // Writing through the link would have replaced these notes.
  EXPECT_EQ(fakes::TempDir::read(notes), "the user's notes");
  EXPECT_TRUE(std::filesystem::exists(dir.file("other.txt")));
}

TEST_F(TextFiles, CancelWritesNothingAndAFailureIsTold) {
  // With no answer queued the dialog counts as cancelled, which is silent. A failed write, below,
  // gives one beep and one message.
  EXPECT_EQ(bottomlinesaveas(figuresthrough(12), 0, 0), TextFileResult::Cancelled);
  EXPECT_EQ(platform.dialogs.beeps, 0);
  EXPECT_TRUE(platform.dialogs.messages.empty());
  platform.files.answers = {dir.file("missing/folder/report.txt")};
  EXPECT_EQ(bottomlinesaveas(figuresthrough(12), 0, 0), TextFileResult::Failed);
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error trying to save the report \"report.txt\" because its folder does "
                                     "not exist. Nothing was written; an earlier file of that name is unchanged."});
}

TEST_F(TextFiles, EachLineStaysOneLine) {
  // The pair CR LF becomes one space, not two. In the account name the tab and the vertical tab
  // each become a space, so "Caf\te\v" is written as "Caf e " and the line keeps its number of
  // columns.
  CXM::mydf.setcompname("Smith\r\nJones");  // a damaged name, as an old file may hold
  CXM::mydf.setacctnames(4, "Caf\te\v");      // a tab would shift the columns after it
  platform.files.answers = {dir.file("r.txt"), dir.file("t.txt")};
  ASSERT_EQ(bottomlinesaveas(figuresthrough(12), 0, 0), TextFileResult::Saved);
  const std::string text = fakes::TempDir::read(dir.file("r.txt"));
  // 18 characters of title and 12 of "Smith Jones " with its space make 30.
  EXPECT_EQ(text.substr(0, 30), "Full Year Report: Smith Jones ");
  EXPECT_EQ(text.find_first_of("\r\v"), std::string::npos);
  ASSERT_EQ(bottomlinesaveas(figuresthrough(12), 1, 0), TextFileResult::Saved);
  EXPECT_NE(fakes::TempDir::read(dir.file("t.txt")).find("\n004\tCaf e \t0.00\t"), std::string::npos);
}

// A print job of recording pages, each `height` points high.
struct Pages {
  double height;
  // Held by pointer so that a page handed out by next() stays where it is when the vector grows.
  std::vector<std::unique_ptr<fakes::RecordingGraphics>> pages;
  platform::Graphics& next() {
    pages.push_back(std::make_unique<fakes::RecordingGraphics>());
    pages.back()->surfaceHeight = height;
    return *pages.back();
  }
};

TEST(ReportPrintout, HeadsEveryPageAndBreaksBeforeTheBottom) {
  PrintedReport r;
  r.font = "Courier";
  r.textsize = 10;  // h = 12 on the fake
  r.topline = 3;
  r.top = "TOP";
  r.heading = "HEAD";
  r.underline = "----";
  for (int i = 1; i <= 5; ++i) r.lines.push_back("L" + std::to_string(i));
  // Head: top 36, heading 60, underline 72, first line 84.  A line fits
  // while 120 > y + 12: lines at 84, 96 on each page.
  Pages job{120, {}};
  // After L2 the next position is 108, and 120 > 108 + 12 is false, so the page ends there. Five
  // lines at two to a page take three pages, the last with L5 alone under a full head.
  EXPECT_EQ(drawreportpages(r, [&]() -> platform::Graphics& { return job.next(); }), 3);
  ASSERT_EQ(job.pages.size(), 3u);
  EXPECT_EQ(job.pages[0]->callsStartingWith("text "),
            (std::vector<std::string>{"text 50,36|TOP", "text 50,60|HEAD", "text 50,72|----",
                                      "text 50,84|L1", "text 50,96|L2"}));
  EXPECT_EQ(job.pages[2]->texts(), (std::vector<std::string>{"TOP", "HEAD", "----", "L5"}));
  // Font and size are set again on every page before any text, since each page is a new drawing
  // surface that starts without them.
  EXPECT_EQ(job.pages[1]->calls[0], "font Courier");
  EXPECT_EQ(job.pages[1]->calls[1], "size 10");

  // Too short for two lines: every page after the first still takes one.
  r.topline = 1;
  Pages tight{80, {}};  // head 12, 36, 48, first line 60; 80 > 72 but not > 84
  EXPECT_EQ(drawreportpages(r, [&]() -> platform::Graphics& { return tight.next(); }), 5);
  EXPECT_EQ(tight.pages[4]->texts().back(), "L5");
}

TEST_F(AccountsTest, ReportsPrintThroughOneJobInTheirOwnOrientation) {
  fakes::FakePrinting& printer = platform.printer;
  printer.graphics.lineHeight = 12;
  printer.graphics.inkAbove = 0.7;  // glyphs well inside the line at every size
  printer.graphics.inkBelow = 0.2;
  // The user's page set-up says portrait, yet the bottom line must still come out in landscape.
  printer.chosenInPageSetup = platform::Orientation::Portrait;  // the report's own wins
  // Landscape, 576 high: head at 36, 60, 72; lines from 84 while 576 > y + 12,
  // 40 to a page: 108 lines on 3 pages.
  const PeriodFigures year = figuresthrough(12);
  EXPECT_EQ(printreport(bottomlineprintout(year, 0)), print::JobResult::Printed);
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Landscape);
  EXPECT_EQ(printer.pageCount(), 3);
  EXPECT_EQ(printer.pageTexts(3)[0], getbottomlinetopline(0));
  EXPECT_EQ(printer.pageTexts(3)[2], kBottomLineUnderline);
  // Pages 1 and 2 take 40 lines each, which leaves 108 - 80 = 28 under the three head lines.
  EXPECT_EQ(printer.pageTexts(3).size(), 3u + 28u);
  EXPECT_EQ(printer.page(1)[0], "font " + domydef(CXM::ps.FixedWidthFontName()));
  // The accepted page set-up is kept in CXM::pagesettingsstr.
  EXPECT_EQ(CXM::pagesettingsstr, printer.setupText);

  // Portrait, 756 high: head at 12, 36, 48; 57 lines from 60 on a page.
  EXPECT_EQ(printreport(accountsprintout(accountsmonth(2))), print::JobResult::Printed);
  EXPECT_EQ(printer.printedOrientation, platform::Orientation::Portrait);
  // The fake counts pages across jobs, so the listing's two pages are numbers 4 and 5. The second
  // of them holds the 51 lines left after 57.
  EXPECT_EQ(printer.pageCount(), 3 + 2);
  EXPECT_EQ(printer.pageTexts(5).size(), 3u + 108u - 57u);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(AccountsTest, ACancelledOrFailedPrintoutEndsThere) {
  fakes::FakePrinting& printer = platform.printer;
  printer.graphics.lineHeight = 12;  // two pages, as above
  // Page set-up comes first. Cancelling it ends the job at once and must leave the stored settings
  // as they were.
  printer.confirmPageSetup = false;
  CXM::pagesettingsstr = "before";
  EXPECT_EQ(printreport(accountsprintout(accountsmonth(1))), print::JobResult::SetupCancelled);
  EXPECT_EQ(CXM::pagesettingsstr, "before");
  printer.confirmPageSetup = true;
  // Refused at the second question: no page is drawn, and as the user chose this, no message is
  // shown.
  printer.confirmPrint = false;
  EXPECT_EQ(printreport(accountsprintout(accountsmonth(1))), print::JobResult::PrintCancelled);
  EXPECT_EQ(printer.pageCount(), 0);
  EXPECT_TRUE(platform.dialogs.messages.empty());

  printer.confirmPrint = true;
  // The failure falls in the middle of the job, as this report needs two pages. The user is told
  // once, and the job is dropped instead of being printed in part.
  printer.failAtPage = 2;
  EXPECT_EQ(printreport(accountsprintout(accountsmonth(1))), print::JobResult::Failed);
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{print::failedmessage(printer.destinationName)});
  EXPECT_EQ(printer.calls.back(), "dropped");
}

}  // namespace
