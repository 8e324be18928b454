// Every window and dialog class of the program is among the windows the
// walks over every control open (tests/windows/shared/every_window.h): a
// window added later is walked, or this test names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;

// Each class of src/windows and src/app with the classes it derives from.
std::map<std::string, std::set<std::string>> classes() {
  std::map<std::string, std::set<std::string>> found;
  const std::regex declared(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{)");
  const std::regex base(R"((?:public|protected|private)\s+(?:\w+::)*(\w+))");
  for (const char* folder : {"windows", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VAZO_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string code = support::codeOf(support::readfile(entry.path()), false);
      for (std::sregex_iterator it(code.begin(), code.end(), declared), end; it != end; ++it) {
        const std::string bases = (*it)[2];
        for (std::sregex_iterator b(bases.begin(), bases.end(), base); b != end; ++b)
          found[(*it)[1]].insert((*b)[1]);
      }
    }
  }
  return found;
}

// Whether `name` is a window or dialog: a QDialog or QMainWindow, or made
// from one.
bool iswindow(const std::string& name, const std::map<std::string, std::set<std::string>>& all) {
  if (name == "QDialog" || name == "QMainWindow") return true;
  const auto it = all.find(name);
  if (it == all.end()) return false;
  for (const std::string& b : it->second)
    if (iswindow(b, all)) return true;
  return false;
}

TEST(EveryWindowWalked, EveryWindowClassIsAmongTheWindowsTheWalksOpen) {
  const auto all = classes();
  std::set<std::string> bases;
  for (const auto& [name, of] : all) bases.insert(of.begin(), of.end());
  const std::string walked =
      support::readfile(fs::path(VAZO_SOURCE_DIR) / ".." / "tests" / "windows" / "shared" / "every_window.h");
  ASSERT_FALSE(walked.empty());
  ASSERT_TRUE(iswindow("MonthlyWindow", all) && iswindow("PrefWindow", all)) << "the window classes were not found";
  for (const auto& [name, of] : all) {
    // A class only made into others (the settings dialogs' frame) is walked in them.
    if (!iswindow(name, all) || bases.count(name)) continue;
    EXPECT_NE(walked.find("{\"" + name + "\","), std::string::npos) << name << " is opened by no walk";
  }
}

}  // namespace
