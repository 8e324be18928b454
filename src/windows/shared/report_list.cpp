#include "windows/shared/report_list.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTextLayout>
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

// The colour the style gives text in `palette` and `state`.
QColor textcolour(const QPalette& palette, QStyle::State state, QPalette::ColorRole role) {
  const QPalette::ColorGroup group = !(state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : !(state & QStyle::State_Active) ? QPalette::Inactive
                                                                        : QPalette::Normal;
  return palette.color(group, role);
}

// The rows laid out at most: a few screens of rows.
constexpr int kLaidLines = 400;

}  // namespace

// A line laid out on one line as QPainter::drawText lays out a single line.
struct DottedRowDelegate::LaidOut {
  QTextLayout layout;
  qreal width = 0;
  qreal height = 0;
};

DottedRowDelegate::DottedRowDelegate(QObject* parent) : QStyledItemDelegate(parent), laid_(kLaidLines) {}

DottedRowDelegate::~DottedRowDelegate() = default;

// The line drawn left-aligned and centred in the row's height, as
// QPainter::drawText draws a single line in a rectangle (cut at the
// rectangle where it runs over), from its layout kept since it was last drawn.
void DottedRowDelegate::drawline(QPainter* painter, const LinePlace& place, const QString& line,
                                 const QColor& colour) const {
  const QRect at(place.left, place.row.y(), std::max(0, place.row.right() + 1 - place.left), place.row.height());
  painter->save();
  painter->setFont(place.font);
  painter->setPen(colour);
  // A tab or a line break is laid out by drawText's own rules.
  if (line.contains(QLatin1Char('\t')) || line.contains(QLatin1Char('\n')) || line.contains(QChar::LineSeparator)) {
    painter->drawText(at, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    painter->restore();
    return;
  }
  QPaintDevice* device = painter->device();
  const int dpi = device ? device->logicalDpiY() : 0;
  if (dpi != laidDpi_ || place.font != laidFont_) {
    laid_.clear();
    laidFont_ = place.font;
    laidDpi_ = dpi;
  }
  LaidOut* laid = laid_.object(line);
  if (!laid) {
    laid = new LaidOut;
    laid->layout.setText(line);
    laid->layout.setFont(painter->font());
    QTextOption unwrapped;
    unwrapped.setWrapMode(QTextOption::ManualWrap);
    laid->layout.setTextOption(unwrapped);
    laid->layout.setCacheEnabled(true);
    laid->layout.beginLayout();
    QTextLine one = laid->layout.createLine();
    one.setLineWidth(0x01000000);
    one.setPosition(QPointF(0, 0));
    laid->layout.endLayout();
    laid->width = one.naturalTextWidth();
    // drawText centres the line's own height, which QTextLine::height rounds up.
    laid->height = one.ascent() + one.descent();
    laid_.insert(line, laid);
  }
  const QPointF origin(at.x(), at.y() + (at.height() - laid->height) / 2);
  if (!QRectF(at).contains(QRectF(origin, QSizeF(laid->width, laid->height)))) painter->setClipRect(at, Qt::IntersectClip);
  laid->layout.draw(painter, origin);
  painter->restore();
}

int LinePlace::x(const QString& line, int at) const {
  return left + QFontMetrics(font).horizontalAdvance(line.left(std::max(0, at)));
}

LinePlace DottedRowDelegate::placeof(const QStyleOptionViewItem& option) const {
  const QWidget* widget = option.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // The style leaves a margin inside the text's rectangle.  Where that
  // rectangle begins does not hang on the text, which need not be measured.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  QStyleOptionViewItem textless = option;
  textless.text.clear();
  return {option.rect, style->subElementRect(QStyle::SE_ItemViewItemText, &textless, widget).x() + margin,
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
  drawline(painter, place, line,
           textcolour(item.palette, item.state,
                      item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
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
