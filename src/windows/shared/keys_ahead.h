// Keys typed while a dialog's command writes the document reach the window
// they were typed for.  A user who types ahead (an entry's fields, Return,
// the next entry's "E" and fields at once) types into the dialog that is
// saving; while the write runs the window's thread leaves the user's input
// queued (platform::doLongWork), and a dialog that closes once the write is
// done would take the queued keys with it.  So the dialog gives the keyboard
// back before the write: it is hidden and the window behind it made active,
// and every key typed from then on is held and, once the dialog has closed,
// handed on in the order typed, each to the window the user types in when
// its turn comes (a dialog an earlier key opened, or the window behind).
// Keys typed meanwhile join the queue behind them, so none overtakes
// another.
#pragma once

#include <functional>

#include "document/result.h"

class QDialog;

namespace windows {

// Hides `dialog` (its command has stored what it was for: nothing of it is
// to change any more), makes the window behind it active, then runs `write`
// and returns its result.  The keys typed from now on are held until the
// dialog is gone, then handed on as above.  A write that fails has told the
// user; what it was to write stays in memory, as for any failed save.
CXM::Result writewithkeyboardgivenback(QDialog* dialog, const std::function<CXM::Result()>& write);

}  // namespace windows
