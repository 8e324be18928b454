// The Qt implementation of the platform services.
#pragma once

#include <qnamespace.h>

#include "platform/keyboard.h"
#include "platform/qt/qt_bell.h"
#include "platform/platform.h"
#include "platform/services.h"

class QWidget;

namespace platform::qt {

class QtDialogs final : public Dialogs {
 public:
  void beep() override;
  void message(std::string_view text) override;
  Answer yesNoCancel(std::string_view question) override;
  int threeButtons(std::string_view text, std::string_view first, std::string_view second,
                   std::string_view third) override;
  int threeButtonsFirstSafe(std::string_view text, std::string_view first, std::string_view second,
                            std::string_view third) override;
  int fourButtons(std::string_view text, std::string_view first, std::string_view second,
                  std::string_view third, std::string_view fourth, int escape) override;

 private:
  Bell bell_{loadcanberra, xbell};
};

class QtClock final : public Clock {
 public:
  DateTime now() const override;
  int64_t seconds() const override;
};

class QtLifecycle final : public Lifecycle {
 public:
  void quit() override;
  bool quitting() const override { return asked_; }

 private:
  bool asked_ = false;
};

// The modifier keys that came with the input event being handled (a click,
// a key, a menu shortcut), not the keyboard's state when the program gets
// round to asking: a key let go in between would lose the variant.
class QtKeyboard final : public Keyboard {
 public:
  unsigned heldKeys() const override;
};

// Qt's modifiers as the keyboard's HeldKey bits.
unsigned heldkeysof(Qt::KeyboardModifiers modifiers);

// The Qt implementations of the desktop's services, living for the whole
// run.  The windows (main window, menu bar, launcher, account chooser) are
// added to the bundle by the application before it is installed.
Services qtServices();

}  // namespace platform::qt
