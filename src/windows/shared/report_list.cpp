#include "windows/shared/report_list.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "document/cxm.h"
#include "document/textmoney.h"
#include "platform/qt/qt_graphics.h"
#include "windows/shared/list_table.h"

namespace windows {

QFont fixedlistfont(int pixels) {
  // "Courier" in the face the printouts use.
  const std::string name = CXM::domydef(CXM::ps.FixedWidthFontName());
  QFont f = name == "Courier" ? platform::qt::namedfont(name) : QFont(QString::fromStdString(name));
  f.setStyleHint(QFont::TypeWriter);
  f.setPixelSize(std::max(1, pixels));
  return f;
}

void DottedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  painter->save();
  QPen pen(option.palette.color(QPalette::Mid));
  pen.setStyle(Qt::DotLine);
  painter->setPen(pen);
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

void setupreportlist(QTreeWidget* list) {
  list->setColumnCount(1);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setTextElideMode(Qt::ElideNone);
  list->setDragEnabled(false);
  list->setSortingEnabled(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setItemDelegate(new DottedRowDelegate(list));
  list->header()->setSectionsClickable(false);
  list->header()->setSectionsMovable(false);
  list->header()->setTextElideMode(Qt::ElideNone);
  list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
  setupreportlist(this);
  // Lines are wider than most lists: the column stretches to the list and
  // keeps at least the width of its widest text, scrolling sideways past it.
  header()->setStretchLastSection(true);
  givecolumns(this, {});
}

void ReportList::setColumns(const platform::ListColumns& columns) { givecolumns(this, columns); }

void ReportList::fitColumn(const QString& widest) {
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 1);
  const int text = QFontMetrics(font()).horizontalAdvance(widest);
  const int heading = QFontMetrics(header()->font()).horizontalAdvance(headerItem()->text(0));
  header()->setMinimumSectionSize(std::max(text, heading) + margin);
}

void ReportList::setListFont(int pixels) {
  const QFont f = fixedlistfont(pixels);
  setFont(f);
  header()->setFont(f);
}

void ReportList::setHeading(const std::string& heading) {
  setHeaderLabel(QString::fromStdString(heading));
  fitColumn(QString());
}

void ReportList::setRows(const std::vector<std::string>& rows) {
  setUpdatesEnabled(false);
  clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  QString widest;
  for (const std::string& r : rows) {
    QString text = QString::fromStdString(r);
    // The font has one width for every character: the longest line is the widest.
    if (text.size() > widest.size()) widest = text;
    items.append(new QTreeWidgetItem(QStringList{std::move(text)}));
  }
  addTopLevelItems(items);
  fitColumn(widest);
  clearSelection();
  setUpdatesEnabled(true);
}

int ReportList::selectedRow() const {
  for (int r = 0; r < topLevelItemCount(); ++r)
    if (topLevelItem(r)->isSelected()) return r;
  return -1;
}

bool ReportList::isRowSelected(int row) const {
  return row >= 0 && row < topLevelItemCount() && topLevelItem(row)->isSelected();
}

void ReportList::selectRow(int row) {
  if (row < 0 || row >= topLevelItemCount()) {
    clearSelection();
    return;
  }
  setCurrentItem(topLevelItem(row), 0, QItemSelectionModel::ClearAndSelect);
}

QString ReportList::rowText(int row) const {
  return row >= 0 && row < topLevelItemCount() ? topLevelItem(row)->text(0) : QString();
}

}  // namespace windows
