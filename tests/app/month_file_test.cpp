/*
 * Exercises the export and import of one month's list against a fake platform. Paths queued in
 * platform.files.answers stand in for what the user picks in a file dialog, and the messages,
 * beeps and dialog requests recorded by the fakes are then compared with the expected ones. The
 * month worked on is held in the CXM globals, so a test sets the month and its entry count before
 * it imports, and looks at the document in memory or on disk afterwards. The plain tests at the
 * end of the list of cases check the line splitter alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ledger/monthfile.h"
#include "ledger/totals.h"
#include "app_fixture.h"
#include "document/textmoney.h"
#include "support/other_users.h"
#include "support/others_link.h"

namespace {

// The whole text is compared, so a change of wording in the program fails the cases that use it.
// It is expected for an empty file and for a first line that does not begin with the header
// number, and then nothing is imported.
const char* const kFormatMessage =
    "Error: Vazoduzaz Ave can only import files in a very specific format. The file just chosen "
    "does NOT appear to adhere to this format. Please see the Vazoduzaz Ave Help Window for "
    "complete information on using the Import and Export commands.";

class MonthFile : public fixtures::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The name matters to later tests: the export must refuse it as a target, and the test of the
    // oversized total reads this file back from disk.
    givefile("Books-2021.cx10");
  }
  // Exports the month shown to `name` in the test folder; gives the text.
  std::string exportto(const std::string& name) {
    // The answer has to be queued before the command is chosen, because the dialog is answered
    // while the command runs.
    platform.files.answers.push_back(dir.file(name));
    choose("FileExportMonthlyList");
    return fakes::TempDir::read(dir.file(name));
  }
  // Calls the import action itself, while other tests reach it through the menu command. A test
  // that queues no path sees a cancelled dialog.
  void importfrom(const std::string& path) {
    platform.files.answers.push_back(path);
    app->_FileImportMonthlyList_Action();
  }
  // numentries is a count kept beside the period. It must be taken again after each change of
  // month or of the stored entries, or the import would start from an outdated count.
  void showmonth(int64_t month) {
    CXM::period = month;
    CXM::numentries = CXM::numentriesinperiod(month);
  }
};

TEST_F(MonthFile, ExportThenImportGivesTheSameEntries) {
  // The values are day, account, amount, first tax, second tax, comment and check number. Money is
  // in hundredths: 12345 is exported as 123.45 and 988 as 9.88.
  addentry(1, {5, 16, 12345, 988, 0, "Paper and toner", "VISA"});
  // Combines the edge cases of one line: a day that April lacks, a negative amount, a second tax
  // without a first, and two empty texts.
  addentry(1, {31, 68, -500, 0, 25, "", ""});
  addentry(1, {12, 19, 100000, 0, 0, CXM::domyencoding("Café crème"), "CHK 101"});

  const std::string text = exportto("out.txt");
  // Stops the test here when no dialog was asked for, since the next lines index the first
  // request.
  ASSERT_EQ(platform.files.saves.size(), 1u);
  EXPECT_EQ(platform.files.saves[0].title, "Save the exported monthly list as...");
  // The month name and the year come from the month shown and from the document.
  EXPECT_EQ(platform.files.saves[0].suggestedName, "CX-Export-January-2021.txt");
  EXPECT_EQ(platform.files.saves[0].prompt,
            "(Note: See Vazoduzaz Ave Help for Info on Export/Import.)");
  // One header line, then one line per entry with eight fields parted by tabs. The day is padded
  // to two digits and the account to three, an empty text is written as one blank, and thousands
  // get a comma. The entries keep their stored order (5, 31, 12) and are not sorted by day.
  EXPECT_EQ(text,
            "706\n"
            "05\tPaper and toner\tVISA\t016\tOffice Supplies\t123.45\t9.88\t0.00\n"
            "31\t \t \t068\tSales Income\t-5.00\t0.00\t0.25\n"
            "12\tCafé crème\tCHK 101\t019\tRent/Mortgage\t1,000.00\t0.00\t0.00\n");

  // Into April (30 days): day 31 becomes 30; the empty texts come back as one
  // blank; the accented comment is stored as the record's Mac Roman again.
  showmonth(4);
  importfrom(dir.file("out.txt"));
  ASSERT_EQ(CXM::numentries, 3);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0],
            "3 lines from the chosen file have been imported into the current month.");
  const vz::ONEENTRY a = entry(4, 0), b = entry(4, 1), c = entry(4, 2);
  EXPECT_EQ(a.theday(), 5);
  EXPECT_EQ(a.thecomment(), "Paper and toner");
  EXPECT_EQ(a.theamount(), 12345);
  EXPECT_EQ(a.thetax1amount(), 988);
  // The type is no column of the file. It is nevertheless restored: accounts 16 and 68 come back
  // as types 1 and 2.
  EXPECT_EQ(a.thetype(), 1);
  EXPECT_EQ(b.theday(), 30);
  EXPECT_EQ(b.thecomment(), " ");
  EXPECT_EQ(b.checknum(), " ");
  EXPECT_EQ(b.thetype(), 2);
  EXPECT_EQ(b.theamount(), -500);
  EXPECT_EQ(b.thetax2amount(), 25);
  EXPECT_EQ(c.thecomment(), CXM::domyencoding("Café crème"));
  EXPECT_EQ(c.theamount(), 100000);
  // The month is recomputed and the document written; the last row selected.
  EXPECT_EQ(total(4, 16), 12345);
  // Rows count from zero, so 2 is the third and last imported line.
  EXPECT_EQ(platform.monthly.selected, 2);
  EXPECT_EQ(platform.monthly.scroll, 2);
  ASSERT_TRUE(std::filesystem::exists(*CXM::thedocfolderitem));
  // Comparing the file with the record in memory shows that the import also saved, without a
  // separate save command.
  EXPECT_EQ(fakes::TempDir::read(*CXM::thedocfolderitem), CXM::mydf.StringValue());
}

// A name the export will not write is refused in the dialog itself, before
// the dialog would ask whether to replace the file there, and another name
// is taken in the same dialog: the open document's name in any folder, and
// a link another user made (to the user's own notes).
TEST_F(MonthFile, ExportRefusesANameInTheDialogBeforeAnyReplaceQuestion) {
  VAZO_NEEDS_ANOTHER_USER("another user's link is made with lchown");
  addentry(1, {5, 16, 100});
  std::filesystem::create_directories(dir.path() / "elsewhere");
  const std::string notes = dir.write("notes.txt", "the user's notes");
  const std::string link = dir.file("CX-Export-January-2021.txt");
  ASSERT_TRUE(fakes::plantOthersLink(link, notes));
  // The first answer differs from the open document's name in letter case and in folder, and is
  // still refused, so the comparison ignores both. The second is the planted link, and only the
  // third is accepted.
  platform.files.answers = {dir.file("elsewhere/BOOKS-2021.CX10"), link, dir.file("out.txt")};
  choose("FileExportMonthlyList");
  // Three answers are used up but one request is recorded: a refusal keeps the same dialog going
  // and does not start a second one.
  ASSERT_EQ(platform.files.saves.size(), 1u) << "one dialog";
  ASSERT_EQ(platform.dialogs.messages.size(), 2u);
  EXPECT_EQ(platform.dialogs.messages[0], "Not exported: \"BOOKS-2021.CX10\" is the open document's name");
  // Only this part of the message is required; what follows it is left open.
  EXPECT_NE(platform.dialogs.messages[1].find("Error trying to save the exported monthly list "
                                              "\"CX-Export-January-2021.txt\" because \"" + link +
                                              "\" is a symbolic link that the user nobody made"),
            std::string::npos)
      << platform.dialogs.messages[1];
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_TRUE(platform.monthly.signs.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere/BOOKS-2021.CX10")));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Had the export followed the link, the notes would now hold the exported list.
  EXPECT_EQ(fakes::TempDir::read(notes), "the user's notes");
  EXPECT_EQ(fakes::TempDir::read(dir.file("out.txt")).substr(0, 4), "706\n");
}

// One row of the import table. An empty list of messages means that no message at all may appear.
struct ImportCase {
  const char* what;
  std::string contents;  // of the chosen file
  int64_t imported;
  int beeps;
  std::vector<std::string> messages;
  // The default lets the rows whose file exists leave this value out.
  bool missing = false;  // the chosen file does not exist
};

TEST_F(MonthFile, ImportTakesLinesUpToTheFirstRefusal) {
  // The account name field is empty here and the line is still accepted, while the line for
  // account 027 carries a name and is refused. What decides is whether the document has a name for
  // the number.
  const std::string good = "01\tRent\t \t019\t\t10.00\t0.00\t0.00";
  const std::string late = "32\tRent\t \t019\t\t10.00\t0.00\t0.00";
  const std::string unnamed = "01\tRent\t \t027\tWhatever\t10.00\t0.00\t0.00";
  const std::string count2 = "2 lines from the chosen file have been imported into the current month.";
  const std::string count1 = "1 lines from the chosen file have been imported into the current month.";
  const std::string day32 = "the day \"32\" is not a day from 1 to 31";
  const std::vector<std::string> none;
  const ImportCase cases[] = {
      {"missing file", "", 0, 1,
       {"The file \"no-such-file.txt\" cannot be opened because it does not exist."}, true},
      {"empty file", "", 0, 1, {kFormatMessage}},
      {"another header", "705\n" + good + "\n", 0, 1, {kFormatMessage}},
      {"empty first line", "\n706\n" + good + "\n", 0, 1, {kFormatMessage}},
      {"header alone", "706\n", 0, 0, none},
      {"header with more after the number", "706 export\n" + good, 1, 0, {count1}},
      {"a refused line ends the import",
       "706\n" + good + "\n" + good + "\n" + late + "\n" + good + "\n", 2, 1,
       {"2 lines from the chosen file have been imported into the current month: lines 2 to 3. "
        "Line 4 was not imported: " + day32 + ". Line 5 was not read."}},
      {"an account without a name", "706\n" + good + "\n" + unnamed + "\n", 1, 1,
       {"1 lines from the chosen file have been imported into the current month: line 2. Line 3 "
        "was not imported: account 027 has no name in this document."}},
      {"refused at its first line", "706\n" + late + "\n" + good + "\n" + good + "\n", 0, 1,
       {"No lines were imported. Line 2 was not imported: " + day32 +
        ". Lines 3 to 4 were not read. Please see the Vazoduzaz Ave Help Window for complete "
        "information on using the Import and Export commands."}},
      {"an empty line ends the import", "706\r\n" + good + "\r\n\r\n" + good, 1, 0,
       {"1 lines from the chosen file have been imported into the current month: line 2. Line 3 "
        "is empty and ends the list. Line 4 was not read."}},
      {"empty lines at the end", "706\n" + good + "\n\n\n", 1, 0, {count1}},
      {"old line ends", "706\r" + good + "\r" + good + "\r", 2, 0, {count2}},
  };
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the month before it is counted, so that each case starts from zero entries and the
    // expected count is that of its own file.
    CXM::clearonemonthstuff(CXM::mydf, 2);
    showmonth(2);
    platform.dialogs.beeps = 0;
    platform.dialogs.messages.clear();
    const std::string path =
        c.missing ? dir.file("no-such-file.txt") : dir.write("in.txt", c.contents);
    importfrom(path);
    EXPECT_EQ(CXM::numentries, c.imported);
    // The count kept in memory and the one taken from the document must agree after the import.
    EXPECT_EQ(CXM::numentriesinperiod(2), c.imported);
    EXPECT_EQ(platform.dialogs.beeps, c.beeps);
    EXPECT_EQ(platform.dialogs.messages, c.messages);
  }
}

TEST_F(MonthFile, ImportIntoANearlyFullMonthSaysWhatDidNotFit) {
  const std::string good = "01\tRent\t \t019\t\t10.00\t0.00\t0.00";
  CXM::clearonemonthstuff(CXM::mydf, 2);
  for (int64_t i = 0; i < 998; ++i) {
    auto e = CXM::mydf.stuff(CXM::getstuffindex(2, i));
    e.settheday(1);
    e.setthetype(1);
    e.settheaccount(19);
  }
  // Has to come after the filling, because it counts the entries that are there.
  showmonth(2);
  platform.dialogs.messages.clear();
  std::string text = "706\n";
  for (int i = 0; i < 5; ++i) text += good + "\n";
  importfrom(dir.write("in.txt", text));
  EXPECT_EQ(CXM::numentriesinperiod(2), 1000);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"2 lines from the chosen file have been imported into the "
                                     "current month: lines 2 to 3. 3 lines do not fit (lines 4 to "
                                     "6): a month holds at most 1000 entries."});
}

TEST_F(MonthFile, ImportNeedsADocumentRoomAndAFile) {
  CXM::docflag = 0;
  choose("FileImportMonthlyList");
  CXM::docflag = 1;
  // Setting the kept count alone is enough to make the month full for this check, although no
  // entries are stored.
  CXM::numentries = 1000;
  choose("FileImportMonthlyList");
  EXPECT_EQ(platform.dialogs.beeps, 2);
  // Both refusals come before the file dialog, so the user is not asked for a file that could not
  // be imported.
  EXPECT_TRUE(platform.files.opens.empty());
  EXPECT_EQ(platform.monthly.signs, std::vector<std::string>{"This month is full: 1000 entries at most"});

  // One free place is enough to open the dialog. No answer is queued, so it is cancelled, and the
  // beep count stays at the 2 of the earlier refusals.
  CXM::numentries = 999;
  app->_FileImportMonthlyList_Action();  // cancelled
  ASSERT_EQ(platform.files.opens.size(), 1u);
  EXPECT_EQ(platform.files.opens[0].title, "Select a previously-exported file to import...");
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST(TextFileLines, ReadsUtf8OrMacRomanWithAnyLineEnd) {
  using CXM::textfilelines;
  // The literal is split after \xBF because a hex escape takes all hex digits that follow, and
  // would swallow the 706. The byte order mark must not end up in the first line, or the header
  // would not be recognized.
  EXPECT_EQ(textfilelines("\xEF\xBB\xBF" "706\r\nCaf\xC3\xA9\n", false),
            (std::vector<std::string>{"706", "Café"}));
  // Not UTF-8: read as Mac Roman (0x8E is é there).
  EXPECT_EQ(textfilelines("706\rCaf\x8E\r", false), (std::vector<std::string>{"706", "Café"}));
  // An empty line in the middle is kept as an empty string, which lets the import see where a list
  // ends.
  EXPECT_EQ(textfilelines("a\n\nb", false), (std::vector<std::string>{"a", "", "b"}));
  // Only the start of a long file was read: its unended last line is left out.
  EXPECT_EQ(textfilelines("a\nb\nhalf a li", true), (std::vector<std::string>{"a", "b"}));
  // Empty input gives no lines, not one empty line.
  EXPECT_TRUE(textfilelines("", false).empty());
}

TEST_F(MonthFile, ImportThatCannotBeSavedIsNotReportedAsDone) {
  CXM::thedocfolderitem.reset();  // nowhere to write
  showmonth(2);
  importfrom(dir.write("in.txt", "706\n01\tRent\t \t019\t\t10.00\t0.00\t0.00\n"));
  EXPECT_EQ(CXM::numentriesinperiod(2), 1) << "the line is in the month, in memory";
  // A success message here would tell the user that the lines are in the file when they are only
  // in memory.
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(MonthFile, ImportThatMakesATotalTooLargeIsTakenBack) {
  showmonth(2);
  // Saves first, so that the copies of memory and disk taken next describe a settled state that
  // the import can be compared with.
  ASSERT_EQ(CXM::savethemonth(true), CXM::Result::Done);
  const vz::BigDataFork before = CXM::mydf;
  const std::string ondisk = fakes::TempDir::read(dir.file("Books-2021.cx10"));
  platform.dialogs.messages.clear();
  // 30 lines of 900,000.00: the month's expense total would pass its field.
  std::string text = "706\n";
  // Each amount is acceptable alone at 90,000,000 hundredths. Together they make 2,700,000,000,
  // which is above 2,147,483,647, the largest signed 32-bit number.
  for (int i = 0; i < 30; ++i) text += "01\tRent\t \t019\t\t900000.00\t0.00\t0.00\n";
  importfrom(dir.write("in.txt", text));
  EXPECT_EQ(CXM::numentries, 0);
  // The whole document is compared, so leftover totals would fail the test as well as leftover
  // entries.
  EXPECT_TRUE(CXM::mydf == before) << "no line stays in memory";
  EXPECT_EQ(fakes::TempDir::read(dir.file("Books-2021.cx10")), ondisk);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u) << "the refusal, and no report of lines imported";
  EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
}

}  // namespace
