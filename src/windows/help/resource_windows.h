// What the help and about windows share with the application: closing them
// for the window launcher (which opens them through windows::openwindow), and
// the version they show.
#pragma once

#include "platform/views.h"

class QString;

namespace res {

// Closes the help window when it is open (its close handling stores the
// frame); true for Window::Help and Window::About, false for the others.
bool closeWindow(platform::Launcher::Window window);

// The application's short version (the project version, as "10.0.5").
QString shortVersion();

}  // namespace res
