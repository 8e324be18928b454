/*
 * Catches whatever an event handler throws before it can unwind into Qt's event loop, then answers
 * that event as unhandled.
 */
#include "app/application.h"

#include <exception>

#include "app/app.h"

namespace app {

VazoApplication::VazoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VazoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    reportunhandledfailure(std::current_exception());
    return false;
  }
}

}  // namespace app
