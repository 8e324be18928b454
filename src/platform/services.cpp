/*
 * Holds the sounds and file dialogs in use, and swaps whole bundles of services in one call. The
 * two accessors dereference pointers that start at do-nothing objects and never become null, since
 * installing null brings those objects back. The bundle install notes what is in use before it
 * replaces anything, so passing its result back undoes it. The pointers own nothing: an installed
 * object must outlive its use.
 */
#include "platform/services.h"

namespace platform {
namespace {

// Until a desktop installs its own: silence, and every file dialog cancelled.
class NullSounds final : public Sounds {
 public:
  void play(std::string_view, int) override {}
};

class NullFileDialogs final : public FileDialogs {
 public:
  std::optional<std::string> openFile(const Request&) override { return std::nullopt; }
  std::optional<std::string> saveFile(const Request&) override { return std::nullopt; }
};

NullSounds gNullSounds;
NullFileDialogs gNullFileDialogs;
Sounds* gSounds = &gNullSounds;
FileDialogs* gFileDialogs = &gNullFileDialogs;

}  // namespace

Sounds& sounds() { return *gSounds; }
FileDialogs& fileDialogs() { return *gFileDialogs; }
void install(Sounds* s) { gSounds = s ? s : &gNullSounds; }
void install(FileDialogs* d) { gFileDialogs = d ? d : &gNullFileDialogs; }

// ---- The bundle ---------------------------------------------------------------

namespace {

template <class T>
void installif(T* service) {
  // Without this test, a null sounds or fileDialogs field would reset that service to its
  // do-nothing default instead of leaving it alone.
  if (service) install(service);
}

}  // namespace

Services installed() {
  // Filled by position, so the order must follow the fields of Services.
  return {&dialogs(),       &clock(),       &lifecycle(),        &keyboard(),
          &sounds(),        &fileDialogs(), &folders(),          &webBrowser(),
          &printing(),      &monthlyView(), &menuView(),         &launcher(),
          &accountsListView(), &accountChooser(), &preferencesFile(),
          &pictureLoader(),   &colorChooser(), &randomSource(), &installedFonts(),
          &dateFormat(),    &longWork()};
}

Services install(const Services& s) {
  Services before = installed();
  installif(s.dialogs);
  installif(s.clock);
  installif(s.lifecycle);
  installif(s.keyboard);
  installif(s.sounds);
  installif(s.fileDialogs);
  installif(s.folders);
  installif(s.webBrowser);
  installif(s.printing);
  installif(s.monthlyView);
  installif(s.menuView);
  installif(s.launcher);
  installif(s.accountsListView);
  installif(s.accountChooser);
  installif(s.preferencesFile);
  installif(s.pictureLoader);
  installif(s.colorChooser);
  installif(s.randomSource);
  installif(s.installedFonts);
  installif(s.dateFormat);
  installif(s.longWork);
  return before;
}

}  // namespace platform
