// The account chooser window: its rows, the first selection by the starting
// letter, the type-ahead with its wrap-around, and the account it hands back.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "windows/entry/window_fixture.h"
#include "support/controls.h"
#include "windows/accounts/chooseaccount.h"
#include "support/field_edits.h"

namespace {

using entrytests::WindowTest;
using fixtures::control;

// Opens choosers and reads their state from the widgets, so that a test can compare the selected
// row with the chooser's own thepick.
class ChooseAccountTest : public WindowTest {
 protected:
  static std::unique_ptr<ChooseAccount> open(const char* letter) {
    return std::make_unique<ChooseAccount>(QString::fromLatin1(letter));
  }
  static QListWidget* list(const ChooseAccount& c) { return control<QListWidget>(&c, "AccountList"); }
  static QPushButton* ok(const ChooseAccount& c) { return control<QPushButton>(&c, "OKButton"); }
  // Goes by the items' selected state, not the list's current row, since Qt keeps the two apart.
  // Gives the first selected row, or -1 for none.
  static int64_t selected(const ChooseAccount& c) {
    for (int r = 0; r < list(c)->count(); ++r)
      if (list(c)->item(r)->isSelected()) return r;
    return -1;
  }
};

// The slots run from 0 to 107, and headings, blanks and subtotals keep their places, so a row
// number can be used as an account number.
TEST_F(ChooseAccountTest, ListsEverySlotWithBannersAndBlankRows) {
  auto c = open("q");
  ASSERT_EQ(list(*c)->count(), 108);
  auto row = [&](int r) { return list(*c)->item(r)->text().toStdString(); };
  EXPECT_EQ(row(0), "======>DEDUCTIBLE EXPENSES 01-50");
  EXPECT_EQ(row(1), "001  Accounting Fees");
  EXPECT_EQ(row(27), "027  ");
  EXPECT_EQ(row(51), "051  DEDUCTIBLE  SUBTOTAL");
  EXPECT_EQ(row(52), "");
  EXPECT_EQ(row(53), "======>NON-DEDUCT EXPENSES 54-63");
  EXPECT_EQ(row(66), "");
  EXPECT_EQ(row(67), "======>TAXABLE INCOME 68-77");
  EXPECT_EQ(row(79), "");
  EXPECT_EQ(row(80), "======>NON-TAX INCOME 81-90");
  EXPECT_EQ(row(107), "107  ReservedForFutureUse");
  EXPECT_EQ(c->windowTitle(), "Choose an Expense or  Income Account...");
}

TEST_F(ChooseAccountTest, StartsOnTheFirstNameWithTheLetter) {
  struct Case {
    const char* letter;
    int64_t row;
    bool ok;
  };
  // Case makes no difference: r and R both land on 19. The letters d and q end on heading row 0,
  // where OK stays off because a heading is no account.
  for (const Case& k : {Case{"r", 19, true}, Case{"R", 19, true}, Case{"w", 25, true},
                        Case{"d", 0, false}, Case{"q", 0, false}, Case{"s", 21, true}}) {
    auto c = open(k.letter);
    EXPECT_EQ(selected(*c), k.row) << k.letter;
    EXPECT_EQ(c->thepick, k.row) << k.letter;
    EXPECT_EQ(ok(*c)->isEnabled(), k.ok) << k.letter;
  }
}

TEST_F(ChooseAccountTest, LettersStepThroughTheNamesAndWrapAround) {
  auto c = open("r");
  struct Step {
    const char* key;
    int64_t row;
    bool ok;
  };
  // R names stand at 19, 20 and 107, so from 19 the steps are 20, 107, then round to 19. Row 107
  // is selected but leaves OK off, as it is reserved. D goes between subtotal 51 and heading 0,
  // and W between 25 and 26.
  for (const Step& s : {Step{"R", 20, true}, Step{"r", 107, false}, Step{"R", 19, true},
                        Step{"d", 51, false}, Step{"D", 0, false}, Step{"D", 51, false},
                        Step{"w", 25, true}, Step{"w", 26, true}, Step{"w", 25, true}}) {
    EXPECT_TRUE(c->Event_KeyDown(s.key)) << s.key;
    EXPECT_EQ(selected(*c), s.row) << s.key;
    EXPECT_EQ(c->thepick, s.row) << s.key;
    EXPECT_EQ(ok(*c)->isEnabled(), s.ok) << s.key;
  }
  // A letter without a match reports the key as not handled and leaves the selection on 25.
  EXPECT_FALSE(c->Event_KeyDown("q")) << "no name begins with it";
  EXPECT_EQ(selected(*c), 25);

  CXM::mydf.setacctnames(30, "Gifts");
  auto g = open("g");
  EXPECT_EQ(selected(*g), 30);
  // The search goes all the way round to the row it started from, and that counts as a match, so
  // the key is handled though nothing moves.
  EXPECT_TRUE(g->Event_KeyDown("G")) << "the only match is the selected row";
  EXPECT_EQ(selected(*g), 30);
}

TEST_F(ChooseAccountTest, TypedLettersReachTheTypeAheadFromTheList) {
  auto c = open("r");
  showactive(c.get());
  // The key goes to the list, not to the window, so the step from 19 to 20 shows that the list
  // passes letters on.
  type(list(*c), Qt::Key_R, Qt::NoModifier, "r");
  EXPECT_EQ(selected(*c), 20);
}

TEST_F(ChooseAccountTest, HandsBackOnlyANamedAccount) {
  auto c = open("r");
  ok(*c)->click();
  EXPECT_EQ(c->chosen(), 19);
  EXPECT_EQ(c->result(), QDialog::Accepted);

  auto unnamed = open("r");
  // Row 27 is an account slot without a name.
  list(*unnamed)->setCurrentRow(27);
  EXPECT_FALSE(ok(*unnamed)->isEnabled());
  // Emptied first, so that the text read below can only come from this refusal.
  fixtures::clearsign();
  // A double-click does not go through the disabled OK button, so its handler has to refuse the
  // row itself, with a beep and a sign.
  unnamed->AccountList_DoubleClick();
  EXPECT_EQ(platform.dialogs.beeps, 1);
  EXPECT_EQ(unnamed->chosen(), std::nullopt);
  EXPECT_EQ(fixtures::shownsign(), "Only a named expense or income account can be chosen");
  list(*unnamed)->setCurrentRow(52);
  unnamed->AccountList_DoubleClick();
  EXPECT_EQ(platform.dialogs.beeps, 2);
  // Row 70 lies in taxable income, 68 to 77: the same dialog still accepts a good row after two
  // refusals.
  list(*unnamed)->setCurrentRow(70);
  unnamed->AccountList_DoubleClick();
  EXPECT_EQ(unnamed->chosen(), 70);

  // Row 19 is already selected on opening, yet Cancel must hand back no account.
  auto cancelled = open("r");
  control<QPushButton>(cancelled.get(), "CancelButton")->click();
  EXPECT_EQ(cancelled->chosen(), std::nullopt);
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);
}

}  // namespace
