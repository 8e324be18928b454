#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

namespace windows {

// An accessible interface put in front of Qt's own for a widget: Qt's own
// answers everything the one in front does not change, and goes with it.
class InFrontOfQts : public QAccessibleInterface {
 public:
  InFrontOfQts(QObject* object, QAccessibleInterface* qts)
      : qts_(qts), object_(object), qtsid_(QAccessible::uniqueId(qts)) {}

  ~InFrontOfQts() override {
    // Qt's own goes with it, unless the cache has let it go already.
    if (QAccessible::accessibleInterface(qtsid_) == qts_) QAccessible::deleteAccessibleInterface(qtsid_);
  }

  bool isValid() const override { return qts_->isValid(); }
  // Asked of it by the cache as it lets the interfaces go at the end, when
  // Qt's own may be gone already: the widget itself, kept apart.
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
  void setText(QAccessible::Text t, const QString& text) override { qts_->setText(t, text); }
  QRect rect() const override { return qts_->rect(); }
  QAccessible::Role role() const override { return qts_->role(); }
  QAccessible::State state() const override { return qts_->state(); }
  QColor foregroundColor() const override { return qts_->foregroundColor(); }
  QColor backgroundColor() const override { return qts_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return qts_->interface_cast(type); }

 protected:
  QAccessibleInterface* const qts_;

 private:
  QObject* const object_;
  const QAccessible::Id qtsid_;
};

// Qt's own interface of `object`, made by the factories after `factory`.
inline QAccessibleInterface* qtsinterface(QAccessible::InterfaceFactory factory, QObject* object) {
  QAccessible::removeFactory(factory);
  QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(object);
  QAccessible::installFactory(factory);
  return qts;
}

}  // namespace windows
