// Fakes of the sound player and the file dialogs; part of the one bundle of
// fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/filedialogs.h"
#include "platform/platform.h"
#include "platform/sound.h"

namespace fakes {

class FakeSounds final : public platform::Sounds {
 public:
  struct Played {
    std::string name;
    int volume;
    bool operator==(const Played&) const = default;
  };
  std::vector<Played> played;
  void play(std::string_view name, int volume) override { played.push_back({std::string(name), volume}); }
};

class FakeFileDialogs final : public platform::FileDialogs {
 public:
  std::vector<Request> opens, saves;                 // every request, in order
  std::deque<std::optional<std::string>> answers;    // scripted answers; cancel once exhausted

  std::optional<std::string> openFile(const Request& r) override {
    opens.push_back(r);
    return next();
  }
  // As the real dialog: a name the request refuses is told and another
  // taken, in the same dialog.
  std::optional<std::string> saveFile(const Request& r) override {
    saves.push_back(r);
    for (;;) {
      std::optional<std::string> chosen = next();
      const std::optional<std::string> why = chosen && r.refuses ? r.refuses(*chosen) : std::nullopt;
      if (!why) return chosen;
      platform::beep();
      platform::dialogs().message(*why);
    }
  }

 private:
  std::optional<std::string> next() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace fakes
