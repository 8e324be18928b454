// Routes the focus and key events of a dialog's fields to the dialog's
// handlers.  A field "gets" and "loses" the focus when the focus moves from
// control to control inside the dialog; a window that is deactivated (a
// message box, the account chooser), a box that comes to stand over it or a
// list that drops down does not take the focus away from the field as far
// as its handlers are concerned.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QKeyEvent;
class QWidget;

namespace entry {

class FieldEvents : public QObject {
 public:
  using Handler = std::function<void()>;
  // Sees a key before the field does; true keeps it from the field.
  using KeyHandler = std::function<bool(QKeyEvent*)>;

  explicit FieldEvents(QObject* parent) : QObject(parent) {}

  void onFocus(QWidget* field, Handler got, Handler lost);
  // `claims` tells which key combinations the field wants before any
  // shortcut of the program sees them.
  void onKey(QWidget* field, KeyHandler key, KeyHandler claims = {});

  // The field that has the focus as far as the handlers know.
  QWidget* current() const { return current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Handlers {
    Handler got, lost;
    KeyHandler key, claims;
  };
  Handlers& handlersof(QWidget* field);
  void focusin(QWidget* field);
  void focusout(QWidget* field);

  std::map<QObject*, Handlers> handlers_;
  QWidget* current_ = nullptr;
};

// The text a key stands for in an Account# field: the key's own text, or the
// letter of Ctrl with a letter (which Qt hands over as a control character),
// so that both open the account chooser on that letter.  An editing
// shortcut (iseditshortcut) is no letter: nothing.
QString accountkeytext(const QKeyEvent* key);
// Ctrl with a letter that is no editing shortcut: an Account# field takes it
// before any shortcut does.
bool isctrlletter(const QKeyEvent* key);
// The keys of the Edit menu's commands on a field's text (select all, copy,
// cut, paste, undo, redo): every field does them, none types them.
bool iseditshortcut(const QKeyEvent* key);

}  // namespace entry
