// The lock on the open document, between two processes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/document_lock.h"
#include "platform/safe_file.h"
#include "support/temp_dir.h"

namespace {

using Result = platform::DocumentLock::Result;

// Runs `body` in a child process and gives its exit code.
template <class Body>
int inchild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DocumentLock, AnotherProcessCannotOpenTheHeldDocument) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  const std::string link = dir.file("link.cx10");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  auto tryinchild = [&](const std::string& p) {
    return inchild([&] {
      platform::DocumentLock other;
      return int(other.lock(p));
    });
  };

  platform::DocumentLock held;
  ASSERT_EQ(held.lock(path), Result::Locked);
  EXPECT_EQ(tryinchild(path), int(Result::HeldElsewhere));
  EXPECT_EQ(tryinchild(link), int(Result::HeldElsewhere)) << "by way of a link, too";

  // A save replaces the file: the lock moves to the new one.
  ASSERT_EQ(platform::writeFileSafely(path, "saved"), platform::WriteStatus::Ok);
  held.follow(path);
  EXPECT_EQ(tryinchild(path), int(Result::HeldElsewhere));

  held.release();
  EXPECT_EQ(tryinchild(path), int(Result::Locked));
  EXPECT_EQ(tryinchild(dir.file("missing.cx10")), int(Result::NotLocked));
}

TEST(DocumentLock, AHolderThatEndsLetsGo) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    platform::DocumentLock lock;
    const char c = lock.lock(path) == Result::Locked ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    char wait;
    (void)!::read(done[0], &wait, 1);
    ::_exit(0);  // a killed or ended program holds nothing
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  platform::DocumentLock mine;
  EXPECT_EQ(mine.lock(path), Result::HeldElsewhere);
  (void)!::write(done[1], "x", 1);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(mine.lock(path), Result::Locked);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
