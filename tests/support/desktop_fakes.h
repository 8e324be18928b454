// Fakes of the desktop's folders, web browser and page setup; part of the
// one bundle of fakes, fakes::FakePlatform (support/fakes.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace fakes {

class FakeFolders final : public platform::Folders {
 public:
  std::string preferences = "/nonexistent/config";
  std::string documents = "/nonexistent/Documents";
  std::string application = "/nonexistent/bin";
  std::string preferencesFolder() const override { return preferences; }
  std::string documentsFolder() const override { return documents; }
  std::string applicationFolder() const override { return application; }
};

class FakeWebBrowser final : public platform::WebBrowser {
 public:
  std::vector<std::string> opened;
  bool works = true;
  bool openWebPage(std::string_view url) override {
    opened.emplace_back(url);
    return works;
  }
};

class FakePageSetup final : public platform::PageSetup {
 public:
  int shown = 0;
  std::optional<std::string> answer;  // nothing: the user cancels
  std::optional<std::string> showPageSetup() override {
    ++shown;
    return answer;
  }
};

}  // namespace fakes
