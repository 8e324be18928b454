// Every field of every window shows a sign at a key or a paste it refuses,
// naming what was refused and what the field takes, and shows afterwards
// what it will store: the text it had.  The kinds of field and their signs
// are one table here; every field of every window must be of a kind the
// table knows, and take a key its kind takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "every_window.h"
#include "support/fakes.h"
#include "support/field_edits.h"
#include "windows/shared/figure_field.h"
#include "windows/shared/one_line.h"
#include "windows/shared/refusal_sign.h"

namespace {

using CXM::FieldKind;

// What a field of one kind is given: a text to start from and a key it
// takes there; a text it is full at and a key and a paste it refuses there,
// with the sign each shows.  A figure's field refuses no mark (its reader
// names it): only what its length or a rate's decimals leave out, as typed
// and as pasted alike; a figure field of no length refuses nothing.
struct Slip {
  std::string start, taken;
  std::string full, key, keysign, paste, pastesign;
};

std::string toolong(const std::string& what, int limit, const char* unit = "characters") {
  return "\"" + what + "\" is not taken: " + std::to_string(limit) + " " + unit + " at most";
}

Slip slipfor(FieldKind kind, int limit) {
  const CXM::FieldKindRule& rule = CXM::fieldkindrule(kind);
  if (rule.decimals == 8) {
    const std::string takes = std::string(" is not taken: ") + rule.takes;
    return {"0.", "5", "0.12345678", "9", "\"9\"" + takes, "12", "\"12\"" + takes};
  }
  if (rule.decimals >= 0 || kind == FieldKind::AccountNumber) {
    if (limit == 0) return {"1", "2", "", "", "", "", ""};
    const char* unit = std::string_view(rule.unit) == "digit" ? "digits" : "characters";
    return {"1", "2", std::string(size_t(limit), '1'), "2", toolong("2", limit, unit), "34", toolong("34", limit, unit)};
  }
  switch (kind) {
    case FieldKind::Text:
      if (limit == 0)  // nothing bounds it but what a document can hold
        return {"a", "b", "a", "\u0142", "\"\u0142\" cannot be kept in a document", "", ""};
      return {"a", "b", std::string(size_t(limit), 'a'), "k", toolong("k", limit), "kl", toolong("kl", limit)};
    case FieldKind::PictureName:
      return {"a", "b", "", "-", "\"-\" is not taken: a name that begins with a letter or a digit", "-",
              "\"-\" is not taken: a name that begins with a letter or a digit"};
    default:
      break;
  }
  ADD_FAILURE() << "no slip for a field of the kind " << rule.name;
  return {};
}

// A field as the user types into it: a line edit, an editable combo box
// (keys go to the box), a text area.
QString textof(QWidget* f) {
  if (auto* combo = qobject_cast<QComboBox*>(f)) return combo->currentText();
  if (auto* area = qobject_cast<QPlainTextEdit*>(f)) return area->toPlainText();
  return qobject_cast<QLineEdit*>(f)->text();
}

void settext(QWidget* f, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (auto* combo = qobject_cast<QComboBox*>(f)) {
    combo->setEditText(t);
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(f)) {
    area->setPlainText(t);
    area->moveCursor(QTextCursor::End);
  } else {
    qobject_cast<QLineEdit*>(f)->setText(t);
  }
  fixtures::clearsign();
}

// The fields of a window a user can type into.
std::vector<QWidget*> fieldsof(QWidget* window) {
  std::vector<QWidget*> fields;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      if (!line->isReadOnly() && !qobject_cast<QComboBox*>(line->parentWidget())) fields.push_back(w);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (combo->isEditable()) fields.push_back(w);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
      if (!area->isReadOnly()) fields.push_back(w);
    }
  }
  return fields;
}

class FieldSigns : public fixtures::EveryWindowTest {
 protected:
  // The slips of the field's kind, each from its own text: a key it takes is
  // taken without a sign; a key and a paste it refuses leave the text it had,
  // with their sign.
  void check(QWidget* field) {
    const windows::FieldRule rule = windows::fieldruleof(field);
    SCOPED_TRACE(field->objectName().toStdString() + " (" + CXM::fieldkindrule(rule.kind).name + ")");
    const Slip s = slipfor(rule.kind, rule.limit);
    field->setFocus();

    settext(field, s.start);
    fixtures::typekeys(field, QString::fromStdString(s.taken));
    EXPECT_EQ(textof(field).toStdString(), s.start + s.taken) << "a key its kind takes is refused";
    EXPECT_EQ(fixtures::shownsign(), "");

    ++checked[rule.kind];
    if (s.key.empty()) return;
    settext(field, s.full);
    fixtures::typekeys(field, QString::fromStdString(s.key));
    EXPECT_EQ(textof(field).toStdString(), s.full);
    EXPECT_EQ(fixtures::shownsign(), s.keysign);

    if (s.paste.empty()) return;
    settext(field, s.full);
    fixtures::paste(field, QString::fromStdString(s.paste));
    QApplication::processEvents();
    EXPECT_EQ(textof(field).toStdString(), s.full);
    EXPECT_EQ(fixtures::shownsign(), s.pastesign);
    EXPECT_TRUE(platform.dialogs.messages.empty()) << "a refusal is a sign, not a box";
    settext(field, s.full);  // nothing left for the field to say as it is left
  }

  std::map<FieldKind, int> checked;
};

TEST_F(FieldSigns, EveryFieldOfEveryWindowSignsARefusedKeyAndPaste) {
  eachwindow([&](QWidget* window) {
    for (QWidget* field : fieldsof(window)) check(field);
    // The day list's cells are fields while they are open.
    if (auto* mileage = qobject_cast<MileageDialog*>(window)) {
      for (int column : {1, 2, 3, 4}) {
        mileage->MileageList_CellClick(0, column);
        QLineEdit* cell = nullptr;
        for (QLineEdit* open : mileage->findChildren<QLineEdit*>("MileageCellEditor"))
          if (open->isVisible()) cell = open;
        ASSERT_TRUE(cell) << column;
        check(cell);
        cell->clear();
      }
    }
  });
  // Every kind of the program's own windows is met (a rate a kilometre in
  // a kilometre document only).
  for (const CXM::FieldKindRule& rule : CXM::fieldkinds())
    if (rule.kind != FieldKind::Number && rule.kind != FieldKind::KilometreRate) {
      EXPECT_GT(checked[rule.kind], 0) << rule.name;
    }
  int fields = 0;
  for (const auto& [kind, count] : checked) fields += count;
  EXPECT_GE(fields, 100);
}

// A whole number's field keeps a point or a blank typed after a digit as
// typed, so that "1.5" or "1 5" is never taken as 1 or 15: the figure is
// judged whole as the field is left, where it says why.  The number boxes of
// the desktop's own dialogs (copies, margins), which cannot hold a mark,
// refuse it and the digits right after it, each with its sign, naming
// their bounds.
TEST(WholeNumbers, AMarkStaysAsTypedAndTheDesktopsNumberBoxesStopAtIt) {
  fakes::FakePlatform platform;
  QDialog dialog;
  auto* day = new QLineEdit(&dialog);
  windows::makefigurefield(day, FieldKind::Digits, 2);
  auto* next = new QLineEdit(&dialog);
  auto* copies = new QSpinBox(&dialog);
  copies->setRange(1, 999);
  auto* margin = new QDoubleSpinBox(&dialog);
  margin->setRange(0, 100);
  fixtures::showactive(&dialog);
  const std::string decimals = ", the decimals after the point are left out";

  const struct {
    QWidget* field;
    const char* typed;
    const char* shown;
    std::string sign;
  } cases[] = {
      {day, "1.5", "1.5", ""},
      {day, "1 5", "1 5", ""},
      {day, "1,5", "1,5", ""},
      {day, "x", "x", ""},  // refused whole as the field is left, as pasted
      {day, "123", "12", "\"3\" is not taken: 2 digits at most"},
      {day, "12 5", "12 5", ""},  // never 12: the figure is refused whole
      {copies, "2.5", "2", "\"5\" is not taken: digits only" + decimals},
      {copies, "x", "1", "\"x\" is not taken: digits only from 1 to 999"},
      {margin, "x", "0.00", "\"x\" is not taken: a number from 0.00 to 100.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit* edit = c.field->findChild<QLineEdit*>();
    if (!edit) edit = qobject_cast<QLineEdit*>(c.field);
    c.field->setFocus();
    if (c.field == day) day->clear();
    if (c.field == copies) copies->setValue(1);
    if (c.field == margin) margin->setValue(0);
    edit->selectAll();  // a spin box's value is typed over
    fixtures::clearsign();
    fixtures::typekeys(c.field, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text().toStdString(), c.shown);
    EXPECT_EQ(fixtures::shownsign(), c.sign);
  }
  // Left by Tab, the figure is judged whole and says why at once.
  for (const char* typed : {"1.5", "3 6"}) {
    SCOPED_TRACE(typed);
    day->setFocus();
    day->clear();
    fixtures::typekeys(day, typed);
    fixtures::clearsign();
    fixtures::type(day, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialog.focusWidget(), next);
    const std::string why = std::string(typed).find('.') != std::string::npos ? "it holds a point; digits only" : "digits only";
    EXPECT_EQ(fixtures::shownsign(), "\"" + std::string(typed) + "\" is not taken: " + why);
  }
}

// A sign's words belong to the text they judged: once the field's text
// changes, by any way, they are gone from the screen and from the field's
// description at once, its own description back.  A sign that stays (a
// character the document cannot hold) stays as the word goes on.
TEST(SignWords, GoTheMomentTheTextChangesByAnyWay) {
  fakes::FakePlatform platform;
  QDialog dialog;
  auto* amount = new QLineEdit(&dialog);
  windows::makefigurefield(amount, FieldKind::Amount);
  amount->setAccessibleDescription(QStringLiteral("Item amount"));
  auto* name = new QLineEdit(&dialog);
  fixtures::showactive(&dialog);
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"a key", [&] { fixtures::typekeys(amount, QStringLiteral("5")); }},
      {"Backspace", [&] { fixtures::type(amount, Qt::Key_Backspace); }},
      {"Ctrl+Z", [&] { fixtures::type(amount, Qt::Key_Z, Qt::ControlModifier); }},
      {"a tool's set",
       [&] { QAccessible::queryAccessibleInterface(amount)->setText(QAccessible::Value, QStringLiteral("12.50")); }},
      {"the window's own set", [&] { amount->setText(QStringLiteral("12.50")); }},
  };
  for (const auto& [way, change] : ways) {
    SCOPED_TRACE(way);
    amount->setFocus();
    amount->setText(QStringLiteral("7"));
    amount->selectAll();
    windows::pasteinto(amount, QStringLiteral("12 34"));
    ASSERT_EQ(amount->text(), QStringLiteral("12 34"));
    const std::string sign = fixtures::shownsign();
    ASSERT_FALSE(sign.empty());
    ASSERT_EQ(amount->accessibleDescription().toStdString(), sign);
    change();
    ASSERT_NE(amount->text(), QStringLiteral("12 34"));
    EXPECT_EQ(fixtures::shownsign(), "");
    EXPECT_EQ(amount->accessibleDescription(), QStringLiteral("Item amount"));
  }
  // A character the document cannot hold, typed in a word.
  name->setFocus();
  fixtures::typekeys(name, QString::fromUtf8("\u017daneta"));
  EXPECT_EQ(name->text(), QStringLiteral("aneta"));
  EXPECT_NE(fixtures::shownsign(), "");
  EXPECT_EQ(name->accessibleDescription().toStdString(), fixtures::shownsign());
}

}  // namespace
