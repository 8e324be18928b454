/*
 * Builds the text of account rows and finds a row by its first letter. Names come from the shared
 * document record mydf, in its stored encoding: they are converted for display, while a typed key
 * is converted the other way before it is compared.
 */
#include "accounts/accountservices.h"

#include <cstdio>

#include "document/cxm.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/macroman_case.h"
#include "ledger/totals.h"
#include "platform/chooser.h"

namespace CXM {

bool isunnamedaccount(int64_t account) {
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

std::string slotnumbertext(int64_t slot) {
  // The longest 64-bit value takes 20 characters with its sign, so it fits with the terminator.
  char buf[24];
  std::snprintf(buf, sizeof buf, "%03lld", static_cast<long long>(slot));
  return buf;
}

}  // namespace CXM

namespace accounts {
namespace {

// The first byte of a slot's stored (Mac Roman) name in lower case; 0 for an
// empty name.
unsigned char initialof(int64_t slot) {
  std::string name = CXM::mydf.acctnames(slot);
  return name.empty() ? 0 : CXM::macromanlower(static_cast<unsigned char>(name[0]));
}

}  // namespace

std::string chooserrowtext(int64_t slot) {
  std::string text = CXM::slotnumbertext(slot) + "  " + CXM::domydef(CXM::mydf.acctnames(slot));
  // Must come last, as it overwrites the number and name on banner and blank rows.
  CXM::getspecialaccountnamesforlist(slot, text);
  return text;
}

bool ischoosable(int64_t slot) {
  // Both tests are needed: isunnamedaccount is also false for slots that are no income or expense
  // account.
  return CXM::isaccount(slot) && !CXM::isunnamedaccount(slot);
}

std::optional<int64_t> nextmatch(std::string_view key, std::optional<int64_t> current) {
  std::string typed = CXM::domyencoding(key);
  if (typed.size() != 1) return std::nullopt;
  const unsigned char wanted = CXM::macromanlower(static_cast<unsigned char>(typed[0]));
  // initialof gives 0 for an empty name, so a zero key would match unnamed slots.
  if (wanted == 0) return std::nullopt;
  // With current 107 this is 108: the first loop is skipped and the search wraps to 0..107.
  const int64_t from = current ? *current + 1 : 0;
  for (int64_t r = from; r < kSlots; ++r)
    if (initialof(r) == wanted) return r;
  if (current)
    for (int64_t r = 0; r <= *current; ++r)
      if (initialof(r) == wanted) return r;
  return std::nullopt;
}

std::optional<int> chooseaccount(std::string_view startingletter) {
  return platform::accountChooser().chooseAccount(startingletter);
}

}  // namespace accounts
