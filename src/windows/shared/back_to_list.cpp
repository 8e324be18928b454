#include "windows/shared/back_to_list.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QPointer>

#include "platform/platform.h"
#include "windows/shared/close_guard.h"

namespace windows {

void backtolist(QAbstractItemView* list) {
  if (!list || !list->isVisible() || !list->isEnabled()) return;
  // Up and Down step from the selected row, not from wherever the current
  // row was left.
  if (QItemSelectionModel* selection = list->selectionModel()) {
    const QModelIndexList rows = selection->selectedRows();
    if (!rows.isEmpty() && selection->currentIndex().row() != rows.front().row())
      selection->setCurrentIndex(rows.front(), QItemSelectionModel::NoUpdate);
  }
  // A window that is not in front (a dialog of the command still open over
  // it) gives the list the keyboard as soon as it comes back.
  list->setFocus(Qt::OtherFocusReason);
}

namespace {
// The field a running command's refusal pointed at, if any.
QPointer<QLineEdit> gPointedAt;
}  // namespace

void pointat(QLineEdit* field) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
  gPointedAt = field;
}

void connectcommand(QAbstractButton* button, QAbstractItemView* list, std::function<void()> command) {
  QObject::connect(button, &QAbstractButton::clicked, list,
                   [button, list = QPointer<QAbstractItemView>(list), command = std::move(command)] {
                     // A press that reaches a window behind a box runs nothing.
                     if (heldbehindbox(button)) {
                       platform::beep();
                       return;
                     }
                     gPointedAt = nullptr;
                     command();
                     // A refusal that pointed at a field leaves the keyboard there.
                     if (gPointedAt) {
                       gPointedAt = nullptr;
                       return;
                     }
                     backtolist(list);
                   });
}

}  // namespace windows
