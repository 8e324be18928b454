// The one-column list of the account reports: a fixed-width font from the
// preferences, a heading row in the same font over the line's fields, thin
// dotted lines between rows, a horizontal scroll bar for the wide lines, and
// rows that are never reordered (row r is account slot r).
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

namespace windows {

class ReportList final : public QTreeWidget {
  Q_OBJECT

 public:
  explicit ReportList(QWidget* parent = nullptr);

  // The preferences' fixed-width font at `points`.
  void setListFont(int points);
  void setHeading(const std::string& heading);
  // Replaces every row; no row is selected afterwards.
  void setRows(const std::vector<std::string>& rows);
  // The first selected row, or -1.
  int selectedRow() const;
  bool isRowSelected(int row) const;
  // Selects only `row` (-1: none).
  void selectRow(int row);
  QString rowText(int row) const;
};

}  // namespace windows
