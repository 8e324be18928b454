#include "windows/shared/rate_field.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "platform/platform.h"
#include "settings/ratefield.h"
#include "windows/shared/kept_text.h"
#include "windows/shared/one_line.h"
#include "windows/shared/refusal_sign.h"

namespace windows {

namespace {

// The rule of one field; it belongs to the field.  A rate field holds plain
// ASCII, one character per position, which Latin-1 keeps as it is.
class RateFieldRule final : public QObject {
 public:
  RateFieldRule(QLineEdit* field, CXM::FieldKind kind) : QObject(field), field_(field) {
    setfieldkind(field, kind);
    field->setValidator(nullptr);
    field->setMaxLength(32767);  // a stored rate is shown whole; the rule bounds typing
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &RateFieldRule::changed);
    connect(field, &QLineEdit::textEdited, this, &RateFieldRule::edited);
    connect(field, &QLineEdit::cursorPositionChanged, this, &RateFieldRule::follow);
    connect(field, &QLineEdit::selectionChanged, this, &RateFieldRule::follow);
    shown_ = current();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) return key(static_cast<QKeyEvent*>(event));
    if (event->type() == PastedText::kind()) {  // a paste of any way, as Ctrl+V's
      event->accept();
      apply(settings::RateKey::Text, static_cast<PastedText*>(event)->text());
      return true;
    }
    if (event->type() == QEvent::FocusIn) typed_ = false;
    if (event->type() == QEvent::FocusOut && typed_) {
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) judge();
    }
    if (event->type() == QEvent::InputMethod) {
      const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
      if (committed.isEmpty()) return false;
      apply(settings::RateKey::Text, committed);
      return true;
    }
    return false;
  }

 private:
  settings::RateField current() const {
    const Caret caret = caretof(field_);
    return {field_->text().toLatin1().toStdString(), caret.cursor, caret.anchor};
  }

  void show(const settings::RateField& f) {
    applying_ = true;
    field_->setText(QString::fromLatin1(f.text));
    setcaret(field_, {f.caret, f.anchor});
    applying_ = false;
    shown_ = f;
  }

  // False when the rule refused the key (it has beeped).
  bool apply(settings::RateKey key, const QString& typed = {}) {
    const settings::RateEdit edit = settings::editratefield(current(), key, typed.toStdString());
    if (edit.refused) {
      platform::beep();
      // A key that deletes nothing (Backspace at the start) names nothing.
      if (key == settings::RateKey::Text) signrefused(field_, typed);
      return false;
    }
    show(edit.field);
    typed_ = true;
    return true;
  }

  // The figure typed, read whole as the field is left: one its form does not
  // hold ("70", "12.5") is said at once, besides the refusal at Save.
  void judge() {
    // Of the field's kind as it is now (a mileage rate follows its unit).
    const CXM::Figure figure = CXM::readfigure(fieldruleof(field_).kind, field_->text().toStdString());
    if (!figure.read) {
      platform::beep();
      // Shown once the focus has moved: a sign shown while it moves is taken away.
      QTimer::singleShot(0, field_, [field = field_, sign = QString::fromStdString(figure.sign)] {
        signafterleaving(field, sign);
      });
    }
  }

  bool key(QKeyEvent* e) {
    using settings::RateKey;
    if (e->matches(QKeySequence::Paste)) {
      apply(RateKey::Text, QApplication::clipboard()->text());
      return true;
    }
    if (e->matches(QKeySequence::Cut)) {
      const QString cut = field_->selectedText();
      if (!cut.isEmpty() && apply(RateKey::Backspace)) QApplication::clipboard()->setText(cut);
      return true;
    }
    const Qt::KeyboardModifiers others =
        e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (others != Qt::NoModifier) return false;  // shortcuts: a change they make is judged after
    if (e->key() == Qt::Key_Backspace) {
      apply(RateKey::Backspace);
      return true;
    }
    if (e->key() == Qt::Key_Delete) {
      apply(RateKey::Delete);
      return true;
    }
    const QString text = e->text();
    if (!typescharacter(e)) return false;  // Return, Tab, Escape, the arrows and the like
    apply(RateKey::Text, text);
    return true;
  }

  // A text the program sets is taken as it is; a change the user made
  // without the rule is also an edit, judged by its form.  Qt tells of the
  // edit either before or after the change itself.
  void changed() {
    if (applying_) return;
    previous_ = shown_;
    shown_ = current();
  }

  void edited() {
    const settings::RateField now = current();
    if (settings::ratefits(now.text)) return;
    const settings::RateField before = shown_.text == now.text ? previous_ : shown_;
    platform::beep();
    signputback(field_, QString::fromLatin1(before.text), QString::fromLatin1(now.text));
    show(before);
  }

  void follow() {
    if (applying_ || field_->text().toLatin1().toStdString() != shown_.text) return;
    const Caret caret = caretof(field_);
    shown_.caret = caret.cursor;
    shown_.anchor = caret.anchor;
  }

  QLineEdit* field_;
  settings::RateField shown_, previous_;
  bool applying_ = false;
  bool typed_ = false;  // changed by the user since the field took the focus
};

}  // namespace

void makeratefield(QLineEdit* field, CXM::FieldKind kind) { new RateFieldRule(field, kind); }

}  // namespace windows
