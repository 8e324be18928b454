// A save that writes the document over in place (no new file can be made in
// its folder) and fails part-way leaves the file incomplete.  The user is
// told so and where the whole copy is; the copy stays; the save is tried
// again at the next change and before the document is left; and no answer
// drops the changes while the file is incomplete.
#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "ledger/leaving.h"
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "support/ledger_fixture.h"
#include "support/unfinished_saves.h"

namespace {

namespace fs = std::filesystem;
using CXM::Leave;
using CXM::Result;
using platform::testing::FailAt;
using Answer = platform::Dialogs::Answer;

// The steps of a write in place that can fail once the safety copy is kept:
// the document's seven parts, its cut to length and its sync.
constexpr int kParts = 7;
constexpr int kSteps = kParts + 2;

class TornSave : public fixtures::LedgerTest {
 protected:
  std::string file, before, after;

  // A document saved whole ("Before"), in a folder where no new file can be
  // made, so every save writes it over in place.
  void SetUp() override {
    LedgerTest::SetUp();
    file = givefile();
    CXM::mydf.setcompname("Before");
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    before = fakes::TempDir::read(file);
    platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
    platform.dialogs.messages.clear();
  }
  void TearDown() override {
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::letTornFileGo(file);
    platform::documentFile().close();
    LedgerTest::TearDown();
  }

  // A change ("After", and a note at the far end of the record) whose save
  // in place fails after `steps` of its steps.
  void tear(int steps) {
    platform::testing::failInPlaceAfter(steps);
    CXM::mydf.setcompname("After");
    CXM::mydf.setnotes(11, "Written last");
    after = CXM::mydf.StringValue();
    ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  }
  // The disk writes again.
  static void heal() { platform::testing::failInPlaceAfter(-1); }

  // Opened again once the disk writes: the copy is offered once, Yes puts
  // it back, and it goes.
  void reopened() {
    heal();
    platform::testing::failSafeWritesAt(FailAt::None);
    platform.dialogs.questions.clear();
    platform.dialogs.answers = {Answer::Yes};
    ASSERT_EQ(CXM::book().opendocument(file), Result::Done);
    EXPECT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_TRUE(fakes::TempDir::read(file) == after);
    EXPECT_TRUE(copies().empty());
  }

  std::vector<platform::SafetyCopy> copies() const { return fixtures::copiesof(file); }
  std::string copybytes() const {
    const auto kept = copies();
    return kept.size() == 1 ? fakes::TempDir::read(kept[0].path) : std::string();
  }
};

TEST_F(TornSave, AtEveryStepTheUserIsToldTheFileIsIncompleteAndTheCopyStays) {
  for (int step = 0; step < kSteps; ++step) {
    SCOPED_TRACE("failed after " + std::to_string(step) + " steps");
    platform.dialogs.messages.clear();
    tear(step);
    // The copy is the whole document the save meant to write, and is kept.
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_TRUE(copybytes() == after);
    const std::string copy = copies()[0].path;
    EXPECT_EQ(CXM::tornsavecopy, copy);
    EXPECT_TRUE(CXM::savefailedflag);
    if (step < kParts) {
      EXPECT_FALSE(fakes::TempDir::read(file) == before) << "the file is torn";
    }
    EXPECT_EQ(platform.dialogs.messages,
              std::vector<std::string>{
                  "Error trying to save the currently open Vazoduzaz Ave document "
                  "\"Books-2021.cx10\" because of an input/output error. The save stopped part-way, "
                  "so the file on disk is now incomplete. A whole copy of the document as it was "
                  "being saved is kept as \"" + copy + "\", and stays there until the document is "
                  "saved whole. Your changes are kept in memory too, and the save is tried again "
                  "with your next change and before the document is closed."});

    // Leaving while the disk still fails: the save is tried again, and the
    // question offers no way to drop the change, only to leave with the
    // copy, which holds every change.
    platform.dialogs.messages.clear();
    platform.dialogs.buttonAnswers = {0};
    EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
    ASSERT_EQ(platform.dialogs.questions.size(), 1u);
    EXPECT_NE(platform.dialogs.questions[0].find("is incomplete on disk"), std::string::npos);
    // The save tried again kept a copy of its own, and the earlier one went.
    ASSERT_EQ(copies().size(), 1u);
    EXPECT_EQ(CXM::tornsavecopy, copies()[0].path);
    EXPECT_NE(platform.dialogs.questions[0].find(copies()[0].path), std::string::npos);
    EXPECT_EQ(platform.dialogs.captions.back(), (std::vector<std::string>{"Keep Open", "Back Up...", "Keep Copy"}));
    EXPECT_TRUE(CXM::tornsavecopyholds);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << "the question gives the reason, once";
    EXPECT_EQ(CXM::book().dropunsavedchanges(CXM::Book::Kept::Nowhere), Result::Refused);
    EXPECT_TRUE(CXM::savefailedflag);
    EXPECT_TRUE(copybytes() == after) << "the copy stays after the save tried again";
    platform.dialogs.questions.clear();

    // The next change is saved whole once the disk writes again; the copy
    // has then done its work.
    heal();
    CXM::mydf.setcompname("Pens");
    ASSERT_EQ(CXM::saveeverything(), Result::Done);
    platform.dialogs.messages.clear();  // the first save in place says why it is one, once
    EXPECT_TRUE(fakes::TempDir::read(file) == CXM::mydf.StringValue());
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(CXM::tornsavecopy, "");
    EXPECT_FALSE(CXM::savefailedflag);
    EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
    EXPECT_TRUE(platform.dialogs.questions.empty());
    EXPECT_TRUE(platform.dialogs.messages.empty());
    before = fakes::TempDir::read(file);
  }
}

TEST_F(TornSave, ASaveTriedAgainThatWritesNothingKeepsTheCopy) {
  tear(3);
  // The next change's save fails before it writes a byte: the file is still
  // incomplete, and the copy (now of that change) is all there is.
  platform::testing::failSafeWritesAt({FailAt::Temporary, FailAt::InPlace}, EIO);
  CXM::mydf.setcompname("Pens");
  platform.dialogs.messages.clear();
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  EXPECT_TRUE(copybytes() == CXM::mydf.StringValue());
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("the file on disk is now incomplete"), std::string::npos);
  EXPECT_FALSE(CXM::tornsavecopy.empty());

  // A file whose permissions now refuse writing is still the torn one.
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  EXPECT_FALSE(CXM::tornsavecopy.empty());
  EXPECT_TRUE(copybytes() == CXM::mydf.StringValue());
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

TEST_F(TornSave, AFolderWritableAgainSavesTheDocumentTheSafeWayAndTheCopyGoes) {
  tear(2);
  platform::testing::failSafeWritesAt(FailAt::None);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_TRUE(fakes::TempDir::read(file) == after);
  EXPECT_TRUE(copies().empty());
  EXPECT_EQ(CXM::tornsavecopy, "");
}

TEST_F(TornSave, BackedUpTheDocumentGoesAndItsCopyIsOfferedAtTheNextOpen) {
  tear(4);
  const std::string torn = fakes::TempDir::read(file);
  // A backup cancelled asks again.
  platform.dialogs.buttonAnswers = {1, 0};
  platform.files.answers.push_back(std::nullopt);
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  EXPECT_EQ(platform.dialogs.questions.size(), 2u);
  // (No temporary can be made anywhere here, so the backup that lets the
  // document go is the Book's own: a copy holding the change.)
  platform::testing::failSafeWritesAt(FailAt::None);
  ASSERT_EQ(CXM::book().writebackup(dir.file("Copy.cx10")), Result::Done);
  EXPECT_TRUE(fakes::TempDir::read(file) == CXM::mydf.StringValue()) << "and the document saved too";
  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  CXM::mydf.setbackupcount(41);  // in the sixth part of the record
  tear(3);
  ASSERT_EQ(CXM::book().dropunsavedchanges(CXM::Book::Kept::InBackup), Result::Done);
  EXPECT_FALSE(CXM::savefailedflag);
  ASSERT_EQ(CXM::book().closedocument(), Result::Done);
  EXPECT_FALSE(fakes::TempDir::read(file) == after);
  EXPECT_TRUE(copybytes() == after) << "the copy stays for the next open";

  // The next open offers it back.
  reopened();
  (void)torn;
}

// The next change's copy is not written whole (its record is, its bytes are
// not): the copy of the earlier change stays as it was, its record and its
// bytes agreeing, and is the one offered at the next open.
TEST_F(TornSave, ACopyThatCannotBeKeptLeavesTheEarlierOneWhole) {
  tear(3);
  int temporaries = 0;
  platform::testing::watchTemporaries([&](const std::string&) {
    if (++temporaries == 2) platform::testing::failSafeWritesAt({FailAt::Temporary, FailAt::Sync}, EACCES);
  });
  CXM::mydf.setcompname("Pens");
  EXPECT_EQ(CXM::saveeverything(), Result::Failed);
  platform::testing::watchTemporaries({});
  // The copy's record and bytes, then the first of the version kept while
  // the user is told, which fails alike.
  EXPECT_EQ(temporaries, 3);
  EXPECT_TRUE(copybytes() == after);

  platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
  ASSERT_EQ(CXM::book().dropunsavedchanges(CXM::Book::Kept::InBackup), Result::Done);
  ASSERT_EQ(CXM::book().closedocument(), Result::Done);
  reopened();
}

// The copy of an earlier change cannot stand for a later one: while the
// later change's own copy could not be made, leaving offers no "Keep Copy"
// and does not say the copy holds every change.
TEST_F(TornSave, AnOlderCopyIsNeverOfferedAsHoldingEveryChange) {
  tear(3);
  platform::testing::failSafeWritesAt({FailAt::Temporary, FailAt::Sync}, EACCES);  // no copy can be kept
  CXM::mydf.setcompname("Pens");
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  ASSERT_TRUE(copybytes() == after) << "the copy holds the earlier change";
  platform.dialogs.buttonAnswers = {2};
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  ASSERT_EQ(platform.dialogs.questions.size(), 1u);
  EXPECT_EQ(platform.dialogs.captions.back(), (std::vector<std::string>{"Keep Open", "Back Up...", ""}));
  EXPECT_NE(platform.dialogs.questions[0].find("your latest changes are kept only in memory"), std::string::npos)
      << platform.dialogs.questions[0];
  EXPECT_EQ(platform.dialogs.questions[0].find("it holds every change"), std::string::npos);
  EXPECT_EQ(CXM::book().dropunsavedchanges(CXM::Book::Kept::InCopy), Result::Refused);
  EXPECT_EQ(CXM::mydf.compname(), "Pens");
}

// A copy that held every change when the program put the document into its
// own Locked Mode no longer does once a change is made there: leaving
// offers no "Keep Copy", which would drop that change.
TEST_F(TornSave, AChangeInTheLockedModeOfALostHoldIsNotLeftWithTheCopy) {
  tear(3);
  // The same record's save again, where temporaries can be made but not
  // locked: the hold is lost, and the copy still holds every change.
  platform::testing::failSafeWritesAt(FailAt::Lock);
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  ASSERT_TRUE(CXM::heldlostflag);
  ASSERT_TRUE(CXM::tornsavecopyholds);

  CXM::mydf.setcompname("Pens");
  ASSERT_EQ(CXM::saveeverything(), Result::Done) << "refused, as Locked Mode does";
  platform.dialogs.buttonAnswers = {2};
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Stay);
  EXPECT_EQ(platform.dialogs.captions.back(), (std::vector<std::string>{"Keep Open", "Back Up...", ""}));
  EXPECT_EQ(CXM::mydf.compname(), "Pens");
  EXPECT_TRUE(copybytes() == after);
}

TEST_F(TornSave, AnUntouchedFileIsNotTorn) {
  // A write in place that fails before its first byte leaves the file whole
  // and needs no copy.
  platform::testing::failSafeWritesAt({FailAt::Temporary, FailAt::InPlace}, EIO);
  CXM::mydf.setcompname("After");
  ASSERT_EQ(CXM::saveeverything(), Result::Failed);
  EXPECT_EQ(CXM::tornsavecopy, "");
  EXPECT_TRUE(copies().empty());
  EXPECT_TRUE(fakes::TempDir::read(file) == before);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0].find("incomplete"), std::string::npos);
  // Drop Changes is offered, and lets the change go.
  platform.dialogs.buttonAnswers = {2};
  EXPECT_EQ(CXM::mayleavedocument(), Leave::Go);
  EXPECT_EQ(platform.dialogs.captions.back(), (std::vector<std::string>{"Keep Open", "Back Up...", "Drop Changes"}));
}

}  // namespace
