#include "platform/keyboard.h"

namespace platform {
namespace {

class NoKeys final : public Keyboard {
 public:
  bool optionKey() const override { return false; }
  bool shiftKey() const override { return false; }
  bool commandKey() const override { return false; }
};

NoKeys gNoKeys;
Keyboard* gKeyboard = &gNoKeys;

}  // namespace

Keyboard& keyboard() { return *gKeyboard; }
void install(Keyboard* k) { gKeyboard = k ? k : &gNoKeys; }

}  // namespace platform
