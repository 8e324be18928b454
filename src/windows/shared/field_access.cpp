#include "windows/shared/field_access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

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
    if (later([t, text](FieldAccess* field) { field->setText(t, text); })) return;
    replaceText(0, int(field_->text().size()), text);
  }

  void deleteText(int start, int end) override {
    if (later([start, end](FieldAccess* field) { field->deleteText(start, end); })) return;
    if (!select(start, end)) return;
    if (!field_->hasSelectedText()) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(field_, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(field_, &release);
  }

  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

  void replaceText(int start, int end, const QString& text) override {
    if (later([start, end, text](FieldAccess* field) { field->replaceText(start, end, text); }))
      return;
    if (!select(start, end)) return;
    pasteinto(field_, text);
  }

 private:
  // An edit asked while a box stands over the field's window, the field off
  // for it, is made once the box is gone (through the field's interface
  // then), never dropped: true when it waits.
  template <class Edit>
  bool later(Edit edit) {
    QPointer<QLineEdit> field = field_;
    return field && waitforbox(field, [field, edit] {
      if (!field) return;
      if (auto* access = dynamic_cast<FieldAccess*>(QAccessible::queryAccessibleInterface(field))) edit(access);
    });
  }

  // The part of the text an edit replaces made the field's selection (none:
  // the caret at `start`).  False for a field that takes no edit.
  bool select(int start, int end) {
    if (!field_ || field_->isReadOnly() || !field_->isEnabled()) return false;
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

QAccessibleInterface* fieldinterface(const QString& classname, QObject* object) {
  if (classname != QLatin1String("QLineEdit")) return nullptr;
  auto* field = qobject_cast<QLineEdit*>(object);
  if (!field) return nullptr;
  QAccessibleInterface* qts = qtsinterface(fieldinterface, field);
  return qts ? new FieldAccess(field, qts) : nullptr;
}

}  // namespace

void routeassistiveedits() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(fieldinterface);
}

}  // namespace windows
