// A scripted colour chooser and random source; part of the one bundle of
// fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/colorpicker.h"
#include "platform/randomsource.h"

namespace fakes {

class FakeColorPicker final : public platform::ColorPicker {
 public:
  std::vector<platform::Color> startedAt;                 // the colour each pick started at
  std::deque<std::optional<platform::Color>> answers;     // scripted; cancelled once exhausted

  std::optional<platform::Color> pickColor(platform::Color initial, std::string_view) override {
    startedAt.push_back(initial);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

class FakeRandomNumbers final : public platform::RandomNumbers {
 public:
  std::deque<double> numbers;  // scripted; 0 once exhausted
  int draws = 0;

  double next() override {
    ++draws;
    if (numbers.empty()) return 0;
    const double r = numbers.front();
    numbers.pop_front();
    return r;
  }
};

}  // namespace fakes
