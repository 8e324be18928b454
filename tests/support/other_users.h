// Another user's files (chown, lchown) and taking on another user (setuid)
// need root, which the tests run as in CI.  Run by anyone else, a test that
// needs them is skipped and says why.  A user namespace is no stand-in:
// without the system's setuid id-mapping helper it holds the user's own id
// alone, so there is no other user in it to give a file to or become.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

namespace fakes {

// Whether this run can give files to another user and act as one.
inline bool othersCanBeMade() { return ::geteuid() == 0; }

// Another user, with no rights of the test's; and the real users of one
// office group the tests of shared folders take on.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kOffice = 60600;
inline constexpr uid_t kOwner = 60601, kColleague = 60602;

// In a child process: becomes the office user `uid` (false when it cannot).
inline bool becomeOfficeUser(uid_t uid) {
  const gid_t groups[] = {kOffice};
  return ::setgroups(1, groups) == 0 && ::setresgid(kOffice, kOffice, kOffice) == 0 && ::setresuid(uid, uid, uid) == 0;
}

}  // namespace fakes

// Ends the test as skipped, saying what needs another user, unless this run
// can make one.  A table whose cases need another user only here and there
// runs the others, and ends with this once it has passed some by.
// (One `if` without an `else`, so that it may stand as the body of another
// `if` as a plain statement does; never follow it with an `else`.)
#define VAZO_NEEDS_ANOTHER_USER(what) \
  if (!::fakes::othersCanBeMade()) GTEST_SKIP() << "needs root (as in CI): " << what
