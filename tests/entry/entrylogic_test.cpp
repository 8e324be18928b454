// The rules of the entry dialogs without their widgets: taxes, the checks of a
// Save, posting an entry or a split payment, and completion from remembered
// entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "document/cxm.h"
#include "support/ledger_fixture.h"
#include "support/graphics_fake.h"
#include "entry/entrylogic.h"
#include "entry/monthbanner.h"

namespace {

using entry::MoneyFields;

// Shared fixture for the tests that need a document. The state under test lives in statics of CXM
// (the record mydf, the period, the entry count), so a test arranges it by assignment, calls one
// function of entry, then reads the same statics and the fake monthly list back. Functions that
// work from their arguments alone are tested further down with plain TEST and without this class.
class EntryLogicTest : public fixtures::LedgerTest {
 protected:
  // The base set-up runs first, so nothing it does to the shared record can undo the two rates.
  // The calculation tests do not read them from here: they hand their rates to calcthetaxes as
  // arguments.
  void SetUp() override {
    LedgerTest::SetUp();
    CXM::mydf.setthetax1rate(0.05);
    CXM::mydf.setthetax2rate(0.07);
  }
};

// ---- Taxes ------------------------------------------------------------------

struct TaxCase {
  // Becomes the last part of the generated test name, so it must be unique in the table and made
  // of characters gtest accepts there, with no blanks or hyphens.
  const char* name;
  double r1, r2;
  // False adds the taxes on top of the amount; true takes the amount as already holding them and
  // rewrites it to the net figure.
  bool included;
  // 0 works out both taxes, 1 only the first, 2 only the second. A tax that is not worked out
  // keeps its text and still counts in the total: 100 with tax 1 at 5.00 and a standing 9 gives
  // 114.00.
  int which;
  MoneyFields before;
  // Compared as text, not as numbers. On top, the amount stays as typed ("100"); extraction writes
  // it anew with two decimals ("100.00").
  MoneyFields after;
  const char* total;
};

// WithParamInterface adds GetParam() to the existing fixture. The class shares its name with
// entry::TaxCalculation, so inside the test body the result type has to be written with its
// namespace, or the name would mean this fixture.
class TaxCalculation : public EntryLogicTest, public ::testing::WithParamInterface<TaxCase> {};

TEST_P(TaxCalculation, GivesFieldsAndTotal) {
  const TaxCase& c = GetParam();
  entry::TaxCalculation calc = entry::calcthetaxes(c.which, c.before, c.r1, c.r2, c.included);
  // An empty text means the calculation was done. A refusal hands the fields back unchanged, so
  // the comparisons below would say nothing after one, and the test stops here.
  ASSERT_EQ(calc.refused, "");
  EXPECT_EQ(calc.fields.amount, c.after.amount);
  EXPECT_EQ(calc.fields.tax1, c.after.tax1);
  EXPECT_EQ(calc.fields.tax2, c.after.tax2);
  EXPECT_EQ(calc.total, c.total);
}

// Extraction divides by one plus the rates it works out, then rounds each part to cents. 10.00 at
// 5% and 7% gives 10.00 / 1.12 = 8.93, with taxes 0.45 and 0.63; these add up to 10.01, hence the
// mark. With tax 1 alone the divisor is 1.05, giving 9.52 and 0.48, and the standing 0.63 lifts
// the total to 10.63. The total may pass the limit of a single amount: 999999.99 plus 50000.00 is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Taxes, TaxCalculation,
    ::testing::Values(
        TaxCase{"OnTopBoth", 0.05, 0.07, false, 0, {"100", "", ""}, {"100", "5.00", "7.00"}, "112.00"},
        TaxCase{"OnTopTax1Only", 0.05, 0.07, false, 1, {"100", "", "9"}, {"100", "5.00", "9"}, "114.00"},
        TaxCase{"OnTopTax2Only", 0.05, 0.07, false, 2, {"100", "1", ""}, {"100", "1", "7.00"}, "108.00"},
        TaxCase{"OnTopRoundsUp", 0.125, 0, false, 1, {"1", "", ""}, {"1", "0.13", ""}, "1.13"},
        TaxCase{"OnTopNegativeRoundsAway", 0.125, 0, false, 1, {"-1", "", ""}, {"-1", "-0.13", ""}, "-1.13"},
        // Exact half cents round away from zero although the binary product
        // falls just short of the half.
        TaxCase{"OnTopHalfCentUp", 0.05, 0, false, 1, {"42.30", "", ""}, {"42.30", "2.12", ""}, "44.42"},
        TaxCase{"OnTopHalfCentUp15", 0.15, 0, false, 1, {"26.90", "", ""}, {"26.90", "4.04", ""}, "30.94"},
        TaxCase{"OnTopNegativeHalfCent", 0.125, 0, false, 1, {"-646.92", "", ""}, {"-646.92", "-80.87", ""}, "-727.79"},
        TaxCase{"OnTopEmptyAmount", 0.05, 0.07, false, 0, {"", "", ""}, {"", "0.00", "0.00"}, "0.00"},
        TaxCase{"ExtractTax1Only", 0.07, 0, true, 1, {"107.00", "", ""}, {"100.00", "7.00", ""}, "107.00"},
        TaxCase{"ExtractBothExact", 0.05, 0.07, true, 0, {"112.00", "", ""}, {"100.00", "5.00", "7.00"}, "112.00"},
        TaxCase{"ExtractBothMismatch", 0.05, 0.07, true, 0, {"10.00", "", ""}, {"8.93", "0.45", "0.63"}, "10.01-??"},
        TaxCase{"ExtractTax1KeepsTax2", 0.05, 0.07, true, 1, {"10.00", "", "0.63"}, {"9.52", "0.48", "0.63"}, "10.63-??"},
        TaxCase{"ExtractTax2Only", 0.05, 0.07, true, 2, {"10.70", "", ""}, {"10.00", "", "0.70"}, "10.70"},
        TaxCase{"ExtractNegative", 0.05, 0.07, true, 0, {"-112", "", ""}, {"-100.00", "-5.00", "-7.00"}, "-112.00"},
        TaxCase{"ExtractEmptyAmount", 0.05, 0.07, true, 0, {"", "", ""}, {"0.00", "0.00", "0.00"}, "0.00"},
        TaxCase{"ZeroRateGivesZero", 0.05, 0, false, 0, {"20", "", ""}, {"20", "1.00", "0.00"}, "21.00"},
        TaxCase{"LargestAmount", 0.05, 0, false, 1, {"999999.99", "", ""}, {"999999.99", "50000.00", ""}, "1049999.99"},
        TaxCase{"SmallestAmount", 0.05, 0, false, 1, {"-999999.99", "", ""}, {"-999999.99", "-50000.00", ""}, "-1049999.99"}),
    [](const auto& info) { return std::string(info.param.name); });

// Out of range only for a figure that reads; a text the reader refuses
// gets its words.  Either way nothing changes.
TEST_F(EntryLogicTest, TaxCalculationRefusesAnAmountOutOfRangeOrUnread) {
  const struct {
    const char* amount;
    const char* refused;
  } cases[] = {
      {"1000000", "Error: The entered number is out-of-range. Please fix."},
      {"-1000000", "Error: The entered number is out-of-range. Please fix."},
      {"999999.995", "Error: \"999999.995\" is not taken: digits, one point and two decimals, a minus only in front."},
      {"850,00", "Error: \"850,00\" is not taken: 850.00 is written with a point."},
      {"1 200", "Error: \"1 200\" is not taken: 1200 is written without blanks."},
  };
  // The limit is 999999.99 either way. A whole number of seven digits still reads and fails on its
  // range, while 999999.995 already fails on its third decimal and gets the reader's words,
  // although it too lies above the limit.
  for (const auto& c : cases) {
    // The taxes come in as "1" and "2", and both are asked to be worked out, so a calculation that
    // went ahead in part would show in the fields checked below.
    entry::TaxCalculation calc = entry::calcthetaxes(0, {c.amount, "1", "2"}, 0.05, 0.07, true);
    EXPECT_EQ(calc.refused, c.refused) << c.amount;
    EXPECT_EQ(calc.fields.amount, c.amount);
    EXPECT_EQ(calc.fields.tax1, "1");
    EXPECT_EQ(calc.fields.tax2, "2");
  }
}

// A figure the reader refuses is never counted as 0: the total says there is
// none, and why.
TEST(RunningTotal, ARefusedFigureLeavesNoTotal) {
  // An empty field is no refusal: it counts as zero, so 12.50 and 1 give 13.50 and there is no
  // reason to report.
  EXPECT_EQ(entry::plaintotal({"12.50", "1", ""}), "13.50");
  EXPECT_EQ(entry::uncountedwhy({"12.50", "1", ""}), "");
  EXPECT_EQ(entry::plaintotal({"1 200", "1", ""}), entry::kNoTotal);
  // The reason names the field in front and has neither the leading "Error: " nor the closing full
  // stop that the refusals of the dialog carry for the same text.
  EXPECT_EQ(entry::uncountedwhy({"1 200", "1", ""}),
            "Item Amount: \"1 200\" is not taken: 1200 is written without blanks");
  EXPECT_EQ(entry::uncountedwhy({"12", "1", "0,50"}), "Tax#2: \"0,50\" is not taken: 0.50 is written with a point");
  // Extracting the taxes with a refused tax left standing marks no mismatch.
  EXPECT_EQ(entry::calcthetaxes(entry::kTax1Only, {"107", "", "x1"}, 0.07, 0, true).total, entry::kNoTotal);
}

// A tax button needs its own rate to be other than zero, and the button for all taxes needs both
// rates. An earlier calculation, or enabling turned off, switches off all three whatever the rates
// are.
TEST(TaxButtons, EnabledByRatesFocusAndEarlierCalculation) {
  struct Case {
    // True once the taxes have been calculated. Extracting a second time would take the taxes out
    // of an amount that is already net.
    bool did;
    double r1, r2;
    bool enable;
    entry::TaxButtonStates want;
  };
  for (const auto& c : {Case{false, 0.05, 0.07, true, {true, true, true}},
                        Case{false, 0.05, 0, true, {false, true, false}},
                        Case{false, 0, 0.07, true, {false, false, true}},
                        Case{false, 0, 0, true, {false, false, false}},
                        Case{false, 0.05, 0.07, false, {false, false, false}},
                        Case{true, 0.05, 0.07, true, {false, false, false}}}) {
    auto s = entry::taxbuttonstates(c.did, c.r1, c.r2, c.enable);
    EXPECT_EQ(s.all, c.want.all);
    EXPECT_EQ(s.tax1, c.want.tax1);
    EXPECT_EQ(s.tax2, c.want.tax2);
  }
}

// ---- The checks of the entry dialog -----------------------------------------

TEST_F(EntryLogicTest, EntryChecksRunInTheirOrderWithTheirMessages) {
  using F = entry::EntryField;
  // Must be set before the checks run, as the highest valid day follows from the month shown: 30
  // passes here and 31 is refused.
  CXM::period = 4;  // April 2021: 30 days
  // Sits on the limit of several checks at once: the last day of the month, 50 characters of
  // comment, 10 of payment type, and the largest figure of either sign. One step more in a single
  // field, such as 51 characters, then trips just that check.
  const entry::EntryInput good{30, std::string(50, 'c'), std::string(10, 'p'), 16,
                               {"999999.99", "-999999.99", ""}};
  EXPECT_FALSE(entry::checkitemvalidity(good));

  struct Case {
    const char* name;
    // Changes the good input in place to bring in the fault. The lambdas capture nothing, which is
    // what lets them convert to this plain function pointer.
    void (*spoil)(entry::EntryInput&);
    F field;
    const char* message;
    // Whether the dialog is to select the text of the field it returns to. In these cases that
    // holds for all refusals but the overlong comment and the overlong payment type.
    bool select;
  };
  // Rows with two faults pin the order: a bad day is reported although the amount is bad too. The
  // rows that set only daytext leave day at 30, which shows that the typed text is judged itself
  // and a valid number beside it does not rescue it.
  const Case cases[] = {
      {"day 31", [](auto& in) { in.day = 31; }, F::Day,
       "Error: Please re-enter a valid DAY within the current month.", true},
      {"day 0 and a bad amount", [](auto& in) { in.day = 0; in.money.amount = "1000000"; }, F::Day,
       "Error: Please re-enter a valid DAY within the current month.", true},
      // A day the reader refuses says why in its words, before any other check.
      {"day typed 1 2", [](auto& in) { in.daytext = "1 2"; in.day = 0; in.money.amount = "45,00"; }, F::Day,
       "Error: \"1 2\" is not taken: digits only.", true},
      {"day typed 1.5", [](auto& in) { in.daytext = "1.5"; }, F::Day,
       "Error: \"1.5\" is not taken: it holds a point; digits only.", true},
      {"day typed 1x3", [](auto& in) { in.daytext = "1x3"; }, F::Day,
       "Error: \"1x3\" is not taken: digits only.", true},
      {"comment 51", [](auto& in) { in.comment = std::string(51, 'c'); }, F::Comment,
       "Error: The Comment/Description entry is too long. Please fix.", false},
      {"payment type 11", [](auto& in) { in.checknum = std::string(11, 'p'); }, F::CheckNum,
       "Error: The Check# entry is too long. Please fix.", false},
      {"subtotal line", [](auto& in) { in.account = 51; }, F::Account,
       "Error: That Account# is not a valid expense or income account. Please fix.", true},
      {"account 0", [](auto& in) { in.account = 0; }, F::Account,
       "Error: That Account# is not a valid expense or income account. Please fix.", true},
      {"unnamed account", [](auto& in) { in.account = 27; }, F::Account,
       "Error: That Account# is not yet in use. See the Accounts Dialog to customize the list of "
       "accounts.",
       true},
      {"amount", [](auto& in) { in.money.amount = "1000000"; }, F::Amount,
       "Error: The entered number is out-of-range. Please fix.", true},
      {"tax 1", [](auto& in) { in.money.tax1 = "-1000000"; }, F::Tax1,
       "Error: The entered number is out-of-range. Please fix.", true},
      {"tax 2", [](auto& in) { in.money.tax2 = "99999999999999"; }, F::Tax2,
       "Error: The entered number is out-of-range. Please fix.", true},
      // A tax typed as its rate is told how a tax is worked out; the amount
      // is told what it takes.
      {"tax 1 typed as its rate", [](auto& in) { in.money.tax1 = "19 %"; }, F::Tax1,
       "Error: \"19 %\" is not taken: a tax is an amount, worked out from the Item Amount at the tax's rate by "
       "the Tax#1 and Tax#2 buttons (the rates are set in Utility > Company Name and Tax Information...).",
       true},
      {"amount typed as a rate", [](auto& in) { in.money.amount = "19%"; }, F::Amount,
       "Error: \"19%\" is not taken: digits, one point and two decimals, a minus only in front.", true},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that the fault of one row cannot hide or cause the refusal of
    // the next.
    entry::EntryInput in = good;
    c.spoil(in);
    auto refusal = entry::checkitemvalidity(in);
    // The result is an optional that is empty when the entry may be saved, so it must hold a
    // refusal before the lines below read it.
    ASSERT_TRUE(refusal) << c.name;
    EXPECT_EQ(refusal->field, c.field) << c.name;
    EXPECT_EQ(refusal->message, c.message) << c.name;
    EXPECT_EQ(refusal->select, c.select) << c.name;
  }
}

TEST_F(EntryLogicTest, CommentLengthCountsCharactersNotBytes) {
  entry::EntryInput in{1, "", "", 16, {}};
  // Each é takes two bytes in UTF-8, so the comment has 100 bytes but 50 characters, exactly the
  // limit. A check on size() would refuse it.
  for (int i = 0; i < 50; ++i) in.comment += "\xc3\xa9";  // 50 times é
  EXPECT_FALSE(entry::checkitemvalidity(in));
  // Account 27 is refused as not yet in use in the test above; giving it a name is all it takes to
  // make it valid.
  CXM::mydf.setacctnames(27, "Gifts");
  in.account = 27;
  EXPECT_FALSE(entry::checkitemvalidity(in)) << "a named account saves";
}

// ---- Posting an entry -------------------------------------------------------

TEST_F(EntryLogicTest, NewEntryGoesIntoTheFirstFreeSlotAndIsSaved) {
  // Gives the document a file to be saved to. Without one, posting still changes the record but
  // reports PostedNotSaved, as the test of a modified entry shows.
  std::string file = givefile();
  addentry(1, {.day = 3, .account = 16, .amount = 100});
  entry::EntryInput in{7, "Caf\xc3\xa9", "VISA", 70, {"12.13", "0.5", ""}};
  // The arguments after the input are: modify or new, the row to modify (of no use for a new
  // entry), and whether the amount includes its taxes, which is kept in the document.
  ASSERT_EQ(entry::postentry(in, false, 0, true), entry::PostOutcome::Posted);

  EXPECT_EQ(CXM::numentries, 2);
  auto e = entry(1, 1);
  EXPECT_EQ(e.theday(), 7);
  EXPECT_EQ(e.thetype(), 2) << "an income account";
  EXPECT_EQ(e.thecomment(), "Caf\x8e") << "stored as Mac Roman";
  EXPECT_EQ(e.checknum(), "VISA");
  EXPECT_EQ(e.theaccount(), 70);
  // Amounts are stored as whole cents: "12.13" becomes 1213, "0.5" becomes 50 because a single
  // decimal means tenths, and an empty tax becomes 0.
  EXPECT_EQ(e.theamount(), 1213);
  EXPECT_EQ(e.thetax1amount(), 50);
  EXPECT_EQ(e.thetax2amount(), 0);
  EXPECT_TRUE(CXM::mydf.taxincluded());
  EXPECT_EQ(CXM::lastsavedday, 7);
  EXPECT_EQ(CXM::mydf.numoldentries(), 1);
  EXPECT_EQ(CXM::mydf.oldentries(0).theaccount(), 70);
  EXPECT_EQ(platform.monthly.selected, 1) << "the new entry is selected";
  EXPECT_EQ(total(1, 70), 1213) << "the month is recomputed";
  EXPECT_TRUE(std::filesystem::exists(file)) << "and saved";
}

// The core takes a text on one line without control characters, whatever
// reached it past the fields' own rule; the remembered entry with it.
TEST_F(EntryLogicTest, TheTextsAreStoredOnOneLineWithoutControlCharacters) {
  givefile();
  // A line or paragraph break and a tab each become one blank, with the pair \r\n counting as a
  // single break; other control characters (\x01, \x7f) vanish without leaving a blank. That is
  // why the stored comment ends in one blank.
  entry::EntryInput in{7, "Lunch\u2028with\x01 client\r\n", "VI\tSA\x7f", 16, {"1", "", ""}};
  ASSERT_EQ(entry::postentry(in, false, 0, false), entry::PostOutcome::Posted);
  EXPECT_EQ(entry(1, 0).thecomment(), "Lunch with client ");
  EXPECT_EQ(entry(1, 0).checknum(), "VI SA");
  EXPECT_EQ(CXM::mydf.oldentries(0).thecomment(), "Lunch with client ");
}

TEST_F(EntryLogicTest, ModifiedEntryKeepsItsPlaceAndCheckMark) {
  addentry(1, {.day = 3, .account = 16, .amount = 100, .checked = true});
  addentry(1, {.day = 9, .account = 12, .amount = 200});
  entry::EntryInput in{4, "Pens", "", 16, {"2", "", ""}};
  // The document has no file here: the entry is posted but cannot be saved.
  ASSERT_EQ(entry::postentry(in, true, 0, false), entry::PostOutcome::PostedNotSaved);
  // The entry is overwritten in its slot, not added, so the count stays at 2 and the second entry
  // is left alone. The input sets no check mark, so the mark tested below has to survive from the
  // old entry.
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(entry(1, 0).theamount(), 200);
  EXPECT_EQ(entry(1, 0).thetype(), 1);
  EXPECT_TRUE(entry(1, 0).thecheckmark());
  EXPECT_EQ(entry(1, 1).theamount(), 200);
  EXPECT_EQ(platform.monthly.selected, 0);
  EXPECT_FALSE(CXM::mydf.taxincluded()) << "stored on a modify too";
}

TEST_F(EntryLogicTest, DialogOpensForANewEntryOrASelectedOneToModify) {
  addentry(1, {});
  struct Case {
    bool modify;
    int selected;
    bool opens;
  };
  // A new entry ignores the selection; modifying needs a selected row.
  for (auto [modify, selected, opens] :
       {Case{false, -1, true}, Case{true, -1, false}, Case{true, 0, true}}) {
    platform.monthly.rows.assign(1, {});
    platform.monthly.selected = selected;
    EXPECT_EQ(entry::canopenentrydialog(modify), opens) << modify << " " << selected;
  }
  // The list still has its row, but row 0 is no longer below the count, so a selection alone is
  // not enough to open the dialog.
  CXM::numentries = 0;  // the selected row is no entry of the month
  platform.monthly.selected = 0;
  EXPECT_FALSE(entry::canopenentrydialog(true));
}

TEST_F(EntryLogicTest, ModifyWithoutAnEntryOfTheMonthWritesNothing) {
  addentry(1, {.day = 3, .amount = 100});
  addentry(2, {.day = 5, .amount = 500});
  CXM::period = 2;
  CXM::numentries = 1;
  // The whole record as one string: comparing it afterwards catches a write anywhere, in the other
  // month as well as in this one.
  auto before = CXM::mydf.StringValue();
  entry::EntryInput in{4, "X", "", 16, {"2", "", ""}};
  // With one entry in the month only row 0 can be modified. -1 lies before it, 1 is the first row
  // past it, and 1000 lies past the last slot a month can have.
  for (int64_t moditem : {-1, 1, 1000})
    EXPECT_EQ(entry::postentry(in, true, moditem, false), entry::PostOutcome::NoEntryToModify);
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
}

TEST_F(EntryLogicTest, FullMonthTakesNoNewEntry) {
  // Only the count is raised; no slots are filled. 1000 is the most a month holds, so the refusal
  // must come from the count, before anything is written.
  CXM::numentries = 1000;
  auto before = CXM::mydf.StringValue();
  entry::EntryInput in{4, "X", "", 16, {"2", "", ""}};
  EXPECT_EQ(entry::postentry(in, false, 0, false), entry::PostOutcome::MonthFull);
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  EXPECT_EQ(CXM::numentries, 1000);
}

// The new entry has the lowest day, so the sort by date must bring it from the end of the month to
// row 0, ahead of days 20 and 25.
TEST_F(EntryLogicTest, SavedEntryIsSortedByThePreference) {
  addentry(1, {.day = 20});
  addentry(1, {.day = 25});
  CXM::ps.setsortnewitemsby(1);  // by date
  entry::EntryInput in{2, "", "", 16, {"1", "", ""}};
  entry::postentry(in, false, 0, false);
  EXPECT_EQ(entry(1, 0).theday(), 2);
  EXPECT_EQ(platform.monthly.selected, -1) << "a sort leaves no row selected";
}

// ---- The split payment ------------------------------------------------------

entry::SplitItems items(std::initializer_list<entry::SplitItem> list) {
  // Places that are not listed stay empty, and an empty {} in the list keeps its place, so item
  // numbers match positions on the form. The texts of an item are its comment, account and amount,
  // in that order. The list must not hold more than the form's four items, as nothing here checks
  // the index.
  entry::SplitItems out;
  int n = 0;
  for (const auto& item : list) out[size_t(n++)] = item;
  return out;
}

TEST_F(EntryLogicTest, SplitChecksRunInTheirOrderWithTheirMessages) {
  using F = entry::SplitField;
  CXM::period = 4;  // April 2021
  struct Case {
    const char* name;
    const char* day;
    entry::SplitItems items;
    F field;
    // Counts from 1 as on the form, empty items included; 0 goes with a refusal that concerns no
    // item, such as a bad day.
    int item;
    const char* message;
    // The two flags tell the dialog what comes before the message. In this table focusfirst is set
    // only for an item whose account is no valid named one, and beepfirst never; a split that does
    // not fit the month sets beepfirst.
    bool focusfirst, beepfirst;
  };
  const char* kItemMessage =
      "Error: This Account# does not correspond with an existing named Expense or Income account.";
  // Accounts 5 and -5 get the answer given when no account is entered at all, while 5 and -1 get
  // as far as the check of the single item and are refused at item 3. A mix of expense and income
  // is reported at item 1 even when that item is empty and the mix lies in items 2 and 3.
  const Case cases[] = {
      {"empty day", "", items({{"", "5", "1"}}), F::Day, 0,
       "Error: Please re-enter a valid DAY within the current month.", false, false},
      {"day 31 of April", "31", items({{"", "5", "1"}}), F::Day, 0,
       "Error: Please re-enter a valid DAY within the current month.", false, false},
      {"day typed 1 5", "1 5", items({{"", "5", "1"}}), F::Day, 0,
       "Error: \"1 5\" is not taken: digits only.", false, false},
      {"no account", "3", items({{"", "", "1"}, {"", "0", "2"}}), F::Account, 1,
       "Error: Please enter a valid account number for each desired item", false, false},
      {"accounts cancel out", "3", items({{"", "5", "1"}, {"", "-5", "2"}}), F::Account, 1,
       "Error: Please enter a valid account number for each desired item", false, false},
      {"item 3 on a subtotal", "3", items({{"", "5", "1"}, {}, {"", "51", "1"}}), F::Account, 3,
       kItemMessage, true, false},
      {"item 3 negative", "3", items({{"", "5", "1"}, {}, {"", "-1", "1"}}), F::Account, 3,
       kItemMessage, true, false},
      {"item 2 unnamed", "3", items({{"", "5", "1"}, {"", "30", "1"}}), F::Account, 2,
       "Error: This Account# does not correspond with an existing  named Expense or Income "
       "account.",
       true, false},
      {"expense with income", "3", items({{}, {"", "5", "1"}, {"", "70", "1"}}), F::Account, 1,
       "Error: You cannot include both an Expense Item and an Income Item in the same Split "
       "Transaction. Items in a Split Transaction must either be All Expense Items or All Income "
       "Items.",
       false, false},
      {"amount without account", "3", items({{"", "5", "1"}, {"", "", "12.50"}}), F::Account, 2,
       "Error: Any item with a non-zero Amount  must have an associated Account Number.", false,
       false},
      // A figure the reader refuses says why in its words, never "out-of-range".
      {"amount of seven digits", "3", items({{"", "5", "1"}, {"", "12", "-1000000"}}), F::Amount, 2,
       "Error: \"-1000000\" is not taken: up to six digits, one point and two decimals, a minus only in front.",
       false, false},
      {"amount of three decimals", "3", items({{"", "5", "1"}, {"", "12", "45.001"}}), F::Amount, 2,
       "Error: \"45.001\" is not taken: its point may be a thousands mark; 45001.00 is written without the point, "
       "45.00 with two decimals.",
       false, false},
      {"amount grouped with blanks", "3", items({{"", "5", "1 200.50"}}), F::Amount, 1,
       "Error: \"1 200.50\" is not taken: 1200.50 is written without blanks.", false, false},
  };
  for (const Case& c : cases) {
    auto refusal = entry::checksplit(c.day, c.items);
    ASSERT_TRUE(refusal) << c.name;
    EXPECT_EQ(refusal->field, c.field) << c.name;
    EXPECT_EQ(refusal->item, c.item) << c.name;
    EXPECT_EQ(refusal->message, c.message) << c.name;
    EXPECT_EQ(refusal->focusfirst, c.focusfirst) << c.name;
    EXPECT_EQ(refusal->beepfirst, c.beepfirst) << c.name;
  }
  // A lone point reads as zero just like "0.00", and 999999.99 is the largest amount an item can
  // take.
  EXPECT_FALSE(entry::checksplit("30", items({{"", "5", "999999.99"}, {"", "", "."}, {"", "", "0.00"}})))
      << "zero amounts need no account";
}

TEST_F(EntryLogicTest, SplitMustFitTheMonth) {
  CXM::numentries = 998;
  // Three items have an account, and the third counts although its amount is empty: 998 + 3 = 1001
  // passes the limit of 1000.
  auto three = items({{"", "5", "1"}, {"", "12", "1"}, {"", "16", ""}});
  auto refusal = entry::checksplit("3", three);
  ASSERT_TRUE(refusal);
  // The fault lies in no single field, so the dialog is given none to return to.
  EXPECT_EQ(refusal->field, entry::SplitField::None);
  EXPECT_TRUE(refusal->beepfirst);
  EXPECT_EQ(refusal->message,
            "Error: Adding this Split Transaction would exceed the number of allowable Entries per "
            "Month. This Split Transaction cannot be saved as is.");
  // With two accounts the month is filled exactly, 998 + 2 = 1000, which is allowed. The empty
  // item between them takes no slot.
  EXPECT_FALSE(entry::checksplit("3", items({{"", "5", "1"}, {}, {"", "16", ""}})));
}

TEST_F(EntryLogicTest, SplitPostsOneEntryPerItemWithAnAccount) {
  std::string file = givefile();
  addentry(1, {.day = 2, .account = 16, .amount = 700});
  // An item is posted for its account, not for its amount: the second and fourth items become
  // entries, the fourth with amount 0, and the two without an account are skipped.
  auto split = items({{}, {"Shop: pens", "16", "12.50"}, {"", "", ""}, {"Shop: lamp", "16", ""}});
  const entry::SplitPosted posted = entry::postsplit("12", "VISA", split);
  EXPECT_EQ(posted.posted, 2);
  EXPECT_EQ(posted.saved, CXM::Result::Done);

  EXPECT_EQ(CXM::numentries, 3);
  // Slot 0 holds the entry added above, so the posted items follow in slots 1 and 2 in the order
  // of the form, with no gap for the skipped ones.
  for (auto [i, comment, amount] : {std::tuple{1, "Shop: pens", 1250}, std::tuple{2, "Shop: lamp", 0}}) {
    auto e = entry(1, i);
    EXPECT_EQ(e.theday(), 12);
    EXPECT_EQ(e.thetype(), 1);
    EXPECT_EQ(e.theaccount(), 16);
    EXPECT_EQ(e.thecomment(), comment);
    EXPECT_EQ(e.checknum(), "VISA");
    EXPECT_EQ(e.theamount(), amount);
    EXPECT_EQ(e.thetax1amount(), 0);
    EXPECT_FALSE(e.thecheckmark());
  }
  // The month's total is worked out anew with the split in it: 700 + 1250 + 0 = 1950 cents.
  EXPECT_EQ(total(1, 16), 1950);
  EXPECT_EQ(CXM::lastsavedday, 12);
  EXPECT_EQ(platform.monthly.selected, 2) << "the last posted entry";
  EXPECT_EQ(CXM::mydf.numoldentries(), 0) << "a split remembers no comment";
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(EntryLogicTest, IncomeSplitEntriesAreIncome) {
  // No file to write: both entries are posted, the save is reported failed.
  const entry::SplitPosted posted = entry::postsplit("1", "", items({{"a", "70", "1"}, {"b", "81", "2"}}));
  // The count tells what went into the record and says nothing about the file, so a caller has to
  // look at both members of the result.
  EXPECT_EQ(posted.posted, 2);
  EXPECT_EQ(posted.saved, CXM::Result::Failed);
  EXPECT_EQ(entry(1, 0).thetype(), 2);
  EXPECT_EQ(entry(1, 1).thetype(), 2);
}

TEST(SplitTotal, AddsTheFourAmounts) {
  // An empty amount and a bare "-." both count as zero, leaving 12.5 + 3.
  EXPECT_EQ(entry::splittotal(items({{"", "", "12.5"}, {"", "", ""}, {"", "", "-."}, {"", "", "3"}})),
            "15.50");
  // The sum is not held to the limit of a single amount: four times 999999.99 is shown in full.
  EXPECT_EQ(entry::splittotal(items({{"", "", "999999.99"}, {"", "", "999999.99"},
                                     {"", "", "999999.99"}, {"", "", "999999.99"}})),
            "3999999.96");
  // An item the reader refuses (seven digits are too many for an item) is no 0.
  const auto refused = items({{"", "", "12.5"}, {"", "", "1234567"}, {"", "", ""}, {"", "", ""}});
  EXPECT_EQ(entry::splittotal(refused), entry::kNoTotal);
  // rfind with position 0 tests only how the text begins: the item and its refused figure are
  // pinned, the rest of the reason is left open.
  EXPECT_EQ(entry::splituncountedwhy(refused).rfind("Item#2: \"1234567\" is not taken: ", 0), 0u);
}

// ---- Completion from remembered entries -------------------------------------

class AutoFillTest : public EntryLogicTest {
 protected:
  // The order matters: a search for "coffee" in any case meets the entry on account 51 first, then
  // the one on account 8, then the one on 12. Different values in each show which of them was
  // used.
  void SetUp() override {
    EntryLogicTest::SetUp();
    remember("Rent", 19, 70000, "CHECK", 0, 0);
    remember("coffee", 51, 1, "", 0, 0);  // not an entry account: passed over
    remember("Coffee", 8, -1250, "CASH", 63, 88);
    remember("COFFEE", 12, 999, "VISA", 0, 0);
  }
  static void remember(const char* comment, int64_t account, int64_t amount, const char* pay,
                       int64_t tax1, int64_t tax2) {
    // The next free place is the current count. The entry is filled there first and the count
    // raised last, which makes it part of the remembered list. Amounts and taxes are in cents.
    int64_t i = CXM::mydf.numoldentries();
    auto e = CXM::mydf.oldentries(i);
    e.setthecomment(comment);
    e.settheaccount(account);
    e.settheamount(amount);
    e.setchecknum(pay);
    e.setthetax1amount(tax1);
    e.setthetax2amount(tax2);
    CXM::mydf.setnumoldentries(i + 1);
  }
  // Sets all four switches at once, so no choice from an earlier case carries over into the next.
  static void settings(bool pay, bool account, bool amount, bool taxes) {
    CXM::mydf.setautoinsertpaymenttype(pay);
    CXM::mydf.setautoinsertaccount(account);
    CXM::mydf.setautoinsertamount(amount);
    CXM::mydf.setautoinserttaxes(taxes);
  }
};

TEST_F(AutoFillTest, FillsEachPartOnlyByItsSetting) {
  struct Case {
    bool pay, account, amount, taxes;
  };
  for (const Case& c : {Case{true, false, false, false}, Case{false, true, false, false},
                        Case{false, false, true, false}, Case{false, false, false, true},
                        Case{true, true, true, true}}) {
    settings(c.pay, c.account, c.amount, c.taxes);
    // Matching ignores case and takes the first entry with a usable account, so "Coffee" on
    // account 8 wins over the later "COFFEE" on 12. Its cents come back as field text: -1250 as
    // "-12.50" and 63 as "0.63".
    auto fill = entry::autofillfor("cOFFee");
    ASSERT_TRUE(fill);
    // A part that is switched off comes back as nullopt, not as an empty string, so the dialog can
    // tell "leave this field alone" from "clear it".
    EXPECT_EQ(fill->checknum, c.pay ? std::optional<std::string>("CASH") : std::nullopt);
    EXPECT_EQ(fill->account, c.account ? std::optional<std::string>("8") : std::nullopt);
    EXPECT_EQ(fill->accountname, c.account ? std::optional<std::string>("Entertainment") : std::nullopt);
    EXPECT_EQ(fill->amount, c.amount ? std::optional<std::string>("-12.50") : std::nullopt);
    EXPECT_EQ(fill->tax1, c.taxes ? std::optional<std::string>("0.63") : std::nullopt);
    EXPECT_EQ(fill->tax2, c.taxes ? std::optional<std::string>("0.88") : std::nullopt);
  }
}

TEST_F(AutoFillTest, NothingWithoutSettingCommentOrMatch) {
  // "Rent" is remembered, so with all switches off it is the settings alone that prevent a
  // completion.
  settings(false, false, false, false);
  EXPECT_FALSE(entry::autofillfor("Rent"));
  settings(true, true, true, true);
  EXPECT_FALSE(entry::autofillfor(""));
  // Apart from case the whole text must agree: one blank more or one letter less is no match.
  EXPECT_FALSE(entry::autofillfor("Rent "));
  EXPECT_FALSE(entry::autofillfor("Ren"));
  // The texts still stand in their places; the count alone decides that nothing is remembered.
  CXM::mydf.setnumoldentries(0);
  EXPECT_FALSE(entry::autofillfor("Rent"));
}

TEST_F(AutoFillTest, DamagedCountReadsNoFurtherThanTheList) {
  settings(true, true, true, true);
  // The list has 100 places, so a count of 5000 is cut to that. The places within it are still
  // searched, which is why "Rent" is found, and the menu gets 100 texts, including those beyond
  // the four written here.
  CXM::mydf.setnumoldentries(5000);
  EXPECT_TRUE(entry::autofillfor("Rent"));
  EXPECT_FALSE(entry::autofillfor("Nothing here"));
  EXPECT_EQ(entry::sortedrememberedcomments().size(), 100u);
}

TEST_F(AutoFillTest, MenusListTheRememberedTextsInOrder) {
  // Sorted without regard to case, with capitals first among texts that are otherwise equal. A
  // plain byte order would put "Rent" before "coffee". The entry on account 51 is listed too,
  // although completion passes it over.
  EXPECT_EQ(entry::sortedrememberedcomments(),
            (std::vector<std::string>{"COFFEE", "Coffee", "coffee", "Rent"}));
  EXPECT_EQ(entry::sortedrememberedpaymenttypes().size(), 21u) << "a new document's defaults";
}

}  // namespace

namespace {

// ---- The month banner -------------------------------------------------------

class MonthBannerTest : public fixtures::LedgerTest {};

TEST_F(MonthBannerTest, ShowsTheMonthOnItsColourInABlackFrame) {
  CXM::period = 3;
  // The colours count months from 0 while the period counts from 1, so index 2 belongs to period
  // 3.
  CXM::mydf.setmonthcolors(2, 0xFFFFFF);
  fakes::RecordingGraphics g;
  g.surfaceWidth = 213;
  g.surfaceHeight = 32;
  entry::drawmonthbanner(g, 213, 32);
  // The fill is inset by one point on each side, 213 - 2 by 32 - 2, which leaves the frame
  // visible. The fake takes a character as 0.6 of the font size wide: "March 2021" is 10 * 24 *
  // 0.6 = 144 wide, and (213 - 144) / 2 = 34.5 centres it.
  EXPECT_EQ(g.calls, (std::vector<std::string>{"color 000000", "drawRect 0,0,213,32",
                                               "color FFFFFF", "fillRect 1,1,211,30",
                                               "color 000000", "font System", "size 24", "bold on",
                                               "text 34.5,24|March 2021"}));
}

TEST_F(MonthBannerTest, ALongMonthNameShrinksToFitItsFrame) {
  // The start month is held twice, from 0 in the record and from 1 in gfystartmonth, and the two
  // must agree: 8 and 9 both mean September.
  CXM::mydf.setfiscalstartmonth(8);  // fiscal month 1 is September
  CXM::gfystartmonth = 9;
  CXM::period = 1;
  // Checks the set-up before the drawing: with a shorter month name the text would need less
  // shrinking and the size expected below would not follow.
  ASSERT_EQ(CXM::getdstr(1).substr(0, 9), "September");
  fakes::RecordingGraphics g;
  g.surfaceWidth = 150;
  g.surfaceHeight = 32;
  entry::drawmonthbanner(g, 150, 32);
  // 14 characters at 0.6 of the size each fit in 150 - 8 points at 16 points.
  ASSERT_GE(g.calls.size(), 2u);
  // At size 17 the text would be 142.8 wide, just over the 142 available; at 16 it is 134.4. The
  // size that counts is the one set last before the text is drawn.
  EXPECT_EQ(g.calls[g.calls.size() - 2], "size 16");
  const std::string& text = g.calls.back();
  ASSERT_EQ(text.rfind("text ", 0), 0u);
  // Skips the five characters of "text "; stod then stops at the comma after the x position.
  const double x = std::stod(text.substr(5));
  EXPECT_GE(x, 4);
  EXPECT_LE(x + 14 * 16 * 0.6, 146);
}

// Without an open document the function returns before its first drawing call, so not even the
// frame appears.
TEST_F(MonthBannerTest, StaysEmptyWithoutADocument) {
  CXM::docflag = 0;
  fakes::RecordingGraphics g;
  entry::drawmonthbanner(g, 213, 32);
  EXPECT_TRUE(g.calls.empty());
}

}  // namespace
