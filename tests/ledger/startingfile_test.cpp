/*
 * Exercises makestartingfile, which prepares a new year's document from the last month of the old
 * one. It empties the new document's months, carries the chosen rows into every month or just the
 * first, asks where to save, and writes the file. The old document, the new one, the current
 * period and the document's path are all CXM globals, which SetUp puts in place before each test.
 * The file dialog is a fake that returns queued answers and records what it was asked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "document/filetypes.h"
#include "ledger/startingfile.h"
#include "support/ledger_fixture.h"
#include "support/raw_text.h"

namespace {

using CXM::CarriedPaymentType;

// Last year's document in mydf2 with five entries in its month 12; the new
// document in mydf (July 2021 .. June 2022), holding leftovers to be emptied.
class StartingFile : public fixtures::LedgerTest {
 protected:
  std::string path;

  void SetUp() override {
    LedgerTest::SetUp();
    CXM::docflag = 0;
    CXM::period = 0;
    CXM::mydf2 = CXM::mydf;
    struct Old {
      int day;
      const char* comment;
      const char* payment;
    };
    const Old old[] = {{31, "Rent", "Chk#12"}, {15, "Phone", "VISA"}, {30, "Water", "Cash"},
                       {29, "Gas", "AMEX"},    {1, "Fees", "Bank"}};
    // Amounts, taxes and checkmark are all set here, so that finding them zero or false in the new
    // document proves they were cleared; 77 marks a field that must survive.
    for (int i = 0; i < 5; ++i) {
      auto e = CXM::mydf2.stuff(CXM::getstuffindex(12, i));
      e.settheday(old[i].day);
      e.setthetype(1);
      e.setthecomment(old[i].comment);
      e.setchecknum(old[i].payment);
      e.settheaccount(19);
      e.settheamount(100000 + i);
      e.setthetax1amount(50);
      e.setthetax2amount(7);
      e.setthecheckmark(true);
      e.setitemexpansionint2(77);
    }
    // The entries were put straight into their slots, so their number has to be set by hand.
    CXM::numentriesinlastperiod = 5;
    // The start month counts from 0, so 6 is July, and the fiscal year is named for the calendar
    // year it ends in: month 1 is July 2021 and month 8 is February 2022.
    CXM::mydf.setfiscalstartmonth(6);
    CXM::mydf.setfiscalyear(2022);
    // With an entry in every month, a count of 0 later on shows that the month was really emptied.
    for (int64_t m = 1; m <= 12; ++m) addentry(m, {.comment = "leftover"});
    path = givefile("New-2022.cx10");
    // The document has no file of its own until the save dialog names one, so a path found here
    // afterwards was set by the call under test.
    CXM::thedocfolderitem.reset();
    platform.files.answers = {path};
  }
  static int64_t count(int64_t month) { return CXM::numentriesinperiod(month); }
};

TEST_F(StartingFile, NothingCarriedOver) {
  CXM::period = 4;
  EXPECT_EQ(CXM::makestartingfile(false, false), CXM::Result::Done);
  for (int64_t m = 1; m <= 12; ++m) EXPECT_EQ(count(m), 0) << m;
  EXPECT_EQ(CXM::period, 4);
  EXPECT_EQ(CXM::thedocfolderitem, path);
  EXPECT_EQ(std::filesystem::file_size(path), 1600000u);

  ASSERT_EQ(platform.files.saves.size(), 1u);
  const auto& r = platform.files.saves[0];
  EXPECT_EQ(r.title, "Save the Vazoduzaz Ave document as...");
  EXPECT_EQ(r.prompt, "(Suggestion: Include a short company name and tax year in the filename.)");
  EXPECT_EQ(r.suggestedName, "ShortCompanyName-Books-2022");
  ASSERT_EQ(r.filter.size(), 1u);
  EXPECT_EQ(r.filter[0].extension, ".cx10");
}

TEST_F(StartingFile, SelectedRowsIntoEveryMonth) {
  EXPECT_EQ(CXM::makestartingfile(true, false, {3, 0}), CXM::Result::Done);  // rows in list order, not selection order
  // The calendar of the new year: July 2021 .. June 2022, February 2022 has 28 days.
  const int64_t rentday[13] = {0, 31, 31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30};
  // The carried day is the old day or the month's last, whichever is smaller: for month 8, 31 and
  // 29 both become 28, while in a month of 30 days Rent moves to 30 and Gas stays at 29. Index 0
  // is filler, so that the month number is the index.
  const int64_t gasday[13] = {0, 29, 29, 29, 29, 29, 29, 29, 28, 29, 29, 29, 29};
  for (int64_t m = 1; m <= 12; ++m) {
    // Stops the test on a wrong count, before the rows are read.
    ASSERT_EQ(count(m), 2) << m;
    const auto rent = entry(m, 0), gas = entry(m, 1);
    EXPECT_EQ(rent.thecomment(), "Rent");
    EXPECT_EQ(gas.thecomment(), "Gas");
    EXPECT_EQ(rent.theday(), rentday[m]) << m;
    EXPECT_EQ(gas.theday(), gasday[m]) << m;
    // No payment choice was passed, and the default leaves the field blank.
    EXPECT_EQ(rent.checknum(), "");
    EXPECT_EQ(rent.theamount(), 0);
    EXPECT_EQ(rent.thetax1amount(), 0);
    EXPECT_EQ(rent.thetax2amount(), 0);
    EXPECT_FALSE(rent.thecheckmark());
    EXPECT_EQ(rent.theaccount(), 19);
    EXPECT_EQ(rent.itemexpansionint2(), 77);  // the rest arrives as it was
  }
  for (int64_t s = 0; s < 1296; ++s) ASSERT_EQ(CXM::mydf.currtotals(s), 0);
}

TEST_F(StartingFile, FirstMonthOnlyAndPaymentChoices) {
  struct Case {
    CarriedPaymentType choice;
    const char* payment;
  };
  const Case cases[] = {{CarriedPaymentType::BlankSpace, ""},
                        {CarriedPaymentType::QuestionMarks, "???"},
                        {CarriedPaymentType::OriginalData, "VISA"}};
  for (const auto& c : cases) {
    // Each run opens the save dialog again, so its answer is queued anew.
    platform.files.answers = {path};
    EXPECT_EQ(CXM::makestartingfile(true, true, {1}, c.choice), CXM::Result::Done);
    ASSERT_EQ(count(1), 1);  // run again: emptied first, nothing doubled
    EXPECT_EQ(entry(1, 0).checknum(), c.payment);
    for (int64_t m = 2; m <= 12; ++m) EXPECT_EQ(count(m), 0) << m;
  }
}

// Last year's texts, left with line breaks and control bytes by another
// program, arrive as every text is now stored: on one line, without them.
TEST_F(StartingFile, CarriedTextsAreStoredOnOneLineWithoutControlBytes) {
  using fixtures::puttextasitstands;
  // In an entry's text the CR LF pair becomes a single space and the \x01 is dropped, giving
  // "Phone bill"; the tab in the payment type becomes a space too.
  puttextasitstands(CXM::mydf2.stuff(CXM::getstuffindex(12, 1)), vz::kEntryLayout, "thecomment",
                    "Phone\r\nbill\x01");
  puttextasitstands(CXM::mydf2.stuff(CXM::getstuffindex(12, 1)), vz::kEntryLayout, "checknum", "VI\tSA");
  // What the new document took whole from last year's (File > New With Import).
  puttextasitstands(CXM::mydf, vz::kDocumentLayout, "compname", "Acme\nCo\x7f");
  // Notes may have several lines, so here the line feed becomes a carriage return instead of a
  // space; only the control byte goes.
  puttextasitstands(CXM::mydf, vz::kDocumentLayout, "notes", "one\ntwo\x02", 4096, 0);
  // OriginalData is needed for the payment text to arrive at all; the default would leave nothing
  // to check.
  EXPECT_EQ(CXM::makestartingfile(true, false, {1}, CarriedPaymentType::OriginalData), CXM::Result::Done);
  for (int64_t m = 1; m <= 12; ++m) {
    EXPECT_EQ(entry(m, 0).thecomment(), "Phone bill") << m;
    EXPECT_EQ(entry(m, 0).checknum(), "VI SA") << m;
  }
  EXPECT_EQ(CXM::mydf.compname(), "Acme Co");
  EXPECT_EQ(CXM::mydf.notes(0), "one\rtwo");
  // The texts are put right before the save, so the file and the document in memory match byte for
  // byte.
  EXPECT_TRUE(fakes::TempDir::read(path) == CXM::mydf.StringValue());
}

TEST_F(StartingFile, CancelledSaveDialog) {
  // Starts with last year's path in place: after a cancelled dialog it must be gone, or the new
  // document would still be tied to last year's file.
  CXM::thedocfolderitem = "/somewhere/last-year.cx10";
  platform.files.answers = {std::nullopt};
  EXPECT_EQ(CXM::makestartingfile(true, false, {0}), CXM::Result::Failed);
  EXPECT_FALSE(CXM::thedocfolderitem.has_value());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(count(5), 1);  // the months stay as prepared
}

TEST_F(StartingFile, UnwritableTarget) {
  // The dialog succeeds here and the write itself fails; the message names the file without its
  // folder.
  platform.files.answers = {std::string("/nonexistent-folder/x/New.cx10")};
  EXPECT_EQ(CXM::makestartingfile(false, false), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error trying to save the Vazoduzaz Ave document \"New.cx10\" "
                                     "because its folder does not exist."});
}

}  // namespace
