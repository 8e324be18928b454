// While a box or a dialog of the program stands (or a file is being worked
// on), nothing of a window behind it runs: the mouse and the keys are held
// by the box, but an assistive tool's press, another program's close or an
// event queued before the box came still reach the window behind.
//
// A window asked to close then waits until the box is gone, and closes as
// asked.  Closing it at once would delete or empty it under the handler
// that showed the box, and the box with it.  The box's own close, a popup's
// and a tooltip's go through.
//
// The push buttons and pressable canvases of every window the box blocks
// are set off while it stands (as the menus are), and come back as the
// window left them: a button the window sets on or off meanwhile takes that
// state once the box is gone.  A command reached anyway (a queued press, a
// check box of a list) asks heldbehindbox() and refuses.
#pragma once

class QWidget;

namespace windows {

// Guards every window of the program (once for the whole run).
void holdclosesunderboxes();

// Sets `window` to be deleted once closed, with the guard in force.
void deleteonclose(QWidget* window);

// True while a box or dialog stands over the window of `control` (a window
// of the box's own, a popup of it, is not behind it), or while a file is
// being worked on: a command of `control` must not run.  With no control:
// whether any box stands or file work runs.
bool heldbehindbox(const QWidget* control);

}  // namespace windows
