#include "invoice/printtext.h"

#include <cstdlib>

#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "platform/platform.h"

namespace invoice {

bool isinvoicetotallineok(std::string_view text, int64_t& pennies) {
  pennies = 0;
  const CXM::AmountReading a = CXM::readamounttext(text);
  const double v = a.value;
  if (a.form == CXM::AmountReading::CommaOutOfPlace || a.form == CXM::AmountReading::NotAnAmount ||
      CXM::readstwoways(text)) {
    // An amount in any other form is refused in the words of the reader of
    // every typed figure; a line's amount may still have more decimals than
    // two (it is rounded to cents), so only the wording is the reader's.
    // A figure with two readings a thousand times apart ("1.200"; "1,234"
    // where the comma is the decimal mark) is told before the line is
    // added, never read as either.
    const CXM::Figure typed = CXM::readfigure(CXM::FieldKind::Amount, text);
    platform::dialogs().message(typed.read || typed.sign.empty() ? std::string(kNotAnAmountMessage)
                                                                 : "Error: " + typed.sign + ".");
    return false;
  }
  if (v < -999999.99 || v > 999999.99) {
    platform::dialogs().message(kOutOfRangeMessage);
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
