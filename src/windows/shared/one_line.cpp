#include "windows/shared/one_line.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <algorithm>

#include "document/textmoney.h"

namespace windows {

namespace {

// A line break, tab or other control character: what a field does not keep.
bool holdscontrol(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return CXM::iscontrol(c.unicode()); });
}

QString oneline(const QString& text) {
  return QString::fromStdU16String(CXM::oneline(text.toStdU16String()));
}

// Puts the text on one line, then asks the validator the field had.
class OneLineValidator final : public QValidator {
 public:
  OneLineValidator(const QValidator* before, QObject* parent) : QValidator(parent), before_(before) {}

  State validate(QString& text, int& caret) const override {
    if (holdscontrol(text)) {
      const int before = int(oneline(text.left(caret)).size());
      text = oneline(text);
      caret = std::min(before, int(text.size()));
    }
    return before_ ? before_->validate(text, caret) : Acceptable;
  }

  void fixup(QString& text) const override {
    if (before_) before_->fixup(text);
  }

 private:
  QPointer<const QValidator> before_;
};

class OneLineFields final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      auto* field = qobject_cast<QLineEdit*>(watched);
      if (field && !qobject_cast<QAbstractSpinBox*>(field->parentWidget())) keeponeline(field);
    }
    return false;
  }
};

}  // namespace

void keepfieldsoneline() {
  static QPointer<OneLineFields> installed;
  if (!qApp || installed) return;
  installed = new OneLineFields(qApp);
  qApp->installEventFilter(installed);
}

void keeponeline(QLineEdit* field) {
  const QValidator* had = field->validator();
  if (dynamic_cast<const OneLineValidator*>(had)) return;
  field->setValidator(new OneLineValidator(had, field));
  if (holdscontrol(field->text())) field->setText(oneline(field->text()));
}

}  // namespace windows
