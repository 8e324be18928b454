// Vazoduzaz Ave: start-up, the event loop and the end of the run.
#include "app/startup.h"
#include "windows/monthly/monthly_window.h"

int main(int argc, char* argv[]) {
  return app::runprogram(argc, argv, [] { return MonthlyWindow::instance(); });
}
