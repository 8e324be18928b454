// The keyboard's held modifier keys, read at the moment a command runs.
// The program's commands change meaning while Alt (the "Option" key of the
// original desktop), Shift or Ctrl is held down.
#pragma once

namespace platform {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual bool optionKey() const = 0;   // Alt
  virtual bool shiftKey() const = 0;
  virtual bool commandKey() const = 0;  // Ctrl
};

// The keyboard in use: the desktop installs its own at start-up, tests a fake.
// Until then no key is held.
Keyboard& keyboard();
void install(Keyboard* keyboard);

}  // namespace platform
