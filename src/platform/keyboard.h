// The keyboard's held modifier keys, read at the moment a command runs.
// The program's commands change meaning while Alt (the "Option" key of the
// original desktop), Shift or Ctrl is held down.
#pragma once

namespace platform {

// The modifier keys, one bit each.
enum HeldKey : unsigned { kAltKey = 1u, kShiftKey = 2u, kControlKey = 4u };

// Ctrl and Shift held together (HeldKey bits), whatever else is: the second
// way to "Option", where the window manager keeps Alt+click and Alt+Space
// for itself.  The one place that says so: the keyboard's optionKey, the
// main window's letters and the menu shortcuts' Alt variants all ask here.
bool ctrlshiftforoption(unsigned held);

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The modifier keys (HeldKey bits) held with the input the program is
  // handling now.
  virtual unsigned heldKeys() const = 0;

  // "Option", the key that widens a command: Alt, or Ctrl and Shift held
  // together (ctrlshiftforoption).  The keys of the menu shortcut that
  // started the command (ShortcutKeys) do not count.
  bool optionKey() const;
  bool shiftKey() const { return heldKeys() & kShiftKey; }
  bool commandKey() const { return heldKeys() & kControlKey; }  // Ctrl
};

// The keyboard in use: the desktop installs its own at start-up, tests a fake.
// Until then no key is held.
Keyboard& keyboard();
void install(Keyboard* keyboard);

// While a command started by a menu shortcut runs: the shortcut's own
// modifier keys (`own`) are not a wish for the command's variant as long as
// exactly the keys of the shortcut's key press (`pressed`) are held; the
// variant of a Ctrl+Shift shortcut is reached with Alt added.  Once other
// keys are held (a dialog of the command answered with other keys) they
// count in full again.
class ShortcutKeys {
 public:
  ShortcutKeys(unsigned pressed, unsigned own);
  ~ShortcutKeys();
  ShortcutKeys(const ShortcutKeys&) = delete;
  ShortcutKeys& operator=(const ShortcutKeys&) = delete;

 private:
  unsigned previousPressed_, previousOwn_;
};

}  // namespace platform
