// Sound effects played with Qt Multimedia from the program's resources.
#pragma once

#include "platform/sound.h"

namespace platform::qt {

class QtSounds final : public Sounds {
 public:
  void play(std::string_view name, int volume) override;
};

}  // namespace platform::qt
