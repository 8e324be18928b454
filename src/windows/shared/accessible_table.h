// What assistive technology sees of a control that draws a table as lines of
// text (the report lists, the main window's entries) or on a canvas (the
// totals strip): a table of rows and columns, each column under its heading,
// each cell with its text.  The drawing stays as it is.
//
// The first cell of row r is the table's child r + 1 and the first column's
// heading its child 0, as Qt's own views number the cells of a list of one
// column: the focus and selection a list view tells assistive tools about
// then land on the row's first cell.  The other cells follow.
//
// A cell a tool holds stands for what its row showed when the cell was made
// (the row's identity, rowidentity(), and its line, rowline()): it reads and
// ticks that row wherever it has moved to, and once that row is gone or
// shows something else (an entry deleted, changed, a list filled anew) the
// cell is told gone to the desktop, as the change is made, and let go, never
// while a call of its own runs (a tick that rebuilds the list).
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QRect>
#include <QString>

namespace windows {

class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit AccessibleTable(QWidget* widget, QAccessible::Role role = QAccessible::Table);
  ~AccessibleTable() override;

  // What the table holds, asked afresh each time.
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  virtual QString heading(int column) const = 0;
  virtual QString cellText(int row, int column) const = 0;
  // Where a cell stands on the screen (row -1: the heading), in view or not.
  virtual QRect cellRect(int row, int column) const;
  // Where the cell's text is drawn, within its place: a cell whose text is
  // out of view reads as out of view, though blanks of its place show.
  virtual QRect textRect(int row, int column) const { return cellRect(row, column); }
  // The part of the screen where the cells of `row` (-1: the heading) are
  // in view: a cell outside it reads as out of view, with no place.
  virtual QRect sight(int row) const;
  virtual bool rowSelected(int row) const { return (void)row, false; }
  virtual bool setRowSelected(int row, bool selected) { return (void)row, (void)selected, false; }
  virtual bool rowCurrent(int row) const { return (void)row, false; }
  // A row's first cell may carry a check box.
  virtual bool rowCheckable(int row) const { return (void)row, false; }
  virtual bool rowChecked(int row) const { return (void)row, false; }
  // Ticks or unticks the row's box (the control changes, not the table).
  virtual void toggleRow(int row) const { (void)row; }
  // False while the control shows no table: then it is a plain control.
  virtual bool isTable() const { return true; }
  // What a row stands for, as long as it stands in the table (never 0), and
  // the row that stands for it now (-1: none).  By default a row is its place.
  virtual quintptr rowidentity(int row) const { return quintptr(row) + 1; }
  virtual int rowof(quintptr identity) const;
  // What the row shows that tells one thing it stands for from another: a
  // cell made for a row that no longer shows it is gone.
  virtual QString rowline(int row) const { return (void)row, QString(); }

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType t) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override { return heading(column); }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  int columnCount() const override { return isTable() ? columns() : 0; }
  int rowCount() const override { return isTable() ? rows() : 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return rowSelected(row); }
  bool selectRow(int row) override { return setRowSelected(row, true); }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int row) override { return setRowSelected(row, false); }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  // The cell at row, column (row -1: the column's heading); made once and
  // kept while the row stands for what it stood for then.
  QAccessibleInterface* cell(int row, int column) const;
  // Where a cell is in view: its place within the sight of its row, or
  // nothing while its text is out of view.
  QRect placeinsight(int row, int column) const;

  // The rows or columns may have changed: the cells whose row or column has
  // gone, or whose row shows something else now, are told gone and let go.
  void settle() const;

 private:
  // Each cell by what its row stands for (0: the heading) and its column.
  mutable QHash<QPair<quintptr, int>, QAccessible::Id> cells_;
};

// Tells the desktop's tools of a change, as QAccessible::updateAccessibility
// does, and a listener of the program's own too: it hears every change told
// even where no accessibility bus listens (QAccessible::isActive() false, as
// on a display without one).  installchangelistener gives the one it replaces.
using ChangeListener = void (*)(QAccessibleEvent* event);
void tellchange(QAccessibleEvent* event);
ChangeListener installchangelistener(ChangeListener listener);

}  // namespace windows
