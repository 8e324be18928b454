// The application's frontmost window, as the menu commands and the menu
// enabling see it.
#pragma once

class QWidget;

namespace app {

enum class FrontWindow {
  None,     // no window of the program is in front
  Dialog,   // a visible modal dialog
  Monthly,  // MonthlyWindow, the main document window
  Help,     // HelpWindow
  Peruse,   // PeruseDialog
  Reports,  // ReportsWindow
  Invoice,  // InvoiceWindow
  Check,    // CheckWindow
  Other,    // any other window
};

// The frontmost window: a visible modal dialog first, then the active
// window, then the window activated last that is still visible.
QWidget* frontwidget();
FrontWindow frontwindow();

// What a window is.  The program's windows are told by their class (or, for
// stand-ins, by their object name): "MonthlyWindow", "HelpWindow", ...
FrontWindow classifywindow(const QWidget* window);

// The visible top-level window of a class ("ReportsWindow"), or nullptr.
QWidget* findvisiblewindow(const char* className);

// A popup menu, list or tool tip: never a window in front.
bool ispopup(const QWidget* w);

// Follows window activation (installed once by the application object).
void trackwindowactivation();

}  // namespace app
