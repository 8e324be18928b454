// Open and save dialogs.  Each is modal and answers with the chosen file's
// path, or nothing when the user cancels.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/safe_file.h"

namespace platform {

// A kind of file the dialogs offer: a name for the filter and the extension
// (".cx10"), matched in any letter case.
struct FileType {
  std::string name;
  std::string extension;
};

class FileDialogs {
 public:
  struct Request {
    std::string title;
    std::string prompt;          // a line of explanation shown in the dialog; may be empty
    std::string suggestedName;   // save dialogs: the name offered
    std::vector<FileType> filter;  // empty: every file
    // Save dialogs: why a chosen file is refused (the message shown, the
    // dialog left open for another name), asked before the dialog would ask
    // whether to replace the file; empty or nothing: any file may be chosen.
    std::function<std::optional<std::string>(const std::string& path)> refuses = {};
  };
  virtual ~FileDialogs() = default;
  virtual std::optional<std::string> openFile(const Request& request) = 0;
  virtual std::optional<std::string> saveFile(const Request& request) = 0;
};

// Why no write of the program would take the name `path` whatever it holds
// (a link it does not follow: writeFile's rule, platform/safe_file.h), in
// the words `told` makes of that write's failure; nothing where a write may
// take it.  For the `refuses` of a print's or an export's dialog, so that
// the user is never asked whether to replace a file only to be told that
// it is refused.
std::optional<std::string> refusedName(
    const std::string& path, const std::function<std::string(WriteFailure reason, const LinkRefusal& link)>& told);

FileDialogs& fileDialogs();
void install(FileDialogs* dialogs);

}  // namespace platform
