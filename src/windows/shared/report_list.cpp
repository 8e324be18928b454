#include "windows/shared/report_list.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cmath>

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

int linewidth(const QFont& font, const QString& line) {
  return int(std::ceil(platform::qt::textwidth(font, nullptr, line.toUtf8().toStdString())));
}

namespace {

// A line of text drawn at its place, in the colour the style gives text in
// `palette` and `state`.
void drawline(QPainter* painter, const LinePlace& place, const QString& line, const QPalette& palette,
              QStyle::State state, QPalette::ColorRole role) {
  const QPalette::ColorGroup group = !(state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : !(state & QStyle::State_Active) ? QPalette::Inactive
                                                                        : QPalette::Normal;
  painter->save();
  painter->setFont(place.font);
  painter->setPen(palette.color(group, role));
  const QRect at(place.left, place.row.y(), std::max(0, place.row.right() + 1 - place.left), place.row.height());
  painter->drawText(at, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
  painter->restore();
}

}  // namespace

int LinePlace::x(const QString& line, int at) const {
  return left + QFontMetrics(font).horizontalAdvance(line.left(std::max(0, at)));
}

LinePlace DottedRowDelegate::placeof(const QStyleOptionViewItem& option) const {
  const QWidget* widget = option.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // The style leaves a margin inside the text's rectangle.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  return {option.rect, style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).x() + margin,
          option.font};
}

LinePlace DottedRowDelegate::lineplace(const QAbstractItemView* view, const QModelIndex& index) const {
  // The option the view hands to paint, for what places the text.
  QStyleOptionViewItem option;
  option.initFrom(view);
  option.widget = view;
  option.font = view->font();
  option.fontMetrics = QFontMetrics(option.font);
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.decorationSize = view->iconSize();
  option.rect = view->visualRect(index);
  initStyleOption(&option, index);
  return placeof(option);
}

void DottedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  const LinePlace place = placeof(item);
  const QString line = item.text;
  item.text.clear();
  const QWidget* widget = option.widget;
  (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
  drawline(painter, place, line, item.palette, item.state,
           item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
  painter->save();
  QPen pen(option.palette.color(QPalette::Mid));
  pen.setStyle(Qt::DotLine);
  painter->setPen(pen);
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  painter->restore();
}

LinePlace lineplace(const QTreeWidget* list, int row) {
  if (row < 0) {
    // The style draws the heading's line where the label of its one section
    // stands (left-aligned, as setupreportlist sets it).
    const QHeaderView* heading = list->header();
    QStyleOptionHeader option;
    option.initFrom(heading);
    option.orientation = Qt::Horizontal;
    option.section = 0;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.textAlignment = heading->defaultAlignment();
    option.text = list->headerItem()->text(0);
    option.rect = QRect(heading->sectionViewportPosition(0), 0, heading->sectionSize(0), heading->height());
    return {option.rect, heading->style()->subElementRect(QStyle::SE_HeaderLabel, &option, heading).x(),
            heading->font()};
  }
  const QModelIndex index = list->model()->index(row, 0);
  if (auto* delegate = dynamic_cast<const DottedRowDelegate*>(list->itemDelegate()))
    return delegate->lineplace(list, index);
  return {list->visualRect(index), list->visualRect(index).x(), list->font()};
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
  const int text = linewidth(font(), widest);
  const int heading = linewidth(header()->font(), headerItem()->text(0));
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
