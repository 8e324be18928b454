#include "document/fieldkinds.h"

#include <algorithm>
#include <cctype>

namespace CXM {

namespace {

constexpr const char* kDigits = "0123456789";
constexpr const char* kDecimals = ", the decimals after the point are left out";
constexpr size_t kLongest = 16;  // characters of a refused text a sign quotes

// Length in bytes of the UTF-8 character that begins with `lead`.
size_t utf8length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The characters of `text` (UTF-8), each once, that `characters` lacks.
std::string nottaken(std::string_view text, const char* characters) {
  std::string out;
  const std::string_view allowed = characters ? characters : "";
  for (size_t i = 0; i < text.size();) {
    const size_t n = std::min(utf8length(static_cast<unsigned char>(text[i])), text.size() - i);
    const std::string_view c = text.substr(i, n);
    i += n;
    const bool ok = n == 1 && allowed.find(c[0]) != std::string_view::npos;
    if (!ok && out.find(c) == std::string::npos) out.append(c);
  }
  return out;
}

// The byte offset of character `n` of `text` (its end when shorter).
size_t utf8offset(std::string_view text, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < text.size(); ++k)
    i += std::min(utf8length(static_cast<unsigned char>(text[i])), text.size() - i);
  return i;
}

size_t charactercount(std::string_view text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The refused text as the sign names it, and whether it names more than one thing.
std::string named(std::string_view refused, const char* characters, DrawsCharacter draws, bool& several) {
  if (characters) {
    if (const std::string out = nottaken(refused, characters); !out.empty()) {
      several = charactercount(out) > 1;
      return signnames(out, draws);
    }
  }
  several = false;
  if (charactercount(refused) <= 1) return signnames(refused, draws);
  std::string shown;
  size_t count = 0, i = 0;
  for (; i < refused.size() && count < kLongest; ++count) {
    const size_t n = std::min(utf8length(static_cast<unsigned char>(refused[i])), refused.size() - i);
    shown.append(refused.substr(i, n));
    i += n;
  }
  if (i < refused.size()) shown += "\u2026";
  return "\"" + shown + "\"";
}

std::string nottakenphrase(bool several) { return several ? " are not taken: " : " is not taken: "; }

}  // namespace

const std::vector<FieldKindRule>& fieldkinds() {
  static const std::vector<FieldKindRule> table = {
      {FieldKind::Text, "text", "", nullptr, "character", false, true},
      {FieldKind::AccountNumber, "account number", "", nullptr, "digit", false, true},
      {FieldKind::Digits, "digits", "digits only", kDigits, "digit", true, false},
      {FieldKind::Distance, "distance", "whole numbers only", kDigits, "digit", true, true},
      {FieldKind::Amount, "amount", "digits, one point and two decimals, a minus only in front",
       "0123456789.-", "character", false, true},
      {FieldKind::ItemAmount, "item amount",
       "up to six digits, one point and two decimals, a minus only in front", "0123456789.-", "character",
       false, true},
      {FieldKind::PlainAmount, "plain amount", "digits, one point and two decimals", "0123456789.",
       "character", false, true},
      {FieldKind::Budget, "budget", "up to six digits, one point and two decimals", "0123456789.", "character",
       false, false},
      {FieldKind::Rate, "rate", "one digit, the point and eight decimals (0.05 for 5%)", "0123456789.,",
       "character", false, true},
      {FieldKind::PictureName, "picture name", "a name that begins with a letter or a digit", nullptr,
       "character", false, false},
      {FieldKind::Number, "number", "a number", "0123456789.", "character", false, false},
  };
  return table;
}

const FieldKindRule& fieldkindrule(FieldKind kind) {
  const auto& table = fieldkinds();
  return *std::find_if(table.begin(), table.end(), [kind](const FieldKindRule& r) { return r.kind == kind; });
}

std::string refusedsign(const FieldRefusal& r, DrawsCharacter draws) {
  const FieldKindRule& rule = fieldkindrule(r.kind);
  // A character the field never takes is the reason, whatever the length.
  const bool foreign = rule.characters && !nottaken(r.input, rule.characters).empty();
  const size_t count = charactercount(r.input);
  const bool bylength = !foreign && r.limit > 0 && r.room >= 0 && count > size_t(r.room);
  std::string takes = rule.takes;
  std::string refused = r.input;
  if (bylength) {
    takes = std::to_string(r.limit) + " " + rule.unit + (r.limit == 1 ? "" : "s") + " at most";
    refused = r.input.substr(utf8offset(r.input, size_t(r.room)));
  } else if (!r.range.empty()) {
    takes += " " + r.range;
  }
  // A change that put nothing in (a deletion the field refused) names nothing.
  if (refused.empty()) {
    if (!takes.empty()) takes[0] = char(std::toupper(static_cast<unsigned char>(takes[0])));
    return takes;
  }
  bool several = false;
  const std::string what = named(refused, foreign ? rule.characters : nullptr, draws, several);
  if (takes.empty()) return what + (several ? " are" : " is") + " not taken";
  return what + nottakenphrase(several) + takes;
}

std::string decimalsrefusedsign(FieldKind kind, std::string_view refused, DrawsCharacter draws) {
  bool several = false;
  const std::string what = named(refused, nullptr, draws, several);
  return what + nottakenphrase(several) + fieldkindrule(kind).takes + kDecimals;
}

}  // namespace CXM
