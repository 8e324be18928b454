/*
 * Strict readers for record text: each refuses on any deviation, and line() consumes its line only
 * once all of it has passed.
 */
#include "platform/record_lines.h"

#include <charconv>

namespace platform::recordlines {
namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool line(std::string_view& text, std::string_view word, std::string_view& value) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos || text.substr(0, word.size()) != word || text.size() <= word.size() ||
      text[word.size()] != ' ')
    return false;
  // For "size 12\n" and the word "size", `end` is 7: two characters from 5, "12".
  value = text.substr(word.size() + 1, end - word.size() - 1);
  // `value` is already overwritten when this refuses; only `text` is untouched.
  if (!value.empty() && (isBlank(value.front()) || isBlank(value.back()))) return false;
  text.remove_prefix(end + 1);
  return true;
}

bool hexDigits(std::string_view text, size_t count) {
  return text.size() == count && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<std::vector<uint64_t>> numbers(std::string_view text, size_t count) {
  std::vector<uint64_t> out;
  for (size_t at = 0;;) {
    const size_t space = text.find(' ', at);
    const auto n = number<uint64_t>(text.substr(at, space == std::string_view::npos ? space : space - at));
    // An empty piece is no number, so a doubled or trailing space fails, as does empty text even
    // with `count` 0.
    if (!n || out.size() == count) return std::nullopt;
    out.push_back(*n);
    if (space == std::string_view::npos) break;
    at = space + 1;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

}  // namespace platform::recordlines
