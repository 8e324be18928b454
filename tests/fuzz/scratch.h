// Where a fuzz target puts what it must hand to the program as a file.
#pragma once

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
// run ends; without it (an input replayed by hand), one folder per user and
// target in $TMPDIR (or /tmp), always the same, emptied as the target
// starts: a run that aborts leaves at most that folder, and the next run of
// the target clears it.  No clean-up waits for the process's end, which an
// abort skips.
inline const std::string& folder() {
  static const std::string path = [] {
    std::string made;
    if (const char* given = std::getenv("VAZO_FUZZ_SCRATCH"); given && *given) {
      made = given;
    } else {
      const char* tmp = std::getenv("TMPDIR");
      made = std::string(tmp && *tmp ? tmp : "/tmp") + "/vazoduzaz-ave-fuzz-" + std::to_string(::getuid()) + "-" +
             program_invocation_short_name;
    }
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
    if (::mkdir(made.c_str(), 0700) != 0) {
      std::perror(made.c_str());
      std::abort();
    }
    return made;
  }();
  return path;
}

// The bytes of the file at `path` (empty when there is none), into one
// buffer for every run: a fresh megabyte and a half each time costs more
// than the run itself.
inline const std::string& filebytes(const std::string& path) {
  static std::string bytes;
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

}  // namespace fuzzscratch
