// Every field of every window edits as the desktop's own line edit does:
// Home, End, the arrows with and without Shift, Ctrl+Left and Ctrl+Right,
// Backspace, Delete, Ctrl+Z and Ctrl+Shift+Z, a double-click and a drag move
// the caret and the selection as they do in a plain line edit, and a key the
// field refuses (for its kind or its length) changes nothing at all: the
// text, the caret and the selection stay as they were.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "support/field_edits.h"
#include "windows/shared/refusal_sign.h"

namespace {

using fixtures::marked;
using fixtures::setmarked;

// One step of an edit: a key, or a double-click or a drag with the mouse
// over the characters from `from` to `to`.
struct Step {
  enum Kind { Key, DoubleClick, Drag } kind = Key;
  int key = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  const char* text = "";
  int from = 0, to = 0;
};
Step press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return {Step::Key, key, modifiers}; }
Step typed(const char* digit) { return {Step::Key, digit[0], Qt::NoModifier, digit}; }
Step doubleclick(int at) { return {Step::DoubleClick, 0, {}, "", at, at}; }
Step drag(int from, int to) { return {Step::Drag, 0, {}, "", from, to}; }

const Qt::KeyboardModifiers kShift = Qt::ShiftModifier, kCtrl = Qt::ControlModifier;

struct Edit {
  const char* what;
  const char* before;  // marked (caret_marks.h)
  std::vector<Step> steps;
};
// Only digits are typed, which every kind of field takes; a field's length
// refuses some of them.
const std::vector<Edit> kEdits = {
    {"End, Shift+Left over a selection", "[124|", {press(Qt::Key_End), press(Qt::Key_Left, kShift), typed("8")}},
    {"End, Shift+Left over two digits", "[12|", {press(Qt::Key_End), press(Qt::Key_Left, kShift), typed("8")}},
    {"End then a digit", "[57|", {press(Qt::Key_End), typed("0")}},
    {"Home then a digit", "[57|", {press(Qt::Key_Home), typed("1")}},
    {"Shift+End from the second", "[1234|", {press(Qt::Key_Home), press(Qt::Key_Right), press(Qt::Key_End, kShift), typed("9")}},
    {"Shift+Home", "[124|", {press(Qt::Key_Right), press(Qt::Key_Home, kShift), typed("3")}},
    {"Delete and Backspace", "12|34", {press(Qt::Key_Delete), press(Qt::Key_Backspace), typed("5")}},
    {"Delete at the start", "|1234", {press(Qt::Key_Delete), press(Qt::Key_Delete), typed("6")}},
    {"Delete and Backspace in two digits", "1|2", {press(Qt::Key_Delete), press(Qt::Key_Backspace), typed("5"), typed("6")}},
    {"Left and Shift+Right", "12|", {press(Qt::Key_Left), press(Qt::Key_Right, kShift), typed("7")}},
    {"Ctrl+Left and Ctrl+Shift+Right", "12 34|",
     {press(Qt::Key_Left, kCtrl), press(Qt::Key_Left, kCtrl), press(Qt::Key_Right, kCtrl | kShift), typed("5")}},
    {"Ctrl+Z and Ctrl+Shift+Z", "[12|",
     {typed("5"), press(Qt::Key_Z, kCtrl), press(Qt::Key_Z, kCtrl | kShift), press(Qt::Key_Z, kCtrl)}},
    {"a no-break space before the caret", "1\u00a0234|",
     {press(Qt::Key_Home), press(Qt::Key_Right), press(Qt::Key_Right), press(Qt::Key_Right, kShift), typed("5")}},
    {"letters of two and three bytes before the caret", "é€12|",
     {press(Qt::Key_Left), press(Qt::Key_Left, kShift), typed("3"), press(Qt::Key_End), typed("4")}},
    {"a double-click selects the word", "1234|", {doubleclick(1), typed("7")}},
    {"a drag selects what it crosses", "1234|", {drag(3, 1), typed("5")}},
    {"a double-click on two digits", "12|", {doubleclick(1), typed("7")}},
};

// A point of `field` where a click puts the caret before character `i`:
// the middle of the points that do.
QPoint characterat(QLineEdit* field, int i) {
  int first = -1, last = -1;
  for (int x = 0; x < field->width(); ++x)
    if (field->cursorPositionAt(QPoint(x, field->height() / 2)) == i) {
      if (first < 0) first = x;
      last = x;
    }
  EXPECT_GE(first, 0) << "no point puts the caret before character " << i;
  return QPoint((first + last) / 2, field->height() / 2);
}

void mouse(QLineEdit* field, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), field->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(field, &e);
}

void take(QLineEdit* field, const Step& s) {
  switch (s.kind) {
    case Step::Key:
      fixtures::type(field, s.key, s.modifiers, s.modifiers & kCtrl ? QString() : QString::fromUtf8(s.text));
      break;
    case Step::DoubleClick: {
      const QPoint at = characterat(field, s.from);
      mouse(field, QEvent::MouseButtonPress, at, Qt::LeftButton);
      mouse(field, QEvent::MouseButtonRelease, at, Qt::NoButton);
      mouse(field, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
      mouse(field, QEvent::MouseButtonRelease, at, Qt::NoButton);
      break;
    }
    case Step::Drag:
      mouse(field, QEvent::MouseButtonPress, characterat(field, s.from), Qt::LeftButton);
      mouse(field, QEvent::MouseMove, characterat(field, s.to), Qt::LeftButton);
      mouse(field, QEvent::MouseButtonRelease, characterat(field, s.to), Qt::NoButton);
      break;
  }
  QApplication::processEvents();
}

class EditingKeys : public fixtures::EveryWindowTest {
 protected:

  // Each edit in `field` and in a plain line edit side by side: after each
  // step the field shows what the plain one does, or, where the plain one's
  // text changed to one the field does not take, what it showed before the
  // step.
  void check(QLineEdit* field) {
    const windows::FieldRule rule = windows::fieldruleof(field);
    SCOPED_TRACE(field->objectName().toStdString() + " (" + CXM::fieldkindrule(rule.kind).name + ", " +
                 std::to_string(rule.limit) + ")");
    for (const Edit& e : kEdits) {
      SCOPED_TRACE(e.what);
      field->setFocus();
      QApplication::processEvents();
      setmarked(field, e.before);
      // A text the field never holds (one set by code that it would not
      // take: a line edit goes on from it as from any other).
      if (marked(field) != e.before || !CXM::maystand(rule.kind, rule.limit, field->text().toStdString())) continue;
      // A plain one of its own for each edit, which no click before it
      // made a triple click.
      plain_ = std::make_unique<QLineEdit>();
      plain_->resize(300, 24);
      plain_->show();
      setmarked(plain_.get(), e.before);
      const int beeps = platform.dialogs.beeps;
      int refused = 0;
      for (size_t i = 0; i < e.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const std::string was = marked(plain_.get());
        const QString text = plain_->text();
        take(plain_.get(), e.steps[i]);
        if (plain_->text() != text && !CXM::maystand(rule.kind, rule.limit, plain_->text().toStdString())) {
          setmarked(plain_.get(), was);
          ++refused;
        }
        take(field, e.steps[i]);
        ASSERT_EQ(marked(field), marked(plain_.get()));
      }
      if (refused == 0) {
        EXPECT_EQ(platform.dialogs.beeps, beeps) << "no beep for a key the field took";
      }
      EXPECT_TRUE(platform.dialogs.messages.empty());
      EXPECT_TRUE(platform.chooser.letters.empty()) << "no key opened the account chooser";
    }
    names.insert(field->objectName().toStdString());
  }

  std::unique_ptr<QLineEdit> plain_;
  std::set<std::string> names;
};

// A field of the program's own: a line edit of its own (not a box's), of a
// kind whose keys this table types (a rate field shows its point always).
bool edited(QLineEdit* line) {
  if (!line || !line->isVisible() || !line->isEnabled() || line->isReadOnly() || !line->inputMask().isEmpty())
    return false;
  const QWidget* box = line->parentWidget();
  if (qobject_cast<const QComboBox*>(box) || qobject_cast<const QAbstractSpinBox*>(box)) return false;
  return CXM::fieldkindrule(windows::fieldruleof(line).kind).decimals != 8;
}

TEST_F(EditingKeys, EveryFieldEditsAsAPlainLineEditAndARefusedKeyChangesNothing) {
  eachwindow([&](QWidget* window) {
    if (auto* mileage = qobject_cast<MileageDialog*>(window)) {
      // A distance cell and a destination cell, each opened with a click.
      for (int column : {2, 1}) {
        mileage->MileageList_CellClick(0, column);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        for (QLineEdit* cell : window->findChildren<QLineEdit*>("MileageCellEditor"))
          if (cell->isVisible()) check(cell);
      }
      return;
    }
    for (QLineEdit* line : window->findChildren<QLineEdit*>())
      if (line->window() == window && edited(line)) check(line);
  });
  for (const char* name : {"MileageCellEditor", "AccountNumText", "AmountText", "DayText", "AccountNumText3",
                           "AmountText3"})
    EXPECT_TRUE(names.count(name)) << name;
}

}  // namespace
