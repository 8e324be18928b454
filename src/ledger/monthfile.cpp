#include "ledger/monthfile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "document/cxm.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/takeback.h"
#include "ledger/textline.h"
#include "ledger/totals.h"

namespace CXM {
namespace {

bool isvalidutf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t n = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// The header of a file whose amount column holds amount and both taxes.  Its
// number is still 706 to every reader that reads the number the line begins
// with.
constexpr std::string_view kGrossHeader = "706\tgross";

// True for a header line whose text after its number is "gross" (any case,
// blanks around it).
bool isgrossheader(std::string_view header) {
  size_t i = header.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  if (header[i] == '-' || header[i] == '+') ++i;
  i = std::min(header.size(), header.find_first_not_of("0123456789.", i));
  const size_t from = header.find_first_not_of(" \t", i);
  if (from == std::string_view::npos) return false;
  const size_t to = header.find_last_not_of(" \t");
  const std::string_view word = header.substr(from, to - from + 1);
  constexpr std::string_view kGross = "gross";
  return word.size() == kGross.size() &&
         std::equal(word.begin(), word.end(), kGross.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// "line 4", "lines 4 to 9" (capitalized at the start of a sentence).
std::string linesnamed(int64_t first, int64_t last, bool capital) {
  std::string text = first == last ? "line " + std::to_string(first)
                                   : "lines " + std::to_string(first) + " to " + std::to_string(last);
  if (capital) text[0] = 'L';
  return text;
}

}  // namespace

std::string monthexporttext() {
  std::string text = writesgrossamounts(mydf) ? std::string(kGrossHeader) + "\n" : "706\n";
  const int64_t n = clamptomonthcapacity(numentries);
  for (int64_t i = 0; i < n; ++i)
    text += getstufftextline(mydf, period, i, true, false, false) + "\n";
  return text;
}

std::vector<std::string> textfilelines(std::string_view bytes, bool cutshort) {
  std::string text(bytes);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (!isvalidutf8(text)) text = domydef(text);
  std::vector<std::string> lines;
  std::string line;
  bool ended = true;  // the text read so far ends with a line end
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      ended = true;
    } else {
      line += c;
      ended = false;
    }
  }
  // A last line without a line end counts, unless the file was cut short
  // there and the line may be incomplete.
  if (!ended && !cutshort) lines.push_back(line);
  return lines;
}

MonthImport importmonthtext(std::string_view bytes, bool cutshort) {
  MonthImport result;
  const std::vector<std::string> lines = textfilelines(bytes, cutshort);
  if (lines.empty() || leadingnumber(lines[0]) != 706.0) return result;
  result.formatok = true;
  result.gross = isgrossheader(lines[0]);
  size_t last = lines.size() - 1;  // the last line that is not empty
  while (last > 0 && lines[last].empty()) --last;
  // Where the reading stops early, the lines after it are not read.
  const auto stopat = [&](size_t i) {
    if (i < last) result.lastunread = int64_t(last) + 1;
  };
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      if (i < last) result.emptyline = int64_t(i) + 1;
      stopat(i);
      break;
    }
    if (book().monthisfull()) {
      // The month is full: what is left up to the end (or an empty line)
      // did not fit.
      for (size_t j = i; j < lines.size() && !lines[j].empty(); ++j) ++result.notfitting;
      break;
    }
    ImportedLine line = importline(lines[i], result.gross);
    if (!line.taken) {
      result.refused.push_back({int64_t(i) + 1, std::move(line.why)});
      stopat(i);
      break;
    }
    ++result.imported;
  }
  return result;
}

std::string monthimportmessage(const MonthImport& taken) {
  // What was not taken, each line named.
  std::string nottaken;
  for (const RefusedLine& r : taken.refused)
    nottaken += " Line " + std::to_string(r.line) + " was not imported: " + r.why + ".";
  if (taken.emptyline > 0)
    nottaken += " Line " + std::to_string(taken.emptyline) + " is empty and ends the list.";
  if (taken.lastunread > 0) {
    const int64_t stop = taken.refused.empty() ? taken.emptyline : taken.refused.back().line;
    nottaken += " " + linesnamed(stop + 1, taken.lastunread, true) +
                (stop + 1 == taken.lastunread ? " was" : " were") + " not read.";
  }
  if (taken.notfitting > 0) {
    const int64_t first = taken.imported + 2;
    nottaken += " " + std::to_string(taken.notfitting) +
                (taken.notfitting == 1 ? " line does" : " lines do") + " not fit (" +
                linesnamed(first, first + taken.notfitting - 1, false) +
                "): a month holds at most 1000 entries.";
  }

  if (taken.imported == 0) {
    if (nottaken.empty()) return "";
    return "No lines were imported." + nottaken +
           " Please see the Vazoduzaz Ave Help Window for complete information on using the "
           "Import and Export commands.";
  }
  std::string text = std::to_string(taken.imported) +
                     " lines from the chosen file have been imported into the current month";
  // A file taken in part says which of its lines were taken.
  if (!nottaken.empty()) text += ": " + linesnamed(2, taken.imported + 1, false);
  return text + "." + nottaken;
}

MonthImport importmonth(std::string_view bytes, bool cutshort) {
  TakeBack before{period};
  MonthImport taken = importmonthtext(bytes, cutshort);
  if (taken.formatok && taken.imported > 0) taken.saved = before.settle(savethemonth(true));
  return taken;
}

}  // namespace CXM
