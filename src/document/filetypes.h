// The kinds of file the program reads and writes, as the filters of its open
// and save dialogs.  Extensions match in any letter case.  On the desktop the
// current document type is also declared by packaging/ (MIME type
// application/x-vazoduzaz-ave-document and the .desktop file).
#pragma once

#include <vector>

#include "platform/filedialogs.h"

namespace FileTypes1 {

// Documents of the current version.
inline const platform::FileType CXDoc{"CXPv10-Document", ".cx10"};
// Documents of the older versions, read only by the converters.
inline const platform::FileType CX8Doc{"CXPv8-Document", ".cx8"};
inline const platform::FileType CX9Doc{"CXPv9-Document", ".cx9"};
inline const platform::FileType CX7Doc{"CXPv7-Document", ".cx7"};

// Plain text (month exports and imports, reports, listings): one name, many
// extensions.  A save dialog adds the first, ".txt", to a bare name.
inline const std::vector<platform::FileType> Text{
    {"text/plain", ".txt"}, {"text/plain", ".text"}, {"text/plain", ".asc"},
    {"text/plain", ".ascii"}, {"text/plain", ".bas"}, {"text/plain", ".c"},
    {"text/plain", ".class"}, {"text/plain", ".cp"}, {"text/plain", ".cpp"},
    {"text/plain", ".h"}, {"text/plain", ".hp"}, {"text/plain", ".hpp"},
    {"text/plain", ".i3"}, {"text/plain", ".java"}, {"text/plain", ".m2"},
    {"text/plain", ".m3"}, {"text/plain", ".mak"}};

}  // namespace FileTypes1
