// How a text is stored, worked out here apart from the program's own
// conversions, for the fuzz targets to compare what a reader stored with:
// Mac Roman by Apple's table, UTF-8 decoded by the standard's rules, and the
// one-line rule of the record's text fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzcheck {

// The characters of Mac Roman bytes 0x80 to 0xFF, row by row (Apple's table:
// 0xDB the euro sign, 0xF0 the Apple logo of private use).
inline constexpr char32_t kMacRoman[128] = {
    U'Ä', U'Å', U'Ç', U'É', U'Ñ', U'Ö', U'Ü', U'á', U'à', U'â', U'ä', U'ã', U'å', U'ç', U'é', U'è',
    U'ê', U'ë', U'í', U'ì', U'î', U'ï', U'ñ', U'ó', U'ò', U'ô', U'ö', U'õ', U'ú', U'ù', U'û', U'ü',
    U'†', U'°', U'¢', U'£', U'§', U'•', U'¶', U'ß', U'®', U'©', U'™', U'´', U'¨', U'≠', U'Æ', U'Ø',
    U'∞', U'±', U'≤', U'≥', U'¥', U'µ', U'∂', U'∑', U'∏', U'π', U'∫', U'ª', U'º', U'Ω', U'æ', U'ø',
    U'¿', U'¡', U'¬', U'√', U'ƒ', U'≈', U'∆', U'«', U'»', U'…', 0xA0, U'À', U'Ã', U'Õ', U'Œ', U'œ',
    U'–', U'—', U'“', U'”', U'‘', U'’', U'÷', U'◊', U'ÿ', U'Ÿ', U'⁄', U'€', U'‹', U'›', U'ﬁ', U'ﬂ',
    U'‡', U'·', U'‚', U'„', U'‰', U'Â', U'Ê', U'Á', U'Ë', U'È', U'Í', U'Î', U'Ï', U'Ì', U'Ó', U'Ô',
    0xF8FF, U'Ò', U'Ú', U'Û', U'Ù', U'ı', U'ˆ', U'˜', U'¯', U'˘', U'˙', U'˚', U'¸', U'˝', U'˛', U'ˇ',
};

// The byte of a character in Mac Roman, or nothing for one it lacks (the
// control characters U+0080..U+009F among them).
inline std::optional<uint8_t> macromanbyte(char32_t c) {
  if (c < 0x80) return uint8_t(c);
  for (int k = 0; k < 128; ++k)
    if (kMacRoman[k] == c) return uint8_t(0x80 + k);
  return std::nullopt;
}

// The next character of UTF-8 text at s[i], i moved past it; a byte that
// begins no well-formed sequence (overlong, a surrogate, past U+10FFFF, cut
// short) gives nothing and moves one byte.
inline std::optional<char32_t> nextutf8(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return uint8_t(s[i + k]); };
  const uint8_t lead = b(0);
  size_t n = 0;
  char32_t c = 0, least = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if (lead >= 0xC0 && lead < 0xE0) {
    n = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    n = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    n = 4, c = lead & 0x07, least = 0x10000;
  }
  bool ok = n > 0 && i + n <= s.size();
  for (size_t k = 1; ok && k < n; ++k) {
    ok = (b(k) & 0xC0) == 0x80;
    c = c << 6 | (b(k) & 0x3F);
  }
  if (!ok || c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
    ++i;
    return std::nullopt;
  }
  i += n;
  return c;
}

inline bool isutf8(std::string_view s) {
  for (size_t i = 0; i < s.size();)
    if (!nextutf8(s, i)) return false;
  return true;
}

// The number of characters of UTF-8 text, a malformed byte counting as one.
inline size_t characters(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) (void)nextutf8(s, i);
  return n;
}

// Mac Roman bytes on one line, as a one-line text field stores them: a byte
// that breaks the line (tab, line feed, vertical tab, form feed, carriage
// return, the file, group and record separators) a blank, CR LF one blank;
// any other byte below 0x20, and 0x7F, left out.  As a field of several
// lines (a month's note) stores them, `linebreak` given as CR: a tab is
// still a blank, every other byte that breaks the line a CR.
inline std::string onelinebytes(std::string_view macroman, char linebreak = ' ') {
  std::string out;
  for (size_t i = 0; i < macroman.size(); ++i) {
    const auto b = uint8_t(macroman[i]);
    if (b >= 0x20 && b != 0x7F) {
      out += char(b);
    } else if ((b >= 0x09 && b <= 0x0D) || (b >= 0x1C && b <= 0x1E)) {
      out += b == '\t' ? ' ' : linebreak;
      if (b == '\r' && i + 1 < macroman.size() && macroman[i + 1] == '\n') ++i;
    }
  }
  return out;
}

inline bool hascontrolbyte(std::string_view macroman) {
  for (char c : macroman)
    if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7F) return true;
  return false;
}

// UTF-8 text as a one-line field stores it, or nothing when a character of
// it has no Mac Roman form (a malformed sequence included).  The line and
// paragraph separators and next line break the line; the other control
// characters of U+0080..U+009F are left out.
inline std::optional<std::string> storedoneline(std::string_view utf8) {
  std::string macroman;
  for (size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> c = nextutf8(utf8, i);
    if (!c) return std::nullopt;
    if (*c == 0x85 || *c == 0x2028 || *c == 0x2029) {
      macroman += '\r';
    } else if (*c >= 0x80 && *c <= 0x9F) {
      continue;
    } else if (const std::optional<uint8_t> b = macromanbyte(*c)) {
      macroman += char(*b);
    } else {
      return std::nullopt;
    }
  }
  return onelinebytes(macroman);
}

// Mac Roman bytes as UTF-8 (every byte is a character).
inline std::string macromantoutf8(std::string_view macroman) {
  std::string out;
  for (char ch : macroman) {
    const auto b = uint8_t(ch);
    const char32_t c = b < 0x80 ? b : kMacRoman[b - 0x80];
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | c >> 6);
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | c >> 12);
      out += char(0x80 | (c >> 6 & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace fuzzcheck
