#include "windows/shared/command_popup.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "platform/platform.h"
#include "windows/shared/close_guard.h"

namespace windows {

CommandPopup::CommandPopup(QWidget* parent) : QComboBox(parent) {
  // A turn of the wheel passing over it leaves the focus where the user is
  // typing.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::activated, this, [this](int row) {
    // A row that reaches a window behind a box (picked in a list opened
    // before it came) runs nothing.
    if (heldbehindbox(this)) platform::beep();
    else emit picked(row);
    setCurrentIndex(0);
  });
}

void CommandPopup::wheelEvent(QWheelEvent* event) {
  // The open list scrolls itself; the closed pop-up leaves the wheel alone.
  event->ignore();
}

void CommandPopup::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      if (!(event->modifiers() & Qt::AltModifier)) {
        showPopup();
        event->accept();
        return;
      }
      break;
    default:
      // A letter would pick the row it begins; over the closed pop-up it
      // does nothing.
      if (!event->text().isEmpty() && event->text().front().isPrint() &&
          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
          event->key() != Qt::Key_Space) {
        event->ignore();
        return;
      }
      break;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace windows
