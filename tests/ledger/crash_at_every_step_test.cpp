// Every way a write goes, stopped at every step it takes: its steps are
// counted by the platform's own seam (every call that changes a file or a
// folder), then the write is run again in a child process that ends itself
// just before, then just after, each step in turn, as a crash, a kill or a
// power cut leaves the home (nothing cleaned up).  The home may then be
// tidied as users and administrators do before the next start (copied away
// and back, through a tarball, rewritten by a sync tool, opened to others,
// the data folder removed or full), and the program starts again: the
// document is opened as at any start, every offer answered with what takes
// the offered version.  Then the document is whole (what it held before the
// write, or what the write meant it to hold), and the newest work the stop
// left anywhere is in it or beside it in sight, told as what it is; nothing
// of the write's is left hidden unsaid.  A step added to a write is stopped
// at like the others.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/defaults.h"
#include "document/docfile.h"
#include "document/prefs.h"
#include "ledger/book.h"
#include "ledger/book_state.h"
#include "ledger/savetextfile.h"
#include "platform/document_file.h"
#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/printing.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/stopped_writes.h"
#include "support/module_setup.h"
#include "support/path_disk.h"
#include "support/print_fakes.h"
#include "support/run_program.h"
#include "support/test_part.h"
#include "support/unfinished_saves.h"

using namespace CXM;
using platform::testing::FailAt;
namespace fs = std::filesystem;

namespace {

// The kinds of disk the platform's seams make of the test's own: each fails
// the one call such a disk cannot make, so that the write goes its way there.
struct Disk {
  const char* name;
  std::vector<FailAt> refuses;
};
const Disk kSwaps{"a disk that swaps", {}};
const Disk kLinks{"a disk without the swap", {FailAt::Swap}};
const Disk kRenames{"a disk without the swap or links", {FailAt::Swap, FailAt::HardLink}};
const Disk kPlainRenames{"a disk without the swap, links or a rename that refuses a taken name",
                         {FailAt::Swap, FailAt::HardLink, FailAt::NoReplace}};
const std::vector<Disk> kEveryDisk{kSwaps, kLinks, kRenames, kPlainRenames};

enum class Tidy {
  Nothing,
  CopiedAwayAndBack,
  Tarred,
  CopiedThenRenamed,
  ReadableByAll,
  DataRemoved,
  DataFull,
  FolderRenamed,
  MovedToAnotherFolder,
  MovedToAnotherDisk,
  DocumentRenamed,
  CopiedWithoutMarks,
  BackupBeside,
  AnotherCompanysBook,
};
const Tidy kEveryTidy[] = {Tidy::Nothing,       Tidy::CopiedAwayAndBack, Tidy::Tarred,        Tidy::CopiedThenRenamed,
                           Tidy::ReadableByAll, Tidy::DataRemoved,       Tidy::DataFull,      Tidy::FolderRenamed,
                           Tidy::MovedToAnotherFolder, Tidy::MovedToAnotherDisk, Tidy::DocumentRenamed,
                           Tidy::CopiedWithoutMarks,  Tidy::BackupBeside,      Tidy::AnotherCompanysBook};
// The tidy-ups that move the document: the next start opens it where it is now.
bool moves(Tidy tidy) {
  return tidy == Tidy::FolderRenamed || tidy == Tidy::MovedToAnotherFolder || tidy == Tidy::MovedToAnotherDisk ||
         tidy == Tidy::DocumentRenamed || tidy == Tidy::AnotherCompanysBook;
}
// The tidy-ups after which a decoy document is opened first (decoyPath):
// no version may be written into it.
bool opensDecoy(Tidy tidy) { return tidy == Tidy::BackupBeside || tidy == Tidy::AnotherCompanysBook; }
const char* wordsOf(Tidy tidy) {
  switch (tidy) {
    case Tidy::Nothing: return "nothing done";
    case Tidy::CopiedAwayAndBack: return "the home copied away and back (cp -a)";
    case Tidy::Tarred: return "the home through a tarball (tar --xattrs)";
    case Tidy::CopiedThenRenamed: return "every file copied, then renamed over itself";
    case Tidy::ReadableByAll: return "chmod -R go+r";
    case Tidy::DataRemoved: return "the data folder removed";
    case Tidy::DataFull: return "the data folder full";
    case Tidy::FolderRenamed: return "the documents' folder renamed";
    case Tidy::MovedToAnotherFolder: return "the documents moved to another folder";
    case Tidy::MovedToAnotherDisk: return "the documents moved to another disk";
    case Tidy::DocumentRenamed: return "the document renamed";
    case Tidy::CopiedWithoutMarks: return "the documents' folder copied away and back with no marks (cp -r)";
    case Tidy::BackupBeside: return "a backup of the documents' folder opened while the document stands (cp -a)";
    case Tidy::AnotherCompanysBook:
      return "the documents' folder renamed, then another company's book of the same name and year opened";
  }
  return "";
}

const char* wordsOf(platform::Change kind) {
  using platform::Change;
  switch (kind) {
    case Change::Create: return "create";
    case Change::Write: return "write";
    case Change::Cut: return "cut";
    case Change::Sync: return "sync";
    case Change::Mode: return "mode";
    case Change::Owner: return "owner";
    case Change::Mark: return "mark";
    case Change::AccessList: return "access list";
    case Change::Rename: return "rename";
    case Change::Link: return "link";
    case Change::Remove: return "remove";
    case Change::MakeFolder: return "make folder";
  }
  return "";
}

// A way a write goes: how the home and the program stand before it (run
// in this process before each child), the write itself (run in the child),
// and the files it writes, the document first where it writes it.
struct Way {
  Way(std::string name, std::function<void()> prepare, std::function<bool()> write, std::vector<std::string> files,
      bool writesDocument, std::vector<std::string> kept = {})
      : name(std::move(name)),
        prepare(std::move(prepare)),
        write(std::move(write)),
        files(std::move(files)),
        writesDocument(writesDocument),
        kept(std::move(kept)) {}
  std::string name;
  std::function<void()> prepare;
  std::function<bool()> write;
  std::vector<std::string> files;
  bool writesDocument = false;
  // Contents that must outlive any stop, once the stop left them anywhere
  // in the home (beyond the files' own finished contents).
  std::vector<std::string> kept;
  std::vector<Disk> disks = kEveryDisk;
  std::vector<FailAt> refusesToo;  // what this way's disk refuses besides (every kind)
  // The home is a disk mounted there: it cannot be removed and made again
  // (cp -a, tar), only its files tidied.
  bool homeMounted = false;
  // A file no opening asks about, read back at the next start: what the
  // start does before reading it (none: the file is only written).
  std::function<void()> readBack;
  // The home is an office's folder shared with this group: nothing in it
  // may be left hidden or closed to the group.
  std::optional<gid_t> sharedWith;
  // The home's disk keeps extended attributes (the program's marks).
  bool marksKept = true;
};

// A name of the home with every number in it as "N": a process's, a
// counter's, a time's, which no two runs give alike.
std::string withoutNumbers(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') out += name[i];
    else if (i == 0 || name[i - 1] < '0' || name[i - 1] > '9') out += 'N';
  return out;
}

// What the file at `path` holds: read in one piece of its size, as the
// test reads the home's files thousands of times.
std::string fileText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st {};
  std::string out;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    out.resize(size_t(st.st_size));
    size_t got = 0;
    for (ssize_t n; got < out.size() && (n = ::pread(fd, out.data() + got, out.size() - got, off_t(got))) > 0;)
      got += size_t(n);
    out.resize(got);
  }
  ::close(fd);
  return out;
}

// Copies the file, folder or link at `from` to the new name `to` as cp -a
// does: owner and group (as far as the user may keep them), mode, times and
// extended attributes kept, and a file with a second name already copied
// (`copied`, by its device and inode) linked again.
bool copyEntry(const std::string& from, const std::string& to, std::map<std::pair<dev_t, ino_t>, std::string>& copied) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    std::error_code error;
    fs::create_symlink(fs::read_symlink(from, error), to, error);
    return !error;
  }
  if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
    const auto [at, fresh] = copied.emplace(std::pair(st.st_dev, st.st_ino), to);
    if (!fresh) return ::link(at->second.c_str(), to.c_str()) == 0;
  }
  int fd = -1;
  if (S_ISDIR(st.st_mode)) {
    if (::mkdir(to.c_str(), 0700) != 0) return false;
    fd = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else if (S_ISREG(st.st_mode)) {
    fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const std::string bytes = fileText(from);
    if (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
      ::close(fd);
      return false;
    }
  } else {
    return true;  // no other kind of file is in a home the test makes
  }
  if (fd < 0) return false;
  char names[4096];
  const ssize_t n = ::llistxattr(from.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < n; at += ssize_t(std::strlen(names + at)) + 1) {
    char value[8192];
    const ssize_t size = ::lgetxattr(from.c_str(), names + at, value, sizeof value);
    if (size >= 0) (void)::fsetxattr(fd, names + at, value, size_t(size), 0);
  }
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)::fchown(fd, uid_t(-1), st.st_gid);
  (void)::fchmod(fd, st.st_mode & 07777);
  ::close(fd);
  return true;
}

// The times of the file at `to`, as those at `from` were.
void copyTimes(const struct stat& st, const std::string& to) {
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  (void)::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The folder `from`, every file in it, copied to the new folder `to` as
// cp -r, rsync -a, a plain tar or a sync tool copies it: the bytes alone,
// every file new, its mode within the user's umask, no extended attribute.
bool copyTreeWithoutMarks(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return false;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (S_ISDIR(st.st_mode)) {
    if (::mkdir(to.c_str(), (st.st_mode & 07777) & ~mask) != 0) return false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error))
      if (!copyTreeWithoutMarks(entry.path().string(), to + "/" + entry.path().filename().string())) return false;
    return true;
  }
  if (!S_ISREG(st.st_mode)) return true;
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, (st.st_mode & 07777) & ~mask);
  if (fd < 0) return false;
  const std::string bytes = fileText(from);
  const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ::close(fd);
  return written;
}

// The folder `from`, every file in it, copied to the new folder `to` (cp -a).
bool copyTree(const std::string& from, const std::string& to) {
  std::map<std::pair<dev_t, ino_t>, std::string> copied;
  std::vector<std::pair<struct stat, std::string>> timed;
  std::function<bool(const std::string&, const std::string&)> copy = [&](const std::string& a, const std::string& b) {
    struct stat st {};
    if (::lstat(a.c_str(), &st) != 0 || !copyEntry(a, b, copied)) return false;
    if (S_ISDIR(st.st_mode)) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(a, error))
        if (!copy(entry.path().string(), b + "/" + entry.path().filename().string())) return false;
    }
    timed.emplace_back(st, b);
    return true;
  };
  if (!copy(from, to)) return false;
  for (const auto& [st, name] : timed) copyTimes(st, name);
  return true;
}

class CrashAtEveryStep : public fixtures::UnfinishedSaveTest {
 protected:
  void SetUp() override {
    // The document's buffers, made and dropped at every stop, are kept by
    // the allocator for the next: no fresh pages each time.
    ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    UnfinishedSaveTest::SetUp();
    home = dir.path().string();
    data = platform.folders.data;
    platform.folders.preferences = dir.file("config");
    // An entry made in the document since the version was kept.
    mydf.setStringValue(before);
    mydf.setnotes(10, "Lamp");
    lamp = mydf.StringValue();
    platform::testing::syncsStayInMemory(true);
    mask = ::umask(022);
    ::umask(mask);
    homeAt = home;
    pathAt = path;
    // A second disk the documents may be moved to: a tmpfs of its own,
    // where the test may mount one.
    otherDisk = home + ".other-disk";
    if (::mkdir(otherDisk.c_str(), 0700) != 0 ||
        ::mount("tmpfs", otherDisk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256m,mode=0700") != 0) {
      otherDiskRefused = std::strerror(errno);
      ::rmdir(otherDisk.c_str());
      otherDisk.clear();
    }
  }
  void TearDown() override {
    ::umask(mask);
    backHome();
    if (!otherDisk.empty()) {
      (void)::umount2(otherDisk.c_str(), MNT_DETACH);
      ::rmdir(otherDisk.c_str());
    }
    if (!otherDiskRefused.empty())
      std::cerr << "The documents were not moved to another disk: no tmpfs could be mounted (" << otherDiskRefused
                << "; it takes root).\n";
    platform::testing::failSafeWritesAt(FailAt::None);
    platform::testing::fillFolders({});
    platform::testing::recordSteps(false);
    platform::testing::syncsStayInMemory(false);
    platform.dialogs.whileasked = {};
    platform::documentFile().close();
  }

  std::string home, data, lamp;
  // The home and the document where the test made them: a tidy-up that
  // moves them changes `home` and `path` until the next run.
  std::string homeAt, pathAt;
  std::string otherDisk, otherDiskRefused;
  mode_t mask = 022;
  // A document a tidy-up put beside the user's that is not the one the
  // write wrote (a backup of it, another company's book of its name and
  // year), and what it holds: opened first, it must hold that still.
  std::string decoyPath, decoyHeld;

  // The home back where the test made it, after a tidy-up that moved it.
  void backHome() {
    std::error_code error;
    if (home != homeAt) fs::remove_all(home, error);
    if (!otherDisk.empty())
      for (const auto& entry : fs::directory_iterator(otherDisk, error)) fs::remove_all(entry.path(), error);
    fs::remove_all(homeAt + ".moved", error);
    fs::remove_all(homeAt + " backup", error);
    fs::remove_all(homeAt + " client 2", error);
    decoyPath.clear();
    decoyHeld.clear();
    home = homeAt;
    path = pathAt;
    fs::create_directories(home, error);
  }

  // The home as before every run: the document alone, with the user's mode
  // of a laptop's umask, and the program as just started.
  void freshHome() {
    platform::documentFile().close();
    backHome();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home)) fs::remove_all(entry.path(), error);
    fs::remove_all(userdata.path(), error);
    fs::create_directories(userdata.path(), error);
    dir.write("Books.cx10", before);
    ::chmod(path.c_str(), 0644);
    fixtures::resetstate();
    fixtures::startmodule();
    platform.dialogs = {};
    platform.files.answers.clear();
  }

  // The document opened as the program opens it, holding the newest work.
  void openWithNewWork() {
    platform.dialogs = {};
    ASSERT_TRUE(book().opendocument(path).done());
    mydf.setStringValue(after);
    theboxmodflag = true;
  }

  // The newest work kept as a version of the document, as a start that
  // asked about it left it: no process holds it.
  void keepVersionAfter() {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const platform::KeptCopy kept = platform::keepSafetyCopy(platform::resolvedPath(path), platform::fileStateOf(fd),
                                                             after, platform::CopyKind::WaitingVersion);
    ::close(fd);
    ASSERT_TRUE(kept.copy);
    platform::setSafetyCopyAside(*kept.copy);
  }

  // The home's files, every one, each told by what a stop can change.
  std::string homeNow() const {
    std::string out;
    for (const std::string& top : {home, userdata.path().string()}) {
      std::error_code error;
      std::vector<fs::path> names;
      for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path());
      std::sort(names.begin(), names.end());
      for (const fs::path& p : names) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) continue;
        out += (top == home ? "home/" : "data/") + withoutNumbers(fs::relative(p, top).string()) + " " + std::to_string(st.st_mode) + " " +
               std::to_string(st.st_nlink) + " " + std::to_string(st.st_size);
        char attributes[1024];
        const ssize_t n = ::llistxattr(p.c_str(), attributes, sizeof attributes);
        if (n > 0) out += " [" + std::string(attributes, size_t(n)) + "]";
        // A document's file by what it holds: one of the versions the test
        // made, or any other (a file written part-way: where it was cut
        // makes no other home).
        if (S_ISREG(st.st_mode) && st.st_size == int64_t(kDocFileSize)) {
          const std::string bytes = fileText(p.string());
          out += bytes == before ? " before" : bytes == after ? " after" : bytes == lamp ? " lamp" : " another";
        }
        out += "\n";
      }
    }
    return out;
  }

  // The files of the home that may hold a version of the document, but for
  // the document itself: the places a tidy-up can hide one from the next
  // start.
  size_t versionsBeside() const {
    size_t found = 0;
    for (const std::string& top : {home, userdata.path().string()}) {
      std::error_code error;
      for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error))
        found += it->path() != path && it->is_regular_file(error) && fs::file_size(it->path(), error) == kDocFileSize;
    }
    return found;
  }

  // The file of the home that holds exactly `bytes` (its name in the
  // document's folder or the data folder); empty where none does.
  std::string whereHeld(const std::string& bytes) const {
    for (const std::string& top : {home, userdata.path().string()}) {
      std::error_code error;
      for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && fs::file_size(it->path(), error) == bytes.size() &&
            fileText(it->path().string()) == bytes)
          return fs::relative(it->path(), top).string();
    }
    return {};
  }
  bool homeHolds(const std::string& bytes) const { return !whereHeld(bytes).empty(); }

  // Whether `bytes` stand in `folder` under a name not hidden.
  static bool inSightIn(const fs::path& folder, const std::string& bytes) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (entry.path().filename().string()[0] != '.' && entry.is_regular_file(error) &&
          fileText(entry.path().string()) == bytes)
        return true;
    return false;
  }
  // Whether the document, or a file beside it the user sees, holds `bytes`.
  bool inSight(const std::string& bytes) const { return inSightIn(home, bytes); }

  // Where the file the test made at `file` is now, the home moved or the
  // document renamed.
  std::string nowAt(const std::string& file) const {
    if (file == pathAt) return path;
    if (file.starts_with(homeAt + "/")) return home + file.substr(homeAt.size());
    return file;
  }

  // Whether the document, or a copy the user saved of an offered version,
  // holds `bytes`; or, the documents moved, the document put back where it
  // was.
  bool inDocument(const std::string& bytes) const {
    if (fileText(path) == bytes || (path != pathAt && fileText(pathAt) == bytes)) return true;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home, error))
      if (entry.path().filename().string().starts_with("Books saved ") && fileText(entry.path().string()) == bytes)
        return true;
    return false;
  }

  // The tidy-up of the home between the stop and the next start, with the
  // tools users have for it: run for real the first time in each test
  // (`real`), and in this process after, as those tools leave the home
  // (every file new, its mode, times, extended attributes and second names
  // kept), which spares a process for every stop.
  void tidy(Tidy how, bool real) {
    // The homes are the script's arguments ("$@"), never part of its text.
    const std::vector<std::string> homes{home, userdata.path().string()};
    auto run = [&homes](const std::string& script) {
      ASSERT_EQ(fakes::runscript(script, homes).status, 0) << script;
    };
    if (moves(how)) {
      move(how);
      return;
    }
    switch (how) {
      case Tidy::CopiedWithoutMarks: {
        // The documents' folder alone: the data folder is the program's.
        const std::string away = home + ".away";
        ASSERT_TRUE(copyTreeWithoutMarks(home, away)) << home;
        fs::remove_all(home);
        ASSERT_TRUE(copyTreeWithoutMarks(away, home)) << home;
        fs::remove_all(away);
        return;
      }
      case Tidy::BackupBeside:
        ASSERT_TRUE(copyTree(home, homeAt + " backup")) << home;
        decoyPath = homeAt + " backup/Books.cx10";
        decoyHeld = fileText(decoyPath);
        return;
      default: break;
    }
    if (!real && how != Tidy::DataRemoved && how != Tidy::DataFull) {
      for (const std::string& top : {home, userdata.path().string()}) {
        switch (how) {
          case Tidy::CopiedAwayAndBack:
          case Tidy::Tarred: {
            // Away, removed, then back: as the tools do it, so that the
            // folder made again may take the number the one removed had.
            const std::string away = top + ".away";
            ASSERT_TRUE(copyTree(top, away)) << top;
            fs::remove_all(top);
            ASSERT_TRUE(copyTree(away, top)) << top;
            fs::remove_all(away);
            break;
          }
          case Tidy::CopiedThenRenamed: {
            std::error_code error;
            std::vector<fs::path> files;
            for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error))
              if (it->is_regular_file(error) && !it->is_symlink(error)) files.push_back(it->path());
            for (const fs::path& f : files) {
              const std::string sync = f.string() + ".sync";
              std::map<std::pair<dev_t, ino_t>, std::string> none;
              struct stat st {};
              ASSERT_EQ(::lstat(f.c_str(), &st), 0) << f;
              ASSERT_TRUE(copyEntry(f.string(), sync, none)) << f;
              copyTimes(st, sync);
              ASSERT_EQ(::rename(sync.c_str(), f.c_str()), 0) << f;
            }
            break;
          }
          case Tidy::ReadableByAll: {
            std::error_code error;
            std::vector<fs::path> names{top};
            for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error))
              names.push_back(it->path());
            for (const fs::path& n : names) {
              struct stat st {};
              if (::lstat(n.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
                ASSERT_EQ(::chmod(n.c_str(), (st.st_mode & 07777) | S_IRGRP | S_IROTH), 0) << n;
              }
            }
            break;
          }
          default: break;
        }
      }
      return;
    }
    switch (how) {
      case Tidy::Nothing: break;
      case Tidy::CopiedAwayAndBack:
        run("for h in \"$@\"; do cp -a \"$h\" \"$h.away\" && rm -rf \"$h\" && cp -a \"$h.away\" \"$h\" && "
            "rm -rf \"$h.away\" || exit 1; done");
        break;
      case Tidy::Tarred:
        run("for h in \"$@\"; do tar --xattrs --xattrs-include=\"*\" -cf \"$h.tar\" -C \"$h\" . && "
            "rm -rf \"$h\" && mkdir \"$h\" && tar --xattrs --xattrs-include=\"*\" -xpf \"$h.tar\" -C \"$h\" && "
            "rm \"$h.tar\" || exit 1; done");
        break;
      case Tidy::CopiedThenRenamed:
        // As a sync tool rewrites a file: a copy beside it, renamed over it.
        run("find \"$@\" -type f -print0 | while IFS= read -r -d \"\" f; do "
            "cp --preserve=all \"$f\" \"$f.sync\" && mv \"$f.sync\" \"$f\" || exit 1; done");
        break;
      case Tidy::ReadableByAll: run("chmod -R go+r \"$@\""); break;
      case Tidy::DataRemoved: fs::remove_all(data); break;
      case Tidy::DataFull: platform::testing::fillFolders({userdata.path().string()}); break;
      case Tidy::FolderRenamed:
      case Tidy::MovedToAnotherFolder:
      case Tidy::MovedToAnotherDisk:
      case Tidy::DocumentRenamed:
      case Tidy::CopiedWithoutMarks:
      case Tidy::BackupBeside:
      case Tidy::AnotherCompanysBook: break;  // done above
    }
  }

  // The documents moved as a user moves them (mv): the folder renamed, its
  // files moved into another folder or onto another disk, or the document
  // renamed.  The next start opens the document where it is now.
  void move(Tidy how) {
    switch (how) {
      case Tidy::AnotherCompanysBook:
      case Tidy::FolderRenamed: {
        // An accountant's folder per client, each with its "Books.cx10":
        // this client's archived, the next client's book of the same year
        // opened.
        if (how == Tidy::AnotherCompanysBook) {
          fs::create_directories(homeAt + " client 2");
          decoyPath = homeAt + " client 2/Books.cx10";
          vz::BigDataFork other;
          other.setStringValue(before);
          other.setcompname("Client 2");
          other.setnotes(9, "Client 2's own");
          decoyHeld = other.StringValue();
          std::ofstream(decoyPath, std::ios::binary) << decoyHeld;
          ASSERT_EQ(fileText(decoyPath), decoyHeld) << decoyPath;
        }
        const std::string renamed = home + " 2021";
        ASSERT_EQ(::rename(home.c_str(), renamed.c_str()), 0);
        home = renamed;
        break;
      }
      case Tidy::MovedToAnotherFolder:
      case Tidy::MovedToAnotherDisk: {
        if (how == Tidy::MovedToAnotherDisk && otherDisk.empty()) return;  // told at the end
        const std::string to = how == Tidy::MovedToAnotherDisk ? otherDisk + "/Books" : homeAt + ".moved";
        ASSERT_TRUE(fs::create_directory(to)) << to;
        // mv, every file with its mode, times and extended attributes.
        const std::string script = "shopt -s dotglob nullglob; for f in \"$1\"/*; do mv \"$f\" \"$2\"/ || exit 1; done";
        ASSERT_EQ(fakes::runscript(script, {home, to}).status, 0) << script;
        home = to;
        break;
      }
      case Tidy::DocumentRenamed: {
        // Only a document there is renamed.
        if (!fs::exists(path)) return;
        const std::string renamed = home + "/Books 2021.cx10";
        ASSERT_EQ(::rename(path.c_str(), renamed.c_str()), 0);
        path = renamed;
        return;
      }
      default: return;
    }
    path = home + "/Books.cx10";
  }

  // In an office's folder, nothing the start left there is hidden, and
  // every file is open to the group as the document is (its folder's group
  // where the folder gives its own).  `stopped`: just after the stop, before
  // any start: every version in sight is so already (the write's hidden
  // files and its empty placeholder are the next start's to tidy).
  void shared(const std::string& label, std::vector<std::string>& failures, bool stopped = false) const {
    struct stat folder {};
    const bool givesGroup = ::stat(home.c_str(), &folder) == 0 && (folder.st_mode & S_ISGID);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home, error)) {
      const std::string name = entry.path().filename().string();
      struct stat st {};
      if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (stopped && (name[0] == '.' || st.st_size == 0)) continue;
      char how[96];
      std::snprintf(how, sizeof how, "mode %o, group %u", unsigned(st.st_mode & 07777), unsigned(st.st_gid));
      if (name[0] == '.')
        failures.push_back(label + ": " + name + " is left hidden in the shared folder (" + how + ")");
      else if ((st.st_mode & 0660) != 0660 || (givesGroup && st.st_gid != folder.st_gid))
        failures.push_back(label + ": " + name + " is left closed to the group (" + how + ")");
    }
  }

  // A group the user is in, for an office's folder: another than its own
  // where it has one (any, as root), so that a file given the user's own
  // group is told from one given the folder's.
  static gid_t officeGroup() {
    if (::geteuid() == 0) return ::getegid() == 100 ? 101 : 100;
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i)
      if (groups[i] != ::getegid()) return groups[i];
    return ::getegid();
  }

  // The answers that take the offered version: into the document where a
  // question offers that, else into a file of its own beside it.
  // `refused`: a version's putting back was refused in an earlier round (its
  // folder is no longer the one it was kept in): the user then saves it apart.
  void takeEveryOffer(std::vector<std::string>& told, const std::string& newest, const std::string& label,
                      std::vector<std::string>& failures, bool refused) {
    auto& d = platform.dialogs;
    auto buttons = std::make_shared<size_t>(0);
    // A question asked again once its answer failed (a copy saved where no
    // file can be made, a version put back where its folder is gone) is
    // answered otherwise the third time: by its last button (Later,
    // Cancel), as a user gives up on what keeps failing.
    auto times = std::make_shared<std::map<std::string, int>>();
    d.whileasked = [&, buttons, times] {
      const std::string& asked = d.questions.back();
      told.push_back(asked);
      // The newest version is never told as one the document has replaced.
      if (asked.find("may be one the document has since replaced") != std::string::npos &&
          !newest.empty() && fileText(path) != newest)
        failures.push_back(label + ": the newest version is told as one the document has since replaced");
      if (d.captions.size() == *buttons) {
        d.answers.push_back(platform::Dialogs::Answer::Yes);
        return;
      }
      *buttons = d.captions.size();
      if (++(*times)[asked] > 2) {
        d.buttonAnswers.push_back(int(d.captions.back().size()) - 1);
        return;
      }
      const std::vector<std::string>& captions = d.captions.back();
      for (const char* take : {"Keep Both", "Put Back", "Put Copy Back", "Save Copy As...", "Keep"})
        for (size_t i = 0; i < captions.size(); ++i)
          if (captions[i] == take && !(refused && (captions[i] == "Keep Both" || captions[i] == "Put Back"))) {
            if (captions[i] == "Save Copy As...")
              platform.files.answers.push_back(home + "/Books saved " + std::to_string(d.questions.size()) + ".cx10");
            d.buttonAnswers.push_back(int(i));
            return;
          }
      d.buttonAnswers.push_back(0);
    };
  }

  // The next start: the document opened as at any start (again while it
  // offers something), then the checks.  `label` names the stop.
  // `how`: the tidy-up done: a data folder removed takes the whole copy a
  // write in place kept there, and one full takes no version back from it.
  void startAgain(const Way& way, const std::map<std::string, std::optional<std::string>>& before,
                  const std::map<std::string, std::string>& finished, Tidy how, const std::string& label,
                  std::vector<std::string>& failures) {
    const bool dataLost = how == Tidy::DataRemoved || how == Tidy::DataFull;
    // The marks that make a file the program's gone (a copy that keeps
    // none, a disk that keeps none): what the stop left may stand in sight,
    // told, rather than be offered.
    const bool marksLost = how == Tidy::CopiedWithoutMarks || !way.marksKept;
    const std::string newest = way.writesDocument ? finished.at(way.files[0]) : std::string();
    std::vector<std::string> precious = way.kept;
    if (!newest.empty()) precious.push_back(newest);
    std::vector<bool> left;
    std::vector<std::string> leftAt;
    for (const std::string& bytes : precious) {
      leftAt.push_back(whereHeld(bytes));
      left.push_back(!leftAt.back().empty());
    }

    std::vector<std::string> told;
    bool asked = false;
    // A decoy beside (a backup of the document, another company's book of
    // its name and year) opened first, every offer taken: it holds what it
    // held, never a version of the document.
    if (opensDecoy(how) && !decoyPath.empty()) {
      fixtures::resetstate();
      fixtures::startmodule();
      platform.dialogs = {};
      platform.files.answers.clear();
      std::vector<std::string> toldThere;
      takeEveryOffer(toldThere, {}, label, failures, false);
      (void)book().opendocument(decoyPath);
      if (docflag == 1) (void)book().closedocument();
      platform::documentFile().close();
      platform.dialogs.whileasked = {};
      if (fileText(decoyPath) != decoyHeld)
        failures.push_back(label + ": " + decoyPath + " is written: it holds " +
                           (fileText(decoyPath) == newest ? "the newest version of the document" : "another version") +
                           (toldThere.empty() ? std::string() : "; asked: " + toldThere.front().substr(0, 300)));
    }
    // The document at its new place as the start finds it.
    const bool documentThere = fs::exists(path);
    // A write of no document leaves the document's opening as it was: only
    // the files written are looked at.
    for (int round = 0; round < 3 && way.writesDocument; ++round) {
      fixtures::resetstate();
      fixtures::startmodule();
      platform.dialogs = {};
      platform.files.answers.clear();
      const bool refused = std::any_of(told.begin(), told.end(), [](const std::string& t) {
        return t.starts_with("The kept version could not be");
      });
      takeEveryOffer(told, newest, label, failures, refused);
      // The start offers first what no opening would (a version whose
      // document is gone from its place), as the program's start does, the
      // document it opens named.
      if (moves(how)) (void)CXM::Book::offerversionsofgonedocuments(path);
      (void)book().opendocument(path);
      for (const std::string& said : platform.dialogs.messages) told.push_back(said);
      if (docflag == 1) (void)book().closedocument();
      platform::documentFile().close();
      platform.dialogs.whileasked = {};
      if (platform.dialogs.questions.empty()) break;
      asked = true;
    }
    if (way.readBack) way.readBack();
    platform::testing::fillFolders({});

    // The document, moved or restored, is the document's: never told gone
    // while it stands at its new place, nor Keep Both or Put Back refused
    // for its folder.
    for (const std::string& t : told) {
      if (t.find("is not the folder the document lay in") != std::string::npos ||
          t.find("another folder has been put at its name") != std::string::npos)
        failures.push_back(label + ": the version is refused for its folder: " + t.substr(0, 300));
      if (moves(how) && how != Tidy::DocumentRenamed && documentThere &&
          t.find("there is no document at") != std::string::npos)
        failures.push_back(label + ": the document is told gone while it is at its new place: " + t.substr(0, 300));
    }
    if (way.sharedWith) shared(label, failures);
    // A save in place stopped part-way, its whole copy gone with the data
    // folder: the document is torn, and the opening says so.
    if (dataLost && way.writesDocument && fs::exists(path)) {
      const std::string now = fileText(path);
      const bool torn = now != finished.at(way.files[0]) && !(before.at(way.files[0]) && now == *before.at(way.files[0]));
      // In those words where its whole copy is gone; where it is kept (a
      // full data folder), by the offer of that copy.
      const bool said = std::any_of(told.begin(), told.end(), [](const std::string& t) {
        return t.find("So the document is torn") != std::string::npos ||
               t.find("did not finish writing over the document") != std::string::npos;
      });
      if (torn && !said)
        failures.push_back(label + ": the document is torn by the stopped save, and the opening does not say so" +
                           (told.empty() ? std::string() : ": it says \"" + told.back().substr(0, 300) + "\""));
    }
    // Each file written is whole: as it was, or as the write meant it.
    for (const std::string& original : way.files) {
      const std::string file = nowAt(original);
      struct stat st {};
      const bool there = ::lstat(file.c_str(), &st) == 0;
      const std::optional<std::string>& was = before.at(original);
      const std::string now = there ? fileText(file) : std::string();
      if (!there) {
        // A file other than the document, written on a disk that cannot
        // swap, is stopped between its two renames with its name empty: what
        // it held must then stand in sight under its other version's name.
        // One read back has its name again by then.
        if (was && !((file != path || marksLost) && !way.readBack && inSightIn(fs::path(file).parent_path(), *was)))
          failures.push_back(label + ": " + fs::path(file).filename().string() + " is gone");
        continue;
      }
      if (!(was && now == *was) && now != finished.at(original) && !dataLost)
        failures.push_back(label + ": " + fs::path(file).filename().string() + " holds " + std::to_string(now.size()) +
                           " bytes, neither what it held nor what the write meant");
    }
    // The newest work is in the document (or in the file the user saved it
    // as where the offer had it saved apart), and whatever else the write
    // must keep is in it or beside it in sight.  A full data folder takes
    // no version back: one offered stays, and one the start could not name
    // stays where the stop left it, for a start with room.
    // Where no new file can be made, none offered can be saved apart
    // either: it stays, to be offered again.
    auto waitsForRoom = [&](size_t i) {
      if (asked && !way.refusesToo.empty()) return homeHolds(precious[i]);
      return how == Tidy::DataFull && (asked ? homeHolds(precious[i]) : whereHeld(precious[i]) == leftAt[i]);
    };
    for (size_t i = 0; i < precious.size(); ++i)
      if (left[i] && !(precious[i] == newest ? inDocument(newest) || waitsForRoom(i) || (marksLost && inSight(newest))
                                             : inSight(precious[i]))) {
        const std::string where = whereHeld(precious[i]);
        failures.push_back(label + ": " +
                           (precious[i] == newest ? std::string("the newest version is neither in the document nor offered")
                                                  : "the version " + std::to_string(i + 1) + " it keeps is out of sight") +
                           (where.empty() ? ": it is lost" : ": it is in \"" + where + "\""));
        // What the start said, so that a failure shows why.
        for (const std::string& said : told) failures.back() += "\n    told: " + said.substr(0, 400);
      }
    // Nothing of the document's own is left hidden unsaid.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(home, error)) {
      const std::string name = entry.path().filename().string();
      // The document renamed, one the start put back at its former name
      // has its own.
      if (path != pathAt && fs::exists(pathAt) && fs::path(path).parent_path() == fs::path(pathAt).parent_path()) break;
      if (!name.starts_with(".Books.cx10.") || !entry.is_regular_file(error) ||
          fs::file_size(entry.path(), error) != kDocFileSize)
        continue;
      bool said = false;
      for (const std::string& t : told) said = said || t.find(entry.path().string()) != std::string::npos;
      if (!said)
        failures.push_back(label + ": " + name + ", a version (" + (fileText(entry.path().string()) == newest ? "the newest" : "not the newest") +
                           "), is left hidden beside the document, and nothing says so");
      if (!said)
        for (const std::string& t : told) failures.back() += "\n    told: " + t.substr(0, 400);
    }
  }

  // Runs `way` on every disk it goes on, stopped at every step.
  void stopAtEveryStep(const Way& way) {
    // Each home a stop leaves is checked once (stopped after one step, it
    // is as stopped before the next; the steps before the one a disk cannot
    // take leave the same home on every disk), and tidied only where it
    // holds something to find: a version beside the document, or no
    // document at its name; not for a file no start opens (no tidy-up
    // changes what it holds).
    std::set<std::string> checked;
    std::set<Tidy> tidiedForReal;
    for (const Disk& disk : way.disks) {
      SCOPED_TRACE(way.name + " on " + disk.name);
      std::vector<FailAt> refuses = disk.refuses;
      refuses.insert(refuses.end(), way.refusesToo.begin(), way.refusesToo.end());
      const int error = way.refusesToo.empty() ? EINVAL : EACCES;
      auto prepare = [&] {
        platform::testing::failSafeWritesAt(FailAt::None);
        freshHome();
        way.prepare();
        platform::testing::failSafeWritesAt(refuses, error);
      };
      // The write whole, its steps counted.
      prepare();
      std::map<std::string, std::optional<std::string>> was;
      std::map<std::string, std::pair<mode_t, gid_t>> modes;
      for (const std::string& file : way.files) {
        was[file] = fs::exists(file) ? std::optional(fileText(file)) : std::nullopt;
        struct stat st {};
        if (::lstat(file.c_str(), &st) == 0) modes[file] = {st.st_mode & 07777, st.st_gid};
      }
      std::vector<std::string> steps;
      pid_t counted = 0;
      const int ended = runChild(0, false, &steps, &counted);
      ASSERT_EQ(ended, 0) << "the write itself failed";
      ASSERT_FALSE(steps.empty());
      std::map<std::string, std::string> finished;
      for (const std::string& file : way.files) finished[file] = fileText(file);
      const std::string done = homeNow();

      std::vector<std::string> failures;
      // Every step in the document's folder goes through the folder held.
      for (size_t k = 0; k < steps.size(); ++k)
        if (steps[k].find(" by path " + home + "/") != std::string::npos)
          failures.push_back(way.name + " on " + disk.name + ": step " + std::to_string(k + 1) + " (" + steps[k] +
                             ") is made by path, not through the folder held");

      const std::string fresh = (prepare(), homeNow());
      const size_t freshBeside = versionsBeside();
      for (size_t k = 1; k <= steps.size(); ++k)
        for (const bool after : {false, true}) {
          const std::string stop = way.name + " on " + disk.name + ", stopped " + (after ? "after" : "before") +
                                   " step " + std::to_string(k) + " (" + steps[k - 1] + ")";
          // Run as several parts at once, each takes its share of the
          // stops: stopped after a step and before the next in one part,
          // as they leave the same home (on every disk).
          if (!fakes::ourcase(uint64_t(after ? k : k - 1))) continue;
          bool stopped = true;
          auto stopHere = [&] {
            prepare();
            pid_t child = 0;
            const int status = runChild(int(k), after, nullptr, &child);
            platform::documentFile().close();
            if (status != platform::testing::kStoppedAtStep) {
              failures.push_back(stop + ": the write ran otherwise (" + std::to_string(status) + ")");
              stopped = false;
            }
            return homeNow();
          };
          const std::string left = stopHere();
          if (!stopped || !checked.insert(left).second) continue;
          // Counted as the stop left the home: the start may take back what
          // it finds (a save in place's whole copy in the data folder).
          const bool somethingBeside = versionsBeside() > freshBeside;
          // The file at a file's name, whatever version it holds, has the
          // file's mode and group from the moment it took the name: no one
          // it is shared with waits on the next start.
          for (const auto& [file, was] : modes) {
            struct stat st {};
            if (::lstat(file.c_str(), &st) == 0 && ((st.st_mode & 07777) != was.first || st.st_gid != was.second)) {
              char modes[96];
              std::snprintf(modes, sizeof modes, "mode %o and group %u, not the file's %o and %u",
                            unsigned(st.st_mode & 07777), unsigned(st.st_gid), unsigned(was.first),
                            unsigned(was.second));
              failures.push_back(stop + ": " + fs::path(file).filename().string() + " holds " +
                                 (fileText(file) == finished.at(file) ? "the new version" : "a version") + " with " +
                                 modes);
            }
          }
          if (way.sharedWith) shared(stop, failures, true);
          startAgain(way, was, finished, Tidy::Nothing, stop + ", " + wordsOf(Tidy::Nothing), failures);
          if (!way.writesDocument || left == done || left == fresh ||
              (fs::exists(path) && !somethingBeside))
            continue;
          for (const Tidy how : kEveryTidy) {
            // cp -a and tar run for real at every stop: a copy made in this
            // process has not yet been seen to leave the home as they do.
            const bool real = !tidiedForReal.count(how) || how == Tidy::CopiedAwayAndBack || how == Tidy::Tarred;
            // A mount point is neither removed and made again nor renamed.
            if (how == Tidy::Nothing ||
                (way.homeMounted && (how == Tidy::CopiedAwayAndBack || how == Tidy::Tarred ||
                                     how == Tidy::FolderRenamed || how == Tidy::CopiedWithoutMarks ||
                                     how == Tidy::AnotherCompanysBook)))
              continue;
            if ((stopHere(), !stopped)) continue;
            tidy(how, real);
            tidiedForReal.insert(how);
            startAgain(way, was, finished, how, stop + ", " + wordsOf(how), failures);
          }
        }
      platform::testing::failSafeWritesAt(FailAt::None);
      std::string all;
      for (size_t i = 0; i < failures.size() && i < 60; ++i) all += failures[i] + "\n";
      if (failures.size() > 60) all += "... and " + std::to_string(failures.size() - 60) + " more\n";
      std::string stepWords;
      for (size_t k = 0; k < steps.size(); ++k) stepWords += "  " + std::to_string(k + 1) + ". " + steps[k] + "\n";
      EXPECT_TRUE(failures.empty()) << steps.size() << " steps:\n"
                                    << stepWords << failures.size() << " stops fail:\n"
                                    << all;
    }
  }

  // The write, in a child process that ends itself at step `stopAt` (0:
  // never); its exit status.  `steps`: each step the child took, in words.
  const Way* current = nullptr;
  int runChild(int stopAt, bool after, std::vector<std::string>* steps, pid_t* pid = nullptr) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      platform::testing::recordSteps(true);
      platform::testing::stopAtStep(stopAt, after);
      const bool ok = current->write();
      std::string out;
      for (const platform::testing::StepSeen& s : platform::testing::stepsSeen())
        out += std::string(wordsOf(s.kind)) + (s.throughFolder ? " " : " by path ") + s.name + "\n";
      for (size_t at = 0; at < out.size();) {
        const ssize_t n = ::write(pipeFds[1], out.data() + at, out.size() - at);
        if (n <= 0) break;
        at += size_t(n);
      }
      ::_exit(ok ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (pid) *pid = child;
    if (steps)
      for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        steps->push_back(out.substr(at, end - at));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // `way` on the suite's disk that names its files by path, mounted over
  // the home (skipped where the machine cannot mount it).
  // `noMarks`: a disk that refuses every extended attribute too.
  void everyStopOnPathDisk(Way way, bool noMarks = false) {
    const std::string backing = home + ".backing";
    fs::create_directories(backing);
    fakes::PathDisk disk(backing, home, noMarks);
    if (!disk.mounted()) GTEST_SKIP() << disk.why;
    way.disks = {{noMarks ? "a disk that names its files by path and keeps no marks"
                          : "a disk that names its files by path",
                  {}}};
    way.marksKept = !noMarks;
    way.homeMounted = true;
    everyStop(way);
  }

  // A save in an office's folder: the folder the group's (set-group-id,
  // 2775), the document 0664, the user's umask 002.
  Way officeSave() {
    const gid_t office = officeGroup();
    Way way{"a save in a shared folder",
            [this, office] {
              ::umask(002);
              ASSERT_EQ(::chown(home.c_str(), uid_t(-1), office), 0);
              ASSERT_EQ(::chmod(home.c_str(), 02775), 0);
              ASSERT_EQ(::chown(path.c_str(), uid_t(-1), office), 0);
              ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
              openWithNewWork();
            },
            [] { return saveeverything().done(); },
            {path},
            true};
    way.sharedWith = office;
    return way;
  }

  void everyStop(Way way) {
    // A file no start opens goes each way of putting a file at its name
    // once: the swap, a second name, a plain rename.
    if (!way.writesDocument) way.disks = {kSwaps, kLinks, kPlainRenames};
    current = &way;
    stopAtEveryStep(way);
    current = nullptr;
  }
};

TEST_F(CrashAtEveryStep, ASave) {
  everyStop({"a save", [&] { openWithNewWork(); }, [] { return saveeverything().done(); }, {path}, true});
}

// On a real disk that names its files by path (the suite's FUSE
// passthrough mounted over the home): it cannot swap two names, and an open
// file goes stale once its name is removed.
TEST_F(CrashAtEveryStep, ASaveOnADiskThatNamesFilesByPath) {
  everyStopOnPathDisk({"a save", [&] { openWithNewWork(); }, [] { return saveeverything().done(); }, {path}, true});
}

// In an office: the documents' folder the group's (set-group-id, 2775),
// the document 0664, the user's umask 002.
TEST_F(CrashAtEveryStep, ASaveInASharedFolder) { everyStop(officeSave()); }

// The office's folder on a disk that names its files by path, which gives
// a new file the user's own group, not the folder's.
TEST_F(CrashAtEveryStep, ASaveInASharedFolderOnADiskThatNamesFilesByPath) { everyStopOnPathDisk(officeSave()); }

TEST_F(CrashAtEveryStep, ASaveInPlaceOfADocumentWithASecondName) {
  Way way{"a save in place (a second name)",
          [&] {
            ASSERT_EQ(::link(path.c_str(), dir.file("Books link.cx10").c_str()), 0);
            openWithNewWork();
          },
          [] { return saveeverything().done(); },
          {path},
          true};
  way.disks = {kSwaps};
  everyStop(way);
}

// A disk that keeps no marks at all (ramfs, many network and user-space
// disks: the suite's FUSE disk refusing every extended attribute): a save's
// version stands in sight, told, where none can be offered; a save in
// place keeps its record beside the document, and a torn one is told so
// once the data folder is gone.
TEST_F(CrashAtEveryStep, ASaveOnADiskThatKeepsNoMarks) {
  everyStopOnPathDisk({"a save", [&] { openWithNewWork(); }, [] { return saveeverything().done(); }, {path}, true},
                      true);
}
TEST_F(CrashAtEveryStep, ASaveInPlaceOfADocumentWithASecondNameOnADiskThatKeepsNoMarks) {
  everyStopOnPathDisk({"a save in place (a second name)",
                       [&] {
                         ASSERT_EQ(::link(path.c_str(), dir.file("Books link.cx10").c_str()), 0);
                         openWithNewWork();
                       },
                       [] { return saveeverything().done(); },
                       {path},
                       true},
                      true);
}

TEST_F(CrashAtEveryStep, ASaveInPlaceWhereNoNewFileCanBeMade) {
  Way way{"a save in place (no new file in its folder)", [&] { openWithNewWork(); },
          [] { return saveeverything().done(); }, {path}, true};
  way.disks = {kSwaps};
  way.refusesToo = {FailAt::Temporary};
  everyStop(way);
}

// A kept version whose document is gone, put back where it was.
TEST_F(CrashAtEveryStep, PutBack) {
  everyStop({"Put Back",
             [&] {
               keepVersionAfter();
               fs::remove(path);
             },
             [&] {
               platform.dialogs.buttonAnswers = {1};  // Put Back
               return book().opendocument(path).done() && fileText(path) == after;
             },
             {path},
             true});
}

// A kept version made the document, the document as it is now ("Lamp"
// entered since) kept beside it.
TEST_F(CrashAtEveryStep, KeepBoth) {
  everyStop({"Keep Both",
             [&] {
               // Kept while the file held another program's: what Keep Both keeps beside it.
               dir.write("Books.cx10", lamp);
               keepVersionAfter();
             },
             [&] {
               platform.dialogs.buttonAnswers = {1};  // Keep Both
               return book().opendocument(path).done() && fileText(path) == after;
             },
             {path},
             true,
             {lamp}});
}

// The same for a document with a second name: the version written into its
// file, so that both names hold it, once what the file held is kept beside it.
TEST_F(CrashAtEveryStep, KeepBothIntoADocumentWithASecondName) {
  const std::string link = dir.file("Books link.cx10");
  Way way{"Keep Both (a second name)",
          [&] {
            dir.write("Books.cx10", lamp);
            ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
            keepVersionAfter();
          },
          [&] {
            platform.dialogs.buttonAnswers = {1};  // Keep Both
            return book().opendocument(path).done() && fileText(path) == after && fileText(link) == after;
          },
          {path},
          true,
          {lamp}};
  way.disks = {kSwaps};
  everyStop(way);
}

// Keep Both asked at a save, another program having written its entry into
// the document's file, which has a second name: the newest work written
// into that file, so that both names hold it, once what the file held is
// kept beside it.
TEST_F(CrashAtEveryStep, KeepBothOverAChangedDocumentWithASecondName) {
  const std::string link = dir.file("Books link.cx10");
  Way way{"Keep Both over a changed document (a second name)",
          [&] {
            ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
            openWithNewWork();
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_EQ(::pwrite(fd, lamp.data(), lamp.size(), 0), ssize_t(lamp.size()));
            ::close(fd);
          },
          [&] {
            platform.dialogs.buttonAnswers = {0};  // Keep Both
            return saveeverything().done() && fileText(path) == after && fileText(link) == after;
          },
          {path},
          true,
          {lamp}};
  way.disks = {kSwaps};
  everyStop(way);
}

TEST_F(CrashAtEveryStep, ABackup) {
  const std::string copy = dir.file("Books backup.cx10");
  everyStop({"a backup",
             [&] {
               dir.write("Books backup.cx10", before);
               openWithNewWork();
             },
             [copy] { return book().writebackup(copy).done(); },
             {path, copy},
             true});
}

TEST_F(CrashAtEveryStep, AnExport) {
  const std::string text = dir.file("Books.txt");
  everyStop({"an export",
             [&] {
               dir.write("Books.txt", "the export before\n");
               openWithNewWork();
             },
             [&, text] {
               platform.files.answers = {text};
               return savetextfile({"Export", "", "Books.txt", {}}, {"the export", "as written now"}) ==
                      TextFileResult::Saved;
             },
             {text},
             false});
}

TEST_F(CrashAtEveryStep, APrintoutToAFile) {
  const std::string printed = dir.file("Books.pdf");
  ASSERT_TRUE(platform::isWholePdf(fakes::wholePdf("now")));
  everyStop({"a printout to a file",
             [&] { dir.write("Books.pdf", fakes::wholePdf("before")); },
             [printed] {
               try {
                 platform::PrintFile file(printed);
                 const std::string pdf = fakes::wholePdf("now");
                 // The print engine's own writes, through the path it is given.
                 const int fd = ::open(file.enginePath().c_str(), O_WRONLY | O_CLOEXEC);
                 const bool written = fd >= 0 && ::write(fd, pdf.data(), pdf.size()) == ssize_t(pdf.size());
                 if (fd >= 0) ::close(fd);
                 file.engineOpened();
                 file.finish(written);
                 return true;
               } catch (const platform::PrintFailure&) {
                 return false;
               }
             },
             {printed},
             false});
}

// The preferences file, written as the program writes it.
TEST_F(CrashAtEveryStep, ThePreferences) {
  const std::string prefs = dir.file("config/Vazoduzaz Ave Prefs");
  Way way{"the preferences",
             [&] {
               fs::create_directories(dir.file("config"));
               dir.write("config/Vazoduzaz Ave Prefs", ps.StringValue());
             },
             [prefs] {
               std::string now = ps.StringValue();
               now.back() = char(now.back() ^ 1);
               return platform::writeFile(prefs, now).ok();
             },
             {prefs},
             false};
  way.readBack = [prefs] { (void)platform::takeStoppedWriteBack(prefs, CXM::kPrefsFileSize); };
  everyStop(way);
}

}  // namespace
