// What the help and about windows share with the application: the menu bar
// of modeless windows, closing them for the window launcher (which opens
// them through windows::openwindow), and the version they show.
#pragma once

#include <functional>

#include "platform/views.h"

class QMainWindow;
class QString;

namespace res {

// Gives a modeless window the program's menu bar (the application sets it at
// start-up); the help window calls it when it is built.
extern std::function<void(QMainWindow*)> addmenubar;

// Closes the help window when it is open (its close handling stores the
// frame); true for Window::Help and Window::About, false for the others.
bool closeWindow(platform::Launcher::Window window);

// The application's short version, "10.0.5".
QString shortVersion();

}  // namespace res
