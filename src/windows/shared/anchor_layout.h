// A layout that keeps each control at its designed place and lets it follow
// the edges of its window it is anchored to: a control anchored to the right
// edge keeps its distance from that edge, one anchored to both left and right
// stretches with the window; the same holds vertically.
#pragma once

#include <QLayout>
#include <QRect>
#include <QSize>
#include <vector>

class QDialog;
class QMainWindow;

namespace windows {

enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

class AnchorLayout final : public QLayout {
 public:
  // `designed` is the size of the container the designed rectangles refer to;
  // `minimum` the smallest size the container may take.
  AnchorLayout(QWidget* parent, QSize designed, QSize minimum);
  ~AnchorLayout() override;

  // Places `widget` at `designed` (in the container's designed size) with the
  // anchors given as a combination of Anchor values.
  void addAnchored(QWidget* widget, QRect designed, int anchors);

  // Where a control of that designed rectangle and anchors lies when the
  // container has the size `size`.
  static QRect place(QRect designed, int anchors, QSize designedSize, QSize size);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    QRect designed;
    int anchors;
  };
  std::vector<Entry> entries_;
  QSize designed_;
  QSize minimum_;
};

// The central content of a resizable window: designed at `designed`, never
// smaller than `minimum`; the window opens at the designed size (a menu bar
// added later stands above the content).  The content is the layout's
// parentWidget().
AnchorLayout* anchoredcontent(QMainWindow* window, QSize designed, QSize minimum);

// A movable modal dialog with a close box that opens at `size` and is never
// smaller; the layout places its controls.
AnchorLayout* anchoreddialog(QDialog* dialog, QSize size);

}  // namespace windows
