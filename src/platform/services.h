// The one bundle of everything the program asks of a desktop: the desktop
// installs its implementations with one call at start-up, a test installs its
// fakes with one call (tests/support/fakes.h) and puts back what was there.
#pragma once

#include "platform/chooser.h"
#include "platform/choosers.h"
#include "platform/dateformat.h"
#include "platform/desktop.h"
#include "platform/filedialogs.h"
#include "platform/keyboard.h"
#include "platform/long_work.h"
#include "platform/platform.h"
#include "platform/pictures.h"
#include "platform/preferences.h"
#include "platform/printing.h"
#include "platform/sound.h"
#include "platform/views.h"

namespace platform {

struct Services {
  Dialogs* dialogs = nullptr;
  Clock* clock = nullptr;
  Lifecycle* lifecycle = nullptr;
  Keyboard* keyboard = nullptr;
  Sounds* sounds = nullptr;
  FileDialogs* fileDialogs = nullptr;
  Folders* folders = nullptr;
  WebBrowser* webBrowser = nullptr;
  Printing* printing = nullptr;
  MonthlyView* monthlyView = nullptr;
  MenuView* menuView = nullptr;
  Launcher* launcher = nullptr;
  AccountsListView* accountsListView = nullptr;
  AccountChooser* accountChooser = nullptr;
  PreferencesFile* preferencesFile = nullptr;
  PictureLoader* pictureLoader = nullptr;
  ColorChooser* colorChooser = nullptr;
  RandomSource* randomSource = nullptr;
  InstalledFonts* installedFonts = nullptr;
  DateFormat* dateFormat = nullptr;
  LongWork* longWork = nullptr;
};

// The services in use now (the built-in defaults where nothing is installed).
Services installed();

// Installs every service the bundle names; a service it leaves null stays as
// it is.  Returns the services that were in use before, to be installed again
// to put them back.
Services install(const Services& services);

}  // namespace platform
