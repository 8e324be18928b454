// The Book's commands: what the windows and the application do to the open
// document, each checked without a window (the main window is the recording
// fake view).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "ledger/totals.h"
#include "platform/document_file.h"
#include "support/ledger_fixture.h"

namespace {

namespace fs = std::filesystem;
using CXM::Result;
using Window = platform::Launcher::Window;
using Button = platform::MonthlyView::Button;
using Months = CXM::Book::Months;
using Unlock = CXM::Book::Unlock;

class Book : public fixtures::LedgerTest {
 protected:
  // The commands act on the one shared Book and on the CXM globals, so the tests check those
  // globals, the fake platform and the file instead of a returned state.
  CXM::Book& book = CXM::book();

  // Opening holds the document's file; the next test starts with none held.
  void TearDown() override {
    // The file is closed while the fixture is still whole, before the base class takes its own
    // part down.
    platform::documentFile().close();
    LedgerTest::TearDown();
  }

  // Shows fiscal month `month` as the main window does, its rows listed.
  static void show(int64_t month) {
    // doperiodchange is not given the month, so the global is set before the call.
    CXM::period = month;
    CXM::doperiodchange(false);
  }
  // The bytes of the document's file ("" when it was never written).
  std::string filebytes() const {
    // The path is tested before it is used, since reading an empty optional is undefined; the
    // check for the file then keeps a missing one from being read.
    return CXM::thedocfolderitem && fs::exists(*CXM::thedocfolderitem)
               ? fakes::TempDir::read(*CXM::thedocfolderitem)
               : "";
  }
  // The record in the document's file; a failure when none was written.
  vz::BigDataFork written() const {
    const std::string bytes = filebytes();
    // ASSERT_EQ cannot stand here: it returns without a value, which a function that returns a
    // record does not allow.
    EXPECT_EQ(bytes.size(), vz::BigDataFork::kSize) << "the document's file was not written";
    vz::BigDataFork df;
    df.setStringValue(bytes);
    return df;
  }
  static std::vector<bool> marks(int64_t month) {
    std::vector<bool> m;
    // There is one mark for each entry, so comparing the list checks the number of entries as
    // well.
    for (int64_t i = 0; i < CXM::numentriesinperiod(month); ++i) m.push_back(entry(month, i).thecheckmark());
    return m;
  }
};

// --- Opening and closing --------------------------------------------------------

TEST_F(Book, OpenReadsTheFileAndShowsItsMonthOrRefusesAndOpensNothing) {
  // The fixture starts with a document open; this test begins with none.
  CXM::docflag = 0;
  CXM::mydf.setcompname("Bakery");
  addentry(3, {.amount = 100});
  const std::string path = givefile();
  ASSERT_EQ(CXM::saveeverything(), Result::Done);
  // The record in memory is wiped after the save, so the name and the entry found below can only
  // come from the file.
  CXM::initadf(CXM::mydf);

  EXPECT_EQ(book.opendocument(std::nullopt), Result::Failed);  // a cancelled dialog
  // Cancelling also forgets the path that givefile had set.
  EXPECT_FALSE(CXM::thedocfolderitem);
  EXPECT_EQ(CXM::docflag, 0);

  const std::string elsewhere = dir.write("Other.cx10", "not a document");
  EXPECT_EQ(book.opendocument(elsewhere), Result::Failed);
  // The path of a refused file is kept, so a path alone does not mean that a document is open;
  // docflag tells that.
  EXPECT_EQ(CXM::thedocfolderitem, elsewhere);
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_FALSE(platform::documentLock().held()) << "a refused file is not held";
  // The one message belongs to the refused file; the cancelled dialog gave none.
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);

  ASSERT_EQ(book.opendocument(path), Result::Done);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::period, 3);  // the fake clock's month
  EXPECT_EQ(CXM::numentries, 1);
  EXPECT_EQ(CXM::docname, "Books-2021.cx10");
  EXPECT_EQ(CXM::mydf.compname(), "Bakery");
  EXPECT_TRUE(platform::documentLock().held());
  // Neither failed attempt showed the main window.
  EXPECT_EQ(platform.monthly.shows, 1);
}

TEST_F(Book, CloseWritesPendingCheckMarksClosesTheDocumentsWindowsAndEmptiesTheState) {
  addentry(1, {.amount = 100});
  givefile();
  show(1);
  ASSERT_EQ(book.setcheckmark(0, true), Result::Done);
  // The mark is in the record and flagged as pending, but no file exists yet, so the file found
  // after closing was written by the close.
  EXPECT_EQ(filebytes(), "") << "a check mark waits for the next save";

  EXPECT_EQ(book.closedocument(), Result::Done);
  EXPECT_TRUE(written().stuff(CXM::getstuffindex(1, 0)).thecheckmark());
  EXPECT_EQ(platform.launcher.closed, (std::vector<Window>{Window::Invoice, Window::Reports, Window::Check}));
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_EQ(CXM::period, 0);
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_EQ(CXM::docname, "");
  EXPECT_FALSE(CXM::theboxmodflag);
  // numentries counts the month shown and drops to 0, while numentriesinperiod counts from the
  // record, which closing does not wipe.
  EXPECT_EQ(CXM::numentriesinperiod(1), 1) << "the record stays in memory";

  // With nothing open there is nothing to write or to close.
  platform.launcher.closed.clear();
  // With the file removed, any write by the second close would bring it back and be seen.
  fs::remove(*CXM::thedocfolderitem);
  EXPECT_EQ(book.closedocument(), Result::Done);
  EXPECT_TRUE(platform.launcher.closed.empty());
  EXPECT_EQ(filebytes(), "");
}

TEST_F(Book, AfterAFailureNothingMoreIsWritten) {
  addentry(1, {.amount = 100});
  givefile();
  show(1);
  // The pending mark gives stopwriting something to drop.
  ASSERT_EQ(book.setcheckmark(0, true), Result::Done);
  EXPECT_EQ(book.stopwriting(), Result::Done);
  EXPECT_FALSE(CXM::theboxmodflag);
  // Writing is stopped by putting the document in locked mode, so every later save takes the path
  // of a refused one.
  EXPECT_TRUE(CXM::mydf.doclocked());
  EXPECT_EQ(CXM::saveeverything(), Result::Done);  // refused, as in locked mode
  // A refused save also returns Done, so only the missing file shows that nothing was written.
  EXPECT_EQ(filebytes(), "");
}

// --- New documents --------------------------------------------------------------

TEST_F(Book, ANewDocumentStartsFreshWithNoFlashLeftOnTheIndicator) {
  CXM::mydf.setcompname("Last one");
  // Both flashes are switched on beforehand, or their being off afterwards would prove nothing.
  CXM::autosaveindicatorflag = CXM::lockedfileindicatorflag = true;
  ASSERT_EQ(book.startnewdocument(), Result::Done);
  vz::BigDataFork fresh;
  CXM::initadf(fresh);
  // The whole record is compared with a freshly initialised one, so any value left from the last
  // document is found.
  EXPECT_TRUE(CXM::mydf == fresh);
  EXPECT_FALSE(CXM::autosaveindicatorflag || CXM::lockedfileindicatorflag);
}

TEST_F(Book, ANewDocumentsSetUpThenItsFileOpened) {
  CXM::docflag = 0;
  CXM::period = 0;
  // Totals live in two places, the array in memory and the record. Both get a leftover here, and
  // the set-up must zero both.
  CXM::totals[5] = 7;
  CXM::mydf.setcurrtotals(CXM::getctindex(2, 5), 9);
  ASSERT_EQ(book.setupnewdocument(2022, 6, "Caf\xC3\xA9 Nord", 1), Result::Done);
  EXPECT_EQ(CXM::mydf.fiscalyear(), 2022);
  EXPECT_EQ(CXM::mydf.fiscalstartmonth(), 6);
  EXPECT_EQ(CXM::mydf.compname(), "Caf\x8E Nord");  // stored in Mac Roman
  EXPECT_EQ(CXM::mydf.compnameoninvoice(), "Caf\x8E Nord");
  EXPECT_EQ(CXM::mydf.mileageunits(), 1);
  EXPECT_EQ(CXM::totals[5], 0);
  EXPECT_EQ(CXM::mydf.currtotals(CXM::getctindex(2, 5)), 0);

  // A cancelled save dialog writes and opens nothing.
  EXPECT_EQ(book.createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace), Result::Failed);
  EXPECT_EQ(CXM::docflag, 0);
  // The save dialog takes its path from this queue; it was empty for the call above, which counted
  // as cancelled.
  platform.files.answers.push_back(dir.file("Nord-2022.cx10"));
  ASSERT_EQ(book.createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace), Result::Done);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::docname, "Nord-2022.cx10");
  // Creating the document writes it at once, with the year set before the file existed.
  EXPECT_EQ(written().fiscalyear(), 2022);
}

TEST_F(Book, NewWithImportReadsLastYearIntoTheNewYear) {
  CXM::docflag = 0;
  // A cancelled dialog and a missing file fail alike, before anything is read.
  EXPECT_EQ(book.readlastyear(std::nullopt), Result::Failed);
  EXPECT_EQ(book.readlastyear(dir.file("missing.cx10")), Result::Failed);

  CXM::mydf.setcompname("Last year");
  // The entry goes into month 12 because the last month is the one carried over as last year's.
  addentry(12, {.amount = 100});
  const std::string last = givefile("Last.cx10");
  ASSERT_EQ(CXM::saveeverything(), Result::Done);
  // Wiping the record makes sure that last year's name is read back from the file.
  CXM::initadf(CXM::mydf);
  ASSERT_EQ(book.readlastyear(last), Result::Done);
  EXPECT_EQ(CXM::mydf.compname(), "Last year");
  // The entry has left month 12, which is now empty for the new year, and is counted in
  // numentriesinlastperiod instead.
  EXPECT_EQ(CXM::numentriesinperiod(12), 0);
  EXPECT_EQ(CXM::numentriesinlastperiod, 1);
  ASSERT_EQ(book.setupnewyear(2022, 3), Result::Done);
  EXPECT_EQ(CXM::mydf.fiscalyear(), 2022);
  EXPECT_EQ(CXM::mydf.fiscalstartmonth(), 3);
}

// --- The month shown ------------------------------------------------------------

TEST_F(Book, MonthsAreShownWithinTheYearAndStepToTheirNeighbours) {
  addentry(2, {.amount = 100});
  show(1);
  ASSERT_EQ(book.stepmonth(+1), Result::Done);
  EXPECT_EQ(CXM::period, 2);
  EXPECT_EQ(CXM::numentries, 1);
  // Only the step clicks: show(1) above changed the month without a sound.
  EXPECT_EQ(platform.sounds.played.size(), 1u) << "the month's click";
  EXPECT_EQ(book.stepmonth(-1), Result::Done);
  EXPECT_EQ(CXM::period, 1);
  // A step past either end fails and leaves the month as it is; it does not wrap from 1 to 12.
  EXPECT_EQ(book.stepmonth(-1), Result::Failed);
  EXPECT_EQ(CXM::period, 1);
  ASSERT_EQ(book.showmonth(12), Result::Done);
  EXPECT_EQ(book.stepmonth(+1), Result::Failed);
  EXPECT_EQ(CXM::period, 12);
  for (int64_t month : {0, 13}) EXPECT_EQ(book.showmonth(month), Result::Failed) << month;
  EXPECT_EQ(CXM::period, 12);

  // Month 4 is within the year, so the refusals below come from there being no open document.
  CXM::docflag = 0;
  EXPECT_EQ(book.showmonth(4), Result::Failed);
  EXPECT_EQ(book.stepmonth(-1), Result::Failed);
  EXPECT_EQ(CXM::period, 12);
}

// --- Entries and check marks ----------------------------------------------------

TEST_F(Book, ACheckMarkWaitsForTheNextSave) {
  addentry(1, {.amount = 100});
  addentry(1, {.amount = 200, .checked = true});
  givefile();
  show(1);
  // Showing the month may repaint the strip, so the repaints are counted from here.
  const int repaints = platform.monthly.totalsRepaints;
  ASSERT_EQ(book.setcheckmark(1, false), Result::Done);
  EXPECT_EQ(marks(1), (std::vector<bool>{false, false}));
  // The only mark in the month is gone, so there is nothing left to clear; the next mark enables
  // the button again.
  EXPECT_FALSE(platform.monthly.buttonEnabled(Button::ClearCheckmarks));
  ASSERT_EQ(book.setcheckmark(0, true), Result::Done);
  EXPECT_EQ(marks(1), (std::vector<bool>{true, false}));
  EXPECT_TRUE(platform.monthly.buttonEnabled(Button::ClearCheckmarks));
  EXPECT_TRUE(CXM::theboxmodflag);
  EXPECT_EQ(platform.monthly.totalsRepaints, repaints + 2) << "the strip's check-mark figures";
  EXPECT_EQ(filebytes(), "");
  // Rows count from 0, so with two entries -1 and 2 are the nearest rows outside.
  for (int64_t row : {-1, 2}) EXPECT_EQ(book.setcheckmark(row, true), Result::Failed) << row;
}

TEST_F(Book, CheckMarksClearInTheMonthShownOrInEveryMonthAndAreWritten) {
  addentry(1, {.amount = 1, .checked = true});
  addentry(1, {.amount = 2, .checked = true});
  // The mark in month 3, which is not shown, tells the two scopes apart.
  addentry(3, {.amount = 3, .checked = true});
  givefile();
  show(1);
  ASSERT_EQ(book.clearcheckmarks(Months::Shown), Result::Done);
  EXPECT_EQ(marks(1), (std::vector<bool>{false, false}));
  EXPECT_EQ(marks(3), (std::vector<bool>{true}));
  // The listed rows are updated along with the record, or the window would go on showing marks
  // that are gone.
  EXPECT_FALSE(platform.monthly.rows[0].checked || platform.monthly.rows[1].checked);
  EXPECT_FALSE(platform.monthly.buttonEnabled(Button::ClearCheckmarks));
  EXPECT_FALSE(written().stuff(CXM::getstuffindex(1, 1)).thecheckmark());

  // A new pending mark is set first, so that clearing has something to settle: it writes the
  // record and drops the pending flag.
  ASSERT_EQ(book.setcheckmark(0, true), Result::Done);
  ASSERT_EQ(book.clearcheckmarks(Months::All), Result::Done);
  EXPECT_EQ(marks(1), (std::vector<bool>{false, false}));
  EXPECT_EQ(marks(3), (std::vector<bool>{false}));
  EXPECT_FALSE(CXM::theboxmodflag);
  EXPECT_FALSE(written().stuff(CXM::getstuffindex(3, 0)).thecheckmark());
}

TEST_F(Book, ADuplicateGoesToTheEndOfTheMonthAndIsWritten) {
  // April (30 days); the fake clock says the 15th.
  addentry(4, {.day = 7, .amount = 300, .comment = "Rent", .checked = true});
  addentry(4, {.day = 8, .amount = 400});
  givefile();
  show(4);
  // The flag asks for today's day; with false the copy keeps the day of its original, the 7th.
  ASSERT_EQ(book.duplicateentry(0, false), Result::Done);
  ASSERT_EQ(CXM::numentries, 3);
  EXPECT_EQ(entry(4, 2).thecomment(), "Rent");
  EXPECT_EQ(entry(4, 2).theday(), 7);
  EXPECT_FALSE(entry(4, 2).thecheckmark()) << "the preferences drop the check mark";
  EXPECT_TRUE(entry(4, 0).thecheckmark());
  // The selection moves to the copy, row 2, not the row that was duplicated.
  EXPECT_EQ(platform.monthly.selected, 2);
  // 300 and 400 plus the copy's 300: the month's total is brought up to date by the command
  // itself.
  EXPECT_EQ(total(4, 16), 1000);
  EXPECT_EQ(written().stuff(CXM::getstuffindex(4, 2)).thecomment(), "Rent");

  // On today's day when the month has it, with the check mark when the
  // preferences keep it.
  CXM::ps.setcheckmarkonduplicate(true);
  ASSERT_EQ(book.duplicateentry(0, true), Result::Done);
  EXPECT_EQ(entry(4, 3).theday(), 15);
  EXPECT_TRUE(entry(4, 3).thecheckmark());
  // April has no 31st, so the copy below keeps the 7th of its original.
  platform.clock.when.day = 31;
  ASSERT_EQ(book.duplicateentry(0, true), Result::Done);
  EXPECT_EQ(entry(4, 4).theday(), 7);

  // No entry at that row, or a full month: nothing changes.
  for (int64_t row : {-1, 5}) EXPECT_EQ(book.duplicateentry(row, false), Result::Failed) << row;
  while (CXM::numentriesinperiod(4) < CXM::kMonthCapacity) addentry(4, {.amount = 1});
  // The entries were added straight to the record, so the month is shown again to bring the Book's
  // count in line with it.
  show(4);
  EXPECT_TRUE(book.monthisfull());
  // The copy of the whole record shows that a refused duplicate changes nothing, totals and marks
  // included.
  const vz::BigDataFork full = CXM::mydf;
  EXPECT_EQ(book.duplicateentry(0, false), Result::MonthFull);
  EXPECT_TRUE(CXM::mydf == full);
  EXPECT_EQ(platform.dialogs.beeps, 0);  // the window words the refusal
}

TEST_F(Book, ADuplicateThatMakesATotalTooLargeIsTakenBack) {
  // One such entry is accepted, but two make 2400000000, which is more than the largest signed
  // 32-bit number, 2147483647.
  addentry(4, {.amount = 1200000000});
  show(4);
  // The month is saved before the copy is taken, so that nothing this save changes can count as a
  // difference later.
  ASSERT_EQ(CXM::savethemonth(false), Result::Done);
  const vz::BigDataFork before = CXM::mydf;
  EXPECT_EQ(book.duplicateentry(0, false), Result::Refused);
  EXPECT_EQ(CXM::numentries, 1);
  // The total is only found too large once the entry is in, so taking it back must restore the
  // record completely, not just the count.
  EXPECT_TRUE(CXM::mydf == before);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
  // The row added to the list is gone as well, so window and record agree.
  EXPECT_EQ(platform.monthly.rows.size(), 1u);
}

TEST_F(Book, DeletingAllEntriesEmptiesTheMonthShownOnly) {
  for (int i = 0; i < 3; ++i) addentry(1, {.day = i + 1, .amount = 100 * (i + 1)});
  // Month 2 holds an entry that must outlive the command.
  addentry(2, {.amount = 999});
  givefile();
  show(1);
  // The month gets its totals first, so the zero checked below is a change and not the starting
  // value.
  ASSERT_EQ(CXM::savethemonth(false), Result::Done);
  ASSERT_EQ(book.deleteallentries(), Result::Done);
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_EQ(CXM::numentriesinperiod(1), 0);
  EXPECT_EQ(CXM::numentriesinperiod(2), 1);
  EXPECT_EQ(total(1, CXM::line::kDeductibleSubtotal), 0);
  EXPECT_TRUE(platform.monthly.rows.empty());
  // The deleted slot is cleared in the file too: its type reads 0, so the old entry does not
  // linger past the count.
  EXPECT_EQ(written().stuff(CXM::getstuffindex(1, 0)).thetype(), 0);
}

// --- Locked mode and backups ----------------------------------------------------

class LockedMode : public Book {
 protected:
  void SetUp() override {
    Book::SetUp();
    addentry(1, {.day = 5, .amount = 100, .comment = "Before"});
    givefile();
    show(1);
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    // The bytes of the last accepted save are what the tests compare the file with afterwards.
    saved = filebytes();
  }
  // Locks, then deletes the month's entries: the save that follows is refused.
  void lockAndChange() {
    // The lock has to come first, since deleting the entries saves at once and would reach the
    // file. A failed ASSERT here ends only this helper, and the calling test goes on.
    ASSERT_EQ(book.lock(), Result::Done);
    ASSERT_EQ(book.deleteallentries(), Result::Done);
    ASSERT_EQ(CXM::numentries, 0);
  }
  std::string saved;
};

TEST_F(LockedMode, LockingKeepsASnapshotAndUnlockingWithoutRefusedSavesWritesNothing) {
  ASSERT_EQ(book.lock(), Result::Done);
  EXPECT_TRUE(CXM::mydf.doclocked());
  // The snapshot is kept unlocked, so bringing it back also ends locked mode.
  EXPECT_FALSE(CXM::mydf2.doclocked());
  EXPECT_EQ(CXM::mydf2.stuff(CXM::getstuffindex(1, 0)).thecomment(), "Before");
  // Locking alone does not set this flag; it is set once a save has been refused.
  EXPECT_FALSE(CXM::lockedmodflag);
  EXPECT_EQ(book.lock(), Result::Failed) << "locked already";

  // With the file removed, a write by unlock would show as a new file.
  fs::remove(*CXM::thedocfolderitem);
  ASSERT_EQ(book.unlock(Unlock::KeepChanges), Result::Done);
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(filebytes(), "");
  EXPECT_EQ(book.unlock(Unlock::KeepChanges), Result::Failed) << "not locked";
}

TEST_F(LockedMode, RefusedSavesThenRevertBringsBackTheSnapshot) {
  lockAndChange();
  EXPECT_EQ(filebytes(), saved);
  // The flag records that memory and file now differ, which is what makes the choice between
  // reverting and keeping matter.
  EXPECT_TRUE(CXM::lockedmodflag);

  ASSERT_EQ(book.unlock(Unlock::RevertChanges), Result::Done);
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_EQ(entry(1, 0).thecomment(), "Before");
  // These windows belong to the document, so they are closed before the older record takes its
  // place.
  EXPECT_EQ(platform.launcher.closed, (std::vector<Window>{Window::Invoice, Window::Reports, Window::Check}));
  // The fixture's show() does not count as a showing, so the one counted here comes from the
  // revert.
  EXPECT_EQ(platform.monthly.shows, 1) << "opened again in place";
  EXPECT_EQ(filebytes(), saved);
}

TEST_F(LockedMode, RefusedSavesThenKeepWritesTheRecordUnlocked) {
  lockAndChange();
  // The lock is lifted before the save, since a locked document would be refused again; the file
  // therefore holds the record as unlocked.
  ASSERT_EQ(book.unlock(Unlock::KeepChanges), Result::Done);
  EXPECT_FALSE(CXM::mydf.doclocked());
  const vz::BigDataFork back = written();
  EXPECT_FALSE(back.doclocked());
  EXPECT_EQ(back.stuff(CXM::getstuffindex(1, 0)).thetype(), 0);
  // Keeping replaces nothing in memory, so unlike reverting it leaves the windows open.
  EXPECT_TRUE(platform.launcher.closed.empty());
}

TEST_F(LockedMode, ClosingWhileLockedDropsTheChanges) {
  lockAndChange();
  // A pending check mark is added to the refused changes. Closing normally writes such a mark, but
  // in locked mode it must not.
  addentry(1, {.amount = 7});
  show(1);
  ASSERT_EQ(book.setcheckmark(0, true), Result::Done);
  ASSERT_EQ(book.closedocument(), Result::Done);
  EXPECT_EQ(filebytes(), saved);
  EXPECT_EQ(CXM::docflag, 0);
  // The lock is refused because nothing is open, not because it is still on.
  EXPECT_EQ(book.lock(), Result::Failed) << "no document open";
}

TEST_F(LockedMode, TheIndicatorsFlashEnds) {
  // The save in SetUp switched this on, so no further save is needed.
  EXPECT_TRUE(CXM::autosaveindicatorflag);
  const int repaints = platform.monthly.indicatorRepaints;
  ASSERT_EQ(book.endsavedflash(), Result::Done);
  EXPECT_FALSE(CXM::autosaveindicatorflag);
  lockAndChange();
  EXPECT_TRUE(CXM::lockedfileindicatorflag);
  ASSERT_EQ(book.endrefusedflash(), Result::Done);
  EXPECT_FALSE(CXM::lockedfileindicatorflag);
  // Ending the flash touches only the indicator. If it cleared this flag too, unlocking would no
  // longer know that changes are waiting.
  EXPECT_TRUE(CXM::lockedmodflag) << "the refused changes are still to be dealt with";
  // Each of the two endings repaints at least once; the changes between them may repaint as well,
  // so the number is a lower bound.
  EXPECT_GE(platform.monthly.indicatorRepaints, repaints + 2);
}

// The count of backups never wraps round: at its largest it stays there.
TEST_F(LockedMode, TheBackupCountStopsAtItsLargest) {
  for (auto [before, after] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 1}, {2147483646, 2147483647}, {2147483647, 2147483647}}) {
    CXM::mydf.setbackupcount(before);
    // All three rounds write to the same name, so a copy that is already there is replaced.
    ASSERT_EQ(book.writebackup(dir.file("copy.cx10")), Result::Done) << before;
    // Adding one to 2147483647 would overflow a signed 32-bit number, so the backup still succeeds
    // but the count stays.
    EXPECT_EQ(CXM::mydf.backupcount(), after) << before;
    EXPECT_EQ(written().backupcount(), after) << before;
  }
}

TEST_F(LockedMode, ABackupIsACopyCountedInTheDocumentButNotInLockedMode) {
  platform.clock.when = {1961, 1, 2, 9, 0, 0};
  // The bytes are taken before the call, because the backup changes the count in the document just
  // after it is copied.
  const std::string before = CXM::mydf.StringValue();
  ASSERT_EQ(book.writebackup(dir.file("copy.cx10")), Result::Done);
  EXPECT_EQ(fakes::TempDir::read(dir.file("copy.cx10")), before) << "the copy is the document as it was";
  EXPECT_EQ(CXM::mydf.backupcount(), 1);
  // The number fits a count of days with 1 January 1960 as day 1: 366 days of that leap year, and
  // then 2 January.
  EXPECT_EQ(CXM::mydf.lastbackupjday(), 368);
  EXPECT_TRUE(written() == CXM::mydf) << "the count is written";
  // A backup is not a "save as": later saves still go to the document's own file.
  EXPECT_EQ(CXM::thedocfolderitem, dir.file("Books-2021.cx10")) << "the document's file stays its own";

  // Locked mode: the copy, stored unlocked, is where the changes made while
  // locked are kept, and the user is told so; the count stays in memory.
  const std::string counted = filebytes();
  lockAndChange();
  // Earlier steps may have left messages, and the comparison below expects exactly one.
  platform.dialogs.messages.clear();
  EXPECT_EQ(book.writebackup(dir.file("copy2.cx10")), Result::Done);
  const vz::BigDataFork copy2 = [&] {
    vz::BigDataFork df;
    df.setStringValue(fakes::TempDir::read(dir.file("copy2.cx10")));
    return df;
  }();
  EXPECT_FALSE(copy2.doclocked());
  EXPECT_EQ(copy2.stuff(CXM::getstuffindex(1, 0)).thetype(), 0) << "the change made while locked";
  // The copy holds the count from before it was made, 1, while the document in memory moves on to
  // 2.
  EXPECT_EQ(copy2.backupcount(), 1);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "The backup copy \"copy2.cx10\" was made. It holds the document with every change, "
                "those made in Locked Mode too: the document's own file \"Books-2021.cx10\" is not "
                "written while the document is in Locked Mode, so this copy is where those changes "
                "are kept."});
  EXPECT_EQ(CXM::mydf.backupcount(), 2);
  EXPECT_TRUE(CXM::mydf.doclocked());
  // The bytes still match those taken before the lock, so neither the deletion nor the new count
  // reached the file.
  EXPECT_EQ(filebytes(), counted) << "the document's own file is not written";
  // Its own file is refused, with a word.
  platform.dialogs.messages.clear();
  EXPECT_EQ(book.writebackup(*CXM::thedocfolderitem), Result::Failed);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0].rfind("No backup was made: \"Books-2021.cx10\" is the document's own file", 0), 0u);
  EXPECT_EQ(filebytes(), counted);
  // A refused backup is not counted.
  EXPECT_EQ(CXM::mydf.backupcount(), 2);
  ASSERT_EQ(book.unlock(Unlock::RevertChanges), Result::Done);
  // The snapshot was taken at the lock, when the count was 1, so reverting also drops the backup
  // counted while locked.
  EXPECT_EQ(CXM::mydf.backupcount(), 1);

  // A folder that cannot take the copy: the user is told, nothing counted.
  platform.dialogs.messages.clear();
  // The missing folder makes the write fail, and the count checked below must then stay at 1.
  EXPECT_EQ(book.writebackup(dir.file("no-such-folder/copy.cx10")), Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error trying to save the backup copy \"copy.cx10\" because "
                                     "its folder does not exist. No backup was made."});
  EXPECT_EQ(CXM::mydf.backupcount(), 1);
}

}  // namespace
