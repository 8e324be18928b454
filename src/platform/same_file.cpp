/*
 * Compares device and inode as stat reports them; a failed stat makes the answer false.
 */
#include "platform/same_file.h"

#include <sys/stat.h>

#include "platform/file_io.h"

namespace platform {
namespace {

bool sameinode(const struct stat& a, const struct stat& b) { return identityOf(a).sameFile(identityOf(b)); }

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sameinode(sa, sb);
}

bool openFileIsAt(int fd, const std::string& path) {
  struct stat mine {}, there {};
  // fstat asks about the file opened, even if its name has since gone or leads elsewhere.
  return ::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &there) == 0 && sameinode(mine, there);
}

}  // namespace platform
