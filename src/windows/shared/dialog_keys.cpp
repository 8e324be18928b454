/*
 * Turns a key press into a click on one of the caller's two buttons.
 */
#include "windows/shared/dialog_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace windows {

bool handledialogkeys(QKeyEvent* event, QAbstractButton* defaultButton,
                      QAbstractButton* cancelButton) {
  // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Return leaves a
  // bit set and returns false.
  if (event->modifiers() & ~Qt::KeypadModifier) return false;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      defaultButton->click();
      return true;
    case Qt::Key_Escape:
      if (cancelButton) cancelButton->click();
      return true;
    default:
      return false;
  }
}

}  // namespace windows
