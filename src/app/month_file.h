// The month text file of File > Export and Import Monthly List.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// The export of the month shown: "706", then one tab-separated line per
// entry, each line ended by LF.
std::string monthexporttext();

// The lines of a text file's bytes: UTF-8 (a leading byte-order mark
// dropped), or Mac Roman when the bytes are not valid UTF-8; LF, CRLF and CR
// all end a line.  With `cutshort` (only the file's first part was read) an
// unended last line is left out.
std::vector<std::string> textfilelines(std::string_view bytes, bool cutshort);

}  // namespace app
