// Each touch of the open document's file against each way another program
// changes it (tests/support/outside_changes.h): what the program asks, and
// that nothing another program wrote is written over unasked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "document/file_messages.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "support/ledger_fixture.h"
#include "support/outside_changes.h"

namespace {

using CXM::Result;
using fakes::Found;
using platform::testing::FailAt;

class EveryTouch : public fixtures::LedgerTest {
 public:
  using LedgerTest::dir;
  using LedgerTest::platform;

  std::string documentbytes(const std::string& company) {
    vz::BigDataFork df = CXM::mydf;
    df.setcompname(company);
    return df.StringValue();
  }

  void TearDown() override {
    platform::testing::whileSyncing({});
    platform::testing::watchInPlaceWrites({});
    platform::testing::failSafeWritesAt(FailAt::None);
    (void)CXM::book().closedocument();
    LedgerTest::TearDown();
  }
};

// A touch: it makes `change` happen at its own moment, and touches the file.
struct Touch {
  const char* what;
  std::function<void(const std::function<void()>& change)> touch;
  // What it finds of a change found as `found` (that replaced the file:
  // `newFile`), when that differs.
  std::function<Found(Found found, bool newFile)> finds = [](Found found, bool) { return found; };
};

// Runs `change` once, the first time it is called.
std::function<void()> once(const std::function<void()>& change) {
  auto done = std::make_shared<bool>(false);
  return [=] {
    if (*done) return;
    *done = true;
    change();
  };
}

TEST_F(EveryTouch, NothingAnotherProgramWroteIsWrittenOverUnasked) {
  const std::vector<Touch> touches = {
      {"a save", [](const std::function<void()>& change) {
         change();
         (void)CXM::saveeverything();
       }},
      {"the moment before the new file takes the file's place",
       [](const std::function<void()>& change) {
         const auto now = once(change);
         platform::testing::whileSyncing([=](const std::string&) { now(); });
         (void)CXM::saveeverything();
         platform::testing::whileSyncing({});
       }},
      // A file written over in place is opened before its copy is kept: one
      // put in its place since, though of the same bytes, is not the file
      // open, and is asked about.
      {"the moment before a save in place writes its first byte",
       [](const std::function<void()>& change) {
         const auto now = once(change);
         platform::testing::failSafeWritesAt(FailAt::Temporary, EACCES);
         CXM::inplacetold = *CXM::thedocfolderitem;  // told once already
         platform::testing::watchInPlaceWrites([=](platform::testing::InPlaceStep step, size_t) {
           if (step == platform::testing::InPlaceStep::CopyKept) now();
         });
         (void)CXM::saveeverything();
         platform::testing::watchInPlaceWrites({});
         platform::testing::failSafeWritesAt(FailAt::None);
       },
       [](Found found, bool newFile) { return found == Found::Same && newFile ? Found::Changed : found; }},
  };
  const std::string ours = documentbytes("Ours");
  for (const Touch& touch : touches) {
    for (const fakes::OutsideChange& change : fakes::outsideChanges()) {
      SCOPED_TRACE(std::string(touch.what) + ", " + change.what + (change.throughLink ? ", through a link" : ""));
      fakes::TempDir folder;
      fakes::OutsideScene scene = fakes::makeScene(folder, change.throughLink, documentbytes("Opened"),
                                                   documentbytes("Theirs"));
      ASSERT_EQ(CXM::book().opendocument(scene.opened), Result::Done);
      CXM::mydf.setcompname("Ours");
      const Found expected = touch.finds(change.found, change.newFile);
      // Not Now, whichever question.
      platform.dialogs.buttonAnswers = {expected == Found::Gone ? 0 : 2};
      platform.dialogs.questions.clear();
      platform.dialogs.captions.clear();
      platform.dialogs.messages.clear();
      std::map<std::string, std::string> after;
      touch.touch([&] {
        change.happen(scene);
        after = scene.files();
      });

      EXPECT_TRUE(platform.dialogs.messages.empty()) << platform.dialogs.messages.front();
      switch (expected) {
        case Found::Same:
          EXPECT_TRUE(platform.dialogs.questions.empty()) << platform.dialogs.questions.front();
          EXPECT_FALSE(CXM::savefailedflag);
          EXPECT_EQ(fakes::TempDir::read(scene.opened), ours);
          break;
        case Found::Changed:
        case Found::Gone:
          EXPECT_EQ(platform.dialogs.captions.size(), 1u) << fakes::nameOf(expected);
          if (!platform.dialogs.captions.empty()) {
            EXPECT_EQ(platform.dialogs.captions[0][0], expected == Found::Gone ? CXM::kNotNow : CXM::kKeepBoth);
          }
          EXPECT_TRUE(CXM::savefailedflag) << "the change stays in memory";
          EXPECT_EQ(scene.files(), after) << "every file as the other program left it";
          break;
      }
      (void)CXM::book().closedocument();
    }
  }
}

// Another program writes the file in the last moment, and the disk fails to
// put its file back: the user's save stands, and the user is told where the
// other program's file is kept, under a name in sight beside the document.
TEST_F(EveryTouch, AFileThatCannotBePutBackIsNamedToTheUser) {
  fakes::TempDir folder;
  const std::string name = folder.write("Books.cx10", documentbytes("Opened"));
  ASSERT_EQ(CXM::book().opendocument(name), Result::Done);
  CXM::mydf.setcompname("Ours");
  const std::string theirs = documentbytes("Theirs");
  platform::testing::beforeRename([&](const std::string& at) { fakes::OutsideScene::rewrite(at, theirs); });
  platform::testing::failSafeWritesAt(FailAt::SwapBack, 5);
  platform.dialogs.messages.clear();
  (void)CXM::saveeverything();
  platform::testing::beforeRename({});
  platform::testing::failSafeWritesAt(FailAt::None);
  EXPECT_EQ(fakes::TempDir::read(name), documentbytes("Ours"));
  std::string kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().rfind("Books (other version ", 0) == 0) kept = entry.path().string();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(fakes::TempDir::read(kept), theirs);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages.front(), CXM::otherskeptmessage(name, kept));
}

}  // namespace
