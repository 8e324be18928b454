/*
 * Checks how a month's entries become its stored totals: a sum per account slot, the subtotals and
 * tax lines derived from those sums, the mileage costs and the year-to-date arrays. Most tests put
 * entries into a month, run savethemonth on the month in CXM::period, and read the record back by
 * month and slot; others plant stale values first, to see which are rederived. The later tests go
 * on to the tax consistency check and the recomputation of the whole year that repairs it. Months
 * count from 1 in period, getctindex and total, but from 0 in the mileage and rate accessors, so
 * month 3 is index 2 there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "document/calendar.h"
#include "document/tables.h"
#include "ledger/totals.h"
#include "support/ledger_fixture.h"

using fixtures::Entry;

namespace {

class Totals : public fixtures::LedgerTest {};

using namespace CXM::line;

TEST_F(Totals, AccountPredicatesFollowTheSlotRanges) {
  // The range runs past both ends of the 108 slots, so negative numbers and 108 to 110 must be no
  // account. The gaps at 51-53, 64-67 and 78-80 hold headers and computed lines, and must not
  // count as accounts either.
  for (int64_t a = -3; a <= 110; ++a) {
    const bool expense = (a >= 1 && a <= 50) || (a >= 54 && a <= 63);
    const bool income = (a >= 68 && a <= 77) || (a >= 81 && a <= 90);
    EXPECT_EQ(CXM::isexpenseaccount(a), expense) << a;
    EXPECT_EQ(CXM::isincomeaccount(a), income) << a;
    EXPECT_EQ(CXM::isaccount(a), expense || income) << a;
  }
}

// The computed lines are the slots that the default account names label so.
TEST_F(Totals, TheComputedLinesAreTheSlotsNamedForThem) {
  const std::pair<int, const char*> lines[] = {
      {kDeductibleSubtotal, "DEDUCTIBLE  SUBTOTAL"}, {kNonDeductSubtotal, "NON-DEDUCT  SUBTOTAL"},
      {kTotalExpenses, "TOTAL  OF  EXPENSES"},       {kTaxableIncomeTotal, "TAXABLE INCOME TOTAL"},
      {kNonTaxIncomeTotal, "NON-TAX INCOME TOTAL"},  {kTotalIncome, "TOTAL INCOME"},
      {kProfitLoss, "TAXABLE PROFIT/LOSS"},          {kTax1TakenIn, "Tax:1-Taxes-Taken-In"},
      {kTax1PaidOut, "Tax:1-Taxes-Paid-Out"},        {kTax2TakenIn, "Tax:2-Taxes-Taken-In"},
      {kTax2PaidOut, "Tax:2-Taxes-Paid-Out"},        {kMileageBusiness, "Mileage Cost (Bus.)"},
      {kMileageCharitable, "Mileage Cost (Cha.)"},   {kMileageMedical, "Mileage Cost (Med.)"},
      {kMileageTotal, "Total Mileage Cost"},
  };
  for (const auto& [slot, name] : lines) EXPECT_EQ(CXM::acctnames[slot], name) << slot;
}

// One expense and one income entry: every line of the three tables.
TEST_F(Totals, MonthLinesOfAnExpenseAndAnIncome) {
  // The month is set before the save because savethemonth takes no month of its own: it works on
  // whatever period holds.
  CXM::period = 4;
  addentry(4, {.account = 14, .amount = 10000, .tax1 = 500, .tax2 = 0});
  addentry(4, {.account = 68, .amount = 25000, .tax1 = 1250, .tax2 = 300});
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);

  // Only the slots expected to be nonzero are listed; the loop below demands 0 of the rest. The
  // expense's tax 1 goes to the paid-out line and the income's to the taken-in line, while profit
  // is 25000 - 10000 = 15000, without tax.
  const std::map<int, int64_t> amounts = {
      {14, 10000},         {68, 25000},          {kDeductibleSubtotal, 10000}, {kTotalExpenses, 10000},
      {kTaxableIncomeTotal, 25000}, {kTotalIncome, 25000}, {kProfitLoss, 15000},
      {kTax1TakenIn, 1250},  {kTax1PaidOut, 500},  {kTax2TakenIn, 300}};
  // The tax tables carry the accounts and their subtotals only: the profit line and the tax lines
  // stay 0 in them, though the amounts table fills both.
  const std::map<int, int64_t> tax1 = {{14, 500}, {68, 1250}, {kDeductibleSubtotal, 500}, {kTotalExpenses, 500},
                                       {kTaxableIncomeTotal, 1250}, {kTotalIncome, 1250}};
  const std::map<int, int64_t> tax2 = {{68, 300}, {kTaxableIncomeTotal, 300}, {kTotalIncome, 300}};
  auto expected = [](const std::map<int, int64_t>& m, int s) {
    auto it = m.find(s);
    return it == m.end() ? 0 : it->second;
  };
  for (int s = 0; s < 108; ++s) {
    EXPECT_EQ(total(4, s), expected(amounts, s)) << "amount slot " << s;
    EXPECT_EQ(tax1total(4, s), expected(tax1, s)) << "tax 1 slot " << s;
    EXPECT_EQ(tax2total(4, s), expected(tax2, s)) << "tax 2 slot " << s;
  }
  // The month is noted as saved and the totals repainted even with the flag false, which only
  // holds back the write to disk.
  EXPECT_EQ(CXM::mydf.lastsavedmonth(), 4);
  EXPECT_EQ(platform.monthly.totalsRepaints, 1);
  // Year to date through month 4 is month 4 alone here.
  EXPECT_EQ(CXM::totals[kProfitLoss], 15000);
  EXPECT_EQ(CXM::tax1totals[kTotalIncome], 1250);
}

// The accounts are the first and last slots of the expense groups and of the second income group,
// so a range that is off by one loses an amount. Slot 77 nets 50 - 1000 = -950, which shows that
// negative sums are carried through the subtotals.
TEST_F(Totals, SubtotalsOfEveryGroupAndARefund) {
  addentry(1, {.account = 1, .amount = 100});
  addentry(1, {.account = 50, .amount = 200});
  addentry(1, {.account = 54, .amount = 40});
  addentry(1, {.account = 63, .amount = 2});
  addentry(1, {.account = 77, .amount = 50});
  addentry(1, {.account = 81, .amount = 7});
  addentry(1, {.account = 90, .amount = 3});
  addentry(1, {.account = 77, .amount = -1000});  // a refund
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  EXPECT_EQ(total(1, kDeductibleSubtotal), 300);
  EXPECT_EQ(total(1, kNonDeductSubtotal), 42);
  EXPECT_EQ(total(1, kTotalExpenses), 342);
  EXPECT_EQ(total(1, 77), -950);
  EXPECT_EQ(total(1, kTaxableIncomeTotal), -950);
  EXPECT_EQ(total(1, kNonTaxIncomeTotal), 10);
  EXPECT_EQ(total(1, kTotalIncome), -940);
  // -950 - 300 = -1250: the 42 of non-deductible expenses and the 10 of non-tax income are both
  // left out.
  EXPECT_EQ(total(1, kProfitLoss), -1250);  // a loss: taxable income less deductible expenses only
}

TEST_F(Totals, RecomputingReplacesTheOldValues) {
  // Fills the whole of month 1 with a wrong value, so a slot that the save merely adds to, or
  // skips, shows up. The value planted in month 2 shows a save reaching beyond its own month.
  for (int s = 0; s < 108; ++s) CXM::mydf.setcurrtotals(CXM::getctindex(1, s), 777);
  CXM::mydf.setcurrtotals(CXM::getctindex(2, 14), 555);
  addentry(1, {.account = 14, .amount = 100});
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  EXPECT_EQ(total(1, 14), 100);
  EXPECT_EQ(total(1, 107), 0);
  EXPECT_EQ(total(1, kMileageBusiness), 0);
  EXPECT_EQ(total(2, 14), 555);  // other months are untouched
}

TEST_F(Totals, EntryOnAFixedLineBeepsAndStaysInItsRow) {
  addentry(1, {.account = 14, .amount = 100});
  addentry(1, {.account = 53, .amount = 5, .type = 1});   // a header line
  // The entry's 9 is lost because subtotals are derived after the entries are added up: slot 51
  // becomes the sum of accounts 1 to 50, here 100. Slot 53 is not computed, so its 5 remains.
  addentry(1, {.account = 51, .amount = 9, .type = 1});   // a subtotal, replaced by the sum
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  EXPECT_EQ(platform.dialogs.beeps, 2);
  EXPECT_EQ(total(1, 53), 5);
  EXPECT_EQ(total(1, kDeductibleSubtotal), 100);
}

TEST_F(Totals, AccountOutsideTheSlotsCountsNowhereWithOneBeep) {
  addentry(1, {.account = 14, .amount = 100});
  addentry(1, {.account = 108, .amount = 5000, .type = 1});
  addentry(1, {.account = 1000, .amount = 7000, .type = 1});
  addentry(1, {.account = -1, .amount = 9000, .type = 1});
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  // Three entries lie outside the slots but give one beep for the whole save, unlike entries on
  // fixed lines, where two entries gave two beeps.
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(total(1, 14), 100);
  EXPECT_EQ(total(1, kDeductibleSubtotal), 100);
  for (int s = 0; s < 108; ++s) EXPECT_EQ(total(2, s), 0) << s;  // slot 108 would be month 2's slot 0
}

TEST_F(Totals, MonthTotalTooLargeForTheRecordIsRefused) {
  addentry(1, {.account = 14, .amount = 2000000000});
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  // Each amount fits a signed 32-bit value, whose largest is 2147483647, but their sum of
  // 4000000000 does not.
  addentry(1, {.account = 15, .amount = 2000000000});  // slot 51 would wrap
  EXPECT_EQ(CXM::savethemonth(false), CXM::Result::Refused);
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
  EXPECT_EQ(total(1, kDeductibleSubtotal), 2000000000);  // the last good values stay
  // Account 15's own sum would have fitted, yet it is not stored: the refusal comes before any of
  // the month's new values reach the record.
  EXPECT_EQ(total(1, 15), 0);
}

TEST_F(Totals, MonthOutsideTheYearOnlyBeeps) {
  for (int64_t p : {0, 13, -1}) {
    CXM::period = p;
    EXPECT_EQ(CXM::savethemonth(true), CXM::Result::Failed);
  }
  EXPECT_EQ(platform.dialogs.beeps, 3);
  EXPECT_EQ(platform.monthly.totalsRepaints, 0);
  EXPECT_EQ(CXM::mydf.lastsavedmonth(), 0);
}

TEST_F(Totals, SaveFlagWritesTheDocument) {
  const std::string path = givefile();
  addentry(1, {.account = 14, .amount = 100});
  EXPECT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  // Having a path is not enough to create the file; only the save with the flag true writes it.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(CXM::savethemonth(true), CXM::Result::Done);
  EXPECT_EQ(std::filesystem::file_size(path), 1600000u);
  CXM::thedocfolderitem.reset();
  EXPECT_EQ(CXM::savethemonth(true), CXM::Result::Failed);  // nowhere to write
}

TEST_F(Totals, MileageCostsFromDistancesAndRates) {
  CXM::period = 3;
  // Distances are stored in 31 places for each month, so month 3 begins at 2 * 31 and its day 31
  // is at offset 30, in use or not.
  CXM::mydf.mileage(2 * 31 + 0).setmiles_business(30);
  CXM::mydf.mileage(2 * 31 + 30).setmiles_business(7);  // day 31 counts, whatever the month's length
  CXM::mydf.mileage(2 * 31 + 4).setmiles_charitable(10);
  CXM::mydf.mileage(2 * 31 + 4).setmiles_medical(-4);
  CXM::mydf.setmileagebusinessrate(2, 0.655);
  CXM::mydf.setmileagecharitablerate(2, 0.14);
  CXM::mydf.setmileagemedicalrate(2, 0.225);
  ASSERT_EQ(CXM::savethemonth(false), CXM::Result::Done);
  // The cost is rounded to whole cents, 2423.5 becoming 2424. The charitable cost is 10 x 0.14 =
  // 140 cents and the medical one -4 x 0.225 = -90, so the total is 2424 + 140 - 90 = 2474.
  EXPECT_EQ(total(3, kMileageBusiness), 2424);  // 37 x 0.655 = 24.235
  EXPECT_EQ(total(3, kMileageCharitable), 140);
  EXPECT_EQ(total(3, kMileageMedical), -90);
  EXPECT_EQ(total(3, kMileageTotal), 2474);
  EXPECT_EQ(total(3, kTotalExpenses), 0);  // mileage enters no subtotal
  EXPECT_EQ(total(3, kProfitLoss), 0);
  EXPECT_EQ(CXM::mydf.totmiles_business(2), 37);
  EXPECT_EQ(CXM::mydf.totmiles_charitable(2), 10);
  EXPECT_EQ(CXM::mydf.totmiles_medical(2), -4);
}

TEST_F(Totals, MileageThatCannotBeStoredIsAFailureAndChangesNothing) {
  // A month outside 1 to 12 gives Failed, while a cost too large to store gives Refused and a
  // message.
  EXPECT_EQ(CXM::figurethemiles(0), CXM::Result::Failed);
  EXPECT_EQ(CXM::figurethemiles(13), CXM::Result::Failed);
  CXM::mydf.mileage(4 * 31).setmiles_business(1000);
  CXM::mydf.setmileagebusinessrate(4, 1.0e9);  // 10^14 cents
  EXPECT_EQ(CXM::figurethemiles(5), CXM::Result::Refused);
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  // The distance of 1000 would fit by itself, but it is not stored without its cost, so the two
  // cannot disagree.
  EXPECT_EQ(CXM::mydf.totmiles_business(4), 0);
  EXPECT_EQ(total(5, kMileageBusiness), 0);
}

TEST_F(Totals, RunningDistancesFromTheMonthOn) {
  for (int m = 0; m < 12; ++m) {
    CXM::mydf.settotmiles_business(m, 10);
    // Values that no sum of the months would give, so the checks can tell a running distance that
    // was carried forward from one that was rebuilt.
    CXM::mydf.settotmilestodate_business(m, 1000 + m);  // stale
  }
  CXM::mydf.mileage(4 * 31).setmiles_business(50);
  ASSERT_EQ(CXM::figurethemiles(5), CXM::Result::Done);
  EXPECT_EQ(CXM::mydf.totmilestodate_business(3), 1003);  // months before 5 as they stood
  // Month 5's own distance is replaced by its day entries, 50 instead of 10, and added to month
  // 4's running value as it stands. The seven months after it then add their stored 10 each,
  // ending at 1123.
  EXPECT_EQ(CXM::mydf.totmilestodate_business(4), 1003 + 50);
  EXPECT_EQ(CXM::mydf.totmilestodate_business(11), 1003 + 50 + 7 * 10);

  ASSERT_EQ(CXM::figurethemiles(1), CXM::Result::Done);  // month 1 rebuilds the whole year
  EXPECT_EQ(CXM::mydf.totmiles_business(0), 0);
  EXPECT_EQ(CXM::mydf.totmilestodate_business(0), 0);
  // Month 1 has no day entries, so its planted 10 becomes 0 and the running sum starts from there:
  // ten months of 10 and month 5's 50 make 150.
  EXPECT_EQ(CXM::mydf.totmilestodate_business(11), 10 * 10 + 50);
}

TEST_F(Totals, YearToDateSumsTheMonthsAndRederivesItsLines) {
  for (int64_t m = 1; m <= 12; ++m) {
    CXM::mydf.setcurrtotals(CXM::getctindex(m, 14), 100 * m);
    CXM::mydf.setcurrtotals(CXM::getctindex(m, 68), 1000);
    CXM::mydf.setcurrtotals(CXM::getctindex(m, kTax1TakenIn), 7);
    CXM::mydf.setcurrtax1totals(CXM::getctindex(m, kProfitLoss), 3);
    CXM::mydf.setcurrtotals(CXM::getctindex(m, kDeductibleSubtotal), 999999);  // stale: rederived
  }
  // Through month 0 there is nothing to add, and the arrays must come out as zeros rather than
  // keep earlier values.
  CXM::figuretotalstodate(0);
  EXPECT_EQ(CXM::totals[14], 0);
  EXPECT_EQ(CXM::totals[kDeductibleSubtotal], 0);

  CXM::figuretotalstodate(3);
  // 100 + 200 + 300 = 600. The subtotal equals it because it is derived from the summed accounts;
  // adding up the planted subtotals would give 2999997.
  EXPECT_EQ(CXM::totals[14], 600);
  EXPECT_EQ(CXM::totals[kDeductibleSubtotal], 600);
  EXPECT_EQ(CXM::totals[kTotalExpenses], 600);
  EXPECT_EQ(CXM::totals[kTotalIncome], 3000);
  EXPECT_EQ(CXM::totals[kProfitLoss], 2400);
  EXPECT_EQ(CXM::totals[kTax1TakenIn], 21);
  EXPECT_EQ(CXM::tax1totals[kProfitLoss], 9);  // the tax tables keep the plain sum in slot 94

  CXM::figuretotalstodate(12);
  // 100 x 78 = 7800, not 8400: each call starts again from zero instead of adding to the 600 of
  // the call before.
  EXPECT_EQ(CXM::totals[14], 7800);
  EXPECT_EQ(CXM::totals[0], 0);
}

TEST_F(Totals, TaxConsistency) {
  EXPECT_TRUE(CXM::aretaxtotalsready());  // a new document

  CXM::mydf.setcurrtotals(CXM::getctindex(6, kTax1TakenIn), 500);  // a tax line with no account behind it
  EXPECT_FALSE(CXM::aretaxtotalsready());

  CXM::mydf.setcurrtotals(CXM::getctindex(6, kTax1TakenIn), 0);
  CXM::mydf.setcurrtax2totals(CXM::getctindex(6, 20), 80);  // an account's tax with no line
  EXPECT_FALSE(CXM::aretaxtotalsready());

  // Two income entries whose tax 1 cancels out in line 96: consistent once
  // recomputed, so the recomputation is not asked for again and again.
  CXM::mydf.setcurrtax2totals(CXM::getctindex(6, 20), 0);
  // The recomputation ends in a write, so without a file it would report failure however good the
  // totals were.
  givefile();
  addentry(2, {.account = 68, .amount = 100, .tax1 = 500});
  addentry(2, {.account = 69, .amount = 100, .tax1 = -500});
  addentry(3, {.account = 20, .amount = 100, .tax2 = 30});
  addentry(4, {.account = 16, .amount = 100, .tax1 = 40});  // an expense's tax 1: paid out
  EXPECT_EQ(CXM::recalcandsave(), CXM::Result::Done);
  // Accounts 68 and 69 carry 500 and -500, so the line is rightly 0 with tax behind it. A check
  // that only asked for a nonzero line wherever an account has tax would never be satisfied here.
  EXPECT_EQ(total(2, kTax1TakenIn), 0);
  EXPECT_EQ(total(4, kTax1TakenIn) + total(4, kTax1PaidOut), 40);
  EXPECT_TRUE(CXM::aretaxtotalsready());
}

TEST_F(Totals, TaxTotalsPreparedOnlyWhenInconsistent) {
  EXPECT_EQ(CXM::book().preparetaxtotals(), CXM::Result::Done);  // consistent: nothing recomputed, nothing said
  EXPECT_TRUE(platform.dialogs.messages.empty());

  givefile();
  // Puts 5 on a tax line of a month without entries, which makes the totals inconsistent;
  // recomputing from the entries clears it.
  CXM::mydf.setcurrtotals(CXM::getctindex(2, kTax1PaidOut), 5);
  EXPECT_EQ(CXM::book().preparetaxtotals(), CXM::Result::Done);
  EXPECT_EQ(platform.dialogs.messages.back(), "Update of Tax Totals Successful");
  EXPECT_TRUE(CXM::aretaxtotalsready());

  CXM::thedocfolderitem.reset();  // the recomputation cannot be written
  // The inconsistency must be planted again, since the successful run above removed it and
  // consistent totals would return Done without trying to write.
  CXM::mydf.setcurrtotals(CXM::getctindex(2, kTax1PaidOut), 5);
  EXPECT_EQ(CXM::book().preparetaxtotals(), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.messages.back(), "Error Updating Tax Totals. Please try again.");
}

TEST_F(Totals, WholeYearRecomputedAndWrittenOnce) {
  givefile();
  addentry(2, {.account = 14, .amount = 100});
  addentry(5, {.account = 14, .amount = 200});
  addentry(5, {.account = 68, .amount = 300});
  CXM::period = 5;
  CXM::numentries = 0;  // deliberately stale: restored from the month
  EXPECT_EQ(CXM::recalcandsave(), CXM::Result::Done);
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{"Update of Tax Totals Successful"});
  EXPECT_EQ(CXM::period, 5);
  // The recomputation goes through the months by way of the shared period and entry count, so both
  // must be set back to month 5, which has two entries.
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(total(2, 14), 100);
  EXPECT_EQ(total(5, kTaxableIncomeTotal), 300);
  EXPECT_EQ(CXM::totals[14], 300);  // through month 12
  EXPECT_EQ(CXM::mydf.lastsavedmonth(), 12);
  EXPECT_EQ(platform.monthly.indicatorRepaints, 1);  // one write
}

TEST_F(Totals, WholeYearFailureIsReported) {
  // No file to write to: month 12's write fails.
  addentry(5, {.account = 14, .amount = 200});
  CXM::period = 5;
  CXM::numentries = 1;
  EXPECT_EQ(CXM::recalcandsave(), CXM::Result::Failed);
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error Updating Tax Totals. Please try again."});
  // The month in view and its entry count are restored on the failing path too, so the user stays
  // where they were.
  EXPECT_EQ(CXM::period, 5);
  EXPECT_EQ(CXM::numentries, 1);
}

}  // namespace
