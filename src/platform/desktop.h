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
  // The user's own folder of files for this program, which the user may
  // write even when the program is installed for everyone:
  // $XDG_DATA_HOME/vazoduzaz-ave (~/.local/share/vazoduzaz-ave by default).
  // It need not exist.
  virtual std::string dataFolder() const = 0;
};

// The name of this program's folder inside the user's data folder.
inline constexpr char kDataFolderName[] = "vazoduzaz-ave";

class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // Opens the address in the user's browser; false when nothing could.
  virtual bool openWebPage(std::string_view url) = 0;
};

// The user's home folder: $HOME, or, where that is unset or empty (a
// service, a cron job, a shell that cleared it), the one the user's account
// names.  Never the root of the file system unless the account says so.
std::string homeFolder();
// Sets $HOME from the user's account where it is unset or empty, so that
// every folder found from it (the desktop's own too) is the user's.  Before
// anything reads it: at the start of the program.
void settleHomeFolder();

Folders& folders();
WebBrowser& webBrowser();
void install(Folders* folders);
void install(WebBrowser* browser);

}  // namespace platform
