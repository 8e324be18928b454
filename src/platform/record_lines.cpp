#include "platform/record_lines.h"

#include <charconv>

namespace platform::recordlines {

bool line(std::string_view& text, std::string_view word, std::string_view& value) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos || text.substr(0, word.size()) != word || text.size() <= word.size() ||
      text[word.size()] != ' ')
    return false;
  value = text.substr(word.size() + 1, end - word.size() - 1);
  text.remove_prefix(end + 1);
  return true;
}

bool hexDigits(std::string_view text, size_t count) {
  return text.size() == count && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<uint64_t> wholeNumber(std::string_view digits, int base) {
  uint64_t n = 0;
  if (digits.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

std::optional<std::vector<std::string_view>> words(std::string_view text, size_t count) {
  std::vector<std::string_view> out;
  for (size_t at = 0;;) {
    const size_t space = text.find(' ', at);
    out.push_back(text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
    if (out.back().empty() || out.size() > count) return std::nullopt;
    if (space == std::string_view::npos) break;
    at = space + 1;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

}  // namespace platform::recordlines
