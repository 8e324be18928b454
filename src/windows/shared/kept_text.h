// The last text a filtered field accepted, with the caret and selection the
// field showed on it, so that a refused change leaves the field exactly as it
// was: a key typed over a selection that is refused keeps the selection, one
// typed in the middle keeps the caret there.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace windows {

// Where a line edit's caret stands and where its selection starts from: the
// selection runs from `anchor` to `cursor`, none when the two are equal.
struct Caret {
  int cursor = 0;
  int anchor = 0;
  bool operator==(const Caret&) const = default;
};
Caret caretof(const QLineEdit* field);
void setcaret(QLineEdit* field, Caret caret);

class KeptText final : public QObject {
 public:
  // Follows the field's caret and selection while it shows the kept text;
  // it belongs to the field.  The kept text starts empty.
  explicit KeptText(QLineEdit* field);

  QLineEdit* field() const { return field_; }
  const QString& text() const { return text_; }
  // The field's text passed its filter: it is kept, with the field's caret.
  void keep();
  // It failed: the kept text back, with the caret and selection it had, and
  // a sign at the field naming what the change would have put in.
  void putback();

 private:
  void follow();

  QLineEdit* field_;
  QString text_;
  Caret caret_;
};

}  // namespace windows
