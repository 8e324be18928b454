// The split dialog driven as a user drives it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "windows/entry/window_fixture.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "windows/entry/entersplitwindow.h"

namespace {

using entrytests::WindowTest;
using fixtures::control;

// Drives the split dialog through its own widgets and checks what the labels, the message boxes
// and the booked entries say afterwards. A test first sets the globals the dialog reads while it
// opens (CXM::ps, CXM::lastsavedday), then calls open, fills items by their number and presses
// Save or Cancel. Tests that move the focus between fields call showactive first. Results come
// back through state shared with the fixture: platform.dialogs for messages and beeps, chooser for
// the letters it was asked for, entry and CXM::numentries for what was posted.
class SplitWindowTest : public WindowTest {
 protected:
  // The preferences are read while the dialog is built, so set them before this call. The caller
  // owns the dialog, and a second one may be open beside it.
  std::unique_ptr<EnterSplitWindow> open() { return std::make_unique<EnterSplitWindow>(); }

  // The controls of item n (1..4), found by their names.
  static QComboBox* itemcomment(const QObject* w, int n) {
    // With n = 2 this finds "CommentCombo2"; the name without a number is the comment shared by
    // all the items.
    return item<QComboBox>(w, "CommentCombo", n);
  }
  static QLineEdit* itemaccount(const QObject* w, int n) {
    return item<QLineEdit>(w, "AccountNumText", n);
  }
  static QLabel* itemaccountname(const QObject* w, int n) {
    return item<QLabel>(w, "AccountNameText", n);
  }
  static QLineEdit* itemamount(const QObject* w, int n) {
    return item<QLineEdit>(w, "AmountText", n);
  }
  // T has to be the control's real widget class. The helpers above may use this template before
  // its declaration because member bodies are compiled once the class is complete.
  template <class T>
  static T* item(const QObject* w, const char* stem, int n) {
    // The joined name is a temporary that lives until control returns, long enough for the lookup
    // and no longer.
    return control<T>(w, (std::string(stem) + std::to_string(n)).c_str());
  }
  // Fills one item and nothing else: the day stays as it was, so a test that expects Save to pass
  // sets DayText itself. The texts go in through setters, which move no focus.
  static void fill(EnterSplitWindow& w, int n, const char* comment, const char* account,
                   const char* amount) {
    itemcomment(&w, n)->setEditText(comment);
    itemaccount(&w, n)->setText(account);
    itemamount(&w, n)->setText(amount);
  }
};

TEST_F(SplitWindowTest, OpensWithTheDefaultDayAndEmptyItems) {
  // Preference 2 asks for the last saved day. Day 12 exists in any month, so the current period
  // has no influence on the result.
  CXM::ps.setnewitemday(2);
  CXM::lastsavedday = 12;
  auto w = open();
  EXPECT_EQ(w->windowTitle(), "Enter Split Expense or Income Items Dialog");
  EXPECT_EQ(control<QLineEdit>(w, "DayText")->text(), "12");
  // The day is selected whole, so the first digit typed replaces it instead of being added to
  // "12".
  EXPECT_EQ(control<QLineEdit>(w, "DayText")->selectedText(), "12");
  // The window is not shown here: focusWidget of a window names the child that will get the focus
  // once the window is active.
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "DayText"));
  EXPECT_EQ(control<QLabel>(w, "TotalAmountText")->text(), "0.00");
  EXPECT_EQ(control<QLabel>(w, "HintText")->text(), "Hint:");
  EXPECT_TRUE(control<QPushButton>(w, "SaveButton")->isEnabled());
  EXPECT_EQ(w->minimumSize(), QSize(980, 520));
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->count(), 21);
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->currentText(), "");
  EXPECT_EQ(itemamount(w.get(), 3)->accessibleName(), "Item#3: Item Amount");

  // The first dialog is already open and stays as it is; the changed preference shows in the next
  // one opened.
  CXM::ps.setstartoncomment(true);
  auto w2 = open();
  EXPECT_EQ(w2->focusWidget(), control<QComboBox>(w2, "CommentCombo"));
}

TEST_F(SplitWindowTest, SharedCommentIsCopiedToEveryItemWhenItLosesTheFocus) {
  auto w = open();
  showactive(w.get());
  // An item that already has a text shows that the copy overwrites it and does not just fill the
  // empty ones.
  itemcomment(w.get(), 2)->setEditText("old");
  control<QComboBox>(w, "CommentCombo")->setFocus();
  control<QComboBox>(w, "CommentCombo")->setEditText("Hardware Store");
  EXPECT_EQ(itemcomment(w.get(), 1)->currentText(), "") << "not before it loses the focus";
  // The reason matters: a line edit entered with Tab selects its whole text, which the steps below
  // build on. Queued events are run before anything is read.
  itemcomment(w.get(), 1)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(itemcomment(w.get(), n)->currentText(), "Hardware Store");
  // Reached with Tab, the copied comment is selected: typing replaces it
  // ("oil & fuel", never "Hardware Storeoil & fuel"); End keeps it.
  EXPECT_EQ(itemcomment(w.get(), 1)->lineEdit()->selectedText(), "Hardware Store");
  EXPECT_EQ(control<QLabel>(w, "HintText")->text(),
            "HINT: Enter a short comment or description related to this particular item in the "
            "Split Transaction.");
  // Typed over the selection, so nothing of the copied comment remains.
  fixtures::typekeys(itemcomment(w.get(), 1), "oil & fuel");
  EXPECT_EQ(itemcomment(w.get(), 1)->currentText(), "oil & fuel");
  itemcomment(w.get(), 2)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // End drops the selection and puts the caret behind the text; without it the typed words would
  // replace "Hardware Store".
  type(itemcomment(w.get(), 2), Qt::Key_End);
  fixtures::typekeys(itemcomment(w.get(), 2), " - tools");
  EXPECT_EQ(itemcomment(w.get(), 2)->currentText(), "Hardware Store - tools");

  control<QComboBox>(w, "CommentCombo")->setFocus();
  // An emptied shared comment is copied like any other, so it also wipes "oil & fuel" and
  // "Hardware Store - tools". The items are read straight after setFocus, so the copy must happen
  // within the focus change itself.
  control<QComboBox>(w, "CommentCombo")->setEditText("");
  control<QLineEdit>(w, "DayText")->setFocus();
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(itemcomment(w.get(), n)->currentText(), "");
}

TEST_F(SplitWindowTest, EachFieldPutsBackItsOwnLastText) {
  auto w = open();
  // Set once and read again after item 2 has changed twice, to show that the fields keep separate
  // texts.
  itemamount(w.get(), 1)->setText("12.5");
  // What no figure begins with stays, as a paste keeps it, for Save to refuse.
  itemamount(w.get(), 2)->setText("a1.2");
  EXPECT_EQ(itemamount(w.get(), 2)->text(), "a1.2");
  itemamount(w.get(), 2)->setText("$7");
  EXPECT_EQ(itemamount(w.get(), 2)->text(), "$7");
  EXPECT_EQ(itemamount(w.get(), 1)->text(), "12.5");
  // Read before the texts that are too long are set, so this covers the amounts alone.
  EXPECT_EQ(platform.dialogs.beeps, 0);

  itemcomment(w.get(), 2)->setEditText("Shared");
  itemcomment(w.get(), 3)->setEditText("Lamp");
  // A longer text is cut as typing would cut it, in its own field only.
  itemcomment(w.get(), 3)->setEditText(QString(60, 'x'));
  // 60 characters go in and the first 50 stay; for the payment type below, 11 go in and 10 stay.
  EXPECT_EQ(itemcomment(w.get(), 3)->currentText(), QString(50, 'x'));
  EXPECT_EQ(itemcomment(w.get(), 2)->currentText(), "Shared");
  control<QComboBox>(w, "CheckNumCombo")->setEditText("12345678901");
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->currentText(), "1234567890");
}

TEST_F(SplitWindowTest, ARefusedKeyLeavesAnAmountAsItWas) {
  auto w = open();
  fixtures::checkedits(itemamount(w.get(), 3), fixtures::kAmountRefusals, platform.dialogs.beeps);
  // A row holds its name, the field before, the keys typed, the text pasted, the field after and
  // the beeps expected; "|" marks the caret and nullptr means that this kind of input is not used.
  // Here "a" typed into "123|456" gives "123a|456" without a beep.
  fixtures::checkedits(itemamount(w.get(), 3),
                       {{"a letter between digits stays, judged whole", "123|456", "a", nullptr, "123a|456", 0}},
                       platform.dialogs.beeps);
}

// An item's amount field holds every amount the dialog takes, sign and
// decimals included, typed key by key or pasted; a key past them beeps.
TEST_F(SplitWindowTest, AnAmountFieldHoldsTheLargestAmountsWhole) {
  givefile();
  auto w = open();
  showactive(w.get());
  QLineEdit* amount = itemamount(w.get(), 1);
  amount->setFocus();
  // Each row starts from its own text, so the rows do not build on each other. The longest amount,
  // "-999999.99", has ten characters and must fit with its sign and both decimals.
  fixtures::checkedits(amount,
                       {
                           {"typed", "|", "-999999.99", nullptr, "-999999.99|", 0},
                           {"pasted", "|", nullptr, "-999999.99", "-999999.99|", 0},
                           // The figure's form is read whole at Save, never cut by a key.
                           {"a third decimal", "-999999.99|", "9", nullptr, "-999999.999|", 0},
                           {"a letter before the figure stays, as pasted", "|-999999.99", "x", nullptr, "x|-999999.99", 0},
                           {"digits of another script stay, for the reader to name", "|", "\u0661\u0662", nullptr,
                            "\u0661\u0662|", 0},
                           {"a round figure, pasted", "|", nullptr, "45.-", "45.-|", 0},
                       },
                       platform.dialogs.beeps);
  platform.dialogs.messages.clear();
  // Replaces what the last row left in the amount field, so that Save judges the full negative
  // figure.
  fill(*w, 1, "Refund", "16", "-999999.99");
  control<QLineEdit>(w, "DayText")->setText("12");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_EQ(CXM::numentries, 1);
  // Amounts are stored in whole cents: -999999.99 becomes -99999999.
  EXPECT_EQ(entry(1, 0).theamount(), -99999999);
}

// The sum follows every key typed into an item, as the entry dialog's
// running total does, not only once a field is left.
TEST_F(SplitWindowTest, TotalFollowsEveryKey) {
  auto w = open();
  showactive(w.get());
  QLabel* total = control<QLabel>(w, "TotalAmountText");
  const struct {
    int item;
    const char* keys;
    // The steps add up over the items: 48.90, then + 23.15 = 72.05, then + 18.5 = 90.55. The
    // backspace turns "18.5" into "18.", which counts as 18, so the sum falls to 90.05.
    const char* total;
  } steps[] = {{1, "48.90", "48.90"}, {2, "23.15", "72.05"}, {3, "18.5", "90.55"}, {3, "\b", "90.05"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.keys);
    itemamount(w.get(), s.item)->setFocus();
    // Puts the caret at the end with nothing selected. Otherwise the backspace of the last step
    // could delete the whole amount instead of its last digit.
    itemamount(w.get(), s.item)->end(false);
    fixtures::typekeys(itemamount(w.get(), s.item), s.keys);
    // The focus is still in the field, so the new sum cannot come from leaving it.
    EXPECT_EQ(QApplication::focusWidget(), itemamount(w.get(), s.item));
    EXPECT_EQ(total->text(), s.total);
  }
  itemamount(w.get(), 4)->setText("3");
  EXPECT_EQ(total->text(), "93.05") << "a text set by the dialog counts at once too";
  // A text kept that does not read, typed or pasted, leaves no sum that
  // counts it as 0 or as another figure.
  for (const char* kept : {"\u22125", "(5.00)", "\uff15"}) {
    SCOPED_TRACE(kept);
    itemamount(w.get(), 4)->clear();
    fixtures::typekeys(itemamount(w.get(), 4), QString::fromUtf8(kept));
    EXPECT_EQ(itemamount(w.get(), 4)->text(), QString::fromUtf8(kept));
    EXPECT_EQ(total->text(), entry::kNoTotal) << "typed";
    // A readable amount goes in between, so that the missing total after the paste is due to the
    // paste and not left over from the typed text.
    itemamount(w.get(), 4)->setText("3");
    itemamount(w.get(), 4)->selectAll();
    fixtures::paste(itemamount(w.get(), 4), QString::fromUtf8(kept));
    EXPECT_EQ(total->text(), entry::kNoTotal) << "pasted";
  }
}

TEST_F(SplitWindowTest, AccountFieldsShowNamesAndOpenTheChooser) {
  auto w = open();
  showactive(w.get());
  itemaccount(w.get(), 3)->setText("5");
  EXPECT_EQ(itemaccountname(w.get(), 3)->text(), "Commissions");
  // The name follows the text at once: "52" names no account and clears the label, while "7." is
  // read as account 7.
  itemaccount(w.get(), 3)->setText("52");
  EXPECT_EQ(itemaccountname(w.get(), 3)->text(), "");
  itemaccount(w.get(), 3)->setText("7.");
  EXPECT_EQ(itemaccountname(w.get(), 3)->text(), "Electricity");
  // Typed as the program writes an account, with three digits: "019" is
  // account 19, as it is pasted; a third digit is refused.
  itemaccount(w.get(), 3)->setText("19");
  // The name is taken from the plain number, and must not be empty, or the comparison for "019"
  // would prove nothing.
  const QString nineteen = itemaccountname(w.get(), 3)->text();
  ASSERT_FALSE(nineteen.isEmpty());
  itemaccount(w.get(), 3)->clear();
  itemaccount(w.get(), 3)->setFocus();
  // "0", "1" and "9" go in; the leading zero does not count as a digit, so "5" would be the third
  // and is refused.
  fixtures::typekeys(itemaccount(w.get(), 3), "0195");
  EXPECT_EQ(itemaccount(w.get(), 3)->text(), "019");
  EXPECT_EQ(itemaccountname(w.get(), 3)->text(), nineteen);
  EXPECT_EQ(fixtures::shownsign(), "\"5\" is not taken: 2 digits at most");
  itemaccount(w.get(), 3)->selectAll();
  fixtures::paste(itemaccount(w.get(), 3), "019");
  EXPECT_EQ(itemaccount(w.get(), 3)->text(), "019");
  // Digits, typed or pasted, have not opened the chooser so far.
  EXPECT_TRUE(chooser.letters.empty());

  itemaccount(w.get(), 3)->setFocus();
  // The answer has to be ready before the key is sent, because the chooser opens while the key is
  // being handled. A capital "T" reaches it as "t", and after a choice the focus moves on to the
  // amount of the same item.
  chooser.answer = 20;
  type(itemaccount(w.get(), 3), Qt::Key_T, Qt::ShiftModifier, "T");
  EXPECT_EQ(chooser.letters, std::vector<std::string>{"t"});
  EXPECT_EQ(itemaccount(w.get(), 3)->text(), "20");
  EXPECT_EQ(itemaccountname(w.get(), 3)->text(), "Repairs");
  EXPECT_EQ(QApplication::focusWidget(), itemamount(w.get(), 3));

  // The chosen item's amount field has the focus as far as its handlers know.
  choosertakesfocus(true);
  itemaccount(w.get(), 2)->setFocus();
  chooser.answer = 5;
  type(itemaccount(w.get(), 2), Qt::Key_C, Qt::NoModifier, "c");
  QApplication::processEvents();
  EXPECT_EQ(control<QLabel>(w, "HintText")->text(),
            "Hint: Enter the amount of this individual item. Enter numbers only and a decimal "
            "point, if required.");
  itemamount(w.get(), 2)->setText("2.5");
  itemcomment(w.get(), 3)->setFocus();
  EXPECT_EQ(control<QLabel>(w, "TotalAmountText")->text(), "2.50");
  // Switched off again, so that the cancelled choice below runs under the same conditions as the
  // first one.
  choosertakesfocus(false);

  itemaccount(w.get(), 1)->setFocus();
  // No answer means cancelled: the field stays empty and keeps the focus.
  chooser.answer = std::nullopt;
  type(itemaccount(w.get(), 1), Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(itemaccount(w.get(), 1)->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), itemaccount(w.get(), 1));

  // Ctrl with a letter opens the chooser on that letter too.
  type(itemaccount(w.get(), 1), Qt::Key_R, Qt::ControlModifier, "\x12");
  EXPECT_EQ(chooser.letters.back(), "r");
  EXPECT_EQ(itemaccount(w.get(), 1)->text(), "");
}

TEST_F(SplitWindowTest, SavePostsTheItemsAndCloses) {
  std::string file = givefile();
  auto w = open();
  control<QLineEdit>(w, "DayText")->setText("12");
  control<QComboBox>(w, "CheckNumCombo")->setEditText("VISA");
  // Items 1 and 3 stay empty and are skipped. The others are posted without gaps in the order of
  // the items: item 2 becomes entry 0 and item 4 entry 1, both with the shared payment type.
  fill(*w, 2, "Store: pens", "16", "12.50");
  fill(*w, 4, "Store: lamp", "10", "30");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(CXM::numentries, 2);
  EXPECT_EQ(entry(1, 0).thecomment(), "Store: pens");
  EXPECT_EQ(entry(1, 1).theaccount(), 10);
  EXPECT_EQ(entry(1, 1).theamount(), 3000);
  EXPECT_EQ(entry(1, 1).checknum(), "VISA");
  EXPECT_EQ(CXM::lastsavedday, 12);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SplitWindowTest, RefusedSaveKeepsEverythingAndFocusesTheItem) {
  auto w = open();
  control<QLineEdit>(w, "DayText")->setText("12");
  fill(*w, 1, "a", "5", "1");
  // Item 1 could be posted but item 3 has no valid account. The split is saved whole or not at
  // all, so the entry count must stay 0.
  fill(*w, 3, "b", "51", "2");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error: This Account# does not correspond with an existing "
                                     "named Expense or Income account."});
  EXPECT_EQ(w->focusWidget(), itemaccount(w.get(), 3));
  EXPECT_EQ(itemaccount(w.get(), 3)->selectedText(), "51");
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_NE(w->result(), QDialog::Accepted);

  // The count is set directly, with no real entries behind it. Two more items would make 1001, so
  // the refusal now comes from the month's limit and no longer from the account.
  CXM::numentries = 999;
  fill(*w, 3, "b", "12", "2");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_EQ(platform.dialogs.beeps, 1);
  ASSERT_FALSE(platform.dialogs.messages.empty());
  EXPECT_EQ(platform.dialogs.messages.back(),
            "Error: Adding this Split Transaction would exceed the number of allowable Entries per "
            "Month. This Split Transaction cannot be saved as is.");
}

TEST_F(SplitWindowTest, ItemsThatMakeATotalTooLargeAreTakenBackAndTheDialogStays) {
  // With item 2 the account would reach 2100000000 + 99999999 = 2199999999 cents, which is
  // refused. Item 1 goes to another account and would pass alone, so it shows that the items are
  // undone together.
  addentry(1, {.account = 16, .amount = 2100000000});
  auto w = open();
  control<QLineEdit>(w, "DayText")->setText("12");
  fill(*w, 1, "small", "10", "3");
  fill(*w, 2, "large", "16", "999999.99");
  control<QPushButton>(w, "SaveButton")->click();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
  EXPECT_EQ(CXM::numentries, 1) << "the first item is taken back with the second";
  EXPECT_NE(w->result(), QDialog::Accepted);
}

TEST_F(SplitWindowTest, CancelWritesNothing) {
  auto w = open();
  control<QLineEdit>(w, "DayText")->setText("12");
  fill(*w, 1, "a", "5", "1");
  // Taken after the fields are filled, so the comparison below covers what Cancel itself does.
  auto before = CXM::mydf.StringValue();
  control<QPushButton>(w, "CancelButton")->click();
  EXPECT_EQ(w->result(), QDialog::Rejected);
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
}

TEST_F(SplitWindowTest, ReturnInAFieldPressesSave) {
  // Preference 0 leaves the day empty. Save is then refused with one message each time, and the
  // dialog stays open for the second field.
  CXM::ps.setnewitemday(0);
  auto w = open();
  showactive(w.get());
  for (QWidget* field : {static_cast<QWidget*>(control<QComboBox>(w, "CommentCombo")),
                         static_cast<QWidget*>(itemamount(w.get(), 2))}) {
    field->setFocus();
    // Messages pile up over both rounds, so each round compares with the count it started from.
    size_t before = platform.dialogs.messages.size();
    type(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(platform.dialogs.messages.size(), before + 1) << "the empty day is refused";
  }
}

}  // namespace
