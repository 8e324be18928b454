// The month text file of File > Export and Import Monthly List: the header
// line "706", then one tab-separated line per entry.  Written UTF-8 with LF;
// read as UTF-8 (Mac Roman when the bytes are not valid UTF-8) with LF, CRLF
// or CR line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/result.h"

namespace CXM {

// The export of the month shown (`period` of mydf), each line ended by LF.
// When its amount column holds amount and both taxes (the document's
// show-gross option), the header line says so: "706<tab>gross".
std::string monthexporttext();

// The lines of a text file's bytes: a leading byte-order mark dropped; LF,
// CRLF and CR all end a line.  With `cutshort` (only the file's first part
// was read) an unended last line is left out.
std::vector<std::string> textfilelines(std::string_view bytes, bool cutshort);

// A line of an import file that was not taken (1 = the header), and why,
// in a few words.
struct RefusedLine {
  int64_t line = 0;
  std::string why;
  friend bool operator==(const RefusedLine&, const RefusedLine&) = default;
};

struct MonthImport {
  bool formatok = false;  // the first line's number is 706
  bool gross = false;     // the header says the amounts hold both taxes
  int64_t imported = 0;   // lines taken into the month shown: lines 2 to imported + 1
  int64_t notfitting = 0;  // lines left out because the month was full
  std::vector<RefusedLine> refused;  // the lines refused, in their order
  // The empty line that ended the list with lines after it (0 none).
  int64_t emptyline = 0;
  // The last line after which nothing was read (0 none): a refused or
  // empty line stops the import, and the lines after it up to this one
  // (the file's last line that is not empty) are not read.
  int64_t lastunread = 0;
  Result saved = Result::Done;  // importmonth: the month's recomputation and save
};

// What the user is told after an import (empty: nothing to say): how many
// lines were taken and, when not every line was, which ones, which line was
// refused and why, and which were not read.
std::string monthimportmessage(const MonthImport& taken);

// The import command: importmonthtext, then, when at least one line was
// taken, the month recomputed and the document written (savethemonth),
// its outcome in `saved`.  A month whose totals the lines would make too
// large takes them all back (Refused, the user told); a failed write keeps
// them in memory (Failed, the user told).
MonthImport importmonth(std::string_view bytes, bool cutshort);

}  // namespace CXM
