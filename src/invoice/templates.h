// The invoice template store inside the document: up to 50 saved forms,
// index 0 the newest, BigDataFork::numinvoices of them in use, and the last
// invoice number recorded by Save as Template.  These routines change the
// record in memory; the window saves the document where it says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/cxm.h"
#include "document/result.h"
#include "invoice/form.h"

namespace invoice {

inline constexpr int64_t kMaxTemplates = 50;
inline constexpr char kSavedMessage[] = "The current form has been saved as a template for later use.";
inline constexpr char kDeleteQuestion[] = "Are you sure you wish to delete this invoice?";
// The same when the form holds typed work, which the form filled anew after
// the deletion replaces.
inline constexpr char kDeleteTypedQuestion[] =
    "Are you sure you wish to delete this invoice?\n\nThe changes in the form that have not been "
    "saved as a template or printed will be lost too.";
// Asked before typed work in the form goes: the window closes (also with the
// document or the program), or a saved template takes the form's place.
inline constexpr char kCloseTypedQuestion[] =
    "The invoice form has changes that have not been saved as a template or printed. Do you wish "
    "to save the form as a template before the Invoice Printer Window closes?";
inline constexpr char kRecallTypedQuestion[] =
    "The invoice form has changes that have not been saved as a template or printed. Do you wish "
    "to save the form as a template before another template takes its place?";
inline constexpr char kNoTemplatesRow[] = "(none)";
inline constexpr char kChooseRow[] = "Choose:";
inline constexpr char kEmptyBillToRow[] = "(Empty BillTo Line#1 in Template)";

// The number of saved templates, held to 0..50 whatever the record holds.
int64_t templatecount(const CXM::BigDataFork& df);

// Save as Template, in the record: the count grows by one up to 50; each of
// the records 49 down to 1 takes a copy of the one below it (all 49, whatever
// the count, so the oldest of 50 is dropped); the form is written over
// record 0, whose reserved fields keep what they held; then the number text
// is offered to recordlastinvoicenumber.
void saveastemplate(CXM::BigDataFork& df, const InvoiceForm& form);

// Records the invoice number typed on a saved form as the last one, when the
// text has fewer than 14 characters, is one plain number as a whole
// (CXM::readamounttext without commas: blanks around, an optional sign,
// digits, a point and decimals) and that number cut to a whole number fits
// 32 bits: "1042" records 1042, "12.9" 12, "-3.7" -3.  Any other text ("",
// "INV-7", "1042-A", "1,042", a 14-digit date-and-time number, 99999999999)
// leaves the last number as it was.  True when recorded.
bool recordlastinvoicenumber(CXM::BigDataFork& df, std::string_view numbertext);

// Deletes template `inum` (0 .. count - 1): clears it, moves the later ones
// down one place (the record at the old last index keeps its bytes), lowers
// the count, and gives the index to show next: the same, or one less when the
// last template went (never below 0).  Nothing changes for an index outside
// the templates in use; it is then given back unchanged.
int64_t deletetemplate(CXM::BigDataFork& df, int64_t inum);

// Which of "<==", "==>" and "Delete..." are enabled with template `inum` shown.
struct BrowseButtons {
  bool left = false, right = false, del = false;
  bool operator==(const BrowseButtons&) const = default;
};
BrowseButtons browsebuttons(const CXM::BigDataFork& df, int64_t inum);

// The rows of the Choose menu: "(none)" alone with no template; else
// "Choose:" and, per template in index order, its first Bill To line (read
// through domydef) or "(Empty BillTo Line#1 in Template)".
std::vector<std::string> choosemenurows(const CXM::BigDataFork& df);

// The template that row `row` of the Choose menu stands for: row k is
// template k - 1.  Nothing for the header row, for -1 (no row) and for a row
// past the templates.
std::optional<int64_t> chosentemplate(const CXM::BigDataFork& df, int row);

// The two buttons that write the document:
// Save as Template on CXM::mydf, then the document saved; Done when the save
// was (the window then shows kSavedMessage).
CXM::Result saveformastemplate(const InvoiceForm& form);
// Delete...: asks kDeleteQuestion (kDeleteTypedQuestion when the form holds
// typed work); on Yes, with templates saved, deletes template `inum` of
// CXM::mydf, saves the document (a failed save has told the user; the
// deletion stays in memory) and gives the index to show next.  Nothing on
// any other answer or with no templates.  The window then refills the form.
std::optional<int64_t> askanddeletetemplate(int64_t inum, bool typed = false);

}  // namespace invoice
