// The account slot services without a window: unnamed accounts, the list's
// banners and the account chooser's rows, choices and type-ahead, and the
// chooser reached through the platform.
#include <gtest/gtest.h>

#include "accounts/accountservices.h"
#include "document/cxm.h"
#include "document/textmoney.h"
#include "support/ledger_fixture.h"

namespace {

class AccountServices : public fixtures::LedgerTest {};

TEST_F(AccountServices, UnnamedMeansAnIncomeOrExpenseSlotWithoutAName) {
  CXM::mydf.setacctnames(27, "");
  CXM::mydf.setacctnames(70, "");
  struct Case {
    int64_t slot;
    bool unnamed;
  };
  // Besides the two blanked accounts, the table holds a named account (16) and slots that are no
  // accounts: a banner, a subtotal, the blank row 52 and slot 107. None of these counts as
  // unnamed, not even 52, whose row is empty.
  for (auto [slot, unnamed] : {Case{27, true}, Case{70, true}, Case{16, false}, Case{0, false},
                               Case{51, false}, Case{52, false}, Case{107, false}})
    EXPECT_EQ(CXM::isunnamedaccount(slot), unnamed) << slot;
}

TEST_F(AccountServices, ChooserRowsCarryNumberNameOrBanner) {
  CXM::mydf.setacctnames(27, "");
  struct Case {
    int64_t slot;
    const char* text;
    bool choosable;
  };
  // An account without a name keeps its three-digit number and the two spaces but cannot be
  // chosen. A text alone does not make a row choosable either: 51 and 107 carry a number and a
  // name and are refused.
  for (auto [slot, text, choosable] :
       {Case{0, "======>DEDUCTIBLE EXPENSES 01-50", false}, Case{1, "001  Accounting Fees", true},
        Case{27, "027  ", false}, Case{51, "051  DEDUCTIBLE  SUBTOTAL", false}, Case{52, "", false},
        Case{53, "======>NON-DEDUCT EXPENSES 54-63", false}, Case{66, "", false},
        Case{67, "======>TAXABLE INCOME 68-77", false}, Case{79, "", false},
        Case{80, "======>NON-TAX INCOME 81-90", false}, Case{107, "107  ReservedForFutureUse", false}}) {
    EXPECT_EQ(accounts::chooserrowtext(slot), text) << slot;
    EXPECT_EQ(accounts::ischoosable(slot), choosable) << slot;
  }
  // One below and one above the slots 0 to 107: both are answered with false.
  EXPECT_FALSE(accounts::ischoosable(-1));
  EXPECT_FALSE(accounts::ischoosable(108));
}

TEST_F(AccountServices, TypeAheadStepsThroughNamesAndWrapsAround) {
  struct Step {
    const char* key;
    std::optional<int64_t> current, next;
  };
  // The search starts after the current row and wraps, so "r" goes 19, 20, 107 and back to 19. It
  // also stops on rows that cannot be chosen: "d" finds banner 0 by the first letter after its
  // arrow, then subtotal 51. An empty key or two letters match nothing.
  for (auto [key, current, next] :
       {Step{"r", std::nullopt, 19}, Step{"R", 19, 20}, Step{"r", 20, 107}, Step{"R", 107, 19},
        Step{"d", std::nullopt, 0}, Step{"D", 0, 51}, Step{"d", 51, 0}, Step{"q", std::nullopt, std::nullopt},
        Step{"q", 25, std::nullopt}, Step{"", std::nullopt, std::nullopt},
        Step{"rr", std::nullopt, std::nullopt}})
    EXPECT_EQ(accounts::nextmatch(key, current), next) << key;

  CXM::mydf.setacctnames(30, CXM::domyencoding("Émile"));
  EXPECT_EQ(accounts::nextmatch("é", std::nullopt), 30) << "accented letters, case aside";
  EXPECT_EQ(accounts::nextmatch("É", 30), 30) << "the only match is the current row";
}

TEST_F(AccountServices, ChooserIsReachedThroughThePlatform) {
  platform.chooser.answer = 12;
  EXPECT_EQ(accounts::chooseaccount("r"), 12);
  // No answer comes back as no account, and the letter is still handed to the chooser.
  platform.chooser.answer = std::nullopt;
  EXPECT_EQ(accounts::chooseaccount("q"), std::nullopt);
  EXPECT_EQ(platform.chooser.letters, (std::vector<std::string>{"r", "q"}));
}

}  // namespace
