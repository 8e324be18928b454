// The desktop's print job for a check: the page set-up and print dialogs
// and one portrait page drawn in points.
#pragma once

#include "checks/checkprinting.h"

namespace windows {

class DesktopCheckPrintJob final : public checks::CheckPrintJob {
 public:
  std::optional<std::string> pageSetup() override;
  bool printPortraitPage(const std::function<void(platform::Graphics&)>& drawPage) override;
};

}  // namespace windows
