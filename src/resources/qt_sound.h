// Sound effects from the program's resources, played by the sound module
// (libvazo_sound.so, Qt Multimedia) that is loaded on the first sound.
#pragma once

#include "platform/sound.h"

namespace platform::qt {

class QtSounds final : public Sounds {
 public:
  void play(std::string_view name, int volume) override;

  // Whether the sound module has been loaded in this run.
  static bool moduleloaded();
};

}  // namespace platform::qt
