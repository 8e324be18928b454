#include "invoice/printtext.h"

#include <cstdlib>

#include "document/numbers.h"
#include "document/textmoney.h"
#include "platform/platform.h"

namespace invoice {


bool isinvoicetotallineok(std::string_view text, int64_t& pennies) {
  const double v = CXM::moneytextvalue(text);
  if (v < -999999.99 || v > 999999.99) {
    platform::dialogs().message(kOutOfRangeMessage);
    pennies = 0;
    return false;
  }
  pennies = CXM::dollartopennies(v);
  return true;
}

std::string invoicetotaltext(int64_t pennies) {
  const uint64_t magnitude = pennies < 0 ? uint64_t(0) - uint64_t(pennies) : uint64_t(pennies);
  const uint64_t cents = magnitude % 100;
  return std::string(pennies < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." +
         (cents < 10 ? "0" : "") + std::to_string(cents);
}

AddResult addamounts(const InvoiceForm& form) {
  int64_t sum = 0;
  for (int row = 0; row < kFormLines; ++row) {
    int64_t pennies = 0;
    if (!isinvoicetotallineok(form[AmountText(row)], pennies)) return {std::nullopt, row};
    sum += pennies;
  }
  return {invoicetotaltext(sum), -1};
}

}  // namespace invoice
