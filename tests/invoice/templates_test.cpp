// The template store: save, delete, recall, the Choose menu and the last
// invoice number, checked on the record bytes.
#include "invoice/templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/textmoney.h"
#include "support/ledger_fixture.h"

namespace {

using CXM::mydf;
using Strings = std::vector<std::string>;

// Record i marked "T<i>" in its first Bill To line and reserved number.
void marktemplates(int64_t count) {
  // All 50 records are filled whatever the count is. Those past the count are marked stale, so a
  // test can tell whether a move took leftovers along.
  for (int64_t i = 0; i < 50; ++i) {
    auto r = mydf.invoices(i);
    r.setbillto1(i < count ? "T" + std::to_string(i) : "stale" + std::to_string(i));
    // The reserved number tells which record a value came from, apart from the Bill To text that
    // saving replaces.
    r.setinv_expansion1(1000 + i);
  }
  mydf.setnuminvoices(count);
}

// Reads the record itself without regard to the count, so stale records can be looked at too.
std::string mark(int64_t i) { return mydf.invoices(i).billto1(); }

invoice::InvoiceForm typedform() {
  invoice::InvoiceForm f;
  // Each field gets a text of its own, so two fields swapped on the way to the record or back
  // cannot pass for equal.
  for (int k = 0; k < invoice::kFormFieldCount; ++k) f.text[size_t(k)] = "f" + std::to_string(k);
  f[invoice::BillTo1Text] = "Typed";
  // Saving a template also records the invoice number, so this field needs a text that is a
  // number; its default, an "f" and digits, would not be recorded.
  f[invoice::InvoiceNumberText] = "1042";
  return f;
}

class TemplateStore : public fixtures::LedgerTest {};

TEST_F(TemplateStore, SaveAlwaysInsertsAtZeroAndShiftsAll49) {
  struct Case {
    int64_t before, after;
    Strings first3;   // records 0..2 afterwards
    std::string at49;  // record 49 afterwards
  };
  // The count stops at 50, but the shift does not look at it: with no templates at all, stale0
  // still moves to record 1 and stale48 to record 49.
  const std::vector<Case> cases = {
      {0, 1, {"Typed", "stale0", "stale1"}, "stale48"},
      {1, 2, {"Typed", "T0", "stale1"}, "stale48"},
      {49, 50, {"Typed", "T0", "T1"}, "T48"},
      {50, 50, {"Typed", "T0", "T1"}, "T48"},  // the oldest, T49, is dropped
  };
  for (const Case& c : cases) {
    // Saving moves every record, so each case marks them afresh.
    marktemplates(c.before);
    invoice::saveastemplate(mydf, typedform());
    EXPECT_EQ(mydf.numinvoices(), c.after) << c.before;
    EXPECT_EQ((Strings{mark(0), mark(1), mark(2)}), c.first3) << c.before;
    EXPECT_EQ(mark(49), c.at49) << c.before;
    // Record 0 keeps the reserved number of the record that was there.
    EXPECT_EQ(mydf.invoices(0).inv_expansion1(), 1000) << c.before;
    // Record 1 is a copy of the former record 0, its reserved number included, which is why both
    // now hold 1000.
    EXPECT_EQ(mydf.invoices(1).inv_expansion1(), 1000) << c.before;
  }
}

TEST_F(TemplateStore, SavedFormComesBackWholeAndReservedTextIsKept) {
  // No field of the form covers this text, so it survives only if saving leaves the parts it does
  // not know alone.
  mydf.invoices(0).setinv_expansion5("keep me");
  invoice::InvoiceForm f = typedform();
  f[invoice::DescriptionText(12)] = "Caf\xC3\xA9 au lait";  // Mac Roman in the record
  f[invoice::AmountText(0)] = "12.50";
  invoice::saveastemplate(mydf, f);
  // The whole form is compared, so the accented text must survive the conversion to the record's
  // encoding and back.
  EXPECT_EQ(invoice::formfromtemplate(mydf, 0), f);
  EXPECT_EQ(mydf.invoices(0).line(12), CXM::domyencoding("Caf\xC3\xA9 au lait"));
  EXPECT_EQ(mydf.invoices(0).linetotals(0), "12.50");
  EXPECT_EQ(mydf.invoices(0).inv_expansion5(), "keep me");
  // Nothing here records the number directly; saving the template took it from the form's "1042".
  EXPECT_EQ(mydf.lastinvoicenumber(), 1042);
}

TEST_F(TemplateStore, EachFieldGoesToItsOwnRecordField) {
  invoice::InvoiceForm f;
  f[invoice::DateText] = "March 5, 2024";
  f[invoice::ShipTo4Text] = "ship4";
  f[invoice::TotalLineText] = "Due:";
  f[invoice::DescriptionTitleText] = "Items:";
  invoice::storeform(mydf.invoices(3), f);
  auto r = mydf.invoices(3);
  EXPECT_EQ(r.invoicedate(), "March 5, 2024");
  EXPECT_EQ(r.shipto4(), "ship4");
  EXPECT_EQ(r.totalline(), "Due:");
  EXPECT_EQ(r.p_descriptionname(), "Items:");
  // Empty form fields are stored as empty: the record does not keep or regain its default title
  // "INVOICE".
  EXPECT_EQ(r.p_docname(), "");
  // Widths of the window's fields are those of the record's fields.
  const auto& fields = invoice::formfields();
  EXPECT_EQ(fields[invoice::DateText].width, 23);
  EXPECT_EQ(fields[invoice::AmountText(7)].width, 15);
  EXPECT_EQ(std::string(fields[invoice::AmountText(7)].control), "AmountText");
  // The amount fields share one control name and are told apart by their row.
  EXPECT_EQ(fields[invoice::AmountText(7)].row, 7);
  EXPECT_EQ(fields[invoice::DescriptionTitleText].width, 31);
}

TEST_F(TemplateStore, DeleteClearsClosesTheGapAndLeavesTheStaleCopy) {
  struct Case {
    int64_t count, inum;
    int64_t next;
    Strings marks;  // records 0 .. count - 1 (the old count) afterwards
  };
  // With three templates, deleting the first moves T1 and T2 down, and record 2 keeps its T2
  // outside the new count. The index returned is the one to show next: the same one, or the one
  // before when the last was deleted, but never below 0.
  const std::vector<Case> cases = {
      {3, 0, 0, {"T1", "T2", "T2"}},
      {3, 1, 1, {"T0", "T2", "T2"}},
      {3, 2, 1, {"T0", "T1", ""}},  // the last: cleared in place, nothing moves
      {1, 0, 0, {""}},
      {50, 49, 48, {}},
  };
  for (const Case& c : cases) {
    marktemplates(c.count);
    EXPECT_EQ(invoice::deletetemplate(mydf, c.inum), c.next) << c.count << "/" << c.inum;
    EXPECT_EQ(mydf.numinvoices(), c.count - 1);
    // The case with 50 templates lists no marks, so only its returned index and count are checked.
    for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(mark(int64_t(i)), c.marks[i]) << i;
  }
  // The cleared record is a fresh form.
  marktemplates(1);
  // Deleting resets the reserved number too, from 1000 to 0, whereas saving over a record keeps
  // it.
  invoice::deletetemplate(mydf, 0);
  auto r = mydf.invoices(0);
  EXPECT_EQ(r.p_docname(), "INVOICE");
  EXPECT_EQ(r.totalline(), "Amount Due:");
  EXPECT_EQ(r.inv_expansion1(), 0);
}

TEST_F(TemplateStore, DeleteAsksAndOnlyYesWithTemplatesDeletesAndWrites) {
  auto& fake = platform;
  const std::string path = givefile();
  marktemplates(2);
  // Each question takes the next answer, so the two calls below meet No and then Cancel.
  fake.dialogs.answers = {platform::Dialogs::Answer::No, platform::Dialogs::Answer::Cancel};
  EXPECT_EQ(invoice::askanddeletetemplate(0), std::nullopt);
  EXPECT_EQ(invoice::askanddeletetemplate(0), std::nullopt);
  EXPECT_EQ(mydf.numinvoices(), 2);
  EXPECT_EQ(mark(0), "T0");
  EXPECT_EQ(fakes::TempDir::read(path), "") << "nothing written on No or Cancel";
  fake.dialogs.answers = {platform::Dialogs::Answer::Yes};
  // The result is the index to show next: with template 1 of two deleted, only 0 is left.
  EXPECT_EQ(invoice::askanddeletetemplate(1), 0);
  EXPECT_EQ(mydf.numinvoices(), 1);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole records.
  EXPECT_TRUE(fakes::TempDir::read(path) == mydf.StringValue()) << "the deletion is written";
  marktemplates(0);
  fake.dialogs.answers = {platform::Dialogs::Answer::Yes};
  // Even Yes deletes nothing when the count is 0, and the stale record stays as it was.
  EXPECT_EQ(invoice::askanddeletetemplate(0), std::nullopt);  // nothing to delete
  EXPECT_EQ(mark(0), "stale0");
  // Four questions for four calls: the user is asked even when there is no template.
  EXPECT_EQ(fake.dialogs.questions,
            Strings(4, "Are you sure you wish to delete this invoice?"));
}

TEST_F(TemplateStore, ButtonsMenuAndChosenRow) {
  using B = invoice::BrowseButtons;
  marktemplates(0);
  // The first flag is set when a template comes before the shown one, the second when one follows,
  // the third when there is at least one.
  EXPECT_EQ(invoice::browsebuttons(mydf, 0), (B{false, false, false}));
  EXPECT_EQ(invoice::choosemenurows(mydf), Strings{"(none)"});
  // The only row is a notice, so neither it nor its neighbours choose a template.
  for (int row : {-1, 0, 1}) EXPECT_EQ(invoice::chosentemplate(mydf, row), std::nullopt) << row;

  marktemplates(1);
  EXPECT_EQ(invoice::browsebuttons(mydf, 0), (B{false, false, true}));
  mydf.invoices(0).setbillto1("");
  // Row 0 is a heading, so row n stands for template n - 1. An empty first line gets a
  // placeholder, or the row would have nothing to read.
  EXPECT_EQ(invoice::choosemenurows(mydf), (Strings{"Choose:", "(Empty BillTo Line#1 in Template)"}));

  marktemplates(50);
  mydf.invoices(7).setbillto1("  ");
  EXPECT_EQ(invoice::browsebuttons(mydf, 0), (B{false, true, true}));
  EXPECT_EQ(invoice::browsebuttons(mydf, 49), (B{true, false, true}));
  const Strings rows = invoice::choosemenurows(mydf);
  ASSERT_EQ(rows.size(), 51u);
  EXPECT_EQ(rows[1], "T0");
  // Blanks are not empty: this row is shown as stored, without the placeholder.
  EXPECT_EQ(rows[8], "  ");
  EXPECT_EQ(rows[50], "T49");
  EXPECT_EQ(invoice::chosentemplate(mydf, 1), 0);
  EXPECT_EQ(invoice::chosentemplate(mydf, 50), 49);
  EXPECT_EQ(invoice::chosentemplate(mydf, 51), std::nullopt);

  // A damaged count never reaches past the 50 records.
  mydf.setnuminvoices(400);
  EXPECT_EQ(invoice::choosemenurows(mydf).size(), 51u);
  EXPECT_EQ(invoice::chosentemplate(mydf, 52), std::nullopt);
  // A negative count is treated as no templates.
  mydf.setnuminvoices(-3);
  EXPECT_EQ(invoice::choosemenurows(mydf), Strings{"(none)"});
}

TEST_F(TemplateStore, RecallOfAnIndexOutsideTheRecordsThrowsBeforeAnything) {
  EXPECT_THROW(invoice::formfromtemplate(mydf, 50), vz::OutOfBoundsException);
  EXPECT_THROW(invoice::formfromtemplate(mydf, -1), vz::OutOfBoundsException);
  // The limit is the 50 records, not the count of templates: record 49 can be read in a document
  // without any, and holds the default form.
  EXPECT_EQ(invoice::formfromtemplate(mydf, 49)[invoice::DocumentTypeText], "INVOICE");
}

TEST_F(TemplateStore, LastInvoiceNumberRecordedOnlyFromAShortTextThatBeginsWithANumberThatFits) {
  struct Case {
    const char* text;
    bool recorded;
    int32_t value;  // the last number afterwards (it starts at 77)
  };
  // Fractions are cut towards zero, so "12.9" gives 12 and "-3.7" gives -3. The length counts as
  // well as the value: "2147483647.99" has 13 characters and is taken, while "00000000000012" has
  // 14 and is refused although 12 would fit.
  const std::vector<Case> cases = {
      {"1042", true, 1042},        {"12.9", true, 12},
      {"-3.7", true, -3},          {" 42", true, 42},
      {".5", true, 0},             {"7abc", false, 77},  // never the digits it begins with
      {"1042-A", false, 77},       {"1,042", false, 77},
      {"", false, 77},             {"INV-7", false, 77},
      {"-", false, 77},            {"1234567890", true, 1234567890},
      {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 77},   {"1234567890123", false, 77},  // 13 characters, too large
      {"2147483647.99", true, 2147483647},                      // 13 characters, fits
      {"20240305090503", false, 77},                            // 14: the date-and-time number
      {"00000000000012", false, 77},
  };
  for (const Case& c : cases) {
    // Starting each case from 77 makes a refusal visible as an unchanged number.
    mydf.setlastinvoicenumber(77);
    EXPECT_EQ(invoice::recordlastinvoicenumber(mydf, c.text), c.recorded) << c.text;
    EXPECT_EQ(mydf.lastinvoicenumber(), c.value) << c.text;
  }
}

}  // namespace
