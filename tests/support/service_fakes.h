// Fakes of the sound player, the file dialogs and the date format; part of the one bundle of
// fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dateformat.h"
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

// Short dates as month/day/two-digit year ("3/15/21"), whatever the machine's
// locale.
class FakeDateFormat final : public platform::DateFormat {
 public:
  std::string shortDate(const platform::DateTime& d) const override {
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" +
           (d.year % 100 < 10 ? "0" : "") + std::to_string(d.year % 100);
  }
};

}  // namespace fakes
