// Vazoduzaz Ave: start-up, the event loop and the end of the run.
#include "app/standin_window.h"
#include "app/startup.h"

int main(int argc, char* argv[]) {
  return app::runprogram(argc, argv, [] { return app::makestandinmainwindow(); });
}
