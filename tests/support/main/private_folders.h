// Every test program keeps out of the home and the temporary folder of the
// one who runs it, the listing of its tests at build time as much as the
// run: before anything else, it makes one folder of its own under the
// temporary folder it was given, and points HOME, TMPDIR and the desktop's
// XDG folders at folders inside it: the home and XDG folders private to the
// user as a desktop makes them, the temporary folder open to all as the
// system's is.  The runtime folder (XDG_RUNTIME_DIR), where sockets are
// made, is a folder of its own with a short path under /tmp, as short as a
// desktop's is: a socket's address holds at most 107 bytes of path, and the
// temporary folder given may be far longer.  The folders go with
// everything in them when the program ends, however it ends: at its exit, and else (an abort, a
// signal, a time limit's kill) by a watcher that outlives it; a child
// forked by a test that ends by exit() leaves it be.  What a test mounts
// goes with the program too.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fakes {

namespace privatefolders {

// Whether this process's root is where a disk is mounted, as it is on a
// machine or in a container, and not a folder inside one, as in a chroot:
// a mount at "/" among its mounts.
inline bool rootisamount() {
  std::FILE* mounts = std::fopen("/proc/self/mountinfo", "re");
  if (!mounts) return false;
  bool found = false;
  char line[4096];
  while (!found && std::fgets(line, sizeof line, mounts)) {
    // id, parent, major:minor, root, mount point, ...
    std::string_view rest(line);
    for (int field = 0; field < 4 && !rest.empty(); ++field) rest.remove_prefix(std::min(rest.size(), rest.find(' ') + 1));
    found = rest.substr(0, rest.find(' ')) == "/";
  }
  std::fclose(mounts);
  return found;
}

inline std::vector<std::string>& made() {
  static std::vector<std::string> folders;
  return folders;
}
inline pid_t& maker() {
  static pid_t pid = 0;
  return pid;
}

// Removes the folder whatever a test left in it: a folder it made
// unreadable or unwritable is opened up first.
inline void removeall(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) removeall(it->path());
  fs::remove_all(folder, ec);
}

inline void removeatexit() {
  if (::getpid() == maker())
    for (const std::string& folder : made()) removeall(folder);
}

// Removes `folders` once the program and every child it forked (and did not
// hand to another program) have ended: a process of its own session, not a
// child of the program's, waits for the end of a pipe whose writing side
// only they hold.  Its output goes nowhere, so that whoever reads the
// program's output does not wait for it.
inline void removeafterend(const std::vector<std::string>& folders) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) ::dup2(null, fd);
    ::dup2(ends[0], 3);
    ::close_range(4, ~0U, 0);
    for (char c;;) {
      const ssize_t n = ::read(3, &c, 1);
      if (n == 0) break;
      if (n < 0 && errno != EINTR) ::_exit(0);
    }
    for (const std::string& folder : folders) removeall(folder);
    ::_exit(0);
  }
  ::close(ends[0]);
  if (child > 0) ::waitpid(child, nullptr, 0);
  // ends[1] stays open while the program runs; a program it starts does
  // not hold it.
}

}  // namespace privatefolders

inline void keepoutofthehome() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec || !fs::is_directory(base, ec)) base = "/tmp";
  base = fs::absolute(base, ec);
  std::string tmpl = (base / "vazo-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::perror("the test run's own folder could not be made");
    std::exit(2);
  }
  const fs::path root = tmpl;
  privatefolders::made() = {tmpl};
  // Where /tmp takes no folder, the runtime folder is one of the run's own.
  std::string runtime = "/tmp/vazo-run-XXXXXX";
  if (::mkdtemp(runtime.data()))
    privatefolders::made().push_back(runtime);
  else
    runtime = (root / "runtime").string();
  privatefolders::maker() = ::getpid();
  std::atexit(privatefolders::removeatexit);
  privatefolders::removeafterend(privatefolders::made());
  // A disk a test mounts (as root) goes with the program however it ends:
  // the program and its children see the mounts in a namespace of their
  // own, which goes with its last process; the watcher, started before,
  // stays outside it, where no mount stands in the way of its removal.
  // Not in a chroot: there a namespace of its own would put the program's
  // own file out of its reach (/proc/self/exe names it from outside the
  // root), and Qt finds the modules beside the program by that name.
  if (::geteuid() == 0 && privatefolders::rootisamount() && ::unshare(CLONE_NEWNS) == 0)
    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  // The tests that take on another user (as root) pass through it to
  // their folders, as through the system's temporary folder.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::replace, ec);
  const struct {
    const char* variable;
    const char* folder;
    fs::perms mode;
  } folders[] = {{"HOME", "home", fs::perms::owner_all},
                 {"XDG_CONFIG_HOME", "home/.config", fs::perms::owner_all},
                 {"XDG_DATA_HOME", "home/.local/share", fs::perms::owner_all},
                 {"XDG_STATE_HOME", "home/.local/state", fs::perms::owner_all},
                 {"XDG_CACHE_HOME", "home/.cache", fs::perms::owner_all},
                 {"XDG_RUNTIME_DIR", runtime.c_str(), fs::perms::owner_all},
                 {"TMPDIR", "tmp", fs::perms::all | fs::perms::sticky_bit}};
  for (const auto& f : folders) {
    const fs::path path = root / f.folder;  // the runtime folder's path stands alone
    fs::create_directories(path, ec);
    fs::permissions(path, f.mode, fs::perm_options::replace, ec);
    ::setenv(f.variable, path.c_str(), 1);
  }
}

}  // namespace fakes
