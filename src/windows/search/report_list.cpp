/*
 * Builds and fills a one-column list whose rows are ready-made text lines. The column's minimum
 * width is measured from the heading and the longest line, so the list scrolls sideways instead of
 * cutting text. Set the heading before the rows: setreportheading measures the heading alone,
 * while fillreportlist measures both.
 */
#include "windows/search/report_list.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "document/cxm.h"
#include "document/textmoney.h"

namespace searchwindows {
namespace {

// Draws each row as usual, then a dotted line along its bottom edge; save and restore keep the pen
// from leaking into later painting.
class DottedRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    QPen pen(option.palette.color(QPalette::Mid));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
  }
};

// The one column fills the list, and is never narrower than its widest text
// (the heading or a line) in the list's font.
void fitcolumn(QTreeWidget* list, const QString& widest) {
  const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list) + 1);
  const int text = QFontMetrics(list->font()).horizontalAdvance(widest);
  const int heading = QFontMetrics(list->header()->font()).horizontalAdvance(list->headerItem()->text(0));
  // With a margin of 10, a line of 1200 pixels and a heading of 900, the minimum is 1210.
  list->header()->setMinimumSectionSize(std::max(text, heading) + margin);
}

}  // namespace

QFont reportlistfont() {
  QFont f(QString::fromStdString(CXM::domydef(CXM::ps.FixedWidthFontName())));
  // If the named font is not installed, the hint makes Qt look for another typewriter face.
  f.setStyleHint(QFont::TypeWriter);
  // Qt refuses pixel sizes of zero or less, so 0 becomes 1; 500 becomes 200.
  f.setPixelSize(std::clamp(int(CXM::ps.reportslistdisplaysize()), 1, 200));
  return f;
}

QTreeWidget* makereportlist(QWidget* parent, const QString& name, const QString& spoken) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setAccessibleName(spoken);
  list->setColumnCount(1);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Lines are up to 151 characters: a list narrower than that scrolls
  // sideways, so that the tax columns can be reached.
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setTextElideMode(Qt::ElideNone);
  list->setDragEnabled(false);
  list->setSortingEnabled(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list does not take ownership of a delegate; being its parent is what gets this one
  // deleted.
  list->setItemDelegate(new DottedRowDelegate(list));
  list->header()->setSectionsClickable(false);
  list->header()->setSectionsMovable(false);
  list->header()->setStretchLastSection(true);
  list->header()->setTextElideMode(Qt::ElideNone);
  list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setreportlistfont(list);
  return list;
}

// Does not measure the column again; set the heading and rows afterwards to fit the new font.
void setreportlistfont(QTreeWidget* list) {
  const QFont f = reportlistfont();
  list->setFont(f);
  list->header()->setFont(f);
}

void setreportheading(QTreeWidget* list, const std::string& heading) {
  list->setHeaderLabel(QString::fromStdString(heading));
  fitcolumn(list, QString());
}

void fillreportlist(QTreeWidget* list, const std::vector<std::string>& lines) {
  // Holds back repainting while the old rows go and the new ones arrive.
  list->setUpdatesEnabled(false);
  list->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(lines.size()));
  QString widest;
  for (const std::string& l : lines) {
    QString text = QString::fromStdString(l);
    // The font has one width for every character: the longest line is the widest.
    if (text.size() > widest.size()) widest = text;
    // The move comes last because widest may need its copy of the text first.
    items.append(new QTreeWidgetItem(QStringList{std::move(text)}));
  }
  // The list owns the items from here, and the next clear() deletes them.
  list->addTopLevelItems(items);
  fitcolumn(list, widest);
  list->clearSelection();
  list->setUpdatesEnabled(true);
}

}  // namespace searchwindows
