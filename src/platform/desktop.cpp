/*
 * Finds the user's home folder and supplies default folder and browser services for running
 * without a desktop. The default folders read the environment at each call and fall back on
 * homeFolder(), so a changed HOME or XDG variable shows in the next answer.
 */
#include "platform/desktop.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // An unset or empty HOME falls through to the account database, then to the working directory.
  if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir)
    return account->pw_dir;
  return ".";
}

void settleHomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return;
  const std::string found = homeFolder();
  // "." means no home was found; exporting it would tie HOME to whatever the working directory is
  // at the time.
  if (found != ".") ::setenv("HOME", found.c_str(), 1);
}

namespace {

// Without a desktop: the XDG folders from the environment and no browser.

class NullFolders final : public Folders {
 public:
  std::string preferencesFolder() const override {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    return xdg && *xdg ? xdg : homeFolder() + "/.config";
  }
  std::string documentsFolder() const override { return homeFolder() + "/Documents"; }
  std::string applicationFolder() const override { return "."; }
  std::string dataFolder() const override {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The program's own folder name is added in both cases, unlike in preferencesFolder(), which
    // returns the shared root.
    return (xdg && *xdg ? std::string(xdg) : homeFolder() + "/.local/share") + "/" + kDataFolderName;
  }
};

class NullWebBrowser final : public WebBrowser {
 public:
  bool openWebPage(std::string_view) override { return false; }
};

NullFolders gNullFolders;
NullWebBrowser gNullWebBrowser;
Folders* gFolders = &gNullFolders;
WebBrowser* gWebBrowser = &gNullWebBrowser;

}  // namespace

Folders& folders() { return *gFolders; }
WebBrowser& webBrowser() { return *gWebBrowser; }
void install(Folders* f) { gFolders = f ? f : &gNullFolders; }
void install(WebBrowser* b) { gWebBrowser = b ? b : &gNullWebBrowser; }

}  // namespace platform
