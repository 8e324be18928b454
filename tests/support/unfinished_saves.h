// A document as a save that wrote over it in place found it and as the save
// meant to write it, and the safety copy such a save leaves when its run
// ends before it is done.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "document/defaults.h"
#include "document/docfile.h"
#include "ledger/book.h"
#include "ledger/book_state.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/safety_copy.h"
#include "support/module_fixture.h"

namespace fixtures {

class UnfinishedSaveTest : public ModuleTest {
 protected:
  void SetUp() override {
    CXM::initadf(CXM::mydf);
    CXM::mydf.setfiscalyear(2021);
    CXM::mydf.setcompname("Before");
    before = CXM::mydf.StringValue();
    path = dir.write("Books.cx10", before);
    // The change reaches both ends of the file, so a save stopped part-way
    // leaves a file that is neither.
    CXM::mydf.setcompname("After");
    CXM::mydf.setnotes(11, "Written last");
    after = CXM::mydf.StringValue();
  }
  void TearDown() override { platform::documentFile().close(); }

  std::string before, after, path;
};

// The same with the document open as the program holds it: its file named,
// a month shown; a failing step set by a test is undone after it.
class OpenDocumentSaveTest : public UnfinishedSaveTest {
 protected:
  void SetUp() override {
    UnfinishedSaveTest::SetUp();
    using namespace CXM;
    thedocfolderitem = path;
    docflag = 1;
    period = 1;
  }
  void TearDown() override {
    platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
    UnfinishedSaveTest::TearDown();
  }
};

// The copies of a kind the offer finds for the file at `path` (links followed).
inline std::vector<platform::SafetyCopy> copiesof(const std::string& path,
                                                  platform::CopyKind kind = platform::CopyKind::UnfinishedSave) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  std::vector<platform::SafetyCopy> found = platform::keptSafetyCopies();
  std::erase_if(found, [&](const platform::SafetyCopy& c) {
    return c.kind != kind || c.document != (error ? path : file.string());
  });
  return found;
}

// Keeps a copy of `bytes` for the file at `file` as it is now, as a run that
// ended before its save touched the file leaves it (no longer held by this
// run); the copy's path, or nothing when none could be kept.
inline std::string leavecopy(const std::string& file, const std::string& bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const platform::FileState now = platform::fileStateOf(fd);
  ::close(fd);
  const platform::KeptCopy kept = platform::keepSafetyCopy(file, now, bytes);
  if (!kept.copy) return {};
  platform::setSafetyCopyAside(*kept.copy);
  return kept.copy->path;
}

}  // namespace fixtures
