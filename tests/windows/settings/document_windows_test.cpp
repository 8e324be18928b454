// The company, auto-comments, payment types, notes and colours dialogs,
// driven through their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "document/textmoney.h"
#include "platform/keyboard.h"
#include "platform/qt/qt_platform.h"
#include "settings/company.h"
#include "settings/notes.h"
#include "support/qt_window_fixture.h"
#include "support/field_edits.h"
#include "settings_window_fixture.h"
#include "windows/settings/companyinfodialog.h"
#include "windows/settings/customizecolorsdialog.h"
#include "windows/settings/listwindows.h"
#include "windows/settings/notesdialog.h"
#include "windows/shared/canvas_widget.h"

namespace {

using Answer = platform::Dialogs::Answer;
using fixtures::control;
using settingstests::DialogTest;

// Adds each row to the selection already there, which needs a list that allows several selected
// rows. A row past the end gives a null item, so the caller must name existing ones.
void selectrows(QListWidget* list, std::initializer_list<int> rows) {
  for (int r : rows) list->item(r)->setSelected(true);
}

TEST_F(DialogTest, CompanyShowsRatesThatSurviveAnUnchangedSave) {
  // Both rates must come back from their text as the same doubles. The second uses eight decimals,
  // so showing fewer would change it on Save.
  CXM::mydf.setthetax1rate(0.0875);
  CXM::mydf.setthetax2rate(0.12345678);
  // Save refuses an empty company name, so a test that means to save needs one.
  CXM::mydf.setcompname("Acme");
  CompanyInfoDialog dialog;
  dialog.show();
  EXPECT_EQ(control<QLineEdit>(&dialog, "TaxRate1Text")->text(), "0.0875");
  EXPECT_EQ(control<QLineEdit>(&dialog, "TaxRate2Text")->text(), "0.12345678");
  const std::string before = CXM::mydf.StringValue();
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_FALSE(dialog.isVisible());
  // EXPECT_EQ would print both whole documents on a failure; comparing inside EXPECT_TRUE keeps
  // the output short.
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  // The file is written even though nothing in the document changed.
  EXPECT_TRUE(filebytes() == before);
}

// A rate is typed as any figure: every character of it can be taken out,
// a paste of any way is kept whole, and the one reader judges it.
TEST_F(DialogTest, CompanyRatesAreTypedAsAnyFigure) {
  CXM::mydf.setcompname("Acme");
  CompanyInfoDialog dialog;
  fixtures::showactive(&dialog);
  QLineEdit* rate1 = control<QLineEdit>(&dialog, "TaxRate1Text");
  QLineEdit* rate2 = control<QLineEdit>(&dialog, "TaxRate2Text");
  // The edits below start from this text, in most cases with it selected.
  EXPECT_EQ(rate1->text(), "0.");
  // In the texts "[" marks where the selection starts and "|" where the cursor stands. Each row
  // gives what is typed or pasted, the text expected after it and the number of beeps. Typing
  // "0.07" at "[0.|" replaces the selection and leaves "0.07|", while a ninth decimal leaves the
  // text alone and beeps once.
  fixtures::checkedits(rate1,
                       {
                           {"a rate typed over the one shown", "[0.|", "0.07", nullptr, "0.07|", 0},
                           {"a comma stays as typed, for the reader to name", "[0.|", "0,07", nullptr, "0,07|", 0},
                           {"a rate typed as 70 stays 70, never 7.0", "[0.|", "70", nullptr, "70|", 0},
                           {"a point among the decimals stays as typed", "0.07|", ".", nullptr, "0.07.|", 0},
                           {"the point is taken out as any character", "0.|07", "\b", nullptr, "0|07", 0},
                           {"a letter before any digit stays, as pasted", "[0.07|", "x", nullptr, "x|", 0},
                           {"a ninth decimal", "0.1234567|8", "9", nullptr, "0.1234567|8", 1},
                           {"a paste", "[0.|", nullptr, "0.0875", "0.0875|", 0},
                           {"a paste of a whole number stays as pasted", "[0.|", nullptr, "25", "25|", 0},
                           {"a paste with a percent sign is kept whole", "[0.|", nullptr, "7%", "7%|", 0},
                           {"a cell pasted with its tab", "[0.|", nullptr, "0.05\t", "0.05|", 0},
                       },
                       platform.dialogs.beeps);
  // A double-click takes the rate whole, and a rate typed over it is that rate.
  rate1->setText("0.25");
  // The point is worked out from the width of "0.2", so it falls where the 5 is drawn. The check
  // after it stops the test if a style's margins move it elsewhere.
  const QPointF on5(rate1->contentsRect().left() + 2 + rate1->fontMetrics().horizontalAdvance("0.2"), rate1->height() / 2);
  ASSERT_EQ(rate1->cursorPositionAt(on5.toPoint()), 3) << "on the 5";
  QMouseEvent twice(QEvent::MouseButtonDblClick, on5, rate1->mapToGlobal(on5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(rate1, &twice);
  EXPECT_EQ(rate1->selectedText(), "0.25");
  // The whole rate was selected, so the typed one takes its place. Had a part been left
  // unselected, its characters would be mixed with the new ones.
  fixtures::typekeys(rate1, "0.25");
  EXPECT_EQ(rate1->text(), "0.25");
  // Read as any figure is, in the reader's words at Save.
  rate2->selectAll();
  // The field takes full-width digits as typed and leaves the verdict to Save, whose message can
  // then quote them.
  fixtures::typekeys(rate2, "\uff10.\uff10\uff15");
  EXPECT_EQ(rate2->text(), "\uff10.\uff10\uff15");
  control<QPushButton>(&dialog, "SaveButton")->click();
  // The first rate holds a valid 0.25 by now, so the one message is about the second.
  ASSERT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_NE(platform.dialogs.messages[0].find(
                "\"\uff10.\uff10\uff15\" is not taken: it holds full-width digits; 0.05 is written with plain digits"),
            std::string::npos)
      << platform.dialogs.messages[0];

  rate1->selectAll();
  fixtures::typekeys(rate1, "0.07");
  rate2->selectAll();
  // A rate may be typed without the zero in front of its point.
  fixtures::typekeys(rate2, ".0875");
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(CXM::mydf.thetax1rate(), 0.07);
  EXPECT_EQ(CXM::mydf.thetax2rate(), 0.0875);
}

TEST_F(DialogTest, CompanyRefusesARateAndSelectsItThenCancelLeavesTheDocument) {
  CompanyInfoDialog dialog;
  dialog.show();
  auto* rate2 = control<QLineEdit>(&dialog, "TaxRate2Text");
  // The name below is not empty, so the rate is what Save refuses.
  rate2->setText("1.5");
  control<QLineEdit>(&dialog, "CompanyNameText")->setText("New Name");
  // Taken after the controls were changed: what is typed stays in the dialog and does not reach
  // the document until Save accepts it.
  const std::string before = CXM::mydf.StringValue();
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_EQ(platform.dialogs.messages.size(), 1u);
  EXPECT_EQ(rate2->selectedText(), "1.5");
  EXPECT_TRUE(dialog.isVisible());
  dialog.close();  // the window manager's close: Cancel
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  // Neither the refused Save nor the close wrote the file.
  EXPECT_TRUE(filebytes().empty());
}

// Save's refusals in the order its checks run, each in the dialog's own
// words: an empty name, then a rate that is a number outside 0 to 1, given
// the keyboard with its text selected; both bounds are taken.
TEST_F(DialogTest, CompanyRefusesInTheOrderOfItsChecksWithItsOwnWords) {
  CompanyInfoDialog dialog;
  fixtures::showactive(&dialog);
  auto* name = control<QLineEdit>(&dialog, "CompanyNameText");
  auto* rate1 = control<QLineEdit>(&dialog, "TaxRate1Text");
  auto* rate2 = control<QLineEdit>(&dialog, "TaxRate2Text");
  // Presses Save and returns the message if there was exactly one. No message and several messages
  // give the same marker, so a caller expecting silence must also check that the list is empty.
  const auto saved = [&] {
    platform.dialogs.messages.clear();
    control<QPushButton>(&dialog, "SaveButton")->click();
    // Lets a focus change that was queued by the refusal take effect before the caller asks for
    // the focused widget.
    QApplication::processEvents();
    return platform.dialogs.messages.size() == 1 ? platform.dialogs.messages[0] : std::string("(not one box)");
  };
  name->setText("");
  // Name and rate are both wrong here, so the message that appears shows which check runs first.
  rate1->setText("1.5");
  EXPECT_EQ(saved(), settings::kEmptyCompanyMessage);
  EXPECT_EQ(QApplication::focusWidget(), name);
  name->setText("Acme");
  // The last value is above 1 by a single unit in the eighth decimal, so the bound is tested
  // without rounding.
  for (const char* rate : {"1.5", "2", "1.00000001"}) {
    SCOPED_TRACE(rate);
    rate1->setText(QString::fromLatin1(rate));
    EXPECT_EQ(saved(), settings::kTaxRateMessage);
    EXPECT_EQ(QApplication::focusWidget(), rate1);
    EXPECT_EQ(rate1->selectedText().toStdString(), rate);
    EXPECT_TRUE(dialog.isVisible());
  }
  const std::string before = CXM::mydf.StringValue();
  // Four refusals so far, and the file is still unwritten.
  EXPECT_TRUE(filebytes().empty());
  rate1->setText("1");
  rate2->setText("0");
  // No box is the expected outcome here, which the marker alone does not prove; the next check
  // does.
  EXPECT_EQ(saved(), "(not one box)");
  EXPECT_TRUE(platform.dialogs.messages.empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(CXM::mydf.thetax1rate(), 1.0);
  EXPECT_EQ(CXM::mydf.thetax2rate(), 0.0);
  EXPECT_FALSE(CXM::mydf.StringValue() == before);
}

// Starts with ten comments, c0 to c9, named after their rows so that a test can tell which ones a
// deletion left.
class CommentsDialog : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    for (int i = 0; i < 10; ++i) CXM::mydf.oldentries(i).setthecomment("c" + std::to_string(i));
    // The number of comments is kept apart from the texts and has to be set to match them.
    CXM::mydf.setnumoldentries(10);
  }
};

TEST_F(CommentsDialog, DeleteRowsTwoFiveNineThenSave) {
  CustomizeCommentsWindow dialog;
  dialog.show();
  auto* list = control<QListWidget>(&dialog, "CommentList");
  auto* del = control<QPushButton>(&dialog, "DeleteButton");
  EXPECT_FALSE(del->isEnabled());
  // The rows lie apart and include the last one. Removing one moves those after it up, which must
  // not make the deletion hit a neighbour.
  selectrows(list, {2, 5, 9});
  EXPECT_TRUE(del->isEnabled());
  const std::string before = CXM::mydf.StringValue();
  del->click();
  EXPECT_EQ(list->count(), 7);
  EXPECT_TRUE(CXM::mydf.StringValue() == before);  // nothing before Save
  control<QCheckBox>(&dialog, "FreezeCheckbox")->setChecked(true);
  control<QPushButton>(&dialog, "SaveButton")->click();
  EXPECT_EQ(CXM::mydf.numoldentries(), 7);
  // Left are c0, c1, c3, c4, c6, c7 and c8, closed up without gaps: place 2 now holds c3 and place
  // 6 holds c8.
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(2).thecomment(), "c3");
  EXPECT_EQ(std::as_const(CXM::mydf).oldentries(6).thecomment(), "c8");
  EXPECT_TRUE(CXM::mydf.freezecomments());
  // Save stores the new list and the freeze setting in the document and writes the file in one go.
  EXPECT_TRUE(filebytes() == CXM::mydf.StringValue());
}

TEST_F(CommentsDialog, DeleteRowsTwoFiveNineThenAWindowManagerCloseLeavesTheDocument) {
  CustomizeCommentsWindow dialog;
  dialog.show();
  selectrows(control<QListWidget>(&dialog, "CommentList"), {2, 5, 9});
  control<QPushButton>(&dialog, "DeleteButton")->click();
  const std::string before = CXM::mydf.StringValue();
  // Closing by the window manager counts as Cancel, so the three deletions made in the dialog are
  // dropped.
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(CXM::mydf.StringValue() == before);
  EXPECT_EQ(CXM::mydf.numoldentries(), 10);
  EXPECT_TRUE(filebytes().empty());
}

TEST_F(DialogTest, PaymentTypesAddRestoreAndEscape) {
  CustomizePaymentWindow dialog;
  dialog.show();
  auto* list = control<QListWidget>(&dialog, "PaymentList");
  auto* add = control<QPushButton>(&dialog, "AddButton");
  auto* text = control<QLineEdit>(&dialog, "NewText");
  // The document starts with 21 payment types, so a new one lands at row 21, after the last.
  EXPECT_EQ(list->count(), 21);
  EXPECT_FALSE(add->isEnabled());
  text->setText("Barter");
  EXPECT_TRUE(add->isEnabled());
  add->click();
  EXPECT_EQ(list->item(21)->text(), "Barter");
  // The field is emptied after each addition, which disables Add again, so a second click cannot
  // add the same text twice.
  EXPECT_TRUE(text->text().isEmpty());
  EXPECT_FALSE(add->isEnabled());

  const std::string before = CXM::mydf.StringValue();
  // The key goes to the list and not to the dialog itself; Escape has to work wherever the focus
  // is.
  type(list, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(CXM::mydf.StringValue() == before);

  CustomizePaymentWindow again;
  again.show();
  // The snapshot above was taken after Add, so it does not prove that Add left the document alone.
  // A second dialog still showing 21 types does.
  EXPECT_EQ(control<QListWidget>(&again, "PaymentList")->count(), 21);
  selectrows(control<QListWidget>(&again, "PaymentList"), {0, 1});
  control<QPushButton>(&again, "DeleteButton")->click();
  control<QPushButton>(&again, "DoneButton")->click();
  // 21 less the two deleted. What was third, "Auto", moves up to place 0.
  EXPECT_EQ(CXM::mydf.numoldpaymenttypes(), 19);
  EXPECT_EQ(CXM::mydf.oldpaymenttypes(0), "Auto");
  EXPECT_TRUE(filebytes() == CXM::mydf.StringValue());
}

// --- Notes -------------------------------------------------------------------

class NotesTest : public DialogTest {
 protected:
  // Months are counted in two ways here: the period from 1, so April is 4, and the stored notes
  // from 0, so April's note is number 3. The stored note parts its lines with a carriage return.
  void SetUp() override {
    DialogTest::SetUp();
    CXM::period = 4;
    CXM::mydf.setnotes(3, "April\rnote");
  }
};

TEST_F(NotesTest, OpensAtTheMainWindowsMonthWithItsNoteUnchanged) {
  NotesDialog dialog;
  dialog.show();
  auto* area = control<QPlainTextEdit>(&dialog, "NotesArea");
  // The stored carriage return becomes a line feed in the text area. That conversion alone must
  // not count as a change, so Save stays disabled.
  EXPECT_EQ(area->toPlainText(), "April\nnote");
  EXPECT_EQ(dialog.mper, 4);
  EXPECT_FALSE(control<QPushButton>(&dialog, "SaveButton")->isEnabled());
  // There is a note to delete, though nothing has been changed yet.
  EXPECT_TRUE(control<QPushButton>(&dialog, "DeleteButton")->isEnabled());
  EXPECT_EQ(control<QWidget>(&dialog, "BigNotesCanvas")->accessibleName(), "April 2021 Notes");
  // Nothing changed: Cancel asks nothing.
  control<QPushButton>(&dialog, "CancelButton")->click();
  EXPECT_TRUE(platform.dialogs.questions.empty());
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NotesTest, TheThreeAnswersAfterCancelAndAfterAnArrow) {
  struct Case {
    // The six cases pair each answer with the two ways of leaving a changed note. Yes stores the
    // text and goes on, No drops it and goes on, and Cancel stays in the same month with the text
    // kept. Going on means closing after Cancel and moving to month 5 after the arrow.
    Answer answer;
    bool cancel;  // Cancel, else "==>"
    bool staysOpen;
    int64_t month;
    const char* stored;
  };
  const Case cases[] = {
      {Answer::Yes, true, false, 4, "typed"},   {Answer::No, true, false, 4, "April\rnote"},
      {Answer::Cancel, true, true, 4, "April\rnote"},
      {Answer::Yes, false, true, 5, "typed"},   {Answer::No, false, true, 5, "April\rnote"},
      {Answer::Cancel, false, true, 4, "April\rnote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cancel ? "Cancel " : "arrow ") + std::to_string(int(c.answer)));
    // A Yes case leaves "typed" in the document, so each round puts the old note back before it
    // opens a dialog of its own.
    CXM::mydf.setnotes(3, "April\rnote");
    NotesDialog dialog;
    dialog.show();
    auto* area = control<QPlainTextEdit>(&dialog, "NotesArea");
    area->setPlainText("typed");
    platform.dialogs.answers = {c.answer};
    platform.dialogs.questions.clear();
    control<QPushButton>(&dialog, c.cancel ? "CancelButton" : "RightButton")->click();
    // The comparison takes in the whole list, so a second question would fail it too.
    EXPECT_EQ(platform.dialogs.questions, std::vector<std::string>{settings::kNoteChangedWarning});
    EXPECT_EQ(dialog.isVisible(), c.staysOpen);
    EXPECT_EQ(dialog.mper, c.month);
    // This looks at April's note even when the dialog has moved on to May: the text belongs to the
    // month that was left.
    EXPECT_EQ(CXM::mydf.notes(3), c.stored);
    if (c.answer == Answer::Cancel) {
      EXPECT_EQ(area->toPlainText(), "typed");  // kept
    }
  }
}

TEST_F(NotesTest, EveryWriteRepaintsTheMainWindowsBannerAndIndicator) {
  NotesDialog dialog;
  dialog.show();
  auto* area = control<QPlainTextEdit>(&dialog, "NotesArea");
  area->setPlainText("one");
  control<QPushButton>(&dialog, "SaveButton")->click();
  // The counter runs on through the whole test, so each write below must raise it by exactly one.
  EXPECT_EQ(platform.monthly.bannerRepaints, 1);

  NotesDialog second;
  second.show();
  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(&second, "DeleteButton")->click();
  EXPECT_EQ(platform.monthly.bannerRepaints, 2);
  EXPECT_EQ(CXM::mydf.notes(3), "");
  // With the note gone there is nothing left to delete or save.
  EXPECT_FALSE(control<QPushButton>(&second, "DeleteButton")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(&second, "SaveButton")->isEnabled());

  // Alt held: all twelve.
  for (int i = 0; i < 12; ++i) CXM::mydf.setnotes(i, "n");
  // Notes set straight into the document do not reach the open dialog, whose Delete button is
  // still disabled, and a click on a disabled button does nothing. Text in the area enables it
  // again.
  control<QPlainTextEdit>(&second, "NotesArea")->setPlainText("x");
  platform.keyboard.alt = true;
  platform.dialogs.answers = {Answer::Yes};
  control<QPushButton>(&second, "DeleteButton")->click();
  // With the modifier held the question is a different one, as the answer costs the notes of all
  // twelve months.
  EXPECT_EQ(platform.dialogs.questions.back(), settings::kDeleteAllNotesQuestion);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(CXM::mydf.notes(i), "");
  // Clearing twelve notes counts as one write and repaints once.
  EXPECT_EQ(platform.monthly.bannerRepaints, 3);
  EXPECT_TRUE(filebytes() == CXM::mydf.StringValue());

  // Ctrl+Shift held with the click, read by the desktop's keyboard: all twelve.
  platform.keyboard.alt = false;
  platform::qt::QtKeyboard desktopKeyboard;
  // Replaces the fake keyboard with the one that reads the real modifier state, so the click below
  // has to carry Ctrl and Shift itself.
  platform::install(&desktopKeyboard);
  for (int i = 0; i < 12; ++i) CXM::mydf.setnotes(i, "n");
  control<QPlainTextEdit>(&second, "NotesArea")->setPlainText("x");
  platform.dialogs.answers = {Answer::Yes};
  fixtures::desktopclick(control<QPushButton>(&second, "DeleteButton"),
                         Qt::ControlModifier | Qt::ShiftModifier);
  // The desktop keyboard is a local object that ends with this test, so the fake one must be
  // installed again first.
  platform::install(&platform.keyboard);
  EXPECT_EQ(platform.dialogs.questions.back(), settings::kDeleteAllNotesQuestion);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(CXM::mydf.notes(i), "");
}

TEST_F(NotesTest, TypingAndPastingStopAtTwoThousandCharacters) {
  NotesDialog dialog;
  dialog.show();
  auto* area = control<QPlainTextEdit>(&dialog, "NotesArea");
  area->setPlainText(QString(1998, 'a'));
  area->moveCursor(QTextCursor::End);
  area->setFocus();
  QApplication::clipboard()->setText("bcdef");
  area->paste();
  // 1998 characters leave room for two, so a paste of five is cut to "bc".
  EXPECT_EQ(area->toPlainText().size(), 2000);
  EXPECT_TRUE(area->toPlainText().endsWith("aabc"));
  type(area, Qt::Key_X, Qt::NoModifier, "x");
  // A line break counts as a character too, so Return is refused at the limit like the x before
  // it.
  type(area, Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(area->toPlainText().size(), 2000);
  type(area, Qt::Key_Backspace);
  type(area, Qt::Key_X, Qt::NoModifier, "x");
  // Backspace takes the c and makes room for one character, so this x is accepted.
  EXPECT_TRUE(area->toPlainText().endsWith("abx"));

  // A loaded note longer than that is shown whole.
  CXM::mydf.setnotes(4, std::string(3000, 'z'));
  // The area differs from April's note, so the arrow asks first. No drops the text and moves on to
  // May, which is note number 4.
  platform.dialogs.answers = {Answer::No};
  control<QPushButton>(&dialog, "RightButton")->click();
  // The limit applies to typing and pasting. A longer note already in the document is not cut when
  // it is loaded, so viewing it loses nothing.
  EXPECT_EQ(area->toPlainText().size(), 3000);
}

// A note keeps every character it is given, or refuses it aloud: a key
// without a stored form beeps, a paste holding one is refused whole with a
// message naming the characters; what is kept is saved whole.
TEST_F(NotesTest, ANoteRefusesWhatTheDocumentCannotHold) {
  NotesDialog dialog;
  dialog.show();
  auto* area = control<QPlainTextEdit>(&dialog, "NotesArea");
  area->clear();
  area->setFocus();
  // Eight characters are typed, and four have no stored form: the first and fourth letters, the
  // check mark and the one-half sign. Each of these gives one beep, and the other four stay.
  fixtures::typekeys(area, QString::fromUtf8("\u0141\u00f3d\u017a \u2713\u00bd\u20ac\u00e9"));
  EXPECT_EQ(area->toPlainText().toStdString(), "\u00f3d \u20ac\u00e9");
  EXPECT_EQ(platform.dialogs.beeps, 4);
  EXPECT_TRUE(platform.dialogs.messages.empty());

  QApplication::clipboard()->setText(QString::fromUtf8("\n\u0141\u00f3d\u017a\n\u0141"));
  area->paste();
  // The paste also holds characters the document can store, but nothing of it goes in, not even
  // its line breaks.
  EXPECT_EQ(area->toPlainText().toStdString(), "\u00f3d \u20ac\u00e9");
  // The first letter stands twice in the paste and is named once.
  EXPECT_EQ(platform.dialogs.messages,
            std::vector<std::string>{"The text was not taken: A Vazoduzaz Ave document cannot hold the "
                                     "characters \"\u0141\" and \"\u017a\"."});
  QApplication::clipboard()->setText(QString::fromUtf8("\nCaf\u00e9"));
  area->paste();
  control<QPushButton>(&dialog, "SaveButton")->click();
  // The line feed of the paste is stored as a carriage return. domydef is applied to the stored
  // note before the comparison with the text.
  EXPECT_EQ(CXM::domydef(CXM::mydf.notes(3)), "\u00f3d \u20ac\u00e9\rCaf\u00e9");
}

// --- Colours -----------------------------------------------------------------

TEST_F(DialogTest, ColoursRandomThenSaveAndASwatchClick) {
  CustomizeColorsDialog dialog;
  dialog.show();
  platform.colors.answers = {0x102030u};
  ASSERT_NE(control<QWidget>(&dialog, "MonthCanvas3"), nullptr);
  EXPECT_TRUE(dialog.MonthCanvas_MouseDown(3));
  // The chooser is opened on the swatch's present colour, so the user starts from what is shown.
  EXPECT_EQ(platform.colors.asked, std::vector<platform::Color>{0x99FF99u});
  EXPECT_EQ(dialog.tempcolors[3], 0x102030u);
  // The one queued answer was used up by the click before, so this chooser is cancelled and the
  // swatch keeps its colour.
  EXPECT_TRUE(dialog.MonthCanvas_MouseDown(4));  // cancelled
  EXPECT_EQ(dialog.tempcolors[4], 0x999933u);

  const std::string before = CXM::mydf.StringValue();
  control<QPushButton>(&dialog, "RandomColorsButton")->click();
  // Twelve months with three colour parts each take 36 random numbers.
  EXPECT_EQ(platform.random.draws, 36);
  // Escape cancels even with the Save button as its target, so the random colours are dropped.
  type(control<QPushButton>(&dialog, "SaveButton"), Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(CXM::mydf.StringValue() == before);

  CustomizeColorsDialog again;
  again.show();
  platform.random.numbers = {0.99999, 0.0, 0.5};
  control<QPushButton>(&again, "RandomColorsButton")->click();
  control<QPushButton>(&again, "SaveButton")->click();
  // Each number is multiplied by 255 and cut to a whole number, in the order red, green, blue:
  // 0.99999 gives 254 (FE), 0.0 gives 0 and 0.5 gives 127 (7F).
  EXPECT_EQ(CXM::mydf.monthcolors(0), 0xFE007Fu);
  // This save accounts for the single repaint; the dialog left with Escape asked for none.
  EXPECT_EQ(platform.monthly.bannerRepaints, 1);
  EXPECT_TRUE(filebytes() == CXM::mydf.StringValue());
}

// The swatches from the keyboard: Tab visits the months in order, then the
// buttons; Space on a swatch opens the chooser on its colour as a click
// does, and Return then saves.
TEST_F(DialogTest, ColoursAreSetFromTheKeyboardAlone) {
  CustomizeColorsDialog dialog;
  // Tab order and focus can be followed only in an active window.
  fixtures::showactive(&dialog);
  EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(&dialog, "MonthCanvas0"));
  std::vector<std::string> order;
  for (int i = 1; i < 12; ++i) order.push_back("MonthCanvas" + std::to_string(i));
  for (const char* b : {"RandomColorsButton", "DefaultButton", "SaveButton", "CancelButton", "MonthCanvas0"})
    order.push_back(b);
  // Eleven more swatches, four buttons and the return to the first swatch make 16 steps, so the
  // walk closes its circle and the next one starts from month 0.
  EXPECT_EQ(fixtures::tabwalk(16), order);

  EXPECT_EQ(fixtures::tabwalk(3), (std::vector<std::string>{"MonthCanvas1", "MonthCanvas2", "MonthCanvas3"}));
  platform.colors.answers = {0x102030u};
  type(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(platform.colors.asked, std::vector<platform::Color>{0x99FF99u});
  EXPECT_EQ(dialog.tempcolors[3], 0x102030u);
  // Return on a swatch saves and does not open the chooser, so the whole task can be done without
  // leaving the swatches.
  type(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(CXM::mydf.monthcolors(3), 0x102030u);
  // The next month was not touched and keeps its colour through the save.
  EXPECT_EQ(CXM::mydf.monthcolors(4), 0x999933u);
  EXPECT_TRUE(filebytes() == CXM::mydf.StringValue());
}

}  // namespace
