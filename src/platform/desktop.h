// Further services of the desktop: its folders, the web browser and the
// page-setup dialog.  Qt implementations in platform/qt, fakes in
// tests/support/desktop_fakes.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Folders {
 public:
  virtual ~Folders() = default;
  // The user's folder of per-user settings (the XDG config folder).
  virtual std::string preferencesFolder() const = 0;
  // The user's Documents folder.
  virtual std::string documentsFolder() const = 0;
  // The folder the program itself lies in.
  virtual std::string applicationFolder() const = 0;
};

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // Opens the address in the user's browser; false when nothing could.
  virtual bool openWebPage(std::string_view url) = 0;
};

class PageSetup {
 public:
  virtual ~PageSetup() = default;
  // Shows the page-setup dialog.  On OK the chosen settings become the
  // starting layout of later print jobs and their setup text is returned;
  // on Cancel nothing changes and nothing is returned.
  virtual std::optional<std::string> showPageSetup() = 0;
};

Folders& folders();
WebBrowser& webBrowser();
PageSetup& pageSetup();
void install(Folders* folders);
void install(WebBrowser* browser);
void install(PageSetup* setup);

}  // namespace platform
