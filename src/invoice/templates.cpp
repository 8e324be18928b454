/*
 * Keeps the saved invoice forms as a packed list at the front of the record's fixed array, newest
 * first. Index checks and menu rows go through templatecount, so a damaged count cannot lead past
 * the array. Most functions only read or change the record given; saveformastemplate and
 * askanddeletetemplate work on CXM::mydf and then save the document.
 */
#include "invoice/templates.h"

#include <cmath>
#include <limits>

#include "document/defaults.h"
#include "document/docfile.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"

namespace invoice {
int64_t templatecount(const CXM::BigDataFork& df) {
  const int64_t n = df.numinvoices();
  return n < 0 ? 0 : (n > kMaxTemplates ? kMaxTemplates : n);
}

bool recordlastinvoicenumber(CXM::BigDataFork& df, std::string_view numbertext) {
  if (CXM::textlength(numbertext) >= 14) return false;
  // Only a number read whole is recorded: "1042-A" or "INV 7" leaves the
  // last number as it was rather than recording the digits it begins with.
  const CXM::AmountReading read = CXM::readamounttext(numbertext, CXM::Grouping::None);
  if (read.form != CXM::AmountReading::Number) return false;
  // Cut before the range test, so 2147483647.5 still fits as 2147483647.
  const double whole = std::trunc(read.value);
  if (whole < double(std::numeric_limits<int32_t>::min()) ||
      whole > double(std::numeric_limits<int32_t>::max()))
    return false;
  df.setlastinvoicenumber(int64_t(whole));
  return true;
}

void saveastemplate(CXM::BigDataFork& df, const InvoiceForm& form) {
  const int64_t count = templatecount(df);
  if (count < kMaxTemplates) df.setnuminvoices(count + 1);
  // Runs from the top down so that each record is copied before it is overwritten; counting up
  // would spread record 0 over all the others.
  for (int64_t i = kMaxTemplates - 1; i >= 1; --i) df.invoices(i) = df.invoices(i - 1);
  storeform(df.invoices(0), form);
  recordlastinvoicenumber(df, form[InvoiceNumberText]);
}

int64_t deletetemplate(CXM::BigDataFork& df, int64_t inum) {
  const int64_t count = templatecount(df);
  if (inum < 0 || inum >= count) return inum;
  // For the last template the loop below does not run, so this is what empties its record.
  CXM::clearoneinvoice(df, inum);
  for (int64_t i = inum; i <= count - 2; ++i) df.invoices(i) = df.invoices(i + 1);
  // With three templates, deleting index 2 gives 1, while deleting index 1 gives 1 again, now
  // holding the former third.
  const int64_t next = inum == count - 1 ? (inum > 0 ? inum - 1 : 0) : inum;
  df.setnuminvoices(count - 1);
  return next;
}

BrowseButtons browsebuttons(const CXM::BigDataFork& df, int64_t inum) {
  const int64_t count = templatecount(df);
  return {inum > 0, inum < count - 1, count > 0};
}

std::vector<std::string> choosemenurows(const CXM::BigDataFork& df) {
  const int64_t count = templatecount(df);
  std::vector<std::string> rows{count == 0 ? kNoTemplatesRow : kChooseRow};
  for (int64_t i = 0; i < count; ++i) {
    std::string billto = CXM::domydef(df.invoices(i).billto1());
    rows.push_back(billto.empty() ? kEmptyBillToRow : std::move(billto));
  }
  return rows;
}

std::optional<int64_t> chosentemplate(const CXM::BigDataFork& df, int row) {
  if (row < 1 || row > templatecount(df)) return std::nullopt;
  return row - 1;
}

CXM::Result saveformastemplate(const InvoiceForm& form) {
  saveastemplate(CXM::mydf, form);
  return CXM::saveeverything();
}

std::optional<int64_t> askanddeletetemplate(int64_t inum, bool typed) {
  if (!CXM::yesnocancel(typed ? kDeleteTypedQuestion : kDeleteQuestion)) return std::nullopt;
  if (templatecount(CXM::mydf) <= 0) return std::nullopt;
  // deletetemplate hands a bad index back unchanged, which would look like a deletion here, so it
  // is turned away first and nothing is saved.
  if (inum < 0 || inum >= templatecount(CXM::mydf)) return std::nullopt;
  const int64_t next = deletetemplate(CXM::mydf, inum);
  CXM::alreadytold(CXM::saveeverything());
  return next;
}

}  // namespace invoice
