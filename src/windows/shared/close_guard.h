// A window asked to close while a box or a dialog of the program stands
// over it (or a file is being worked on) waits until that is over, then
// closes as asked.  Closing it at once would delete or empty it under the
// handler that showed the box, and the box with it: an assistive tool's
// close action, or another program's, reaches a window the box blocks for
// the mouse and keys.  The box's own close, a popup's and a tooltip's go
// through.
#pragma once

class QWidget;

namespace windows {

// Guards every window of the program (once for the whole run).
void holdclosesunderboxes();

// Sets `window` to be deleted once closed, with the guard in force.
void deleteonclose(QWidget* window);

}  // namespace windows
