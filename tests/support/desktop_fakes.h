// Fakes of the desktop's folders and web browser; part of the one bundle of
// fakes, fakes::FakePlatform (support/fakes.h).  The printer: print_fakes.h.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace fakes {

class FakeFolders final : public platform::Folders {
 public:
  std::string preferences = "/nonexistent/config";
  std::string documents = "/nonexistent/Documents";
  std::string application = "/nonexistent/bin";
  std::string data = "/nonexistent/share/vazoduzaz-ave";
  std::string preferencesFolder() const override { return preferences; }
  std::string documentsFolder() const override { return documents; }
  std::string applicationFolder() const override { return application; }
  std::string dataFolder() const override { return data; }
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

}  // namespace fakes
