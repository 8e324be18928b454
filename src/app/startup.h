// Start-up and the end of the run, in their fixed order.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class ZazevidirOdaR10;

namespace app {

// Makes the main window (hidden); start-up shows it.
using MakeDefaultView = std::function<QWidget*()>;

class Startup {
 public:
  explicit Startup(MakeDefaultView makeDefaultView);
  ~Startup();

  // Everything before the event loop:
  //  1. the file types;
  //  2. the application object, its version data and its menu bar;
  //  3. every menu item bound to its command;
  //  4. the open event (preferences, fixed tables, help window);
  //  5. the main window, shown empty;
  //  6. the versions kept of documents whose file is gone, offered
  //     (CXM::Book::offerversionsofgonedocuments);
  //  7. a document named on the command line, opened as the desktop's
  //     open-document request is; else the first of those versions saved
  //     (under a new name, or put back where its document was).
  void run(const QStringList& arguments);
  // After the event loop: every window closed, then the close event.
  void finish();

  ZazevidirOdaR10& application() { return *app_; }
  QWidget* mainWindow() const { return mainWindow_; }

 private:
  void _EarlyStartup();
  void _NewAppInstance();
  void _LateStartup();
  void _MakeDefaultView();

  MakeDefaultView makeDefaultView_;
  std::unique_ptr<ZazevidirOdaR10> app_;
  QWidget* mainWindow_ = nullptr;
};

// The document path among the program's arguments (the first that is not an
// option), or the empty text.
QString documentargument(const QStringList& arguments);

// What the running copy does with a document a later start handed over: the
// rule of the desktop's open-document request (a beep while a document is
// open, else it opens), after bringing its main window to the front.
void takehandedover(const QString& path);

// The whole run: start-up, the event loop, the end; returns the exit code.
int runprogram(int argc, char** argv, MakeDefaultView makeDefaultView);

}  // namespace app
