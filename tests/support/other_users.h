// Another user's files (chown, lchown) and taking on another user (setuid)
// need root, which the tests run as in CI.  Run by anyone else, a test that
// needs them is skipped and says why.  A user namespace is no stand-in:
// without the system's setuid id-mapping helper it holds the user's own id
// alone, so there is no other user in it to give a file to or become.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace fakes {

// Whether this run can give files to another user and act as one.
inline bool othersCanBeMade() { return ::geteuid() == 0; }

}  // namespace fakes

// Ends the test as skipped, saying what needs another user, unless this run
// can make one.  A table whose cases need another user only here and there
// runs the others, and ends with this once it has passed some by.
#define VAZO_NEEDS_ANOTHER_USER(what) \
  if (::fakes::othersCanBeMade()) {   \
  } else                              \
    GTEST_SKIP() << "needs root (as in CI): " << what
