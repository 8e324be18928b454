// The invoice form: the 52 texts of the invoice window, each paired with its
// field of the saved-invoice record (OneInvoiceType) and with the window's
// control that shows it.  The texts are UTF-8, as typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/cxm.h"

namespace invoice {

// The texts in the order in which a template is written and read back:
// the values, the 13 description lines each followed by its amount, the
// total line and the total, then the title and the nine captions.
enum FormField : int {
  DateText,
  InvoiceNumberText,
  CustomerNumberText,
  BillTo1Text, BillTo2Text, BillTo3Text, BillTo4Text,
  ShipTo1Text, ShipTo2Text, ShipTo3Text, ShipTo4Text,
  SalespersonText,
  ShippedViaText,
  TermsText,
  FirstLineText,  // DescriptionText(0); AmountText(i) follows DescriptionText(i)
  TotalLineText = FirstLineText + 26,
  TotalAmountText,
  DocumentTypeText,
  DateTitleText,
  InvoiceNumberTitleText,
  CustomerNumberTitleText,
  BillToTitleText,
  ShipToTitleText,
  SalespersonTitleText,
  ShippedViaTitleText,
  TermsTitleText,
  DescriptionTitleText,
  kFormFieldCount
};
static_assert(kFormFieldCount == 52);

inline constexpr int kFormLines = 13;
constexpr FormField DescriptionText(int row) { return FormField(FirstLineText + 2 * row); }
constexpr FormField AmountText(int row) { return FormField(FirstLineText + 2 * row + 1); }
constexpr FormField BillToText(int k) { return FormField(BillTo1Text + k); }  // k = 0..3
constexpr FormField ShipToText(int k) { return FormField(ShipTo1Text + k); }  // k = 0..3

struct FormFieldInfo {
  const char* control;  // the window's control: "DateText", "DescriptionText" ...
  int row;              // element index of DescriptionText / AmountText, else -1
  int width;            // bytes of the record field: the most characters the field takes
};
// What every field holds and how wide it is, in FormField order.
const std::array<FormFieldInfo, kFormFieldCount>& formfields();

struct InvoiceForm {
  std::array<std::string, kFormFieldCount> text;
  std::string& operator[](FormField f) { return text[size_t(f)]; }
  const std::string& operator[](FormField f) const { return text[size_t(f)]; }
  bool operator==(const InvoiceForm&) const = default;
};

// The form as template slot i holds it (fillinvoicefields), each text read
// through domydef.  An index outside 0..49 throws the out-of-bounds error.
InvoiceForm formfromtemplate(const CXM::BigDataFork& df, int64_t i);

// Writes the 52 texts into the record, each converted by domyencoding; the
// four reserved numbers and the reserved text are left as they are.
void storeform(vz::OneInvoiceTypeRef record, const InvoiceForm& form);

}  // namespace invoice
