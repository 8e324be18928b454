// Every call of the core that changes a file or a folder goes through
// platform/file_io's functions for it, so that the crash test counts it as a
// step of its write and stops there like every other: a raw call anywhere
// else would be a step no test stops at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;

// file_io itself; and the program's one-copy socket, made and removed as the
// program starts and ends, never a step of a write.
const std::set<std::string> kRawCallers = {"platform/file_io.cpp", "platform/instance_socket.cpp"};

// Folders above the core: the desktop's own, where no write of a file is made.
bool aboveTheCore(const std::string& name) {
  return name.starts_with("windows/") || name.starts_with("app/") || name.starts_with("resources/") ||
         name.starts_with("platform/qt/");
}

TEST(OneWayToChangeAFile, NoCoreSourceChangesAFileButThroughFileIo) {
  static const std::regex raw(
      R"((^|[^A-Za-z0-9_.>])(::)?(write|pwrite|writev|fsync|fdatasync|fchmod|fchmodat|chmod|fchown|fchownat|chown|)"
      R"(fsetxattr|setxattr|lsetxattr|fremovexattr|removexattr|rename|renameat|renameat2|link|linkat|symlink|)"
      R"(symlinkat|unlink|unlinkat|rmdir|mkdir|mkdirat|ftruncate|truncate|creat|acl_set_fd|acl_set_file)\s*\()");
  static const std::regex created(R"(O_CREAT|filesystem::(create|remove|rename|copy|permissions|resize))");
  const fs::path root = VAZO_SOURCE_DIR;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (aboveTheCore(name) || kRawCallers.count(name)) continue;
    ++files;
    const std::string source = support::codeOf(support::readfile(entry.path()), false);
    std::smatch found;
    EXPECT_FALSE(std::regex_search(source, found, raw)) << name << " changes a file by a raw call: " << found.str();
    EXPECT_FALSE(std::regex_search(source, found, created)) << name << " makes a file by a raw call: " << found.str();
  }
  EXPECT_GT(files, 50) << "no sources under " << VAZO_SOURCE_DIR;
}

}  // namespace
