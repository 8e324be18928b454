// The write path against what may happen to its folder and its file while
// it runs: a link put at a folder's name between the walk's look and its
// open, the folder moved away and another put at its name once it is held,
// Keep Both's other version at its promised name before the step that
// could leave it under a hidden name, the access list given before the mode
// and before any byte (and kept through a colleague's save), the user's own
// folder made again with the very file taken as the document's, and a kept
// version put back only into the folder of its time.
#include <acl/libacl.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/file_messages.h"
#include "document/plain_write.h"
#include "platform/access_list.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/held_folder.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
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

using fakes::kColleague;
using fakes::kNobody;
using fakes::kOffice;
using fakes::kOwner;
// A third person the access list names.
constexpr uid_t kThird = 60603;

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A link put at a folder's name between the walk's look at it and its open
// is walked as a link: the user's own is followed to where it leads (and
// the folder held is told as that folder), another user's is refused.
TEST(HeldFolder, ALinkPutAtAFoldersNameBetweenTheLookAndTheOpenIsWalkedAsALink) {
  for (const bool others : {false, true}) {
    SCOPED_TRACE(others ? "another user's link" : "the user's own link");
    if (others) VAZO_NEEDS_ANOTHER_USER("another user's link is made with lchown");
    fakes::TempDir dir;
    const fs::path top = fs::canonical(dir.path());
    fs::create_directories(top / "a" / "b");
    fs::create_directory(top / "elsewhere");
    const std::string b = (top / "a" / "b").string();
    platform::testing::betweenLookAndOpen([&, done = false](const std::string& here) mutable {
      if (here != b || std::exchange(done, true)) return;
      fs::rename(b, b + " moved");
      ASSERT_EQ(::symlink((top / "elsewhere").c_str(), b.c_str()), 0);
      if (others) {
        ASSERT_EQ(::lchown(b.c_str(), kNobody, kNobody), 0);
      }
    });
    const platform::FolderHold hold = platform::holdFolder(b);
    platform::testing::betweenLookAndOpen({});
    if (others) {
      EXPECT_FALSE(hold.folder.held());
      EXPECT_EQ(hold.othersLink, b);
      EXPECT_EQ(hold.linkOwner, kNobody);
    } else {
      ASSERT_TRUE(hold.folder.held()) << hold.error;
      EXPECT_EQ(hold.folder.path(), (top / "elsewhere").string()) << "held as the folder it is";
      EXPECT_EQ(hold.folder.identity(), platform::folderIdentityOf((top / "elsewhere").string()));
    }
  }
}

// Once a write holds its folder, the folder moved away and another put at
// its name: every step after goes through the folder held, on every disk
// and in place, so the new file is in the very folder the write held, and
// nothing is written into the other one.  (A plain write, which has no
// last look at the name: a save of the document would find its file gone
// from the path there, and ask.)
TEST(HeldFolder, EveryStepGoesThroughTheFolderHeld) {
  const struct {
    const char* what;
    std::vector<FailAt> refuses;
    int error;
  } ways[] = {
      {"a disk that swaps", {}, 0},
      {"no swap (a network share)", {FailAt::Swap}, EINVAL},
      {"no swap, no refusing a taken name", {FailAt::Swap, FailAt::NoReplace}, ENOSYS},
      {"no swap, no hard links", {FailAt::Swap, FailAt::NoReplace, FailAt::HardLink}, EINVAL},
      {"in place (no temporary can be made)", {FailAt::Temporary}, EACCES},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    fakes::TempDir dir;
    const fs::path books = fs::canonical(dir.path()) / "books";
    fs::create_directory(books);
    const std::string name = (books / "Books 2021.cx10").string();
    ASSERT_TRUE(platform::writeFile(name, "version 1").ok());
    const fs::path real = books.string() + " (real)";
    platform::testing::onceFolderHeld([&, done = false](const std::string& held) mutable {
      if (held != books.string() || std::exchange(done, true)) return;
      fs::rename(books, real);
      fs::create_directory(books);
    });
    if (!way.refuses.empty()) platform::testing::failSafeWritesAt(way.refuses, way.error);
    const WriteResult r = platform::writeFile(name, "version 2");
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::onceFolderHeld({});
    ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
    EXPECT_EQ(r.inPlace, way.refuses == std::vector<FailAt>{FailAt::Temporary});
    EXPECT_EQ(fakes::TempDir::read((real / "Books 2021.cx10").string()), "version 2");
    EXPECT_EQ(namesIn(real), std::vector<std::string>{"Books 2021.cx10"});
    EXPECT_TRUE(namesIn(books).empty()) << "nothing written into the folder put at its name";
  }
}

// Keep Both's other version: written by another program over the user's
// document, agreed to be kept beside it.
struct KeepBothSetUp : fakes::ReplacedDocument {
  KeepBothSetUp() : ReplacedDocument("their version, a longer one") {}
};

// On every disk, the other version stands at the name the question promised
// from the moment the step that puts the user's file at the name is done
// (a save stopped there leaves it in sight, never under a hidden name
// alone), and the user's newest version never stands under that name.
TEST(KeepBoth, TheOtherVersionHasItsPromisedNameOnceTheStepIsDone) {
  const struct {
    const char* what;
    std::vector<FailAt> refuses;
    int error;
  } disks[] = {
      {"a disk that swaps", {}, 0},
      {"no swap (a network share)", {FailAt::Swap}, EINVAL},
      {"no swap, no refusing a taken name", {FailAt::Swap, FailAt::NoReplace}, ENOSYS},
      {"no swap, no hard links", {FailAt::Swap, FailAt::NoReplace, FailAt::HardLink}, EINVAL},
  };
  for (const auto& disk : disks) {
    SCOPED_TRACE(disk.what);
    KeepBothSetUp k;
    std::string atStep = "(the step was never taken)";
    bool mineAside = false;
    platform::testing::justBeforeTheStep([&](const std::string&) {
      mineAside = mineAside || fakes::TempDir::read(k.aside) == "mine 2";
    });
    platform::testing::justAfterTheStep([&](const std::string&) {
      atStep = fs::exists(k.aside) ? fakes::TempDir::read(k.aside) : "(nothing at the promised name)";
    });
    if (!disk.refuses.empty()) platform::testing::failSafeWritesAt(disk.refuses, disk.error);
    const WriteResult kept = k.doc.save(k.name, "mine 2", {WriteOver::Kind::Agreed, k.asked.onDisk, k.aside});
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::justBeforeTheStep({});
    platform::testing::justAfterTheStep({});
    ASSERT_TRUE(kept.ok()) << platform::describeWriteFailure(kept);
    EXPECT_EQ(atStep, k.theirs);
    EXPECT_FALSE(mineAside);
    EXPECT_EQ(kept.keptAs, k.aside);
    EXPECT_EQ(fakes::TempDir::read(k.name), "mine 2");
    EXPECT_EQ(fakes::TempDir::read(k.aside), k.theirs);
    EXPECT_EQ(namesIn(k.dir.path()), (std::vector<std::string>{"Books (other version).cx10", "Books.cx10"}));
    struct stat st {};
    ASSERT_EQ(::stat(k.aside.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
  }
}

// A Keep Both stopped between giving the other version its promised name
// and its swap leaves the document with that second name: the next save
// replaces the document beside it as any, and the other version stays
// whole under its name (it is no name the user gave the document, which a
// save in place would keep leading to the new bytes).  So does a
// temporary's name a stopped save gave the new file by a second link.
TEST(KeepBoth, AStoppedKeepBothsSecondNameKeepsTheOtherVersion) {
  for (const char* second : {"Books (other version 2026-12-15 08.00.00).cx10", ".Books.cx10.99999999.vzt1"}) {
    SCOPED_TRACE(second);
    fakes::TempDir dir;
    const std::string name = dir.write("Books.cx10", "their version");
    const std::string other = dir.file(second);
    ASSERT_EQ(::link(name.c_str(), other.c_str()), 0);
    platform::DocumentFile doc;
    doc.read(name, platform::fileNow(name).now);
    const WriteResult r = doc.save(name, "mine");
    ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
    EXPECT_FALSE(r.inPlace);
    EXPECT_EQ(fakes::TempDir::read(name), "mine");
    EXPECT_EQ(fakes::TempDir::read(other), "their version");
    doc.close();
  }
}

// An access list entry, for the tests: its kind, whose (a named user's or
// group's), its rights (4 read, 2 write, 1 run).
struct Entry {
  acl_tag_t tag;
  id_t id;
  int rights;
};
// Gives the file `path` the access list `entries` (a folder, with
// ACL_TYPE_DEFAULT, its default list): false where its disk keeps none.
bool giveList(const std::string& path, const std::vector<Entry>& entries, acl_type_t type = ACL_TYPE_ACCESS) {
  acl_t list = acl_init(int(entries.size()));
  for (const Entry& e : entries) {
    acl_entry_t entry;
    acl_permset_t rights;
    acl_create_entry(&list, &entry);
    acl_set_tag_type(entry, e.tag);
    if (e.tag == ACL_USER || e.tag == ACL_GROUP) acl_set_qualifier(entry, &e.id);
    acl_get_permset(entry, &rights);
    acl_clear_perms(rights);
    if (e.rights & 4) acl_add_perm(rights, ACL_READ);
    if (e.rights & 2) acl_add_perm(rights, ACL_WRITE);
    if (e.rights & 1) acl_add_perm(rights, ACL_EXECUTE);
    acl_set_permset(entry, rights);
  }
  const bool given = acl_set_file(path.c_str(), type, list) == 0;
  acl_free(list);
  return given;
}
// The rights the file's list gives the named user `uid` (-1: no entry).
int rightsOf(const std::string& path, uid_t uid) {
  acl_t list = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!list) return -1;
  int found = -1;
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    acl_get_tag_type(entry, &tag);
    if (tag != ACL_USER) continue;
    auto* id = static_cast<uid_t*>(acl_get_qualifier(entry));
    if (id && *id == uid) {
      acl_permset_t rights;
      acl_get_permset(entry, &rights);
      found = (acl_get_perm(rights, ACL_READ) == 1 ? 4 : 0) | (acl_get_perm(rights, ACL_WRITE) == 1 ? 2 : 0) |
              (acl_get_perm(rights, ACL_EXECUTE) == 1 ? 1 : 0);
    }
    acl_free(id);
  }
  acl_free(list);
  return found;
}

// The access list is given to the new file before its mode and before any
// byte of it is written: while it is written, it names its entries but
// gives no one but the user a right (the mode, the list's mask, the
// owner's alone); once it has the name it gives what the file replaced gave.
TEST(AccessList, IsGivenBeforeTheModeAndBeforeAnyByte) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "a save of the document" : "a plain write");
    fakes::TempDir dir;
    const std::string name = dir.write("Books 2021.cx10", "old");
    if (!giveList(name, {{ACL_USER_OBJ, 0, 6}, {ACL_USER, kThird, 6}, {ACL_GROUP_OBJ, 0, 4}, {ACL_MASK, 0, 6},
                         {ACL_OTHER, 0, 0}}))
      GTEST_SKIP() << "this disk keeps no access lists";
    int watched = 0;
    platform::testing::watchTemporaries([&](const std::string& temp) {
      if (temp.find("Books 2021") == std::string::npos) return;  // the program's private files
      ++watched;
      struct stat st {};
      ASSERT_EQ(::stat(temp.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 077, 0u) << "no right for the group, the mask or others while it is written";
      EXPECT_EQ(rightsOf(temp, kThird), 6) << "the list given before the first byte";
    });
    platform::DocumentFile doc;
    if (save) doc.read(name, platform::fileNow(name).now);
    const WriteResult r = save ? doc.save(name, "new") : platform::writeFile(name, "new");
    platform::testing::watchTemporaries({});
    ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(r.accessListLost);
    EXPECT_EQ(fakes::TempDir::read(name), "new");
    EXPECT_EQ(rightsOf(name, kThird), 6);
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u) << "the mask as it was";
    doc.close();
  }
}

// One save of the document at `name` by the office user `uid`: 0 when it
// went through.
int saveAsUser(const std::string& name, uid_t uid, const std::string& bytes) {
  fakes::OtherProcess user([&](fakes::OtherProcess&) {
    if (!fakes::becomeOfficeUser(uid)) return 10;
    ::umask(022);
    platform::DocumentFile doc;
    struct stat st {};
    const bool there = ::stat(name.c_str(), &st) == 0;
    if (there) doc.read(name, platform::fileNow(name).now);
    const WriteResult w = doc.save(name, bytes, there ? WriteOver{} : WriteOver{WriteOver::Kind::Anything, {}, {}});
    return w.ok() ? (w.accessListLost ? 30 : 0) : 20 + int(w.reason);
  });
  return user.finish();
}

// The owner's document in the office folder, with a list that lets a third
// person read and write it: a colleague's save, which makes the file hers,
// keeps that entry as it was.
TEST(AccessList, AColleaguesSaveKeepsAThirdPersonsEntry) {
  VAZO_NEEDS_ANOTHER_USER("the owner and the colleague are taken on with setuid");
  fakes::TempDir dir;
  ASSERT_EQ(::chown(dir.path().c_str(), 0, kOffice), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
  const std::string name = dir.file("Books 2021.cx10");
  ASSERT_EQ(saveAsUser(name, kOwner, "by the owner"), 0);
  if (!giveList(name, {{ACL_USER_OBJ, 0, 6}, {ACL_USER, kThird, 6}, {ACL_GROUP_OBJ, 0, 6}, {ACL_MASK, 0, 6},
                       {ACL_OTHER, 0, 0}}))
    GTEST_SKIP() << "this disk keeps no access lists";
  ASSERT_EQ(saveAsUser(name, kColleague, "by the colleague"), 0);
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kColleague);
  EXPECT_EQ(fakes::TempDir::read(name), "by the colleague");
  EXPECT_EQ(rightsOf(name, kThird), 6) << "the third person keeps what the list gave";
  EXPECT_EQ(st.st_mode & 0060, 0060u) << "the list's mask: the entries stay in force";
}

// The whole list of the file `path`, entry by entry, with numeric ids
// (empty: none).
std::string listOf(const std::string& path) {
  acl_t list = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (!list) return {};
  char* text = acl_to_any_text(list, nullptr, ',', TEXT_NUMERIC_IDS);
  std::string words = text ? text : "";
  acl_free(text);
  acl_free(list);
  return words;
}

// Every entry of a list is kept, whichever it holds: named users, named
// groups alone (a document given to a second group), a mask alone (that
// bounds the owning group), a mask with named users; by the owner's plain
// write and save, and by a colleague's save that makes the file hers.
TEST(AccessList, EveryEntryIsKept) {
  constexpr gid_t kAudit = 60604;
  const struct {
    const char* what;
    std::vector<Entry> list;
  } cases[] = {
      {"a named user",
       {{ACL_USER_OBJ, 0, 6}, {ACL_USER, kThird, 6}, {ACL_GROUP_OBJ, 0, 6}, {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 0}}},
      {"named groups alone",
       {{ACL_USER_OBJ, 0, 6}, {ACL_GROUP_OBJ, 0, 6}, {ACL_GROUP, kAudit, 6}, {ACL_GROUP, kAudit + 1, 4},
        {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 4}}},
      {"a mask alone", {{ACL_USER_OBJ, 0, 6}, {ACL_GROUP_OBJ, 0, 7}, {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 0}}},
      {"a mask with named users",
       {{ACL_USER_OBJ, 0, 6}, {ACL_USER, kThird, 6}, {ACL_USER, kThird + 1, 4}, {ACL_GROUP_OBJ, 0, 6},
        {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 0}}},
  };
  enum class By { PlainWrite, Save, ColleaguesSave };
  for (const auto& c : cases)
    for (const By by : {By::PlainWrite, By::Save, By::ColleaguesSave}) {
      SCOPED_TRACE(std::string(c.what) + (by == By::PlainWrite ? ", a plain write"
                                          : by == By::Save     ? ", the owner's save"
                                                               : ", a colleague's save"));
      if (by == By::ColleaguesSave && !fakes::othersCanBeMade()) continue;
      fakes::TempDir dir;
      ASSERT_EQ(::chown(dir.path().c_str(), 0, kOffice), 0);
      ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
      const std::string name = dir.write("Books 2021.cx10", "old");
      if (!giveList(name, c.list)) GTEST_SKIP() << "this disk keeps no access lists";
      const std::string before = listOf(name);
      if (by == By::ColleaguesSave) {
        ASSERT_EQ(::chown(name.c_str(), kOwner, kOffice), 0);
        EXPECT_EQ(saveAsUser(name, kColleague, "new"), 0) << "30: the list told lost";
      } else {
        platform::DocumentFile doc;
        if (by == By::Save) doc.read(name, platform::fileNow(name).now);
        const WriteResult r = by == By::Save ? doc.save(name, "new") : platform::writeFile(name, "new");
        ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
        EXPECT_FALSE(r.accessListLost);
        doc.close();
      }
      EXPECT_EQ(fakes::TempDir::read(name), "new");
      EXPECT_EQ(listOf(name), before);
    }
  VAZO_NEEDS_ANOTHER_USER("the colleague is taken on with setuid");
}

// The library that keeps the lists is loaded only once a file has one: a
// write of a file without one leaves it unloaded.  Where it cannot be
// loaded (a system without it), a list the new file cannot keep is told.
TEST(AccessList, TheLibraryIsLoadedOnlyForAFileWithAList) {
  fakes::TempDir dir;
  const std::string name = dir.write("Books 2021.cx10", "old");
  const int needed = platform::testing::accessListLibraryNeeded();
  ASSERT_TRUE(platform::writeFile(name, "without a list").ok());
  EXPECT_EQ(platform::testing::accessListLibraryNeeded(), needed);
  const std::vector<Entry> list = {{ACL_USER_OBJ, 0, 6}, {ACL_GROUP_OBJ, 0, 4}, {ACL_GROUP, kOffice, 6},
                                   {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 0}};
  if (!giveList(name, list)) GTEST_SKIP() << "this disk keeps no access lists";
  platform::testing::accessListLibraryMissing(true);
  const WriteResult lost = platform::writeFile(name, "with a list, the library missing");
  platform::testing::accessListLibraryMissing(false);
  ASSERT_TRUE(lost.ok()) << platform::describeWriteFailure(lost);
  EXPECT_TRUE(lost.accessListLost);
  ASSERT_TRUE(giveList(name, list));
  const WriteResult kept = platform::writeFile(name, "with a list");
  ASSERT_TRUE(kept.ok()) << platform::describeWriteFailure(kept);
  EXPECT_FALSE(kept.accessListLost);
  EXPECT_GT(platform::testing::accessListLibraryNeeded(), needed);
}

// Where the file's list cannot be given (the library missing), no one
// gains a right it did not give: its group keeps its own entry's rights
// (not the mask's, which its mode's group bits show), everyone no more
// than a named user held to less, and whom the list named is told.  Nor
// does a new file take its folder's default list where the file it
// replaces had none (nor where its own could not be given).
TEST(AccessList, NoOneGainsARightWhereTheListIsNotKept) {
  const std::vector<Entry> folders = {{ACL_USER_OBJ, 0, 7}, {ACL_USER, kThird, 6}, {ACL_GROUP_OBJ, 0, 7},
                                      {ACL_MASK, 0, 7},     {ACL_OTHER, 0, 5}};
  const struct {
    const char* what;
    std::vector<Entry> list;  // none: the file has no list, its folder a default one
    bool libraryMissing;
    mode_t mode;     // the new file's
    size_t dropped;  // users and groups told
  } cases[] = {
      {"a second group: the owning group's own rights, not the mask's",
       {{ACL_USER_OBJ, 0, 6}, {ACL_GROUP_OBJ, 0, 4}, {ACL_GROUP, kOffice, 6}, {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 0}},
       true, 0640, 1},
      {"a named user held to less than everyone",
       {{ACL_USER_OBJ, 0, 6}, {ACL_USER, kThird, 0}, {ACL_GROUP_OBJ, 0, 6}, {ACL_MASK, 0, 6}, {ACL_OTHER, 0, 4}},
       true, 0600, 1},
      {"a file without a list in a folder with a default one", {}, false, 0640, 0},
      {"the same, the library missing", {}, true, 0640, 0},
  };
  for (const auto& c : cases)
    for (const bool save : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (save ? ", a save of the document" : ", a plain write"));
      fakes::TempDir dir;
      const std::string name = dir.write("Books 2021.cx10", "old");
      ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
      if (!(c.list.empty() ? giveList(dir.path().string(), folders, ACL_TYPE_DEFAULT) : giveList(name, c.list)))
        GTEST_SKIP() << "this disk keeps no access lists";
      platform::DocumentFile doc;
      if (save) doc.read(name, platform::fileNow(name).now);
      platform::testing::accessListLibraryMissing(c.libraryMissing);
      const WriteResult r = save ? doc.save(name, "new") : platform::writeFile(name, "new");
      platform::testing::accessListLibraryMissing(false);
      doc.close();
      ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
      EXPECT_EQ(fakes::TempDir::read(name), "new");
      EXPECT_EQ(r.accessListLost, !c.list.empty());
      EXPECT_EQ(r.accessListDropped.size(), c.dropped);
      EXPECT_EQ(rightsOf(name, kThird), -1) << "no list, nor the folder's";
      struct stat st {};
      ASSERT_EQ(::stat(name.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
}

// A file in a group the user is no member of (a user taken out of the
// office group, a file put in it by whoever looks after the computer): the
// new file cannot be put in it.  Told where that group's members lose by
// it (the file gave them more than everyone), and only there; a member's
// write keeps the group and tells nothing.
TEST(Group, AGroupTheNewFileCannotKeepIsToldWhereItLosesByIt) {
  VAZO_NEEDS_ANOTHER_USER("the user is taken on with setuid");
  constexpr gid_t kOwnGroup = 60603;
  const struct {
    bool member;
    mode_t mode;
    gid_t group;  // the saved file's
    bool told;
  } cases[] = {
      {true, 0664, kOffice, false},
      {false, 0664, kOwnGroup, true},
      {false, 0644, kOwnGroup, false},
  };
  const struct group* office = ::getgrgid(kOffice);
  const std::string officeName = office ? office->gr_name : std::to_string(kOffice);
  for (const auto& c : cases)
    for (const bool save : {false, true}) {
      SCOPED_TRACE(std::string(c.member ? "a member" : "no member") + ", mode " + std::to_string(c.mode) +
                   (save ? ", a save of the document" : ", a plain write"));
      fakes::TempDir dir;
      ASSERT_EQ(::chown(dir.path().c_str(), kThird, kOwnGroup), 0);
      const std::string name = dir.write("Books 2021.cx10", "old");
      ASSERT_EQ(::chown(name.c_str(), kThird, kOffice), 0);
      ASSERT_EQ(::chmod(name.c_str(), c.mode), 0);
      fakes::OtherProcess user([&](fakes::OtherProcess&) {
        const gid_t group = c.member ? kOffice : kOwnGroup;
        if (::setgroups(1, &group) != 0 || ::setresgid(kOwnGroup, kOwnGroup, kOwnGroup) != 0 ||
            ::setresuid(kThird, kThird, kThird) != 0)
          return 10;
        if (!save) {
          // A plain write tells it itself, at its one gate.
          fakes::FakePlatform desktop;
          if (!CXM::writeplainfile(name, "new").ok()) return 20;
          const auto& told = desktop.dialogs.messages;
          return told.empty() ? 0 : told == std::vector{CXM::grouplostmessage(name, officeName)} ? 30 : 40;
        }
        platform::DocumentFile doc;
        doc.read(name, platform::fileNow(name).now);
        const WriteResult w = doc.save(name, "new");
        if (!w.ok()) return 20;
        return w.groupLost.empty() ? 0 : w.groupLost == officeName ? 30 : 40;
      });
      EXPECT_EQ(user.finish(), c.told ? 30 : 0) << "30: the office group told lost";
      struct stat st {};
      ASSERT_EQ(::stat(name.c_str(), &st), 0);
      EXPECT_EQ(st.st_gid, c.group);
      EXPECT_EQ(st.st_mode & 07777, c.mode);
      EXPECT_EQ(fakes::TempDir::read(name), "new");
    }
}

// The user's own folder made again at the folder's name (a sync tool's, a
// disk put back) that holds the very file last read, the same bytes, is
// the document's folder again, and stays so; any other folder at its name
// (another user's, or one holding another file) is refused first, before
// any question about the file in it, and never written into.
TEST(Folder, TheUsersOwnFolderMadeAgainWithTheVeryFileIsTheDocumentsAgain) {
  enum class Made { OwnSameBytes, OwnOtherBytes, OthersSameBytes };
  const struct {
    Made made;
    const char* what;
  } cases[] = {
      {Made::OwnSameBytes, "the user's own, with the very file"},
      {Made::OwnOtherBytes, "the user's own, with another file"},
      {Made::OthersSameBytes, "another user's, with the very file"},
  };
  bool passedby = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.made == Made::OthersSameBytes && !fakes::othersCanBeMade()) {
      passedby = true;  // made with chown
      continue;
    }
    fakes::TempDir dir;
    const fs::path books = fs::canonical(dir.path()) / "books";
    fs::create_directory(books);
    const std::string name = (books / "Books 2021.cx10").string();
    platform::DocumentFile doc;
    ASSERT_TRUE(doc.save(name, "version 1", {WriteOver::Kind::Anything, {}, {}}).ok());
    const fs::path old = books.string() + " (old)";
    fs::rename(books, old);
    fs::create_directory(books);
    {
      std::ofstream(name, std::ios::binary) << (c.made == Made::OwnOtherBytes ? "another version" : "version 1");
    }
    if (c.made == Made::OthersSameBytes) {
      ASSERT_EQ(::chown(books.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(::chmod(books.c_str(), 0777), 0);
    }
    const WriteResult r = doc.save(name, "version 2");
    if (c.made == Made::OwnSameBytes) {
      ASSERT_TRUE(r.ok()) << platform::describeWriteFailure(r);
      EXPECT_EQ(doc.folder(), platform::folderIdentityOf(books.string()));
      EXPECT_TRUE(doc.save(name, "version 3").ok()) << "held from then on";
      EXPECT_EQ(fakes::TempDir::read(name), "version 3");
    } else {
      EXPECT_EQ(r.reason, WriteFailure::FolderReplaced) << "no question about the file (Keep Both) first";
      EXPECT_EQ(fakes::TempDir::read(name), c.made == Made::OwnOtherBytes ? "another version" : "version 1");
      EXPECT_EQ(namesIn(books), std::vector<std::string>{"Books 2021.cx10"});
    }
    EXPECT_EQ(fakes::TempDir::read((old / "Books 2021.cx10").string()), "version 1");
    doc.close();
  }
  if (passedby) VAZO_NEEDS_ANOTHER_USER("another user's folder is made with chown");
}

// A kept version put back where its document was goes into the folder the
// document lay in when the version was kept, and no other: another folder
// at its name is refused and nothing written into it, even by a copy of
// the program that has read nothing there.  The folder is kept with the
// version's record.
TEST(Folder, AKeptVersionIsPutBackOnlyIntoTheFolderOfItsTime) {
  platform::SafetyCopy copy;
  copy.kind = platform::CopyKind::WaitingVersion;
  copy.document = "/home/a/books/Books 2021.cx10";
  copy.folder = {2049, 1234567};
  const auto read = platform::parseSafetyCopyRecord(platform::safetyCopyRecordText(copy));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->folder, copy.folder);

  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "another folder at its name" : "its own folder");
    fakes::TempDir dir;
    const fs::path books = fs::canonical(dir.path()) / "books";
    fs::create_directory(books);
    const std::string name = (books / "Books 2021.cx10").string();
    const platform::FolderIdentity then = platform::folderIdentityOf(books.string());
    if (replaced) {
      fs::rename(books, books.string() + " (moved)");
      fs::create_directory(books);
    }
    platform::DocumentFile later;
    const platform::KnownFile none;  // agreed: no file at the name
    const WriteResult r = later.save(name, "the kept version", {WriteOver::Kind::Agreed, none, {}, then});
    EXPECT_EQ(r.ok(), !replaced) << platform::describeWriteFailure(r);
    if (replaced) {
      EXPECT_EQ(r.reason, WriteFailure::FolderReplaced);
      EXPECT_TRUE(namesIn(books).empty());
    } else {
      EXPECT_EQ(fakes::TempDir::read(name), "the kept version");
    }
    later.close();
  }
}

}  // namespace
