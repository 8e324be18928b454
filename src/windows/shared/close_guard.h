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
// The content of every window the box blocks is set off as one while it
// stands (its central part, its menu bar: every control inside with it,
// whatever its kind; a dialog's own controls one by one), and comes back as
// the window left it: a control the window sets on or off meanwhile takes
// that state once the box is gone, and the keyboard goes back to the control
// that had it, with the selection setting it off took where its text is as
// it was.  A tool's edit, press, selection or toggle of a control behind the
// box is refused as it is asked; nothing is kept to be made once the box is
// gone.
// Its lists select nothing while the box stands, and its pop-ups' lists
// pick nothing (a tool's activation of a row).  A popup of a blocked window (a
// pop-up menu's list opened by an assistive tool) goes at once and nothing
// in it is picked.  A command reached anyway (a queued press, a check box of
// a list, a row picked before the box came) asks heldbehindbox() and
// refuses.
#pragma once

class QFocusEvent;
class QWidget;

namespace windows {

// Guards every window of the program (once for the whole run).
void holdclosesunderboxes();

// Takes the guard away again, with no box standing: nothing is held until a
// window asks for it anew.  For a bench whose floor is a bare Qt program run
// in the same process as the program's windows.
void dropcloseguard();

// `control`, which its window never sets off, draws the same off as on: as
// a box comes and goes it is not painted anew, even where it has the
// keyboard.  The guard keeps the colours of any other control with the
// keyboard while a box stands, at the cost of setting them twice.
void samelookoff(QWidget* control);

// Sets `window` to be deleted once closed, with the guard in force.
void deleteonclose(QWidget* window);

// True while a box or dialog stands over the window of `control` (a window
// of the box's own, a popup of it, is not behind it), or while a file is
// being worked on: a command of `control` must not run.  With no control:
// whether any box stands or file work runs.
bool heldbehindbox(const QWidget* control);

// Whether `event`, `control` losing the keyboard, only takes the keyboard
// from its window for a while: another window brought in front, a popup
// opened, or a box come to stand over the window (which takes the keyboard
// from the control and gives it back once it is gone).  The control is not
// being left: an edit stays open, a field's "lost" handler does not run.
bool keyboardonlyaway(const QFocusEvent* event, const QWidget* control);

}  // namespace windows
