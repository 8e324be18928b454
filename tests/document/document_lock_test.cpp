// The lock on the open document, between two processes: what a second copy
// of the program finds while the first holds a document and saves it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/document_file.h"
#include "platform/safe_file.h"
#include "support/other_process.h"
#include "support/other_users.h"
#include "support/others_lock.h"
#include "support/temp_dir.h"

namespace {

using Result = platform::DocumentLock::Result;
using platform::WriteFailure;

// Runs `body` in a child process and gives its exit code.
template <class Body>
int inchild(Body body) {
  fakes::OtherProcess child([&](fakes::OtherProcess&) { return body(); });
  return child.finish();
}

int lockinchild(const std::string& path) {
  return inchild([&] {
    platform::DocumentLock other;
    return int(other.lock(path));
  });
}

TEST(DocumentLock, AnotherProcessCannotOpenTheHeldDocument) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  const std::string link = dir.file("link.cx10");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);

  platform::DocumentFile doc;
  platform::DocumentLock& held = doc.lock();
  ASSERT_EQ(held.lock(path), Result::Locked);
  EXPECT_TRUE(held.holds(path));
  EXPECT_TRUE(held.holds(link));
  EXPECT_EQ(lockinchild(path), int(Result::HeldElsewhere));
  EXPECT_EQ(lockinchild(link), int(Result::HeldElsewhere)) << "by way of a link, too";

  // A save replaces the file: the new one is held, through the link too.
  ASSERT_TRUE(doc.save(link, "saved").ok());
  EXPECT_EQ(fakes::TempDir::read(path), "saved");
  EXPECT_TRUE(held.holds(path));
  EXPECT_EQ(lockinchild(path), int(Result::HeldElsewhere));

  held.release();
  EXPECT_EQ(lockinchild(path), int(Result::Locked));
  EXPECT_EQ(lockinchild(dir.file("missing.cx10")), int(Result::NotLocked));
}

// Another program's lock (a backup tool's, another user's reading the
// document through a handle open for reading alone) is no copy's: the file
// is held here all the same, by the program's mark, and a second copy is
// kept out by it; only where that lock covers every byte, the mark's too,
// is the file left unheld, its holder named.  A plain write, refused over
// a copy's document, goes through either way.
TEST(DocumentLock, AnotherProgramsLockIsNoCopys) {
  VAZO_NEEDS_ANOTHER_USER("another user's program holds the lock");
  const struct {
    const char* what;
    bool everyByte;
    Result here, inASecondCopy;
  } cases[] = {
      {"another user's flock on a handle open for reading", false, Result::Locked, Result::HeldElsewhere},
      {"and a read lock on every byte", true, Result::OthersLock, Result::OthersLock},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::TempDir dir;
    const std::string path = dir.write("Books.cx10", "document");
    fakes::OthersLock theirs(path, fakes::kNobody, c.everyByte);
    ASSERT_TRUE(theirs.held());
    platform::DocumentLock mine;
    EXPECT_EQ(mine.lock(path), c.here);
    EXPECT_EQ(mine.held(), c.here == Result::Locked);
    EXPECT_EQ(mine.othersLock().rfind("\"cat\" (process ", 0), 0u) << mine.othersLock();
    EXPECT_NE(mine.othersLock().find(", run by the user \""), std::string::npos) << mine.othersLock();
    EXPECT_EQ(lockinchild(path), int(c.inASecondCopy));
    mine.release();
    ASSERT_TRUE(platform::writeFile(path, "copy").ok());
    EXPECT_EQ(fakes::TempDir::read(path), "copy");
  }
}

TEST(DocumentLock, AHolderThatEndsLetsGo) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  fakes::OtherProcess holder([&](fakes::OtherProcess& self) {
    platform::DocumentLock lock;
    self.tell(lock.lock(path) == Result::Locked ? 'y' : 'n');
    (void)self.hear();
    return 0;  // a killed or ended program holds nothing
  });
  ASSERT_EQ(holder.hear(), 'y');
  platform::DocumentLock mine;
  EXPECT_EQ(mine.lock(path), Result::HeldElsewhere);
  EXPECT_EQ(holder.finish(), 0);
  EXPECT_EQ(mine.lock(path), Result::Locked);
}

// The second copy opens the file, the first saves (the file it opened is
// replaced and let go), and only then does the second lock what it opened:
// it must see that it holds a file no longer at the path.
TEST(DocumentLock, ALockOnAFileJustReplacedIsTakenAgainOnTheNewOne) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  platform::DocumentFile doc;
  platform::DocumentLock& held = doc.lock();
  ASSERT_EQ(held.lock(path), Result::Locked);

  fakes::OtherProcess second([&](fakes::OtherProcess& self) {
    held.release();  // the child's copy of the first copy's descriptor
    bool first = true;
    platform::testing::betweenOpenAndLock([&] {
      if (!first) return;
      first = false;
      (void)self.ask('o');  // opened; on once the first copy has saved
    });
    platform::DocumentLock lock;
    return int(lock.lock(path));
  });
  ASSERT_EQ(second.hear(), 'o');
  ASSERT_TRUE(doc.save(path, "saved").ok());
  second.tell('s');
  EXPECT_EQ(second.finish(), int(Result::HeldElsewhere));
}

TEST(DocumentLock, NoWriteReplacesAFileACopyHolds) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  platform::DocumentLock& open = platform::documentLock();
  ASSERT_EQ(open.lock(path), Result::Locked);

  // This copy: a backup or a text file over its own document.
  EXPECT_EQ(platform::writeFile(path, "copy").reason, WriteFailure::OpenHere);
  // Another copy: any write, and a new document saved over it.
  const int other = inchild([&] {
    platform::documentFile().close();  // a copy of this process's descriptor, not another copy's
    platform::DocumentFile none;
    const auto plain = platform::writeFile(path, "copy").reason;
    const auto asnew = none.save(path, "new document").reason;
    return plain == WriteFailure::OpenElsewhere && asnew == WriteFailure::OpenElsewhere && !none.lock().held()
               ? 0
               : 1;
  });
  EXPECT_EQ(other, 0);
  EXPECT_EQ(fakes::TempDir::read(path), "document");
  open.release();

  // Nobody holds it: a new document replaces it and holds the new file.
  platform::DocumentFile fresh;
  ASSERT_TRUE(fresh.save(path, "new document").ok());
  EXPECT_TRUE(fresh.lock().holds(path));
}

TEST(DocumentLock, ASaveThatCannotKeepTheLockWritesNothing) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  platform::DocumentFile doc;
  platform::DocumentLock& held = doc.lock();
  ASSERT_EQ(held.lock(path), Result::Locked);

  // The new file cannot be locked: the old one stays, and stays held.
  platform::testing::failSafeWritesAt(platform::testing::FailAt::Lock);
  EXPECT_EQ(doc.save(path, "saved").reason, WriteFailure::CannotLock);
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  EXPECT_EQ(fakes::TempDir::read(path), "document");
  EXPECT_TRUE(held.holds(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";

  // Another program put its own file at the path: it is not written over.
  doc.read(path, platform::fileNow(path).now);
  const std::string theirs = dir.write("theirs", "their document");
  ASSERT_EQ(::rename(theirs.c_str(), path.c_str()), 0);
  const auto replaced = doc.save(path, "saved");
  EXPECT_EQ(replaced.reason, WriteFailure::Changed);
  EXPECT_EQ(replaced.change, platform::FileChange::Replaced);
  EXPECT_EQ(fakes::TempDir::read(path), "their document");

  // Removed: nothing is written anew unasked; agreed to, the save puts the
  // document back, and holds it.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  const auto gone = doc.save(path, "saved");
  EXPECT_EQ(gone.change, platform::FileChange::Gone);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(doc.save(path, "saved", {platform::WriteOver::Kind::Agreed, gone.onDisk, {}}).ok());
  EXPECT_TRUE(held.holds(path));
  EXPECT_EQ(doc.known()->fingerprint, platform::fingerprintOf("saved"));
}

// A save that had to take the lock for itself (the file was put there anew,
// or the lock was given up) and then fails gives the lock up again, but
// still knows the file: the next save holds it against what it was.
TEST(DocumentLock, ASaveThatFailsAfterTakingTheLockStillKnowsTheFile) {
  fakes::TempDir dir;
  const std::string path = dir.write("Books.cx10", "document");
  platform::DocumentFile doc;
  doc.read(path, platform::fileNow(path).now);
  ASSERT_FALSE(doc.lock().held());

  platform::testing::failSafeWritesAt(platform::testing::FailAt::Write);
  EXPECT_FALSE(doc.save(path, "saved").ok());
  platform::testing::failSafeWritesAt(platform::testing::FailAt::None);
  EXPECT_FALSE(doc.lock().held());
  ASSERT_TRUE(doc.known().has_value());

  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_EQ(::write(fd, "theirs", 6), 6);
  ::close(fd);
  const auto next = doc.save(path, "saved");
  EXPECT_EQ(next.reason, WriteFailure::Changed);
  EXPECT_EQ(next.change, platform::FileChange::Rewritten);
  EXPECT_EQ(fakes::TempDir::read(path), "theirs");
}

}  // namespace
