// The program's preferences file, as windows that change a preference ask
// for it to be written at once (the help window's show-at-start box).
#pragma once

namespace platform {

class PreferencesFile {
 public:
  virtual ~PreferencesFile() = default;
  // Writes the preferences in memory to the file; false when that failed
  // (the user has been told).
  [[nodiscard]] virtual bool save() = 0;
};

// Until the application installs its own, nothing is written here and a
// change reaches the file with the other preferences at quit.
PreferencesFile& preferencesFile();
void install(PreferencesFile* file);

}  // namespace platform
