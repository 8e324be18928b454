#include "windows/shared/plain_list.h"

#include "windows/shared/in_front_of_qts.h"
#include "windows/shared/accessible_table.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <utility>

namespace windows {
namespace {

// A list's interface: Qt's own (its items, their actions, the focus and
// selection it tells), without the table of one untitled column.
//
// Qt's own keeps the items it made until it is told the rows changed, which
// it is not through this interface (it has no table); an item kept would
// stand for a row that is gone or moved.  So once the rows change, every
// item handed out is told gone, and the items are made anew as they are
// next asked for.
class PlainList final : public InFrontOfQts {
 public:
  PlainList(QListView* list, QAccessibleInterface* qts) : InFrontOfQts(list, qts), list_(list) {
    if (QAbstractItemModel* model = list->model()) {
      auto changed = [list] {
        if (auto* plain = dynamic_cast<PlainList*>(QAccessible::queryAccessibleInterface(list))) plain->changed();
      };
      QObject::connect(model, &QAbstractItemModel::rowsInserted, list, changed);
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, changed);
      QObject::connect(model, &QAbstractItemModel::rowsMoved, list, changed);
      QObject::connect(model, &QAbstractItemModel::modelReset, list, changed);
      QObject::connect(model, &QAbstractItemModel::layoutChanged, list, changed);
    }
  }

  bool isValid() const override { return list_ && InFrontOfQts::isValid(); }
  QAccessible::Role role() const override { return QAccessible::List; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? nullptr : InFrontOfQts::interface_cast(type);
  }
  QAccessibleInterface* child(int index) const override { return handed(qts_->child(renewed(index))); }
  int childCount() const override { return qts_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    renewed(0);
    return qts_->indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    renewed(0);
    return handed(qts_->childAt(x, y));
  }
  QAccessibleInterface* focusChild() const override {
    renewed(0);
    return handed(qts_->focusChild());
  }

 private:
  // The rows changed: the items handed out are told gone as they change;
  // Qt's own lets its items go once the change is over (an item's own call,
  // a tool's activation that changes the rows, may run now), or as the next
  // item is asked for.
  void changed() {
    tellgone();
    if (changed_) return;
    changed_ = true;
    QTimer::singleShot(0, list_, [list = list_] {
      if (auto* plain = dynamic_cast<PlainList*>(QAccessible::queryAccessibleInterface(list))) plain->renewed(0);
    });
  }
  void tellgone() const {
    const QSet<QAccessible::Id> told = std::exchange(handed_, {});
    for (QAccessible::Id id : told)
      if (QAccessibleInterface* item = QAccessible::accessibleInterface(id)) {
        QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
        tellchange(&gone);
      }
  }
  // Once the rows changed: Qt's own lets its items go.  Gives `pass`.
  int renewed(int pass) const {
    if (!changed_) return pass;
    changed_ = false;
    tellgone();
    if (QAccessibleTableInterface* table = qts_->tableInterface()) {
      QAccessibleTableModelChangeEvent reset(list_, QAccessibleTableModelChangeEvent::ModelReset);
      table->modelChange(&reset);
    }
    return pass;
  }
  QAccessibleInterface* handed(QAccessibleInterface* item) const {
    if (item) handed_.insert(QAccessible::uniqueId(item));
    return item;
  }

  QPointer<QListView> list_;
  mutable QSet<QAccessible::Id> handed_;
  mutable bool changed_ = false;
};

QAccessibleInterface* plainlist(const QString& classname, QObject* object) {
  auto* list = qobject_cast<QListView*>(object);
  if (!list || classname != QLatin1String(list->metaObject()->className())) return nullptr;
  QAccessibleInterface* qts = qtsinterface(plainlist, list);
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
