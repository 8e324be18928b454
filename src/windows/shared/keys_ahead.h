// Every key reaches the window it was typed for, in the order typed,
// however long the desktop takes to hand the keyboard from one window to
// another, and however long a save takes.
//
// A user who types ahead types an entry's fields, Return, the next entry's
// "E" and its fields at once.  Three things stand between those keys and
// their windows:
//
// - A key that opens a dialog ("E" in the main window): the keys after it
//   are typed for the dialog, but the desktop sends them to the window that
//   had the keyboard until it hands the keyboard to the dialog, and Qt
//   throws away every key sent to a window a modal dialog blocks.  Those
//   keys are taken before Qt sees them and given to the dialog, in order,
//   once it has the keyboard (on an X display; other desktops give the
//   keyboard to a new dialog as it shows).
// - A dialog whose command writes the document: while the write runs the
//   window's thread leaves the user's input queued (platform::doLongWork),
//   and a dialog that closes once the write is done would take the queued
//   keys with it.  So it gives the keyboard back before the write, and every
//   key typed from then on is held and, once the dialog has closed, handed
//   on in the order typed, each to the window that has the keyboard when its
//   turn comes (a dialog an earlier key opened, or the window behind).
// - A box (a refusal, a question): it was not asked for, and the keys typed
//   before it showed were typed blind.  They answer no box and go into no
//   field: every key typed ahead and not yet taken when a box shows is left
//   unused, and once the box is gone a sign at the field that has the
//   keyboard says how many.  The box takes the keys typed once it has the
//   keyboard, also while a save holds every other key.
//
// A key handed on goes only to a window that has the keyboard, and none
// while a dialog that came up has not got it yet: nothing is handed to a
// window behind a dialog, and nothing waits on the desktop for a time.  A
// chord held is a shortcut of the window it is handed to, never of the one
// it landed on meanwhile.
#pragma once

#include <QString>
#include <functional>

#include "document/result.h"

class QDialog;

namespace windows {

// Binds the keys to their windows for the whole run (once; a dialog that
// gives the keyboard back does it too).
void bindkeystowindows();

// `dialog` is about to be shown modally: the keys typed from now on are its
// own until it has the keyboard (the key that opened it may have been
// followed by more before it showed), and are then handed to it in order.
void keysfordialog(QDialog* dialog);

// Hides `dialog` (its command has stored what it was for: nothing of it is
// to change any more), makes the window behind it active, then runs `write`
// and returns its result.  The keys typed from now on are held until the
// dialog is gone, then handed on as above.  A write that fails has told the
// user; what it was to write stays in memory, as for any failed save.
CXM::Result writewithkeyboardgivenback(QDialog* dialog, const std::function<CXM::Result()>& write);

// The sign's words for `count` keys typed ahead that were not used.
QString unusedkeyswords(int count);

}  // namespace windows
