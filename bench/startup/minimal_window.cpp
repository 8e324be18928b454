// What start-up is measured against: a bare Qt 6 Widgets window with a menu
// bar and a list, shown with a title.
#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("&Open...");
  file->addAction("&Close");
  file->addSeparator();
  file->addAction("&Quit", &app, &QApplication::quit);
  window.menuBar()->addMenu("&Edit")->addAction("&Copy");
  auto* list = new QListWidget(&window);
  for (int i = 0; i < 20; ++i) list->addItem(QString("Line %1").arg(i + 1));
  window.setCentralWidget(list);
  window.setWindowTitle("Minimal Qt window");
  window.resize(1200, 650);
  window.show();
  return app.exec();
}
