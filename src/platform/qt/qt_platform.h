// The Qt implementation of the platform services.
#pragma once

#include "platform/keyboard.h"
#include "platform/platform.h"

class QWidget;

namespace platform::qt {

class QtDialogs final : public Dialogs {
 public:
  void beep() override;
  void message(std::string_view text) override;
  Answer yesNoCancel(std::string_view question) override;
  int threeButtons(std::string_view text, std::string_view first, std::string_view second,
                   std::string_view third) override;
};

class QtClock final : public Clock {
 public:
  DateTime now() const override;
};

class QtLifecycle final : public Lifecycle {
 public:
  void quit() override;
  bool quitting() const override { return asked_; }

 private:
  bool asked_ = false;
};

// The modifier keys as the window system reports them right now.
class QtKeyboard final : public Keyboard {
 public:
  bool optionKey() const override;
  bool shiftKey() const override;
  bool commandKey() const override;
};

// Installs the Qt services for the whole run; the sounds, which play the
// program's resources, are resources/qt_sound.h.
void installQtPlatform();

}  // namespace platform::qt
