// The suite's disk that names its files by path (tests/support/path_disk/):
// a FUSE passthrough of a folder, mounted over another for as long as the
// object lives, on which an open file goes stale once its name is removed
// and two names cannot be swapped.  Where the machine cannot mount one (no
// FUSE, not root, the helper not built), `why` says so and nothing is
// mounted.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "test_places.h"

extern char** environ;

namespace fakes {

class PathDisk {
 public:
  // Mounts the disk at `at` (a folder), its files kept in `backing`;
  // `noMarks`: a disk that refuses every extended attribute (ramfs, many
  // network and user-space disks).
  PathDisk(const std::string& backing, const std::string& at, bool noMarks = false) : at_(at) {
#ifndef VAZO_PATH_DISK
    why = "the path disk's helper was not built (no libfuse3)";
#else
    if (::geteuid() != 0) {
      why = "mounting the path disk needs root";
      return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      why = "this machine has no /dev/fuse";
      return;
    }
    const char* argv[] = {VAZO_PATH_DISK, backing.c_str(), at.c_str(), nullptr, nullptr};
    if (noMarks) {
      argv[1] = "--no-marks";
      argv[2] = backing.c_str();
      argv[3] = at.c_str();
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawn(&pid_, VAZO_PATH_DISK, &quiet, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
      pid_ = 0;
      why = "the path disk's helper could not be started";
      return;
    }
    for (int tries = 0; tries < 500; ++tries) {
      struct statfs fs {};
      if (::statfs(at.c_str(), &fs) == 0 && fs.f_type == kFuseMagic) {
        mounted_ = true;
        return;
      }
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    why = "the path disk could not be mounted";
#endif
  }
  ~PathDisk() {
    if (mounted_) (void)::umount2(at_.c_str(), MNT_DETACH);
    if (pid_ > 0) {
      int status = 0;
      for (int tries = 0; tries < 300 && ::waitpid(pid_, &status, WNOHANG) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (::waitpid(pid_, &status, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
    }
  }
  PathDisk(const PathDisk&) = delete;
  PathDisk& operator=(const PathDisk&) = delete;

  bool mounted() const { return mounted_; }
  std::string why;

 private:
  static constexpr long kFuseMagic = 0x65735546;
  std::string at_;
  pid_t pid_ = 0;
  bool mounted_ = false;
};

}  // namespace fakes
