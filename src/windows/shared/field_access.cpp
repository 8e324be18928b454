#include "windows/shared/field_access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "windows/shared/accessible_table.h"
#include "windows/shared/close_guard.h"
#include "windows/shared/in_front_of_qts.h"
#include "windows/shared/one_line.h"

namespace windows {

namespace {

// A field's interface: Qt's own for everything but the editing of its text.
class FieldAccess final : public InFrontOfQts, public QAccessibleEditableTextInterface {
 public:
  FieldAccess(QLineEdit* field, QAccessibleInterface* qts) : InFrontOfQts(field, qts), field_(field) {}

  bool isValid() const override { return field_ && InFrontOfQts::isValid(); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::EditableTextInterface)
      return qts_->editableTextInterface() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    return qts_->interface_cast(type);
  }

  // A tool's set: the whole text replaced, as a paste over all of it.
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value || !field_ || field_->isReadOnly()) {
      qts_->setText(t, text);
      return;
    }
    replaceText(0, int(field_->text().size()), text);
  }

  void deleteText(int start, int end) override {
    if (!select(start, end)) return;
    if (!field_->hasSelectedText()) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(field_, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(field_, &release);
  }

  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

  void replaceText(int start, int end, const QString& text) override {
    if (!select(start, end)) return;
    pasteinto(field_, text);
  }

 private:
  // The part of the text an edit replaces made the field's selection (none:
  // the caret at `start`).  False for a field that takes no edit: one that
  // is off, behind a box too, refuses it as it stands (nothing is kept to be
  // made once the box is gone).
  bool select(int start, int end) {
    if (!field_ || field_->isReadOnly() || !field_->isEnabled() || heldbehindbox(field_)) return false;
    const int size = int(field_->text().size());
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    if (end > start)
      field_->setSelection(start, end - start);
    else
      field_->setCursorPosition(start);
    return true;
  }

  QPointer<QLineEdit> field_;
};

// A button's interface: Qt's own, but for its press.  Qt's press is
// animated: the click lands a tenth of a second after the tool is told it
// was pressed, after what the tool asks next (an edit of the window behind a
// box it answered, a Save after a button that sets a figure).  Here the
// click is the next thing the program does: posted, so that a click that
// opens a dialog and waits for it does not hold the tool's answer, and made
// before anything the tool asks after hearing the answer.  A button that is
// off, or behind a box, refuses the press.
class ButtonAccess final : public InFrontOfQts, public QAccessibleActionInterface {
 public:
  ButtonAccess(QAbstractButton* button, QAccessibleInterface* qts) : InFrontOfQts(button, qts), button_(button) {}

  bool isValid() const override { return button_ && InFrontOfQts::isValid(); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface)
      return qts_->actionInterface() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    return qts_->interface_cast(type);
  }

  QStringList actionNames() const override { return qts_->actionInterface()->actionNames(); }
  QString localizedActionDescription(const QString& name) const override {
    return qts_->actionInterface()->localizedActionDescription(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return qts_->actionInterface()->keyBindingsForAction(name);
  }

  void doAction(const QString& name) override {
    if (!button_ || !button_->isEnabled() || heldbehindbox(button_)) return;
    auto* push = qobject_cast<QPushButton*>(button_.data());
    if (name != pressAction() || (push && push->menu())) {
      qts_->actionInterface()->doAction(name);
      return;
    }
    QMetaObject::invokeMethod(
        button_.data(),
        [button = button_] {
          if (button && button->isEnabled() && !heldbehindbox(button)) button->click();
        },
        Qt::QueuedConnection);
  }

 private:
  QPointer<QAbstractButton> button_;
};

QAccessibleInterface* fieldinterface(const QString& classname, QObject* object) {
  if (auto* button = qobject_cast<QAbstractButton*>(object)) {
    // Asked first with the button's own class: Qt's own interface goes behind.
    if (classname != QLatin1String(object->metaObject()->className())) return nullptr;
    QAccessibleInterface* qts = qtsinterface(fieldinterface, button);
    return qts ? new ButtonAccess(button, qts) : nullptr;
  }
  if (classname != QLatin1String("QLineEdit")) return nullptr;
  auto* field = qobject_cast<QLineEdit*>(object);
  if (!field) return nullptr;
  QAccessibleInterface* qts = qtsinterface(fieldinterface, field);
  return qts ? new FieldAccess(field, qts) : nullptr;
}

// The field whose context menu `menu` is: the menu a field makes for
// itself has the field (a line edit, the line edit in a spin box or a combo
// box) or a text area's viewport for its parent.
QWidget* fieldofmenu(const QMenu* menu) {
  QWidget* parent = menu->parentWidget();
  if (!parent) return nullptr;
  if (qobject_cast<QLineEdit*>(parent)) return parent;
  for (QWidget* w = parent; w; w = w->parentWidget())
    if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return w;
  return nullptr;
}

// A field's context menu as assistive tools meet it: named after its field,
// and opened on its first item that can be taken, so that a screen reader,
// told of the item taking the keyboard, says the menu and the item (a menu
// opened with no item current tells it nothing); with none to take, the
// menu itself is told to have the keyboard.
class FieldMenus final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    QWidget* field = menu ? fieldofmenu(menu) : nullptr;
    if (!field) return false;
    if (menu->accessibleName().isEmpty()) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
      const QString name = iface ? iface->text(QAccessible::Name) : QString();
      menu->setAccessibleName(name.isEmpty() ? QStringLiteral("Edit menu") : QStringLiteral("Edit menu of ") + name);
    }
    // Once the menu stands: it sets no item current as it opens.
    QMetaObject::invokeMethod(
        menu,
        [menu] {
          if (!menu->isVisible() || menu->activeAction()) return;
          for (QAction* action : menu->actions())
            if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
              menu->setActiveAction(action);
              return;
            }
          // No item can be taken (an empty field, nothing to paste): the
          // menu itself is told to have the keyboard.
          QAccessibleEvent focus(menu, QAccessible::Focus);
          tellchange(&focus);
        },
        Qt::QueuedConnection);
    return false;
  }
};

}  // namespace

void routeassistiveedits() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(fieldinterface);
  if (qApp) qApp->installEventFilter(new FieldMenus(qApp));
}

}  // namespace windows
