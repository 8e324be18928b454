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
std::string monthexporttext();

// The lines of a text file's bytes: a leading byte-order mark dropped; LF,
// CRLF and CR all end a line.  With `cutshort` (only the file's first part
// was read) an unended last line is left out.
std::vector<std::string> textfilelines(std::string_view bytes, bool cutshort);

struct MonthImport {
  bool formatok = false;  // the first line's number is 706
  int64_t imported = 0;   // lines taken into the month shown
  int64_t notfitting = 0;  // lines left out because the month was full
  int64_t refusedline = 0; // the line (1 = the header) at which the import stopped, refused; 0 none
  std::string unstorable;  // the characters of the refused line the document cannot hold, if that is why
  Result saved = Result::Done;  // importmonth: the month's recomputation and save
};

// What the user is told after an import (empty: nothing to say).
std::string monthimportmessage(const MonthImport& taken);

// The import command: importmonthtext, then, when at least one line was
// taken, the month recomputed and the document written (savethemonth),
// its outcome in `saved`.  A month whose totals the lines would make too
// large takes them all back (Refused, the user told); a failed write keeps
// them in memory (Failed, the user told).
MonthImport importmonth(std::string_view bytes, bool cutshort);

}  // namespace CXM
