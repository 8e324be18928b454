#include "platform/desktop.h"

#include <cstdlib>

namespace platform {
namespace {

// Without a desktop: the XDG folders from the environment, no browser and a
// page setup that is always cancelled.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  return home ? home : ".";
}

class NullFolders final : public Folders {
 public:
  std::string preferencesFolder() const override {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return xdg && *xdg ? xdg : homeFolder() + "/.config";
  }
  std::string documentsFolder() const override { return homeFolder() + "/Documents"; }
  std::string applicationFolder() const override { return "."; }
};

class NullWebBrowser final : public WebBrowser {
 public:
  bool openWebPage(std::string_view) override { return false; }
};

class NullPageSetup final : public PageSetup {
 public:
  std::optional<std::string> showPageSetup() override { return std::nullopt; }
};

NullFolders gNullFolders;
NullWebBrowser gNullWebBrowser;
NullPageSetup gNullPageSetup;
Folders* gFolders = &gNullFolders;
WebBrowser* gWebBrowser = &gNullWebBrowser;
PageSetup* gPageSetup = &gNullPageSetup;

}  // namespace

Folders& folders() { return *gFolders; }
WebBrowser& webBrowser() { return *gWebBrowser; }
PageSetup& pageSetup() { return *gPageSetup; }
void install(Folders* f) { gFolders = f ? f : &gNullFolders; }
void install(WebBrowser* b) { gWebBrowser = b ? b : &gNullWebBrowser; }
void install(PageSetup* p) { gPageSetup = p ? p : &gNullPageSetup; }

}  // namespace platform
