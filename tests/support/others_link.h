// A symbolic link another user made, as a colleague in a shared folder
// does: the program's writes never follow one.  Needs root (lchown).
#pragma once

#include <unistd.h>

#include <string>

namespace fakes {

// A link at `at` leading to `to`, owned by the user nobody; false when it
// could not be made.
inline bool plantOthersLink(const std::string& at, const std::string& to) {
  constexpr uid_t kNobody = 65534;
  return ::symlink(to.c_str(), at.c_str()) == 0 && ::lchown(at.c_str(), kNobody, kNobody) == 0;
}

}  // namespace fakes
