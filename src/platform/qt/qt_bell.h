// The sound of a refusal.  The desktop's "bell" event sound, from the sound
// theme and at the event-sound volume the user's sound settings give, played
// through libcanberra; the X bell where that library, its sound or a sound
// server is missing.  The library is looked for on the first beep, never at
// start-up, and only once in a run.
#pragma once

#include <functional>

namespace platform::qt {

// Plays the desktop's event sound of that id; false when it could not.
using EventSound = std::function<bool(const char* id)>;

class Bell {
 public:
  // `load` finds the event-sound player (empty when there is none);
  // `fallback` rings when there is no player or it could not play.
  using Loader = std::function<EventSound()>;
  Bell(Loader load, std::function<void()> fallback);

  void ring();

 private:
  Loader load_;
  std::function<void()> fallback_;
  bool loaded_ = false;
  EventSound sound_;
};

// The event sounds of libcanberra (libcanberra.so.0), loaded now; empty when
// the library or its entry points are missing, or it cannot make a context.
EventSound loadcanberra();

// The X bell.
void xbell();

}  // namespace platform::qt
