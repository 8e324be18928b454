// Texts on the printed invoice, and the amount check behind "Add".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "invoice/form.h"
#include "platform/graphics.h"

namespace invoice {

inline constexpr char kOutOfRangeMessage[] = "The amount entered is out-of-range. Please re-enter.";
inline constexpr char kNotAnAmountMessage[] =
    "The amount entered is not a plain amount. Please re-enter it with digits only: a plain minus "
    "sign (-) in front for a credit, a point before the cents, and no currency sign, spaces or "
    "other characters (-1234.50 or 1,234.50).";

// Reads an amount as typed, whole (CXM::readamounttext: "1,000.00" is a
// thousand, a text without a digit 0).  Within -999999.99 .. 999999.99, both
// included: true and its cents rounded half away from zero.  Outside, it
// shows kOutOfRangeMessage; with a comma that is not a thousands separator
// ("12,5"), with two readings a thousand times apart ("1.200", which would
// read as 1.20; "1,234" where the comma is the decimal mark;
// CXM::readstwoways) or in any other form
// ("$12.50", "(12.50)", "1e3"), the one reader's sign for the text ("... 12.5 is written with a point"; only
// kNotAnAmountMessage should the reader have none); either way false and 0
// cents.
bool isinvoicetotallineok(std::string_view text, int64_t& pennies);

// "Add": checks the 13 amounts from the top with isinvoicetotallineok.  All
// pass: the total of their cents as CXM::centstext ("-######0.00": no
// thousands separator, every digit shown).  The first refusal
// ends the command (its message shown, the later lines never read): no
// total, and `refusedrow` is that row.
struct AddResult {
  std::optional<std::string> total;
  int refusedrow = -1;
};
AddResult addamounts(const InvoiceForm& form);

}  // namespace invoice
