// The one way a window opens: placed at its stored frame (or left at its
// designed frame), its frame kept for the next opening, fitted to its screen,
// then shown modally or modelessly.  The application's launcher names each
// window's class or factory and hands it to these.
#pragma once

#include <QApplication>
#include <optional>
#include <utility>

#include "platform/views.h"

class QMainWindow;
class QMenuBar;
class QWidget;

namespace windows {

using Frame = platform::Launcher::Frame;
using Window = platform::Launcher::Window;

enum class Show { Modal, Modeless };

// Puts the window at `frame` when one is given, its width is not 0 and it
// lies on a screen; otherwise the window keeps its designed frame.  True when
// the frame was applied.
bool placewindow(QWidget* window, const std::optional<Frame>& frame);

// The window's frame as it is stored: the position and size of its inside.
Frame framewindow(const QWidget* window);

// Puts `bar` above a main window's content; the window grows by the bar's
// height, so that the content keeps its designed size.
void addmenubar(QMainWindow* window, QMenuBar* bar);

// Keeps the window's frame: each time the window closes (its close box, or
// a dialog's done()) its frame goes into the preferences as the frame of
// `which`, before the window's own close handling runs.  Once per window;
// a window that keeps no frame stores nothing.
void keepframe(QWidget* window, Window which);

// Places the window (above), fits it to its screen (fit_screen.h) and shows
// it.  Modal: runs the dialog's modal loop and returns its result once it has
// closed.  Modeless: shows it, brings it to the front (again once the event
// loop runs, so that a window opened during start-up stays in front of the
// main window) and returns 0 at once.
int openwindow(QWidget* window, const std::optional<Frame>& frame, Show how);

// The same for a window that keeps its frame as `which` (keepframe).
int openwindow(QWidget* window, Window which, const std::optional<Frame>& frame, Show how);

// Brings the dialog opened modally as `which` to the front when one stands;
// false when none does.
bool raisestanding(Window which);

// A new dialog of class W over the active window, opened as `which` at
// `frame`, modally; returns its result once it has closed.  A dialog that is
// given a value takes it before its parent: W(value..., parent).  While one
// opened as `which` stands, no second one opens: the standing one comes to
// the front and the result is 0 (QDialog::Rejected).
template <class W, class... Values>
int openmodal(Window which, const std::optional<Frame>& frame, Values&&... values) {
  if (raisestanding(which)) return 0;
  W dialog(std::forward<Values>(values)..., QApplication::activeWindow());
  return openwindow(&dialog, which, frame, Show::Modal);
}

}  // namespace windows
