#include "windows/shared/accessible_table.h"

#include <QWidget>
#include <utility>

namespace windows {
namespace {

ChangeListener gListener = nullptr;

// A cell of the table, heading or not: a leaf with no object of its own,
// whose text is read and never set.  It finds its table by its number each
// time, so that it outlives the table safely (a call of its own running
// while the control goes).
class Leaf : public QAccessibleInterface {
 public:
  explicit Leaf(QAccessible::Id table) : table_(table) {}
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return owner(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

  // Tells the desktop the cell is gone, and lets it go: at once, or once
  // the call of its own that runs now ends.
  void retire() {
    if (retired_) return;
    if (owner()) {
      leaving_ = true;  // read as what it was while it is told gone
      QAccessibleEvent gone(this, QAccessible::ObjectDestroyed);
      tellchange(&gone);
      leaving_ = false;
    }
    retired_ = true;
    if (busy_ == 0) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(this));
  }

 protected:
  // The table while its control stands and the cell has its place.
  AccessibleTable* owner() const {
    if (retired_) return nullptr;
    return dynamic_cast<AccessibleTable*>(QAccessible::accessibleInterface(table_));
  }
  bool leaving() const { return leaving_; }

  // Held while a call of the cell's own runs (a toggle that may rebuild the
  // list, open a box and wait): a cell let go meanwhile goes once the call
  // ends, as the last thing it does.
  class Busy {
   public:
    explicit Busy(Leaf* leaf) : leaf_(leaf) { ++leaf_->busy_; }
    ~Busy() {
      if (--leaf_->busy_ == 0 && leaf_->retired_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(leaf_));
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    Leaf* leaf_;
  };
  bool retired() const { return retired_; }

 private:
  const QAccessible::Id table_;
  int busy_ = 0;
  bool retired_ = false, leaving_ = false;
};

// A column's heading as assistive tools see it.
class HeadingCell final : public Leaf {
 public:
  HeadingCell(QAccessible::Id table, int column) : Leaf(table), column_(column) {}
  bool isValid() const override {
    const AccessibleTable* t = owner();
    return t && (leaving() || (t->isValid() && column_ < t->columnCount()));
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() && !leaving() ? owner()->heading(column_) : QString();
  }
  QRect rect() const override { return isValid() && !leaving() ? owner()->placeinsight(-1, column_) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = !isValid();
    if (!s.invalid && rect().isEmpty()) s.offscreen = s.invisible = true;
    return s;
  }

 private:
  int column_;
};

// One cell: its text, read under its column's heading; a row's first cell
// carries the row's check box, when it has one.  It stands for the row it
// was made for (its identity and line), wherever that row stands now.
class TableCell final : public Leaf,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
 public:
  TableCell(QAccessible::Id table, quintptr row, QString line, int column)
      : Leaf(table), row_(row), line_(std::move(line)), column_(column) {}
  bool isValid() const override {
    const AccessibleTable* t = owner();
    return t && (leaving() || (t->isValid() && standsat(t) >= 0));
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && here() ? owner()->cellText(row(), column_) : QString();
  }
  QRect rect() const override { return here() ? owner()->placeinsight(row(), column_) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!here()) {
      s.invalid = !isValid();
      return s;
    }
    const AccessibleTable* t = owner();
    const int r = row();
    s.selectable = true;
    s.selected = t->rowSelected(r);
    s.focusable = true;
    s.focused = column_ == 0 && t->rowCurrent(r);
    if (checkable()) {
      s.checkable = true;
      s.checked = t->rowChecked(r);
    }
    if (rect().isEmpty()) s.offscreen = s.invisible = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override { return here() && owner()->rowSelected(row()); }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (!here()) return {};
    return {owner()->cell(-1, column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return here() ? row() : -1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return Leaf::parent(); }

  // QAccessibleActionInterface: the check box's toggle.
  QStringList actionNames() const override {
    return checkable() ? QStringList{toggleAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (name != toggleAction() || !checkable()) return;
    // The list may be rebuilt under the toggle (the tick is written and the
    // month shown again), a box may stand meanwhile: the cell stays.
    const Busy busy(this);
    owner()->toggleRow(row());
    if (retired() || !here()) return;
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
  // The row that stands for the cell's in `t` now, showing what it showed
  // when the cell was made; -1: none.
  int standsat(const AccessibleTable* t) const {
    if (column_ >= t->columnCount()) return -1;
    const int r = t->rowof(row_);
    return r >= 0 && r < t->rowCount() && t->rowline(r) == line_ ? r : -1;
  }
  int row() const { return standsat(owner()); }
  // Whether the cell's row stands in the table now.
  bool here() const { return isValid() && !leaving(); }
  bool checkable() const { return column_ == 0 && here() && owner()->rowCheckable(row()); }

  quintptr row_;
  QString line_;
  int column_;
};

}  // namespace

AccessibleTable::AccessibleTable(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

AccessibleTable::~AccessibleTable() {
  // The control has gone (the tools are told so): each cell goes with it,
  // one whose own call runs once that call ends.
  const auto ids = cells_.values();
  cells_.clear();
  for (QAccessible::Id id : ids)
    if (auto* leaf = dynamic_cast<Leaf*>(QAccessible::accessibleInterface(id))) leaf->retire();
}

int AccessibleTable::rowof(quintptr identity) const {
  const int rows = rowCount();
  return identity >= 1 && identity <= quintptr(rows) ? int(identity - 1) : -1;
}

void AccessibleTable::settle() const {
  QList<QAccessible::Id> gone;
  for (auto it = cells_.begin(); it != cells_.end();) {
    QAccessibleInterface* held = QAccessible::accessibleInterface(it.value());
    if (held && held->isValid()) {
      ++it;
      continue;
    }
    gone.append(it.value());
    it = cells_.erase(it);
  }
  for (QAccessible::Id id : gone)
    if (auto* leaf = dynamic_cast<Leaf*>(QAccessible::accessibleInterface(id))) leaf->retire();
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

QRect AccessibleTable::sight(int) const {
  return widget()->rect().translated(widget()->mapToGlobal(QPoint(0, 0)));
}

QRect AccessibleTable::placeinsight(int row, int column) const {
  const QRect seen = sight(row);
  const QRect place = cellRect(row, column) & seen;
  return place.isEmpty() || (textRect(row, column) & seen).isEmpty() ? QRect() : place;
}

QAccessibleInterface* AccessibleTable::cell(int row, int column) const {
  if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount()) return nullptr;
  const QPair<quintptr, int> key(row < 0 ? 0 : rowidentity(row), column);
  if (auto it = cells_.constFind(key); it != cells_.constEnd()) {
    QAccessibleInterface* held = QAccessible::accessibleInterface(*it);
    if (held && held->isValid()) return held;
    // Made for what the row showed before: it goes, and the row is given a new one.
    settle();
  }
  // The table as registered for its control: the cells find it by its number.
  const QAccessible::Id table = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object()));
  QAccessibleInterface* made = row < 0 ? static_cast<QAccessibleInterface*>(new HeadingCell(table, column))
                                       : new TableCell(table, key.first, rowline(row), column);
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
  if (!child || !child->isValid()) return -1;
  for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it) {
    if (QAccessible::accessibleInterface(*it) != child) continue;
    const int column = it.key().second;
    // The heading, or the row that stands for the cell's now.
    const int row = it.key().first == 0 ? -1 : rowof(it.key().first);
    if (it.key().first != 0 && row < 0) return -1;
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
  // Rows or columns came, went or changed (Qt tells it while a tool listens).
  settle();
}

void tellchange(QAccessibleEvent* event) {
  if (gListener) gListener(event);
  QAccessible::updateAccessibility(event);
}

ChangeListener installchangelistener(ChangeListener listener) { return std::exchange(gListener, listener); }

}  // namespace windows
