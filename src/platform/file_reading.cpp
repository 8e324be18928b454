#include "platform/file_reading.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {
namespace {

ReadStatus statusOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ReadStatus::Missing;
    case EACCES:
    case EPERM:
      return ReadStatus::NoPermission;
    case EISDIR:
      return ReadStatus::Folder;
    default:
      return ReadStatus::Failed;
  }
}

// Opens without waiting (a pipe with no writer would block an ordinary open
// for ever), then takes only folders' and regular files' answers.
ReadStatus openForReading(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return statusOf(errno);
  struct stat st {};
  ReadStatus status = ReadStatus::Ok;
  if (::fstat(fd, &st) != 0) status = ReadStatus::Failed;
  else if (S_ISDIR(st.st_mode)) status = ReadStatus::Folder;
  else if (!S_ISREG(st.st_mode)) status = ReadStatus::NotRegular;
  if (status != ReadStatus::Ok) {
    ::close(fd);
    fd = -1;
    return status;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return ReadStatus::Ok;
}

// The pages a large read lands in, made in one step rather than one fault
// at a time as the read reaches each (a document is some four hundred
// pages; where each fault is costly, a virtual machine's, that is most of
// its reading).  Where the system cannot, the read makes them as before.
void makepages(uint8_t* buffer, size_t capacity) {
  const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
  if (page == 0 || page == uintptr_t(-1)) return;
  const uintptr_t from = (uintptr_t(buffer) + page - 1) & ~(page - 1);
  const uintptr_t to = (uintptr_t(buffer) + capacity) & ~(page - 1);
  if (to > from + 16 * page) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

ReadStatus readInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got, bool& truncated,
                    KnownFile* known) {
  got = 0;
  truncated = false;
  int fd = -1;
  const ReadStatus opened = openForReading(path, fd);
  if (opened != ReadStatus::Ok) return opened;
  char* const bytes = reinterpret_cast<char*>(buffer);
  // The file's identity and times as the read begins: a write by another
  // program from then on (while it is read, or before its fingerprint is
  // done) moves its times past these, and the next look at it takes it
  // for a file that may have changed, and holds its bytes to the
  // fingerprint of those read.  Times taken after the read would prove
  // such a file unchanged.
  const KnownFile asReadBegins = known ? knownFileOf(fd, {}, path) : KnownFile{};
  makepages(buffer, capacity);
  bool ok = readAt(fd, 0, bytes, capacity, got);
  if (ok && known) {
    // The fingerprint takes every byte, those past the record too.
    const std::string_view head(bytes, got);
    std::optional<Fingerprinter> print;
    int64_t rest = 0;
    if (got == capacity)
      ok = readEach(fd, int64_t(got), [&](std::string_view piece) {
        if (!print) print.emplace().add(head);
        print->add(piece);
      }, rest);
    truncated = rest > 0;
    if (const auto& hook = testing::writeSeams().afterReading) hook(path);
    *known = asReadBegins;
    known->size = int64_t(got) + rest;
    known->fingerprint = print ? print->value() : fingerprintOf(head);
  } else if (ok && got == capacity) {
    char extra;
    size_t n = 0;
    ok = readAt(fd, int64_t(got), &extra, 1, n);
    truncated = n > 0;
  }
  ::close(fd);
  return ok ? ReadStatus::Ok : ReadStatus::Failed;
}

}  // namespace

ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated) {
  return readInto(path, buffer, capacity, got, truncated, nullptr);
}

ReadStatus readFileInto(const std::string& path, uint8_t* buffer, size_t capacity, size_t& got,
                        bool& truncated, KnownFile& known) {
  return readInto(path, buffer, capacity, got, truncated, &known);
}

ReadResult readFileUpTo(const std::string& path, size_t maxBytes) {
  ReadResult r;
  int fd = -1;
  r.status = openForReading(path, fd);
  if (r.status != ReadStatus::Ok) return r;
  if (!readWhole(fd, maxBytes, r.data, r.truncated)) r.status = ReadStatus::Failed;
  ::close(fd);
  return r;
}


}  // namespace platform
