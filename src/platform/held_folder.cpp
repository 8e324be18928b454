#include "platform/held_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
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

// Whether the name `name` in `dir` leads to the file `mine` (no link followed).
bool holds(int dir, const std::string& name, const FileIdentity& mine) {
  struct stat st {};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && identityOf(st).sameFile(mine);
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

}  // namespace

bool removeOwnFile(int dir, const std::string& name, const FileIdentity& mine) {
  const auto& hook = testing::writeSeams().beforeRemoval;
  if (dir == AT_FDCWD || !othersMayRenameIn(dir)) {
    if (!holds(dir, name, mine)) return true;
    if (hook) hook(name);
    return removeIn(dir, name) == 0 || errno == ENOENT;
  }
  const std::string aside = ".vazoduzaz-ave-" + std::to_string(::geteuid());
  const bool there = makeFolderIn(dir, aside, 0700) != 0;
  if (there && errno != EEXIST) return false;
  const int own = ::openat(dir, aside.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (own < 0) return false;
  const Descriptor held(own);
  struct stat folder {};
  // The user's own folder, that no one else may enter.  One a removal
  // stopped part-way left, opened to others since (a `chmod -R go+r` of
  // the folder above), is taken back first: what others may have put in it
  // is given back below, and nothing more can come.
  if (::fstat(own, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::geteuid()) return false;
  if ((folder.st_mode & 077) != 0 && (!there || modeTo(own, 0700) != 0 || ::fstat(own, &folder) != 0 ||
                                      (folder.st_mode & 077) != 0))
    return false;
  // Left by a removal stopped part-way: the user's files in it were being
  // removed, any other goes back to its name.
  if (there) {
    std::vector<std::string> left;
    if (DIR* names = ::fdopendir(::dup(own))) {
      while (const dirent* entry = ::readdir(names))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") left.push_back(entry->d_name);
      ::closedir(names);
    }
    for (const std::string& name : left) {
      struct stat st {};
      if (::fstatat(own, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) (void)removeIn(own, name);
      else (void)renameNoReplace(own, name, dir, name);
    }
  }
  if (hook) hook(name);
  bool gone = true;
  if (renameNoReplace(dir, name, own, name) != 0) {
    gone = errno == ENOENT;
  } else if (holds(own, name, mine)) {
    gone = removeIn(own, name) == 0;
  } else {
    // Another's file came to the name: it goes back there, unless a file
    // has taken the name since; the user's own was gone from it already.
    (void)renameNoReplace(own, name, dir, name);
  }
  (void)removeIn(dir, aside, AT_REMOVEDIR);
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
