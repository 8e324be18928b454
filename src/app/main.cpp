// Start-up of Vazoduzaz Ave.
#include <QApplication>
#include <QMainWindow>

#include "platform/qt/qt_platform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("vazoduzaz-ave");
  QApplication::setApplicationDisplayName("Vazoduzaz Ave");
  QApplication::setApplicationVersion("10.0.5");
  platform::qt::installQtPlatform();

  QMainWindow window;
  window.setWindowTitle("Vazoduzaz Ave");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
