#include "windows/shared/list_table.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "windows/shared/accessible_table.h"

namespace windows {
namespace {

// The columns a list was given, kept on the list itself.
class GivenColumns final : public QObject {
 public:
  explicit GivenColumns(QObject* list) : QObject(list) {}
  platform::ListColumns columns;
};

GivenColumns* givencolumns(const QObject* list) {
  for (QObject* child : list->children())
    if (auto* given = dynamic_cast<GivenColumns*>(child)) return given;
  return nullptr;
}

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

class ListAccessible final : public AccessibleTable {
 public:
  explicit ListAccessible(QTreeWidget* list) : AccessibleTable(list) {}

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
  QRect cellRect(int row, int column) const override {
    const QTreeWidget* l = list();
    const GivenColumns* given = givencolumns(l);
    QRect line;
    if (row < 0) {
      line = l->header()->rect().translated(l->header()->mapToGlobal(QPoint(0, 0)));
    } else if (const QTreeWidgetItem* item = l->topLevelItem(row)) {
      line = l->visualItemRect(item).translated(l->viewport()->mapToGlobal(QPoint(0, 0)));
    } else {
      return {};
    }
    if (!given || given->columns.empty()) return line;
    // The font has one width for every character.
    const int advance = QFontMetrics(l->font()).horizontalAdvance(QLatin1Char('0'));
    const auto& cols = given->columns;
    const int from = line.x() + cols[size_t(column)].first * advance;
    const int to = size_t(column) + 1 < cols.size() ? line.x() + cols[size_t(column) + 1].first * advance
                                                    : line.right();
    return {from, line.y(), std::max(1, to - from), line.height()};
  }
  bool rowSelected(int row) const override {
    const QTreeWidgetItem* item = list()->topLevelItem(row);
    return item && item->isSelected();
  }
  bool setRowSelected(int row, bool selected) override {
    QTreeWidgetItem* item = list()->topLevelItem(row);
    if (!item) return false;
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
};

QAccessibleInterface* listFactory(const QString&, QObject* object) {
  auto* list = qobject_cast<QTreeWidget*>(object);
  return list && givencolumns(list) ? new ListAccessible(list) : nullptr;
}

}  // namespace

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
}

QStringList cellsofline(const QString& line, const platform::ListColumns& columns) {
  QStringList raw;
  for (size_t c = 0; c < columns.size(); ++c) {
    const int from = std::clamp(columns[c].first, 0, int(line.size()));
    const int to = c + 1 < columns.size() ? std::clamp(columns[c + 1].first, from, int(line.size()))
                                          : int(line.size());
    raw.append(line.mid(from, to - from));
  }
  // A text cut by a column's start with fewer than two blanks at the cut
  // runs on: it belongs whole to the column where it began.
  for (int c = int(raw.size()) - 2; c >= 0; --c) {
    const QString left = raw.at(c);
    const QString right = raw.at(c + 1);
    if (left.trimmed().isEmpty() || right.trimmed().isEmpty()) continue;
    if (blanksatend(left) + blanksatstart(right) >= 2) continue;
    // The text runs on to the next two blanks; what follows them is the
    // next column's own.
    const qsizetype gap = right.indexOf(QLatin1String("  "), blanksatstart(right));
    const QString runon = gap < 0 ? right : right.left(gap);
    raw[c] += runon;
    raw[c + 1] = right.mid(runon.size());
  }
  for (QString& cell : raw) cell = cell.trimmed();
  return raw;
}

}  // namespace windows
