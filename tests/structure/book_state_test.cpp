// Nothing above the core writes the open document: the windows (src/windows)
// and the application (src/app) see the Book's state read-only
// (ledger/book.h), so the compiler refuses a write there, and the writable
// names (ledger/book_state.h) are out of their reach (layers_test).  What the
// compiler lets through is a cast that takes the const away: the scan refuses
// const_cast above the core, in the code with its comments and texts blanked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readfile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of a source file with its comments and the insides of its string
// and character literals blanked, line breaks kept.
std::string codeonly(std::string text) {
  enum { Code, Line, Block, Str, Chr } state = Code;
  for (size_t i = 0; i < text.size(); ++i) {
    char& c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && (next == '/' || next == '*')) {
          state = next == '/' ? Line : Block;
          c = text[++i] = ' ';
        } else if (c == '"') {
          state = Str;
        } else if (c == '\'') {
          state = Chr;
        }
        break;
      case Line:
        if (c == '\n') state = Code;
        else c = ' ';
        break;
      case Block:
        if (c == '*' && next == '/') {
          c = text[++i] = ' ';
          state = Code;
        } else if (c != '\n') {
          c = ' ';
        }
        break;
      case Str:
      case Chr:
        if (c == '\\' && next != '\n') {
          c = text[++i] = ' ';
        } else if ((state == Str && c == '"') || (state == Chr && c == '\'') || c == '\n') {
          state = Code;
        } else {
          c = ' ';
        }
        break;
    }
  }
  return text;
}

// Each const_cast in the files under `folder`, as "file:line".
std::vector<std::string> constcastsunder(const fs::path& folder) {
  static const std::regex constcast(R"(\bconst_cast\b)");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::istringstream code(codeonly(readfile(entry.path())));
    std::string line;
    for (int number = 1; std::getline(code, line); ++number)
      if (std::regex_search(line, constcast))
        found.push_back(fs::relative(entry.path(), folder).generic_string() + ":" + std::to_string(number));
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(BookState, CommentsAndTextsAreNoCode) {
  const std::string text = "a = 1; // const_cast\n\"const_cast\" '\\'' /* const_cast\n= 2 */ b";
  const std::string code = codeonly(text);
  EXPECT_EQ(code.size(), text.size());
  EXPECT_EQ(code.find("const_cast"), std::string::npos) << code;
  EXPECT_EQ(code.substr(0, 7), "a = 1; ");
  EXPECT_EQ(std::count(code.begin(), code.end(), '\n'), 2);
  EXPECT_EQ(code.back(), 'b');
}

TEST(BookState, NothingAboveTheCoreCastsItsConstAway) {
  const fs::path src = VAZO_SOURCE_DIR;
  for (const char* folder : {"windows", "app"}) {
    const auto found = constcastsunder(src / folder);
    std::string list;
    for (const auto& f : found) list += "\n  src/" + std::string(folder) + "/" + f;
    EXPECT_TRUE(found.empty()) << "src/" << folder << " casts const away, which could write the open "
                               << "document's state; give the Book a command for it instead:" << list;
  }
}

}  // namespace
