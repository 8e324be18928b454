// A command started from a window's button hands the keyboard back to the
// window's list when it ends, so that Up and Down go on where the work is
// rather than on the button that was pushed.
#pragma once

#include <QAbstractButton>
#include <functional>

class QAbstractItemView;
class QLineEdit;

namespace windows {

// The keyboard to `list`, its current row the selected one.  Nothing when the
// list is hidden or off, or its window has gone away.
void backtolist(QAbstractItemView* list);

// For a command's refusal: the keyboard to `field`, its text selected, and
// there it stays once the command ends.
void pointat(QLineEdit* field);

// `button` runs `command` and then gives the keyboard back to `list`, unless
// the command pointed at a field (pointat).  Behind a standing box it runs
// nothing (close_guard.h).
void connectcommand(QAbstractButton* button, QAbstractItemView* list, std::function<void()> command);

template <class Window>
void connectcommand(QAbstractButton* button, QAbstractItemView* list, Window* window,
                    void (Window::*handler)()) {
  connectcommand(button, list, [window, handler] { (window->*handler)(); });
}

}  // namespace windows
