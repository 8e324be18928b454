// Saving a report as a text file: the save dialog, a guard that keeps the
// open document from being written over, and the crash-safe write.  Every
// report of the program (accounts, bottom line, search, mileage) saves
// through savetextfile.
#pragma once

#include <string>
#include <vector>

#include "platform/filedialogs.h"

namespace CXM {

enum class TextFileResult {
  Saved,
  Cancelled,  // the dialog was cancelled: nothing happened
  Refused,    // the chosen file is the open document: beep and message, nothing written
  Failed,     // the file could not be written: beep and message, the old file (if any) kept
};

// Asks for the file with the save dialog of `request`, then writes `lines`,
// each ended by a line feed, as UTF-8.  A file of the open document's name
// (letter case aside, in any folder) or the open document itself reached
// through another name or a link is refused.
[[nodiscard]] TextFileResult savetextfile(const platform::FileDialogs::Request& request,
                            const std::vector<std::string>& lines);

// True when writing to `path` could reach the open document `thedocfolderitem`.
bool isopendocumentfile(const std::string& path);

inline constexpr const char* kTextFileRefusedMessage =
    "Error: A report cannot be saved over the open Vazoduzaz Ave document. Please choose another "
    "name.";
inline constexpr const char* kTextFileFailedMessage =
    "Error: The file could not be written. Please check that the chosen folder exists and that you "
    "may write to it, and that the disk is not full.";

}  // namespace CXM
