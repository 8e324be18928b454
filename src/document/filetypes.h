// The kinds of document file the program reads and writes.
#pragma once

#include "platform/filedialogs.h"

namespace FileTypes1 {

// Documents of the current version.
inline const platform::FileType CXDoc{"CXPv10-Document", ".cx10"};

}  // namespace FileTypes1
