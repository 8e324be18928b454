#include "ledger/monthfile.h"

#include <cstdint>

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

// The texts a line of the file stores: its second and third fields, the
// comment and the payment type (with the tab between them).
std::string_view storedtexts(std::string_view line) {
  const size_t first = line.find('\t');
  if (first == std::string_view::npos) return {};
  const size_t second = line.find('\t', first + 1);
  const size_t end = second == std::string_view::npos ? second : line.find('\t', second + 1);
  return line.substr(first + 1, end == std::string_view::npos ? end : end - first - 1);
}

}  // namespace

std::string monthexporttext() {
  std::string text = "706\n";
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
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) break;
    if (book().monthisfull()) {
      // The month is full: what is left up to the end (or an empty line)
      // did not fit.
      for (size_t j = i; j < lines.size() && !lines[j].empty(); ++j) ++result.notfitting;
      break;
    }
    // A text the document cannot hold is refused, never stored with '?'.
    result.unstorable = unstorablecharacters(storedtexts(lines[i]));
    if (!result.unstorable.empty() || !handleimportedline(lines[i])) {
      result.refusedline = int64_t(i) + 1;
      break;
    }
    ++result.imported;
  }
  return result;
}

std::string monthimportmessage(const MonthImport& taken) {
  const std::string refused =
      std::to_string(taken.refusedline) +
      (taken.unstorable.empty()
           ? " of the chosen file does not adhere to the format of an exported monthly list (a field "
             "too long, an unknown or unnamed account, a bad day or amount)"
           : " of the chosen file holds " + namecharacters(taken.unstorable) +
                 ", which a Vazoduzaz Ave document cannot hold");
  if (taken.imported == 0 && taken.refusedline > 0) {
    return "No lines were imported: line " + refused +
           ". Please see the Vazoduzaz Ave Help Window for complete information on using the "
           "Import and Export commands.";
  }
  if (taken.imported == 0 && taken.notfitting == 0) return "";
  std::string text = std::to_string(taken.imported) +
                     " lines from the chosen file have been imported into the current month.";
  // The lines after a refused one are not read: the user is told they are missing.
  if (taken.refusedline > 0)
    text += " Line " + refused + ": it and the lines after it were not imported.";
  if (taken.notfitting > 0) {
    text += " " + std::to_string(taken.notfitting) +
            (taken.notfitting == 1 ? " line does" : " lines do") +
            " not fit: a month holds at most 1000 entries.";
  }
  return text;
}

MonthImport importmonth(std::string_view bytes, bool cutshort) {
  TakeBack before;
  MonthImport taken = importmonthtext(bytes, cutshort);
  if (taken.formatok && taken.imported > 0) taken.saved = before.settle(savethemonth(true));
  return taken;
}

}  // namespace CXM
