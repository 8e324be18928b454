/*
 * Creates controls at fixed coordinates without a layout; each is a child of the given parent,
 * which deletes it, so callers may keep plain pointers.
 */
#include "windows/invoice/placed_controls.h"

#include <QPushButton>

#include "windows/shared/canvas_widget.h"

namespace invoicewindows {

QPushButton* button(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(left, top, width, 20);
  // In a QDialog, push buttons are autoDefault by default, and a focused one would take Return.
  // With this off, Return goes to the button the dialog marks as default.
  b->setAutoDefault(false);
  return b;
}

QFrame* separator(QWidget* parent, const char* name, QFrame::Shape shape, int left, int top, int width,
                  int height) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(shape);
  f->setFrameShadow(QFrame::Sunken);
  f->setGeometry(left, top, width, height);
  return f;
}

windows::CanvasWidget* canvas(QWidget* parent, const char* name, const char* accessible, int left, int top,
                              int width, int height) {
  auto* c = new windows::CanvasWidget(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setAccessibleName(QString::fromLatin1(accessible));
  c->setGeometry(left, top, width, height);
  return c;
}

}  // namespace invoicewindows
