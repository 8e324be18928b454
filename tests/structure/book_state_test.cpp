// Nothing above the core writes the open document: the windows (src/windows)
// and the application (src/app) read the Book's state and change it only
// through the Book's commands.  The names of that state come from the Book's
// own list (CXM_BOOK_STATE in src/ledger/book.h), so a name added there is
// watched at once.  The scan reads the code with its comments and texts
// blanked; it looks for the forms a write takes in this code base (every
// window and command names the state as CXM::<name>).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The names of the Book's state, as its list gives them.
std::vector<std::string> bookstatenames(const std::string& header) {
  static const std::regex entry(R"(\bX\(\s*[\w:<>]+\s*,\s*(\w+)\s*,)");
  std::istringstream in(header);
  std::string line;
  bool inlist = false;
  std::vector<std::string> names;
  while (std::getline(in, line)) {
    if (!inlist) {
      inlist = line.rfind("#define CXM_BOOK_STATE(X)", 0) == 0;
      continue;
    }
    for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it)
      names.push_back((*it)[1].str());
    if (line.empty() || line.back() != '\\') break;
  }
  return names;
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

// How a line of code writes the state named `name`, or nothing: assigns it
// (whole, an element of it or a sub-record reached through it), steps it,
// calls a setter or a clearing member on it or on a sub-record reached
// through it, binds a changeable reference to it, or names it without CXM::.
std::optional<std::string> statewrite(const std::string& line, const std::string& name) {
  struct Form {
    const char* pattern;  // NAME stands for CXM::<name>
    const char* what;
  };
  static const Form forms[] = {
      {R"(NAME(\s*\[[^\]]*\])*\s*([-+*/%|&^]|<<|>>)?=[^=])", "assigns"},
      {R"(NAME(\s*\[[^\]]*\])*\s*(\+\+|--))", "steps"},
      {R"((\+\+|--)\s*NAME)", "steps"},
      {R"(NAME\s*\.\s*(set\w*|fill|clear|reset|swap|assign|emplace\w*|push_back|erase|insert)\s*\()",
       "calls a setter on"},
      {R"(NAME\s*\.\s*\w+\s*\([^;]*\)\s*(\.\s*set\w*\s*\(|=[^=]))", "writes a sub-record of"},
      {R"((^|[^\w:])(const\s+)?[\w:<>]+\s*&&?\s*\w+\s*(=|\{|:)\s*NAME)", "binds a reference to"},
      {R"(using\s+NAME)", "names without CXM::"},
  };
  const std::string qualified = "CXM::" + name;
  if (line.find(qualified) == std::string::npos) return std::nullopt;
  for (const Form& form : forms) {
    std::string pattern = form.pattern;
    pattern.replace(pattern.find("NAME"), 4, "CXM::" + name + R"(\b)");
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(pattern))) continue;
    // A reference to const only reads.
    if (std::string(form.what) == "binds a reference to" && m[2].matched) continue;
    return std::string(form.what) + " " + qualified;
  }
  return std::nullopt;
}

// Every write of the state in the files under `folder`, as "file:line: what".
std::vector<std::string> writesunder(const fs::path& folder, const std::vector<std::string>& names) {
  static const std::regex opensnamespace(R"(using\s+namespace\s+CXM\s*;)");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::istringstream code(codeonly(readfile(entry.path())));
    std::string line;
    for (int number = 1; std::getline(code, line); ++number) {
      const std::string where =
          fs::relative(entry.path(), folder).generic_string() + ":" + std::to_string(number) + ": ";
      if (std::regex_search(line, opensnamespace))
        found.push_back(where + "opens namespace CXM (its state could be written unqualified)");
      for (const auto& name : names)
        if (auto what = statewrite(line, name)) found.push_back(where + *what);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(BookState, TheListNamesTheOpenDocumentsState) {
  const auto names = bookstatenames(readfile(fs::path(VAZO_SOURCE_DIR) / "ledger" / "book.h"));
  for (const char* name : {"mydf", "mydf2", "docflag", "docname", "thedocfolderitem", "period", "numentries",
                           "theboxmodflag", "lockedmodflag", "autosaveindicatorflag", "gfystartmonth",
                           "totals", "tax1totals", "tax2totals"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(BookState, TheScanFindsEveryFormOfAWrite) {
  const struct {
    const char* line;
    const char* name;
    bool write;
  } cases[] = {
      {"  CXM::docflag = 0;", "docflag", true},
      {"  CXM::period -= 1;", "period", true},
      {"  CXM::numentries += 1;", "numentries", true},
      {"  ++CXM::numentries;", "numentries", true},
      {"  CXM::totals[5] = 7;", "totals", true},
      {"  CXM::mydf2 = df;", "mydf2", true},
      {"  CXM::mydf.setfiscalyear(year);", "mydf", true},
      {"  CXM::mydf.stuff(CXM::getstuffindex(CXM::period, row)).setthecheckmark(ticked);", "mydf", true},
      {"  CXM::mydf.stuff(i) = copy;", "mydf", true},
      {"  CXM::docname.clear();", "docname", true},
      {"  CXM::thedocfolderitem = choosedocument(\"...\");", "thedocfolderitem", true},
      {"  auto& df = CXM::mydf;", "mydf", true},
      {"  vz::BigDataFork& df = CXM::mydf;", "mydf", true},
      {"  for (auto& t : CXM::totals) t = 0;", "totals", true},
      {"  for (const auto& t : CXM::totals) sum += t;", "totals", false},
      {"using CXM::period;", "period", true},
      {"  const auto& df = CXM::mydf;", "mydf", false},
      {"  if (CXM::docflag == 1) return;", "docflag", false},
      {"  if (CXM::period != 12 && CXM::period >= 1) return;", "period", false},
      {"  const bool room = CXM::numentries < 1000;", "numentries", false},
      {"  x = CXM::totals[5];", "totals", false},
      {"  f(CXM::mydf.stuff(i).thecheckmark());", "mydf", false},
      {"  CXM::periodname = 3;", "period", false},
  };
  for (const auto& c : cases) EXPECT_EQ(statewrite(c.line, c.name).has_value(), c.write) << c.line;

  // Comments and texts are no code.
  const std::string text = "a = 1; // CXM::docflag = 0;\n\"CXM::period = 1\" '\\'' /* CXM::x\n= 2 */ b";
  const std::string code = codeonly(text);
  EXPECT_EQ(code.size(), text.size());
  EXPECT_EQ(code.find("CXM"), std::string::npos) << code;
  EXPECT_EQ(code.substr(0, 7), "a = 1; ");
  EXPECT_EQ(std::count(code.begin(), code.end(), '\n'), 2);
  EXPECT_EQ(code.back(), 'b');
}

TEST(BookState, NothingAboveTheCoreWritesIt) {
  const fs::path src = VAZO_SOURCE_DIR;
  const auto names = bookstatenames(readfile(src / "ledger" / "book.h"));
  ASSERT_GT(names.size(), 15u) << "no state list in src/ledger/book.h";
  for (const char* folder : {"windows", "app"}) {
    const auto found = writesunder(src / folder, names);
    std::string list;
    for (const auto& f : found) list += "\n  src/" + std::string(folder) + "/" + f;
    EXPECT_TRUE(found.empty()) << "src/" << folder << " writes the open document's state; give the Book "
                               << "a command for it instead:" << list;
  }
}

}  // namespace
