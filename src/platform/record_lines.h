// The lines the program's own records of a write in progress are written
// in: a save's temporary's mark and the writing-over mark (stopped_writes.h),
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
// of `text`; false, `text` as it was, where the front is no such line.
bool line(std::string_view& text, std::string_view word, std::string_view& value);

// Whether `text` is `count` lowercase hexadecimal digits.
bool hexDigits(std::string_view text, size_t count);

// A whole number in `base` (none: empty, any other character, or more than
// 64 bits take).
std::optional<uint64_t> wholeNumber(std::string_view digits, int base = 10);

// `text` cut at each space: exactly `count` words, none empty.
std::optional<std::vector<std::string_view>> words(std::string_view text, size_t count);

// A number written exactly as std::to_string writes one of `T`: a sign
// only for a negative one, no leading zero, in range.
template <typename T>
std::optional<T> exactNumber(std::string_view digits) {
  T number{};
  const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() ||
      std::to_string(number) != digits)
    return std::nullopt;
  return number;
}

}  // namespace platform::recordlines
