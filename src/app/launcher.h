// Opens the program's windows for the core (platform::Launcher).  One case
// per window in the switch in launcher.cpp, naming the window's class or the
// factory of its single instance; windows::openwindow places and shows it.
// A window that is not built yet gives false, and the caller beeps.
#pragma once

#include "platform/views.h"

namespace app {

class QtLauncher final : public platform::Launcher {
 public:
  bool show(Window window) override;
  bool showAt(Window window, const std::optional<Frame>& frame) override;
  bool showFor(Window window, Purpose purpose, const std::optional<Frame>& frame) override;
  void close(Window window) override;
  bool settletypedwork() override;
};

}  // namespace app
