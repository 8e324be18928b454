#include "windows/shared/kept_text.h"

#include <QLineEdit>

#include "windows/shared/refusal_sign.h"

namespace windows {

Caret caretof(const QLineEdit* field) {
  const int cursor = field->cursorPosition();
  if (!field->hasSelectedText()) return {cursor, cursor};
  const int start = field->selectionStart();
  return {cursor, cursor == start ? field->selectionEnd() : start};
}

void setcaret(QLineEdit* field, Caret caret) {
  if (caret.cursor == caret.anchor)
    field->setCursorPosition(caret.cursor);
  else
    field->setSelection(caret.anchor, caret.cursor - caret.anchor);
}

KeptText::KeptText(QLineEdit* field) : QObject(field), field_(field) {
  connect(field, &QLineEdit::cursorPositionChanged, this, &KeptText::follow);
  connect(field, &QLineEdit::selectionChanged, this, &KeptText::follow);
}

void KeptText::follow() {
  if (field_->text() == text_) caret_ = caretof(field_);
}

void KeptText::keep() {
  text_ = field_->text();
  caret_ = caretof(field_);
}

void KeptText::putback() {
  // Setting the text runs the field's filter again, which keeps the text
  // with the caret at its end: the caret it had is put back after.
  const QString would = field_->text();
  const Caret caret = caret_;
  field_->setText(text_);
  setcaret(field_, caret);
  caret_ = caret;
  // The field says what it did not take, beside its filter's beep, of the
  // text it holds again (a sign goes as the text changes).
  signputback(field_, text_, would);
}

}  // namespace windows
