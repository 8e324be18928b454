/*
 * Tests the editing and deleting of one account through configureaccount, getaccountsetup and
 * deleteaccount. A save goes through the checks of the name and then the budget, is stored in
 * CXM::mydf, and is written to the document's file. The result tells which field was refused and
 * why, or that no field was at fault. The tests therefore look at three places: the returned
 * result, the record in memory and the file on disk. Dialog answers must be queued before the call
 * that asks for them.
 */
#include <gtest/gtest.h>

#include "accounts/accountsetup.h"
#include "accounts_fixture.h"
#include "document/textmoney.h"
#include "support/temp_dir.h"

namespace {

using namespace CXM;
using accountstests::AccountsTest;
using Field = SetupResult::Field;

class Setup : public AccountsTest {
 protected:
  // Path of the document's file. It reads as empty until a save has written to it, which is how
  // the tests see that nothing was saved.
  std::string file;
  void SetUp() override {
    AccountsTest::SetUp();
    file = givefile();
  }
  // The stored name turned back into UTF-8, so that it can be compared with the literals here.
  std::string storedname(int64_t a) const { return domydef(CXM::mydf.acctnames(a)); }
};

TEST_F(Setup, RefusalsComeFieldByFieldAndChangeNothing) {
  // The first row is wrong in both fields and is reported as Field::Name, so the name is checked
  // before the budget. The last name has 22 characters, one more than is taken.
  struct Case {
    const char* name;
    const char* budget;
    Field field;
    const char* message;
  } cases[] = {
      {"", "-5", Field::Name, kBlankNameMessage},
      {"   ", "0", Field::Name, kBlankNameMessage},
      {"Snow \xE2\x98\x83 Removal", "0", Field::Name, kUnstorableNameMessage},
      {"Tab\there", "0", Field::Name, kUnstorableNameMessage},
      {"Two\nlines", "0", Field::Name, kUnstorableNameMessage},
      {"1234567890123456789012", "0", Field::Name, kLongNameMessage},
      // Refused by the reader of typed figures, in its words.
      {"Fine", "-0.01", Field::Budget, "Error: \"-0.01\" is not taken: up to six digits, one point and two decimals, no minus."},
      {"Fine", "1000000", Field::Budget,
       "Error: \"1000000\" is not taken: up to six digits, one point and two decimals."},
      {"Fine", "999999.995", Field::Budget,
       "Error: \"999999.995\" is not taken: up to six digits, one point and two decimals."},
      {"Fine", "1 200,50", Field::Budget, "Error: \"1 200,50\" is not taken: 1200.50 is written with a point."},
      {"Fine", "1.200", Field::Budget,
       "Error: \"1.200\" is not taken: its point may be a thousands mark; 1200.00 is written without the point, "
       "1.20 with two decimals."},
  };
  for (const auto& c : cases) {
    const SetupResult r = configureaccount(4, {c.name, c.budget});
    EXPECT_FALSE(r.saved) << c.name;
    EXPECT_EQ(r.field, c.field) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
  }
  // The refusals all ran on the same account, so one look afterwards proves that none of them
  // stored a name or a budget, or wrote the file.
  EXPECT_EQ(storedname(4), "Car Expenses");
  EXPECT_EQ(CXM::mydf.thebudget(4), 0);
  EXPECT_EQ(fakes::TempDir::read(file), "");
}

TEST_F(Setup, StoresTheNameAsTypedAndTheBudgetInCents) {
  // The length limit counts stored characters: the accented name is 21 of them but 26 bytes in
  // UTF-8. An empty budget means zero. The text 0.29 must give exactly 29, although 0.29 * 100 in
  // floating point falls just below 29 and would be cut to 28.
  struct Case {
    const char* name;
    const char* budget;
    int64_t cents;
  } cases[] = {
      {"123456789012345678901", "", 0},
      {"Ça coûte très cher éé", "999999.99", 99999999},  // 21 characters, 21 bytes stored
      {"  Spaced  ", "0.29", 29},
      {"Office Supplies", "0", 0},  // another account's name is fine
  };
  for (const auto& c : cases) {
    const SetupResult r = configureaccount(4, {c.name, c.budget});
    EXPECT_TRUE(r.saved) << c.name;
    EXPECT_EQ(r.field, Field::None);
    EXPECT_EQ(storedname(4), c.name);
    EXPECT_EQ(CXM::mydf.thebudget(4), c.cents) << c.budget;
  }
  // Every passing Save writes the document.
  EXPECT_EQ(fakes::TempDir::read(file).size(), vz::BigDataFork::kSize);
  EXPECT_EQ(platform.monthly.log.front(), "deleteAllRows");  // the main list shows the new name
}

// The text has two decimals and no thousands mark, which is the form configureaccount accepts, so
// a budget that is shown can be saved again unchanged. Cents below ten need their leading zero: 5
// is 0.05, not 0.5.
TEST_F(Setup, TheBudgetTextComesFromTheCents) {
  for (auto [cents, text] : std::vector<std::pair<int64_t, const char*>>{
           {0, "0.00"}, {5, "0.05"}, {123450, "1234.50"}, {99999999, "999999.99"}}) {
    CXM::mydf.setthebudget(7, cents);
    EXPECT_EQ(getaccountsetup(7).budget, text);
  }
  EXPECT_EQ(getaccountsetup(7).name, "Electricity");
}

TEST_F(Setup, AFailedSaveIsToldAndKeepsTheDialogOpen) {
  CXM::thedocfolderitem = "/nonexistent-folder/Books.cx10";
  const SetupResult r = configureaccount(4, {"Van", "10"});
  EXPECT_FALSE(r.saved);
  // Not saved together with Field::None means that the input was fine and the write failed. The
  // save has already shown its message, so a caller that showed another would tell the user twice.
  EXPECT_EQ(r.field, Field::None);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);  // the save's own message, once
  EXPECT_NE(platform.dialogs.messages[0].find("Books.cx10"), std::string::npos);
}

TEST_F(Setup, DeletingAnAccount) {
  // One entry in any month is enough to hold an account; this one is in month 12. The refusal
  // comes before the question, so the user is not asked to confirm something that cannot be done.
  post(12, {{3, 4, 100}});
  EXPECT_EQ(deleteaccount(4), DeleteResult::InUse);
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{kAccountInUseMessage});
  EXPECT_TRUE(platform.dialogs.questions.empty());

  CXM::mydf.setthebudget(7, 500);
  platform.dialogs.answers = {platform::Dialogs::Answer::No};
  EXPECT_EQ(deleteaccount(7), DeleteResult::NotConfirmed);
  EXPECT_EQ(storedname(7), "Electricity");
  platform.dialogs.answers = {platform::Dialogs::Answer::Yes};
  EXPECT_EQ(deleteaccount(7), DeleteResult::Deleted);
  EXPECT_EQ(platform.dialogs.questions.back(), kDeleteQuestion);
  // Deleting empties the account's slot: the name becomes blank and the budget of 500 goes back to
  // zero.
  EXPECT_EQ(storedname(7), "");
  EXPECT_EQ(CXM::mydf.thebudget(7), 0);
  EXPECT_EQ(fakes::TempDir::read(file).size(), vz::BigDataFork::kSize);
}

}  // namespace
