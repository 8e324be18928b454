#include "accounts/accountsetup.h"

#include "document/fieldkinds.h"

#include <utility>

#include "accounts/accountfigures.h"
#include "document/cxm.h"
#include "document/docfile.h"
#include "document/neverwritten.h"
#include "document/numbers.h"
#include "document/textmoney.h"
#include "ledger/book_state.h"
#include "ledger/monthlylist.h"
#include "platform/platform.h"

namespace CXM {
namespace {

constexpr int64_t kNameBytes = 21;
constexpr double kMostBudget = double(kLargestBudget) / 100;

// A tab, a line break or a character without a Mac Roman form.
bool holdsunstorable(const std::string& name) {
  return oneline(name) != name || !hasstoredform(name);
}

// Writes the document; false when it was not (the save has told the user
// which file and why; the change stays in memory).
bool savedocument() { return !failed(saveeverything()); }

}  // namespace

AccountSetup getaccountsetup(int64_t account) {
  return {domydef(std::as_const(mydf).acctnames(account)), centstext(std::as_const(mydf).thebudget(account))};
}

SetupResult configureaccount(int64_t account, const AccountSetup& setup) {
  using Field = SetupResult::Field;
  if (setup.name.empty() || isallspaces(setup.name)) return {false, Field::Name, kBlankNameMessage};
  if (holdsunstorable(setup.name)) return {false, Field::Name, kUnstorableNameMessage};
  const std::string stored = domyencoding(setup.name);
  if (int64_t(stored.size()) > kNameBytes) return {false, Field::Name, kLongNameMessage};
  // Read whole, as the field's kind reads it: "1,200" is 1200; "45,00" or
  // "12abc" is refused, saying why, never taken as 4500 or 12.
  const Figure read = readfigure(FieldKind::Budget, setup.budget);
  if (!read.read) return {false, Field::Budget, "Error: " + read.sign + "."};
  const double amount = read.value;
  if (amount < 0 || amount > kMostBudget) return {false, Field::Budget, kBudgetMessage};

  mydf.setacctnames(account, stored);
  mydf.setthebudget(account, dollartopennies(amount));
  regeneratethemonthlylist();
  return {savedocument(), Field::None, ""};
}

DeleteResult deleteaccount(int64_t account) {
  if (isaccountbeingused(account)) {
    platform::beep();
    platform::dialogs().message(kAccountInUseMessage);
    return DeleteResult::InUse;
  }
  if (!yesnocancel(kDeleteQuestion)) return DeleteResult::NotConfirmed;
  mydf.setacctnames(account, "");
  mydf.setthebudget(account, 0);
  return savedocument() ? DeleteResult::Deleted : DeleteResult::NotSaved;
}

}  // namespace CXM
