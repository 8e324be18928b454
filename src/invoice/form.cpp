/*
 * Moves the form's texts between an InvoiceForm and a saved-invoice record through one table, so
 * reading and writing cannot pair a text with different fields. Each table entry joins a control's
 * name, row and width to a getter and a setter. formfromtemplate walks the table to decode a slot,
 * storeform walks it to encode into a record, and formfields hands out the descriptive half alone.
 * The table is built on first use and is constant afterwards.
 */
#include "invoice/form.h"

#include "document/textmoney.h"

namespace invoice {
namespace {

using Record = vz::OneInvoiceTypeRef;

// How one form text reaches its record field.
struct Access {
  // Both functions take a row so that one loop can call every entry; a field without rows ignores
  // it.
  std::string (*get)(const Record&, int row);
  void (*set)(Record&, int row, std::string_view);
};

// INVOICE_FIELD(terms) calls r.terms() and r.setterms(v), so the record needs both accessors under
// that pattern. The lambdas capture nothing, which is what lets them convert to the plain function
// pointers in Access.
#define INVOICE_FIELD(name) \
  Access { [](const Record& r, int) { return r.name(); }, [](Record& r, int, std::string_view v) { r.set##name(v); } }
#define VZ_ROW_FIELD(name) \
  Access { [](const Record& r, int i) { return r.name(i); }, [](Record& r, int i, std::string_view v) { r.set##name(i, v); } }

struct Entry {
  FormFieldInfo info;
  Access access;
};

const std::array<Entry, kFormFieldCount>& table() {
  static const std::array<Entry, kFormFieldCount> entries = [] {
    // Entries start with null pointers. A FormField added without a matching put below would keep
    // them, and the loops over the table would then call a null function.
    std::array<Entry, kFormFieldCount> t{};
    auto put = [&t](FormField f, const char* control, int row, int width, Access a) {
      // The slot comes from the enum value, so the order of the put calls does not matter.
      t[size_t(f)] = Entry{{control, row, width}, a};
    };
    put(DateText, "DateText", -1, 23, INVOICE_FIELD(invoicedate));
    put(InvoiceNumberText, "InvoiceNumberText", -1, 15, INVOICE_FIELD(invoicenumber));
    put(CustomerNumberText, "CustomerNumberText", -1, 15, INVOICE_FIELD(customernumber));
    put(BillTo1Text, "BillTo1Text", -1, 39, INVOICE_FIELD(billto1));
    put(BillTo2Text, "BillTo2Text", -1, 39, INVOICE_FIELD(billto2));
    put(BillTo3Text, "BillTo3Text", -1, 39, INVOICE_FIELD(billto3));
    put(BillTo4Text, "BillTo4Text", -1, 39, INVOICE_FIELD(billto4));
    put(ShipTo1Text, "ShipTo1Text", -1, 39, INVOICE_FIELD(shipto1));
    put(ShipTo2Text, "ShipTo2Text", -1, 39, INVOICE_FIELD(shipto2));
    put(ShipTo3Text, "ShipTo3Text", -1, 39, INVOICE_FIELD(shipto3));
    put(ShipTo4Text, "ShipTo4Text", -1, 39, INVOICE_FIELD(shipto4));
    put(SalespersonText, "SalespersonText", -1, 15, INVOICE_FIELD(salesman));
    put(ShippedViaText, "ShippedViaText", -1, 15, INVOICE_FIELD(shippedvia));
    put(TermsText, "TermsText", -1, 31, INVOICE_FIELD(terms));
    // Descriptions and amounts alternate from index 14: row 2 fills 18 and 19, and row 12 fills 38
    // and 39, just before TotalLineText at 40.
    for (int i = 0; i < kFormLines; ++i) {
      put(DescriptionText(i), "DescriptionText", i, 79, VZ_ROW_FIELD(line));
      put(AmountText(i), "AmountText", i, 15, VZ_ROW_FIELD(linetotals));
    }
    put(TotalLineText, "TotalLineText", -1, 79, INVOICE_FIELD(totalline));
    put(TotalAmountText, "TotalAmountText", -1, 15, INVOICE_FIELD(totallinetotal));
    put(DocumentTypeText, "DocumentTypeText", -1, 31, INVOICE_FIELD(p_docname));
    put(DateTitleText, "DateTitleText", -1, 31, INVOICE_FIELD(p_datename));
    put(InvoiceNumberTitleText, "InvoiceNumberTitleText", -1, 31, INVOICE_FIELD(p_invoicenumbername));
    put(CustomerNumberTitleText, "CustomerNumberTitleText", -1, 31, INVOICE_FIELD(p_customernumbername));
    put(BillToTitleText, "BillToTitleText", -1, 31, INVOICE_FIELD(p_billtoname));
    put(ShipToTitleText, "ShipToTitleText", -1, 31, INVOICE_FIELD(p_shiptoname));
    put(SalespersonTitleText, "SalespersonTitleText", -1, 31, INVOICE_FIELD(p_salesmanname));
    put(ShippedViaTitleText, "ShippedViaTitleText", -1, 31, INVOICE_FIELD(p_shippedvianame));
    put(TermsTitleText, "TermsTitleText", -1, 31, INVOICE_FIELD(p_termsname));
    put(DescriptionTitleText, "DescriptionTitleText", -1, 31, INVOICE_FIELD(p_descriptionname));
    return t;
  }();
  return entries;
}

#undef INVOICE_FIELD
#undef VZ_ROW_FIELD

}  // namespace

const std::array<FormFieldInfo, kFormFieldCount>& formfields() {
  static const std::array<FormFieldInfo, kFormFieldCount> fields = [] {
    std::array<FormFieldInfo, kFormFieldCount> s{};
    // The copied control names point at string literals, so they stay valid for the whole run.
    for (size_t i = 0; i < s.size(); ++i) s[i] = table()[i].info;
    return s;
  }();
  return fields;
}

InvoiceForm formfromtemplate(const CXM::BigDataFork& df, int64_t i) {
  // A copy of the slot (the index is checked before anything is read), read
  // through the same table as a slot in place.
  vz::OneInvoiceType slot = df.invoices(i);
  // The record refers to the bytes of `slot`, so the copy has to outlive the loop that reads it.
  const Record record(slot.wbytes());
  InvoiceForm form;
  for (size_t f = 0; f < table().size(); ++f)
    form.text[f] = CXM::domydef(table()[f].access.get(record, table()[f].info.row));
  return form;
}

// `record` is passed by value but refers to the caller's bytes, so the setters change the caller's
// record.
void storeform(Record record, const InvoiceForm& form) {
  for (size_t f = 0; f < table().size(); ++f)
    table()[f].access.set(record, table()[f].info.row, CXM::domyencoding(form.text[f]));
}

}  // namespace invoice
