// Controls of the invoice dialogs, each at its designed place (the dialogs
// have a fixed size).
#pragma once

#include <QFrame>

class QPushButton;
class QWidget;

namespace windows {
class CanvasWidget;
}

namespace invoicewindows {

// A button 20 high that is never the default on its own.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width);
// A sunken line: QFrame::HLine or QFrame::VLine.
QFrame* separator(QWidget* parent, const char* name, QFrame::Shape shape, int left, int top, int width,
                  int height);
windows::CanvasWidget* canvas(QWidget* parent, const char* name, const char* accessible, int left, int top,
                              int width, int height);

}  // namespace invoicewindows
