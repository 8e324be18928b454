#include "windows/shared/one_line.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <string>

#include "document/textmoney.h"
#include "platform/platform.h"
#include "windows/shared/refusal_sign.h"

namespace windows {

namespace {

constexpr int kNoLength = 32767;  // a line edit's own maximum length: none

// A line break, tab or other control character: what a field does not keep.
bool holdscontrol(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return CXM::iscontrol(c.unicode()); });
}

QString oneline(const QString& text) {
  return QString::fromStdU16String(CXM::oneline(text.toStdU16String()));
}

// The characters of `text` the document cannot hold (UTF-8), empty when none.
std::string unstorable(const QString& text) {
  // Nearly every text is plain ASCII: nothing to look up.
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) return {};
  return CXM::unstorablecharacters(text.toStdString());
}

// What a refused paste, drop or composed text is told.
void tellnottaken(const std::string& characters) {
  platform::dialogs().message("The text was not taken: " + CXM::cannotholdmessage(characters, fontdraws));
}

// Says once, after the change in hand has ended, that a text was refused.
// A refused change may be judged more than once (Qt validates before and
// after putting the text in); the first refusal's characters are named.
void tellrefused(const std::string& characters) {
  static bool pending = false;
  if (pending) return;
  pending = true;
  QTimer::singleShot(0, qApp, [characters] {
    pending = false;
    tellnottaken(characters);
  });
}

// Puts the text on one line and refuses a character without a stored form,
// then asks the validator the field had.  A key is refused before it gets
// here (OneLineFields): what reaches here with such a character was pasted,
// dropped or composed.
class OneLineValidator final : public QValidator {
 public:
  OneLineValidator(const QValidator* before, QObject* parent) : QValidator(parent), before_(before) {}

  State validate(QString& text, int& caret) const override {
    if (holdscontrol(text)) {
      const int before = int(oneline(text.left(caret)).size());
      text = oneline(text);
      caret = std::min(before, int(text.size()));
    }
    if (const std::string lacking = unstorable(text); !lacking.empty()) {
      tellrefused(lacking);
      return Invalid;
    }
    return before_ ? before_->validate(text, caret) : Acceptable;
  }

  void fixup(QString& text) const override {
    if (before_) before_->fixup(text);
  }

 private:
  QPointer<const QValidator> before_;
};

bool isfiledialogfield(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<const QFileDialog*>(w)) return true;
  return false;
}

bool iseditablearea(const QObject* o) {
  if (auto* area = qobject_cast<const QPlainTextEdit*>(o)) return !area->isReadOnly();
  if (auto* area = qobject_cast<const QTextEdit*>(o)) return !area->isReadOnly();
  return false;
}

// A typed key or a pasted text that the field's length would cut: Qt leaves
// out what does not fit, and the field says so with a beep rather than
// silently.
bool cutbylength(const QLineEdit* field, const QKeyEvent* key) {
  if (field->maxLength() >= kNoLength || !field->inputMask().isEmpty() || field->isReadOnly()) return false;
  QString in;
  if (key->matches(QKeySequence::Paste))
    in = oneline(QGuiApplication::clipboard()->text());
  else if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !key->text().isEmpty() &&
           key->text().at(0).isPrint())
    in = key->text();
  const qsizetype room = field->maxLength() - (field->text().size() - field->selectedText().size());
  return in.size() > room;
}

class OneLineFields final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      auto* field = qobject_cast<QLineEdit*>(watched);
      if (field && holdsdocumenttext(field)) keeponeline(field);
    } else if (event->type() == QEvent::KeyPress) {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && holdsdocumenttext(w)) {
        if (const std::string lacking = unstorable(static_cast<QKeyEvent*>(event)->text()); !lacking.empty()) {
          platform::beep();
          signrefusal(w, QString::fromStdString(CXM::cannotkeepsign(lacking, fontdraws)));
          return true;
        }
      }
      if (auto* field = qobject_cast<QLineEdit*>(watched);
          field && holdsdocumenttext(field) && cutbylength(field, static_cast<QKeyEvent*>(event)))
        platform::beep();
    }
    return false;
  }
};

}  // namespace

bool holdsdocumenttext(const QWidget* field) {
  if (!field || isfiledialogfield(field)) return false;
  if (qobject_cast<const QLineEdit*>(field)) return !qobject_cast<QAbstractSpinBox*>(field->parentWidget());
  if (auto* combo = qobject_cast<const QComboBox*>(field)) return combo->isEditable();
  // A text area's key events reach its viewport's parent, the area itself.
  return iseditablearea(field);
}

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

bool refusedunstorable(const QString& text) {
  const std::string lacking = unstorable(text);
  if (lacking.empty()) return false;
  tellnottaken(lacking);
  return true;
}

}  // namespace windows
