// One writer per document: while a copy of the program has a document open,
// no other copy opens it or writes it, at any moment of the first copy's
// saves; and a copy that can no longer hold its document stops writing it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "document/docfile.h"
#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "ledger/leaving.h"
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "support/ledger_fixture.h"
#include "support/other_process.h"

namespace {

using CXM::Result;
using platform::testing::FailAt;

class OneWriter : public fixtures::LedgerTest {
 protected:
  CXM::Book& book = CXM::book();
  std::string path;

  void SetUp() override {
    LedgerTest::SetUp();
    path = dir.file("Books-2021.cx10");
  }
  void TearDown() override {
    platform::testing::watchTemporaries({});
    platform::testing::beforeFolderSync({});
    platform::testing::betweenOpenAndLock({});
    platform::testing::failSafeWritesAt(FailAt::None);
    LedgerTest::TearDown();
  }

  // A document file whose company is `company`, written as a new document
  // is, and left held by nobody.
  void makefile(const std::string& company) {
    CXM::docflag = 0;
    CXM::mydf.setcompname(company);
    CXM::thedocfolderitem = path;
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    platform::documentFile().close();
  }
  std::string companyondisk() const {
    vz::BigDataFork df;
    df.setStringValue(fakes::TempDir::read(path));
    return df.compname();
  }
  // The second copy's open, as File > Open runs it: 'L' when it got the
  // document (and, as any copy would, wrote a change into it), 'H' when it
  // was refused as open elsewhere, '?' for any other refusal.
  char openinsecondcopy() {
    platform.dialogs.messages.clear();
    if (book.opendocument(path).done()) {
      CXM::mydf.setcompname("Second copy");
      (void)CXM::saveeverything();
      (void)book.closedocument();
      return 'L';
    }
    const bool elsewhere = platform.dialogs.messages ==
                           std::vector<std::string>{CXM::openrefusedmessage(path, CXM::OpenRefusal::AlreadyOpen)};
    return elsewhere ? 'H' : '?';
  }
};

// The first copy saves over and over; at the two moments of each save when
// the document's file changes hands (the new file made, and its rename done
// while the folder's sync runs), the second copy tries to open the document,
// and between those moments it keeps trying on its own.
TEST_F(OneWriter, ASecondCopyNeverOpensTheDocumentWhileTheFirstSavesIt) {
  fakes::OtherProcess second([&](fakes::OtherProcess& self) {
    int opened = 0;
    if (self.hear() != 's') return 100;  // started once the first copy has the document open
    for (;;) {
      const int asked = self.poll();
      if (asked == 0) return opened;  // the first copy is done
      const char got = openinsecondcopy();
      if (got != 'H') ++opened;
      if (asked > 0) self.tell(got);
    }
  });
  makefile("Save 0");
  ASSERT_EQ(book.opendocument(path), Result::Done);
  second.tell('s');

  std::string answers;
  auto probe = [&](const std::string&) { answers += second.ask('o'); };
  platform::testing::watchTemporaries(probe);
  platform::testing::beforeFolderSync(probe);
  constexpr int kSaves = 40;
  for (int i = 1; i <= kSaves; ++i) {
    CXM::mydf.setcompname("Save " + std::to_string(i));
    ASSERT_EQ(CXM::saveeverything(), Result::Done) << i;
  }
  platform::testing::watchTemporaries({});
  platform::testing::beforeFolderSync({});

  EXPECT_EQ(answers, std::string(2 * kSaves, 'H'));
  EXPECT_EQ(second.finish(), 0) << "times the second copy opened the held document (or failed otherwise)";
  EXPECT_EQ(companyondisk(), "Save " + std::to_string(kSaves)) << "the first copy's last save";
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

// When the new file cannot be locked, the save writes nothing, says why,
// and the document goes into locked mode; every later save is refused the
// same way, and its changes are kept for the user to decide on.
TEST_F(OneWriter, ACopyThatCannotHoldItsDocumentStopsWritingIt) {
  makefile("Opened");
  ASSERT_EQ(book.opendocument(path), Result::Done);
  platform.dialogs.messages.clear();
  platform::testing::failSafeWritesAt(FailAt::Lock);
  CXM::mydf.setcompname("Changed");
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);
  platform::testing::failSafeWritesAt(FailAt::None);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                "Error trying to save the currently open Vazoduzaz Ave document \"Books-2021.cx10\" because "
                "it cannot be locked against other copies of Vazoduzaz Ave on this disk. So that nothing is "
                "written over another copy's work, the document is now in Locked Mode in this window: this "
                "change and any later ones are kept in memory (and, should Vazoduzaz Ave end first, offered "
                "back from a copy in your data folder), and you are asked about them before the "
                "document is closed. Once the problem is solved, unlock the document (click the padlock) to "
                "save them; or save a backup copy of the document with File > Backup Vazoduzaz Ave data..."});
  EXPECT_EQ(companyondisk(), "Opened");
  EXPECT_TRUE(CXM::mydf.doclocked());
  EXPECT_TRUE(CXM::heldlostflag);
  EXPECT_TRUE(CXM::lockedfileindicatorflag);
  EXPECT_EQ(CXM::mydf.compname(), "Changed") << "the change stays on screen";

  // Locked mode refuses the saves; leaving it with "Save Changes" tries
  // once more and ends in locked mode again while the lock still fails.
  EXPECT_EQ(CXM::saveeverything(), Result::Done);
  platform::testing::failSafeWritesAt(FailAt::Lock);
  EXPECT_EQ(book.unlock(CXM::Book::Unlock::KeepChanges), Result::Failed);
  platform::testing::failSafeWritesAt(FailAt::None);
  EXPECT_TRUE(CXM::mydf.doclocked());
  EXPECT_EQ(platform.dialogs.messages.size(), 2u);
  EXPECT_EQ(companyondisk(), "Opened");
  // Once the file can be held again, unlocking saves the changes.
  EXPECT_EQ(book.unlock(CXM::Book::Unlock::KeepChanges), Result::Done);
  EXPECT_FALSE(CXM::mydf.doclocked());
  EXPECT_FALSE(CXM::heldlostflag);
  EXPECT_EQ(companyondisk(), "Changed");
  (void)book.closedocument();
}

// In the Locked Mode a lost hold put the document in, a backup keeps the
// change the file did not take; the file at the document's path is never
// written, whatever another program put there since.
TEST_F(OneWriter, ABackupInTheLockedModeOfALostHoldKeepsTheChangeAndLeavesTheFileAlone) {
  makefile("Opened");
  ASSERT_EQ(book.opendocument(path), Result::Done);
  platform::testing::failSafeWritesAt(FailAt::Lock);
  CXM::mydf.setcompname("Changed");
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  platform::testing::failSafeWritesAt(FailAt::None);
  ASSERT_TRUE(CXM::mydf.doclocked());
  CXM::mydf.setcompname("Their file");
  dir.write("theirs", CXM::mydf.StringValue());
  ASSERT_EQ(std::rename(dir.file("theirs").c_str(), path.c_str()), 0);
  CXM::mydf.setcompname("Changed");
  const std::string theirs = fakes::TempDir::read(path);

  const struct {
    std::string target;
    Result result;
    std::string told;  // the start of the message
  } cases[] = {
      {path, Result::Failed, "No backup was made: \"Books-2021.cx10\" is the document's own file"},
      {dir.file("link.cx10"), Result::Failed, "No backup was made: \"link.cx10\" is the document's own file"},
      {dir.file("Kept.cx10"), Result::Done, "The backup copy \"Kept.cx10\" was made."},
  };
  std::filesystem::create_symlink(path, dir.file("link.cx10"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    platform.dialogs.messages.clear();
    EXPECT_EQ(book.writebackup(c.target), c.result);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0].rfind(c.told, 0), 0u) << platform.dialogs.messages[0];
    EXPECT_TRUE(fakes::TempDir::read(path) == theirs) << "their file is never written";
  }
  vz::BigDataFork kept;
  kept.setStringValue(fakes::TempDir::read(dir.file("Kept.cx10")));
  EXPECT_EQ(kept.compname(), "Changed");
  EXPECT_FALSE(kept.doclocked());
  // The kept copy opens as any document does.
  (void)book.closedocument();
  ASSERT_EQ(book.opendocument(dir.file("Kept.cx10")), Result::Done);
  EXPECT_EQ(CXM::mydf.compname(), "Changed");
  EXPECT_FALSE(CXM::mydf.doclocked());
}

TEST_F(OneWriter, ADocumentNoLockCanHoldOpensInLockedMode) {
  makefile("Opened");
  // The file is replaced at every attempt to lock it.
  platform::testing::betweenOpenAndLock([&] {
    const std::string again = dir.file("again");
    dir.write("again", fakes::TempDir::read(path));
    ASSERT_EQ(std::rename(again.c_str(), path.c_str()), 0);
  });
  ASSERT_EQ(book.opendocument(path), Result::Done);
  platform::testing::betweenOpenAndLock({});
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{
                CXM::openedunheldmessage(path)});
  EXPECT_NE(platform.dialogs.messages[0].find("you can look through it and make changes, but no change is "
                                              "written to it"),
            std::string::npos);
  EXPECT_TRUE(CXM::heldlostflag);
  EXPECT_EQ(CXM::docflag, 1);
  EXPECT_TRUE(CXM::mydf.doclocked());
  EXPECT_FALSE(CXM::lockedmodflag) << "nothing refused yet";

  // Left with nothing changed, nothing is asked; a change made in it (no
  // save failed: each was refused) is asked about, with its reason.
  EXPECT_EQ(CXM::mayleavedocument(), CXM::Leave::Go);
  CXM::mydf.setcompname("Changed");
  ASSERT_EQ(CXM::saveeverything(), Result::Done);
  EXPECT_FALSE(CXM::savefailedflag);
  platform.dialogs.questions.clear();
  EXPECT_EQ(CXM::mayleavedocument(), CXM::Leave::Stay);
  EXPECT_EQ(platform.dialogs.questions,
            std::vector<std::string>{
                CXM::unsavedchangesquestion(path, platform::WriteFailure::CannotLock, true)});
  // Check marks alone count too.
  ASSERT_EQ(book.unlock(CXM::Book::Unlock::RevertChanges), Result::Done);
  ASSERT_EQ(book.lock(), Result::Done);
  CXM::heldlostflag = true;
  CXM::theboxmodflag = true;
  EXPECT_EQ(CXM::mayleavedocument(), CXM::Leave::Stay);
}

TEST_F(OneWriter, NeitherANewDocumentNorABackupIsWrittenOverAHeldDocument) {
  makefile("Theirs");
  fakes::OtherProcess other([&](fakes::OtherProcess& self) {
    platform::documentFile().close();
    const bool opened = book.opendocument(path).done();
    (void)self.ask(opened ? 'y' : 'n');  // holds it until told
    return 0;
  });
  ASSERT_EQ(other.hear(), 'y');
  const std::string mine = dir.file("Mine-2021.cx10");

  // File > New saved over the other copy's document.
  CXM::mydf.setcompname("New");
  platform.files.answers = {path};
  EXPECT_EQ(book.createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace), Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error trying to save the Vazoduzaz Ave document \"Books-2021.cx10\" "
                                     "because it is open in another copy of Vazoduzaz Ave."});
  EXPECT_FALSE(platform::documentLock().held());
  EXPECT_EQ(CXM::docflag, 0);

  // A document of this copy, backed up over the other copy's and over itself.
  platform.files.answers = {mine};
  ASSERT_EQ(book.createdocument(false, false, {}, CXM::CarriedPaymentType::BlankSpace), Result::Done);
  platform.dialogs.messages.clear();
  EXPECT_EQ(book.writebackup(path), Result::Failed);
  EXPECT_EQ(book.writebackup(mine), Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            (std::vector<std::string>{
                "Error trying to save the backup copy \"Books-2021.cx10\" because it is open in another "
                "copy of Vazoduzaz Ave. No backup was made.",
                "Error trying to save the backup copy \"Mine-2021.cx10\" because it is the open document. "
                "No backup was made."}));
  EXPECT_EQ(companyondisk(), "Theirs");
  EXPECT_TRUE(platform::documentLock().holds(mine));

  // Once the other copy has closed it, a backup may go there; this copy's
  // own document stays held.
  other.tell('x');
  EXPECT_EQ(other.finish(), 0);
  EXPECT_EQ(book.writebackup(path), Result::Done);
  EXPECT_EQ(companyondisk(), "New");
  EXPECT_TRUE(platform::documentLock().holds(mine));
  EXPECT_FALSE(platform::documentLock().holds(path));
}

}  // namespace
