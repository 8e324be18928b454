#include "windows/shared/plain_list.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListWidget>
#include <QPointer>

namespace windows {
namespace {

// A list's interface: Qt's own (its items, their actions, the focus and
// selection it tells), without the table of one untitled column.
class PlainList final : public QAccessibleInterface {
 public:
  PlainList(QListWidget* list, QAccessibleInterface* qts)
      : list_(list), object_(list), qts_(qts), qtsid_(QAccessible::uniqueId(qts)) {}

  ~PlainList() override {
    // Qt's own goes with it, unless the cache has let it go already.
    if (QAccessible::accessibleInterface(qtsid_) == qts_) QAccessible::deleteAccessibleInterface(qtsid_);
  }

  bool isValid() const override { return list_ && qts_->isValid(); }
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
  QAccessible::Role role() const override { return QAccessible::List; }
  QAccessible::State state() const override { return qts_->state(); }
  QColor foregroundColor() const override { return qts_->foregroundColor(); }
  QColor backgroundColor() const override { return qts_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? nullptr : qts_->interface_cast(type);
  }

 private:
  QPointer<QListWidget> list_;
  QObject* object_;
  QAccessibleInterface* qts_;
  QAccessible::Id qtsid_;
};

QAccessibleInterface* plainlist(const QString& classname, QObject* object) {
  auto* list = qobject_cast<QListWidget*>(object);
  if (!list || classname != QLatin1String(list->metaObject()->className())) return nullptr;
  // Qt's own interface of the list, made by the factories after this one.
  QAccessible::removeFactory(plainlist);
  QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(list);
  QAccessible::installFactory(plainlist);
  return qts ? new PlainList(list, qts) : nullptr;
}

}  // namespace

void plainlists() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(plainlist);
}

}  // namespace windows
