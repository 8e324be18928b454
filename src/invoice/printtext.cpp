#include "invoice/printtext.h"

#include <cstdlib>

#include "document/numbers.h"
#include "document/textmoney.h"
#include "platform/platform.h"

namespace invoice {

bool isinvoicetotallineok(std::string_view text, int64_t& pennies) {
  pennies = 0;
  const CXM::AmountReading a = CXM::readamounttext(text);
  const double v = a.value;
  const char* refusal = a.form == CXM::AmountReading::CommaOutOfPlace ? kCommaMessage
                        : a.form == CXM::AmountReading::NotAnAmount   ? kNotAnAmountMessage
                        : (v < -999999.99 || v > 999999.99)        ? kOutOfRangeMessage
                                                                   : nullptr;
  if (refusal) {
    platform::dialogs().message(refusal);
    return false;
  }
  pennies = CXM::dollartopennies(v);
  return true;
}

AddResult addamounts(const InvoiceForm& form) {
  int64_t sum = 0;
  for (int row = 0; row < kFormLines; ++row) {
    int64_t pennies = 0;
    if (!isinvoicetotallineok(form[AmountText(row)], pennies)) return {std::nullopt, row};
    sum += pennies;
  }
  return {CXM::centstext(sum), -1};
}

}  // namespace invoice
