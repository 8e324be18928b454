// The settings dialogs over the ledger fixture's open document, with a file
// to save to (the settings fixture).  The choosers and the preferences file
// are the bundle's fakes (platform.colors, platform.random, platform.fonts,
// platform.preferences); controls are reached by name with fixtures::control.
#pragma once

#include <QWidget>

#include "support/controls.h"
#include "support/qt_window_fixture.h"
#include "support/settings_fixture.h"

namespace settingstests {

class DialogTest : public fixtures::SettingsTest {
 protected:
  static void type(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   const QString& text = {}) {
    fixtures::type(w, key, modifiers, text);
  }
};

}  // namespace settingstests
