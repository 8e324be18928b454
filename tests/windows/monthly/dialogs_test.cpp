// The recur and find dialogs, driven through their controls and handlers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "document/textmoney.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "ledger/selection.h"
#include "ledger/sorting.h"
#include "window_fixture.h"
#include "windows/monthly/find_window.h"
#include "windows/monthly/recur_window.h"

namespace {

using fixtures::control;
using fixtures::WindowTest;

// From month 5 there are 12 - 5 = 7 later months, which is both the count proposed and the highest
// one accepted.
TEST_F(WindowTest, RecurProposesTheMonthsLeftAndEnablesOnlyThoseInRange) {
  addentry(5, {.amount = 100});
  open(5);
  select(0);
  RecurWindow dialog(window.get());
  EXPECT_EQ(dialog.windowTitle(), "Recur Selected Item Dialog");
  EXPECT_EQ(control<QLineEdit>(&dialog, "TimesText")->text(), "7");
  EXPECT_TRUE(control<QPushButton>(&dialog, "RecurButton")->isEnabled());
  // The empty field and 0 fall below the range, and 8 is the first count above it. 12 would be a
  // valid month number but is still too many copies from here.
  for (const char* text : {"", "0", "8", "12"}) {
    control<QLineEdit>(&dialog, "TimesText")->setText(text);
    EXPECT_FALSE(control<QPushButton>(&dialog, "RecurButton")->isEnabled()) << text;
  }
  // A count the reader refuses is never cut to its first digit, and says why.
  for (const char* text : {"1 2", "1.5", "1x"}) {
    // The sign is cleared on each pass, so the text read below must come from this input and not
    // from the one before.
    fixtures::clearsign();
    control<QLineEdit>(&dialog, "TimesText")->setText(text);
    EXPECT_FALSE(control<QPushButton>(&dialog, "RecurButton")->isEnabled()) << text;
    // A decimal point has its own reason; the blank and the letter share the general one.
    const std::string why = std::string(text) == "1.5" ? "it holds a point; digits only" : "digits only";
    EXPECT_EQ(fixtures::shownsign(), "\"" + std::string(text) + "\" is not taken: " + why);
  }
  fixtures::clearsign();
  control<QLineEdit>(&dialog, "TimesText")->setText("1");
  EXPECT_TRUE(control<QPushButton>(&dialog, "RecurButton")->isEnabled());
  // A valid count turns the button back on without putting up a sign of its own.
  EXPECT_EQ(fixtures::shownsign(), "");
  EXPECT_EQ(control<QComboBox>(&dialog, "PaymentPopupMenu")->currentText(), "Blank Space");
  EXPECT_EQ(control<QComboBox>(&dialog, "AmountPopupMenu")->currentText(), "Zeros (0.00)");
}

TEST_F(WindowTest, RecurHandsTheChosenCopiesToTheLedgerAndCloses) {
  addentry(1, {.day = 31, .amount = 2500, .comment = "Rent", .payment = "Chk 12"});
  givefile();
  open(1);
  select(0);
  RecurWindow dialog(window.get());
  control<QLineEdit>(&dialog, "TimesText")->setText("2");
  // The same wording stands at different places in the two menus, 2 for the payment and 1 for the
  // amount, so an index cannot be carried over from one to the other.
  control<QComboBox>(&dialog, "PaymentPopupMenu")->setCurrentIndex(2);  // "Original Data"
  control<QComboBox>(&dialog, "AmountPopupMenu")->setCurrentIndex(1);   // "Original Data"
  dialog.RecurButton_Action();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Two copies of an entry in month 1 go to months 2 and 3, one in each, and month 4 stays empty.
  for (int64_t m = 2; m <= 3; ++m) {
    ASSERT_EQ(CXM::numentriesinperiod(m), 1);
    EXPECT_EQ(entry(m, 0).checknum(), "Chk 12");
    EXPECT_EQ(entry(m, 0).theamount(), 2500);
  }
  EXPECT_EQ(CXM::numentriesinperiod(4), 0);
  // The copies do not take the selection, which stays on the entry they were made from.
  EXPECT_EQ(CXM::getselecteditem(), 0);
}

TEST_F(WindowTest, RecurRefusedClosesTheDialogWithNothingAdded) {
  addentry(1, {.amount = 50});
  fill(9, 1000);
  open(1);
  select(0);
  RecurWindow dialog(window.get());
  control<QLineEdit>(&dialog, "TimesText")->setText("2");
  dialog.RecurButton_Action();
  // A refusal is all or nothing: month 2 is where the first copy would go, yet it stays empty. The
  // user gets one message and the dialog closes as rejected.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(CXM::numentriesinperiod(2), 0);
}

TEST_F(WindowTest, FindSelectsTheFirstMatchAndKeepsTheText) {
  addentry(1, {.amount = 1, .comment = "Groceries"});
  addentry(1, {.amount = 2, .comment = "Paper", .payment = "VISA"});
  addentry(1, {.amount = 3, .comment = "visa fee"});
  open(1);
  // The selected row matches "visa" itself. That the search still lands on row 1 shows it starts
  // at the top of the month and not at the selection.
  select(2);

  {
    // Each dialog lives in its own block and is gone before the next is made, so the text can only
    // survive through CXM::thefindtext.
    FindWindow dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), "Find...");
    EXPECT_TRUE(control<QLineEdit>(&dialog, "FindText")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>(&dialog, "FindButton")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(&dialog, "FindText")->maxLength(), 31);
    control<QLineEdit>(&dialog, "FindText")->setText("visa");
    EXPECT_TRUE(control<QPushButton>(&dialog, "FindButton")->isEnabled());
    dialog.FindButton_Action();
    // Case is ignored: "visa" finds the payment "VISA" in row 1 before the comment "visa fee" in
    // row 2.
    EXPECT_EQ(CXM::getselecteditem(), 1);  // the payment type matches first
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(CXM::thefindtext, "visa");

  {
    FindWindow dialog(window.get());
    EXPECT_EQ(control<QLineEdit>(&dialog, "FindText")->text(), "visa");
    control<QLineEdit>(&dialog, "FindText")->setText("café");
    const int beeps = platform.dialogs.beeps;
    fixtures::showactive(&dialog);
    fixtures::clearsign();
    dialog.FindButton_Action();
    EXPECT_EQ(platform.dialogs.beeps, beeps + 1);
    // The field says why the dialog stays, with no box to answer.
    EXPECT_EQ(fixtures::shownsign(), "No entry of this month holds \u201ccaf\u00e9\u201d");
    EXPECT_TRUE(platform.dialogs.messages.empty());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A search that finds nothing leaves the earlier selection alone.
    EXPECT_EQ(CXM::getselecteditem(), 1);
    dialog.CancelButton_Action();
  }
  // Kept, in the record's encoding, though nothing was found.
  EXPECT_EQ(CXM::thefindtext, CXM::domyencoding("café"));
  // The stored text is in the record's encoding, so a new dialog must turn it back for the accent
  // to appear correctly in the field.
  FindWindow again(window.get());
  EXPECT_EQ(control<QLineEdit>(&again, "FindText")->text(), "café");
}

}  // namespace
