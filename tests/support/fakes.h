// The one bundle of fakes: every platform service faked (scripted answers,
// counted beeps, a fixed clock, held keys, recorded sounds, file dialogs,
// folders, printer, views, launcher, account chooser, pictures by path, colour
// chooser, random numbers, installed fonts and the date format).  A test creates a
// FakePlatform; it installs every fake with one platform::install and puts
// back what was installed before when it goes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/services.h"
#include "support/chooser_fakes.h"
#include "support/desktop_fakes.h"
#include "support/picture_fakes.h"
#include "support/print_fakes.h"
#include "support/service_fakes.h"
#include "support/view_fakes.h"

namespace fakes {

class FakeDialogs final : public platform::Dialogs {
 public:
  int beeps = 0;
  std::vector<std::string> messages;   // every OK box, in order
  std::vector<std::string> questions;  // every Yes/No/Cancel, three- and four-button text
  std::deque<Answer> answers;          // scripted answers; Cancel once exhausted
  std::deque<int> buttonAnswers;       // scripted three-button answers; Escape's once exhausted
  std::vector<std::vector<std::string>> captions;  // the buttons of each three- or four-button question
  // What Escape, the box's close button or a session's end would answer to
  // each question, as the desktop's boxes do: Cancel of Yes/No/Cancel, the
  // last button of threeButtons (the first when there are two), the first
  // of threeButtonsFirstSafe, the one named of fourButtons.  The unscripted
  // answers are these.
  std::vector<std::string> escapes;
  // Called as each question is asked, before it is answered.
  std::function<void()> whileasked;

  void beep() override { ++beeps; }
  void message(std::string_view text) override { messages.emplace_back(text); }
  Answer yesNoCancel(std::string_view question) override {
    questions.emplace_back(question);
    escapes.emplace_back("Cancel");
    if (whileasked) whileasked();
    if (answers.empty()) return Answer::Cancel;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  int threeButtons(std::string_view text, std::string_view first, std::string_view second,
                   std::string_view third) override {
    questions.emplace_back(text);
    captions.push_back({std::string(first), std::string(second), std::string(third)});
    escapes.emplace_back(third.empty() ? first : third);
    if (whileasked) whileasked();
    if (buttonAnswers.empty()) return third.empty() ? 0 : 2;
    int a = buttonAnswers.front();
    buttonAnswers.pop_front();
    return a;
  }
  int threeButtonsFirstSafe(std::string_view text, std::string_view first, std::string_view second,
                            std::string_view third) override {
    questions.emplace_back(text);
    captions.push_back({std::string(first), std::string(second), std::string(third)});
    escapes.emplace_back(first);
    if (whileasked) whileasked();
    if (buttonAnswers.empty()) return 0;
    int a = buttonAnswers.front();
    buttonAnswers.pop_front();
    return a;
  }
  int fourButtons(std::string_view text, std::string_view first, std::string_view second, std::string_view third,
                  std::string_view fourth, int escape) override {
    questions.emplace_back(text);
    captions.push_back({std::string(first), std::string(second), std::string(third), std::string(fourth)});
    escapes.push_back(captions.back().at(size_t(escape)));
    if (whileasked) whileasked();
    if (buttonAnswers.empty()) return escape;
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

// The desktop's short date, the same on every machine: month/day/two-digit
// year, as a desktop in the United States writes it.
class FakeDateFormat final : public platform::DateFormat {
 public:
  std::string shortDate(const platform::DateTime& when) const override {
    const int yy = when.year % 100;
    return std::to_string(when.month) + "/" + std::to_string(when.day) + "/" + (yy < 10 ? "0" : "") +
           std::to_string(yy);
  }
};

// Held modifier keys, set by the test.
class FakeKeyboard final : public platform::Keyboard {
 public:
  bool alt = false, shift = false, control = false;
  unsigned heldKeys() const override {
    return (alt ? platform::kAltKey : 0u) | (shift ? platform::kShiftKey : 0u) |
           (control ? platform::kControlKey : 0u);
  }
};

struct FakePlatform {
  FakeDialogs dialogs;
  FakeClock clock;
  FakeLifecycle lifecycle;
  FakeKeyboard keyboard;
  FakeSounds sounds;
  FakeFileDialogs files;
  FakeFolders folders;
  FakeWebBrowser web;
  FakePrinting printer;
  FakeMonthlyView monthly;
  FakeMenuView menu;
  FakeLauncher launcher;
  FakeAccountsListView accounts;
  FakeAccountChooser chooser;
  FakePreferencesFile preferences;
  FakePictureLoader pictures;
  FakeColorChooser colors;
  FakeRandomSource random;
  FakeInstalledFonts fonts;
  FakeDateFormat dateFormat;

  // Views::Null leaves the windows' side (main window, menu bar, launcher,
  // accounts list) to the do-nothing defaults, as benchmarks want it: a
  // recording view would add its own cost to what they measure.
  enum class Views { Faked, Null };

  explicit FakePlatform(Views views = Views::Faked) : previous_(platform::install(bundle(views))) {}
  ~FakePlatform() { platform::install(previous_); }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

 private:
  platform::Services bundle(Views views) {
    platform::Services s{&dialogs, &clock,   &lifecycle, &keyboard, &sounds,
                         &files,   &folders, &web,       &printer};
    s.accountChooser = &chooser;
    s.preferencesFile = &preferences;
    s.pictureLoader = &pictures;
    s.colorChooser = &colors;
    s.randomSource = &random;
    s.installedFonts = &fonts;
    s.dateFormat = &dateFormat;
    if (views == Views::Faked) {
      s.monthlyView = &monthly;
      s.menuView = &menu;
      s.launcher = &launcher;
      s.accountsListView = &accounts;
    }
    return s;
  }

  platform::Services previous_;
};

}  // namespace fakes
