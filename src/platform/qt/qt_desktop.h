// The Qt implementation of the file dialogs, folders and web browser.
#pragma once

#include <QStringList>

#include "platform/desktop.h"
#include "platform/filedialogs.h"

namespace platform::qt {

// Qt's own file dialogs (the same on every desktop, reachable by assistive
// technology), starting in the Documents folder and then in the folder used
// last.
class QtFileDialogs final : public FileDialogs {
 public:
  std::optional<std::string> openFile(const Request& request) override;
  std::optional<std::string> saveFile(const Request& request) override;
};

class QtFolders final : public Folders {
 public:
  std::string preferencesFolder() const override;
  std::string documentsFolder() const override;
  std::string applicationFolder() const override;
  std::string dataFolder() const override;
};

class QtWebBrowser final : public WebBrowser {
 public:
  bool openWebPage(std::string_view url) override;
};

// The dialog filters of a request: one per type name, its extensions
// together ("text/plain (*.txt *.c)").  Qt's file dialogs match them in any
// letter case.
QStringList nameFilters(const std::vector<FileType>& filter);

}  // namespace platform::qt
