#include "document/textmoney.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "document/cxm.h"
#include "document/monthsums.h"
#include "platform/platform.h"

namespace CXM {
namespace {

// Digits of |n| grouped by three from the right with ",".
std::string groupedDigits(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  size_t lead = digits.size() % 3;
  if (lead == 0) lead = 3;
  out.append(digits, 0, lead);
  for (size_t i = lead; i < digits.size(); i += 3) {
    out.push_back(',');
    out.append(digits, i, 3);
  }
  return out;
}

uint64_t magnitude(int64_t v) { return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v); }

// Apple's Mac Roman table: the code point of each byte 0x80..0xFF.
constexpr char32_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 character at s[i] and advances i.  A malformed sequence
// gives U+FFFD and skips one byte.
char32_t nextUtf8(std::string_view s, size_t& i) {
  const auto b0 = uint8_t(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + size_t(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = uint8_t(s[i + size_t(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += size_t(len);
  return c;
}

// Byte offset of the n-th character of a UTF-8 text (its size when shorter).
size_t offsetOfChar(std::string_view s, int64_t n) {
  size_t i = 0;
  for (int64_t k = 0; k < n && i < s.size(); ++k) nextUtf8(s, i);
  return i;
}

// One code unit of UTF-16 text at s[i], advanced past it: a surrogate stands
// for itself (none of them breaks a line).
char32_t nextUtf16(std::u16string_view s, size_t& i) { return s[i++]; }

// Where byte `c` stands in Mac Roman, or -1 for a character with no Mac Roman
// form.  Control characters are no business of the stored form: the one-line
// rule sets them right.
int macromanbyte(char32_t c) {
  if (c < 0x80) return int(c);
  for (int k = 0; k < 128; ++k)
    if (kMacRomanHigh[k] == c) return 0x80 + k;
  return -1;
}
bool hasmacromanform(char32_t c) { return iscontrol(c) || macromanbyte(c) >= 0; }

// A character that shows nothing on its own in a message: combining marks,
// spaces and other format characters, variation selectors, tags.
bool showsnothingalone(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x034F || c == 0x115F ||
         c == 0x1160 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
         c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// A character no font is expected to draw: beyond the Basic Multilingual
// Plane (emoji and the rarer scripts, which few fonts hold), of private use,
// or a noncharacter.
bool drawnbynofont(char32_t c) {
  return c > 0xFFFF || (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
         (c >= 0xD800 && c <= 0xDFFF);
}

std::string codeof(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (char32_t v = c; v != 0 || digits.size() < 4; v >>= 4) digits.insert(digits.begin(), kHex[v & 0xF]);
  return "U+" + digits;
}

}  // namespace

std::string oneline(std::string_view utf8) {
  // Every control character in UTF-8 is a byte below 0x20, 0x7F, or begins
  // with 0xC2 (U+0080..U+009F) or 0xE2 (U+2028, U+2029): a text without
  // such a byte, as nearly every stored text is, stays as it is.
  const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char ch) {
    const auto b = uint8_t(ch);
    return b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xE2;
  });
  return plain ? std::string(utf8) : vz::bytes::linerule(utf8, nextUtf8, ' ');
}

std::u16string oneline(std::u16string_view utf16) { return vz::bytes::linerule(utf16, nextUtf16, u' '); }

std::string unstorablecharacters(std::string_view utf8) {
  std::string out;
  std::u32string seen;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = nextUtf8(utf8, i);
    if (hasmacromanform(c) || seen.find(c) != std::u32string::npos) continue;
    seen.push_back(c);
    appendUtf8(out, c);
  }
  return out;
}

bool hasstoredform(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (!hasmacromanform(nextUtf8(utf8, i))) return false;
  return true;
}

namespace {

// Each character of `characters` as a message shows it: quoted, or by its
// code where it would show as nothing or an empty box.
std::vector<std::string> characternames(std::string_view characters, DrawsCharacter draws) {
  std::vector<std::string> names;
  for (size_t i = 0; i < characters.size();) {
    const size_t start = i;
    const char32_t c = nextUtf8(characters, i);
    const bool bycode = showsnothingalone(c) || drawnbynofont(c) || (draws && !draws(c));
    if (c == U'\t')
      names.push_back("a tab");  // as the user knows it, never as a blank
    else
      names.push_back(bycode ? codeof(c) : "\"" + std::string(characters.substr(start, i - start)) + "\"");
  }
  return names;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t k = 0; k < names.size(); ++k)
    out += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  return out;
}

}  // namespace

std::string namecharacters(std::string_view characters, DrawsCharacter draws) {
  const std::vector<std::string> names = characternames(characters, draws);
  return (names.size() == 1 ? "the character " : "the characters ") + listed(names);
}

std::string cannotholdmessage(std::string_view characters, DrawsCharacter draws) {
  return "A Vazoduzaz Ave document cannot hold " + namecharacters(characters, draws) + ".";
}

std::string signnames(std::string_view characters, DrawsCharacter draws) {
  return listed(characternames(characters, draws));
}

std::string cannotkeepsign(std::string_view characters, DrawsCharacter draws) {
  return signnames(characters, draws) + " cannot be kept in a document";
}

std::string getfps(int64_t pennies) {
  const uint64_t m = magnitude(pennies);
  std::string out = pennies < 0 ? "-" : "";
  out += groupedDigits(m / 100);
  out.push_back('.');
  out.push_back(char('0' + (m % 100) / 10));
  out.push_back(char('0' + m % 10));
  return out;
}

std::string getfpss(int64_t pennies, int64_t width) { return padwithspacesbefore(getfps(pennies), width); }

std::string getfiss(int64_t n, int64_t width) {
  std::string out = n < 0 ? "-" : "";
  out += groupedDigits(magnitude(n));
  return padwithspacesbefore(std::move(out), width);
}

int64_t dollartopennies(double dollars) {
  if (std::isnan(dollars)) return 0;
  // The product is rounded to a double first, as the half cases depend on it
  // (1.005 * 100 is just below 100.5): a separate statement keeps the
  // compiler from fusing the multiply and the add.
  const double cents = dollars * 100.0;
  const double p = dollars >= 0 ? cents + 0.5 : cents - 0.5;
  // 2^63 as a double; anything at or beyond it cannot be held.
  constexpr double kLimit = 9223372036854775808.0;
  if (p >= kLimit) return std::numeric_limits<int64_t>::max();
  if (p <= -kLimit) return std::numeric_limits<int64_t>::min();
  return int64_t(p);  // truncation toward zero
}

char32_t nextcharacter(std::string_view utf8, size_t& i) { return nextUtf8(utf8, i); }

int64_t textlength(std::string_view s) {
  // A text of ASCII alone, as nearly every stored text is: a character a byte.
  if (std::all_of(s.begin(), s.end(), [](char ch) { return uint8_t(ch) < 0x80; })) return int64_t(s.size());
  int64_t n = 0;
  for (size_t i = 0; i < s.size();) {
    nextUtf8(s, i);
    ++n;
  }
  return n;
}

std::string padwithspacesafter(std::string s, int64_t n) {
  const int64_t len = textlength(s);
  if (len < n) s.append(size_t(n - len), ' ');
  return s;
}

std::string padwithspacesbefore(std::string s, int64_t n) {
  const int64_t len = textlength(s);
  if (len < n) s.insert(0, size_t(n - len), ' ');
  return s;
}

std::string shrinkcommentto(std::string s, int64_t n) {
  if (textlength(s) <= n) return s;
  const int64_t keep = n - 2 > 0 ? n - 2 : 0;
  s.resize(offsetOfChar(s, keep));
  return s + "..";
}

bool isallspaces(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c != ' ') return false;
  return true;
}

bool ischeckamountstrok(std::string_view s) {
  int points = 0;
  int64_t afterPoint = 0;
  for (char c : s) {
    if (c != '.' && (c < '0' || c > '9')) return false;
    if (points > 0) ++afterPoint;
    if (c == '.') ++points;
  }
  return points <= 1 && afterPoint <= 2;
}

std::string domyencoding(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = nextUtf8(utf8, i);
    if (c < 0x80) {
      out.push_back(char(c));
      continue;
    }
    // A line break Mac Roman has no character for is its own line break, CR;
    // any other control character is left out.
    if (breaksline(c)) {
      out.push_back('\r');
      continue;
    }
    if (iscontrol(c)) continue;
    // Every field and the import refuse such a character aloud first
    // (hasstoredform); '?' is only the last resort of this conversion.
    const int byte = macromanbyte(c);
    out.push_back(byte < 0 ? '?' : char(byte));
  }
  return out;
}

std::string domydef(std::string_view macroman) {
  // ASCII is the same in both.
  if (std::all_of(macroman.begin(), macroman.end(), [](char ch) { return uint8_t(ch) < 0x80; }))
    return std::string(macroman);
  std::string out;
  out.reserve(macroman.size() + macroman.size() / 2);
  for (char ch : macroman) {
    const auto b = uint8_t(ch);
    if (b < 0x80)
      out.push_back(ch);
    else
      appendUtf8(out, kMacRomanHigh[b - 0x80]);
  }
  return out;
}

std::string embedtaxnames(const vz::BigDataFork& df, std::string s) {
  const std::string tax1 = padwithspacesbefore(domydef(df.thetax1name()), 3);
  const std::string tax2 = padwithspacesbefore(domydef(df.thetax2name()), 3);
  if (auto at = s.find("XXX"); at != std::string::npos) s.replace(at, 3, tax1);
  if (auto at = s.find("YYY"); at != std::string::npos) s.replace(at, 3, tax2);
  return s;
}

std::string gettypedaccountname(const vz::BigDataFork& df, int64_t account) {
  // By AccountGroup.
  static constexpr const char* kPrefixes[] = {"DE-", "NE-", "TI-", "NI-"};
  const AccountRange* range = accountrangeof(account);
  if (!range) return "";
  return kPrefixes[size_t(range->group)] + oneline(domydef(df.acctnames(account)));
}

bool yesnocancel(std::string_view message) {
  return platform::dialogs().yesNoCancel(message) == platform::Dialogs::Answer::Yes;
}

}  // namespace CXM
