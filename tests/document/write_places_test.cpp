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
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/file_messages.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/printing.h"
#include "platform/safe_file.h"
#include "platform/stopped_writes.h"
#include "support/fakes.h"
#include "support/other_process.h"
#include "support/other_users.h"
#include "support/replaced_document.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileChange;
using platform::WriteFailure;
using platform::WriteOver;
using platform::WriteResult;
using platform::testing::FailAt;

using fakes::becomeOfficeUser;
using fakes::kColleague;
using fakes::kNobody;
using fakes::kOffice;
using fakes::kOwner;

// A save of the document at `name` by a user who opens it (reads it, where
// it is there) and makes one change; a new document where none is.
WriteResult openAndSave(platform::DocumentFile& doc, const std::string& name, const std::string& bytes) {
  struct stat st {};
  const bool there = ::stat(name.c_str(), &st) == 0;
  if (there && !doc.known()) doc.read(name, platform::fileNow(name).now);
  return doc.save(name, bytes, there ? WriteOver{} : WriteOver{WriteOver::Kind::Anything, {}, {}});
}

// PutBack: a kept version put back where its document was, gone by then,
// by a copy of the program that has read nothing there.
enum class Write { Save, KeepBoth, SaveAgain, SaveAs, Backup, Print, PutBack };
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
  FolderNowOthersLink,    // the folder moved away, another user's link to his folder at its name
  FolderNowAnother,       // the folder moved away, another user's new folder at its name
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
    case Stands::FolderRepointed:
    case Stands::FolderNowOthersLink:
    case Stands::FolderNowAnother: {
      if (write == Write::PutBack) fs::remove(o.name);
      const std::string real = o.shared.path().string() + " (real)";
      fs::rename(o.shared.path(), real);
      if (stands == Stands::FolderNowAnother) {
        fs::create_directory(o.shared.path());
        EXPECT_EQ(::chown(o.shared.path().c_str(), kNobody, kNobody), 0);
        ::chmod(o.shared.path().c_str(), 0777);
      } else {
        fs::create_directory_symlink(o.theirs.path(), o.shared.path());
        if (stands == Stands::FolderNowOthersLink) {
          EXPECT_EQ(::lchown(o.shared.path().c_str(), kNobody, kNobody), 0);
        }
      }
      break;
    }
  }
  switch (write) {
    case Write::Save: return doc.save(opened, "version 2");
    case Write::KeepBoth:
    case Write::SaveAgain: {
      const WriteResult asked = doc.save(opened, "version 2");
      // Another folder at the folder's name is refused first: no question
      // about the file in it (Keep Both, Save Again) is ever asked.
      if (asked.reason == WriteFailure::FolderReplaced || asked.reason == WriteFailure::FolderNowLink) return asked;
      EXPECT_EQ(asked.reason, WriteFailure::Changed);
      EXPECT_EQ(asked.change, write == Write::SaveAgain ? FileChange::Gone : FileChange::Replaced);
      return doc.save(opened, "version 2",
                      {WriteOver::Kind::Agreed, asked.onDisk, write == Write::KeepBoth ? o.aside : std::string()});
    }
    case Write::SaveAs: return doc.save(o.name, "version 2", {WriteOver::Kind::Anything, {}, {}});
    case Write::PutBack: {
      platform::DocumentFile later;
      platform::KnownFile none;  // agreed: no file at the name
      return later.save(o.name, "version 2", {WriteOver::Kind::Agreed, none, {}});
    }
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
  VAZO_NEEDS_ANOTHER_USER("another user's links and files are made with lchown");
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
      // A folder on the way that has become another user's link is never
      // followed, whatever the write; another folder put at its name takes
      // no save of the document read from the one that stood there.
      {Write::Save, Stands::FolderNowOthersLink, WriteFailure::OthersLink, "", false},
      {Write::PutBack, Stands::FolderNowOthersLink, WriteFailure::OthersLink, "", false},
      {Write::Backup, Stands::FolderNowOthersLink, WriteFailure::OthersLink, "", false},
      {Write::Print, Stands::FolderNowOthersLink, WriteFailure::OthersLink, "", false},
      {Write::SaveAgain, Stands::FolderNowAnother, WriteFailure::FolderReplaced, "", false},
      {Write::KeepBoth, Stands::FolderNowAnother, WriteFailure::FolderReplaced, "", false},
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

// The refusals say whose link it is and where it leads, each with its own
// words: a later refusal of another link changes nothing of an earlier one's.
TEST(WritePlaces, ARefusedLinkIsNamedWithItsOwnerAndWhereItLeads) {
  VAZO_NEEDS_ANOTHER_USER("another user's links are made with lchown");
  Office o;
  Office::plantLink(o.name, o.notes, kNobody);
  const WriteResult w = platform::writeFile(o.name, "backup");
  EXPECT_EQ(w.reason, WriteFailure::OthersLink);
  const std::string later = o.own.file("later.cx10");
  Office::plantLink(later, o.nowhere, ::geteuid());
  EXPECT_EQ(platform::writeFile(later, "backup").link.leadsTo, o.nowhere);
  const std::string told = platform::describeWriteFailure(w);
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
struct Replaced : fakes::ReplacedDocument {
  Replaced() : ReplacedDocument(std::string(3 * (1 << 20) + 5, 't')) {}
  ~Replaced() {
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::whileCopying({});
    platform::testing::beforeRename({});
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

// The disks a save meets: what each refuses (the call itself fails, with
// the error such a disk gives, and all after it runs for real).
struct Disk {
  const char* what;
  std::vector<FailAt> refuses;
  int error;
};
const Disk kDisks[] = {
    {"a disk that swaps", {}, 0},
    {"no swap (a network share)", {FailAt::Swap}, EINVAL},
    {"no swap across (a stacked disk)", {FailAt::Swap}, EXDEV},
    {"no swap, no refusing a taken name (user-space)", {FailAt::Swap, FailAt::NoReplace}, ENOSYS},
    {"no swap, no hard links (exFAT, vfat)", {FailAt::Swap, FailAt::NoReplace, FailAt::HardLink}, EINVAL},
};
void onDisk(const Disk& disk) {
  if (!disk.refuses.empty()) platform::testing::failSafeWritesAt(disk.refuses, disk.error);
}

// Keep Both on every disk: the other version is kept whole beside the
// user's file, under the name the question promised.
TEST(KeepBoth, KeepsTheOtherVersionWholeBesideTheUsersFile) {
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(disk.what);
    Replaced r;
    onDisk(disk);
    const WriteResult kept = r.keepBoth();
    ASSERT_TRUE(kept.ok()) << platform::describeWriteFailure(kept.reason);
    EXPECT_TRUE(kept.keptAside);
    EXPECT_EQ(kept.keptAs, r.aside);
    EXPECT_EQ(fakes::TempDir::read(r.name), "mine 2");
    EXPECT_TRUE(fakes::TempDir::read(r.aside) == r.theirs);
    EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), fs::directory_iterator()), 2);
  }
}

// A copy made for the user (copyFileExclusively) that the disk takes only
// part of, at any piece (a short write, then the error, as writeAll meets
// it), or whose file is rewritten where it is still to be copied: it fails,
// and nothing is left at its name.  Rewritten where it was already copied,
// the copy holds the file agreed to.
TEST(KeepBoth, ACopyThatFailsOrIsNotTheFileAgreedToLeavesNothing) {
  constexpr int64_t kPiece = 1 << 20;
  const struct {
    const char* what;
    int64_t takes;  // bytes the disk takes before the error; -1: all
    int error;
    size_t rewrittenAt;  // npos: not rewritten while it is copied
    WriteFailure reason;
  } cases[] = {
      {"nothing taken", 0, EIO, std::string::npos, WriteFailure::InputOutput},
      {"short write of the first piece", kPiece / 2, EIO, std::string::npos, WriteFailure::InputOutput},
      {"disk full at a later piece", 2 * kPiece + 7, ENOSPC, std::string::npos, WriteFailure::DiskFull},
      {"input/output error in the last piece", 3 * kPiece + 1, EIO, std::string::npos, WriteFailure::InputOutput},
      {"rewritten while copied, in a piece still to copy", -1, 0, 2 << 20, WriteFailure::Changed},
      {"rewritten while copied, in a piece already copied", -1, 0, 5, WriteFailure::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::TempDir dir;
    std::string theirs(3 * kPiece + 5, 't');
    for (size_t i = 0; i < theirs.size(); i += 4099) theirs[i] = char('a' + i % 26);
    const std::string from = dir.write("Books.cx10", theirs);
    const std::string to = dir.file("Books (other version).cx10");
    const platform::KnownFile agreed = platform::fileNow(from).now;
    std::string now = theirs;
    if (c.rewrittenAt != std::string::npos) {
      now[c.rewrittenAt] = 'X';
      platform::testing::whileCopying([&, done = false](const std::string& at) mutable {
        if (!std::exchange(done, true)) rewriteInPlace(at, now);
      });
    }
    platform::testing::failWritesAfter(c.takes, c.error);
    const WriteResult kept = platform::copyFileExclusively(from, to, &agreed);
    platform::testing::failWritesAfter(-1);
    platform::testing::whileCopying({});
    EXPECT_EQ(kept.ok(), c.reason == WriteFailure::None);
    EXPECT_EQ(kept.reason, c.reason);
    if (kept.ok()) {
      EXPECT_TRUE(fakes::TempDir::read(to) == theirs);
    } else {
      EXPECT_FALSE(fs::exists(to));
    }
    EXPECT_TRUE(fakes::TempDir::read(from) == now);
  }
}

// The other version is kept only once the save goes through: a save that
// fails leaves nothing aside, on every disk.
TEST(KeepBoth, NothingIsKeptAsideBeforeTheSaveGoesThrough) {
  for (const FailAt step : {FailAt::Write, FailAt::Sync, FailAt::Rename}) {
    for (const Disk& disk : kDisks) {
      SCOPED_TRACE(std::to_string(int(step)) + ", " + disk.what);
      Replaced r;
      std::vector<FailAt> steps = disk.refuses;
      steps.push_back(step);
      platform::testing::failSafeWritesAt(steps, disk.refuses.empty() ? EIO : disk.error);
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
// between two renames), or the disk has no swap at all (the file seen is
// then moved or linked aside first), the save stands, and the other
// program's file is not left under a hidden name nor written over: it is
// kept whole beside the document, under a name the user sees, and the save
// says where.
TEST(LastMoment, AFileThatComesInAtTheLastMomentIsSwappedBackOrKeptInSight) {
  for (const Disk& disk : kDisks) {
    for (const bool swapBackFails : {false, true}) {
      for (const bool inPlace : {true, false}) {
        for (const bool keep : {true, false}) {
          const bool swaps = disk.refuses.empty();
          if (swapBackFails && !swaps) continue;
          SCOPED_TRACE(std::string(disk.what) + (inPlace ? ", in place" : ", anew") + (keep ? ", Keep Both" : ", a save") +
                       (swapBackFails ? ", no swap back" : ""));
          Replaced r;
          onDisk(disk);
          if (swapBackFails) platform::testing::failSafeWritesAt(FailAt::SwapBack, EIO);
          std::string later;
          const WriteResult w = saveWithLastMomentFile(r, inPlace, keep, later);
          if (swaps && !swapBackFails) {
            EXPECT_EQ(w.reason, WriteFailure::Changed);
            r.nothingWritten(later);
            continue;
          }
          ASSERT_TRUE(w.ok()) << platform::describeWriteFailure(w.reason);
          EXPECT_EQ(fakes::TempDir::read(r.name), "mine 2");
          EXPECT_EQ(platform::folderOf(w.othersKeptAs), r.dir.path().string());
          EXPECT_EQ(platform::fileNameOf(w.othersKeptAs).rfind("Books (other version", 0), 0u) << w.othersKeptAs;
          EXPECT_TRUE(fakes::TempDir::read(w.othersKeptAs) == later);
          EXPECT_FALSE(w.keptAside);
          // Nothing else: no hidden temporary, no other version of the agreed file.
          EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), fs::directory_iterator()), 2);
        }
      }
    }
  }
}

// A large sparse file keeps its holes and its bytes where they were: Keep
// Both writes nothing of them, on every disk, and neither does a copy.
TEST(KeepBoth, ASparseFileIsNotMadeDense) {
  auto sparse = [](const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(1) << 26), 0);
    ASSERT_EQ(::pwrite(fd, "middle", 6, off_t(3) << 23), 6);
    ASSERT_EQ(::pwrite(fd, "end", 3, (off_t(1) << 26) - 3), 3);
    ::close(fd);
  };
  auto sameAndSparse = [](const std::string& path, const std::string& original) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t(1) << 26);
    EXPECT_LT(st.st_blocks * 512, 4 << 20);
    EXPECT_TRUE(fakes::TempDir::read(path) == original);
  };
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(disk.what);
    Replaced r;
    onDisk(disk);
    sparse(r.name);
    const std::string original = fakes::TempDir::read(r.name);
    r.asked = r.doc.save(r.name, "mine 2");
    ASSERT_EQ(r.asked.reason, WriteFailure::Changed);
    ASSERT_TRUE(r.keepBoth().ok());
    sameAndSparse(r.aside, original);
    const std::string copy = r.dir.file("copy.cx10");
    ASSERT_TRUE(platform::copyFileExclusively(r.aside, copy).ok());
    sameAndSparse(copy, original);
  }
}

// A file written over by a colleague in a group folder stays shared,
// whichever file it is (a printout, an export, a backup, a month file, the
// preferences, the document): it keeps its group and mode, and the owner
// can go on writing it.  Two real users of one group, the colleague with
// umask 022.
TEST(Shared, EveryFileWrittenOverStaysShared) {
  VAZO_NEEDS_ANOTHER_USER("the two users are taken on with setuid");
  fakes::TempDir dir;
  ASSERT_EQ(::chown(dir.path().c_str(), 0, kOffice), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
  for (const bool document : {false, true}) {
    SCOPED_TRACE(document ? "the document" : "a printout");
    const std::string name = dir.file(document ? "Books 2021.cx10" : "out.pdf");
    auto writeAs = [&](uid_t uid, mode_t mask, const std::string& bytes) {
      fakes::OtherProcess user([&](fakes::OtherProcess&) {
        if (!becomeOfficeUser(uid)) return 10;
        ::umask(mask);
        platform::DocumentFile doc;
        return (document ? openAndSave(doc, name, bytes) : platform::writeFile(name, bytes)).ok() ? 0 : 20;
      });
      return user.finish();
    };
    ASSERT_EQ(writeAs(kOwner, 002, "the owner's"), 0);
    ASSERT_EQ(writeAs(kColleague, 022, "the colleague's"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kOffice);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    ASSERT_EQ(writeAs(kOwner, 022, "the owner's again"), 0) << "the owner writes it again";
    EXPECT_EQ(fakes::TempDir::read(name), "the owner's again");
  }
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

// Every way another version can stand at the open document's name, on every
// disk: the save asks and writes nothing; Keep Both puts the user's file at
// the name and keeps the other version beside it, byte for byte, as it was
// (a link kept as the link); no other file is written into, nor its mode or
// owner changed.
TEST(KeepBoth, EveryOtherVersionIsKeptWholeOnEveryDisk) {
  VAZO_NEEDS_ANOTHER_USER("another user's links and files are made with chown");
  enum class Other { RewrittenInPlace, RenamedIn, OthersLink, HardLinkToOthersFile, OthersReadOnlyFile, NewNameGiven };
  const struct {
    Other other;
    const char* what;
    FileChange change;
  } ways[] = {
      {Other::RewrittenInPlace, "rewritten in place", FileChange::Rewritten},
      {Other::RenamedIn, "a new file renamed in", FileChange::Replaced},
      {Other::OthersLink, "another user's link to the user's notes", FileChange::Replaced},
      {Other::HardLinkToOthersFile, "a hard link to another user's 0666 file", FileChange::Replaced},
      {Other::OthersReadOnlyFile, "another user's read-only file", FileChange::Replaced},
      {Other::NewNameGiven, "the document given another name elsewhere", FileChange::Replaced},
  };
  for (const Disk& disk : kDisks) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(disk.what) + ", " + way.what);
      Office o;
      platform::DocumentFile doc;
      ASSERT_TRUE(doc.save(o.name, "mine 1", {WriteOver::Kind::Anything, {}, {}}).ok());
      const std::string elsewhere = o.theirs.file("their name.cx10");
      std::string other = "their version, longer than mine";
      switch (way.other) {
        case Other::RewrittenInPlace: rewriteInPlace(o.name, other); break;
        case Other::RenamedIn:
          o.shared.write("incoming", other);
          fs::rename(o.shared.file("incoming"), o.name);
          break;
        case Other::OthersLink: Office::plantLink(o.name, o.notes, kNobody); other = "the user's notes"; break;
        case Other::HardLinkToOthersFile:
          fs::remove(o.name);
          ASSERT_EQ(::link(o.their.c_str(), o.name.c_str()), 0);
          other = "their books";
          break;
        case Other::OthersReadOnlyFile:
          fs::remove(o.name);
          o.shared.write("Books 2021.cx10", other);
          ASSERT_EQ(::chown(o.name.c_str(), kNobody, kNobody), 0);
          ASSERT_EQ(::chmod(o.name.c_str(), 0444), 0);
          break;
        case Other::NewNameGiven:
          ASSERT_EQ(::link(o.name.c_str(), elsewhere.c_str()), 0);
          other = "mine 1";
          break;
      }
      onDisk(disk);
      const WriteResult asked = doc.save(o.name, "mine 2");
      ASSERT_FALSE(asked.ok());
      EXPECT_EQ(asked.reason, WriteFailure::Changed);
      EXPECT_EQ(asked.change, way.change);
      EXPECT_EQ(fakes::TempDir::read(o.name), other) << "the save wrote nothing";
      const WriteResult kept = doc.save(o.name, "mine 2", {WriteOver::Kind::Agreed, asked.onDisk, o.aside});
      platform::testing::failSafeWritesAt(FailAt::None);
      ASSERT_TRUE(kept.ok()) << platform::describeWriteFailure(kept.reason);
      EXPECT_FALSE(kept.inPlace);
      EXPECT_TRUE(kept.keptAside);
      EXPECT_EQ(kept.keptAs, o.aside);
      EXPECT_TRUE(kept.othersKeptAs.empty());
      // The user's file at the name, the user's own; the other version beside.
      struct stat mine {};
      ASSERT_EQ(::lstat(o.name.c_str(), &mine), 0);
      EXPECT_TRUE(S_ISREG(mine.st_mode));
      EXPECT_EQ(mine.st_uid, ::geteuid());
      EXPECT_EQ(mine.st_nlink, 1u);
      EXPECT_EQ(fakes::TempDir::read(o.name), "mine 2");
      EXPECT_EQ(fakes::TempDir::read(o.aside), other);
      EXPECT_EQ(fs::is_symlink(o.aside), way.other == Other::OthersLink);
      // Nothing else written into: the notes, their file, its mode and owner.
      EXPECT_EQ(fakes::TempDir::read(o.notes), "the user's notes");
      EXPECT_EQ(fakes::TempDir::read(o.their), "their books");
      struct stat st {};
      ASSERT_EQ(::stat(o.their.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0666u);
      EXPECT_EQ(st.st_uid, kNobody);
      if (way.other == Other::NewNameGiven) {
        EXPECT_EQ(fakes::TempDir::read(elsewhere), "mine 1");
      }
      // Only the two files in the shared folder.
      EXPECT_EQ(std::distance(fs::directory_iterator(o.shared.path()), fs::directory_iterator()), 2);
      doc.close();
    }
  }
}

// Links planted at the names the other version would take: Keep Both takes
// the next free one, and says which; the links stay as they were.
TEST(KeepBoth, NamesTakenByLinksArePassedOver) {
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(disk.what);
    Replaced r;
    const std::string notes = r.dir.write("notes.txt", "notes");
    ASSERT_EQ(::symlink(notes.c_str(), r.aside.c_str()), 0);
    const std::string next = platform::otherVersionName(r.name);
    ASSERT_EQ(::symlink(notes.c_str(), next.c_str()), 0);
    onDisk(disk);
    const WriteResult kept = r.keepBoth();
    ASSERT_TRUE(kept.ok()) << platform::describeWriteFailure(kept.reason);
    EXPECT_NE(kept.keptAs, r.aside);
    EXPECT_NE(kept.keptAs, next);
    EXPECT_TRUE(fakes::TempDir::read(kept.keptAs) == r.theirs);
    EXPECT_FALSE(fs::is_symlink(kept.keptAs));
    EXPECT_TRUE(fs::is_symlink(r.aside) && fs::is_symlink(next));
    EXPECT_EQ(fakes::TempDir::read(notes), "notes");
    EXPECT_EQ(fakes::TempDir::read(r.name), "mine 2");
  }
}

// Save Again after the document was found gone: a file that comes to its name
// at the last moment is not renamed over, on every disk (where the rename
// cannot refuse a taken name, the name is looked at first).
TEST(LastMoment, SaveAgainTakesTheNameOnlyWhileItIsFree) {
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(disk.what);
    fakes::TempDir dir;
    const std::string name = dir.file("Books.cx10");
    platform::DocumentFile doc;
    ASSERT_TRUE(doc.save(name, "mine 1", {WriteOver::Kind::Anything, {}, {}}).ok());
    fs::remove(name);
    const WriteResult asked = doc.save(name, "mine 2");
    ASSERT_EQ(asked.change, FileChange::Gone);
    onDisk(disk);
    platform::testing::beforeRename([&](const std::string&) { dir.write("Books.cx10", "came back"); });
    const WriteResult again = doc.save(name, "mine 2", {WriteOver::Kind::Agreed, asked.onDisk, {}});
    platform::testing::beforeRename({});
    platform::testing::failSafeWritesAt(FailAt::None);
    EXPECT_EQ(again.reason, WriteFailure::Changed);
    EXPECT_EQ(again.change, FileChange::Replaced);
    EXPECT_EQ(fakes::TempDir::read(name), "came back");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    doc.close();
  }
}

// Only the user's own document, as last read or written, with the names it
// had then, is written in place; any other file with several names, or
// another user's, is replaced beside it and keeps its bytes under its other
// names.
TEST(InPlace, OnlyTheUsersOwnDocumentAsKnownIsWrittenInPlace) {
  VAZO_NEEDS_ANOTHER_USER("another user's file is made with chown");
  const struct {
    const char* what;
    bool othersFile;      // the file read is another user's
    bool linkedWhenRead;  // it had a second name when it was read
    bool inPlace;
  } cases[] = {
      {"the user's own, linked when read", false, true, true},
      {"the user's own, single", false, false, false},
      {"another user's, linked when read", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::TempDir dir, theirs;
    const std::string name = dir.write("Books.cx10", "before");
    const std::string second = theirs.file("second name.cx10");
    if (c.linkedWhenRead) {
      ASSERT_EQ(::link(name.c_str(), second.c_str()), 0);
    }
    if (c.othersFile) {
      ASSERT_EQ(::chown(name.c_str(), kNobody, kNobody), 0);
    }
    platform::DocumentFile doc;
    doc.read(name, platform::fileNow(name).now);
    const WriteResult w = doc.save(name, "after");
    ASSERT_TRUE(w.ok()) << platform::describeWriteFailure(w.reason);
    EXPECT_EQ(w.inPlace, c.inPlace);
    EXPECT_EQ(fakes::TempDir::read(name), "after");
    if (c.linkedWhenRead) {
      EXPECT_EQ(fakes::TempDir::read(second), c.inPlace ? "after" : "before");
    }
    doc.close();
  }
}

// An access list's entry as the disk keeps it: its kind (1 the owner, 2 a
// named user, 4 the owning group, 8 a named group, 16 the mask, 32 the
// others), its rights and whose (for a named user or group).
constexpr const char* kAccess = "system.posix_acl_access";
struct AclEntry {
  uint16_t tag, perm;
  uint32_t id;
};
constexpr uint32_t kNoId = ~0u;
// Gives `path` the access list `entries`: false where the disk keeps none.
bool setAccessList(const std::string& path, const AclEntry (&entries)[5]) {
  struct {
    uint32_t version = 2;
    AclEntry entries[5];
  } list;
  std::copy(std::begin(entries), std::end(entries), list.entries);
  return ::setxattr(path.c_str(), kAccess, &list, sizeof list, 0) == 0;
}

// A file with an access list (here a named group's entry, beyond the
// mode's three) written over, by a plain write or a save of the document:
// the new file keeps the list, so that the group it names keeps what it
// was given.
TEST(Shared, AnAccessListIsKept) {
  const AclEntry list[5] = {{1, 6, kNoId}, {4, 4, kNoId}, {8, 6, kOffice}, {16, 6, kNoId}, {32, 0, kNoId}};
  auto listOf = [&](const std::string& path) {
    std::string bytes(256, '\0');
    const ssize_t n = ::getxattr(path.c_str(), kAccess, bytes.data(), bytes.size());
    bytes.resize(n > 0 ? size_t(n) : 0);
    return bytes;
  };
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "a save of the document" : "a plain write");
    fakes::TempDir dir;
    const std::string name = dir.write("Books 2021.cx10", "old");
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    if (!setAccessList(name, list)) GTEST_SKIP() << "this disk keeps no access lists";
    const std::string before = listOf(name);
    platform::DocumentFile doc;
    if (save) doc.read(name, platform::fileNow(name).now);
    const WriteResult r = save ? doc.save(name, "new") : platform::writeFile(name, "new");
    ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
    EXPECT_EQ(fakes::TempDir::read(name), "new");
    EXPECT_EQ(listOf(name), before);
    doc.close();
  }
}

// One document in a group folder, saved in turn by two users of the group
// with umasks 002 and 022: each save keeps the group and what the owner
// could do, so both can go on saving.
// One save of the document at `name` by the office user `uid` with the
// umask `mask`: 0 when it went through.
int saveAsUser(const std::string& name, uid_t uid, mode_t mask, const std::string& bytes) {
  fakes::OtherProcess user([&](fakes::OtherProcess&) {
    if (!becomeOfficeUser(uid)) return 10;
    ::umask(mask);
    platform::DocumentFile doc;
    const WriteResult w = openAndSave(doc, name, bytes);
    return w.ok() ? 0 : 20 + int(w.reason);
  });
  return user.finish();
}

// An office folder both users may write in.
void makeOfficeFolder(const fakes::TempDir& dir) {
  ASSERT_EQ(::chown(dir.path().c_str(), 0, kOffice), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
}

// The owner's document, readable only by the group (0640), that an access
// list lets the colleague write: once the colleague's save has made it
// hers, the owner, now one of the group, can still save it.
TEST(Shared, AColleagueLetInByAnAccessListLeavesTheOwnerHerRights) {
  VAZO_NEEDS_ANOTHER_USER("the two users are taken on with setuid");
  fakes::TempDir dir;
  makeOfficeFolder(dir);
  const std::string name = dir.file("Books 2021.cx10");
  ASSERT_EQ(saveAsUser(name, kOwner, 027, "by the owner"), 0);
  if (!setAccessList(name, {{1, 6, kNoId}, {2, 6, kColleague}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 0, kNoId}}))
    GTEST_SKIP() << "this disk keeps no access lists";
  ASSERT_EQ(saveAsUser(name, kColleague, 022, "by the colleague"), 0);
  EXPECT_EQ(saveAsUser(name, kOwner, 027, "by the owner again"), 0) << "the owner keeps what she could do";
  EXPECT_EQ(fakes::TempDir::read(name), "by the owner again");
}

TEST(Shared, TwoUsersOfOneGroupCanBothGoOnSaving) {
  VAZO_NEEDS_ANOTHER_USER("the two users are taken on with setuid");
  fakes::TempDir dir;
  makeOfficeFolder(dir);
  const std::string name = dir.file("Books 2021.cx10");
  auto saveAs = [&](uid_t uid, mode_t mask, const std::string& bytes) { return saveAsUser(name, uid, mask, bytes); };
  // The owner shares it: made with umask 002.
  ASSERT_EQ(saveAs(kOwner, 002, "by the owner"), 0);
  {
    const struct {
      uid_t uid;
      mode_t mask;
    } turns[] = {{kColleague, 022}, {kOwner, 022}, {kColleague, 002}, {kOwner, 002}, {kColleague, 022}};
    for (const auto& turn : turns) {
      SCOPED_TRACE("saved by " + std::to_string(turn.uid) + " with umask " + std::to_string(turn.mask));
      ASSERT_EQ(saveAs(turn.uid, turn.mask, "by " + std::to_string(turn.uid)), 0);
      EXPECT_EQ(fakes::TempDir::read(name), "by " + std::to_string(turn.uid));
      struct stat st {};
      ASSERT_EQ(::stat(name.c_str(), &st), 0);
      EXPECT_EQ(st.st_gid, kOffice);
      EXPECT_EQ(st.st_mode & 0060, 0060u) << "the group reads and writes it";
    }
  }
}

}  // namespace

namespace {

// Every write against what another user can do at the moment it puts its
// new file at the name, each made to happen at that call: a file of his
// renamed over the write's temporary (before the step, and at the step
// itself), a file renamed in at the name at the last step, a sticky folder
// that lets only a file's owner replace it.  Afterwards the name holds the
// user's new file or what it held, the other user's file is kept whole and
// in sight, never as the document, nothing of the write's own is left at any
// name, and the user is told.
enum class Act { OverTemporary, OverTemporaryAtTheStep, RenamedInAtTheStep, OwnersOnlyFolder };
enum class Kind { Save, KeepBoth, SaveAs, SaveAgain, Plain };

const char* nameOf(Kind k) {
  const char* names[] = {"save", "Keep Both", "Save As", "Save Again", "a plain write (backup, export, month file, preferences)"};
  return names[int(k)];
}
const char* nameOf(Act a) {
  const char* names[] = {"his file renamed over the temporary", "his file renamed over it at the step",
                         "a file renamed in at the last step", "a sticky folder"};
  return names[int(a)];
}

struct AtTheCall {
  fakes::TempDir dir;
  std::string name = dir.file("Books 2021.cx10");
  std::string aside = dir.file("Books 2021 (other version).cx10");
  Kind kind;
  std::string before;  // what the name holds as the write begins ("": nothing)
  std::string temp;    // the write's temporary
  platform::DocumentFile doc;
  WriteResult asked;

  AtTheCall(Kind k, bool othersFile) : kind(k) {
    platform::testing::watchTemporaries([this](const std::string& t) { temp = t; });
    if (k == Kind::SaveAs || k == Kind::Plain) {
      before = "old";
      dir.write("Books 2021.cx10", before);
      giveAway(othersFile);
      return;
    }
    EXPECT_TRUE(doc.save(name, "mine 1", {WriteOver::Kind::Anything, {}, {}}).ok());
    before = "mine 1";
    if (k == Kind::Save) {
      giveAway(othersFile);
      doc.read(name, platform::fileNow(name).now);
      return;
    }
    fs::remove(name);
    before.clear();
    if (k == Kind::KeepBoth) {
      before = "theirs";
      dir.write("Books 2021.cx10", before);
      giveAway(othersFile);
    }
    asked = doc.save(name, "mine 2");
    EXPECT_EQ(asked.reason, WriteFailure::Changed);
  }
  ~AtTheCall() {
    platform::testing::watchTemporaries({});
    platform::testing::beforeRename({});
    platform::testing::justBeforeTheStep({});
    platform::testing::failSafeWritesAt(FailAt::None);
    doc.close();
    ::chmod(dir.path().c_str(), 0700);
  }
  AtTheCall(const AtTheCall&) = delete;
  AtTheCall& operator=(const AtTheCall&) = delete;

  void giveAway(bool othersFile) const {
    if (!othersFile) return;
    EXPECT_EQ(::chown(name.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(::chmod(name.c_str(), 0664), 0);
  }
  WriteResult write() {
    switch (kind) {
      case Kind::Save: return doc.save(name, "mine 2");
      case Kind::KeepBoth: return doc.save(name, "mine 2", {WriteOver::Kind::Agreed, asked.onDisk, aside});
      case Kind::SaveAgain: return doc.save(name, "mine 2", {WriteOver::Kind::Agreed, asked.onDisk, {}});
      case Kind::SaveAs: return doc.save(name, "mine 2", {WriteOver::Kind::Anything, {}, {}});
      case Kind::Plain: return platform::writeFile(name, "mine 2");
    }
    return {};
  }
  // Another user's file, renamed over the temporary / in at the name.
  void renameHisOver(const std::string& at, const std::string& bytes) const {
    const std::string his = dir.write("his", bytes);
    ASSERT_EQ(::chown(his.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::rename(his.c_str(), at.c_str()), 0);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir.path())) out.push_back(entry.path().filename().string());
    return out;
  }
};

uid_t ownerOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_uid : uid_t(-1);
}

TEST(AtTheCall, EveryWriteEndsInTheFileItWroteOrSaysItDidNot) {
  VAZO_NEEDS_ANOTHER_USER("the other user's files are made with chown");
  const Kind kinds[] = {Kind::Save, Kind::KeepBoth, Kind::SaveAs, Kind::SaveAgain, Kind::Plain};
  const Act acts[] = {Act::OverTemporary, Act::OverTemporaryAtTheStep, Act::RenamedInAtTheStep, Act::OwnersOnlyFolder};
  for (const Disk& disk : kDisks) {
    const bool swaps = disk.refuses.empty();
    for (const Kind kind : kinds) {
      for (const Act act : acts) {
        const bool chosen = kind == Kind::SaveAs || kind == Kind::Plain;
        // A name the user chose is written over whatever comes to it where
        // the disk swaps; the sticky folder's refusal is made by a seam at
        // the swap (root is never refused).
        if (act == Act::RenamedInAtTheStep && chosen && swaps) continue;
        if (act == Act::OwnersOnlyFolder && (!swaps || kind == Kind::SaveAgain)) continue;
        SCOPED_TRACE(std::string(disk.what) + ", " + nameOf(kind) + ", " + nameOf(act));
        AtTheCall c(kind, act == Act::OwnersOnlyFolder);
        onDisk(disk);
        // The step's call, and on a disk with no swap, where the file at the
        // name goes aside first, the last step's.
        int steps = 0;
        const bool aside = !swaps && !c.before.empty();
        const int at = aside && act != Act::OverTemporary ? 2 : 1;
        switch (act) {
          case Act::OverTemporary:
            platform::testing::beforeRename([&](const std::string&) { c.renameHisOver(c.temp, "his books"); });
            break;
          case Act::OverTemporaryAtTheStep:
          case Act::RenamedInAtTheStep:
            platform::testing::justBeforeTheStep([&](const std::string& temp) {
              if (++steps == at) c.renameHisOver(act == Act::RenamedInAtTheStep ? c.name : temp, "his books");
            });
            break;
          case Act::OwnersOnlyFolder:
            ASSERT_EQ(::chown(c.dir.path().c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chmod(c.dir.path().c_str(), 01777), 0);
            platform::testing::failSafeWritesAt(FailAt::Swap, EPERM);
            break;
        }
        const WriteResult r = c.write();
        platform::testing::failSafeWritesAt(FailAt::None);
        const std::string told = platform::describeWriteFailure(r);
        ASSERT_FALSE(r.ok()) << "never reported done";
        // Nothing of the write's own is left, at a hidden name or any other.
        for (const std::string& n : c.names()) EXPECT_NE(n[0], '.') << n;
        EXPECT_TRUE(r.link.leftBehind.empty()) << told;
        switch (act) {
          case Act::OverTemporary:
          case Act::OverTemporaryAtTheStep:
            EXPECT_EQ(r.reason, WriteFailure::TemporaryTaken) << told;
            // His file whole, his, in sight; the name as it was.
            EXPECT_EQ(fakes::TempDir::read(r.link.keptAs), "his books");
            EXPECT_EQ(ownerOf(r.link.keptAs), kNobody);
            EXPECT_EQ(platform::folderOf(r.link.keptAs), c.dir.path().string());
            EXPECT_NE(told.find("the user nobody's"), std::string::npos) << told;
            EXPECT_NE(told.find(r.link.keptAs), std::string::npos) << told;
            EXPECT_TRUE(r.link.previousAs.empty()) << r.link.previousAs;
            if (!c.before.empty()) {
              EXPECT_EQ(fakes::TempDir::read(c.name), c.before);
            } else {
              EXPECT_FALSE(fs::exists(c.name));
            }
            EXPECT_EQ(c.names().size(), c.before.empty() ? 1u : 2u);
            break;
          case Act::RenamedInAtTheStep: {
            // Asked about (a name the user chose: told taken), nothing
            // lost: his file at the name; where the file seen had gone
            // aside first, it is beside it, in sight.
            EXPECT_EQ(r.reason, chosen ? WriteFailure::NameTaken : WriteFailure::Changed) << told;
            EXPECT_EQ(fakes::TempDir::read(c.name), "his books");
            const bool wentAside = !swaps && !c.before.empty();
            if (wentAside) {
              ASSERT_FALSE(r.link.previousAs.empty());
              EXPECT_EQ(fakes::TempDir::read(r.link.previousAs), c.before);
            }
            EXPECT_EQ(c.names().size(), wentAside ? 2u : 1u);
            break;
          }
          case Act::OwnersOnlyFolder:
            EXPECT_EQ(r.reason, WriteFailure::OwnersOnlyFolder) << told;
            EXPECT_NE(told.find("\"" + c.dir.path().string() + "\" lets only a file's owner replace it"),
                      std::string::npos)
                << told;
            EXPECT_NE(told.find("the user nobody's"), std::string::npos) << told;
            EXPECT_EQ(fakes::TempDir::read(c.name), c.before);
            EXPECT_EQ(ownerOf(c.name), kNobody);
            EXPECT_EQ(fs::hard_link_count(c.name), 1u);
            EXPECT_EQ(c.names().size(), 1u);
            break;
        }
      }
    }
  }
}

// On a disk without the swap, at the last step, the file seen already aside:
// another program moves the temporary away, or renames his file over it
// and the disk refuses a link to another user's file; or the disk tells the
// file aside anew (vfat gives it its coarser time once it looks again, a
// user-space disk a new number).  A temporary taken is told as taken, never
// as an immutable file or a missing folder, and the file seen goes back to
// the name; the file aside told anew is still the file seen and the save
// goes through, while one rewritten meanwhile is kept in sight.
TEST(AtTheLastStep, ATakenTemporaryIsToldSoAndAFileToldAnewIsStillTheFileSeen) {
  enum class Last { TemporaryMoved, HisOverTemporary, CoarserTime, NewNumber, Rewritten };
  const char* const names[] = {"the temporary moved away", "his file over the temporary", "a coarser time",
                               "a new number", "rewritten"};
  const auto hasStep = [](const Disk& d, FailAt step) {
    return std::find(d.refuses.begin(), d.refuses.end(), step) != d.refuses.end();
  };
  bool passedby = false;
  for (const Disk& disk : kDisks) {
    if (disk.refuses.empty()) continue;
    for (const Last last : {Last::TemporaryMoved, Last::HisOverTemporary, Last::CoarserTime, Last::NewNumber,
                            Last::Rewritten}) {
      // A refused link meets only the disks whose last step is a link.
      if (last == Last::HisOverTemporary && (hasStep(disk, FailAt::HardLink) || hasStep(disk, FailAt::NoReplace)))
        continue;
      if (last == Last::HisOverTemporary && !fakes::othersCanBeMade()) {
        passedby = true;
        continue;
      }
      SCOPED_TRACE(std::string(disk.what) + ", " + names[int(last)]);
      AtTheCall c(Kind::Save, false);
      onDisk(disk);
      const auto asideNow = [&] {
        for (const std::string& n : c.names())
          if (n.find("(other version") != std::string::npos) return c.dir.file(n);
        return std::string();
      };
      int steps = 0;
      platform::testing::justBeforeTheStep([&](const std::string& temp) {
        if (++steps != 2) return;
        const std::string aside = asideNow();
        ASSERT_FALSE(aside.empty());
        struct stat st {};
        ASSERT_EQ(::stat(aside.c_str(), &st), 0);
        switch (last) {
          case Last::TemporaryMoved: ASSERT_EQ(::rename(temp.c_str(), c.dir.file("moved").c_str()), 0); break;
          case Last::HisOverTemporary: {
            c.renameHisOver(temp, "his books");
            std::vector<FailAt> refuses = disk.refuses;
            refuses.push_back(FailAt::HardLink);
            platform::testing::failSafeWritesAt(refuses, EPERM);  // protected_hardlinks
            break;
          }
          case Last::CoarserTime: {
            const struct timespec times[2] = {{st.st_atim.tv_sec & ~time_t(1), 0}, {st.st_mtim.tv_sec & ~time_t(1), 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, aside.c_str(), times, 0), 0);
            break;
          }
          case Last::NewNumber:
          case Last::Rewritten: {
            const std::string copy = c.dir.write("copy", last == Last::Rewritten ? "mine 9" : fakes::TempDir::read(aside));
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
            ASSERT_EQ(::rename(copy.c_str(), aside.c_str()), 0);
            break;
          }
        }
      });
      const WriteResult r = c.write();
      const std::string told = platform::describeWriteFailure(r);
      switch (last) {
        case Last::TemporaryMoved:
        case Last::HisOverTemporary:
          ASSERT_FALSE(r.ok());
          EXPECT_EQ(r.reason, WriteFailure::TemporaryTaken) << told;
          EXPECT_EQ(fakes::TempDir::read(c.name), c.before);
          EXPECT_TRUE(r.link.previousAs.empty()) << r.link.previousAs;
          if (last == Last::HisOverTemporary) {
            EXPECT_EQ(fakes::TempDir::read(r.link.keptAs), "his books");
            EXPECT_NE(told.find(r.link.keptAs), std::string::npos) << told;
          }
          EXPECT_EQ(asideNow(), last == Last::HisOverTemporary ? r.link.keptAs : "") << "the file seen is back";
          break;
        case Last::CoarserTime:
        case Last::NewNumber:
          ASSERT_TRUE(r.ok()) << told;
          EXPECT_TRUE(r.othersKeptAs.empty()) << r.othersKeptAs;
          EXPECT_EQ(fakes::TempDir::read(c.name), "mine 2");
          EXPECT_EQ(c.names().size(), 1u);
          break;
        case Last::Rewritten:
          ASSERT_TRUE(r.ok()) << told;
          ASSERT_FALSE(r.othersKeptAs.empty());
          EXPECT_EQ(fakes::TempDir::read(r.othersKeptAs), "mine 9");
          break;
      }
    }
  }
  if (passedby) {
    VAZO_NEEDS_ANOTHER_USER("his file is made another user's with chown");
  }
}

}  // namespace

namespace {

// On a disk that swaps, the file that stood at the name is under the
// temporary's name for a moment after the swap: another user's file renamed
// over it there loses nothing of the user's.  A save that does not stand
// (the file seen was expected there) keeps that file's bytes beside the
// document and says where; one that stands (a name chosen, over whatever is
// there) keeps his file whole, in sight.
TEST(AtTheCall, AFileRenamedOverTheOneSwappedOutLosesNothing) {
  VAZO_NEEDS_ANOTHER_USER("the other user's files are made with chown");
  for (const Kind kind : {Kind::Save, Kind::KeepBoth, Kind::SaveAs, Kind::Plain}) {
    SCOPED_TRACE(nameOf(kind));
    AtTheCall c(kind, false);
    platform::testing::justAfterTheStep([&](const std::string& temp) { c.renameHisOver(temp, "his books"); });
    const WriteResult r = c.write();
    platform::testing::justAfterTheStep({});
    const std::string told = platform::describeWriteFailure(r);
    if (kind == Kind::SaveAs || kind == Kind::Plain) {
      ASSERT_TRUE(r.ok()) << told;
      EXPECT_EQ(fakes::TempDir::read(c.name), "mine 2");
      EXPECT_EQ(fakes::TempDir::read(r.othersKeptAs), "his books");
    } else {
      EXPECT_EQ(r.reason, WriteFailure::Changed) << told;
      EXPECT_EQ(fakes::TempDir::read(c.name), "his books");
      ASSERT_FALSE(r.link.previousAs.empty());
      EXPECT_EQ(fakes::TempDir::read(r.link.previousAs), c.before);
      EXPECT_NE(told.find(r.link.previousAs), std::string::npos) << told;
    }
    for (const std::string& n : c.names()) EXPECT_NE(n[0], '.') << n;
  }
}

// A save refused at its last look (another program rewrote the document
// while it synced), where another user has also renamed a file of his over
// its temporary: his file is never removed as the save's own.
TEST(AtTheCall, ARefusedSaveRemovesNoOtherUsersFile) {
  VAZO_NEEDS_ANOTHER_USER("the other user's files are made with chown");
  AtTheCall c(Kind::Save, false);
  platform::testing::whileSyncing([&](const std::string& temp) {
    c.renameHisOver(temp, "his books");
    c.dir.write("Books 2021.cx10", "another program's");
  });
  const WriteResult r = c.write();
  platform::testing::whileSyncing({});
  EXPECT_EQ(r.reason, WriteFailure::Changed) << platform::describeWriteFailure(r);
  EXPECT_EQ(fakes::TempDir::read(c.temp), "his books");
  EXPECT_EQ(fakes::TempDir::read(c.name), "another program's");
}

// The swap refused by the folder or the file (EPERM, EACCES: a sticky
// folder, an immutable file; EBUSY: a file in use) is told in those terms,
// never taken for a disk without the swap: nothing is moved aside or given
// a second name, and the file stays as it was.
TEST(AtTheCall, ARefusedSwapIsNeverTakenForADiskWithoutIt) {
  const struct {
    int error;
    WriteFailure told;
  } cases[] = {{EPERM, WriteFailure::ReplaceRefused}, {EACCES, WriteFailure::ReplaceRefused}, {EBUSY, WriteFailure::InUse}};
  for (const auto& c : cases) {
    for (const Kind kind : {Kind::Save, Kind::Plain}) {
      SCOPED_TRACE(std::string(nameOf(kind)) + ", error " + std::to_string(c.error));
      AtTheCall at(kind, false);
      platform::testing::failSafeWritesAt(FailAt::Swap, c.error);
      const WriteResult r = at.write();
      platform::testing::failSafeWritesAt(FailAt::None);
      EXPECT_EQ(r.reason, c.told) << platform::describeWriteFailure(r);
      EXPECT_EQ(fakes::TempDir::read(at.name), at.before);
      EXPECT_EQ(fs::hard_link_count(at.name), 1u);
      EXPECT_EQ(at.names().size(), 1u);
    }
  }
}

// Two real users of one group: the owner's 0664 document in a sticky 1777
// folder, which lets only a file's owner replace it.  The colleague may
// write the file, so each of her saves writes it in place, a whole copy kept
// in her data folder first and let go once the file is whole, on every disk;
// the file stays the owner's, shared as it was, with nothing left beside it,
// and the owner's saves go on the safe way.
TEST(Shared, AColleagueSavesInPlaceInAStickyFolderAndLeavesNothing) {
  VAZO_NEEDS_ANOTHER_USER("the two users are taken on with setuid");
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(disk.what);
    fakes::TempDir dir, hers;
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    ASSERT_EQ(::chown(hers.path().c_str(), kColleague, kOffice), 0);
    const std::string name = dir.file("Books 2021.cx10");
    const std::string copies = hers.file("vazoduzaz-ave");
    // `saves` saves by `uid`, each of a new entry: 0 when all went through
    // (the colleague's in place, for the folder's sake), else 100 + the
    // reason the first refusal gave, 99 when one went another way.
    auto saveAs = [&](uid_t uid, int saves) {
      fakes::OtherProcess user([&](fakes::OtherProcess&) {
        fakes::FakePlatform platform;
        platform.folders.data = copies;
        if (!becomeOfficeUser(uid)) return 10;
        ::umask(002);
        onDisk(disk);
        platform::DocumentFile doc;
        for (int n = 0; n < saves; ++n) {
          const WriteResult w = openAndSave(doc, name, "entry " + std::to_string(n));
          if (!w.ok()) return 100 + int(w.reason);
          const bool inPlace = uid == kColleague;
          if (w.inPlace != inPlace || (inPlace && w.whyInPlace != WriteFailure::OwnersOnlyFolder)) return 99;
        }
        return 0;
      });
      return user.finish();
    };
    const auto leftInFolder = [&] { return std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()); };
    ASSERT_EQ(saveAs(kOwner, 1), 0);
    ASSERT_EQ(saveAs(kColleague, 3), 0);
    EXPECT_EQ(fakes::TempDir::read(name), "entry 2");
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner);
    EXPECT_EQ(st.st_gid, kOffice);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(leftInFolder(), 1);
    EXPECT_TRUE(fs::is_empty(copies + "/unfinished-saves")) << "each whole copy went once its save was done";
    // The owner's next saves go the safe way, as before.
    ASSERT_EQ(saveAs(kOwner, 2), 0);
    EXPECT_EQ(fakes::TempDir::read(name), "entry 1");
    EXPECT_EQ(fs::hard_link_count(name), 1u);
    EXPECT_EQ(leftInFolder(), 1);
  }
}

// A file another program puts at the name in Keep Both's last moment that is
// no file (a link, a pipe, a folder), where it cannot be swapped back: kept
// as it was, under a name that tells what it is and is no document's, and
// told as what it is.  And a file gone at that moment is asked about, not
// told as a folder that does not exist.
TEST(LastMoment, WhatComesInIsNamedForWhatItIs) {
  const struct {
    const char* what;
    const char* kind;
    const char* words;
  } things[] = {{"a link", "link", "a symbolic link"}, {"a pipe", "pipe", "a pipe"}, {"a folder", "folder", "a folder"}};
  for (const Disk& disk : kDisks) {
    for (const auto& thing : things) {
      const bool swaps = disk.refuses.empty();
      SCOPED_TRACE(std::string(disk.what) + ", " + thing.what);
      Replaced r;
      onDisk(disk);
      if (swaps) platform::testing::failSafeWritesAt(FailAt::SwapBack, EIO);
      int steps = 0;
      platform::testing::justBeforeTheStep([&](const std::string&) {
        if (++steps != (swaps ? 1 : 2)) return;
        fs::remove(r.name);
        if (thing.kind == std::string("link")) {
          fs::create_symlink("nowhere", r.name);
        } else if (thing.kind == std::string("pipe")) {
          ::mkfifo(r.name.c_str(), 0600);
        } else {
          fs::create_directory(r.name);
        }
      });
      const WriteResult w = r.keepBoth();
      platform::testing::justBeforeTheStep({});
      if (!swaps) {
        // The taken name is refused: asked about, the thing left at the name.
        EXPECT_EQ(w.reason, WriteFailure::Changed);
        EXPECT_TRUE(fs::exists(fs::symlink_status(r.name)));
        continue;
      }
      ASSERT_TRUE(w.ok()) << platform::describeWriteFailure(w);
      EXPECT_EQ(fakes::TempDir::read(r.name), "mine 2");
      EXPECT_EQ(w.othersKind, thing.words);
      const std::string kept = platform::fileNameOf(w.othersKeptAs);
      EXPECT_EQ(kept.rfind(std::string("Books (") + thing.kind + " put here ", 0), 0u) << kept;
      EXPECT_EQ(kept.find(".cx10"), std::string::npos) << kept;
      EXPECT_TRUE(fs::exists(fs::symlink_status(w.othersKeptAs)));
      const std::string told = CXM::otherskeptmessage(r.name, w.othersKeptAs, w.othersKind);
      EXPECT_NE(told.find(std::string("put ") + thing.words + " at the name"), std::string::npos) << told;
    }
  }
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(std::string(disk.what) + ", gone");
    Replaced r;
    onDisk(disk);
    platform::testing::justBeforeTheStep([&](const std::string&) { fs::remove(r.name); });
    const WriteResult w = r.keepBoth();
    platform::testing::justBeforeTheStep({});
    EXPECT_EQ(w.reason, WriteFailure::Changed) << platform::describeWriteFailure(w);
    EXPECT_EQ(w.change, FileChange::Gone);
    EXPECT_FALSE(w.asideFailed);
    EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), fs::directory_iterator()), 0);
  }
}

// A disk that goes during the save is told as gone, whatever error its
// last step gave.
TEST(SafeFile, ADiskGoneDuringTheSaveIsToldSo) {
  for (const int error : {ECONNABORTED, ENOTCONN, ENODEV, ECONNRESET}) {
    SCOPED_TRACE(error);
    fakes::TempDir dir;
    const std::string name = dir.write("Books.cx10", "old");
    platform::testing::failSafeWritesAt(FailAt::Rename, error);
    const WriteResult w = platform::writeFile(name, "new");
    platform::testing::failSafeWritesAt(FailAt::None);
    EXPECT_EQ(w.reason, WriteFailure::DiskGone);
    EXPECT_NE(platform::describeWriteFailure(w).find("no longer there"), std::string::npos);
    EXPECT_EQ(fakes::TempDir::read(name), "old");
  }
}

}  // namespace

namespace {

// A file rewritten at the last moment with the same size, its time left as
// it was (a disk that keeps whole seconds, or a write within one tick of a
// coarse clock), is told by its bytes: swapped back, or kept in sight, never
// removed as the file seen.
TEST(LastMoment, ARewriteWithinOneTickIsToldByItsBytes) {
  for (const Disk& disk : kDisks) {
    SCOPED_TRACE(disk.what);
    Replaced r;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The other file's time: a whole second, which every look below falls within.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {now.tv_sec + 1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, r.name.c_str(), times, 0), 0);
    r.asked = r.doc.save(r.name, "mine 2");
    ASSERT_EQ(r.asked.reason, WriteFailure::Changed);
    std::string later = r.theirs;
    later[7] = 'L';
    onDisk(disk);
    platform::testing::justBeforeTheStep([&, done = false](const std::string&) mutable {
      if (std::exchange(done, true)) return;
      rewriteInPlace(r.name, later);
      ASSERT_EQ(::utimensat(AT_FDCWD, r.name.c_str(), times, 0), 0);
    });
    const WriteResult w = r.doc.save(r.name, "mine 2", {WriteOver::Kind::Agreed, r.asked.onDisk, {}});
    platform::testing::justBeforeTheStep({});
    if (disk.refuses.empty()) {
      EXPECT_EQ(w.reason, WriteFailure::Changed);
      r.nothingWritten(later);
      continue;
    }
    ASSERT_TRUE(w.ok()) << platform::describeWriteFailure(w);
    EXPECT_TRUE(fakes::TempDir::read(w.othersKeptAs) == later);
  }
}

}  // namespace

namespace {

// A name of the write's own that the disk will not remove again (it went
// read-only, or failed): every clean-up's answer is read, and each such
// name is told, with the write's outcome, on every disk.  A save that went
// through leaves only the document and what it tells.
TEST(SafeFile, ANameTheWriteCannotRemoveIsTold) {
  for (const Disk& disk : kDisks) {
    for (const bool fails : {true, false}) {
      SCOPED_TRACE(std::string(disk.what) + (fails ? ", the step failing" : ", the save going through"));
      fakes::TempDir dir;
      const std::string name = dir.file("Books.cx10");
      platform::DocumentFile doc;
      ASSERT_TRUE(doc.save(name, "mine 1", {WriteOver::Kind::Anything, {}, {}}).ok());
      std::vector<FailAt> steps = disk.refuses;
      steps.push_back(FailAt::Remove);
      if (fails) steps.push_back(FailAt::Rename);
      platform::testing::failSafeWritesAt(steps, disk.refuses.empty() ? EROFS : disk.error);
      const WriteResult w = doc.save(name, "mine 2");
      platform::testing::failSafeWritesAt(FailAt::None);
      EXPECT_EQ(w.ok(), !fails);
      EXPECT_EQ(fakes::TempDir::read(name), fails ? "mine 1" : "mine 2");
      // Every other name in the folder is told.
      std::vector<std::string> others;
      for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path() != name) others.push_back(entry.path().string());
      std::sort(others.begin(), others.end());
      std::vector<std::string> told = w.link.leftBehind;
      std::sort(told.begin(), told.end());
      EXPECT_EQ(told, others);
      if (fails) {
        EXPECT_FALSE(others.empty());
      }
      const std::string words = platform::describeWriteFailure(w);
      for (const std::string& left : others) EXPECT_NE(words.find("\"" + left + "\""), std::string::npos) << words;
      doc.close();
    }
  }
}

}  // namespace
