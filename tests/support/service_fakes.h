// Fakes of the sound player and the file dialogs; part of the one bundle of
// fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/filedialogs.h"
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
  std::optional<std::string> saveFile(const Request& r) override {
    saves.push_back(r);
    return next();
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
