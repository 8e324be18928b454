#include "windows/shared/field_access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

#include "windows/shared/one_line.h"

namespace windows {

namespace {

// A field's interface: Qt's own for everything but the editing of its text.
class FieldAccess final : public QAccessibleInterface, public QAccessibleEditableTextInterface {
 public:
  FieldAccess(QLineEdit* field, QAccessibleInterface* qts)
      : field_(field), object_(field), qts_(qts), qtsid_(QAccessible::uniqueId(qts)) {}

  ~FieldAccess() override {
    // Qt's own goes with it, unless the cache has let it go already.
    if (QAccessible::accessibleInterface(qtsid_) == qts_) QAccessible::deleteAccessibleInterface(qtsid_);
  }

  bool isValid() const override { return field_ && qts_->isValid(); }
  // Asked of it by the cache as it lets the interfaces go at the end, when
  // Qt's own may be gone already: the field itself, kept apart.
  QObject* object() const override { return object_; }
  QWindow* window() const override { return qts_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    return qts_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return qts_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return qts_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return qts_->parent(); }
  QAccessibleInterface* child(int index) const override { return qts_->child(index); }
  int childCount() const override { return qts_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return qts_->indexOfChild(child); }
  QString text(QAccessible::Text t) const override { return qts_->text(t); }
  QRect rect() const override { return qts_->rect(); }
  QAccessible::Role role() const override { return qts_->role(); }
  QAccessible::State state() const override { return qts_->state(); }
  QColor foregroundColor() const override { return qts_->foregroundColor(); }
  QColor backgroundColor() const override { return qts_->backgroundColor(); }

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
  QObject* object_;
  QAccessibleInterface* qts_;
  QAccessible::Id qtsid_;
};

QAccessibleInterface* fieldinterface(const QString& classname, QObject* object) {
  if (classname != QLatin1String("QLineEdit")) return nullptr;
  auto* field = qobject_cast<QLineEdit*>(object);
  if (!field) return nullptr;
  // Qt's own interface of the line edit, made by the factories after this one.
  QAccessible::removeFactory(fieldinterface);
  QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(field);
  QAccessible::installFactory(fieldinterface);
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
