// The entry dialog driven as a user drives it: opening in both modes, the
// field filters, the tax buttons and their keys, the account chooser, the
// completion from remembered entries, and Save.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDeadlineTimer>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <functional>
#include <memory>

#include "app/launcher.h"
#include "document/fieldkinds.h"
#include "document/numbers.h"
#include "windows/entry/window_fixture.h"
#include "ledger/monthlylist.h"
#include "support/controls.h"
#include "support/field_edits.h"
#include "support/locales.h"
#include "windows/entry/enterwindow.h"

namespace {

using entrytests::WindowTest;
using fixtures::control;

// Drives the entry dialog through its widgets, for new entries and for changing a selected one,
// and checks the labels, the message boxes, the signs shown at a field and the entries booked. A
// test sets preferences, tax rates and remembered entries in the CXM globals first, because the
// dialog reads many of them as it opens. It then calls open, and showactive where focus or keys
// matter, edits the fields and saves by button or Return. The fixture's platform and chooser stand
// in for message boxes, clock and account chooser, and record what the dialog did with them.
class EnterWindowTest : public WindowTest {
 protected:
  // With modify set, the dialog changes the entry selected in the list; with nothing selected it
  // falls back to entering a new one.
  std::unique_ptr<EnterWindow> open(bool modify = false) {
    return std::make_unique<EnterWindow>(modify);
  }
};

TEST_F(EnterWindowTest, NewEntryStartsWithTheDayThePreferencesAsk) {
  struct Case {
    // 0 leaves the day empty, 1 takes today's day and 2 the last saved day; the last case shows
    // that 5 acts like 2.
    int newitemday;
    int today;
    int64_t lastsaved;
    int64_t period;  // fiscal month of a year starting in January 2021
    const char* day;
  };
  // A day the month does not have becomes 1: today's 31 gives "1" in period 4 (April) but "31" in
  // period 5 (May), and a last saved 30 gives "1" in February but "30" in March.
  for (const Case& c : {Case{0, 15, 1, 1, ""}, Case{1, 15, 1, 2, "15"}, Case{1, 31, 1, 4, "1"},
                        Case{1, 31, 1, 5, "31"}, Case{2, 15, 30, 2, "1"}, Case{2, 15, 30, 3, "30"},
                        Case{5, 15, 12, 1, "12"}}) {
    // All four values have to be in place before open, since the day is worked out while the
    // dialog is built.
    CXM::ps.setnewitemday(c.newitemday);
    platform.clock.when.day = c.today;
    CXM::lastsavedday = c.lastsaved;
    CXM::period = c.period;
    auto w = open();
    EXPECT_EQ(control<QLineEdit>(w, "DayText")->text().toStdString(), c.day)
        << c.newitemday << " " << c.today;
  }
}

TEST_F(EnterWindowTest, NewModeCaptionsAndFirstFocus) {
  auto w = open();
  EXPECT_EQ(w->windowTitle(), "Enter New Expense or Income Item Dialog");
  EXPECT_EQ(control<QLabel>(w, "TaskText")->text(),
            "Task: Enter a new Expense or Income Item in the Current Month");
  EXPECT_EQ(control<QPushButton>(w, "SaveButton")->text(), "Save");
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "DayText"));
  // The day has the focus and there are no rates, and either of these keeps the button off.
  EXPECT_FALSE(control<QPushButton>(w, "TaxButton")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>(w, "TaxIncludedCheckBox")->isEnabled())
      << "a new document has no tax rates";
  EXPECT_EQ(control<QLabel>(w, "Tax1PromptText")->text(), "Tax#1 (TAX) Amount:");
  // The field carries its prompt as its accessible name, so a screen reader says the same words,
  // with the tax's name, as the label shows.
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->accessibleName(), "Tax#1 (TAX) Amount:");
  EXPECT_EQ(control<QLineEdit>(w, "DayText")->accessibleName(), "Day:");

  CXM::ps.setstartoncomment(true);
  auto w2 = open();
  EXPECT_EQ(w2->focusWidget(), control<QComboBox>(w2, "CommentCombo"));
  auto w3 = open(true);  // nothing selected: the dialog enters a new entry
  EXPECT_FALSE(w3->modifying());
}

TEST_F(EnterWindowTest, ModifyShowsTheSelectedEntry) {
  // Asks for the comment first, so that the focus on the day at the end shows that modifying
  // ignores this preference.
  CXM::ps.setstartoncomment(true);
  addentry(1, {.day = 3, .amount = 100});
  addentry(1, {.day = 9, .account = 12, .amount = -300, .tax1 = 0, .tax2 = 1250,
               .comment = "Caf\x8e", .payment = "CASH"});
  // The list is built with item 1 selected. Counting starts at 0, so this is the entry of day 9,
  // and the one of day 3 is there to be told apart from it.
  CXM::generatethelist(1);
  auto w = open(true);
  EXPECT_TRUE(w->modifying());
  EXPECT_EQ(w->moditem, 1);
  EXPECT_EQ(w->windowTitle(), "Modify Selected Item Dialog");
  EXPECT_EQ(control<QPushButton>(w, "SaveButton")->text(), "Modify");
  EXPECT_EQ(control<QLineEdit>(w, "DayText")->text(), "9");
  // The document keeps one byte per character, and 0x8E is the "é" that the field shows as
  // Unicode.
  EXPECT_EQ(control<QComboBox>(w, "CommentCombo")->currentText(), QString::fromUtf8("Caf\xc3\xa9"));
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->currentText(), "CASH");
  EXPECT_EQ(control<QLineEdit>(w, "AccountNumText")->text(), "12");
  EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "Legal Fees");
  // Stored cents are shown with two decimals, and a tax of 0 as "0.00" rather than as a blank. The
  // total is -3.00 + 0.00 + 12.50 = 9.50.
  EXPECT_EQ(control<QLineEdit>(w, "AmountText")->text(), "-3.00");
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "0.00");
  EXPECT_EQ(control<QLineEdit>(w, "Tax2Text")->text(), "12.50");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "9.50");
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "DayText")) << "whatever the preference";
}

TEST_F(EnterWindowTest, SaveNeedsADayAndAnAccountNumber) {
  CXM::ps.setnewitemday(0);
  auto w = open();
  EXPECT_TRUE(control<QPushButton>(w, "SaveButton")->isEnabled())
      << "as designed until a field changes";
  // The first change makes the dialog judge its fields: there is a day but no account number, so
  // Save goes off.
  control<QLineEdit>(w, "DayText")->setText("4");
  EXPECT_FALSE(control<QPushButton>(w, "SaveButton")->isEnabled());
  control<QLineEdit>(w, "AccountNumText")->setText("5");
  EXPECT_TRUE(control<QPushButton>(w, "SaveButton")->isEnabled());
  EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "Commissions");
  // None of these names an account in use: some lie outside the numbers, "-" is no number, and 27
  // is an account without a name. The label must be emptied each time and not keep "Commissions".
  for (const char* other : {"51", "99", "-", "0", "27"}) {
    control<QLineEdit>(w, "AccountNumText")->setText(other);
    EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "") << other;
  }
  // The account field still holds "27", so the emptied day is the one thing that changes here.
  control<QLineEdit>(w, "DayText")->clear();
  EXPECT_FALSE(control<QPushButton>(w, "SaveButton")->isEnabled());
}

TEST_F(EnterWindowTest, LetterInAccountNumberOpensTheChooser) {
  auto w = open();
  showactive(w.get());
  control<QLineEdit>(w, "AccountNumText")->setFocus();
  // A number is already there, to show that the chosen one replaces it and is not added behind it.
  control<QLineEdit>(w, "AccountNumText")->setText("5");
  chooser.answer = 12;
  // The letter itself is not typed: it goes to the chooser in lower case, the answer 12 fills the
  // field, and the focus moves on to the amount.
  type(control<QLineEdit>(w, "AccountNumText"), Qt::Key_R, Qt::ShiftModifier, "R");
  ASSERT_EQ(chooser.letters, std::vector<std::string>{"r"});
  EXPECT_EQ(control<QLineEdit>(w, "AccountNumText")->text(), "12");
  EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "Legal Fees");
  EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(w, "AmountText"));

  control<QLineEdit>(w, "AccountNumText")->setFocus();
  // No answer stands for a cancelled chooser, which must leave number, name and focus alone.
  chooser.answer = std::nullopt;
  type(control<QLineEdit>(w, "AccountNumText"), Qt::Key_Q, Qt::NoModifier, "q");
  EXPECT_EQ(control<QLineEdit>(w, "AccountNumText")->text(), "12") << "cancelled: nothing changes";
  EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "Legal Fees");
  EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(w, "AccountNumText"));

  // "12" loses its last digit and gains a 6. The dialog takes letters out of the key stream and
  // has to let digits and editing keys through.
  type(control<QLineEdit>(w, "AccountNumText"), Qt::Key_Backspace);
  type(control<QLineEdit>(w, "AccountNumText"), Qt::Key_6, Qt::NoModifier, "6");
  EXPECT_EQ(control<QLineEdit>(w, "AccountNumText")->text(), "16") << "other keys are typed";
  EXPECT_EQ(chooser.letters.size(), 2u);

  // Ctrl with a letter counts as the letter (Qt hands it over as a control
  // character), but for the editing shortcuts: Ctrl+A selects, Ctrl+V pastes.
  QLineEdit* number = control<QLineEdit>(w, "AccountNumText");
  chooser.answer = std::nullopt;
  // Ctrl+L arrives as 0x0C, the 12th control character, as L is the 12th letter. The chooser is
  // cancelled, so "16" stays.
  type(number, Qt::Key_L, Qt::ControlModifier, "\x0c");
  ASSERT_EQ(chooser.letters.size(), 3u);
  EXPECT_EQ(chooser.letters.back(), "l");
  EXPECT_EQ(number->text(), "16");
  type(number, Qt::Key_A, Qt::ControlModifier, "\x01");
  EXPECT_EQ(number->selectedText(), "16");
  // A number from a list, "014", is the account 14; what is no account
  // number stays as pasted, on one line, said at once in the reader's
  // words and again at Save, which it never lets by.
  fixtures::paste(number, "014\n");
  EXPECT_EQ(number->text(), "014");
  EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "Merchandise");
  // Day and amount are made valid, so that the account number is the one thing left for Save to
  // refuse below.
  control<QLineEdit>(w, "DayText")->setText("14");
  control<QLineEdit>(w, "AmountText")->setText("4.50");
  // (A whole number, "123", is refused at Save as the account it names.)
  const struct {
    const char* pasted;
    const char* kept;
  } pastes[] = {{"Rent", "Rent"}, {"1.4", "1.4"}, {"1\u00a0234,50", "1\u00a0234,50"}, {"12\n34", "12 34"}, {"1\t2", "1 2"}};
  for (const auto& p : pastes) {
    SCOPED_TRACE(p.pasted);
    // Each text has to replace the one before it; the sign and the messages are cleared too, so
    // that what is read below belongs to this round.
    number->selectAll();
    fixtures::clearsign();
    platform.dialogs.messages.clear();
    fixtures::paste(number, QString::fromUtf8(p.pasted));
    EXPECT_EQ(number->text(), QString::fromUtf8(p.kept));
    // The expected words come from the reader itself, with the field's limit of 2 digits. This
    // ties sign and message to one source, so a change of wording needs no change here.
    const std::string words = CXM::readfigure(CXM::FieldKind::AccountNumber, p.kept, 2).sign;
    // With empty words the comparisons that follow would say nothing.
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(fixtures::shownsign(), words);
    control<QPushButton>(w, "SaveButton")->click();
    ASSERT_EQ(platform.dialogs.messages.size(), 1u) << "Save refuses it";
    EXPECT_EQ(platform.dialogs.messages[0], "Error: " + words + ".");
    EXPECT_TRUE(w->isVisible());
  }
  // The three are R, Q and Ctrl+L from above. Neither Ctrl+A nor the pasted letters of "Rent" may
  // add to them.
  EXPECT_EQ(chooser.letters.size(), 3u) << "no shortcut opened the chooser";
}

// An account typed as the program writes it everywhere, with three digits,
// is that account, the same as pasted; a leading zero is no digit against
// the field's length, a third digit is.
TEST_F(EnterWindowTest, AnAccountTypedWithThreeDigitsIsThatAccount) {
  // In "019" and "19" two digits already count, so one more is refused, even a 0. An empty second
  // text means that no digit is refused and no sign is checked.
  const struct {
    const char* typed;
    const char* more;  // a further digit, refused
  } cases[] = {{"019", "5"}, {"19", "0"}, {"004", ""}};
  for (const auto& [typed, more] : cases) {
    SCOPED_TRACE(typed);
    auto w = open();
    showactive(w.get());
    QLineEdit* number = control<QLineEdit>(w, "AccountNumText");
    // Read in base 10, so the leading zero does not make it octal: "019" is 19.
    const int64_t account = std::stoll(typed);
    // The plain number supplies the name to compare with, so the test does not depend on how the
    // accounts are called.
    number->setText(QString::number(account));
    const QString name = control<QLabel>(w, "AccountNameText")->text();
    ASSERT_FALSE(name.isEmpty());
    number->clear();
    number->setFocus();
    // Cleared after the setup, so that the sign read below comes from the typed keys.
    fixtures::clearsign();
    fixtures::typekeys(number, QString(typed) + more);
    EXPECT_EQ(number->text(), typed);
    if (*more) {
      EXPECT_EQ(fixtures::shownsign(), "\"" + std::string(more) + "\" is not taken: 2 digits at most");
    }
    EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), name);
    control<QLineEdit>(w, "DayText")->setText("14");
    control<QLineEdit>(w, "AmountText")->setText("4.50");
    control<QPushButton>(w, "SaveButton")->click();
    EXPECT_TRUE(platform.dialogs.messages.empty());
    // Each round books one more entry into the same document, so the newest is at the count less
    // one.
    EXPECT_EQ(entry(1, CXM::numentries - 1).theaccount(), account);
  }
}

// A figure pasted into Item Amount, with a blank of any kind, a currency
// sign, tabs or line breaks around it as a spreadsheet's cell brings them,
// is kept as pasted and judged whole by the reader at once: its words, the
// same as at Save for the same text; never dropped as a character a
// document cannot hold.
TEST_F(EnterWindowTest, APastedFigureIsKeptAndJudgedInTheReadersWords) {
  const std::string nbsp = "\u00a0", narrow = "\u202f", thin = "\u2009";
  // Blanks and line breaks around the figure go, and those inside it stay: "\t1 049.95\r\n" is
  // kept as "1 049.95", which the reader can then refuse as a whole.
  const struct {
    std::string pasted, kept;
  } cases[] = {
      {"1" + narrow + "450,00", "1" + narrow + "450,00"},
      {"2" + nbsp + "180,00", "2" + nbsp + "180,00"},
      {"3" + thin + "200", "3" + thin + "200"},
      {"189,00 €", "189,00 €"},
      {"\t1 049.95\r\n", "1 049.95"},
      {"12.50\t", "12.50"},
      // Never dropped: what no figure begins with, what is longer than the
      // field, a round figure, and separators and a byte-order mark around.
      {"1" + nbsp + "890 CHF", "1" + nbsp + "890 CHF"},
      {"CHF 1890.00", "CHF 1890.00"},
      {"Fr. 45.\u2013", "Fr. 45.\u2013"},
      {"\ufeff1890.00\u2028", "1890.00"},
      {"\u2029 45.50 \u0085", "45.50"},
  };
  // Without a rate the tax key below would be stopped for that reason and never get as far as
  // judging the amount.
  CXM::mydf.setthetax1rate(0.081);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    platform.dialogs.messages.clear();
    auto w = open();
    showactive(w.get());
    control<QLineEdit>(w, "DayText")->setText("14");
    control<QLineEdit>(w, "AccountNumText")->setText("18");
    QLineEdit* amount = control<QLineEdit>(w, "AmountText");
    amount->setFocus();
    // The old amount is selected so that the paste has something to replace; a paste thrown away
    // would leave "7" behind and be noticed.
    amount->setText("7");
    amount->selectAll();
    fixtures::clearsign();
    fixtures::paste(amount, QString::fromStdString(c.pasted));
    EXPECT_EQ(amount->text().toStdString(), c.kept);
    // Run on the kept text and not on the pasted one, because this is what the field holds when
    // Save reads it.
    const CXM::Figure figure = CXM::readfigure(CXM::FieldKind::Amount, c.kept);
    EXPECT_EQ(fixtures::shownsign(), figure.sign);
    // The paste is answered by a sign at the field; a box comes up only when a command is given.
    EXPECT_TRUE(platform.dialogs.messages.empty());
    // Earlier rounds may have booked entries, so a refusal is judged against the count at this
    // point and not against 0.
    const int64_t before = CXM::numentries;
    if (!figure.read) {
      // The tax command says what Save will, and writes no tax.
      type(amount, Qt::Key_1, Qt::ControlModifier);
      EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "");
      ASSERT_EQ(platform.dialogs.messages.size(), 1u);
      EXPECT_NE(platform.dialogs.messages[0].find(figure.sign), std::string::npos) << platform.dialogs.messages[0];
      // The tax command's message is taken away so that exactly one, from Save, can be expected
      // below.
      platform.dialogs.messages.clear();
    }
    type(amount, Qt::Key_Return, Qt::NoModifier, "\r");
    if (figure.read) {
      // Turns the figure into cents with rounding, so that a product a little below a whole number
      // is not cut down: 45.50 gives 4550.5, cut to 4550. Adding 0.5 suits positive figures, which
      // these are.
      EXPECT_EQ(entry(1, CXM::numentries - 1).theamount(), int64_t(figure.value * 100 + 0.5));
      continue;
    }
    EXPECT_EQ(CXM::numentries, before);
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_NE(platform.dialogs.messages[0].find(figure.sign), std::string::npos) << "Save says the same";
  }
}

TEST_F(EnterWindowTest, MoneyFieldsRefuseWhatIsNoAmount) {
  auto w = open();
  for (QLineEdit* field : {control<QLineEdit>(w, "AmountText"), control<QLineEdit>(w, "Tax1Text"),
                           control<QLineEdit>(w, "Tax2Text")}) {
    // A valid amount first, so that a refused text put back to "1.2" would be told apart from one
    // that is kept.
    field->setText("1.2");
    // Nor what no figure begins with, as a paste keeps it: Save refuses it.
    for (const char* bad : {"a1.2", "$5", " x"}) {
      // The count runs on through the whole test, so it is compared before and after each text.
      const int beeps = platform.dialogs.beeps;
      field->setText(bad);
      EXPECT_EQ(field->text(), bad);
      EXPECT_EQ(platform.dialogs.beeps, beeps) << bad;
    }
    // What a figure may hold stands while typed, to be read whole at Save.
    for (const char* good : {"-", ".", "-.5", "0.05", "1.234", "1.2.3", "5-", "1,5", "1.2a", "1 5", ""}) {
      field->setText(good);
      EXPECT_EQ(field->text(), good);
    }
  }
  // These replace the empty texts the loop ended with: 10 + 0.5 - 1.25 = 9.25.
  control<QLineEdit>(w, "AmountText")->setText("10");
  control<QLineEdit>(w, "Tax1Text")->setText("0.5");
  control<QLineEdit>(w, "Tax2Text")->setText("-1.25");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "9.25");
}

// The desktop's locale (LANG=de_DE.UTF-8: the C library's and the toolkit's)
// changes no figure the dialog shows.
TEST_F(EnterWindowTest, TheTotalKeepsItsPatternUnderAGermanLocale) {
  fixtures::InLocale german("de_DE.UTF-8");
  // Leaves the test before the toolkit's default locale is touched, so a machine without the
  // German locale has nothing to put back.
  if (!german.ok()) GTEST_SKIP() << german.why();
  // A QLocale built without arguments is a copy of the current default, so it has to be taken
  // before the next line changes it.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  auto w = open();
  // In German style the total would be "1250,00"; the dialog must keep the point, also for the
  // negative sum 1250 - 1262.5 = -12.50.
  control<QLineEdit>(w, "AmountText")->setText("1237.5");
  control<QLineEdit>(w, "Tax1Text")->setText("12.5");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "1250.00");
  control<QLineEdit>(w, "Tax2Text")->setText("-1262.5");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "-12.50");
  // The default locale holds for the whole process. The checks above are EXPECTs, which carry on
  // after a failure, so this line is reached; a failing ASSERT would leave later tests in German.
  QLocale::setDefault(before);
}

TEST_F(EnterWindowTest, ARefusedKeyLeavesAMoneyFieldAsItWas) {
  auto w = open();
  for (const char* name : {"AmountText", "Tax1Text", "Tax2Text"}) {
    SCOPED_TRACE(name);
    QLineEdit* field = control<QLineEdit>(w, name);
    // The rows shared with the split dialog run first, then those for keys that must stay. Each of
    // the three money fields gets both sets, since each filters its own text.
    fixtures::checkedits(field, fixtures::kAmountRefusals, platform.dialogs.beeps);
    fixtures::checkedits(field,
                         {
                             // The figure's form is read whole at Save, never cut by a key.
                             {"a third decimal", "12.3|4", "5", nullptr, "12.35|4", 0},
                             {"a minus sign after a digit", "5|0", "-", nullptr, "5-|0", 0},
                             {"a blank after a digit", "5|0", " ", nullptr, "5 |0", 0},
                         },
                         platform.dialogs.beeps);
  }
  // Keys are refused with a beep or a sign and never with a box, which would interrupt the typing.
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

TEST_F(EnterWindowTest, TypingOverASelectedAmountStoresWhatWasTyped) {
  givefile();
  auto w = open();
  showactive(w.get());
  control<QLineEdit>(w, "DayText")->setText("14");
  control<QComboBox>(w, "CommentCombo")->setEditText("Stamps");
  control<QLineEdit>(w, "AccountNumText")->setText("18");
  QLineEdit* amount = control<QLineEdit>(w, "AmountText");
  amount->setText("100");
  amount->setFocus();
  // Selected after the focus is set, so that nothing done on entering the field can change the
  // selection.
  amount->selectAll();
  // "5" replaces the selected "100" and "0" follows it. Had the selection been lost, the stored
  // amount would hold digits of both figures instead of 5000 cents.
  fixtures::typekeys(amount, "50");
  type(amount, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(entry(1, 0).theamount(), 5000);
}

// A figure typed key by key is stored as meant or not at all: a slip or a
// mark inside it stays as typed, and Save refuses it in the reader's words,
// the field keeping its text and the focus; never its first group stored.
TEST_F(EnterWindowTest, ATypedFigureIsStoredAsMeantOrRefusedAtSave) {
  givefile();
  // With a message the entry must be refused and the cents are not looked at; with nullptr it must
  // be stored with exactly those cents. "1,200.50" is the one that passes: its comma groups
  // thousands and its point leaves no doubt, so it is 120050 cents.
  const struct {
    const char* typed;
    const char* message;  // nullptr: stored
    int64_t cents;
  } cases[] = {
      {"85O", "Error: \"85O\" is not taken: digits, one point and two decimals, a minus only in front.", 0},
      {"1 200", "Error: \"1 200\" is not taken: 1200 is written without blanks.", 0},
      {"1 200.50", "Error: \"1 200.50\" is not taken: 1200.50 is written without blanks.", 0},
      {"1x23", "Error: \"1x23\" is not taken: digits, one point and two decimals, a minus only in front.", 0},
      {"45.001", "Error: \"45.001\" is not taken: its point may be a thousands mark; 45001.00 is written without the "
                 "point, 45.00 with two decimals.", 0},
      // Typed as told, never a minus: the round figure's own point form.
      {"12.-", "Error: \"12.-\" is not taken: a round figure is written 12.00.", 0},
      {"1'234.50", "Error: \"1'234.50\" is not taken: it holds a thousands mark (\"'\"); 1234.50 is written without it.", 0},
      // A currency's sign or name, a minus of another kind typed stay: never
      // booked as the figure behind them.
      {"\u20a61234.50", "Error: \"\u20a61234.50\" is not taken: it holds a currency sign (\"\u20a6\"); the books "
                        "are kept in one money, and a figure in another is converted into it first.", 0},
      {"NGN 1,234.5", "Error: \"NGN 1,234.5\" is not taken: it holds a currency name (\"NGN\"); the books are kept "
                      "in one money, and a figure in another is converted into it first.", 0},
      // Past the field's length, a currency behind the figure: kept whole,
      // never booked as the figure before it.
      {"123,456.50 \u20b9", "Error: \"123,456.50 \u20b9\" is not taken: it holds a currency sign (\"\u20b9\"); the "
                           "books are kept in one money, and a figure in another is converted into it first.", 0},
      {"\u22124500", "Error: \"\u22124500\" is not taken: it holds a typographic minus (\"\u2212\"); -4500 is written "
                     "with a plain minus (\"-\").", 0},
      {"1,200.50", nullptr, 120050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Messages and dialog are fresh in each round, but the document is shared, which is why the
    // entry count is taken again below.
    platform.dialogs.messages.clear();
    auto w = open();
    showactive(w.get());
    control<QLineEdit>(w, "DayText")->setText("14");
    control<QComboBox>(w, "CommentCombo")->setEditText("Rent");
    control<QLineEdit>(w, "AccountNumText")->setText("18");
    QLineEdit* amount = control<QLineEdit>(w, "AmountText");
    amount->setFocus();
    amount->clear();
    const int64_t before = CXM::numentries;
    fixtures::typekeys(amount, c.typed);
    // Compared before Return, so that a key swallowed while typing is not mistaken for a refusal
    // by Save.
    EXPECT_EQ(amount->text().toStdString(), c.typed) << "a mark inside a figure stays as typed";
    type(amount, Qt::Key_Return, Qt::NoModifier, "\r");
    if (!c.message) {
      EXPECT_EQ(w->result(), QDialog::Accepted);
      EXPECT_EQ(entry(1, CXM::numentries - 1).theamount(), c.cents);
      continue;
    }
    EXPECT_EQ(CXM::numentries, before) << "nothing stored";
    // Day, account and comment are all valid, so the single message has to be about the amount.
    ASSERT_EQ(platform.dialogs.messages.size(), 1u);
    EXPECT_EQ(platform.dialogs.messages[0], c.message);
    // The text is left as it was typed, with the focus on it, so that a slip can be put right
    // without typing everything again.
    EXPECT_EQ(amount->text().toStdString(), c.typed);
    EXPECT_EQ(w->focusWidget(), amount);
  }
}

TEST_F(EnterWindowTest, HiddenTotalStaysBlank) {
  // Read as the dialog opens, so it is set first. It hides the caption as well as the sum, also
  // when an amount would give one.
  CXM::mydf.sethidetta(true);
  auto w = open();
  control<QLineEdit>(w, "AmountText")->setText("10");
  EXPECT_EQ(control<QLabel>(w, "TTAText")->text(), "");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "");
}

TEST_F(EnterWindowTest, TaxButtonsWorkWhileTheAmountHasTheFocusAndOnlyOnce) {
  // Both rates are needed for the button that works out the two taxes together.
  CXM::mydf.setthetax1rate(0.05);
  CXM::mydf.setthetax2rate(0.07);
  auto w = open();
  EXPECT_TRUE(control<QCheckBox>(w, "TaxIncludedCheckBox")->isEnabled());
  showactive(w.get());
  // The window has just opened with the focus on the day, and the buttons come on when the amount
  // gets it.
  EXPECT_FALSE(control<QPushButton>(w, "TaxButton")->isEnabled());

  control<QLineEdit>(w, "AmountText")->setFocus();
  EXPECT_TRUE(control<QPushButton>(w, "TaxButton")->isEnabled());
  EXPECT_TRUE(control<QPushButton>(w, "TaxButton1")->isEnabled());
  EXPECT_TRUE(control<QPushButton>(w, "TaxButton2")->isEnabled());
  control<QLineEdit>(w, "Tax1Text")->setFocus();
  EXPECT_FALSE(control<QPushButton>(w, "TaxButton")->isEnabled())
      << "leaving the amount greys them";

  control<QLineEdit>(w, "AmountText")->setFocus();
  control<QLineEdit>(w, "AmountText")->setText("100");
  click(control<QPushButton>(w, "TaxButton"));  // a click leaves the focus in the field
  // 5% and 7% of 100. The amount stays "100" as typed, because the taxes come on top of it, and
  // the total is 100 + 5 + 7.
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "5.00");
  EXPECT_EQ(control<QLineEdit>(w, "Tax2Text")->text(), "7.00");
  EXPECT_EQ(control<QLineEdit>(w, "AmountText")->text(), "100");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "112.00");
  EXPECT_TRUE(w->DidTaxCalcFlag);
  EXPECT_FALSE(control<QPushButton>(w, "TaxButton1")->isEnabled());

  // Leaving the amount and coming back is what switched the buttons on before; after a calculation
  // it must not do so again.
  control<QLineEdit>(w, "Tax1Text")->setFocus();
  control<QLineEdit>(w, "AmountText")->setFocus();
  EXPECT_FALSE(control<QPushButton>(w, "TaxButton1")->isEnabled()) << "once per opening";
  // The taxes are not worked out anew: 10 + 5.00 + 7.00 = 22.00, with the taxes of the former 100.
  control<QLineEdit>(w, "AmountText")->setText("10");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "22.00")
      << "typing still updates the total";
}

TEST_F(EnterWindowTest, ExtractingTaxesMarksAMismatch) {
  CXM::mydf.setthetax1rate(0.05);
  CXM::mydf.setthetax2rate(0.07);
  auto w = open();
  EXPECT_FALSE(control<QCheckBox>(w, "TaxIncludedCheckBox")->isChecked());
  showactive(w.get());
  control<QLineEdit>(w, "AmountText")->setFocus();
  control<QLineEdit>(w, "AmountText")->setText("10.00");
  // Ticking the box turns the calculation round: the amount is then taken as including the taxes,
  // and they are drawn out of it.
  click(control<QCheckBox>(w, "TaxIncludedCheckBox"));  // the focus stays in the amount
  EXPECT_TRUE(control<QCheckBox>(w, "TaxIncludedCheckBox")->isChecked());
  EXPECT_TRUE(control<QPushButton>(w, "TaxButton")->isEnabled());
  // Ctrl+T, sent as control character 0x14, does the work of the button for both taxes.
  type(control<QLineEdit>(w, "AmountText"), Qt::Key_T, Qt::ControlModifier, "\x14");
  EXPECT_EQ(control<QLineEdit>(w, "AmountText")->text(), "8.93");
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "0.45");
  EXPECT_EQ(control<QLineEdit>(w, "Tax2Text")->text(), "0.63");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "10.01-??");
}

// A tax key works only while its button may be used; otherwise it says why
// at the field, with no box (a purchase must not be saved without its
// second tax unseen).
TEST_F(EnterWindowTest, TaxKeysFollowTheirButtonsAndSayWhyNot) {
  // Tax 2 gets no rate yet, so that the first keys meet a button that is off for this reason.
  CXM::mydf.setthetax1rate(0.05);
  auto w = open();
  showactive(w.get());
  auto* amount = control<QLineEdit>(w, "AmountText");
  auto* tax2 = control<QLineEdit>(w, "Tax2Text");
  amount->setFocus();
  amount->setText("20");
  fixtures::clearsign();
  // The digit comes with the key event, and the dialog has to take it even when it refuses the
  // command; otherwise the amount would read "202".
  type(amount, Qt::Key_2, Qt::ControlModifier, "2");
  EXPECT_EQ(tax2->text(), "") << "tax 2 has no rate: its button is off";
  EXPECT_EQ(amount->text(), "20") << "the key is not typed";
  EXPECT_EQ(fixtures::shownsign(), "Tax#2 has no rate (Utility > Company Name and Tax Information...)");
  type(amount, Qt::Key_T, Qt::ControlModifier, "\x14");
  EXPECT_EQ(fixtures::shownsign(), "Both taxes need a rate (Utility > Company Name and Tax Information...)");

  // With both rates in place the focus is the one reason left for the next refusal. The rate is
  // set while the dialog is open, and the keys below go by the new value.
  CXM::mydf.setthetax2rate(0.07);
  tax2->setFocus();
  type(tax2, Qt::Key_T, Qt::ControlModifier, "\x14");
  EXPECT_EQ(tax2->text(), "") << "buttons are off outside the amount";
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "");
  EXPECT_EQ(fixtures::shownsign(), "Taxes are worked out from the Item Amount");

  amount->setFocus();
  // 5% of 20 is 1.00, and with this the one calculation of this opening is used up.
  type(amount, Qt::Key_1, Qt::ControlModifier, "1");
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "1.00");
  EXPECT_EQ(control<QLabel>(w, "CalcTotalText")->text(), "21.00");
  fixtures::clearsign();
  // Tax 2 has a rate by now and was never worked out, yet the first calculation bars it too; the
  // sign gives that as the reason.
  type(amount, Qt::Key_2, Qt::ControlModifier, "2");
  EXPECT_EQ(tax2->text(), "") << "one calculation per opening";
  EXPECT_EQ(fixtures::shownsign(), "Taxes are worked out once per entry");
  // Each refusal above was a sign at the field.
  EXPECT_TRUE(platform.dialogs.messages.empty());
}

// The tax buttons stop at an amount as Save does, in the same words: out of
// range only for a figure that reads; the running total counts no refused
// figure as 0.
TEST_F(EnterWindowTest, AnAmountTheTaxesCannotBeWorkedFromStopsTheCalculationWithSavesWords) {
  CXM::mydf.setthetax1rate(0.05);
  // The first figure reads but is too large; the other two do not read. The two kinds differ in
  // the total they show while being refused with a message in the same way.
  const struct {
    const char* amount;
    const char* message;
  } cases[] = {
      {"1000000", "Error: The entered number is out-of-range. Please fix."},
      {"850,00", "Error: \"850,00\" is not taken: 850.00 is written with a point."},
      {"2\u00a0180,00",
       "Error: \"2 180,00\" is not taken: it holds a blank (a no-break space); 2180.00 is written with a point."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    auto w = open();
    showactive(w.get());
    platform.dialogs.messages.clear();
    // With a valid day and account, Save gets as far as the amount and can fail on nothing else.
    control<QLineEdit>(w, "DayText")->setText("5");
    control<QLineEdit>(w, "AccountNumText")->setText("16");
    auto* amount = control<QLineEdit>(w, "AmountText");
    amount->setFocus();
    amount->setText(QString::fromUtf8(c.amount));
    // Taken from the expected message: a figure that can be called out of range was read, so it
    // still has a total.
    const bool reads = std::string(c.message).find("out-of-range") != std::string::npos;
    auto* total = control<QLabel>(w, "CalcTotalText");
    EXPECT_EQ(total->text(), reads ? "1000000.00" : "no total");
    if (!reads) {
      // "Error: " has 7 characters and the final point is 1, so 8 fewer than the whole length are
      // taken from position 7.
      const std::string sign = std::string(c.message).substr(7, std::string(c.message).size() - 8);
      EXPECT_EQ(total->toolTip().toStdString(), "Item Amount: " + sign);  // the words without "Error: " and "."
    }
    // The tax button can be pressed because the amount has the focus; the same words must then
    // come from it and from Save, two messages in all.
    control<QPushButton>(w, "TaxButton1")->click();
    control<QPushButton>(w, "SaveButton")->click();
    EXPECT_EQ(platform.dialogs.messages, (std::vector<std::string>{c.message, c.message}));
    EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "");
    // A refused calculation does not use up the one allowed, so the taxes can be worked out once
    // the amount is put right.
    EXPECT_FALSE(w->DidTaxCalcFlag);
    EXPECT_EQ(amount->selectedText(), QString::fromUtf8(c.amount));
  }
}

TEST_F(EnterWindowTest, LeavingTheCommentFillsFromARememberedEntry) {
  // The setters write through to the document's own slot 0, which becomes a remembered entry once
  // the count below is 1.
  auto e = CXM::mydf.oldentries(0);
  e.setthecomment("Coffee");
  e.settheaccount(8);
  e.settheamount(2500);
  e.setchecknum("CASH");
  e.setthetax1amount(10);
  CXM::mydf.setnumoldentries(1);
  // Account and amount each have a switch of their own, and both are on here.
  CXM::mydf.setautoinsertaccount(true);
  CXM::mydf.setautoinsertamount(true);
  auto w = open();
  EXPECT_EQ(control<QComboBox>(w, "CommentCombo")->count(), 1);
  control<QLineEdit>(w, "DayText")->setText("3");
  EXPECT_FALSE(control<QPushButton>(w, "SaveButton")->isEnabled());
  // Typed before the comment is left, to show that the remembered "CASH" does not overwrite it.
  control<QComboBox>(w, "CheckNumCombo")->setEditText("VISA");
  // Differs from "Coffee" in case alone: the remembered entry is still found, and the typed
  // spelling stays.
  control<QComboBox>(w, "CommentCombo")->setEditText("cOFFEE");
  // Called directly, as the window is not shown and gets no focus events of its own.
  w->CommentCombo_LostFocus();
  EXPECT_EQ(control<QLineEdit>(w, "AccountNumText")->text(), "8");
  EXPECT_EQ(control<QLabel>(w, "AccountNameText")->text(), "Entertainment");
  EXPECT_EQ(control<QLineEdit>(w, "AmountText")->text(), "25.00");
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->currentText(), "VISA");
  // The remembered tax of 10 is not brought along with the account and the amount.
  EXPECT_EQ(control<QLineEdit>(w, "Tax1Text")->text(), "");
  EXPECT_EQ(control<QComboBox>(w, "CommentCombo")->currentText(), "cOFFEE");
  // The account that was filled in is what Save was still waiting for.
  EXPECT_TRUE(control<QPushButton>(w, "SaveButton")->isEnabled());
}

TEST_F(EnterWindowTest, TypedCommentAndPaymentTypeAreSavedAsTyped) {
  auto e = CXM::mydf.oldentries(0);
  e.setthecomment("Coffee");
  e.settheaccount(8);
  CXM::mydf.setnumoldentries(1);
  CXM::mydf.setautoinsertaccount(true);
  auto w = open();
  showactive(w.get());
  // Sends the text one character at a time to the inner line edit, so that any completion has its
  // chance to change the case, which setting the text at once would not give it.
  auto typeinto = [&](QComboBox* combo, const QString& text) {
    combo->setFocus();
    for (QChar ch : text) type(combo->lineEdit(), 0, Qt::NoModifier, QString(ch));
  };
  typeinto(control<QComboBox>(w, "CommentCombo"), "cOFFEE");
  // Moving the focus here makes the comment field lose it, and that is what fills in the account.
  typeinto(control<QComboBox>(w, "CheckNumCombo"), "visa");  // "VISA" is a remembered payment type
  EXPECT_EQ(control<QComboBox>(w, "CommentCombo")->currentText(), "cOFFEE")
      << "leaving the field keeps the typed case";
  EXPECT_EQ(control<QLineEdit>(w, "AccountNumText")->text(), "8")
      << "and still fills from the remembered entry";
  // Set without moving the focus, so Return is pressed in the payment type with "visa" just typed.
  control<QLineEdit>(w, "DayText")->setText("3");
  type(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
  // The messages are printed on failure, because a refused Save would otherwise give no reason.
  ASSERT_EQ(w->result(), QDialog::Accepted) << ::testing::PrintToString(platform.dialogs.messages);
  EXPECT_EQ(entry(1, 0).thecomment(), "cOFFEE");
  EXPECT_EQ(entry(1, 0).checknum(), "visa");
}

TEST_F(EnterWindowTest, CommentAndPaymentTypeKeepToTheirWidths) {
  auto w = open();
  control<QComboBox>(w, "CommentCombo")->setEditText("Lunch");
  // The longer text replaces "Lunch" cut to its first 50 characters, with one beep; it is not
  // refused whole.
  control<QComboBox>(w, "CommentCombo")->setEditText(QString(60, 'x'));
  EXPECT_EQ(control<QComboBox>(w, "CommentCombo")->currentText(), QString(50, 'x')) << "cut as typing would cut it";
  EXPECT_EQ(platform.dialogs.beeps, 1);
  // Exactly 50 is still taken, which fixes the limit from the other side.
  control<QComboBox>(w, "CommentCombo")->setEditText(QString(50, 'x'));
  EXPECT_EQ(control<QComboBox>(w, "CommentCombo")->currentText(), QString(50, 'x'));
  control<QComboBox>(w, "CheckNumCombo")->setEditText("0123456789");
  control<QComboBox>(w, "CheckNumCombo")->setEditText("01234567890");
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->currentText(), "0123456789");
  // After the cut the caret stands behind the tenth and last character.
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->lineEdit()->cursorPosition(), 10);
  EXPECT_EQ(control<QComboBox>(w, "CheckNumCombo")->count(), 21) << "the remembered payment types";

  // A refused key leaves the caret and the selection as they were; a paste is cut as typing would cut it.
  fixtures::checkedits(control<QComboBox>(w, "CheckNumCombo")->lineEdit(),
                       {
                           {"a key in a full field", "01234|56789", "9", nullptr, "01234|56789", 1},
                           {"a paste over a selection, cut as typing", "0123[45|6789", nullptr, "999", "012399|6789", 1},
                           {"a paste that fits", "0123[45|6789", nullptr, "99", "012399|6789", 0},
                       },
                       platform.dialogs.beeps);
}

TEST_F(EnterWindowTest, PastedLinesBecomeOneLineBeforeTheWidthIsJudged) {
  auto w = open();
  w->ensurePolished();  // as before it shows
  const std::string x24(24, 'x'), x25(25, 'x');
  // 51 characters pasted, 50 once the Windows line end is one blank: taken.
  const std::string fits = x25 + "\r\n" + x24;
  // 50 characters pasted, 51 with the text before them: cut as typing
  // would cut it, its first characters kept.
  const std::string over = x24 + "\r\n" + x24;
  // Several rows point into strings joined on the spot. These live until the call ends, so the
  // table has to stay inside the call; kept in a variable, it would point to freed text.
  fixtures::checkedits(control<QComboBox>(w, "CommentCombo")->lineEdit(),
                       {
                           {"a line break", "Printer|", nullptr, "\nink", "Printer ink|", 0},
                           {"a tab", "Printer|", nullptr, "\tink", "Printer ink|", 0},
                           {"lines of a note", "|", nullptr, "Paid\r\nin cash\n", "Paid in cash|", 0},
                           {"a long paste judged on one line", "|", nullptr, fits.c_str(),
                            (x25 + " " + x24 + "|").c_str(), 0},
                           {"a paste too long on one line", "ab|", nullptr, over.c_str(),
                            ("ab" + x24 + " " + x24.substr(1) + "|").c_str(), 1},
                       },
                       platform.dialogs.beeps);
  // "Check 12345" has 11 characters on one line, one over the limit of 10, so its last digit is
  // cut.
  fixtures::checkedits(control<QComboBox>(w, "CheckNumCombo")->lineEdit(),
                       {
                           {"a line break", "|", nullptr, "Check\r\n12", "Check 12|", 0},
                           {"eleven on one line", "|", nullptr, "Check\r\n12345", "Check 1234|", 1},
                       },
                       platform.dialogs.beeps);

  // The rule holds for text set by the program too, as the saved entry shows further down.
  control<QComboBox>(w, "CommentCombo")->setEditText("Ink\nand paper");
  control<QComboBox>(w, "CheckNumCombo")->setEditText("VISA\t");
  control<QLineEdit>(w, "DayText")->setText("14");
  control<QLineEdit>(w, "AccountNumText")->setText("18");
  control<QLineEdit>(w, "AmountText")->setText("4.5");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_EQ(entry(1, 0).thecomment(), "Ink and paper");
  // The tab became a blank, and the blank at the end is stored with the rest.
  EXPECT_EQ(entry(1, 0).checknum(), "VISA ");
}

TEST_F(EnterWindowTest, SaveWritesTheEntryAndCloses) {
  std::string file = givefile();
  auto w = open();
  control<QLineEdit>(w, "DayText")->setText("14");
  control<QComboBox>(w, "CommentCombo")->setEditText("Stamps");
  control<QComboBox>(w, "CheckNumCombo")->setEditText("CASH");
  control<QLineEdit>(w, "AccountNumText")->setText("18");
  control<QLineEdit>(w, "AmountText")->setText("4.5");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(CXM::numentries, 1);
  auto e = entry(1, 0);
  EXPECT_EQ(e.theday(), 14);
  EXPECT_EQ(e.thecomment(), "Stamps");
  EXPECT_EQ(e.theaccount(), 18);
  // One decimal is enough: "4.5" is 450 cents.
  EXPECT_EQ(e.theamount(), 450);
  // Saving also puts the entry first among the remembered ones, from which later entries are
  // completed.
  EXPECT_EQ(CXM::mydf.oldentries(0).thecomment(), "Stamps");
  EXPECT_TRUE(std::filesystem::exists(file));
}

// An assistive tool sets each field and presses the buttons through the
// accessibility interface, then presses Save at once (given the keyboard
// first, as some tools do, or not): the entry booked holds what the fields
// read as Save was pressed, the tax a button worked out among them.  Each
// press lands as the program's next step, so the test waits for the state
// each leaves, never for a time.
TEST_F(EnterWindowTest, WhatAToolSetsAndPressesIsWhatSaveBooks) {
  // 15% of 26.90 is 4.035, which is rounded to the 4.04 expected below.
  CXM::mydf.setthetax1rate(0.15);
  auto set = [](QWidget* field, const char* text) {
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, QString::fromLatin1(text));
  };
  // Asks for the press through the button's action interface, with no mouse or key event, so the
  // focus stays where it was.
  auto press = [](QWidget* button) {
    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
  };
  // Runs the event loop in turns of at most 50 ms until the state holds. The state is asked once
  // more at the end, so the caller gets false only if it still does not hold after the time limit.
  auto until = [](const std::function<bool()>& state) {
    QDeadlineTimer safety(60000);  // a bound for a fault, not a wait
    while (!state() && !safety.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return state();
  };
  // The ways differ in what happens between the two presses: waiting for the tax, waiting and then
  // moving the focus to Save, or nothing at all.
  enum class Way { ReadThenPressed, GivenTheKeyboardThenPressed, PressedBackToBack };
  for (const Way way : {Way::ReadThenPressed, Way::GivenTheKeyboardThenPressed, Way::PressedBackToBack}) {
    SCOPED_TRACE(way == Way::ReadThenPressed                ? "the tax read, then Save pressed"
                 : way == Way::GivenTheKeyboardThenPressed ? "Save given the keyboard, then pressed"
                                                           : "Tax#1 and Save pressed back to back");
    const int64_t before = CXM::numentries;
    auto w = open();
    showactive(w.get());
    set(control<QLineEdit>(w, "DayText"), "14");
    set(control<QLineEdit>(w, "AccountNumText"), "18");
    auto* amount = control<QLineEdit>(w, "AmountText");
    amount->setFocus();  // the tax buttons work while the amount has the keyboard
    set(amount, "26.90");
    auto* tax1 = control<QLineEdit>(w, "Tax1Text");
    auto* save = control<QPushButton>(w, "SaveButton");
    press(control<QPushButton>(w, "TaxButton1"));
    // Pressed back to back, the test must not wait here: Save is asked for before the tax has been
    // seen, and the tax must still be in the entry.
    if (way != Way::PressedBackToBack) {
      ASSERT_TRUE(until([&] { return !tax1->text().isEmpty(); })) << "the tax was never worked out";
      EXPECT_EQ(tax1->text(), "4.04");
    }
    // Takes the focus from the amount, which switches the tax buttons off, so it comes after the
    // tax has been worked out.
    if (way == Way::GivenTheKeyboardThenPressed) save->setFocus(Qt::OtherFocusReason);
    press(save);
    // Going on without a new entry would make the reads below meet an entry that is not there,
    // hence ASSERT.
    ASSERT_TRUE(until([&] { return CXM::numentries == before + 1; })) << "the entry was never booked";
    EXPECT_EQ(amount->text(), "26.90");
    EXPECT_EQ(tax1->text(), "4.04");
    // The count before Save is the index of the entry it adds.
    const auto e = entry(1, before);
    // Compared as text in the form the fields use, so a difference of one cent between field and
    // document shows.
    EXPECT_EQ(CXM::centstext(e.theamount()), amount->text().toStdString());
    EXPECT_EQ(CXM::centstext(e.thetax1amount()), tax1->text().toStdString());
  }
}

TEST_F(EnterWindowTest, RefusedSaveShowsTheFirstFaultAndKeepsTheDialog) {
  auto w = open();
  // Both fields are wrong, yet just the day is reported: checking stops at the first fault, and
  // that field gets the focus with its text selected.
  control<QLineEdit>(w, "DayText")->setText("32");
  control<QLineEdit>(w, "AccountNumText")->setText("27");
  control<QPushButton>(w, "SaveButton")->click();
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"Error: Please re-enter a valid DAY within the current month."});
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "DayText"));
  EXPECT_EQ(control<QLineEdit>(w, "DayText")->selectedText(), "32");
  // With the day put right the same dialog moves on to the next fault, account 27, which has no
  // name yet.
  control<QLineEdit>(w, "DayText")->setText("31");
  control<QPushButton>(w, "SaveButton")->click();
  ASSERT_FALSE(platform.dialogs.messages.empty());
  EXPECT_EQ(platform.dialogs.messages.back(),
            "Error: That Account# is not yet in use. See the Accounts Dialog to customize the list "
            "of accounts.");
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "AccountNumText"));
  EXPECT_EQ(CXM::numentries, 0);
  EXPECT_NE(w->result(), QDialog::Accepted);
}

TEST_F(EnterWindowTest, AnEntryThatMakesATotalTooLargeIsTakenBackAndTheDialogStays) {
  // The new 99999999 cents would bring this account to 2199999999, which is more than a total may
  // hold.
  addentry(1, {.account = 18, .amount = 2100000000});
  auto w = open();
  control<QLineEdit>(w, "DayText")->setText("14");
  control<QLineEdit>(w, "AccountNumText")->setText("18");
  control<QLineEdit>(w, "AmountText")->setText("999999.99");
  control<QPushButton>(w, "SaveButton")->click();
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find("too large"), std::string::npos);
  EXPECT_EQ(CXM::numentries, 1);
  // Counted in the period as well as overall, since an entry taken back has to disappear from both
  // counts.
  EXPECT_EQ(CXM::numentriesinperiod(1), 1);
  EXPECT_NE(w->result(), QDialog::Accepted);
  EXPECT_EQ(w->focusWidget(), control<QLineEdit>(w, "AmountText"));
  EXPECT_EQ(control<QLineEdit>(w, "AmountText")->text(), "999999.99") << "what was typed stays";
}

TEST_F(EnterWindowTest, CancelWritesNothing) {
  auto w = open();
  control<QLineEdit>(w, "AccountNumText")->setText("16");
  // Taken after the field is filled, so it shows that Cancel itself changes nothing in the
  // document.
  auto before = CXM::mydf.StringValue();
  control<QPushButton>(w, "CancelButton")->click();
  EXPECT_EQ(w->result(), QDialog::Rejected);
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  EXPECT_EQ(CXM::numentries, 0);
}

TEST_F(EnterWindowTest, ModifyWithNothingSelectedOpensNothing) {
  // The launcher refuses (its caller beeps) instead of opening the dialog.
  using Launcher = platform::Launcher;
  // Nothing is passed as selected, so the refusal is seen in the false that comes back.
  EXPECT_FALSE(app::QtLauncher().showFor(Launcher::Window::Enter, Launcher::Purpose::Modify, std::nullopt));
}

TEST_F(EnterWindowTest, HintLineFollowsTheFocus) {
  auto w = open();
  // The day has the first focus, so its hint has to be there without the focus moving.
  showactive(w.get());
  EXPECT_EQ(control<QLabel>(w, "HintText")->text(),
            "HINT: Enter the day of the month that this expense or income item occurred.");
  control<QLineEdit>(w, "Tax2Text")->setFocus();
  EXPECT_EQ(control<QLabel>(w, "HintText")->text(),
            "Hint: Enter any tax (of type#2) associated with the transaction (Sales Tax, GST, VAT, "
            "PST, etc.) See the Help Text for info on handling taxes.");
  // A button has no hint of its own; the line is emptied so that it does not go on describing
  // Tax#2.
  control<QPushButton>(w, "SaveButton")->setFocus();
  EXPECT_EQ(control<QLabel>(w, "HintText")->text(), "");
}

}  // namespace

// The banner's text stays inside its frame with the real fonts, also for the
// longest month name: the columns just inside the frame keep the month's colour.
TEST_F(EnterWindowTest, BannerTextFitsItsBox) {
  CXM::period = 9;  // September 2021
  // Colours are counted from 0, so September, month 9, has index 8. On plain white any drawn text
  // stands out.
  CXM::mydf.setmonthcolors(8, 0xFFFFFF);
  auto w = open();
  w->show();
  // The window has to be shown and laid out before the grab, or the banner would not have its
  // final size.
  QApplication::processEvents();
  QWidget* banner = control<QWidget>(w, "MonthYearCanvas");
  const QImage image = banner->grab().toImage();
  // The frame takes two pixels on each side, so columns 2 and width - 3 are the first ones inside
  // it; the rows are limited in the same way.
  const int right = image.width() - 3;
  for (int y = 2; y < image.height() - 2; ++y) {
    EXPECT_EQ(image.pixelColor(2, y), QColor(Qt::white)) << "left edge, y " << y;
    EXPECT_EQ(image.pixelColor(right, y), QColor(Qt::white)) << "right edge, y " << y;
  }
  // An empty banner would pass the edge checks too, so one row is searched for a pixel that is not
  // white.
  bool drawn = false;
  for (int x = 3; x < right && !drawn; ++x) drawn = image.pixelColor(x, 16) != QColor(Qt::white);
  EXPECT_TRUE(drawn) << "the name is there";
}
