#include "windows/shared/accessible_table.h"

#include <QWidget>
#include <utility>

namespace windows {
namespace {

ChangeListener gListener = nullptr;

// A cell of the table, heading or not: a leaf with no object of its own,
// whose text is read and never set.
class Leaf : public QAccessibleInterface {
 public:
  explicit Leaf(const AccessibleTable* table) : table_(table) {}
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(table_->object()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  const AccessibleTable* table_;
};

// A column's heading as assistive tools see it.
class HeadingCell final : public Leaf {
 public:
  HeadingCell(const AccessibleTable* table, int column) : Leaf(table), column_(column) {}
  bool isValid() const override { return table_->isValid() && column_ < table_->columnCount(); }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? table_->heading(column_) : QString();
  }
  QRect rect() const override { return table_->cellRect(-1, column_); }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !isValid();
    return s;
  }

 private:
  int column_;
};

// One cell: its text, read under its column's heading; a row's first cell
// carries the row's check box, when it has one.
class TableCell final : public Leaf,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
 public:
  TableCell(const AccessibleTable* table, int row, int column) : Leaf(table), row_(row), column_(column) {}
  bool isValid() const override {
    return table_->isValid() && row_ < table_->rowCount() && column_ < table_->columnCount();
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? table_->cellText(row_, column_) : QString();
  }
  QRect rect() const override { return table_->cellRect(row_, column_); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.selected = table_->rowSelected(row_);
    s.focusable = true;
    s.focused = column_ == 0 && table_->rowCurrent(row_);
    if (checkable()) {
      s.checkable = true;
      s.checked = table_->rowChecked(row_);
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return isValid() && table_->rowSelected(row_); }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (!isValid()) return {};
    return {table_->cell(-1, column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // QAccessibleActionInterface: the check box's toggle.
  QStringList actionNames() const override {
    return checkable() ? QStringList{toggleAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != toggleAction() || !checkable()) return;
    table_->toggleRow(row_);
    // The mark as it stands now is told, toggled or refused (put back by the
    // list, or left as it was behind a box): a tool that keeps what it last
    // heard would read the box unticked otherwise.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent told(this, changed);
    tellchange(&told);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  bool checkable() const { return column_ == 0 && isValid() && table_->rowCheckable(row_); }

  int row_;
  int column_;
};

}  // namespace

AccessibleTable::AccessibleTable(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

AccessibleTable::~AccessibleTable() { forgetCells(); }

void AccessibleTable::forgetCells() {
  const auto ids = cells_.values();
  cells_.clear();
  for (QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
}

void* AccessibleTable::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TableInterface) return isTable() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
  return QAccessibleWidget::interface_cast(t);
}

QRect AccessibleTable::cellRect(int row, int column) const {
  // Without better knowledge: the control's width in equal columns, its
  // height in equal rows under a heading row.
  const QRect all = rect();
  const int cols = std::max(1, columnCount());
  const int lines = rowCount() + 1;
  const int w = all.width() / cols, h = all.height() / std::max(1, lines);
  return {all.x() + column * w, all.y() + (row + 1) * h, w, h};
}

QAccessibleInterface* AccessibleTable::cell(int row, int column) const {
  if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount()) return nullptr;
  const QPair<int, int> key(row, column);
  if (auto it = cells_.constFind(key); it != cells_.constEnd()) return QAccessible::accessibleInterface(*it);
  QAccessibleInterface* made =
      row < 0 ? static_cast<QAccessibleInterface*>(new HeadingCell(this, column)) : new TableCell(this, row, column);
  cells_.insert(key, QAccessible::registerAccessibleInterface(made));
  return made;
}

int AccessibleTable::childCount() const {
  if (!isTable()) return QAccessibleWidget::childCount();
  return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* AccessibleTable::child(int index) const {
  if (!isTable()) return QAccessibleWidget::child(index);
  const int rows = rowCount(), cols = columnCount();
  if (index < 0 || cols == 0) return nullptr;
  if (index <= rows) return cell(index - 1, 0);
  const int k = index - rows - 1, others = cols - 1;
  if (others <= 0) return nullptr;
  return cell(k / others - 1, 1 + k % others);
}

int AccessibleTable::indexOfChild(const QAccessibleInterface* child) const {
  if (!isTable()) return QAccessibleWidget::indexOfChild(child);
  if (!child) return -1;
  for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it) {
    if (QAccessible::accessibleInterface(*it) != child) continue;
    const int row = it.key().first, column = it.key().second;
    if (row >= rowCount() || column >= columnCount()) return -1;
    if (column == 0) return row + 1;
    return rowCount() + 1 + (row + 1) * (columnCount() - 1) + column - 1;
  }
  return -1;
}

QAccessibleInterface* AccessibleTable::cellAt(int row, int column) const {
  return row >= 0 ? cell(row, column) : nullptr;
}

QList<int> AccessibleTable::selectedRows() const {
  QList<int> out;
  for (int r = 0, n = rowCount(); r < n; ++r)
    if (rowSelected(r)) out.append(r);
  return out;
}

int AccessibleTable::selectedCellCount() const { return selectedRowCount() * columnCount(); }

QList<QAccessibleInterface*> AccessibleTable::selectedCells() const {
  QList<QAccessibleInterface*> out;
  for (int r : selectedRows())
    for (int c = 0, n = columnCount(); c < n; ++c) out.append(cell(r, c));
  return out;
}

void AccessibleTable::modelChange(QAccessibleTableModelChangeEvent*) {
  // Rows came or went: a cell kept is a cell of another row now.
  forgetCells();
}

void tellchange(QAccessibleEvent* event) {
  if (gListener) gListener(event);
  QAccessible::updateAccessibility(event);
}

ChangeListener installchangelistener(ChangeListener listener) { return std::exchange(gListener, listener); }

}  // namespace windows
