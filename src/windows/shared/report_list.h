// The fixed-width report lists (reports, viewer, accounts, bottom line, the
// monthly entries): one column under a heading row that never sorts, in the
// preferences' fixed-width font, thin dotted lines between the rows, and a
// horizontal scroll bar for lines wider than the list.
#pragma once

#include <QCache>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/list_columns.h"

namespace windows {

// The preferences' fixed-width font at `pixels` (at least 1).
QFont fixedlistfont(int pixels);

// The pixels a list's line takes on screen in `font`, measured as the
// printout measures its lines (in a face of fixed pitch, by its characters'
// advances, the line unshaped).
int linewidth(const QFont& font, const QString& line);

// Where a list's line of text is drawn: the row (or heading) it stands in,
// in the coordinates of the list's viewport (or heading), the left end of
// its first character and the font it is drawn in.  The rows and the heading
// are drawn there, and the accessible table counts each cell's place from it.
struct LinePlace {
  QRect row;
  int left = 0;
  QFont font;
  // Where character `at` of `line` begins.
  int x(const QString& line, int at) const;
};

// Draws each row's line at its place (the style draws the rest: selection,
// check box, focus) and a thin dotted line under it.  The lines last drawn
// are kept laid out, so that a row drawn again is not shaped again.
class DottedRowDelegate : public QStyledItemDelegate {
 public:
  explicit DottedRowDelegate(QObject* parent = nullptr);
  ~DottedRowDelegate() override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The place of the line of `index` in `view`, as paint draws it.
  LinePlace lineplace(const QAbstractItemView* view, const QModelIndex& index) const;

 private:
  struct LaidOut;
  LinePlace placeof(const QStyleOptionViewItem& option) const;
  void drawline(QPainter* painter, const LinePlace& place, const QString& line, const QColor& colour) const;

  // The lines laid out in `laidFont_` on a device of `laidDpi_`.
  mutable QCache<QString, LaidOut> laid_;
  mutable QFont laidFont_;
  mutable int laidDpi_ = 0;
};

// The place of the line of row `row` of `list`, or of its heading (row -1),
// in the list's viewport (the heading's own coordinates for the heading).
LinePlace lineplace(const QTreeWidget* list, int row);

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
