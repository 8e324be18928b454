// A key as the desktop hands it over: queued until the event loop takes it
// (and, for no window, delivered to the window that has the keyboard then).
// Qt's own test functions deliver it at once, so the queueing entry of its
// window system interface is declared here as Qt's platform plugins see it.
#pragma once

#include <QEvent>
#include <QString>

class QWindow;

QT_BEGIN_NAMESPACE
class Q_GUI_EXPORT QWindowSystemInterface {
 public:
  struct AsynchronousDelivery;
  template <typename Delivery>
  static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                             const QString& text, bool autorepeat, ushort count);
};
QT_END_NAMESPACE
