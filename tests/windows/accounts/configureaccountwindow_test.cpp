/*
 * Tests the dialog that renames an account and sets its budget, from the opening fields to Save,
 * Cancel and the explanatory note. Save checks the name first: a blank one brings a message,
 * changes nothing in the document and returns focus to the name field, while a good one stores
 * name and budget and accepts the dialog. Names are read back through CXM::domydef and budgets are
 * held in cents. The last test swaps in the real Qt message boxes, because it depends on what
 * happens while a box closes.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <string>

#include "accounts/accountsetup.h"
#include "app/launcher.h"
#include "document/textmoney.h"
#include "platform/qt/qt_platform.h"
#include "windows/accounts/configureaccountwindow.h"
#include "windows/shared/close_guard.h"
#include "support/controls.h"
#include "windows_fixture.h"

namespace {

class Configure : public accountwindows::WindowTest {
 protected:
  static QLineEdit* field(QWidget& w, const char* name) { return fixtures::control<QLineEdit>(&w, name); }
};

TEST_F(Configure, OpensWithTheAccountsNameTypeAndBudget) {
  // 123450 cents must appear in the budget field as 1234.50.
  CXM::mydf.setthebudget(4, 123450);
  ConfigureAccountWindow w(4);
  showactive(&w);
  EXPECT_EQ(fixtures::control<QLabel>(&w, "AccountTypeText")->text(), "Deductible Expense");
  EXPECT_EQ(fixtures::control<QLabel>(&w, "CurrentAccountNameText")->text(), "Car Expenses");
  EXPECT_EQ(field(w, "ChangeToText")->text(), "Car Expenses");
  // The whole name is selected and focused, so typing replaces it at once.
  EXPECT_EQ(field(w, "ChangeToText")->selectedText(), "Car Expenses");
  EXPECT_TRUE(field(w, "ChangeToText")->hasFocus());
  EXPECT_EQ(field(w, "BudgetText")->text(), "1234.50");
}

// A screen reader reads the current name, or that there is none, never the
// caption beside it.
TEST_F(Configure, TheCurrentNameIsReadOutEvenWhenEmpty) {
  CXM::mydf.setacctnames(30, "");
  for (auto [account, spoken] : {std::pair{4, "Car Expenses"}, {30, "No name"}}) {
    ConfigureAccountWindow w(account);
    // Asks for the label's accessible name, which is what a screen reader speaks; an empty account
    // name must give "No name" there.
    QAccessibleInterface* name =
        QAccessible::queryAccessibleInterface(fixtures::control<QLabel>(&w, "CurrentAccountNameText"));
    EXPECT_EQ(name->text(QAccessible::Name), spoken) << account;
  }
}

TEST_F(Configure, ARefusalKeepsTheDialogOpenOnTheFieldToFix) {
  ConfigureAccountWindow w(4);
  showactive(&w);
  // Spaces alone count as blank. The budget is valid, so the refusal can only be about the name.
  field(w, "ChangeToText")->setText("   ");
  field(w, "BudgetText")->setText("5");
  fixtures::control<QPushButton>(&w, "SaveButton")->click();
  EXPECT_EQ(platform.dialogs.messages, std::vector<std::string>{CXM::kBlankNameMessage});
  EXPECT_TRUE(field(w, "ChangeToText")->hasFocus());
  // The rejected text stays in the field, selected, ready to be typed over.
  EXPECT_EQ(field(w, "ChangeToText")->selectedText(), "   ");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(CXM::domydef(CXM::mydf.acctnames(4)), "Car Expenses");

  field(w, "ChangeToText")->setText("Van");
  fixtures::control<QPushButton>(&w, "SaveButton")->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(CXM::domydef(CXM::mydf.acctnames(4)), "Van");
  // The 5 typed before the refusal was kept and is stored now, as 500 cents.
  EXPECT_EQ(CXM::mydf.thebudget(4), 500);
}

TEST_F(Configure, CancelAndTheNoteChangeNothing) {
  ConfigureAccountWindow w(7);
  field(w, "ChangeToText")->setText("Power");
  fixtures::control<QPushButton>(&w, "WarningButton")->click();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(platform.dialogs.messages[0].substr(0, 47), "The Configure Account Dialog is a deceptively s");
  fixtures::control<QPushButton>(&w, "CancelButton")->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(CXM::domydef(CXM::mydf.acctnames(7)), "Electricity");
  // The test's file starts out empty, so an empty file shows that Cancel wrote nothing.
  EXPECT_EQ(fakes::TempDir::read(*CXM::thedocfolderitem), "");
}

TEST_F(Configure, TheLauncherOpensItOnlyForAnAccount) {
  app::QtLauncher launcher;
  // No selection, a heading and a subtotal: none of them is an account to configure, so show()
  // reports false.
  for (int selected : {-1, 0, 51}) {
    platform.accounts.selected = selected;
    EXPECT_FALSE(launcher.show(platform::Launcher::Window::ConfigureAccount)) << selected;
  }
}

}  // namespace

// A name a tool sets the moment the refusal's box is answered is the name
// that stands: set as the box closes, and once the dialog has its keyboard back.
TEST_F(Configure, ANameAToolSetsAsTheRefusalsBoxClosesStands) {
  windows::holdclosesunderboxes();
  platform::qt::QtDialogs real;
  // The fake answers without showing a box, so the real dialogs are needed for a box that opens,
  // takes focus and closes.
  platform::install(static_cast<platform::Dialogs*>(&real));
  // Two names at two moments make four cases. The empty name matters because it must stand as
  // well, and not be replaced by the refused spaces.
  for (const char* set : {"", "Van"})
    for (bool settled : {false, true}) {
      SCOPED_TRACE(std::string(set) + (settled ? ", once the dialog is back" : ", as the box closes"));
      ConfigureAccountWindow w(4);
      showactive(&w);
      QLineEdit* name = field(w, "ChangeToText");
      name->setText("   ");
      // Sets the name through the accessibility interface, the way an assistive tool does, and not
      // by typing or by the field's own setText.
      auto toolsets = [&] {
        QAccessible::queryAccessibleInterface(name)->setText(QAccessible::Value, QString::fromLatin1(set));
      };
      ASSERT_TRUE(fixtures::answerbox(
          [&](QMessageBox* box) {
            // As a tool presses it, and sets the name once it has heard the press made.
            QAccessible::queryAccessibleInterface(box->button(QMessageBox::Ok))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            // Lined up from inside the answer, so that the name arrives while the box is still
            // closing.
            if (!settled) fixtures::toolnext(name, toolsets);
          },
          [&] { fixtures::control<QPushButton>(&w, "SaveButton")->click(); }));
      if (settled) {
        // Lets the pending events of the closed box run first, so the name is set after the dialog
        // has settled.
        QApplication::processEvents();
        toolsets();
      }
      // Waits for the name instead of reading it once, since events still queued may touch the
      // field.
      EXPECT_TRUE(fixtures::until([&] { return name->text() == QString::fromLatin1(set); }))
          << "the name the tool set was put back";
      // Save was refused and not pressed again, so the document keeps the old name whatever the
      // field shows.
      EXPECT_EQ(CXM::domydef(CXM::mydf.acctnames(4)), "Car Expenses");
    }
  // Puts the fake back before the local dialogs object is destroyed, so that no later test calls
  // through a dangling pointer.
  platform::install(static_cast<platform::Dialogs*>(&platform.dialogs));
}
