#include "windows/shared/list_table.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

#include "windows/shared/accessible_table.h"
#include "windows/shared/report_list.h"

namespace windows {
namespace {

// The columns a list was given, kept on the list itself.
class GivenColumns final : public QObject {
 public:
  explicit GivenColumns(QObject* list) : QObject(list) {}
  platform::ListColumns columns;
  bool asked = false;  // a tool has the list's table
};

GivenColumns* givencolumns(const QObject* list) {
  for (QObject* child : list->children())
    if (auto* given = dynamic_cast<GivenColumns*>(child)) return given;
  return nullptr;
}

// The count of times a row was made to stand anew, kept on its item.
constexpr int kStoodAnewRole = Qt::UserRole + 0x5641;

int blanksatend(const QString& s) {
  int n = 0;
  while (n < s.size() && s.at(s.size() - 1 - n) == QLatin1Char(' ')) ++n;
  return n;
}

int blanksatstart(const QString& s) {
  int n = 0;
  while (n < s.size() && s.at(n) == QLatin1Char(' ')) ++n;
  return n;
}

// The cells of a drawn heading.  Its words stand over the columns of the
// rows, but the heading may begin with blanks that stand for what is drawn
// before each row's line (the month's list: its check boxes): the heading is
// cut as a row is from its first word on, a word being whole to its blank.
QList<CellSpan> headingspans(const QString& heading, const platform::ListColumns& columns) {
  const int lead = blanksatstart(heading);
  QList<CellSpan> spans = cellspans(heading.mid(lead), columns, 1);
  for (CellSpan& span : spans) span = {span.from + lead, span.to + lead};
  return spans;
}

class ListAccessible final : public AccessibleTable {
 public:
  explicit ListAccessible(QTreeWidget* list) : AccessibleTable(list) {
    // Rows gone or changed (a list emptied and filled again, a month
    // changed, an entry deleted or changed) are seen as they change, whether
    // or not Qt tells this interface of them: a row's item goes before
    // another may be made where it was.
    auto changed = [list] {
      if (auto* table = dynamic_cast<AccessibleTable*>(QAccessible::queryAccessibleInterface(list))) table->settle();
    };
    if (GivenColumns* given = givencolumns(list)) given->asked = true;
    QAbstractItemModel* model = list->model();
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, list, changed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, list, changed);
  }

  // A row stands for its item, and for the line the item showed: an item
  // given another entry's line, or made to stand anew, stands for another.  (An item's address is
  // only compared, never followed: the cells of a deleted item go as it goes.)
  quintptr rowidentity(int row) const override { return reinterpret_cast<quintptr>(list()->topLevelItem(row)); }
  int rowof(quintptr identity) const override {
    return identity ? list()->indexOfTopLevelItem(reinterpret_cast<QTreeWidgetItem*>(identity)) : -1;
  }
  QString rowline(int row) const override {
    const QTreeWidgetItem* item = list()->topLevelItem(row);
    if (!item) return {};
    const QVariant anew = item->data(0, kStoodAnewRole);
    return anew.isValid() ? item->text(0) + QChar(0x1f) + QString::number(anew.toULongLong()) : item->text(0);
  }

  int rows() const override { return list()->topLevelItemCount(); }
  int columns() const override {
    const GivenColumns* given = givencolumns(list());
    return given && !given->columns.empty() ? int(given->columns.size()) : 1;
  }
  QString heading(int column) const override {
    const GivenColumns* given = givencolumns(list());
    if (!given || column < 0 || column >= int(given->columns.size())) return {};
    return QString::fromStdString(given->columns[size_t(column)].heading);
  }
  QString cellText(int row, int column) const override {
    const QTreeWidgetItem* item = list()->topLevelItem(row);
    if (!item) return {};
    const GivenColumns* given = givencolumns(list());
    if (!given || given->columns.empty()) return column == 0 ? item->text(0).trimmed() : QString();
    const QStringList cells = cellsofline(item->text(0), given->columns);
    return column >= 0 && column < cells.size() ? cells.at(column) : QString();
  }
  QRect cellRect(int row, int column) const override { return place(row, column, false); }
  QRect textRect(int row, int column) const override { return place(row, column, true); }
  bool rowSelected(int row) const override {
    const QTreeWidgetItem* item = list()->topLevelItem(row);
    return item && item->isSelected();
  }
  QRect sight(int row) const override {
    // The rows are seen through the list's viewport, the heading in its own place.
    const QWidget* surface = row < 0 ? static_cast<const QWidget*>(list()->header()) : list()->viewport();
    return surface->rect().translated(surface->mapToGlobal(QPoint(0, 0)));
  }
  bool setRowSelected(int row, bool selected) override {
    // As a click: a list that is off (behind a box) selects nothing.
    QTreeWidgetItem* item = list()->topLevelItem(row);
    if (!item || !list()->isEnabled()) return false;
    if (selected) list()->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
    else item->setSelected(false);
    return true;
  }
  bool rowCurrent(int row) const override {
    return list()->hasFocus() && list()->currentItem() && list()->currentItem() == list()->topLevelItem(row);
  }
  bool rowCheckable(int row) const override {
    const QTreeWidgetItem* item = list()->topLevelItem(row);
    return item && (item->flags() & Qt::ItemIsUserCheckable);
  }
  bool rowChecked(int row) const override {
    const QTreeWidgetItem* item = list()->topLevelItem(row);
    return item && item->checkState(0) == Qt::Checked;
  }
  void toggleRow(int row) const override {
    // As a click in the box does: the list's own handlers see the change.
    if (QTreeWidgetItem* item = list()->topLevelItem(row); item && list()->isEnabled())
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  QAccessibleInterface* focusChild() const override {
    for (int r = 0, n = rows(); r < n; ++r)
      if (rowCurrent(r)) return cell(r, 0);
    return nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QTreeWidget* l = list();
    const QPoint at = l->viewport()->mapFromGlobal(QPoint(x, y));
    QTreeWidgetItem* item = l->itemAt(at);
    if (!item) return nullptr;
    const int row = l->indexOfTopLevelItem(item);
    for (int c = 0, n = columns(); c < n; ++c)
      if (cellRect(row, c).contains(x, y)) return cell(row, c);
    return cell(row, 0);
  }

 private:
  QTreeWidget* list() const { return static_cast<QTreeWidget*>(widget()); }
  // Where cell `column` of `row` (-1: the heading) stands on the screen: from
  // its first character to where the next cell begins, or (`text`) from the
  // first to the last of its characters that are not blanks.
  QRect place(int row, int column, bool text) const {
    const QTreeWidget* l = list();
    if (row >= 0 && !l->topLevelItem(row)) return {};
    // Where the line is drawn, and on which surface.
    const LinePlace drawn = lineplace(l, row);
    const QWidget* surface = row < 0 ? static_cast<const QWidget*>(l->header()) : l->viewport();
    const QRect whole = drawn.row.translated(surface->mapToGlobal(QPoint(0, 0)));
    const GivenColumns* given = givencolumns(l);
    if (!given || given->columns.empty()) return whole;
    const QString line = row < 0 ? l->headerItem()->text(0) : l->topLevelItem(row)->text(0);
    const QList<CellSpan> spans = row < 0 ? headingspans(line, given->columns) : cellspans(line, given->columns);
    if (column < 0 || column >= spans.size()) return {};
    int first = spans[column].from, end = spans[column].to;
    if (text) {
      while (first < end && line.at(first) == QLatin1Char(' ')) ++first;
      while (end > first && line.at(end - 1) == QLatin1Char(' ')) --end;
      // A cell with nothing in it shows where it stands.
      if (first == end) first = spans[column].from, end = spans[column].to;
    }
    const int from = drawn.x(line, first), to = drawn.x(line, end);
    return {whole.x() + from - drawn.row.x(), whole.y(), std::max(1, to - from), whole.height()};
  }
};

QAccessibleInterface* listFactory(const QString&, QObject* object) {
  auto* list = qobject_cast<QTreeWidget*>(object);
  return list && givencolumns(list) ? new ListAccessible(list) : nullptr;
}

}  // namespace

void rowstandsanew(QTreeWidgetItem* item) {
  if (!item) return;
  // Only tools read the count; the line set next tells the list of the change.
  const QSignalBlocker quiet(item->treeWidget() ? item->treeWidget()->model() : nullptr);
  item->setData(0, kStoodAnewRole, item->data(0, kStoodAnewRole).toULongLong() + 1);
}

void givecolumns(QTreeWidget* list, const platform::ListColumns& columns) {
  static const bool installed = (QAccessible::installFactory(listFactory), true);
  (void)installed;
  GivenColumns* given = givencolumns(list);
  if (!given) {
    given = new GivenColumns(list);
    // Qt may have made the list's interface already (a change of its name
    // or text is told to assistive tools even before any asks): that one
    // goes, and the next to ask is given the table.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(list);
    if (made && !dynamic_cast<ListAccessible*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
  given->columns = columns;
  // The cells of columns no longer there go.
  if (given->asked)
    if (auto* table = dynamic_cast<AccessibleTable*>(QAccessible::queryAccessibleInterface(list))) table->settle();
}

QList<CellSpan> cellspans(const QString& line, const platform::ListColumns& columns, int gap) {
  QList<CellSpan> spans;
  for (size_t c = 0; c < columns.size(); ++c) {
    const int from = std::clamp(columns[c].first, 0, int(line.size()));
    const int to = c + 1 < columns.size() ? std::clamp(columns[c + 1].first, from, int(line.size()))
                                          : int(line.size());
    spans.append({from, to});
  }
  // A text cut by a column's start with fewer than `gap` blanks at the cut
  // runs on: it belongs whole to the column where it began.
  for (int c = int(spans.size()) - 2; c >= 0; --c) {
    const QString left = line.mid(spans[c].from, spans[c].to - spans[c].from);
    const QString right = line.mid(spans[c + 1].from, spans[c + 1].to - spans[c + 1].from);
    if (left.trimmed().isEmpty() || right.trimmed().isEmpty()) continue;
    if (blanksatend(left) + blanksatstart(right) >= gap) continue;
    // The text runs on to the next `gap` blanks; what follows them is the
    // next column's own.
    const qsizetype end = right.indexOf(QString(gap, QLatin1Char(' ')), blanksatstart(right));
    const int runon = int(end < 0 ? right.size() : end);
    spans[c].to += runon;
    spans[c + 1].from += runon;
  }
  return spans;
}

QStringList cellsofline(const QString& line, const platform::ListColumns& columns) {
  QStringList cells;
  for (const CellSpan& span : cellspans(line, columns)) cells.append(line.mid(span.from, span.to - span.from).trimmed());
  return cells;
}

}  // namespace windows
