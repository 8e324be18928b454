// Windows opened at the frame they had when the user last closed them.
#pragma once

#include <optional>

#include "platform/views.h"

namespace CXM {

// The frame stored in ps for a window that keeps one, or none when its stored
// width is 0 (or the window keeps no frame): it then opens at its designed
// frame.  The stored values are given unchanged, also off the screen.
std::optional<platform::Launcher::Frame> storedframe(platform::Launcher::Window window);

// Its counterpart: the frame a window had when it closed goes into ps, for
// every window that keeps one; a window that keeps no frame stores nothing.
void storeframe(platform::Launcher::Window window, const platform::Launcher::Frame& frame);

// About (modal), accounts (modal, after the tax totals are made consistent),
// notes (modal) and peruse (modeless), each at its stored frame.  A window
// that this build does not have gives a beep.
void domyabout();
void doaccountsdialog();
void donotesdialog();
void doperusedialog();

// Every stored frame zeroed, for good at quit too, then the program quits.
void dorestorewindows();

}  // namespace CXM
