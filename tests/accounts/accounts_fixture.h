// An open blank document (fiscal year 2021 from January), entries posted
// into their months with post(), for the account reports' tests.
#pragma once

#include "document/cxm.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

namespace accountstests {

class AccountsTest : public fixtures::LedgerTest {};

}  // namespace accountstests
