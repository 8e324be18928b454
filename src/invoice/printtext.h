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


// Reads an amount as typed, as the program reads the money texts it writes
// (its "," thousands separators dropped, then the number it begins with; 0
// for none, so "1,000.00" is a thousand): within -999999.99 .. 999999.99,
// both included, gives true and its cents rounded half away from zero;
// outside, shows kOutOfRangeMessage, gives false and 0 cents.
bool isinvoicetotallineok(std::string_view text, int64_t& pennies);

// Cents as "-######0.00": a minus sign only below zero, no thousands
// separator, every digit shown ("0.00", "12.50", "-3.50", "12999999.87").
std::string invoicetotaltext(int64_t pennies);

// "Add": checks the 13 amounts from the top with isinvoicetotallineok.  All
// pass: the total of their cents as invoicetotaltext.  The first refusal
// ends the command (its message shown, the later lines never read): no
// total, and `refusedrow` is that row.
struct AddResult {
  std::optional<std::string> total;
  int refusedrow = -1;
};
AddResult addamounts(const InvoiceForm& form);

}  // namespace invoice
