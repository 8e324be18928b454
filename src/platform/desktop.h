// Further services of the desktop: its folders and the web browser (the page
// setup is part of printing, platform/printing.h).  Qt implementations in
// platform/qt, fakes in tests/support/desktop_fakes.h.
#pragma once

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

Folders& folders();
WebBrowser& webBrowser();
void install(Folders* folders);
void install(WebBrowser* browser);

}  // namespace platform
