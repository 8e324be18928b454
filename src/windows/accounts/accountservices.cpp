/*
 * Answers two questions about a slot of the account list: whether it is an account still waiting
 * for a name, and which fixed banner or blank row, if any, takes the place of its text.
 */
#include "windows/accounts/accountservices.h"

#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/totals.h"

namespace CXM {

bool isunnamedaccount(int64_t account) {
  // Other slots leave here, before any name is looked up.
  if (!isincomeaccount(account) && !isexpenseaccount(account)) return false;
  return domydef(mydf.acctnames(account)).empty();
}

void getspecialaccountnamesforlist(int64_t slot, std::string& text) {
  switch (slot) {
    case 0: text = "======>DEDUCTIBLE EXPENSES 01-50"; break;
    case 53: text = "======>NON-DEDUCT EXPENSES 54-63"; break;
    case 67: text = "======>TAXABLE INCOME 68-77"; break;
    case 80: text = "======>NON-TAX INCOME 81-90"; break;
    case 52: case 66: case 79: text.clear(); break;
    default: break;
  }
}

}  // namespace CXM
