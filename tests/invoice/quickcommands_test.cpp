// The amount check and "Add", the print text helpers, "T", "#" and the
// handy shortcuts.
#include "invoice/quickcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/fieldkinds.h"
#include "invoice/printtext.h"
#include "invoice/templates.h"
#include "support/graphics_fake.h"
#include "support/ledger_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using namespace invoice;

// The amount check tells of a refusal in a message box.
class AmountCheck : public fixtures::ModuleTest {};

TEST_F(AmountCheck, BoundsIncludedAndEachAmountRoundedToCents) {
  const char* const range = kOutOfRangeMessage;
  // Any other form is refused in the reader's words, naming the text as typed.
  const char* const comma = "reader";
  const char* const form = comma;
  struct Case {
    const char* text;
    int64_t pennies;               // 0 when refused
    const char* refusal = nullptr;  // the message of a refusal
  };
  const std::vector<Case> cases = {
      {"", 0},        {"letters", 0},           {"999999.99", 99999999}, {"-999999.99", -99999999},
      {"0.005", 1},   {"-0.005", -1},           {"0.125", 13},           {"-0.125", -13},
      {"1.0051", 101}, {"  7 ", 700},            {"+5", 500},             {"-", 0},
      {"999999.991", 0, range}, {"-999999.991", 0, range}, {"1000000", 0, range}, {"-1000000", 0, range},
      // The thousands separators the program itself writes count.
      {"1,000.00", 100000}, {"1,234.56", 123456}, {"-1,000.50", -100050}, {"12,345", 1234500},
      {"999,999.99", 99999999}, {"1,000,000.00", 0, range}, {"-1,000,000", 0, range},
      // Any other comma is refused: read as a separator it would make the
      // amount ten, a hundred or a thousand times too large.
      {"12,5", 0, comma}, {"0,50", 0, comma}, {"1.000,00", 0, comma}, {"1,00,000", 0, comma},
      {",5", 0, comma},   {"1,,000", 0, comma}, {"-12,50", 0, comma},  {"0,500", 0, comma},
      {"1,000,00", 0, comma},
      // Other people's forms are refused whole rather than cut to the
      // number they begin with (or counted 0).
      {"12.5abc", 0, form}, {"$12.50", 0, form}, {"1 000.00", 0, form}, {"1\u202f000.00", 0, form},
      {"\u221212.50", 0, form}, {"(12.50)", 0, form}, {"USD 12.50", 0, form}, {"1e3", 0, form},
      {"1e308", 0, form}, {"1,000-", 0, form},
      // A point where a thousands mark would stand is told, never read as 1.20.
      {"1.200", 0, form}, {"-12.500", 0, form}, {"2.500,00", 0, form},
  };
  for (const Case& c : cases) {
    platform.dialogs.messages.clear();
    int64_t pennies = 4242;
    EXPECT_EQ(isinvoicetotallineok(c.text, pennies), c.refusal == nullptr) << c.text;
    EXPECT_EQ(pennies, c.pennies) << c.text;
    if (c.refusal == comma) {
      ASSERT_EQ(platform.dialogs.messages.size(), 1u) << c.text;
      // Named with every blank shown as a plain one.
      std::string shown = c.text;
      if (const size_t narrow = shown.find("\u202f"); narrow != std::string::npos) shown.replace(narrow, 3, " ");
      EXPECT_EQ(platform.dialogs.messages[0].rfind("Error: \"" + shown + "\" is not taken: ", 0), 0u)
          << platform.dialogs.messages[0];
    } else {
      EXPECT_EQ(platform.dialogs.messages, c.refusal ? Strings{c.refusal} : Strings{}) << c.text;
    }
  }
}

// Where the user's locale writes its decimals with a comma, a comma before
// three digits may be one: told in the reader's words, never read as either
// figure; a comma that can only group is read as elsewhere.
TEST_F(AmountCheck, ALineIsReadAsTheUsersLocaleReadsItOrRefused) {
  struct PointAgain {
    ~PointAgain() { CXM::setdecimalmark("."); }
  } again;
  CXM::setdecimalmark(",");
  int64_t pennies = 4242;
  EXPECT_FALSE(isinvoicetotallineok("1,234", pennies));
  EXPECT_EQ(pennies, 0);
  EXPECT_EQ(platform.dialogs.messages,
            Strings{"Error: \"1,234\" is not taken: its comma may be a decimal mark; 1234.00 is written without the "
                    "comma, 1.23 with two decimals."});
  platform.dialogs.messages.clear();
  EXPECT_TRUE(isinvoicetotallineok("1,234.50", pennies));
  EXPECT_EQ(pennies, 123450);
  CXM::setdecimalmark(".");
  EXPECT_TRUE(isinvoicetotallineok("1,234", pennies));
  EXPECT_EQ(pennies, 123400);
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(AmountCheck, AddSumsRoundedLinesOrStopsAtTheFirstRefusal) {
  struct Case {
    std::vector<std::pair<int, const char*>> amounts;  // row, text; the rest empty
    std::optional<std::string> total;
    int refused;
    size_t messages;
  };
  const std::vector<Case> cases = {
      {{}, "0.00", -1, 0},
      {{{0, "0.125"}, {1, "0.125"}, {2, "0.125"}}, "0.39", -1, 0},
      {{{0, "10"}, {2, "-2.5"}}, "7.50", -1, 0},
      {{{0, "0.005"}, {1, "1.0049"}}, "1.01", -1, 0},
      {{{0, "-3.5"}}, "-3.50", -1, 0},
      {{{0, "1,000.00"}, {5, "2.5"}, {12, "-0.25"}}, "1002.25", -1, 0},
      {{{0, "1,000.00"}, {4, "12,5"}, {6, "1000000"}}, std::nullopt, 4, 1},  // row 6 never read
      {{{0, "10"}, {1, "1000000"}}, std::nullopt, 1, 1},
      {{{3, "2000000"}, {8, "-2000000"}}, std::nullopt, 3, 1},  // row 8 never read
  };
  for (const Case& c : cases) {
    InvoiceForm form;
    for (auto [row, text] : c.amounts) form[AmountText(row)] = text;
    platform.dialogs.messages.clear();
    const AddResult r = addamounts(form);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(r.refusedrow, c.refused);
    EXPECT_EQ(platform.dialogs.messages.size(), c.messages);
  }
  InvoiceForm full;
  for (int i = 0; i < kFormLines; ++i) full[AmountText(i)] = "999999.99";
  EXPECT_EQ(addamounts(full).total, "12999999.87");
}

// With a blank document open.
class QuickCommands : public fixtures::LedgerTest {};

TEST_F(QuickCommands, TodayAndNextNumber) {
  const platform::DateTime now{2024, 3, 5, 9, 5, 3};
  // Past the largest number recorded, none is offered: it could not be
  // recorded, and would be offered again for every invoice.
  for (auto [last, text] : std::vector<std::pair<int32_t, std::optional<std::string>>>{
           {0, "1"}, {41, "42"}, {2147483646, "2147483647"}, {2147483647, std::nullopt}, {-5, "-4"}}) {
    CXM::mydf.setlastinvoicenumber(last);
    EXPECT_EQ(nextinvoicenumber(CXM::mydf, now, false), text);
    EXPECT_EQ(nextinvoicenumber(CXM::mydf, now, false), text);  // nothing is stored
  }
  // The number offered below the largest is recorded when the invoice is
  // kept, and is never offered again.
  CXM::mydf.setlastinvoicenumber(2147483646);
  ASSERT_TRUE(recordlastinvoicenumber(CXM::mydf, *nextinvoicenumber(CXM::mydf, now, false)));
  EXPECT_EQ(CXM::mydf.lastinvoicenumber(), 2147483647);
  EXPECT_EQ(nextinvoicenumber(CXM::mydf, now, false), std::nullopt);
  EXPECT_EQ(nextinvoicenumber(CXM::mydf, now, true), "20240305090503");
  EXPECT_EQ(nextinvoicenumber(CXM::mydf, {2025, 12, 31, 23, 59, 58}, true), "20251231235958");
}

InvoiceForm filledform() {
  InvoiceForm f;
  for (int k = 0; k < kFormFieldCount; ++k) f.text[size_t(k)] = "v" + std::to_string(k);
  return f;
}

InvoiceForm applied(int row, InvoiceForm f) {
  for (const auto& [field, text] : handyshortcut(row, f)) f[field] = text;
  return f;
}

// The fields that differ between two forms.
std::vector<int> changed(const InvoiceForm& a, const InvoiceForm& b) {
  std::vector<int> out;
  for (int k = 0; k < kFormFieldCount; ++k)
    if (a.text[size_t(k)] != b.text[size_t(k)]) out.push_back(k);
  return out;
}

TEST(HandyShortcuts, KindsSetOnlyTheNumberCaptionAndTitle) {
  const InvoiceForm before = filledform();
  for (int row = 1; row <= 7; ++row) {
    const InvoiceForm after = applied(row, before);
    EXPECT_EQ(changed(before, after), (std::vector<int>{DocumentTypeText, InvoiceNumberTitleText}));
    EXPECT_EQ(after[InvoiceNumberTitleText], kDocumentKinds[size_t(row - 1)].numbercaption);
  }
  const InvoiceForm po = applied(7, before);
  EXPECT_EQ(po[InvoiceNumberTitleText], "Purch. Order#:");
  EXPECT_EQ(po[DocumentTypeText], "PURCHASE ORDER");
  EXPECT_EQ(kHandyRows[0], std::string("Click for Handy Shortcuts"));
  EXPECT_EQ(kHandyRows[8], std::string("Copy 'Bill To:' to 'Ship To:'"));
}

TEST_F(QuickCommands, HandyShortcutsCopyClearAndDefaults) {
  InvoiceForm before = filledform();
  before[BillTo3Text] = "";
  before[BillTo4Text] = "";
  const InvoiceForm copied = applied(8, before);
  EXPECT_EQ(changed(before, copied), (std::vector<int>{ShipTo1Text, ShipTo2Text, ShipTo3Text, ShipTo4Text}));
  EXPECT_EQ(copied[ShipTo1Text], before[BillTo1Text]);
  EXPECT_EQ(copied[ShipTo3Text], "");

  // Row 9 keeps the title, the nine captions and the total line's text.
  const InvoiceForm cleared = applied(9, filledform());
  for (int k = 0; k < kFormFieldCount; ++k) {
    const bool kept = k == TotalLineText || k >= DocumentTypeText;
    EXPECT_EQ(cleared.text[size_t(k)].empty(), !kept) << k;
  }

  // Row 10 touches no value; rows 9 and 10 together give a fresh template.
  const InvoiceForm defaults = applied(10, filledform());
  for (int k = 0; k < kFormFieldCount; ++k) {
    const bool caption = k == TotalLineText || k >= DocumentTypeText;
    EXPECT_EQ(defaults.text[size_t(k)] == filledform().text[size_t(k)], !caption) << k;
  }
  EXPECT_EQ(applied(10, applied(9, filledform())), formfromtemplate(CXM::mydf, 0));

  for (int row : {-1, 0, 11}) EXPECT_TRUE(handyshortcut(row, filledform()).empty()) << row;
}

}  // namespace
