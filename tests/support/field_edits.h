// Edits made in a line edit as a user makes them (keys typed one by one, a
// paste with Ctrl+V), checked against the text, caret and selection the
// field shows after them, written with the marks of caret_marks.h.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/caret_marks.h"
#include "support/qt_window_fixture.h"

namespace fixtures {

// The marks stand at bytes of the UTF-8 text; a line edit counts UTF-16 units.
inline void setmarked(QLineEdit* field, const std::string& marked) {
  const Marked m = unmark(marked);
  const auto units = [&](int bytes) { return int(QString::fromStdString(m.text.substr(0, size_t(bytes))).size()); };
  field->setText(QString::fromStdString(m.text));
  if (m.caret == m.anchor)
    field->setCursorPosition(units(m.caret));
  else
    field->setSelection(units(m.anchor), units(m.caret) - units(m.anchor));
}

inline std::string marked(const QLineEdit* field) {
  const int caret = field->cursorPosition();
  int anchor = caret;
  if (field->hasSelectedText())
    anchor = caret == field->selectionStart() ? field->selectionEnd() : field->selectionStart();
  const auto bytes = [&](int units) { return int(field->text().left(units).toStdString().size()); };
  return mark(field->text().toStdString(), bytes(caret), bytes(anchor));
}

// Each character typed with its own key (Qt's key codes for ASCII are the
// characters' upper-case codes); "\b" is Backspace and "\x7f" Delete.
inline void typekeys(QWidget* w, const QString& keys) {
  for (QChar c : keys) {
    if (c == QChar('\b'))
      type(w, Qt::Key_Backspace);
    else if (c == QChar(0x7f))
      type(w, Qt::Key_Delete);
    else
      type(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
  }
}

inline void paste(QWidget* w, const QString& text) {
  QApplication::clipboard()->setText(text);
  type(w, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
}

// The sign a refused key leaves at its field (a tool tip), empty when none
// shows; and every sign taken away at once (QToolTip::hideText lets a sign
// fade out a while).
// A sign that stays until its field is left (a character the document
// cannot hold) counts as well.
inline std::string shownsign() {
  if (QToolTip::isVisible()) return QToolTip::text().toStdString();
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* standing = qobject_cast<QLabel*>(top); standing && standing->objectName() == "StandingSign" &&
                                                     standing->isVisible())
      return standing->text().toStdString();
  return std::string();
}
inline void clearsign() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->inherits("QTipLabel") || top->objectName() == "StandingSign") top->close();
}

struct FieldEdit {
  const char* what;
  const char* before;  // marked
  const char* typed;   // keys typed one by one, or nullptr
  const char* pasted;  // a text pasted, or nullptr
  const char* after;   // marked
  int beeps;           // one for each refused key or paste
};

// What every amount field does with a refused key, and with a paste it
// keeps whatever it holds (for its reader to refuse where it is used),
// whatever its filter's own limits.
inline const std::vector<FieldEdit> kAmountRefusals = {
    // Typed as pasted: a sign or a letter before the figure stays, for the
    // reader to name.
    {"a key over a selection", "[100|", "$", nullptr, "$|", 0},
    {"and the rest of the typing", "[100|", "$50", nullptr, "$50|", 0},
    {"a key before the figure", "|100", "x", nullptr, "x|100", 0},
    {"a mark after a digit stays as typed, judged whole", "1|00", "x", nullptr, "1x|00", 0},
    {"a paste over a selection", "[100|", nullptr, "$25", "$25|", 0},
    {"a paste at the start", "|100", nullptr, "$", "$|100", 0},
    {"a currency's name, pasted", "[100|", nullptr, "CHF 189.00", "CHF 189.00|", 0},
    {"a paste with a mark after a digit", "1[00|", nullptr, "2 5", "12 5|", 0},
    {"a paste that passes", "1[00|", nullptr, "25", "125|", 0},
};

// Each edit from its own starting text.
inline void checkedits(QLineEdit* field, const std::vector<FieldEdit>& edits, const int& beeps) {
  for (const FieldEdit& e : edits) {
    SCOPED_TRACE(e.what);
    setmarked(field, e.before);
    ASSERT_EQ(marked(field), e.before) << "the field takes the text to start from";
    const int before = beeps;
    if (e.typed) typekeys(field, QString::fromUtf8(e.typed));
    if (e.pasted) paste(field, QString::fromUtf8(e.pasted));
    EXPECT_EQ(marked(field), e.after);
    EXPECT_EQ(beeps - before, e.beeps);
  }
}

}  // namespace fixtures
