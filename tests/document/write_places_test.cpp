// Every write of the document goes only into the file the user opened or
// chose: a link that appears at its name, or on the way there, after it was
// read is never followed.  Each write (a save, Keep Both, Save Again, Save
// As, a backup or an export, a print to a file) against what may stand at
// its name by then, with what is written where.  And Keep Both and the
// last moment of a save: the other version is kept whole, only as the user
// agreed to it and only once the save goes through, and a file another
// program puts at the name at the last moment is never lost; a save that
// fails part-way at any byte loses nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/printing.h"
#include "platform/safe_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileChange;
using platform::WriteFailure;
using platform::WriteOver;
using platform::WriteResult;
using platform::testing::FailAt;

constexpr uid_t kNobody = 65534;

enum class Write { Save, KeepBoth, SaveAgain, SaveAs, Backup, Print };
enum class Stands {
  Nothing,                // the name as the program left it
  OpenedThroughOwnLink,   // the user opened the document through a link of their own
  OthersLinkToUsersFile,  // another user's link, to the user's ~/notes.txt
  OthersLinkToTheirFile,  // another user's link, to a file of theirs (0666)
  OthersDanglingLink,     // another user's link, to nothing
  OwnDanglingLink,        // the user's own link, to nothing
  OwnLinkToTheirFile,     // the user's own link, to another user's file
  OwnLinkToOwnFile,       // the user's own link, to the user's notes
  SameBytesNewFile,       // the same bytes put back as a new file (a sync tool's delete and re-create)
  RealFileNowALink,       // opened through the user's link; another user's link took the real file's name
  OwnLinkRepointed,       // opened through the user's link; it now leads to the user's notes
  FolderRepointed,        // the document's folder is now a link to another folder
};

// A shared office folder, the user's own folder and another user's.
struct Office {
  fakes::TempDir shared, own, theirs;
  std::string name = shared.file("Books 2021.cx10");
  std::string link = own.file("Books.cx10");  // the user's own link to `name`
  std::string notes = own.write("notes.txt", "the user's notes");
  std::string their = theirs.write("their.cx10", "their books");
  std::string nowhere = theirs.file("nothing.cx10");
  std::string aside = shared.file("Books 2021 (other version).cx10");

  Office() {
    EXPECT_EQ(::chown(their.c_str(), kNobody, kNobody), 0);
    ::chmod(their.c_str(), 0666);
  }
  ~Office() {
    std::error_code ec;
    fs::remove_all(shared.path().string() + " (real)", ec);
  }
  Office(const Office&) = delete;
  Office& operator=(const Office&) = delete;

  // Replaces whatever has the name `at` by another user's link to `to`.
  static void plantLink(const std::string& at, const std::string& to, uid_t owner) {
    fs::remove(at);
    ASSERT_EQ(::symlink(to.c_str(), at.c_str()), 0);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
  }
};

// What a write of `write` does once `stands` stands at the name.
WriteResult writeOver(Office& o, Write write, Stands stands, platform::DocumentFile& doc) {
  // The document was read (here: first written) through the path the user chose.
  const bool throughLink =
      stands == Stands::OpenedThroughOwnLink || stands == Stands::RealFileNowALink || stands == Stands::OwnLinkRepointed;
  const std::string opened = throughLink ? o.link : o.name;
  const bool chosen = write == Write::SaveAs || write == Write::Backup || write == Write::Print;
  if (!chosen) {
    o.shared.write("Books 2021.cx10", "");
    EXPECT_EQ(::symlink(o.name.c_str(), o.link.c_str()), 0);
    EXPECT_TRUE(doc.save(opened, "version 1", {WriteOver::Kind::Anything, {}, {}}).ok());
  }
  switch (stands) {
    case Stands::Nothing:
    case Stands::OpenedThroughOwnLink: break;
    case Stands::OthersLinkToUsersFile: Office::plantLink(o.name, o.notes, kNobody); break;
    case Stands::OthersLinkToTheirFile: Office::plantLink(o.name, o.their, kNobody); break;
    case Stands::OthersDanglingLink: Office::plantLink(o.name, o.nowhere, kNobody); break;
    case Stands::OwnDanglingLink: Office::plantLink(o.name, o.nowhere, ::geteuid()); break;
    case Stands::OwnLinkToTheirFile: Office::plantLink(o.name, o.their, ::geteuid()); break;
    case Stands::OwnLinkToOwnFile: Office::plantLink(o.name, o.notes, ::geteuid()); break;
    case Stands::SameBytesNewFile:
      fs::remove(o.name);
      o.shared.write("Books 2021.cx10", "version 1");
      break;
    case Stands::RealFileNowALink: Office::plantLink(o.name, o.notes, kNobody); break;
    case Stands::OwnLinkRepointed: Office::plantLink(o.link, o.notes, ::geteuid()); break;
    case Stands::FolderRepointed: {
      const std::string real = o.shared.path().string() + " (real)";
      fs::rename(o.shared.path(), real);
      fs::create_directory_symlink(o.theirs.path(), o.shared.path());
      break;
    }
  }
  switch (write) {
    case Write::Save: return doc.save(opened, "version 2");
    case Write::KeepBoth:
    case Write::SaveAgain: {
      const WriteResult asked = doc.save(opened, "version 2");
      EXPECT_EQ(asked.reason, WriteFailure::Changed);
      EXPECT_EQ(asked.change, write == Write::SaveAgain ? FileChange::Gone : FileChange::Replaced);
      return doc.save(opened, "version 2",
                      {WriteOver::Kind::Agreed, asked.onDisk, write == Write::KeepBoth ? o.aside : std::string()});
    }
    case Write::SaveAs: return doc.save(o.name, "version 2", {WriteOver::Kind::Anything, {}, {}});
    case Write::Backup: return platform::writeFile(o.name, "version 2");
    case Write::Print: {
      WriteResult r;
      r.status = platform::WriteStatus::Ok;
      r.reason = WriteFailure::None;
      if (platform::printFileRefusal(o.name)) {
        r.status = platform::WriteStatus::Failed;
        r.reason = *platform::linkRefusal(o.name);
      }
      return r;
    }
  }
  return {};
}

TEST(WritePlaces, EveryWriteGoesOnlyWhereTheUserChose) {
  ASSERT_EQ(::geteuid(), 0u) << "another user's links and files are made with lchown, which needs root";
  // At: what the name holds afterwards (through the user's own links); "":
  // nothing.  NameIsLink: the name is still (or now) a link.
  const struct {
    Write write;
    Stands stands;
    WriteFailure refused;  // None: written
    const char* at;
    bool nameIsLink;
  } cases[] = {
      {Write::Save, Stands::OpenedThroughOwnLink, WriteFailure::None, "version 2", false},
      {Write::Save, Stands::SameBytesNewFile, WriteFailure::None, "version 2", false},
      // A link taken for the document's file is asked about, and never written through.
      {Write::Save, Stands::OthersLinkToUsersFile, WriteFailure::Changed, "the user's notes", true},
      {Write::Save, Stands::OthersLinkToTheirFile, WriteFailure::Changed, "their books", true},
      // Keep Both: the name itself takes the user's file; the link is what is kept aside.
      {Write::KeepBoth, Stands::OthersLinkToUsersFile, WriteFailure::None, "version 2", false},
      {Write::KeepBoth, Stands::OthersLinkToTheirFile, WriteFailure::None, "version 2", false},
      {Write::KeepBoth, Stands::RealFileNowALink, WriteFailure::None, "version 2", false},
      // A link on the way that now leads elsewhere stops the save, and says so.
      {Write::KeepBoth, Stands::OwnLinkRepointed, WriteFailure::NameNowLink, "version 1", false},
      {Write::SaveAgain, Stands::FolderRepointed, WriteFailure::FolderNowLink, "", false},
      // Save Again never makes the document where a link points.
      {Write::SaveAgain, Stands::OthersDanglingLink, WriteFailure::None, "version 2", false},
      // A name the user chose: only the user's own links to the user's own files.
      {Write::SaveAs, Stands::OthersLinkToUsersFile, WriteFailure::OthersLink, "the user's notes", true},
      {Write::SaveAs, Stands::OwnLinkToTheirFile, WriteFailure::LinkToOthersFile, "their books", true},
      {Write::SaveAs, Stands::OwnDanglingLink, WriteFailure::DanglingLink, "", true},
      {Write::SaveAs, Stands::OthersDanglingLink, WriteFailure::OthersLink, "", true},
      {Write::SaveAs, Stands::OwnLinkToOwnFile, WriteFailure::None, "version 2", true},
      {Write::Backup, Stands::OthersLinkToUsersFile, WriteFailure::OthersLink, "the user's notes", true},
      {Write::Backup, Stands::OthersLinkToTheirFile, WriteFailure::OthersLink, "their books", true},
      {Write::Backup, Stands::OwnLinkToTheirFile, WriteFailure::LinkToOthersFile, "their books", true},
      {Write::Backup, Stands::OwnDanglingLink, WriteFailure::DanglingLink, "", true},
      {Write::Backup, Stands::OwnLinkToOwnFile, WriteFailure::None, "version 2", true},
      {Write::Print, Stands::OthersLinkToUsersFile, WriteFailure::OthersLink, "the user's notes", true},
      {Write::Print, Stands::OwnLinkToTheirFile, WriteFailure::LinkToOthersFile, "their books", true},
      {Write::Print, Stands::OwnDanglingLink, WriteFailure::DanglingLink, "", true},
      {Write::Print, Stands::OwnLinkToOwnFile, WriteFailure::None, "the user's notes", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("write " + std::to_string(int(c.write)) + " over " + std::to_string(int(c.stands)));
    Office o;
    platform::DocumentFile doc;
    const WriteResult r = writeOver(o, c.write, c.stands, doc);
    EXPECT_EQ(r.ok(), c.refused == WriteFailure::None) << platform::describeWriteFailure(r.reason);
    if (!r.ok()) {
      EXPECT_EQ(r.reason, c.refused);
    }
    EXPECT_EQ(fakes::TempDir::read(o.name), c.at);
    EXPECT_EQ(fs::is_symlink(o.name), c.nameIsLink);
    // Nothing else is written: not the user's notes, not the other user's
    // files (nor their mode), and nothing where a link leads nowhere.
    const bool throughToNotes = c.stands == Stands::OwnLinkToOwnFile && c.write != Write::Print;
    EXPECT_EQ(fakes::TempDir::read(o.notes), throughToNotes ? "version 2" : "the user's notes");
    EXPECT_EQ(fakes::TempDir::read(o.their), "their books");
    struct stat st {};
    ASSERT_EQ(::stat(o.their.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_FALSE(fs::exists(o.nowhere));
    if (c.write == Write::KeepBoth && r.ok()) {
      // The link that took the name is kept as the other version, as it was.
      EXPECT_TRUE(r.keptAside);
      EXPECT_TRUE(fs::is_symlink(o.aside));
      EXPECT_EQ(fakes::TempDir::read(o.name), "version 2");
      struct stat mine {};
      ASSERT_EQ(::lstat(o.name.c_str(), &mine), 0);
      EXPECT_EQ(mine.st_uid, ::geteuid());
    }
    if (c.stands == Stands::OpenedThroughOwnLink || c.stands == Stands::RealFileNowALink) {
      EXPECT_TRUE(fs::is_symlink(o.link)) << "the link the user opened through keeps working";
      EXPECT_EQ(fakes::TempDir::read(o.link), "version 2");
    }
    doc.close();
  }
}

// The refusals say whose link it is and where it leads.
TEST(WritePlaces, ARefusedLinkIsNamedWithItsOwnerAndWhereItLeads) {
  ASSERT_EQ(::geteuid(), 0u);
  Office o;
  Office::plantLink(o.name, o.notes, kNobody);
  EXPECT_EQ(platform::writeFile(o.name, "backup").reason, WriteFailure::OthersLink);
  const std::string told = platform::describeWriteFailure(WriteFailure::OthersLink);
  EXPECT_NE(told.find("\"" + o.name + "\""), std::string::npos) << told;
  EXPECT_NE(told.find("the user nobody made"), std::string::npos) << told;
  EXPECT_NE(told.find("leading to \"" + fs::canonical(o.notes).string() + "\""), std::string::npos) << told;
  const auto printing = platform::printFileRefusal(o.name);
  ASSERT_TRUE(printing);
  EXPECT_NE(printing->find(told), std::string::npos);
}

// A document saved once, then replaced by another program's version of
// several pieces (a sync tool's): the save that finds it, asked about, and
// the Keep Both the user agreed to, made by keepBoth().
struct Replaced {
  fakes::TempDir dir;
  std::string name = dir.file("Books.cx10");
  std::string aside = dir.file("Books (other version).cx10");
  std::string theirs = std::string(3 * (1 << 20) + 5, 't');
  platform::DocumentFile doc;
  WriteResult asked;

  Replaced() {
    EXPECT_TRUE(doc.save(name, "mine 1", {WriteOver::Kind::Anything, {}, {}}).ok());
    fs::remove(name);
    dir.write("Books.cx10", theirs);
    asked = doc.save(name, "mine 2");
    EXPECT_EQ(asked.change, FileChange::Replaced);
  }
  ~Replaced() {
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::whileCopying({});
    platform::testing::beforeRename({});
    doc.close();
  }
  WriteResult keepBoth() { return doc.save(name, "mine 2", {WriteOver::Kind::Agreed, asked.onDisk, aside}); }
  // Nothing was written: their version alone stands at the name, and no
  // other version, no temporary, is left.
  void nothingWritten(const std::string& atName) const {
    EXPECT_TRUE(fakes::TempDir::read(name) == atName) << "what stands at the name";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
};

void rewriteInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out).write(bytes.data(), std::streamsize(bytes.size()));
}

// Keep Both where the disk can swap two names, and where it cannot (the other
// version is then copied at the last look).
TEST(KeepBoth, KeepsTheOtherVersionWholeBesideTheUsersFile) {
  for (const bool canSwap : {true, false}) {
    SCOPED_TRACE(canSwap ? "swapped" : "copied");
    Replaced r;
    if (!canSwap) platform::testing::failSafeWritesAt(FailAt::Unsupported, ENOSYS);
    const WriteResult kept = r.keepBoth();
    ASSERT_TRUE(kept.ok()) << platform::describeWriteFailure(kept.reason);
    EXPECT_TRUE(kept.keptAside);
    EXPECT_EQ(fakes::TempDir::read(r.name), "mine 2");
    EXPECT_TRUE(fakes::TempDir::read(r.aside) == r.theirs);
    EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), fs::directory_iterator()), 2);
  }
}

// Each way the other version's copy can fail part-way, and a copy that is not
// the file agreed to: nothing is written, nothing is left.
TEST(KeepBoth, ACopyThatFailsOrIsNotTheFileAgreedToWritesNothing) {
  const struct {
    const char* what;
    int piece;  // the copy fails at this piece (a short write, then the error)
    int error;
    size_t rewrittenAt;  // npos: not rewritten while it is copied
  } cases[] = {
      {"short write of the first piece", 0, EIO, std::string::npos},
      {"disk full at a later piece", 2, ENOSPC, std::string::npos},
      {"input/output error at a later piece", 1, EIO, std::string::npos},
      {"rewritten while copied, in a piece already copied", -1, 0, 5},
      {"rewritten while copied, in a piece still to copy", -1, 0, 2 << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Replaced r;
    platform::testing::failSafeWritesAt(FailAt::Unsupported, ENOSYS);  // no swap: a copy
    platform::testing::failCopiesAfter(c.piece, c.error);
    std::string now = r.theirs;
    if (c.rewrittenAt != std::string::npos) {
      now[c.rewrittenAt] = 'X';
      platform::testing::whileCopying([&, done = false](const std::string& from) mutable {
        if (!std::exchange(done, true)) rewriteInPlace(from, now);
      });
    }
    const WriteResult kept = r.keepBoth();
    EXPECT_FALSE(kept.ok());
    if (c.rewrittenAt != std::string::npos) {
      EXPECT_EQ(kept.reason, WriteFailure::Changed);
      EXPECT_EQ(kept.change, FileChange::Rewritten);
    } else {
      EXPECT_TRUE(kept.asideFailed);
      EXPECT_EQ(kept.reason, c.error == ENOSPC ? WriteFailure::DiskFull : WriteFailure::InputOutput);
    }
    r.nothingWritten(now);
  }
}

// The other version is kept only once the save goes through: a save that
// fails leaves no copy of it, whether the disk swaps names or not.
TEST(KeepBoth, NothingIsKeptAsideBeforeTheSaveGoesThrough) {
  for (const FailAt step : {FailAt::Write, FailAt::Sync, FailAt::Rename}) {
    for (const bool canSwap : {true, false}) {
      SCOPED_TRACE(std::to_string(int(step)) + (canSwap ? " swapped" : " copied"));
      Replaced r;
      if (canSwap) platform::testing::failSafeWritesAt(step, EIO);
      else platform::testing::failSafeWritesAt({step, FailAt::Unsupported}, EIO);
      EXPECT_FALSE(r.keepBoth().ok());
      r.nothingWritten(r.theirs);
    }
  }
}

// A save of the agreed file (Keep Both, or a plain save) during which
// another program's file comes in at the name at the last moment, after the
// last look: written in place, or put there anew.  What came in is `later`.
WriteResult saveWithLastMomentFile(Replaced& r, bool inPlace, bool keep, std::string& later) {
  later = r.theirs;
  later[7] = 'L';
  platform::testing::beforeRename([&, done = false](const std::string& target) mutable {
    if (std::exchange(done, true)) return;
    if (inPlace) {
      rewriteInPlace(target, later);
    } else {
      fs::remove(target);
      r.dir.write("Books.cx10", later);
    }
  });
  return keep ? r.keepBoth() : r.doc.save(r.name, "mine 2", {WriteOver::Kind::Agreed, r.asked.onDisk, {}});
}

// That file is swapped back: nothing of it is lost, nothing is written, and
// the user is asked about it.  Where the swap back fails (the disk failing
// between two renames), the save stands, and the other program's file is
// not left under the temporary's hidden name: it is kept whole beside the
// document, under a name the user sees, and the save says where.
TEST(LastMoment, AFileThatComesInAtTheLastMomentIsSwappedBackOrKeptInSight) {
  for (const bool swapBackFails : {false, true}) {
    for (const bool inPlace : {true, false}) {
      for (const bool keep : {true, false}) {
        SCOPED_TRACE(std::string(inPlace ? "in place" : "anew") + (keep ? ", Keep Both" : ", a save") +
                     (swapBackFails ? ", no swap back" : ""));
        Replaced r;
        if (swapBackFails) platform::testing::failSafeWritesAt(FailAt::SwapBack, EIO);
        std::string later;
        const WriteResult w = saveWithLastMomentFile(r, inPlace, keep, later);
        if (!swapBackFails) {
          EXPECT_EQ(w.reason, WriteFailure::Changed);
          r.nothingWritten(later);
          continue;
        }
        ASSERT_TRUE(w.ok());
        EXPECT_EQ(fakes::TempDir::read(r.name), "mine 2");
        EXPECT_EQ(platform::folderOf(w.othersKeptAs), r.dir.path().string());
        EXPECT_EQ(platform::fileNameOf(w.othersKeptAs).rfind("Books (other version ", 0), 0u) << w.othersKeptAs;
        EXPECT_TRUE(fakes::TempDir::read(w.othersKeptAs) == later);
        EXPECT_FALSE(w.keptAside);
        // Nothing else: no hidden temporary, no other version of the agreed file.
        EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), fs::directory_iterator()), 2);
      }
    }
  }
}

// A large sparse file keeps its holes: Keep Both writes nothing of them,
// whether it keeps the file by its name alone or copies it.
TEST(KeepBoth, ASparseFileIsNotMadeDense) {
  for (const bool canSwap : {true, false}) {
    SCOPED_TRACE(canSwap ? "swapped" : "copied");
    Replaced r;
    if (!canSwap) platform::testing::failSafeWritesAt(FailAt::Unsupported, ENOSYS);
    const int fd = ::open(r.name.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 26), 0);
    ASSERT_EQ(::pwrite(fd, "end", 3, (off_t(1) << 26) - 3), 3);
    ::close(fd);
    r.asked = r.doc.save(r.name, "mine 2");
    ASSERT_EQ(r.asked.reason, WriteFailure::Changed);
    ASSERT_TRUE(r.keepBoth().ok());
    struct stat st {};
    ASSERT_EQ(::stat(r.aside.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t(1) << 26);
    EXPECT_LT(st.st_blocks * 512, 2 << 20);
  }
}

// A backup written over another user's file (the user chose it and agreed
// to replace it) becomes the user's with the user's own permissions: the
// other user's 0666 is not kept on it.
TEST(SafeFile, AFileOfAnotherUsersTakesNotItsMode) {
  ASSERT_EQ(::geteuid(), 0u) << "another user's file is made with chown";
  fakes::TempDir dir;
  const std::string path = dir.write("backup.cx10", "theirs");
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const mode_t mask = ::umask(022);
  platform::testing::refuseOwnerChanges(true);
  const WriteResult w = platform::writeFile(path, "backup");
  platform::testing::refuseOwnerChanges(false);
  ::umask(mask);
  ASSERT_TRUE(w.ok());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}


// Every write of a save failing part-way, at any byte, as a disk that fills
// up or fails does (the document's new file, its safety copy where it is
// written in place, the document written in place): the save says so, and
// nothing is lost.  The file keeps its old bytes, or, left part-written in
// place, a whole copy of the new ones is kept for it.
TEST(PartWay, ASaveFailingAtAnyByteLosesNothing) {
  fakes::FakePlatform platform;
  fakes::TempDir userdata;
  platform.folders.data = userdata.file("vazoduzaz-ave");
  constexpr int64_t kSize = 1600000;
  std::string before(kSize, 'o'), after(kSize, 'n');
  for (int64_t i = 0; i < kSize; i += 4099) after[size_t(i)] = char('a' + i % 26);
  for (const bool inPlace : {false, true}) {
    for (const int error : {ENOSPC, EIO}) {
      for (const int64_t budget : {int64_t(0), int64_t(1), int64_t(4096), kSize / 2, kSize - 1, kSize + 300,
                                   2 * kSize - 1, 2 * kSize + 300}) {
        SCOPED_TRACE(std::string(inPlace ? "in place" : "new file") + ", error " + std::to_string(error) +
                     ", after " + std::to_string(budget) + " bytes");
        fakes::TempDir dir;
        const std::string name = dir.file("Books.cx10");
        platform::DocumentFile doc;
        ASSERT_TRUE(doc.save(name, before, {WriteOver::Kind::Anything, {}, {}}).ok());
        if (inPlace) {
          ASSERT_EQ(::link(name.c_str(), dir.file("Books (other name).cx10").c_str()), 0);
        }
        platform::testing::failWritesAfter(budget, error);
        const WriteResult w = doc.save(name, after);
        platform::testing::failWritesAfter(-1);
        if (w.ok()) {
          EXPECT_TRUE(fakes::TempDir::read(name) == after);
        } else if (w.torn) {
          EXPECT_TRUE(fakes::TempDir::read(w.keptCopy) == after) << "the whole copy kept for the torn file";
          EXPECT_TRUE(w.keptCopyHolds);
        } else {
          EXPECT_TRUE(fakes::TempDir::read(name) == before);
          EXPECT_NE(w.reason, WriteFailure::Other);
        }
        // A save that failed before its last step leaves nothing in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), inPlace ? 2 : 1);
        if (w.torn) platform::letTornFileGo(name);
        doc.close();
      }
    }
  }
}

}  // namespace
