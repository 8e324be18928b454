// The reader of amounts typed, pasted or imported (readamounttext): any
// text reads as the same amount as a reading by hand gives it
// (plainamount.h), with and without the grouping commas; a text that is not
// one whole amount is never taken as one: no exponent, no "nan" or "inf",
// no locale comma, no currency sign, no digit of another script.  What the
// amount fields take (readfigure) is what it reads.
//
// Byte 0 of an input picks the grouping (bit 0: commas allowed); the rest
// is the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/textline.h"
#include "plainamount.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using fuzzcheck::PlainAmount;

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool holdsfolded(std::string_view text, std::string_view word) {
  std::string lower(text);
  for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return holds(lower, word);
}

// What no reading may take as an amount, whatever else the text holds.
bool mustberefused(std::string_view text) {
  for (char c : text) {
    const auto b = uint8_t(c);
    // Any character beyond ASCII (another script's digits, a currency
    // sign, a non-breaking space) and the exponent's letter.
    if (b >= 0x80 || c == 'e' || c == 'E' || c == '$') return true;
  }
  return holdsfolded(text, "nan") || holdsfolded(text, "inf");
}

// Whether the text holds a digit of another script or a number sign, from a
// few well-known blocks: Arabic-Indic and extended Arabic-Indic, Devanagari
// and full-width digits, superscripts and vulgar fractions.  Such a text is
// refused, never read as 0.
bool holdsforeigndigit(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = [&](size_t k) { return i + k < text.size() ? uint8_t(text[i + k]) : 0; };
    const bool arabic = b(0) == 0xD9 && b(1) >= 0xA0 && b(1) <= 0xA9;           // U+0660..0669
    const bool persian = b(0) == 0xDB && b(1) >= 0xB0 && b(1) <= 0xB9;          // U+06F0..06F9
    const bool devanagari = b(0) == 0xE0 && b(1) == 0xA5 && b(2) >= 0xA6 && b(2) <= 0xAF;  // U+0966..096F
    const bool fullwidth = b(0) == 0xEF && b(1) == 0xBC && b(2) >= 0x90 && b(2) <= 0x99;   // U+FF10..FF19
    const bool latin1 = b(0) == 0xC2 && (b(1) == 0xB2 || b(1) == 0xB3 || b(1) == 0xB9 ||
                                         (b(1) >= 0xBC && b(1) <= 0xBE));  // ² ³ ¹ ¼ ½ ¾
    if (arabic || persian || devanagari || fullwidth || latin1) return true;
  }
  return false;
}

// The reader's amount against the reading by hand.
void sameamount(const CXM::AmountReading& r, const PlainAmount& plain) {
  const size_t digits = plain.whole.size() + plain.decimals.size();
  if (digits > 300) return;  // a run of digits a double does not hold may be refused
  check(r.form == CXM::AmountReading::Number);
  check(!std::signbit(r.value) || plain.negative);
  if (plain.whole.size() > 16) return;
  const int64_t cents = CXM::dollartopennies(r.value);
  if (plain.exact())
    check(cents == plain.cents());
  else if (plain.whole.size() <= 12)
    check(std::llabs(cents - plain.cents()) <= 1);
}

void readingholds(std::string_view text, CXM::Grouping grouping) {
  const bool commas = grouping == CXM::Grouping::Commas;
  const CXM::AmountReading r = CXM::readamounttext(text, grouping);
  const PlainAmount plain = fuzzcheck::readplainamount(text, commas);
  if (r.form != CXM::AmountReading::Number) check(r.value == 0.0);
  switch (plain.form) {
    case PlainAmount::Amount:
      sameamount(r, plain);
      break;
    case PlainAmount::NoDigit:
      check(r.form == CXM::AmountReading::NoDigit);
      break;
    case PlainAmount::Other:
      check(r.form != CXM::AmountReading::Number);
      // Without a digit of its own the text is another number's (a digit of
      // another script) or none.
      break;
  }
  if (mustberefused(text)) check(r.form != CXM::AmountReading::Number);
  if (holdsforeigndigit(text)) check(r.form == CXM::AmountReading::NotAnAmount);
  // A comma is a thousands separator or nothing.
  if (!commas && holds(text, ",")) check(r.form != CXM::AmountReading::Number);
  const std::optional<double> v = CXM::amountvalue(text, grouping);
  check(v.has_value() == r.read());
  if (v) check(*v == r.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  readingholds(text, data[0] & 1 ? CXM::Grouping::Commas : CXM::Grouping::None);
  // A figure an amount field takes is the amount the one reader reads,
  // with its grouping commas: no field reads a comma its own way.
  for (const CXM::FieldKind kind : {CXM::FieldKind::Amount, CXM::FieldKind::PlainAmount}) {
    const CXM::Figure figure = CXM::readfigure(kind, text);
    if (!figure.read) continue;
    const CXM::AmountReading grouped = CXM::readamounttext(text, CXM::Grouping::Commas);
    check(grouped.read() && grouped.value == figure.value);
  }
  return 0;
}
