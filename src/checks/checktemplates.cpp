/*
 * Keeps a list of reusable checks inside the document's data, newest at index 0. Saving pushes the
 * others down one place, deleting closes the gap, and both rewrite the stored count. Texts pass
 * through domyencoding on the way in and domydef on the way out. The last two functions apply this
 * to the open data, CXM::mydf, and then save everything.
 */
#include "checks/checktemplates.h"

#include <algorithm>

#include "checks/checkfields.h"
#include "document/defaults.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"

namespace checks {

int64_t numtemplates(const CXM::BigDataFork& df) {
  // The stored count is held to 0..kMaxTemplates, so a damaged one cannot send the loops below
  // outside the list.
  return std::clamp<int64_t>(df.numchecks(), 0, kMaxTemplates);
}

CheckData gettemplate(const CXM::BigDataFork& df, int64_t i) {
  const vz::OneCheckType r = df.checks(i);
  CheckData c;
  c.date = CXM::domydef(r.date());
  c.payee = CXM::domydef(r.payeeline());
  c.printaddresslines = r.printaddresslines();
  c.address = {CXM::domydef(r.addressline1()), CXM::domydef(r.addressline2()),
               CXM::domydef(r.addressline3()), CXM::domydef(r.addressline4())};
  c.amount = CXM::domydef(r.amount());
  // A stored amount longer than the field is damage: the field shows none.
  if (CXM::textlength(c.amount) > kAmountLength) c.amount.clear();
  return c;
}

void savetemplate(CXM::BigDataFork& df, const CheckData& check) {
  const int64_t n = numtemplates(df);
  df.setnumchecks(std::min(n + 1, kMaxTemplates));
  // Runs from the high end so that each row is copied before it is overwritten; in a full list the
  // oldest drops out.
  for (int64_t i = kMaxTemplates - 1; i >= 1; --i) df.checks(i) = df.checks(i - 1);
  vz::OneCheckTypeRef r = df.checks(0);
  r.setdate(CXM::domyencoding(check.date));
  r.setpayeeline(CXM::domyencoding(check.payee));
  r.setprintaddresslines(check.printaddresslines);
  r.setaddressline1(CXM::domyencoding(check.address[0]));
  r.setaddressline2(CXM::domyencoding(check.address[1]));
  r.setaddressline3(CXM::domyencoding(check.address[2]));
  r.setaddressline4(CXM::domyencoding(check.address[3]));
  r.setamount(CXM::domyencoding(check.amount));
}

bool deletetemplate(CXM::BigDataFork& df, int64_t& inum) {
  const int64_t n = numtemplates(df);
  if (n == 0) return false;
  inum = std::clamp<int64_t>(inum, 0, n - 1);
  CXM::clearonecheck(df, inum);
  for (int64_t i = inum; i <= n - 2; ++i) df.checks(i) = df.checks(i + 1);
  // The selection stays on the row that moved up, unless the last was deleted: of 3, deleting
  // index 2 selects 1.
  if (inum == n - 1) inum = std::max<int64_t>(inum - 1, 0);
  df.setnumchecks(n - 1);
  return true;
}

TemplateButtons templatebuttons(const CXM::BigDataFork& df, int64_t inum) {
  const int64_t n = numtemplates(df);
  // With no templates, n - 1 is -1, so index 0 enables nothing.
  return {inum > 0, inum < n - 1, n > 0};
}

std::vector<std::string> choosemenurows(const CXM::BigDataFork& df) {
  const int64_t n = numtemplates(df);
  if (n == 0) return {"(none)"};
  // The heading takes row 0, so template i stands at row i + 1.
  std::vector<std::string> rows{"Choose:"};
  for (int64_t i = 0; i < n; ++i) {
    std::string payee = CXM::domydef(df.checks(i).payeeline());
    rows.push_back(payee.empty() ? "(Empty Payable Line in Template)" : payee);
  }
  return rows;
}

CXM::Result savecheckastemplate(const CheckData& check) {
  savetemplate(CXM::mydf, check);
  return CXM::saveeverything();
}

bool askanddeletetemplate(int64_t& inum, bool typed) {
  if (!CXM::yesnocancel(typed ? kDeleteTypedQuestion : kDeleteQuestion)) return false;
  if (!deletetemplate(CXM::mydf, inum)) return false;
  CXM::alreadytold(CXM::saveeverything());
  return true;
}

}  // namespace checks
