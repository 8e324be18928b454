// Windows on a screen smaller than their forms.  A window whose designed
// frame does not fit the room its screen leaves shows its form inside a
// scroll area, and the window is made no larger than that room, so that
// every control can still be scrolled to.  The form itself keeps its designed
// size; where the window fits, nothing changes.
#pragma once

#include <QRect>

class QScrollArea;
class QWidget;

namespace windows {

// Fits the window into `room` (where a window's inside may lie on its
// screen).  Where even its smallest size does not fit, its form goes into a
// scroll area (once).  A window larger than the room is then made as large
// as the room allows, never smaller than its smallest size, and, once shown
// or placed, moved into the room.  Returns whether the form is in a scroll
// area.
bool fitscreen(QWidget* window, const QRect& room);

// The same with the room of the screen the window lies on (its parent's or
// the active window's while it has not been placed), less the frame that the
// window manager puts around a window.
bool fitscreen(QWidget* window);

// The scroll area a window's form was put into, or null.
QScrollArea* fitscrollarea(const QWidget* window);

}  // namespace windows
