// Opens the program's windows for the core (platform::Launcher).  One case
// per window: each window's issue adds its own case to the switch in
// launcher.cpp, calling its window's accessor.  A window that is not built
// yet gives false, and the caller beeps.
#pragma once

#include "platform/views.h"

namespace app {

class QtLauncher final : public platform::Launcher {
 public:
  bool show(Window window) override;
  bool showAt(Window window, const std::optional<Frame>& frame) override;
  void close(Window window) override;
};

}  // namespace app
