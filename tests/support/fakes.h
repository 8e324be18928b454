// Fakes of the platform services: scripted answers, counted beeps, a fixed
// clock.  A test creates a FakePlatform; it installs itself and puts the
// defaults back when it goes.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"

namespace fakes {

class FakeDialogs final : public platform::Dialogs {
 public:
  int beeps = 0;
  std::vector<std::string> messages;   // every OK box, in order
  std::vector<std::string> questions;  // every Yes/No/Cancel and three-button text
  std::deque<Answer> answers;          // scripted answers; Cancel once exhausted
  std::deque<int> buttonAnswers;       // scripted three-button answers; 2 once exhausted

  void beep() override { ++beeps; }
  void message(std::string_view text) override { messages.emplace_back(text); }
  Answer yesNoCancel(std::string_view question) override {
    questions.emplace_back(question);
    if (answers.empty()) return Answer::Cancel;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  int threeButtons(std::string_view text, std::string_view, std::string_view,
                   std::string_view) override {
    questions.emplace_back(text);
    if (buttonAnswers.empty()) return 2;
    int a = buttonAnswers.front();
    buttonAnswers.pop_front();
    return a;
  }
};

class FakeClock final : public platform::Clock {
 public:
  platform::DateTime when{2021, 3, 15, 10, 30, 0};
  platform::DateTime now() const override { return when; }
};

class FakeLifecycle final : public platform::Lifecycle {
 public:
  int quits = 0;
  void quit() override { ++quits; }
  bool quitting() const override { return quits > 0; }
};

// Held modifier keys, set by the test.
class FakeKeyboard final : public platform::Keyboard {
 public:
  bool option = false, shift = false, command = false;
  bool optionKey() const override { return option; }
  bool shiftKey() const override { return shift; }
  bool commandKey() const override { return command; }
};

struct FakePlatform {
  FakeDialogs dialogs;
  FakeClock clock;
  FakeLifecycle lifecycle;
  FakeKeyboard keyboard;
  FakePlatform() {
    platform::install(&dialogs);
    platform::install(&clock);
    platform::install(&lifecycle);
    platform::install(&keyboard);
  }
  ~FakePlatform() {
    platform::install(static_cast<platform::Dialogs*>(nullptr));
    platform::install(static_cast<platform::Clock*>(nullptr));
    platform::install(static_cast<platform::Lifecycle*>(nullptr));
    platform::install(static_cast<platform::Keyboard*>(nullptr));
  }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;
};

}  // namespace fakes
