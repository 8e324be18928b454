// An office's shared folder (the group's, set-group-id, open to the group)
// and a colleague who makes folders and links there: no name the user's
// writes need is one he can take first.  The private folder a removal moves
// a name into is made under a new name each time, and a name he took costs
// one more try; the next temporaries' names cannot be foreseen from the
// last.  Counted in steps, never timed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/safe_file.h"
#include "support/colleague.h"
#include "support/other_users.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using fakes::Colleague;
using Change = platform::Change;

// An office's folder: the group's, set-group-id, open to the group.
void makeOffice(const fakes::TempDir& dir) {
  ASSERT_EQ(::chown(dir.path().c_str(), 0, fakes::kOffice), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The steps of kind `kind` recorded so far whose name starts with `start`.
int stepsOf(Change kind, const std::string& start) {
  int n = 0;
  for (const auto& step : platform::testing::stepsSeen())
    if (step.kind == kind && fs::path(step.name).filename().string().rfind(start, 0) == 0) ++n;
  return n;
}

std::string privateStem(uid_t uid) { return ".vazoduzaz-ave-" + std::to_string(uid); }

// The user saves the document `books` five times while the colleague takes
// names: at the private folder's name of earlier versions beforehand, at
// the names after the temporary's he saw the first save use, and, where
// `foresees`, at the very name each try is about to take (as one who could
// foresee it would).  Every save goes through beside the document, leaves
// nothing of the user's in sight or hidden, and pays for each name taken
// with one more try.
TEST(NamesOthersTake, TheUsersSavesGoThroughWhateverNamesAColleagueTakes) {
  VAZO_NEEDS_ANOTHER_USER("the user and the colleague are taken on with setuid");
  for (const bool foresees : {false, true}) {
    SCOPED_TRACE(foresees ? "he takes each name just before it is tried" : "he takes the names he can foresee");
    fakes::TempDir dir;
    makeOffice(dir);
    const std::string books = dir.file("Books 2021.cx10");
    Colleague colleague;
    ASSERT_TRUE(colleague.alive());
    const std::string his = dir.file("his notes.txt");
    ASSERT_EQ(colleague.order(Colleague::Order::File, his, "his notes"), 0);
    // The one private folder's name earlier versions used.
    ASSERT_EQ(colleague.order(Colleague::Order::Folder, dir.file(privateStem(fakes::kOwner))), 0);
    const std::string said = fakes::asOfficeUser(fakes::kOwner, [&]() -> std::string {
      std::string seen;
      platform::testing::watchTemporaries([&](const std::string& temp) { seen = temp; });
      if (!platform::writeFile(books, "the books").ok()) return "the first write failed";
      platform::testing::watchTemporaries({});
      // The temporary's number and the next hundred after it.
      const size_t mark = seen.rfind(".vzt") + 4;
      const long long number = std::stoll(seen.substr(mark));
      for (long long n = number; n <= number + 100; ++n)
        if (colleague.order(Colleague::Order::HardLink, seen.substr(0, mark) + std::to_string(n), his) != 0)
          return "he could not link";
      // He takes every other name tried: each name the save needs is taken at its first try.
      int taken = 0, tried = 0;
      if (foresees)
        platform::testing::beforeTakingName([&](const std::string& name) {
          const std::string at = name.find('/') == std::string::npos ? dir.file(name) : name;
          if (tried++ % 2 == 0 && colleague.order(Colleague::Order::Folder, at) == 0) ++taken;
        });
      platform::DocumentFile doc;
      doc.read(books, platform::fileNow(books).now);
      platform::testing::recordSteps(true);
      std::string result;
      for (int save = 0; save < 5; ++save) {
        taken = 0;
        const int temporariesBefore = stepsOf(Change::Create, ".Books 2021.cx10.");
        const int foldersBefore = stepsOf(Change::MakeFolder, privateStem(fakes::kOwner));
        const platform::WriteResult r = doc.save(books, "the books, saved " + std::to_string(save));
        if (!r.ok()) return "save " + std::to_string(save) + ": " + platform::describeWriteFailure(r);
        if (r.inPlace) return "save " + std::to_string(save) + " went in place";
        if (!r.link.leftBehind.empty()) return "save " + std::to_string(save) + " left " + r.link.leftBehind[0];
        // One try for each name, and one more for each he took.
        const int tries = stepsOf(Change::Create, ".Books 2021.cx10.") - temporariesBefore +
                          stepsOf(Change::MakeFolder, privateStem(fakes::kOwner)) - foldersBefore;
        if (tries != 2 + taken)
          result += "save " + std::to_string(save) + ": " + std::to_string(tries) + " tries for " +
                    std::to_string(taken) + " names taken; ";
      }
      platform::testing::recordSteps(false);
      platform::testing::beforeTakingName({});
      doc.close();
      return result.empty() ? "ok" : result;
    });
    EXPECT_EQ(said, "ok");
    EXPECT_EQ(fakes::TempDir::read(books), "the books, saved 4");
    // In the folder: the document and what the colleague made, nothing of the user's besides.
    for (const std::string& name : namesIn(dir.path())) {
      struct stat st {};
      ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0);
      if (name != "Books 2021.cx10") EXPECT_EQ(st.st_uid, fakes::kColleague) << name;
    }
  }
}

// Where every private folder's name a removal tries is taken (only one who
// could foresee each could do it), the write still goes through, and the
// name it could not remove is told, for the user to delete.
TEST(NamesOthersTake, AWriteThatFindsEveryPrivateNameTakenTellsWhatItLeft) {
  VAZO_NEEDS_ANOTHER_USER("the user and the colleague are taken on with setuid");
  fakes::TempDir dir;
  makeOffice(dir);
  const std::string books = dir.file("Books 2021.cx10");
  Colleague colleague;
  ASSERT_TRUE(colleague.alive());
  const std::string said = fakes::asOfficeUser(fakes::kOwner, [&]() -> std::string {
    if (!platform::writeFile(books, "the books").ok()) return "the first write failed";
    int taken = 0;
    platform::testing::beforeTakingName([&](const std::string& name) {
      const bool privateName = name.rfind(privateStem(fakes::kOwner), 0) == 0;
      if (privateName && colleague.order(Colleague::Order::Folder, dir.file(name)) == 0) ++taken;
    });
    const platform::WriteResult r = platform::writeFile(books, "the books, saved");
    platform::testing::beforeTakingName({});
    if (!r.ok()) return platform::describeWriteFailure(r);
    if (taken == 0) return std::string("no name taken");
    return r.link.leftBehind.size() == 1 ? platform::leftBehindWords(r.link.leftBehind) : "nothing told";
  });
  EXPECT_NE(said.find("could not be removed"), std::string::npos) << said;
  EXPECT_EQ(fakes::TempDir::read(books), "the books, saved");
}

}  // namespace
