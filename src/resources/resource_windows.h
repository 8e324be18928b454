// Opening the help and about windows, for the application's window launcher
// (platform::launcher(), Window::Help and Window::About).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "document/result.h"
#include "platform/views.h"

class AboutWindow;
class HelpWindow;
class QMainWindow;
class QString;
class QWidget;

namespace res {

using Frame = platform::Launcher::Frame;

// Writes the preferences file (ZazevidirOdaR10::savetheprefs); the
// application sets it at start-up.  The help window calls it when its
// show-at-start box changed.  While it is unset nothing is written here and
// the choice reaches the file with the other preferences at quit.
extern std::function<CXM::Result()> savetheprefs;

// Gives a modeless window the program's menu bar (the application sets it at
// start-up); the help window calls it when it is built.
extern std::function<void(QMainWindow*)> addmenubar;

// The help command and start-up: takes the single help window (creating
// it), puts it at `frame` when one is given and lies on a screen, and shows
// it, not modally, in front.  An open help window keeps its topic, text and
// box.
HelpWindow* showHelpWindow(const std::optional<Frame>& frame);

// The about command: puts the about window at `frame` when one is given and
// lies on a screen, shows it modally and returns once it has closed.
void showAboutWindow(const std::optional<Frame>& frame);

// For the application's window launcher: opens Window::Help or
// Window::About as above and gives true; any other window gives false.
bool showWindow(platform::Launcher::Window window, const std::optional<Frame>& frame);
// Closes the help window when it is open (its close handling stores the
// frame); true for Window::Help and Window::About, false for the others.
bool closeWindow(platform::Launcher::Window window);

// Places `window` at a stored frame unless it lies on no screen.  True when
// applied.
bool applyStoredFrame(QWidget* window, const std::optional<Frame>& frame);

// The application's short version, "10.0.5".
QString shortVersion();

}  // namespace res
