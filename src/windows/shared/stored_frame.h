// Stored window frames: a window that keeps its frame in the preferences is
// put back there when it opens, but only when that frame still lies on one of
// the screens; otherwise it keeps its designed frame.
#pragma once

#include <QRect>

class QWidget;

namespace windows {

// True when a usable part of `frame` lies on some screen.
bool frameLiesOnScreen(const QRect& frame);

// Places the window at (left, top, width, height) when width is not 0 and the
// frame lies on a screen; returns whether it did.
bool applyStoredFrame(QWidget* window, int left, int top, int width, int height);

// The window's frame as it is stored: the position and size of its inside.
QRect frameToStore(const QWidget* window);

}  // namespace windows
