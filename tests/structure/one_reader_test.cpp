// A figure typed into any field is read by one reader: only it decides what
// a comma in a figure is (a grouping mark between groups of three digits,
// nothing else).  No other place of the program handles a comma in code,
// and none reads a typed figure with the comma refused outright: a reader
// of its own would take "1,200" for 1 or "45,00" for 4500.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/source_text.h"

namespace {

namespace fs = std::filesystem;

// The reader, the signs that name what a field takes, and the writers of
// money texts and of the counts in messages, with their grouping commas.
const std::set<std::string> kCommaPlaces = {"document/numbers.cpp", "document/fieldkinds.cpp",
                                            "document/textmoney.cpp", "document/file_messages.cpp"};

// Texts read with no grouping that are no typed figure: an invoice's number
// and the day and account columns of an imported line.
const std::set<std::string> kUngroupedReaders = {"document/numbers.h", "document/numbers.cpp",
                                                 "invoice/templates.cpp", "ledger/textline.cpp"};

// The places that may read a number out of a text with the plain reader
// beneath readfigure: the readers themselves, an import file's columns and
// header, a rate text the program wrote itself, an account number searched
// for, and the invoice's own lines and numbers.
// Every typed figure of a field is read by readfigure alone: a second
// reading beside it would store "38.6" as 38 or call "45.001" out of range.
const std::set<std::string> kPlainReaders = {"document/numbers.h",   "document/numbers.cpp", "document/fieldkinds.cpp",
                                             "ledger/textline.cpp",  "search/search.cpp",    "invoice/printtext.cpp",
                                             "invoice/templates.cpp", "ledger/monthfile.cpp", "mileage/settings.cpp"};

// A comma written in code, in any of the ways a character can be.
const std::vector<std::string> kCommaTokens = {"','", "\",\"", "QLatin1Char(',')", "QLatin1String(\",\")",
                                               "Qt::Key_Comma", "u','"};

TEST(OneReader, NoOtherPlaceReadsACommaInATypedFigure) {
  const fs::path root = VAZO_SOURCE_DIR;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    const std::string name = fs::relative(entry.path(), root).generic_string();
    const std::string source = support::codeOf(support::readfile(entry.path()), true);
    if (!kCommaPlaces.count(name)) {
      for (const std::string& token : kCommaTokens)
        EXPECT_EQ(source.find(token), std::string::npos) << name << " handles a comma its own way: " << token;
    }
    static const std::regex plain(R"((^|[^A-Za-z0-9_])(amountvalue|readamounttext|leadingnumber)\s*\()");
    if (!kPlainReaders.count(name)) {
      EXPECT_FALSE(std::regex_search(source, plain)) << name << " reads a figure's text beside readfigure";
    }
    if (!kUngroupedReaders.count(name)) {
      EXPECT_EQ(source.find("Grouping::None"), std::string::npos)
          << name << " reads a figure with the comma refused, not as the one reader decides it";
    }
  }
  EXPECT_GT(files, 50) << "no sources under " << VAZO_SOURCE_DIR;
}

}  // namespace
