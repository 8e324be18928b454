// Whether two names lead to one file on disk: the same device and inode,
// whatever links or folder names lead there.
#pragma once

#include <string>

namespace platform {

// The same file at both paths (links followed); false when either is missing.
bool sameFile(const std::string& a, const std::string& b);

// The open file `fd` is the one now at `path` (another program may have put
// a new file there since it was opened).
bool openFileIsAt(int fd, const std::string& path);

}  // namespace platform
