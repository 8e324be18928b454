// Every plain write is told: what its first look put in sight of earlier
// writes of its name stopped before they finished
// (WriteResult::stoppedWriteInSight) reaches the user.  Outside the
// platform layer a file is written plainly through writeplainfile, which
// tells it; a source that calls writeFile itself (a write run as long work,
// told once the work is done) tells it with tellstoppedwrite.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;

TEST(PlainWritesTold, NoSourceAboveThePlatformWritesAFileUntold) {
  static const std::regex write(R"((^|[^A-Za-z0-9_])writeFile\s*\()");
  static const std::regex tell(R"((^|[^A-Za-z0-9_])tellstoppedwrite\s*\()");
  const fs::path root = VAZO_SOURCE_DIR;
  int writers = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (name.starts_with("platform/")) continue;
    const std::string source = support::codeOf(support::readfile(entry.path()), false);
    if (!std::regex_search(source, write)) continue;
    ++writers;
    EXPECT_TRUE(std::regex_search(source, tell))
        << name << " writes a file with writeFile and never tells what it put in sight: write it with "
                   "writeplainfile, or tell it with tellstoppedwrite";
  }
  EXPECT_GT(writers, 0) << "no sources under " << VAZO_SOURCE_DIR;
}

}  // namespace
