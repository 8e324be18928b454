// The program's QApplication: every failure that escapes an event handler
// ends in the application object's unhandled-failure event.
#pragma once

#include <QApplication>

namespace app {

class VazoApplication final : public QApplication {
 public:
  VazoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
