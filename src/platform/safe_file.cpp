#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

testing::FailAt gFailAt = testing::FailAt::None;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path names, following symbolic links, so that the rename
// replaces the file and not the link.
std::string resolveTarget(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string out(real);
      std::free(real);
      return out;
    }
  }
  return path;
}

// Creates a new, empty temporary file beside the target.  Made with 0666,
// so the user's umask decides a new file's permissions as for any file.
int createTemporary(const std::string& folder, const std::string& name, std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    temp = folder + "/." + name + "." + std::to_string(::getpid()) + "-" +
           std::to_string((unsigned long long)(stamp) % 1000000007ULL) + "-" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    left -= size_t(n);
  }
  return true;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already happened
  ::close(fd);
}

}  // namespace

WriteStatus writeFileSafely(const std::string& path, std::string_view data) {
  if (path.empty()) return WriteStatus::CannotCreate;
  const std::string target = resolveTarget(path);
  const std::string folder = folderOf(target);

  // An existing target must be a regular file that may be written; its
  // permissions carry over to the new file.
  bool keepMode = false;
  mode_t mode = 0;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return WriteStatus::Failed;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
      return WriteStatus::Failed;
    keepMode = true;
    mode = st.st_mode & 07777;
  }

  std::string temp;
  const int fd = createTemporary(folder, fileNameOf(target), temp);
  if (fd < 0) return WriteStatus::CannotCreate;

  auto fail = [&](bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return WriteStatus::Failed;
  };

  if (gFailAt == testing::FailAt::Write || !writeAll(fd, data)) return fail(true);
  if (keepMode && ::fchmod(fd, mode) != 0) return fail(true);
  if (gFailAt == testing::FailAt::Sync || ::fsync(fd) != 0) return fail(true);
  if (::close(fd) != 0) return fail(false);
  if (gFailAt == testing::FailAt::Rename || ::rename(temp.c_str(), target.c_str()) != 0)
    return fail(false);
  syncFolder(folder);
  return WriteStatus::Ok;
}

namespace {

ReadStatus openForReading(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) return ReadStatus::Ok;
  return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
}

// Reads until `capacity` bytes or the end of the file; false on an error.
bool readUpTo(int fd, uint8_t* buffer, size_t capacity, size_t& got) {
  got = 0;
  while (got < capacity) {
    const ssize_t n = ::read(fd, buffer + got, capacity - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  return true;
}

bool moreToRead(int fd) {
  char extra;
  ssize_t n;
  do n = ::read(fd, &extra, 1);
  while (n < 0 && errno == EINTR);
  return n > 0;
}

}  // namespace

ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated) {
  got = 0;
  truncated = false;
  int fd = -1;
  const ReadStatus opened = openForReading(path, fd);
  if (opened != ReadStatus::Ok) return opened;
  const bool ok = readUpTo(fd, buffer, capacity, got);
  if (ok && got == capacity) truncated = moreToRead(fd);
  ::close(fd);
  return ok ? ReadStatus::Ok : ReadStatus::Failed;
}

ReadResult readFileUpTo(const std::string& path, size_t maxBytes) {
  ReadResult r;
  int fd = -1;
  r.status = openForReading(path, fd);
  if (r.status != ReadStatus::Ok) return r;
  // Read straight into a buffer of the file's size when it is known; grow
  // only for files that report no size (pipes) or grow while being read.
  struct stat st {};
  size_t size = maxBytes < 65536 ? maxBytes : 65536;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    size = size_t(st.st_size) < maxBytes ? size_t(st.st_size) : maxBytes;
  r.data.resize(size);
  size_t got = 0;
  bool ok = true;
  for (;;) {
    size_t n = 0;
    ok = readUpTo(fd, reinterpret_cast<uint8_t*>(r.data.data()) + got, r.data.size() - got, n);
    got += n;
    if (!ok || got < r.data.size() || got == maxBytes) break;
    const size_t grown = r.data.size() * 2 + 4096;
    r.data.resize(grown < maxBytes ? grown : maxBytes);
  }
  r.data.resize(got);
  if (ok && got == maxBytes) r.truncated = moreToRead(fd);
  ::close(fd);
  if (!ok) {
    r.data.clear();
    r.status = ReadStatus::Failed;
  }
  return r;
}

std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace testing {
void failSafeWritesAt(FailAt step) { gFailAt = step; }
}  // namespace testing

}  // namespace platform
