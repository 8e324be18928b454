/*
 * Keeps one set of callbacks per registered field and feeds them from an event filter on that
 * field. Focus events pass through focusin and focusout, which share current_ so that a field's
 * lost runs only after its got. Key events go to the claims handler as a shortcut override and to
 * the key handler as a press. The free functions sort out Ctrl combinations for such handlers.
 */
#include "windows/shared/fieldevents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "windows/shared/close_guard.h"

namespace entry {

FieldEvents::Handlers& FieldEvents::handlersof(QWidget* field) {
  auto it = handlers_.find(field);
  if (it == handlers_.end()) {
    field->installEventFilter(this);
    it = handlers_.emplace(field, Handlers{}).first;
    // A destroyed field takes its entry along, so current_ and the map never keep a dangling
    // pointer.
    connect(field, &QObject::destroyed, this, [this](QObject* gone) {
      handlers_.erase(gone);
      if (current_ == gone) current_ = nullptr;
    });
  }
  return it->second;
}

void FieldEvents::onFocus(QWidget* field, Handler got, Handler lost) {
  Handlers& h = handlersof(field);
  h.got = std::move(got);
  h.lost = std::move(lost);
}

void FieldEvents::onKey(QWidget* field, KeyHandler key, KeyHandler claims) {
  Handlers& h = handlersof(field);
  h.key = std::move(key);
  h.claims = std::move(claims);
}

void FieldEvents::focusin(QWidget* field) {
  if (current_ == field) return;  // the window came back to the front
  if (QWidget* previous = current_) {
    // Cleared before the call, so a lost handler that itself moves the focus cannot make lost run
    // twice.
    current_ = nullptr;
    if (auto it = handlers_.find(previous); it != handlers_.end() && it->second.lost) it->second.lost();
  }
  // Looked up only now, since the lost handler may have changed the map.
  auto it = handlers_.find(field);
  if (it == handlers_.end() || !it->second.got) return;  // a field with keys only
  current_ = field;
  it->second.got();
}

void FieldEvents::focusout(QWidget* field) {
  if (current_ != field) return;
  current_ = nullptr;
  if (auto it = handlers_.find(field); it != handlers_.end() && it->second.lost) it->second.lost();
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
  auto it = handlers_.find(watched);
  if (it == handlers_.end()) return false;
  QWidget* field = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn:
      focusin(field);
      break;
    case QEvent::FocusOut:
      if (!windows::keyboardonlyaway(static_cast<QFocusEvent*>(event), field)) focusout(field);
      break;
    case QEvent::ShortcutOverride:
      if (it->second.claims && it->second.claims(static_cast<QKeyEvent*>(event))) {
        // Accepting makes Qt deliver the combination as an ordinary key press instead of firing a
        // shortcut.
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (it->second.key) {
        // The handler may run a dialog of its own; look the handler up again after.
        KeyHandler key = it->second.key;
        // Calling the copy keeps the function alive even if it destroys the field and its entry.
        return key(static_cast<QKeyEvent*>(event));
      }
      break;
    default:
      break;
  }
  return false;
}

bool iseditshortcut(const QKeyEvent* key) {
  for (const QKeySequence::StandardKey edit : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                               QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
    if (key->matches(edit)) return true;
  return false;
}

bool isctrlletter(const QKeyEvent* key) {
  return (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z &&
         !iseditshortcut(key);
}

QString accountkeytext(const QKeyEvent* key) {
  // Tested first: Ctrl+V is no isctrlletter and would otherwise fall through to its control
  // character. Ctrl+B gives "b".
  if (iseditshortcut(key)) return {};
  if (isctrlletter(key)) return QString(QChar(char16_t(key->key()))).toLower();
  return key->text();
}

}  // namespace entry
