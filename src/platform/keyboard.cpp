/*
 * Holds the keyboard in use and the running shortcut's keys in globals, from which optionKey tells
 * whether "Option" is held.
 */
#include "platform/keyboard.h"

namespace platform {
namespace {

class NoKeys final : public Keyboard {
 public:
  unsigned heldKeys() const override { return 0; }
};

NoKeys gNoKeys;
Keyboard* gKeyboard = &gNoKeys;

// The shortcut whose command is running: the keys of its press, and its own.
unsigned gShortcutPressed = 0, gShortcutOwn = 0;

}  // namespace

bool ctrlshiftforoption(unsigned held) {
  const unsigned both = kControlKey | kShiftKey;
  return (held & both) == both;
}

bool Keyboard::optionKey() const {
  unsigned held = heldKeys();
  // A Ctrl+Shift shortcut (pressed 6, own 6) still held leaves 0, so no "Option"; with Alt added,
  // 7 is not 6 and every key counts.
  if (gShortcutOwn && held == gShortcutPressed) held &= ~gShortcutOwn;
  return (held & kAltKey) || ctrlshiftforoption(held);
}

Keyboard& keyboard() { return *gKeyboard; }
// Null brings back the keyless keyboard; `k` is not owned and must outlive its use.
void install(Keyboard* k) { gKeyboard = k ? k : &gNoKeys; }

ShortcutKeys::ShortcutKeys(unsigned pressed, unsigned own)
    : previousPressed_(gShortcutPressed), previousOwn_(gShortcutOwn) {
  gShortcutPressed = pressed;
  gShortcutOwn = own;
}

// Restores the enclosing shortcut's keys, so nested ones must end innermost first.
ShortcutKeys::~ShortcutKeys() {
  gShortcutPressed = previousPressed_;
  gShortcutOwn = previousOwn_;
}

}  // namespace platform
