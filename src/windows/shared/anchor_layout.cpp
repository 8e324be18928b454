/*
 * Lays out controls by moving or stretching their designed rectangles by the difference between
 * the container's present and designed size. Qt calls setGeometry when the container is resized,
 * and that runs each entry through place. The designed rectangles are never overwritten, so
 * repeated resizes add up no drift.
 */
#include "windows/shared/anchor_layout.h"

#include <QDialog>
#include <QMainWindow>
#include <QWidget>
#include <QWidgetItem>

namespace windows {

AnchorLayout::AnchorLayout(QWidget* parent, QSize designed, QSize minimum)
    : QLayout(parent), designed_(designed), minimum_(minimum) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

AnchorLayout::~AnchorLayout() {
  // The layout owns its items but not their widgets: deleting a QWidgetItem leaves its widget to
  // the parent widget.
  for (auto& e : entries_) delete e.item;
}

void AnchorLayout::addAnchored(QWidget* widget, QRect designed, int anchors) {
  addChildWidget(widget);
  entries_.push_back({new QWidgetItem(widget), designed, anchors});
  invalidate();
}

QRect AnchorLayout::place(QRect d, int anchors, QSize designedSize, QSize size) {
  const int dx = size.width() - designedSize.width();
  const int dy = size.height() - designedSize.height();
  int x = d.x(), w = d.width(), y = d.y(), h = d.height();
  // Designed 400 wide and now 500, dx is 100: a control at x 300, 80 wide, moves to x 400 if
  // anchored right only, or stays and grows to 180 if anchored left too.
  if (anchors & AnchorRight) {
    if (anchors & AnchorLeft) w += dx;
    else x += dx;
  }
  if (anchors & AnchorBottom) {
    if (anchors & AnchorTop) h += dy;
    else y += dy;
  }
  return QRect(x, y, w, h);
}

void AnchorLayout::addItem(QLayoutItem* item) { entries_.push_back({item, QRect(), AnchorLeft | AnchorTop}); }

QLayoutItem* AnchorLayout::itemAt(int index) const {
  return index >= 0 && index < int(entries_.size()) ? entries_[size_t(index)].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
  if (index < 0 || index >= int(entries_.size())) return nullptr;
  QLayoutItem* item = entries_[size_t(index)].item;
  // Only unlisted, not deleted: the caller owns the item from here, and later indexes drop by one.
  entries_.erase(entries_.begin() + index);
  return item;
}

int AnchorLayout::count() const { return int(entries_.size()); }
QSize AnchorLayout::sizeHint() const { return designed_; }
QSize AnchorLayout::minimumSize() const { return minimum_; }

void AnchorLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  for (auto& e : entries_) {
    const QRect r = place(e.designed, e.anchors, designed_, rect.size()).translated(rect.topLeft());
    // A control takes its designed place as drawn, within its own least and
    // greatest size, whatever size it would choose alone.
    QWidget* w = e.item->widget();
    // A hidden widget counts as empty and keeps its old geometry until a later pass.
    if (!w) e.item->setGeometry(r);
    else if (!e.item->isEmpty()) w->setGeometry(r);
  }
}

AnchorLayout* anchoredcontent(QMainWindow* window, QSize designed, QSize minimum) {
  auto* content = new QWidget(window);
  content->setMaximumSize(32000, 32000);
  content->setMinimumSize(minimum);
  auto* layout = new AnchorLayout(content, designed, minimum);
  window->setCentralWidget(content);
  window->resize(designed);
  return layout;
}

AnchorLayout* anchoreddialog(QDialog* dialog, QSize size) {
  // CustomizeWindowHint drops the default title bar buttons, leaving just those named here.
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
  dialog->setModal(true);
  dialog->resize(size);
  dialog->setMinimumSize(size);
  return new AnchorLayout(dialog, size, size);
}

}  // namespace windows
