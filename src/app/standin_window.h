// A plain main window that stands in for the monthly window until that one
// is built: the menu bar over an empty window.
#pragma once

class QWidget;

namespace app {

QWidget* makestandinmainwindow();

}  // namespace app
