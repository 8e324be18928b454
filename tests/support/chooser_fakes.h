// Fakes of the colour chooser, the random source and the installed fonts; part
// of the one bundle of fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/choosers.h"

namespace fakes {

class FakeColorChooser final : public platform::ColorChooser {
 public:
  std::vector<platform::Color> asked;                // the starting colour of every call
  std::deque<std::optional<platform::Color>> answers;  // scripted; cancelled once exhausted
  std::optional<platform::Color> chooseColor(platform::Color initial, std::string_view) override {
    asked.push_back(initial);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Hands out the scripted numbers in turn, then 0.5.
class FakeRandomSource final : public platform::RandomSource {
 public:
  std::deque<double> numbers;
  int draws = 0;
  double next() override {
    ++draws;
    if (numbers.empty()) return 0.5;
    double n = numbers.front();
    numbers.pop_front();
    return n;
  }
};

class FakeInstalledFonts final : public platform::InstalledFonts {
 public:
  std::vector<std::string> names;
  std::vector<std::string> fontNames() const override { return names; }
};

}  // namespace fakes
