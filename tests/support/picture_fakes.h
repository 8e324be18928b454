// A picture loader that knows the pictures a test gives it, by path, and
// records every path it was asked for; part of the one bundle of fakes,
// fakes::FakePlatform (support/fakes.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pictures.h"
#include "support/graphics_fake.h"

namespace fakes {

class FakePictureLoader final : public platform::PictureLoader {
 public:
  std::map<std::string, std::pair<double, double>> pictures;  // path -> width, height
  std::vector<std::string> asked;

  std::unique_ptr<platform::Picture> loadPicture(const std::string& path) override {
    asked.push_back(path);
    auto it = pictures.find(path);
    if (it == pictures.end()) return nullptr;
    const auto slash = path.find_last_of('/');
    return std::make_unique<FakePicture>(path.substr(slash == std::string::npos ? 0 : slash + 1),
                                         it->second.first, it->second.second);
  }
};

}  // namespace fakes
