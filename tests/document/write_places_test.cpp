// Every write of the document goes only into the file the user opened or
// chose: a link that appears at its name, or on the way there, after it was
// read is never followed.  Each write (a save, Keep Both, Save Again, Save
// As, a backup or an export, a print to a file) against what may stand at
// its name by then, with what is written where.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/document_file.h"
#include "platform/printing.h"
#include "platform/safe_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::FileChange;
using platform::WriteFailure;
using platform::WriteOver;
using platform::WriteResult;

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

}  // namespace
