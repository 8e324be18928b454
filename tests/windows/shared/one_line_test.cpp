// One-line fields: whatever way a line break or tab reaches a line edit of
// the program, the field holds a blank instead, leaves any other control
// character out, and its change handlers see only the text on one line.
// Text areas keep their lines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <memory>

#include "support/field_edits.h"

namespace {

const QString kSeparators = QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c" +
                            QChar(0x85) + "d\x0b" "e\x0c" "f";

// The kinds of one-line field the windows make, in a dialog made after the
// program's rule was set up (the test main sets it up as the program does).
struct Fields {
  std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
  QLineEdit* field = new QLineEdit(dialog.get());
  QComboBox* combo = new QComboBox(dialog.get());
  QLineEdit* digits = new QLineEdit(dialog.get());
  QPlainTextEdit* notes = new QPlainTextEdit(dialog.get());
  QSpinBox* spin = new QSpinBox(dialog.get());
  QStringList seen;  // every text the plain field's change handler saw

  Fields() {
    combo->setEditable(true);
    digits->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]{0,5}"), digits));
    QObject::connect(field, &QLineEdit::textChanged, [this](const QString& t) { seen << t; });
    fixtures::showactive(dialog.get());
  }
};

// A line break inside a pasted text is a blank; those it ends with (a
// copied line's own end, "3 hrs\n") are left out.
TEST(OneLineFields, PastedLineBreaksAndTabsBecomeBlanks) {
  Fields f;
  int nobeeps = 0;
  for (QLineEdit* field : {f.field, f.combo->lineEdit()}) {
    fixtures::checkedits(field,
                         {
                             {"a line feed", "Printer|", nullptr, "\nink", "Printer ink|", 0},
                             {"a return", "Printer|", nullptr, "\rink", "Printer ink|", 0},
                             {"a Windows line end is one blank, none at the end", "|", nullptr,
                              "Printer\r\nink\r\n", "Printer ink|", 0},
                             {"a copied line's end left out in the middle too", "Pr|ink", nullptr,
                              "inter\n", "Printer|ink", 0},
                             {"a tab", "Printer|", nullptr, "\tink", "Printer ink|", 0},
                             {"over a selection, the caret after the paste", "a[bc|d", nullptr,
                              "1\r\n2\t3", "a1 2 3|d", 0},
                             {"several lines of a note", "|", nullptr, "Paid\n\nin cash\n",
                              "Paid  in cash|", 0},
                             {"other control characters are left out", "Printer|", nullptr,
                              " \x01ink\x7f\x1b", "Printer ink|", 0},
                         },
                         nobeeps);
    field->clear();
    fixtures::paste(field, kSeparators);
    EXPECT_EQ(field->text(), "a b c d e f") << "line and paragraph separators";
    field->clear();
    fixtures::paste(field, QString("C1") + QChar(0x80) + QChar(0x9F) + " controls");
    EXPECT_EQ(field->text(), "C1 controls");
  }
  EXPECT_FALSE(f.seen.join("").contains('\n')) << "the change handler never sees a line break";
}

TEST(OneLineFields, TextSetByCodeOrPickedFromAListIsPutOnOneLine) {
  Fields f;
  f.field->setText("Lunch\r\nout");
  EXPECT_EQ(f.field->text(), "Lunch out");
  f.field->clear();
  f.field->insert("a\tb");
  EXPECT_EQ(f.field->text(), "a b");
  f.combo->addItem("Remembered\ncomment");
  f.combo->setCurrentIndex(0);
  EXPECT_EQ(f.combo->currentText(), "Remembered comment");
  f.combo->setEditText("x\ty");
  EXPECT_EQ(f.combo->currentText(), "x y");

  // A field that held a line break before it was first shown holds it no
  // more once shown.
  QDialog later;
  auto* stored = new QLineEdit("Stored\nin another program", &later);
  fixtures::showactive(&later);
  EXPECT_EQ(stored->text(), "Stored in another program");
}

TEST(OneLineFields, AFieldsOwnRuleJudgesTheTextOnOneLine) {
  Fields f;
  int nobeeps = 0;
  fixtures::checkedits(f.digits,
                       {
                           {"digits on two lines", "|", nullptr, "12\r\n34", "12 34|", 0},
                           {"a letter is still refused", "1|", nullptr, "\nx", "1|", 0},
                       },
                       nobeeps);
  f.spin->setValue(0);
  fixtures::paste(f.spin, "5\n");
  EXPECT_EQ(f.spin->value(), 0) << "a spin field keeps to its own number rule";
}

TEST(OneLineFields, TextAreasKeepTheirLines) {
  Fields f;
  f.notes->setPlainText("first\nsecond\tthird");
  EXPECT_EQ(f.notes->toPlainText(), "first\nsecond\tthird");
}

}  // namespace
