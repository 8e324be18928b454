/*
 * Works out the texts the invoice window's quick commands offer, without changing the form or the
 * document. The next number comes from the record's last number or from the clock passed in; the
 * shortcuts become a list of field and text pairs for the caller to apply. Nothing here records
 * the number offered, so asking again gives the same one until the record's last number changes.
 */
#include "invoice/quickcommands.h"

#include <cstdio>

#include "document/neverwritten.h"

namespace invoice {
namespace {

std::string twodigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

std::optional<std::string> nextinvoicenumber(const CXM::BigDataFork& df, const platform::DateTime& now, bool alt) {
  if (!alt) {
    const int64_t last = df.lastinvoicenumber();
    if (last >= CXM::kLargestCount) return std::nullopt;
    return std::to_string(last + 1);
  }
  // 2026-12-13 17:05:12 gives "20261213170512". Its 14 characters are one more than
  // recordlastinvoicenumber accepts, so saving a form with such a number leaves the plain sequence
  // where it was.
  char year[16];
  std::snprintf(year, sizeof year, "%04d", now.year);
  return year + twodigits(now.month) + twodigits(now.day) + twodigits(now.hour) +
         twodigits(now.minute) + twodigits(now.second);
}

const std::vector<std::pair<FormField, std::string>>& defaultcaptions() {
  static const std::vector<std::pair<FormField, std::string>> captions = {
      {DocumentTypeText, "INVOICE"},         {DateTitleText, "Date:"},
      {InvoiceNumberTitleText, "Invoice#:"}, {CustomerNumberTitleText, "Customer#:"},
      {BillToTitleText, "Bill To:"},         {ShipToTitleText, "Ship To:"},
      {SalespersonTitleText, "Salesperson:"}, {ShippedViaTitleText, "Shipped Via:"},
      {TermsTitleText, "Terms:"},            {DescriptionTitleText, "Description:"},
      {TotalLineText, "Amount Due:"},
  };
  return captions;
}

FieldChanges handyshortcut(int row, const InvoiceForm& form) {
  FieldChanges changes;
  if (row >= 1 && row <= 7) {
    // The kinds start at row 1, so row 2 reads entry 1, the estimate.
    const DocumentKind& kind = kDocumentKinds[size_t(row - 1)];
    changes = {{InvoiceNumberTitleText, kind.numbercaption}, {DocumentTypeText, kind.title}};
  } else if (row == 8) {
    for (int k = 0; k < 4; ++k) changes.emplace_back(ShipToText(k), form[BillToText(k)]);
  } else if (row == 9) {
    for (FormField f : {DateText, InvoiceNumberText, CustomerNumberText, SalespersonText,
                        ShippedViaText, TermsText})
      changes.emplace_back(f, "");
    for (int k = 0; k < 4; ++k) changes.emplace_back(BillToText(k), "");
    for (int k = 0; k < 4; ++k) changes.emplace_back(ShipToText(k), "");
    for (int i = 0; i < kFormLines; ++i) {
      changes.emplace_back(DescriptionText(i), "");
      changes.emplace_back(AmountText(i), "");
    }
    changes.emplace_back(TotalAmountText, "");
  } else if (row == 10) {
    changes = defaultcaptions();
  }
  return changes;
}

}  // namespace invoice
