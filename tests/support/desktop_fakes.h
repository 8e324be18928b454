// Fakes of the desktop's folders and web browser (printing:
// print_fakes.h).  A test creates
// a FakeDesktop; it installs the fakes and puts the defaults back when it goes.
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

struct FakeDesktop {
  FakeFolders folders;
  FakeWebBrowser web;
  FakeDesktop() {
    platform::install(&folders);
    platform::install(&web);
  }
  ~FakeDesktop() {
    platform::install(static_cast<platform::Folders*>(nullptr));
    platform::install(static_cast<platform::WebBrowser*>(nullptr));
  }
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;
};

}  // namespace fakes
