#include "resources/qt_sound.h"

#include <QSoundEffect>
#include <algorithm>

#include "resources/resources.h"

namespace platform::qt {

void QtSounds::play(std::string_view name, int volume) {
  // Every caller shares the one held effect: set its volume, then play it.
  QSoundEffect* effect = res::sound(name);
  if (!effect) return;
  effect->setVolume(float(std::clamp(volume, 0, 100)) / 100.0f);
  effect->play();
}

}  // namespace platform::qt
