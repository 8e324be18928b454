#include "platform/filedialogs.h"
#include "platform/sound.h"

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

}  // namespace platform
