// The lines the program's own records of a write in progress are written
// in: a save's temporary's mark (temporary_mark.h), the writing-over mark (writing_over.h),
// and the safety copy's record (safety_copy.h).  Each is a head line, then
// lines "<word> <value>", then a last word and the rest of the text (a
// path, whatever it holds).  One reader of those lines, so that every
// record is taken apart alike and a rule for a value is kept in one place;
// each record's own reader says which words it takes, in which order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::recordlines {

// Takes the line "<word> <value>" (the value possibly empty) off the front
// of `text`; false, `text` as it was, where the front is no such line: one
// space after the word, and no blank at either end of the value (none of
// the values written has one; the last word's rest is no such line).
bool line(std::string_view& text, std::string_view word, std::string_view& value);

// Whether `text` is `count` lowercase hexadecimal digits (a hash too long
// for a number, kept as its text).
bool hexDigits(std::string_view text, size_t count);

// `text` cut at each space: exactly `count` numbers (number<uint64_t>).
std::optional<std::vector<uint64_t>> numbers(std::string_view text, size_t count);

// The one reader of every number of a record: a number of `T` written
// exactly as the program writes one, in `base` (std::to_chars's digits,
// lowercase): a sign only for a negative one, no leading zero, in range;
// with a `width`, exactly that many digits, zeros in front ("%016llx").
template <typename T>
std::optional<T> number(std::string_view digits, int base = 10, size_t width = 0) {
  T n{};
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, n, base);
  if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
  char text[72];
  const auto written = std::to_chars(text, text + sizeof text, n, base);
  const std::string_view own(text, size_t(written.ptr - text));
  if (width == 0) return own == digits ? std::optional<T>(n) : std::nullopt;
  if (own.front() == '-' || own.size() > width || digits.size() != width ||
      digits.substr(0, width - own.size()).find_first_not_of('0') != std::string_view::npos ||
      digits.substr(width - own.size()) != own)
    return std::nullopt;
  return n;
}

}  // namespace platform::recordlines
