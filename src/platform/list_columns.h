// The columns of a list whose rows are lines of fixed-width text, as the core
// hands them to a window beside the lines: what each column's heading says
// and the character of every line where the column begins.  A column runs to
// where the next one begins, the last to the line's end.  The list still
// shows each row as one line; assistive tools read it cell by cell, each
// cell under its heading.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ListColumn {
  std::string heading;
  int first = 0;  // in characters from the line's start
};

using ListColumns = std::vector<ListColumn>;

}  // namespace platform
