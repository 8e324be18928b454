// The fixed-width report lists (reports, viewer, accounts, bottom line, the
// monthly entries): one column under a heading row that never sorts, in the
// preferences' fixed-width font, thin dotted lines between the rows, and a
// horizontal scroll bar for lines wider than the list.
#pragma once

#include <QFont>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/list_columns.h"

namespace windows {

// The preferences' fixed-width font at `pixels` (at least 1).
QFont fixedlistfont(int pixels);

// Draws each row as usual and a thin dotted line under it.
class DottedRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// What every report list shares: one column, single row selection, no
// sorting, dragging or editing, no eliding, a dotted row delegate, a heading
// that does not react to clicks. The column's sizing is the caller's.
void setupreportlist(QTreeWidget* list);

// A report list whose one column fills the list and is never narrower than its
// widest line or its heading: a narrower list scrolls sideways.
class ReportList final : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ReportList(QWidget* parent = nullptr);

  // The preferences' fixed-width font at `pixels`, for the rows and the heading.
  void setListFont(int pixels);
  void setHeading(const std::string& heading);
  // The columns of the rows' lines, as assistive tools read them.
  void setColumns(const platform::ListColumns& columns);
  // Replaces every row; no row is selected afterwards.
  void setRows(const std::vector<std::string>& rows);
  // The first selected row, or -1.
  int selectedRow() const;
  bool isRowSelected(int row) const;
  // Selects only `row` (-1: none).
  void selectRow(int row);
  QString rowText(int row) const;

 private:
  void fitColumn(const QString& widest);
};

}  // namespace windows
