// A line of fixed-width text laid out field by field (the month's entries,
// the search reports, the accounts listing, the bottom line): the function
// that lays a line out also says where each of its columns begins, so that
// the columns a list hands to assistive tools are counted nowhere else.
//
// A column begins where the text before it ends, the blanks between at its
// front.  Where columns begin is counted from the fields' widths, so that a
// text longer than its field (it is never cut, and pushes the rest of the
// line to the right) does not move the columns of the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/list_columns.h"

namespace CXM {

class ColumnLine {
 public:
  // `noting`: the columns are noted as the line is laid out (a line only
  // shown or written leaves them out).
  explicit ColumnLine(bool noting = false) : noting_(noting) { text_.reserve(192); }

  // A column headed `heading` begins at the line's present end.
  ColumnLine& column(const char* heading);
  // Text whose field is as wide as the text itself (blanks, a day's digits).
  ColumnLine& put(std::string_view text);
  ColumnLine& blanks(int n);
  // Text in a field of `width` characters: blanks after it (left-aligned) or
  // before it (right-aligned).
  ColumnLine& after(std::string_view text, int width);
  ColumnLine& before(std::string_view text, int width);

  const std::string& text() const { return text_; }
  std::string take() { return std::move(text_); }
  // The columns noted, each under its heading.
  const platform::ListColumns& columns() const { return columns_; }

 private:
  std::string text_;
  bool noting_;
  int64_t at_ = 0;  // where the line would end with every field at its width
  platform::ListColumns columns_;
};

}  // namespace CXM
