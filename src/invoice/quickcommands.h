// The invoice window's quick commands: "T" (today's date), "#" (the next
// invoice number) and the handy shortcuts menu.  Each gives the texts it
// changes; the window sets them and touches no other field.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/cxm.h"
#include "invoice/form.h"
#include "platform/platform.h"

namespace invoice {


// "#": the last invoice number + 1; with Alt held, the moment as
// YYYYMMDDhhmmss.  Nothing after the largest number the document records
// (2147483647): a number past it could not be recorded, so it would be
// offered again for every invoice.  The window then says
// kNoNextInvoiceNumberMessage.
std::optional<std::string> nextinvoicenumber(const CXM::BigDataFork& df, const platform::DateTime& now, bool alt);
inline constexpr const char* kNoNextInvoiceNumberMessage =
    "The last invoice number is 2147483647, the largest number a document can record, so no next number can "
    "be offered. Please type the invoice number yourself.";

// The rows of the handy shortcuts menu; row 0 is its resting face.
inline constexpr std::array<const char*, 11> kHandyRows = {
    "Click for Handy Shortcuts", "Create an Invoice", "Create an Estimate",
    "Create a Statement",        "Create a Proposal", "Create a Quote",
    "Create a Receipt",          "Create a Purchase Order", "Copy 'Bill To:' to 'Ship To:'",
    "Clear All Data Fields",     "Set Default Field Names"};

// Rows 1 to 7: the number caption and the title of each kind of document.
struct DocumentKind {
  const char* numbercaption;
  const char* title;
};
inline constexpr std::array<DocumentKind, 7> kDocumentKinds = {{
    {"Invoice#:", "INVOICE"},
    {"Estimate#:", "ESTIMATE"},
    {"Statement#:", "STATEMENT"},
    {"Proposal#:", "PROPOSAL"},
    {"Quote#:", "QUOTE"},
    {"Receipt#:", "RECEIPT"},
    {"Purch. Order#:", "PURCHASE ORDER"},
}};

// The default title, captions and total line of row 10, as a fresh template
// holds them.
const std::vector<std::pair<FormField, std::string>>& defaultcaptions();

// What picking row `row` of the handy shortcuts menu does to the form, in
// the order the fields are set: rows 1-7 the number caption then the title;
// 8 Ship To lines 1-4 from Bill To lines 1-4; 9 every value emptied (date,
// number, customer, salesperson, shipped via, terms, Bill To, Ship To, the
// 13 lines each with its amount, the total), the title, captions and total
// line kept; 10 the default captions, no value touched.  Any other row
// (0, -1) changes nothing.
using FieldChanges = std::vector<std::pair<FormField, std::string>>;
FieldChanges handyshortcut(int row, const InvoiceForm& form);

}  // namespace invoice
