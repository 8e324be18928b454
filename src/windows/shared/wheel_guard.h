// The mouse wheel changes nothing a user typed or picked by passing over a
// control.  Over a pop-up, a spin, date or time field, a slider or a tab bar
// that does not have the keyboard focus, the wheel changes nothing and goes
// on to what lies behind (a scrolled form or list keeps scrolling); a pop-up
// whose text can be typed never takes a row from the wheel, focused or not:
// its rows are taken by a click or picked from its open list.  The wheel
// never moves the keyboard focus either.  Lists, text areas, scroll bars and
// scroll areas scroll with it as ever; scrolling changes no selection.
#pragma once

class QWidget;

namespace windows {

// Puts the rule on the whole application, for every window and control it
// makes from now on (once; a further call does nothing).  Needs the
// QApplication.
void guardwheel();

// Whether a wheel turn over `control` may change its value now: false for a
// typed pop-up and for a stepping control the user is not working in; true
// for everything the wheel only scrolls.
bool wheelmaychange(const QWidget* control);

}  // namespace windows
