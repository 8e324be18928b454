#include "windows/shared/plain_list.h"

#include "windows/shared/in_front_of_qts.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListView>
#include <QPointer>

namespace windows {
namespace {

// A list's interface: Qt's own (its items, their actions, the focus and
// selection it tells), without the table of one untitled column.
class PlainList final : public InFrontOfQts {
 public:
  PlainList(QListView* list, QAccessibleInterface* qts) : InFrontOfQts(list, qts), list_(list) {}

  bool isValid() const override { return list_ && InFrontOfQts::isValid(); }
  QAccessible::Role role() const override { return QAccessible::List; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? nullptr : InFrontOfQts::interface_cast(type);
  }

 private:
  QPointer<QListView> list_;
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
