// The print job's steps, cancels and failures, through the fake printer.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "document/cxm.h"
#include "print/fitting.h"
#include "print/printjob.h"
#include "support/module_fixture.h"

namespace {

using platform::Orientation;
using print::JobResult;
using Calls = std::vector<std::string>;

// A listing of one line of Courier, made as small as the page's width needs
// (from 12 points); `line` is read when the page is drawn.
print::DrawListing courierline(const std::string& line) {
  return [&line](platform::PrintJob& job, double largest) {
    platform::Graphics& g = job.page();
    g.setFont("Courier");
    const double size = print::fittextsize(g, std::min(12.0, largest), line, g.width() - 5);
    g.drawText(line, 5, 50);
    return size;
  };
}

// A listing of `count` lines of Courier, 12 points or smaller as the page's
// width needs, under `title` (drawn at their size or smaller to fit); the
// lines 12 points apart from y 40 (or, `stepped`, as many whole points as
// their size), as many a page as its height holds.  Counts its drawings in
// `drawings`.
print::DrawListing titledlines(const std::string& title, const std::string& line, int count,
                               int& drawings, bool stepped = false) {
  return [&title, &line, count, &drawings, stepped](platform::PrintJob& job, double largest) {
    ++drawings;
    platform::Graphics& g = job.page();
    g.setFont("Courier");
    const double size = print::fittextsize(g, std::min(12.0, largest), line, g.width() - 5);
    const double step = stepped ? std::ceil(size) : 12;
    double y = 0;
    for (int i = 0; i < count; ++i, y += step) {
      if (i == 0 || y + step > g.height()) {
        if (i > 0) job.newPage();
        print::drawonpage(g, title, 5, 20, print::Anchor::Left);
        y = 40;
      }
      g.drawText(line, 5, y);
    }
    return size;
  };
}

class PrintJobTest : public fixtures::ModuleTest {
 protected:

  // Two pages, "one" and "two"; counts the restores.
  JobResult printtwopages(Orientation o = Orientation::Landscape) {
    return print::printjob(
        o,
        [](platform::PrintJob& job) {
          job.page().drawText("one", 5, 50);
          job.newPage();
          job.page().drawText("two", 5, 50);
        },
        [this] { ++restores; });
  }

  fakes::FakePrinting& printer = platform.printer;
  int restores = 0;
};

TEST_F(PrintJobTest, RunsTheStepsInOrderAndKeepsTheSetupText) {
  printer.setupText = "A4;portrait;36,36,36,36";
  EXPECT_EQ(printtwopages(), JobResult::Printed);
  EXPECT_EQ(printer.calls, (Calls{"pageSetup", "orientation landscape", "printDialog",
                                  "orientation landscape", "begin", "newPage", "end"}));
  EXPECT_EQ(printer.pageCount(), 2);
  EXPECT_EQ(printer.pageTexts(1), Calls{"one"});
  EXPECT_EQ(printer.pageTexts(2), Calls{"two"});
  EXPECT_EQ(CXM::pagesettingsstr, "A4;portrait;36,36,36,36");
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(PrintJobTest, TheJobsOrientationWinsOverTheUsersChoiceInEitherDialog) {
  printer.chosenInPageSetup = Orientation::Landscape;
  printer.chosenInPrintDialog = Orientation::Landscape;
  printtwopages(Orientation::Portrait);
  EXPECT_EQ(printer.printedOrientation, Orientation::Portrait);
  EXPECT_EQ(printer.graphics.height(), 756);

  printer.chosenInPageSetup = printer.chosenInPrintDialog = Orientation::Portrait;
  printtwopages(Orientation::Landscape);
  EXPECT_EQ(printer.printedOrientation, Orientation::Landscape);
  EXPECT_EQ(printer.graphics.height(), 576);
  EXPECT_EQ(printer.jobs, 2);  // each job on a fresh set-up
}

// A landscape job prints with the sheet's long side across and a portrait
// one with it upright, whichever way the paper is defined (Ledger and a
// slip of the user's own are defined wider than tall) and whatever either
// dialog chose.
TEST_F(PrintJobTest, TheJobsOrientationStandsOnTheSheetsRealShape) {
  struct Case {
    const char* paper;
    double width, height;
  };
  for (const Case& c : {Case{"Letter / ANSI A", 612, 792}, Case{"Ledger / ANSI B", 1224, 792},
                        Case{"Custom", 595, 281}}) {
    for (Orientation chosen : {Orientation::Portrait, Orientation::Landscape}) {
      for (Orientation job : {Orientation::Portrait, Orientation::Landscape}) {
        SCOPED_TRACE(std::string(c.paper) + (chosen == Orientation::Landscape ? " set up landscape" : "") +
                     (job == Orientation::Landscape ? ", a landscape job" : ", a portrait job"));
        printer.usePaper(c.paper, c.width, c.height, 10);
        printer.chosenInPageSetup = printer.chosenInPrintDialog = chosen;
        printtwopages(job);
        const double w = printer.graphics.width(), h = printer.graphics.height();
        EXPECT_EQ(w > h, job == Orientation::Landscape) << w << " x " << h;
        EXPECT_DOUBLE_EQ(std::max(w, h), std::max(c.width, c.height) - 20);
      }
    }
  }
}

TEST_F(PrintJobTest, CancelsAreSilentAndPrintNothing) {
  CXM::pagesettingsstr = "before";
  printer.confirmPageSetup = false;
  EXPECT_EQ(printtwopages(), JobResult::SetupCancelled);
  EXPECT_EQ(printer.calls, Calls{"pageSetup"});  // no print dialog
  EXPECT_EQ(restores, 0);                        // nothing to put back yet
  EXPECT_EQ(CXM::pagesettingsstr, "before");

  printer.calls.clear();
  printer.confirmPageSetup = true;
  printer.confirmPrint = false;
  EXPECT_EQ(printtwopages(), JobResult::PrintCancelled);
  EXPECT_EQ(printer.calls, (Calls{"pageSetup", "orientation landscape", "printDialog"}));
  EXPECT_EQ(restores, 1);
  EXPECT_EQ(printer.pageCount(), 0);
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(platform.dialogs.beeps, 0);
}

TEST_F(PrintJobTest, AJobThatCannotStartSaysWhereAndTheProgramGoesOn) {
  printer.failToStart = true;
  printer.destinationName = "/readonly/out.pdf";
  EXPECT_EQ(printtwopages(), JobResult::Failed);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0], print::cannotstartmessage("/readonly/out.pdf"));
  EXPECT_NE(platform.dialogs.messages[0].find("\"/readonly/out.pdf\""), std::string::npos);
  EXPECT_EQ(restores, 1);
}

// A printer without the paper chosen (a size of the user's own) would print
// on another: the user is told which paper, and nothing prints.
TEST_F(PrintJobTest, APaperThePrinterDoesNotHaveIsToldAndNothingPrints) {
  printer.paperNotOffered = true;
  printer.usePaper("Custom", 400, 500, 10);
  EXPECT_EQ(printtwopages(), JobResult::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            Calls{"\"Office Printer\" has no Custom paper (400 x 500 points) and would print on "
                  "another paper. Nothing was printed.\n\nPlease choose a paper the printer has in "
                  "the page set-up and print again."});
  EXPECT_EQ(printer.pageCount(), 0);
  EXPECT_EQ(restores, 1);
}

TEST_F(PrintJobTest, FailuresWhilePrintingDropTheJobThenRestoreThenTell) {
  struct Case {
    const char* what;
    int failAtPage;
    bool failAtEnd;
    bool drawingThrows;
    Calls tail;
  };
  const Case cases[] = {
      {"second page refused", 2, false, false, {"begin", "newPage", "dropped"}},
      {"end refused", 0, true, false, {"begin", "newPage", "end"}},
      {"drawing routine failed", 0, false, true, {"begin", "dropped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printer.calls.clear();
    platform.dialogs.messages.clear();
    restores = 0;
    printer.failAtPage = c.failAtPage;
    printer.failAtEnd = c.failAtEnd;
    std::vector<std::string> order;
    const JobResult r = print::printjob(
        Orientation::Portrait,
        [&](platform::PrintJob& job) {
          if (c.drawingThrows) throw std::out_of_range("account 200");
          job.newPage();
        },
        [&] {
          order.push_back("restore after " + printer.calls.back());
          EXPECT_TRUE(platform.dialogs.messages.empty());
        });
    EXPECT_EQ(r, JobResult::Failed);
    const Calls tail(printer.calls.end() - long(c.tail.size()), printer.calls.end());
    EXPECT_EQ(tail, c.tail);
    EXPECT_EQ(order, Calls{"restore after " + c.tail.back()});
    EXPECT_EQ(platform.dialogs.messages, Calls{print::failedmessage("Office Printer")});
  }
}

// A printout at fixed places prints only on a paper whose printable area
// holds what it needs: on a smaller one the user is told, after the print
// dialog and before anything starts, what would be cut off and which papers
// it fits on inside the same margins, turned as the job is (smallest first),
// and nothing is printed; the job's changes are put back all the same.
TEST_F(PrintJobTest, APaperTooSmallForAFormIsToldBeforePrintingAndNamesThePapersItFitsOn) {
  struct Case {
    const char* what;
    const char* paper;
    double width, height, margin;
    Orientation orientation;
    print::PageNeed need;
    JobResult result;
    std::string message;
  };
  const Case cases[] = {
      {"fits", "A4", 595, 842, 10, Orientation::Portrait, {"The check", 565, 685},
       JobResult::Printed, ""},
      {"just fits", "Letter / ANSI A", 612, 792, 23.5, Orientation::Portrait,
       {"The check", 565, 685}, JobResult::Printed, ""},
      {"too narrow", "Executive (7.25 x 10.5 in)", 522, 756, 10, Orientation::Portrait,
       {"The check", 565, 685}, JobResult::PageTooSmall,
       "The check does not fit on Executive (7.25 x 10.5 in) paper: its right side would be cut "
       "off. Nothing was printed.\n\nPlease choose Letter, A4 or Legal paper and print again."},
      {"too short", "A5", 420, 595, 10, Orientation::Portrait, {"The invoice", 400, 640},
       JobResult::PageTooSmall,
       "The invoice does not fit on A5 paper: its foot would be cut off. Nothing was printed."
       "\n\nPlease choose B5, JIS B5 or Executive (7.25 x 10.5 in) paper and print again."},
      {"landscape, both ways", "A5", 420, 595, 10, Orientation::Landscape,
       {"The transactions entry form", 721, 546}, JobResult::PageTooSmall,
       "The transactions entry form does not fit on A5 paper: its right side and its foot would "
       "be cut off. Nothing was printed.\n\nPlease choose Letter, A4 or Legal paper and print again."},
      // Defined wider than tall, it is stood upright as the check is.
      {"a paper defined wider than tall", "Envelope B6", 499, 354, 10, Orientation::Portrait,
       {"The check", 565, 685}, JobResult::PageTooSmall,
       "The check does not fit on Envelope B6 paper: its right side and its foot would be cut "
       "off. Nothing was printed.\n\nPlease choose Letter, A4 or Legal paper and print again."},
      {"margins too wide for the paper", "Letter / ANSI A", 612, 792, 200, Orientation::Portrait,
       {"The check", 565, 685}, JobResult::PageTooSmall,
       "The check does not fit on Letter / ANSI A paper inside the margins chosen: its right side "
       "and its foot would be cut off. Nothing was printed.\n\nWith the usual margins (3.5 mm) it "
       "fits on Letter / ANSI A paper. Please choose smaller margins in the page set-up and print "
       "again."},
      {"margins too wide for any paper", "A5", 420, 595, 200, Orientation::Portrait,
       {"The check", 565, 685}, JobResult::PageTooSmall,
       "The check does not fit on A5 paper: its right side and its foot would be cut off. Nothing "
       "was printed.\n\nPlease choose Letter, A4 or Legal paper with the usual margins (3.5 mm) "
       "and print again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printer.calls.clear();
    printer.graphics.calls.clear();
    platform.dialogs.messages.clear();
    printer.setupText = c.paper;
    restores = 0;
    printer.usePaper(c.paper, c.width, c.height, c.margin);
    const JobResult r = print::printjob(
        c.orientation, c.need, [](platform::PrintJob& job) { job.page().drawText("one", 5, 50); },
        [this] { ++restores; });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(CXM::pagesettingsstr, c.paper);
    if (c.message.empty()) {
      EXPECT_TRUE(platform.dialogs.messages.empty());
      EXPECT_EQ(printer.pageCount(), 1);
    } else {
      EXPECT_EQ(platform.dialogs.messages, Calls{c.message});
      EXPECT_EQ(printer.pageCount(), 0);
    }
  }
}

// A listing steps down to fit the page; on a paper where it would print
// smaller than on A4 and Letter (inside the same margins) the user is asked
// first, naming the papers where it prints at least that large, and it
// prints only on "Print Anyway" (Cancel is the default).  Where it would lie
// past the margins even at the smallest size, the user is told (whether
// it would run off the sheet too) and nothing prints.  A paper is measured
// in the margins chosen whatever its size.
TEST_F(PrintJobTest, AListingSmallerThanOnA4AndLetterPrintsOnlyWhenTheUserSaysSo) {
  // 102 characters of Courier, 0.6 x the size each, from x 5: 9 points on
  // A4 (575 inside the margins), 9.5 on Letter (592).
  const std::string line(102, 'x');
  const print::DrawListing listing = courierline(line);
  struct Case {
    const char* paper;
    double width, height, margin;
    int answer;  // to the question, if asked
    JobResult result;
    std::string question, message;
  };
  const std::string a5 =
      "The listing would print at 6 points on A5 paper, smaller than the 9 to 9.5 points it "
      "takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt prints at 9 points or larger "
      "on Letter, A4 or Legal paper.\n\nPrint it all the same?";
  const Case cases[] = {
      {"A4", 595, 842, 10, 0, JobResult::Printed, "", ""},
      {"Letter / ANSI A", 612, 792, 10, 0, JobResult::Printed, "", ""},
      {"A3", 842, 1191, 10, 0, JobResult::Printed, "", ""},
      {"A5", 420, 595, 10, 1, JobResult::Printed, a5, ""},
      {"A5", 420, 595, 10, 0, JobResult::PageTooSmall, a5, ""},
      // Margins of its own: the papers named print it as large inside them.
      {"A5", 420, 595, 20, 0, JobResult::PageTooSmall,
       "The listing would print at 6 points on A5 paper, smaller than the 9 to 9.5 points it "
       "takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt "
       "prints at 9 points or larger on Letter, Legal or Ledger paper with the margins chosen.\n\n"
       "Print it all the same?",
       ""},
      {"A10", 74, 105, 10, 1, JobResult::PageTooSmall, "",
       "The listing does not fit on A10 paper: the sheet is too small for its lines even at the "
       "smallest text size. Nothing was printed.\n\nPlease choose Letter, A4 or Legal paper and "
       "print again."},
      // Larger than A4 and Letter, but its margins leave 41 points across:
      // the line lies past the right margin at any size, and A3 holds it at
      // 12 points with the usual margins.
      {"A3", 842, 1191, 400, 1, JobResult::PageTooSmall, "",
       "The listing does not fit on A3 paper inside the margins chosen: its lines would run past "
       "them even at the smallest text size. Nothing was printed.\n\nWith the usual margins (3.5 "
       "mm) it prints at 12 points on A3 paper. Please choose smaller margins in the page set-up "
       "and print again."},
      // 66.2 points across: the line fits at 1 point.
      {"Card", 86.2, 200, 10, 1, JobResult::Printed,
       "The listing would print at 1 point on Card paper, smaller than the 9 to 9.5 points it "
       "takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt prints at 9 points or "
       "larger on Letter, A4 or Legal paper.\n\nPrint it all the same?",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.answer));
    printer.graphics.calls.clear();
    platform.dialogs.messages.clear();
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers.assign(1, c.answer);
    restores = 0;
    printer.usePaper(c.paper, c.width, c.height, c.margin);
    const JobResult r = print::printjob(Orientation::Portrait, print::Listing{"The listing", 12},
                                        listing, [this] { ++restores; });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(platform.dialogs.questions, c.question.empty() ? Calls{} : Calls{c.question});
    EXPECT_EQ(platform.dialogs.messages, c.message.empty() ? Calls{} : Calls{c.message});
    EXPECT_EQ(printer.pageCount(), c.result == JobResult::Printed ? 1 : 0);
  }
}

// The question names the papers the printer has where the listing prints
// as large as on A4 and Letter: the smallest three, and A4 and Letter
// whenever they are among them.
TEST_F(PrintJobTest, TheSmallPrintQuestionNamesThePrintersPapersA4AndLetterAmongThem) {
  std::string line;
  const print::DrawListing listing = courierline(line);
  struct Case {
    size_t chars;
    const char* paper;
    double width, height;
    std::vector<std::pair<double, double>> held;
    std::string question;
  };
  const Case cases[] = {
      // 40 characters print at 12 points on every paper from A5 up, at 11 on A6.
      {40, "A6", 298, 420, {},
       "The listing would print at 11 points on A6 paper, smaller than the 12 points it takes on "
       "A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt prints at 12 points or larger on A5, "
       "B5, JIS B5, Letter or A4 paper.\n\nPrint it all the same?"},
      {40, "A6", 298, 420, {{298, 420}, {595, 842}, {842, 1191}},
       "The listing would print at 11 points on A6 paper, smaller than the 12 points it takes on "
       "A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt prints at 12 points or larger on A4 "
       "or A3 paper.\n\nPrint it all the same?"},
      {102, "A5", 420, 595, {{420, 595}, {595, 842}, {842, 1191}},
       "The listing would print at 6 points on A5 paper, smaller than the 9 to 9.5 points it "
       "takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt prints at 9 points or larger "
       "on A4 or A3 paper.\n\nPrint it all the same?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.held.size()));
    line = std::string(c.chars, 'x');
    printer.papersHeld = c.held;
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers.assign(1, 0);
    printer.usePaper(c.paper, c.width, c.height, 10);
    print::printjob(Orientation::Portrait, print::Listing{"The listing", 12}, listing);
    EXPECT_EQ(platform.dialogs.questions, Calls{c.question});
  }
}

// A printout at fixed places whose text would print smaller than on A4 and
// Letter (a long date in a box that narrows with the paper) is asked about
// as a listing is, and a paper too small for it names only the papers where
// its texts print as large as there.
TEST_F(PrintJobTest, AFormsTextSmallerThanOnA4AndLetterIsAskedAbout) {
  std::string date;
  const print::PageNeed need{"The invoice", 450, 500};
  // The date in the room right of x 395: 23 characters of Courier (13.8 x
  // the size) print at 13 points on A4 (180), 14 on Letter (197), 6 on B5.
  const print::DrawPages form = [&](platform::PrintJob& job) {
    platform::Graphics& g = job.page();
    g.setFont("Courier");
    g.setTextSize(15);
    g.drawText("DATE", 300, 70);
    print::drawinroom(g, date, 395, 70, print::Anchor::Left, g.width() - 395);
  };
  struct Case {
    const char* date;
    const char* paper;
    double width, height, margin;
    int answer;
    JobResult result;
    std::string question, message;
  };
  const std::string b5 =
      "The invoice would print a text at 6 points on B5 paper, smaller than the 13 points it takes "
      "on A4 and Letter paper with their usual margins, and may be hard to read.\n\nIt prints as large as there on Letter, "
      "A4 or Legal paper.\n\nPrint it all the same?";
  const Case cases[] = {
      {"Wednesday, 29 September", "A4", 595, 842, 10, 0, JobResult::Printed, "", ""},
      {"Wednesday, 29 September", "B5", 499, 709, 10, 0, JobResult::PageTooSmall, b5, ""},
      {"Wednesday, 29 September", "B5", 499, 709, 10, 1, JobResult::Printed, b5, ""},
      {"Wednesday, 29 September", "A5", 420, 595, 10, 1, JobResult::PageTooSmall, "",
       "The invoice does not fit on A5 paper: its right side would be cut off. Nothing was "
       "printed.\n\nPlease choose Letter, A4 or Legal paper and print again."},
      // A4 with margins of its own leaves the date 80 points; with the
      // usual ones A4 prints it as large as ever.
      {"Wednesday, 29 September", "A4", 595, 842, 60, 0, JobResult::PageTooSmall,
       "The invoice would print a text at 5.5 points on A4 paper, smaller than the 13 points it "
       "takes on A4 and Letter paper with their usual margins, and may be hard to read.\n\nWith the "
       "usual margins (3.5 mm) it prints at 13 points on A4 paper.\n\nPrint it all the same?",
       ""},
      // 6 characters print at 15 points in B5's 84.
      {"3/5/21", "B5", 499, 709, 10, 0, JobResult::Printed, "", ""},
      {"3/5/21", "A5", 420, 595, 10, 1, JobResult::PageTooSmall, "",
       "The invoice does not fit on A5 paper: its right side would be cut off. Nothing was "
       "printed.\n\nPlease choose B5, JIS B5 or Executive (7.25 x 10.5 in) paper and print again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " on " + c.paper + " " + std::to_string(c.answer));
    date = c.date;
    printer.graphics.calls.clear();
    platform.dialogs.messages.clear();
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers.assign(1, c.answer);
    printer.usePaper(c.paper, c.width, c.height, c.margin);
    EXPECT_EQ(print::printjob(Orientation::Portrait, need, form), c.result);
    EXPECT_EQ(platform.dialogs.questions, c.question.empty() ? Calls{} : Calls{c.question});
    EXPECT_EQ(platform.dialogs.messages, c.message.empty() ? Calls{} : Calls{c.message});
    EXPECT_EQ(printer.pageCount(), c.result == JobResult::Printed ? 1 : 0);
  }
}

// A listing on a paper where it takes far more sheets than on A4 or Letter
// (more than twice the fewer, and ten more) is asked about though its size
// would not be, naming the sheets there and on the paper that takes fewer;
// a few sheets more, or twice as many, print unasked.  In landscape 1,300
// lines take 29 sheets of Letter (46 lines a sheet at the usual margins),
// 30 of A4.
TEST_F(PrintJobTest, AListingOnFarMoreSheetsThanOnA4IsAskedAbout) {
  const std::string title = "Title", line(30, 'x');
  int drawings = 0;
  struct Case {
    const char* paper;
    double width, height, marginx, marginy;
    int lines, sheets;
    std::string question;
  };
  auto fewer = [](const std::string& papers) {
    return " with its usual margins.\n\nIt takes fewer sheets on " + papers +
           ", Letter or A4 paper.\n\nPrint it all the same?";
  };
  const Case cases[] = {
      // 3 lines a sheet; A6 takes 69 sheets, too many as well.
      {"Strip", 300, 100, 10, 10, 3300, 1100,
       "The listing would take 1,100 sheets of Strip paper, against 72 of Letter paper" +
           fewer("A5, B5, JIS B5")},
      // 10 sheets against 1, then 11.
      {"Strip", 300, 100, 10, 10, 30, 10, ""},
      {"Strip", 300, 100, 10, 10, 33, 11,
       "The listing would take 11 sheets of Strip paper, against 1 of A4 paper" + fewer("A6, A5, B5")},
      // 23 lines a sheet: 57 sheets, not twice Letter's; 22: 60.
      {"Card", 400, 340, 10, 10, 1300, 57, ""},
      {"Card", 400, 330, 10, 10, 1300, 60,
       "The listing would take 60 sheets of Card paper, against 29 of Letter paper" +
           fewer("A5, B5, JIS B5")},
      // Margins of its own, too wide for the lines at 12 points as well.
      {"A5", 420, 595, 150, 190, 1300, 217,
       "The listing would print at 11.5 points on A5 paper, smaller than the 12 points it takes on "
       "A4 and Letter paper with their usual margins, and may be hard to read. It would take 217 "
       "sheets there, against 29 of Letter paper.\n\nWith the usual margins (3.5 mm) it prints at "
       "12 points on A5 paper and takes 44 sheets.\n\nPrint it all the same?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.lines));
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers.assign(1, 1);
    printer.graphics.calls.clear();
    printer.usePaper(c.paper, c.width, c.height, c.marginx, c.marginy);
    EXPECT_EQ(print::printjob(Orientation::Landscape, print::Listing{"The listing", 12},
                              titledlines(title, line, c.lines, drawings)),
              JobResult::Printed);
    EXPECT_EQ(platform.dialogs.questions, c.question.empty() ? Calls{} : Calls{c.question});
    EXPECT_EQ(printer.pageCount(), c.sheets);
  }
}

// The sheets are counted on the pages the measuring draws: each paper is
// drawn once a job, however many pages the listing takes (on A4: measured
// there, on Letter, and printed).
TEST_F(PrintJobTest, AListingIsMeasuredOnceAPaperWhateverItsPages) {
  const std::string title = "Title", line(30, 'x');
  platform.dialogs.buttonAnswers.assign(2, 1);
  int few = 0, many = 0, onA4 = 0;
  printer.usePaper("Strip", 300, 100, 10);
  print::printjob(Orientation::Landscape, print::Listing{"The listing", 12},
                  titledlines(title, line, 300, few));
  print::printjob(Orientation::Landscape, print::Listing{"The listing", 12},
                  titledlines(title, line, 3000, many));
  EXPECT_EQ(platform.dialogs.questions.size(), 2u);
  EXPECT_EQ(many, few);
  printer.usePaper("A4", 595, 842, 10);
  printer.graphics.calls.clear();
  print::printjob(Orientation::Landscape, print::Listing{"The listing", 12},
                  titledlines(title, line, 3000, onA4));
  EXPECT_EQ(printer.pageCount(), 69);
  EXPECT_EQ(onA4, 3);
}

// A4 at its usual margins is measured against Letter at them too, even where
// every text of the listing keeps its stored size: where Letter's lines are
// smaller and its sheets far fewer, A4 is asked about.  The desktop's
// margins here leave 102 points across landscape A4 and 52 across Letter:
// 13 characters print at 12 points on A4 (44 lines a sheet) and 6 on
// Letter (92); 5 at 12 on both (46 on Letter).
TEST_F(PrintJobTest, A4AtItsUsualMarginsIsAskedAboutWhereLetterTakesFarFewerSheets) {
  printer.desktopPaper = {"Ledger / ANSI B", 792, 1224, 52, 1204, 370, 10};
  printer.usePaper("A4", 595, 842, 10, 370);
  const std::string title = "Title";
  int drawings = 0;
  const struct {
    std::string line;
    int lines, sheets;
    std::string question;
  } cases[] = {
      {std::string(13, 'x'), 1000, 23,
       "The listing would take 23 sheets of A4 paper, against 11 of Letter paper with its usual margins."
       "\n\nIt takes fewer sheets on Letter, Legal or Ledger paper.\n\nPrint it all the same?"},
      // Twice as many sheets as on Letter, not more.
      {std::string(13, 'x'), 400, 10, ""},
      // As large on Letter.
      {std::string(5, 'x'), 1000, 23, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + " " + std::to_string(c.lines));
    platform.dialogs.questions.clear();
    platform.dialogs.buttonAnswers.assign(1, 1);
    printer.graphics.calls.clear();
    EXPECT_EQ(print::printjob(Orientation::Landscape, print::Listing{"The listing", 12},
                              titledlines(title, c.line, c.lines, drawings, true)),
              JobResult::Printed);
    EXPECT_EQ(platform.dialogs.questions, c.question.empty() ? Calls{} : Calls{c.question});
    EXPECT_EQ(printer.pageCount(), c.sheets);
  }
}

// A page's title drawn smaller than its lines is measured with them: where
// it would print smaller than on A4 and Letter the user is asked about it,
// though the lines keep their size.  60 characters at 12 points take 432
// points; A5 leaves 395 for them.
TEST_F(PrintJobTest, ATitleSmallerThanOnA4AndLetterIsAskedAbout) {
  const std::string title(60, 'T'), line(30, 'x');
  int drawings = 0;
  platform.dialogs.buttonAnswers.assign(1, 0);
  printer.usePaper("A5", 420, 595, 10);
  EXPECT_EQ(print::printjob(Orientation::Portrait, print::Listing{"The listing", 12},
                            titledlines(title, line, 10, drawings)),
            JobResult::PageTooSmall);
  EXPECT_EQ(platform.dialogs.questions,
            Calls{"The listing would print a text at 10.5 points on A5 paper, smaller than the 12 "
                  "points it takes on A4 and Letter paper with their usual margins, and may be hard "
                  "to read.\n\nIt prints as large as there on B5, JIS B5, Executive (7.25 x 10.5 in), "
                  "Letter or A4 paper.\n\nPrint it all the same?"});
  EXPECT_EQ(printer.pageCount(), 0);
}

TEST_F(PrintJobTest, WithoutADesktopThePageSetupIsCancelled) {
  platform::install(static_cast<platform::Printing*>(nullptr));
  EXPECT_EQ(printtwopages(), JobResult::SetupCancelled);
  platform::install(&printer);
}

}  // namespace
