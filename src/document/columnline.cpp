/*
 * Builds a line by appending to text_ while at_ separately tracks the nominal position that
 * column() records.
 */
#include "document/columnline.h"

#include <algorithm>

#include "document/textmoney.h"

namespace CXM {

ColumnLine& ColumnLine::column(const char* heading) {
  if (noting_) columns_.push_back({heading, int(at_)});
  return *this;
}

ColumnLine& ColumnLine::put(std::string_view text) {
  text_ += text;
  // Measured only when noting, as column() alone reads at_.
  if (noting_) at_ += textlength(text);
  return *this;
}

ColumnLine& ColumnLine::blanks(int n) {
  text_.append(size_t(std::max(n, 0)), ' ');
  at_ += std::max(n, 0);
  return *this;
}

ColumnLine& ColumnLine::after(std::string_view text, int width) {
  const int64_t n = textlength(text);
  text_ += text;
  if (n < width) text_.append(size_t(width - n), ' ');
  // A 12-character text in a field of 10 gets no padding, yet at_ still advances by 10.
  at_ += width;
  return *this;
}

ColumnLine& ColumnLine::before(std::string_view text, int width) {
  const int64_t n = textlength(text);
  if (n < width) text_.append(size_t(width - n), ' ');
  text_ += text;
  at_ += width;
  return *this;
}

}  // namespace CXM
