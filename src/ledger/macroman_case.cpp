/*
 * Folds Mac Roman bytes to lower case through a 256-entry table built at compile time. The
 * comparisons look up both sides as they go, so they make no folded copies.
 */
#include "ledger/macroman_case.h"

#include <array>

namespace CXM {
namespace {

// Capital -> small letter pairs of Mac Roman beyond ASCII.
constexpr unsigned char kPairs[][2] = {
    {0x80, 0x8A}, {0x81, 0x8C}, {0x82, 0x8D}, {0x83, 0x8E}, {0x84, 0x96}, {0x85, 0x9A},
    {0x86, 0x9F}, {0xAE, 0xBE}, {0xAF, 0xBF}, {0xCB, 0x88}, {0xCC, 0x8B}, {0xCD, 0x9B},
    {0xCE, 0xCF}, {0xD9, 0xD8}, {0xE5, 0x89}, {0xE6, 0x90}, {0xE7, 0x87}, {0xE8, 0x91},
    {0xE9, 0x8F}, {0xEA, 0x92}, {0xEB, 0x94}, {0xEC, 0x95}, {0xED, 0x93}, {0xEE, 0x97},
    {0xEF, 0x99}, {0xF1, 0x98}, {0xF2, 0x9C}, {0xF3, 0x9E}, {0xF4, 0x9D},
};

constexpr std::array<unsigned char, 256> makeTable() {
  std::array<unsigned char, 256> t{};
  // Each byte first maps to itself or, for A to Z, 32 higher ('A', 65, gives 97). The pairs must
  // come after this, as they overwrite the entries of their capitals.
  for (int c = 0; c < 256; ++c) t[size_t(c)] = (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
  for (const auto& p : kPairs) t[p[0]] = p[1];
  return t;
}

constexpr std::array<unsigned char, 256> kLower = makeTable();

}  // namespace

unsigned char macromanlower(unsigned char c) { return kLower[c]; }

std::string macromanlower(std::string_view s) {
  std::string r(s);
  // Where char is signed, bytes from 0x80 up are negative; the cast keeps the index within 0..255.
  for (char& c : r) c = char(kLower[static_cast<unsigned char>(c)]);
  return r;
}

bool macromanequalnocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (kLower[static_cast<unsigned char>(a[i])] != kLower[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

bool macromancontainsnocase(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  // Sizes 5 and 3 give starts 0 to 2. An empty needle matches at start 0, even in an empty
  // haystack.
  for (size_t start = 0; start + needle.size() <= haystack.size(); ++start)
    if (macromanequalnocase(haystack.substr(start, needle.size()), needle)) return true;
  return false;
}

}  // namespace CXM
