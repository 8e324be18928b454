// Sound effects.  The program's sounds are named after their files in the
// resources ("ScoreClick", "missletter2", "deletesound", "LowerSound",
// "UpperSound"); the volume runs from 0 to 100.  Callers test the sound-effects
// preference themselves before they play.
#pragma once

#include <string_view>

namespace platform {

class Sounds {
 public:
  virtual ~Sounds() = default;
  virtual void play(std::string_view name, int volume) = 0;
};

Sounds& sounds();
void install(Sounds* sounds);

}  // namespace platform
