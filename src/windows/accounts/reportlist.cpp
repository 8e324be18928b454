/*
 * Shows preformatted text lines as a flat, read-only, single-selection list. The constructor turns
 * a QTreeWidget into that list and installs a delegate that rules a line under the rows. Callers
 * then set font, heading and rows, and refer to rows by zero-based index, with -1 for no
 * selection.
 */
#include "windows/accounts/reportlist.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "document/cxm.h"
#include "document/textmoney.h"

namespace windows {
namespace {

class DottedRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class paints first so that the dotted line lies on top of the row's background and
  // selection colour.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    // The view uses one painter for many rows, so the pen is restored before the next one is
    // drawn.
    painter->save();
    QPen pen(option.palette.color(QPalette::Mid));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

}  // namespace

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTextElideMode(Qt::ElideNone);
  setDragEnabled(false);
  setSortingEnabled(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setItemDelegate(new DottedRowDelegate(this));
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  // The column follows its contents instead of the view's width, which lets long lines run past
  // the edge and brings up the horizontal scroll bar.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setTextElideMode(Qt::ElideNone);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportList::setListFont(int points) {
  QFont f(QString::fromStdString(CXM::domydef(CXM::ps.FixedWidthFontName())));
  f.setStyleHint(QFont::TypeWriter);
  // QFont does not accept a pixel size of zero or less, so 0 becomes 1 while 12 stays 12.
  f.setPixelSize(std::max(1, points));
  setFont(f);
  header()->setFont(f);
}

void ReportList::setHeading(const std::string& heading) {
  setHeaderLabel(QString::fromStdString(heading));
}

void ReportList::setRows(const std::vector<std::string>& rows) {
  clear();
  // The items are gathered first and added in one call, which spares the view an insertion per
  // row; the tree then owns them.
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (const auto& r : rows) items.append(new QTreeWidgetItem(QStringList{QString::fromStdString(r)}));
  addTopLevelItems(items);
  clearSelection();
}

int ReportList::selectedRow() const {
  for (int r = 0; r < topLevelItemCount(); ++r)
    if (topLevelItem(r)->isSelected()) return r;
  return -1;
}

bool ReportList::isRowSelected(int row) const {
  // The range test must come first, because topLevelItem returns null for an index outside the
  // list.
  return row >= 0 && row < topLevelItemCount() && topLevelItem(row)->isSelected();
}

void ReportList::selectRow(int row) {
  if (row < 0 || row >= topLevelItemCount()) {
    clearSelection();
    return;
  }
  // This moves the keyboard's current row along with the selection.
  setCurrentItem(topLevelItem(row), 0, QItemSelectionModel::ClearAndSelect);
}

QString ReportList::rowText(int row) const {
  return row >= 0 && row < topLevelItemCount() ? topLevelItem(row)->text(0) : QString();
}

}  // namespace windows
