// Return and Escape in a window that acts as a dialog.
#pragma once

class QAbstractButton;
class QKeyEvent;

namespace windows {

// Return or Enter (no modifier but the keypad's) clicks `defaultButton`, a
// button that is off stays unclicked; Escape clicks `cancelButton`, or does
// nothing when there is none. True when the key was one of them, so the
// window keeps it; false for every other key.
bool handledialogkeys(QKeyEvent* event, QAbstractButton* defaultButton,
                      QAbstractButton* cancelButton = nullptr);

}  // namespace windows
