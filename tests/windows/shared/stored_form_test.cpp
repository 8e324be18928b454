// Every text field keeps what the document can hold: a key that types a
// character without a stored form is refused with a beep, a paste holding
// one is refused whole with a message naming the characters; the rest is
// taken as typed.  The file dialogs' names are no texts of the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/field_edits.h"
#include "windows/shared/refusal_sign.h"

namespace {

using Strings = std::vector<std::string>;

struct Text {
  const char* given;   // typed key by key, or pasted whole
  const char* typed;   // what the field holds after typing it
  int beeps;           // one for each refused key
  const char* sign;    // what the field says of the last refused key
  const char* named;   // the characters a paste's message names; nullptr: the paste is taken
};

const Text kTexts[] = {
    {"Wages - \u0141ukasz Dvo\u0159\u00e1k", "Wages - ukasz Dvo\u00e1k", 2, "\"\u0159\" cannot be kept in a document",
     "the characters \"\u0141\" and \"\u0159\""},
    {"\u2713 paid", " paid", 1, "\"\u2713\" cannot be kept in a document", "the character \"\u2713\""},
    {"\u00bd share", " share", 1, "\"\u00bd\" cannot be kept in a document", "the character \"\u00bd\""},
    {"\u0141\u00f3d\u017a", "\u00f3d", 2, "\"\u017a\" cannot be kept in a document",
     "the characters \"\u0141\" and \"\u017a\""},
    {"Caf\u00e9", "Caf\u00e9", 0, nullptr, nullptr},
    {"\u20ac 12", "\u20ac 12", 0, nullptr, nullptr},  // Mac Roman has the euro sign
};


std::string cannothold(const char* named) {
  return std::string("The text was not taken: A Vazoduzaz Ave document cannot hold ") + named + ".";
}

struct Fields {
  fakes::FakePlatform platform;
  std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
  QLineEdit* field = new QLineEdit(dialog.get());
  QComboBox* combo = new QComboBox(dialog.get());

  Fields() {
    combo->setEditable(true);
    fixtures::showactive(dialog.get());
  }
};

TEST(StoredFormFields, AKeyWithoutAStoredFormBeepsAndAPasteIsRefusedNamingIt) {
  Fields f;
  for (QLineEdit* field : {f.field, f.combo->lineEdit()}) {
    for (const Text& t : kTexts) {
      SCOPED_TRACE(t.given);
      field->clear();
      field->setFocus();
      f.platform.dialogs.beeps = 0;
      f.platform.dialogs.messages.clear();
      fixtures::clearsign();
      fixtures::typekeys(field, QString::fromUtf8(t.given));
      EXPECT_EQ(field->text().toStdString(), t.typed);
      EXPECT_EQ(f.platform.dialogs.beeps, t.beeps);
      EXPECT_EQ(fixtures::shownsign(), t.sign ? t.sign : "") << "a refused key says why at the field";
      EXPECT_TRUE(f.platform.dialogs.messages.empty()) << "and leaves no box to answer";

      field->setText("kept");
      field->setCursorPosition(2);
      f.platform.dialogs.messages.clear();
      fixtures::paste(field, QString::fromUtf8(t.given));
      QApplication::processEvents();
      if (t.named) {
        EXPECT_EQ(field->text(), "kept") << "nothing of the paste is taken";
        EXPECT_EQ(f.platform.dialogs.messages, Strings{cannothold(t.named)});
      } else {
        EXPECT_EQ(field->text().toStdString(), std::string("ke") + t.given + "pt");
        EXPECT_TRUE(f.platform.dialogs.messages.empty());
      }
    }
  }
  EXPECT_EQ(f.platform.dialogs.beeps, 0) << "a refused paste is told, not beeped";
}

// A character that shows as an empty box (an emoji, one no font has) is
// named by its code in the sign and in the message; a text area signs a
// refused key as a line does.  The sign stands where the caret is.
TEST(StoredFormFields, ACharacterTheFontCannotShowIsNamedByItsCode) {
  Fields f;
  auto* area = new QPlainTextEdit(f.dialog.get());
  area->show();
  const struct {
    QWidget* field;
    const char* key;
    const char* sign;
  } keys[] = {
      {f.field, "\U0001F600", "U+1F600 cannot be kept in a document"},  // one key, two UTF-16 units
      {f.field, "\u0378", "U+0378 cannot be kept in a document"},       // in no font: no character yet
      {f.combo, "\u0142", "\"\u0142\" cannot be kept in a document"},
      {area, "\u0142", "\"\u0142\" cannot be kept in a document"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.sign);
    k.field->setFocus();
    fixtures::clearsign();
    fixtures::type(k.field, 0, Qt::NoModifier, QString::fromUtf8(k.key));
    EXPECT_EQ(fixtures::shownsign(), k.sign);
  }
  EXPECT_EQ(f.field->text(), "");
  EXPECT_EQ(area->toPlainText(), "");
  EXPECT_EQ(f.platform.dialogs.beeps, 4);

  f.field->setText("ab");
  f.field->setCursorPosition(1);
  const QPoint caret = f.field->mapToGlobal(f.field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
  fixtures::type(f.field, 0, Qt::NoModifier, QString::fromUtf8("\u0142"));
  // The sign stays under the field until the field is left.
  const QWidget* tip = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->objectName() == "StandingSign") tip = top;
  ASSERT_TRUE(tip);
  EXPECT_LT(std::abs(tip->geometry().left() - caret.x()), 30) << "the sign stands at the caret";
  EXPECT_GT(tip->geometry().top(), caret.y());

  fixtures::paste(f.field, QString::fromUtf8("\U0001F600\u0378\u0142"));
  QApplication::processEvents();
  EXPECT_EQ(f.platform.dialogs.messages, Strings{cannothold("the characters U+1F600, U+0378 and \"\u0142\"")});
  EXPECT_EQ(f.field->text(), "ab");
}

// A user who types "\u017daneta" looking at the keyboard sees the refusal
// when looking up: the sign stays while the rest of the word is typed, and
// goes once the field is left.
TEST(StoredFormFields, TheSignOfAnUnstorableKeyStaysUntilTheFieldIsLeft) {
  Fields f;
  f.field->setFocus();
  fixtures::clearsign();
  fixtures::typekeys(f.field, QString::fromUtf8("\u017daneta"));
  EXPECT_EQ(f.field->text(), "aneta");
  EXPECT_EQ(fixtures::shownsign(), "\"\u017d\" cannot be kept in a document");
  f.combo->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(fixtures::shownsign(), "");
}

// A paste refused for its characters says so once, and one whose line breaks
// become blanks is judged as it will stand.
// The tests fix which characters the fonts show (the test main); the program
// asks the installed fonts, which show a letter and no unassigned character.
TEST(StoredFormFields, WithoutAStandInTheInstalledFontsTellWhatShows) {
  auto fixed = windows::testing::setfontdraws(nullptr);
  const bool letter = windows::fontdraws(U'A'), unassigned = windows::fontdraws(U'\u0378');
  windows::testing::setfontdraws([](char32_t c) { return c == U'A'; });
  const bool standin = windows::fontdraws(U'A') && !windows::fontdraws(U'\u0142');
  windows::testing::setfontdraws(std::move(fixed));
  EXPECT_TRUE(letter);
  EXPECT_FALSE(unassigned);
  EXPECT_TRUE(standin);
}

TEST(StoredFormFields, APasteIsToldOnceAndControlsAreNoReasonToRefuse) {
  Fields f;
  fixtures::paste(f.field, QString::fromUtf8("\u0141\u0142\u0141\n\u2713\u0141"));
  QApplication::processEvents();
  EXPECT_EQ(f.platform.dialogs.messages,
            Strings{cannothold("the characters \"\u0141\", \"\u0142\" and \"\u2713\"")});
  EXPECT_EQ(f.field->text(), "");
  f.platform.dialogs.messages.clear();
  fixtures::paste(f.field, QString::fromUtf8("Caf\u00e9\r\nau lait\t\u20ac"));
  QApplication::processEvents();
  EXPECT_EQ(f.field->text().toStdString(), "Caf\u00e9 au lait \u20ac");
  EXPECT_TRUE(f.platform.dialogs.messages.empty());
}

// A field's length never cuts a key or a paste without a word.
TEST(StoredFormFields, AKeyOrPasteTheLengthCutsBeeps) {
  Fields f;
  f.field->setMaxLength(5);
  f.field->setText("1234");
  f.field->setCursorPosition(4);
  fixtures::typekeys(f.field, "5");
  EXPECT_EQ(f.platform.dialogs.beeps, 0);
  fixtures::typekeys(f.field, "6");
  EXPECT_EQ(f.platform.dialogs.beeps, 1);
  EXPECT_EQ(f.field->text(), "12345");
  f.field->selectAll();
  fixtures::paste(f.field, "abcdef");
  EXPECT_EQ(f.platform.dialogs.beeps, 2);
  f.field->selectAll();
  fixtures::paste(f.field, "abcde");
  EXPECT_EQ(f.platform.dialogs.beeps, 2);
  EXPECT_EQ(f.field->text(), "abcde");
}

// A file name may hold any character: the file dialogs' fields are left alone.
TEST(StoredFormFields, AFileDialogsNameTakesAnyCharacter) {
  fakes::FakePlatform platform;
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  fixtures::showactive(&dialog);
  auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  fixtures::typekeys(name, QString::fromUtf8("\u0141\u00f3d\u017a"));
  EXPECT_EQ(name->text().toStdString(), "\u0141\u00f3d\u017a");
  EXPECT_EQ(platform.dialogs.beeps, 0);
}

}  // namespace
