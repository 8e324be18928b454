#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_steps.h"

namespace platform {
namespace {

// The names of `path`, in order, put in front of `names`.
void putInFront(std::deque<std::string>& names, const std::string& path) {
  std::deque<std::string> parts;
  for (size_t at = 0; at <= path.size();) {
    const size_t slash = std::min(path.find('/', at), path.size());
    if (slash > at) parts.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  names.insert(names.begin(), parts.begin(), parts.end());
}

int openTop() { return ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// The folder `name` in the folder open as `dir`, never through a link: read
// as well where it may be (so that its names can be synced), or as a path
// to go through where it may only be searched.
int openFolderIn(int dir, const std::string& name) {
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether another user may give a name in the folder open as `dir` to a
// file of his: a sticky folder lets only its owner replace the user's
// files; any other, whoever may write it (the system is no other user).
bool othersMayRenameIn(int dir) {
  struct stat st {};
  if (::fstat(dir, &st) != 0) return true;
  const bool othersFolder = st.st_uid != ::geteuid() && st.st_uid != 0;
  if (st.st_mode & S_ISVTX) return othersFolder;
  return othersFolder || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Renames `from` in `fromDir` to `to` in `toDir` only while `to` is free
// (on a disk that cannot tell that in the rename, looked at just before).
int renameNoReplace(int fromDir, const std::string& from, int toDir, const std::string& to) {
  if (renameIn(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
  if (!unsupportedByDisk(errno)) return -1;
  struct stat st {};
  if (::fstatat(toDir, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameIn(fromDir, from, toDir, to);
}

// The start of the name of every private folder of the user's beside a
// file, and the whole name of the one earlier versions made (always the
// same, which any member of a shared folder's group could take first).
std::string privateFolderStem() { return ".vazoduzaz-ave-" + std::to_string(::geteuid()); }

// Whether `name` is one of the user's private folders': of the earlier form,
// or of this one (the stem, a dot and a number no one could foresee).
bool isPrivateFolderName(const std::string& name) {
  const std::string stem = privateFolderStem();
  if (name == stem) return true;
  if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.')
    return false;
  return name.find_first_not_of("0123456789abcdef", stem.size() + 1) == std::string::npos;
}

// Whether the folder open as `fd` is a private folder of the user's: a
// folder, the user's own, that no one else may enter or change.
bool privateToTheUser(int fd, struct stat& st) {
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// A private folder of the user's made now beside the names of `dir`, open
// and locked (flock: no tidy-up of another thread takes it for one a stop
// left), and its name.
struct PrivateFolder {
  Descriptor fd;
  std::string name;
};

// Removes the private folder `name` of `dir`, open as `fd`, while that name
// leads to it and it is empty.
void removePrivateFolder(int dir, const std::string& name, int fd) {
  struct stat held {}, at {};
  if (::fstat(fd, &held) == 0 && ::fstatat(dir, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 &&
      at.st_dev == held.st_dev && at.st_ino == held.st_ino)
    (void)removeIn(dir, name, AT_REMOVEDIR);
}

// Makes one under a new name each time, which mkdirat takes only while it
// is free: a name another user took first (a folder, a link, any file)
// costs one more try under another name, never a wait; a folder found at
// it once made that is not the user's own, private (renamed away and
// another put in its place) is left, and another made.  Fails (errno set)
// where no folder can be made at all (a full disk, a folder that takes no
// new name), or where every try found its name taken.
std::optional<PrivateFolder> makePrivateFolder(int dir) {
  constexpr int kTries = 16;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    char number[17];
    std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(unpredictableNumber()));
    PrivateFolder made{Descriptor(), privateFolderStem() + "." + number};
    if (const auto& hook = testing::writeSeams().beforeTakingName) hook(made.name);
    if (makeFolderIn(dir, made.name, 0700) != 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    made.fd.reset(::openat(dir, made.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!made.fd.ok()) continue;
    // Locked before anything else is done with it, where the disk keeps
    // locks (a disk that gives none, some network disks for a folder, leaves
    // it unlocked: nothing else of this user's then waits on it).  A tidy-up
    // that came upon it in the moment before took it for one a stop left,
    // and may have removed it: the name must still lead to the folder
    // locked, else another goes.
    if (::flock(made.fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
    struct stat st {}, at {};
    if (::fstatat(dir, made.name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0 ||
        (!privateToTheUser(made.fd.get(), st) && st.st_uid != ::geteuid()) || at.st_dev != st.st_dev ||
        at.st_ino != st.st_ino)
      continue;
    // The user's own, made now, yet open to others: a disk that keeps no
    // modes, where no folder can be private.  It goes again.
    if (!privateToTheUser(made.fd.get(), st) &&
        (modeTo(made.fd.get(), 0700) != 0 || !privateToTheUser(made.fd.get(), st))) {
      removePrivateFolder(dir, made.name, made.fd.get());
      errno = EPERM;
      return std::nullopt;
    }
    return made;
  }
  errno = EEXIST;
  return std::nullopt;
}

// Finishes what removals stopped part-way left in the user's own private
// folders beside the names of `dir` (of either form): a folder still
// closed to others holds only what such a removal moved there, and the
// user's files in it go, any other goes back to its name; one opened to
// others since (a `chmod -R` of the folder above) may hold what anyone put
// there, the user's own files too, and all of it goes back to its name
// beside, for the tidy-ups of leftovers to judge.  Each goes once empty.
// Another user's folder of such a name, a link or a file is left alone; so
// is a folder a removal of this process uses now (locked).
void finishStoppedRemovals(int dir) {
  for (const std::string& folder : namesIn(dir)) {
    if (!isPrivateFolderName(folder)) continue;
    const Descriptor own(::openat(dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!own.ok() || ::fstat(own.get(), &st) != 0 || st.st_uid != ::geteuid() ||
        (::flock(own.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK))
      continue;
    const bool closed = (st.st_mode & 077) == 0;
    for (const std::string& name : namesIn(own.get())) {
      struct stat file {};
      if (::fstatat(own.get(), name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (closed && S_ISREG(file.st_mode) && file.st_uid == ::geteuid()) (void)removeIn(own.get(), name);
      else (void)renameNoReplace(own.get(), name, dir, name);
    }
    removePrivateFolder(dir, folder, own.get());
  }
}

}  // namespace

bool nameHolds(int dir, const std::string& path, const FileIdentity& mine) {
  struct stat st {};
  return ::fstatat(dir, nameFor(dir, path).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && identityOf(st).sameFile(mine);
}

bool removeOwnName(int dir, const std::string& path, const FileIdentity& mine) {
  if (testing::writeSeams().fails(testing::FailAt::Remove)) {
    errno = testing::writeSeams().failError;
    return !nameHolds(dir, path, mine);
  }
  return removeOwnFile(dir, nameFor(dir, path), mine);
}

bool removeOwnFile(int dir, const std::string& name, const FileIdentity& mine) {
  const auto& hook = testing::writeSeams().beforeRemoval;
  if (dir == AT_FDCWD || !othersMayRenameIn(dir)) {
    if (!nameHolds(dir, name, mine)) return true;
    if (hook) hook(name);
    return removeIn(dir, name) == 0 || errno == ENOENT;
  }
  finishStoppedRemovals(dir);
  std::optional<PrivateFolder> own = makePrivateFolder(dir);
  if (!own) return false;
  if (hook) hook(name);
  bool gone = true;
  if (renameNoReplace(dir, name, own->fd.get(), name) != 0) {
    gone = errno == ENOENT && !nameHolds(dir, name, mine);
  } else if (nameHolds(own->fd.get(), name, mine)) {
    gone = removeIn(own->fd.get(), name) == 0;
  } else {
    // Another's file came to the name: it goes back there, unless a file
    // has taken the name since; the user's own was gone from it already.
    (void)renameNoReplace(own->fd.get(), name, dir, name);
  }
  removePrivateFolder(dir, own->name, own->fd.get());
  return gone;
}

FolderIdentity folderIdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return {uint64_t(st.st_dev), uint64_t(st.st_ino)};
}

std::string joinedPath(const std::string& folder, const std::string& name) {
  return (folder == "/" ? folder : folder + "/") + name;
}

std::string nameFor(int dir, const std::string& path) { return dir == AT_FDCWD ? path : fileNameOf(path); }

std::vector<std::string> namesIn(int dir) {
  std::vector<std::string> names;
  const int listed = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!folder) {
    if (listed >= 0) ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(folder);
  return names;
}

int renameWith(int dir, const std::string& from, const std::string& to, unsigned flags) {
  const testing::WriteSeams& seams = testing::writeSeams();
  if (((flags & RENAME_EXCHANGE) && seams.fails(testing::FailAt::Swap)) ||
      ((flags & RENAME_NOREPLACE) && seams.fails(testing::FailAt::NoReplace))) {
    errno = seams.failError;
    return -1;
  }
  return renameIn(dir, nameFor(dir, from), dir, nameFor(dir, to), flags);
}

int renameToFreeName(int dir, const std::string& from, const std::string& to) {
  if (renameWith(dir, from, to, RENAME_NOREPLACE) == 0) return 0;
  if (!unsupportedByDisk(errno)) return -1;
  struct stat st {};
  if (::fstatat(dir, nameFor(dir, to).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameWith(dir, from, to, 0);
}

FolderHold holdFolder(const std::string& folder) {
  FolderHold hold;
  std::deque<std::string> names;
  putInFront(names, folder);
  if (folder.empty() || folder[0] != '/') {
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) {
      hold.error = errno;
      return hold;
    }
    putInFront(names, here);
  }
  int fd = openTop();
  std::string path(1, '/');
  auto fail = [&](int error) {
    if (fd >= 0) ::close(fd);
    hold.error = error;
    return std::move(hold);
  };
  if (fd < 0) return fail(errno);
  int links = 0;
  while (!names.empty()) {
    const std::string name = std::move(names.front());
    names.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      // Above the folder reached, as the disk has it (not back along a link).
      const int up = openFolderIn(fd, "..");
      if (up < 0) return fail(errno);
      ::close(std::exchange(fd, up));
      path = folderOf(path);
      continue;
    }
    struct stat st {};
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return fail(errno);
    const std::string here = joinedPath(path, name);
    if (S_ISLNK(st.st_mode)) {
      if (st.st_uid != ::geteuid() && st.st_uid != 0) {
        hold.othersLink = here;
        hold.linkOwner = st.st_uid;
        hold.leadsTo = resolvedPath(here);
        ::close(fd);
        return hold;
      }
      if (++links > 40) return fail(ELOOP);
      char target[PATH_MAX];
      const ssize_t n = ::readlinkat(fd, name.c_str(), target, sizeof target - 1);
      if (n <= 0) return fail(n == 0 ? ENOENT : errno);
      const std::string to(target, size_t(n));
      putInFront(names, to);
      if (to[0] == '/') {
        const int top = openTop();
        if (top < 0) return fail(errno);
        ::close(std::exchange(fd, top));
        path.assign(1, '/');
      }
      continue;
    }
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    if (const auto& hook = testing::writeSeams().betweenLookAndOpen) hook(here);
    const int next = openFolderIn(fd, name);
    // A link put at the name since the look is walked again, as a link (the
    // open refuses it with ELOOP, or, as it is no folder, ENOTDIR).
    if (next < 0 && (errno == ELOOP || errno == ENOTDIR)) {
      names.push_front(name);
      if (++links > 40) return fail(ELOOP);
      continue;
    }
    if (next < 0) return fail(errno);
    ::close(std::exchange(fd, next));
    path = here;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  hold.folder.fd_.reset(fd);
  hold.folder.path_ = path;
  hold.folder.id_ = {uint64_t(st.st_dev), uint64_t(st.st_ino)};
  return hold;
}

}  // namespace platform
