// Where a fuzz target puts what it must hand to the program as a file.
#pragma once

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzscratch {

// A file held in memory and named by its path under /proc/self/fd: a reader
// opens it like any file, nothing reaches a disk, and nothing of it
// outlives the process, however it ends.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("vazo-fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) {
      std::perror("memfd_create");
      std::abort();
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  const std::string& path() const { return path_; }
  // The file now holds `bytes`, and nothing more (written over what it
  // held, which costs less than a file made anew).
  void hold(std::string_view bytes) {
    if (::pwrite(fd_, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()) ||
        ::ftruncate(fd_, off_t(bytes.size())) != 0) {
      std::perror("memory file");
      std::abort();
    }
  }

 private:
  int fd_;
  std::string path_;
};

// A folder for a target that saves a document (a save writes a temporary
// beside it and renames it): $VAZO_FUZZ_SCRATCH, which tools/fuzz/run.sh and
// the seed tests set inside their own work folders and empty however the
// run ends; without it, a new folder in $TMPDIR (or /tmp) removed at exit.
inline const std::string& folder() {
  static const std::string path = [] {
    if (const char* given = std::getenv("VAZO_FUZZ_SCRATCH"); given && *given) {
      ::mkdir(given, 0700);
      return std::string(given);
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vazo-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    static std::string made = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return pattern;
  }();
  return path;
}

}  // namespace fuzzscratch
