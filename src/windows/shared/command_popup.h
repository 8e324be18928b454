// A pop-up menu of commands: row 0 is its caption ("Choose:", "Click for
// Handy Shortcuts"), every further row a command.  A command runs only when
// the user picks its row in the open list, and the pop-up shows its caption
// again right after.  Nothing that merely moves the shown row runs one: the
// program's own setCurrentIndex, the wheel over the closed pop-up (the window
// behind gets it, so a scrolled form keeps scrolling, and the focus stays
// where it was), the arrow keys over it (they open the list, from which the
// user picks) and a letter typed over it (nothing).
#pragma once

#include <QComboBox>

namespace windows {

class CommandPopup final : public QComboBox {
  Q_OBJECT

 public:
  explicit CommandPopup(QWidget* parent = nullptr);

 signals:
  // The user picked `row` (the caption row too); the pop-up shows row 0
  // again once the handlers have run.
  void picked(int row);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace windows
