#include "resources/qt_sound.h"

#include <QUrl>
#include <algorithm>

#include "platform/qt/qt_module.h"
#include "resources/resources.h"
#include "resources/sound/sound_module.h"

namespace platform::qt {
namespace {

// Loaded on the first sound; a module that cannot be found or loaded leaves
// the program silent.
ModuleFunction<VazoPlaySound>& player() {
  static ModuleFunction<VazoPlaySound> play(kVazoSoundModuleFile, kVazoPlaySoundSymbol);
  return play;
}

}  // namespace

void QtSounds::play(std::string_view name, int volume) {
  const QUrl source = res::sound(name);
  if (source.isEmpty()) return;
  VazoPlaySound playsound = player().get();
  if (!playsound) return;
  playsound(source.toString().toUtf8().constData(), float(std::clamp(volume, 0, 100)) / 100.0f);
}

bool QtSounds::moduleloaded() { return player().loaded(); }

}  // namespace platform::qt
