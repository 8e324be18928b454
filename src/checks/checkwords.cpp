#include "checks/checkwords.h"

#include "document/fieldkinds.h"

#include <cstdio>

#include "document/numbers.h"
#include "document/textmoney.h"
#include "platform/platform.h"

namespace checks {

const std::array<const char*, 21> SmallOnes = {
    "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
    "Seven",   "Eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "Eighteen", "Nineteen", ""};
const std::array<const char*, 11> BigOnes = {"",      "Ten",     "Twenty", "Thirty",
                                             "Forty", "Fifty",   "Sixty",  "Seventy",
                                             "Eighty", "Ninety", ""};

namespace {

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// 999,999.99 as the nearest double: the largest amount a check carries.
constexpr double kLargestAmount = 999999.99;

}  // namespace

void ParseChunk(std::string_view chunk, std::string& words) {
  if (chunk.size() != 3) return;
  const int h = digit(chunk[0]);
  if (h > 0) words.append(" ").append(SmallOnes[size_t(h)]).append(" Hundred");
  const int t = digit(chunk[1]) * 10 + digit(chunk[2]);
  if (t > 19) {
    words.append(" ").append(BigOnes[size_t(digit(chunk[1]))]);
    if (digit(chunk[2]) > 0) words.append(" ").append(SmallOnes[size_t(digit(chunk[2]))]);
  } else if (t >= 1) {
    words.append(" ").append(SmallOnes[size_t(t)]);
  }
}

namespace {

// The amount read whole, as the field's kind reads it ("1,234.56"); 0,
// which no check is written for, when it is no amount.
double checkamountvalue(std::string_view amount) {
  const CXM::Figure figure = CXM::readfigure(CXM::FieldKind::PlainAmount, amount);
  return figure.read ? figure.value : 0.0;
}

}  // namespace

std::string ConvertAmountStringToWordString(std::string_view amount) {
  const double v = checkamountvalue(amount);
  if (!(v > 0) || v >= 1000000.0) return {};
  // The value rounded to two decimals, as whole cents: 4.35 is 435 cents,
  // never the 434 that 4.35 x 100 cut off would give.
  const int64_t pennies = CXM::dollartopennies(v);
  if (pennies <= 0 || pennies >= 100000000) return {};
  const int64_t dollars = pennies / 100, cents = pennies % 100;

  std::string words;
  if (dollars == 0) {
    words = "Zero";
  } else {
    char chunk[8];
    const int64_t thousands = dollars / 1000, hundreds = dollars % 1000;
    if (thousands > 0) {
      std::snprintf(chunk, sizeof chunk, "%03d", int(thousands));
      ParseChunk(chunk, words);
      words += " Thousand";
    }
    if (hundreds > 0) {
      std::snprintf(chunk, sizeof chunk, "%03d", int(hundreds));
      ParseChunk(chunk, words);
    }
  }
  std::string centsText = "No";
  if (cents != 0) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", int(cents));
    centsText = buf;
  }
  return words + " and " + centsText + "/100";
}

bool ischecktotallineok(std::string_view amount, int64_t& pennies) {
  const double v = checkamountvalue(amount);
  if (!(v > 0) || v > kLargestAmount) {
    // A text the reader refuses ("152,55", "45.001") says why; only a
    // figure that reads is out of range.
    const CXM::Figure figure = CXM::readfigure(CXM::FieldKind::PlainAmount, amount);
    platform::dialogs().message(figure.read ? std::string(kOutOfRangeMessage) : "Error: " + figure.sign + ".");
    pennies = 0;
    return false;
  }
  pennies = CXM::dollartopennies(v);
  return true;
}

}  // namespace checks
