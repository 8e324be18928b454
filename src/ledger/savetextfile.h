// Saving a report as a text file: the save dialog, a guard that keeps the
// open document from being written over, and the crash-safe write.  Every
// report of the program (accounts, bottom line, search, mileage) saves
// through savetextfile.
#pragma once

#include <string>
#include <vector>

#include "platform/filedialogs.h"
#include "platform/safe_file.h"

namespace CXM {

enum class TextFileResult {
  Saved,
  Cancelled,  // the dialog was cancelled: nothing happened
  Refused,    // the chosen file is (or is named as) the open document: beep and message, nothing written
  Failed,     // the file could not be written: beep and message, the old file (if any) kept
};

// Asks for the file with the save dialog of `request`, then writes `lines`,
// each ended by a line feed, as UTF-8 (a line break inside a line becomes a
// blank, so that each line stays one line).  A file named as the open
// document (letter case aside, accented letters too, in any folder) or the
// open document itself reached through another name or a link is refused.
// A refusal or a failed write beeps and tells the user which file and why;
// the program goes on.
[[nodiscard]] TextFileResult savetextfile(const platform::FileDialogs::Request& request,
                                          const std::vector<std::string>& lines);

// True when writing to `path` could reach the open document `thedocfolderitem`:
// the same file name (letter case aside) or the same file on disk.
bool isopendocumentfile(const std::string& path);

// The messages of a refused name and of a failed write of `path`.
std::string textfilerefusedmessage(const std::string& path);
std::string textfilefailedmessage(const std::string& path, platform::WriteFailure reason,
                                  const platform::LinkRefusal& link = {});

}  // namespace CXM
