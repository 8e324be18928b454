/*
 * Runs the open, new, convert, close and quit commands against a fake platform, then checks what
 * was asked, shown and left in the CXM globals. File dialogs take their answers from
 * platform.files.answers, and an open with nothing queued counts as cancelled. Beeps, messages,
 * signs and window openings pile up over a test, so the expected counts are running totals. The
 * fixture begins with a document open, and tests that need none call closedocument() first.
 * Documents are written as real files in a temporary folder and read back through the commands.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTreeWidget>
#include <QWidget>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "app_fixture.h"
#include "document/defaults.h"
#include "document/file_messages.h"
#include "platform/document_lock.h"
#include "ledger/monthlylist.h"
#include "ledger/opening.h"
#include "support/others_lock.h"
#include "support/temp_dir.h"
#include "windows/monthly/monthly_window.h"

namespace {

using Window = platform::Launcher::Window;

// Adds to the application fixture a way to make document files on disk and a way to pass for
// having no document open.
class DocumentCommands : public fixtures::AppTest {
 protected:
  // A document file of fiscal year 2021 with `version` in its first field.
  std::string writedocument(const std::string& name, int32_t version = 1000) {
    // The two setters come after initadf, so they change a document that is already filled in. The
    // default version 1000 is accepted by the open commands, while the tests use 900 and 800 for
    // files that must be refused.
    vz::BigDataFork df;
    CXM::initadf(df);
    df.setfiscalyear(2021);
    df.setdfversion(version);
    return dir.write(name, df.StringValue());
  }
  // Resets three globals and nothing more: the data in CXM::mydf, the path in
  // CXM::thedocfolderitem and the program's document lock stay as they were. A test that depends
  // on one of those has to reset it itself.
  void closedocument() {
    CXM::docflag = 0;
    CXM::period = 0;
    CXM::numentries = 0;
  }
};

TEST_F(DocumentCommands, OpenReadsTheChosenDocumentAndShowsIt) {
  choose("FileOpen");  // a document is open: nothing happens
  EXPECT_TRUE(platform.files.opens.empty());

  closedocument();
  app->_FileOpen_Action();  // cancelled
  EXPECT_FALSE(CXM::thedocfolderitem);
  EXPECT_EQ(CXM::docflag, 0);

  const std::string old = writedocument("old.cx9", 900);
  platform.files.answers.push_back(old);
  app->_FileOpen_Action();
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_EQ(platform.dialogs.beeps, 2);  // the version check's and the reader's
  // The path is set even though the file was refused, so docflag, and not the path, tells whether
  // a document is open.
  EXPECT_EQ(CXM::thedocfolderitem, old);

  const std::string good = writedocument("Books.cx10");
  platform.files.answers.push_back(good);
  app->_FileOpen_Action();
  // Three requests were recorded: the cancelled one, the one answered with the old file and this
  // one. The menu choice at the top, made with a document open, added none.
  ASSERT_EQ(platform.files.opens.size(), 3u);
  EXPECT_EQ(platform.files.opens[2].title, "Select a current Vazoduzaz Ave document...");
  EXPECT_EQ(platform.files.opens[2].filter[0].extension, ".cx10");
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::docname, "Books.cx10");
  // One showing in the whole test: neither the cancelled open nor the refused one brought up the
  // window.
  EXPECT_EQ(platform.monthly.shows, 1);
}

TEST_F(DocumentCommands, TheDesktopsOpenRequestIsRefusedWhileADocumentOrANewDialogIsOpen) {
  const std::string good = writedocument("Books.cx10");
  // A made-up path that differs from the requested file, so a refusal that overwrote it would
  // show.
  CXM::thedocfolderitem = "/somewhere/Current.cx10";
  app->Event_OpenDocument(good);
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(CXM::thedocfolderitem, "/somewhere/Current.cx10");
  EXPECT_EQ(platform.monthly.signs,
            std::vector<std::string>{"Not opened: close this document first to open \"Books.cx10\""});

  closedocument();
  // With docflag at 0, this flag is the one reason left for the refusal.
  CXM::newwindowopenflag = true;
  app->Event_OpenDocument(good);
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_EQ(CXM::docflag, 0);

  // A box standing (the kept version's offer for another document, a
  // question): the document would open behind it.
  CXM::newwindowopenflag = false;
  {
    QMessageBox box(QMessageBox::Question, "", "A question");
    box.setWindowModality(Qt::ApplicationModal);
    // show() returns at once where exec() would wait for an answer, so the test can send the open
    // request while the box stands. Handling the pending events lets the box really come up first.
    box.show();
    QApplication::processEvents();
    app->Event_OpenDocument(good);
    EXPECT_EQ(platform.dialogs.beeps, 3);
    EXPECT_EQ(CXM::docflag, 0);
    EXPECT_EQ(platform.monthly.signs.back(), "Not opened: answer the box in front first, then open \"Books.cx10\"");
  }
  QApplication::processEvents();

  // The document, the flag and the box are gone, so the same request that was refused three times
  // now succeeds.
  app->Event_OpenDocument(good);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_EQ(CXM::thedocfolderitem, good);
}

TEST_F(DocumentCommands, ADocumentOpenInAnotherCopyOfTheProgramIsRefused) {
  const std::string good = writedocument("Books.cx10");
  closedocument();
  // Another process holds the document, as another copy of the program does.
  int ready[2], done[2];
  // Two pipes keep the processes in step: over ready the child reports its attempt at the lock,
  // over done the parent tells it to finish.
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  // The lock is taken after the fork, in the child, so it belongs to a different process. The
  // child leaves through _exit, which skips the exit handlers and static destructors it inherited
  // from the test program.
  const pid_t other = ::fork();
  if (other == 0) {
    platform::DocumentLock lock;
    const char c = lock.lock(good) == platform::DocumentLock::Result::Locked ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    char wait;
    (void)!::read(done[0], &wait, 1);
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child has tried the lock, so the opens below cannot run ahead of it. An 'n'
  // means the child did not get the lock and the test has nothing to check.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  // Both ways in are tried, the desktop's request and the File Open command, which is why the same
  // message is expected twice.
  app->Event_OpenDocument(good);
  platform.files.answers.push_back(good);
  app->_FileOpen_Action();
  EXPECT_EQ(CXM::docflag, 0);
  const std::string told =
      "The file \"Books.cx10\" cannot be opened because it is already open in another copy of "
      "Vazoduzaz Ave.";
  EXPECT_EQ(platform.dialogs.messages, (std::vector<std::string>{told, told}));

  // Once the other copy has closed it, it opens here, and is held here.
  (void)!::write(done[1], "x", 1);
  ::waitpid(other, nullptr, 0);
  // waitpid has returned, so the process that held the document is gone before this open tries for
  // the lock.
  app->Event_OpenDocument(good);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_TRUE(platform::documentLock().held());
  // A second lock object is refused even within the same process.
  platform::DocumentLock second;
  EXPECT_EQ(second.lock(good), platform::DocumentLock::Result::HeldElsewhere);
  platform::documentLock().release();
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Another program's lock (a backup tool's, another user's reading the
// document) never refuses the document as one open in another copy: it
// opens, held by the program's own mark, and only where that lock covers
// every byte is it shown in Locked Mode, the lock's holder named.
TEST_F(DocumentCommands, AnotherProgramsLockIsNamedForWhatItIs) {
  VAZO_NEEDS_ANOTHER_USER("another user's program holds the lock");
  const std::string good = writedocument("Books.cx10");
  for (const bool everyByte : {false, true}) {
    SCOPED_TRACE(everyByte ? "a flock and a read lock on every byte" : "a flock on a handle open for reading");
    closedocument();
    // Messages would otherwise carry over from one pass to the next, and the counts below are for
    // a single pass.
    platform.dialogs.messages.clear();
    fakes::OthersLock theirs(good, fakes::kNobody, everyByte);
    ASSERT_TRUE(theirs.held());
    app->Event_OpenDocument(good);
    EXPECT_EQ(CXM::docflag, 1);
    // In the first pass the program gets its own lock and the document is editable. In the second
    // it cannot get it, yet the document still opens, in Locked Mode.
    EXPECT_EQ(platform::documentLock().held(), !everyByte);
    EXPECT_EQ(CXM::mydf.doclocked(), everyByte);
    if (everyByte) {
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      EXPECT_EQ(platform.dialogs.messages[0],
                CXM::openedotherslockmessage(good, platform::documentLock().othersLock()));
      // The text is compared up to the process number, which differs from run to run.
      EXPECT_NE(platform.dialogs.messages[0].find("holds a lock on it: \"cat\" (process "), std::string::npos);
    } else {
      EXPECT_TRUE(platform.dialogs.messages.empty());
    }
    // Both the Locked Mode mark and the lock live in globals that outlast the pass, so they are
    // put back by hand.
    CXM::mydf.setdoclocked(false);
    platform::documentLock().release();
  }
}

TEST_F(DocumentCommands, LastYearsDamagedMonthIsClosedUpForNewWithImport) {
  addentry(12, {9, 19, 90000, 0, 0, "Rent"});
  // The entry lands in slot 0 of month 12 and is copied to slot 7 as "Late"; then type 0 turns
  // slot 0 into an empty one. The import must count one entry and move "Late" from slot 7 to slot
  // 0.
  CXM::mydf.stuff(CXM::getstuffindex(12, 7)) = CXM::mydf.stuff(CXM::getstuffindex(12, 0));
  CXM::mydf.stuff(CXM::getstuffindex(12, 7)).setthecomment("Late");
  CXM::mydf.stuff(CXM::getstuffindex(12, 0)).setthetype(0);  // an empty slot before a used one
  const std::string lastyear = dir.write("2021.cx10", CXM::mydf.StringValue());
  closedocument();
  platform.files.answers.push_back(lastyear);
  choose("NewWithImport");
  EXPECT_EQ(CXM::numentriesinlastperiod, 1);
  EXPECT_EQ(CXM::mydf2.stuff(CXM::getstuffindex(12, 0)).thecomment(), "Late");
}

TEST_F(DocumentCommands, NewWithImportPreparesNextYearFromLastYear) {
  // Last year: entries in months 1 and 12, kilometres, rates that change in
  // the year, a backup count and a note.
  addentry(1, {3, 16, 500});
  addentry(12, {9, 19, 90000, 0, 0, "Rent"});
  addentry(12, {10, 68, 1000});
  // Set directly so that the zero expected in the new year proves a reset.
  CXM::mydf.setcurrtotals(CXM::getctindex(12, 19), 90000);
  CXM::mydf.setmileageunits(1);
  // The first and last months get different rates, which shows which one is carried over: all
  // twelve months of the new year must have 0.55, the rate at index 11, and none the 0.30.
  CXM::mydf.setmileagebusinessrate(0, 0.30);
  CXM::mydf.setmileagebusinessrate(11, 0.55);
  CXM::mydf.setmileagemedicalrate(11, 0.20);
  CXM::mydf.settotmiles_business(11, 120);
  CXM::mydf.setbackupcount(7);
  CXM::mydf.setnotes(2, "Audit");
  const std::string lastyear = dir.write("2021.cx10", CXM::mydf.StringValue());
  closedocument();
  // Wipes last year's values from memory once they are on disk, so whatever is found in mydf
  // afterwards came through the import.
  CXM::initadf(CXM::mydf);

  platform.files.answers.push_back(lastyear);
  choose("NewWithImport");
  EXPECT_EQ(platform.files.opens[0].title, "Select LAST YEAR's Vazoduzaz Ave document...");
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened[0].window, Window::NewWithImport);
  EXPECT_FALSE(CXM::newwindowopenflag);

  // Counts month 12 alone: "Rent" and the entry of 1000 make 2, and the entry in month 1 is left
  // out. Last year's data sits in mydf2, while mydf holds the new year.
  EXPECT_EQ(CXM::numentriesinlastperiod, 2);
  EXPECT_EQ(CXM::mydf2.stuff(CXM::getstuffindex(12, 0)).thecomment(), "Rent");
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(CXM::numentriesinperiod(m), 0) << m;
  EXPECT_EQ(CXM::mydf.currtotals(CXM::getctindex(12, 19)), 0);
  EXPECT_EQ(CXM::mydf.totmiles_business(11), 0);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(CXM::mydf.mileagebusinessrate(i), 0.55);
    EXPECT_EQ(CXM::mydf.mileagemedicalrate(i), 0.20);
  }
  // The rates are per kilometre: the unit comes along with them.
  EXPECT_EQ(CXM::mydf.mileageunits(), 1);
  EXPECT_EQ(CXM::mydf.backupcount(), 7);
  EXPECT_EQ(CXM::mydf.notes(2), "Audit");
  EXPECT_EQ(CXM::docflag, 0);
}

TEST_F(DocumentCommands, NewCommandsEndCleanlyWhenNothingIsChosen) {
  choose("NewWithImport");  // a document is open
  EXPECT_TRUE(platform.files.opens.empty());

  closedocument();
  app->_NewWithImport_Action();  // the open dialog is cancelled
  EXPECT_FALSE(CXM::thedocfolderitem);
  // Left set, this flag would make later requests to open a document be refused.
  EXPECT_FALSE(CXM::newwindowopenflag);
  EXPECT_TRUE(platform.launcher.opened.empty());

  platform.files.answers.push_back(writedocument("old.cx8", 800));
  app->_NewWithImport_Action();  // last year's file is refused
  EXPECT_FALSE(CXM::newwindowopenflag);
  EXPECT_TRUE(platform.launcher.opened.empty());

  // A first document needs no earlier file, so its window opens without a file dialog.
  app->_NewFirstTime_Action();
  ASSERT_EQ(platform.launcher.opened.size(), 1u);
  EXPECT_EQ(platform.launcher.opened[0].window, Window::NewDocument);
  EXPECT_FALSE(CXM::newwindowopenflag);
}

// Every way in refuses a document whose fiscal year the calendar cannot
// date, and says which file.
TEST_F(DocumentCommands, AnUndatableFiscalYearIsRefusedEveryWayIn) {
  vz::BigDataFork df;
  CXM::initadf(df);
  // The year is the one field changed after initadf, so the refusal can come from nothing else.
  df.setfiscalyear(76785725);
  const std::string damaged = dir.write("Damaged.cx10", df.StringValue());
  const std::string told =
      "The file \"Damaged.cx10\" cannot be opened because it is damaged: its fiscal year does not "
      "lie within the years 1960 to 2100.";
  closedocument();

  app->Event_OpenDocument(damaged);
  platform.files.answers.push_back(damaged);
  app->_FileOpen_Action();
  platform.files.answers.push_back(damaged);
  app->_NewWithImport_Action();

  EXPECT_EQ(platform.dialogs.messages, (std::vector<std::string>{told, told, told}));
  // Two beeps for each refusal, over three ways in.
  EXPECT_EQ(platform.dialogs.beeps, 6);
  EXPECT_EQ(CXM::docflag, 0);
  EXPECT_EQ(platform.monthly.shows, 0);
  EXPECT_TRUE(platform.launcher.opened.empty());
  // A refused file must not stay locked by this program.
  EXPECT_FALSE(platform::documentLock().held());
}

TEST_F(DocumentCommands, ConversionsAskFirstAndNeedNoOpenDocument) {
  choose("ConvertItem810");
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "Please close the currently open Vazoduzaz Ave document before proceeding."});
  EXPECT_TRUE(platform.dialogs.questions.empty());

  closedocument();
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  app->_ConvertItem810_Action();
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.questions[0],
            "In the next dialog that appears, you will be asked to find your old Vazoduzaz Ave v8 "
            "document so that the program can create a Vazoduzaz Ave v10 document with the exact "
            "same information as your old document.\r\rNote: If your old CXPv8 document is not "
            "selectable, add a '.CX8' file extension to its name, and try again. See the built-in "
            "Help Window for more info.\r\rContinue?");
  // Answering No stops the command before its file dialog.
  EXPECT_TRUE(platform.files.opens.empty());

  // Yes: the converter asks for the old document (cancelled here).
  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  app->_ConvertItem710_Action();
  ASSERT_EQ(platform.files.opens.size(), 1u);
  // The first file request of the test, since the two earlier attempts ended before asking; the
  // filter follows the version being converted.
  EXPECT_EQ(platform.files.opens[0].filter[0].extension, ".cx7");
  EXPECT_EQ(CXM::docflag, 0);
}

TEST_F(DocumentCommands, CloseClosesTheWindowInFront) {
  // Plain widgets are enough here, as the object names set below tell the close command which
  // window it has in front.
  QWidget help, main;
  help.setObjectName("HelpWindow");
  main.setObjectName("MonthlyWindow");
  for (QWidget* w : {&help, &main}) w->show();

  QApplication::setActiveWindow(&help);
  // Some displays do not activate windows, and the command acts on the active one, so the test is
  // skipped there.
  if (QApplication::activeWindow() != &help) GTEST_SKIP() << "no window activation here";
  EXPECT_TRUE(app->_FileClose_Action());
  EXPECT_FALSE(help.isVisible());
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(CXM::docflag, 1);

  EXPECT_TRUE(platform.launcher.closed.empty()) << "closing help closes nothing else";

  QApplication::setActiveWindow(&main);
  EXPECT_TRUE(app->_FileClose_Action());
  EXPECT_FALSE(main.isVisible());
  // The document's reports and invoice windows close with it.
  EXPECT_EQ(platform.launcher.closed, (std::vector<Window>{Window::Reports, Window::Invoice}));

  // A window without a known name is left open, and the command reports that it closed nothing.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  EXPECT_FALSE(app->_FileClose_Action());
  EXPECT_TRUE(other.isVisible());
}

TEST_F(DocumentCommands, QuittingWritesTheCheckMarksStillPending) {
  addentry(1, {.amount = 100});
  const std::string file = givefile();
  auto* main = MonthlyWindow::instance();
  CXM::handlemydfinplace();
  // The period has to be set before doperiodchange, which then lists month 1 with its single
  // entry.
  CXM::period = 1;
  CXM::doperiodchange(false);
  auto* list = main->findChild<QTreeWidget*>("MonthlyList");
  ASSERT_EQ(list->topLevelItemCount(), 1);
  list->topLevelItem(0)->setCheckState(0, Qt::Checked);  // a click on its box
  // The tick is pending and the file does not exist yet, so what is found after shutdown was
  // written by shutdown.
  ASSERT_TRUE(CXM::theboxmodflag);
  ASSERT_FALSE(std::filesystem::exists(file));
  app->shutdown();
  vz::BigDataFork back;
  // Read from disk into a separate object, since CXM::mydf could hold the tick without its having
  // been saved.
  back.setStringValue(fakes::TempDir::read(file));
  EXPECT_TRUE(back.stuff(CXM::getstuffindex(1, 0)).thecheckmark());
  delete main;
}

}  // namespace
