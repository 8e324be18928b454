// Opening the settings dialogs, each modally; every call returns once its
// dialog has closed.  Preferences, company and notes open at their stored
// frame when there is one (and it lies on a screen), the others at their
// designed frame.
#pragma once

#include <optional>

#include "platform/views.h"

namespace settingswindows {

using Frame = platform::Launcher::Frame;

bool showPrefWindow(const std::optional<Frame>& frame);
bool showPrefDangerWindow();
bool showCompanyInfoDialog(const std::optional<Frame>& frame);
bool showCustomizeCommentsWindow();
bool showCustomizePaymentWindow();
bool showNotesDialog(const std::optional<Frame>& frame);
bool showCustomizeColorsDialog();

}  // namespace settingswindows
