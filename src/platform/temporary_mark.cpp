#include "platform/temporary_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <xxhash.h>

#include <cstdio>
#include <cstring>

#include "platform/safety_copy.h"
#include "platform/seal.h"

namespace platform {
namespace {
// The mark: its stage ('1' made, '2' written, '3' synced), then, written or
// synced, the hash of the bytes written in 16 hexadecimal digits, then "/"
// and the seal.  Marks from before they were sealed ("1", "2" with or
// without the hash, "3") are never taken for the program's.
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";
constexpr char kStageValue[] = {'1', '2', '3'};
constexpr size_t kHashDigits = 16;
constexpr size_t kSealDigits = 64;
constexpr size_t kMarkMax = 1 + kHashDigits + 1 + kSealDigits;

std::string hashText(std::string_view bytes) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
  return digits;
}

// When the file open as `fd` was made, in nanoseconds since 1970; 0 where
// the disk does not tell.
int64_t bornOf(int fd) {
  struct statx stx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &stx) != 0 || !(stx.stx_mask & STATX_BTIME)) return 0;
  return int64_t(stx.stx_btime.tv_sec) * 1000000000 + int64_t(stx.stx_btime.tv_nsec);
}

// What the seal is made over: the document last, so that no path can pass
// for other fields.
std::string sealed(std::string_view stage, const struct stat& st, int fd, const std::string& document) {
  return "vazoduzaz-ave temporary\nmark " + std::string(stage) + "\ninode " + std::to_string(uint64_t(st.st_ino)) +
         "\nborn " + std::to_string(bornOf(fd)) + "\ndocument " + document;
}

}  // namespace

void markTemporary(int fd, const std::string& document, TemporaryStage stage, std::string_view data) {
  std::string mark(1, kStageValue[int(stage)]);
  if (stage != TemporaryStage::Made) mark += hashText(data);
  struct stat st {};
  const std::string key = sealKey();
  if (!key.empty() && ::fstat(fd, &st) == 0) mark += "/" + sealOf(key, sealed(mark, st, fd, document));
  (void)::fsetxattr(fd, kTemporaryAttribute, mark.data(), mark.size(), 0);
}

std::optional<OwnTemporary> ownTemporary(const std::string& path, const std::string& document, size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return std::nullopt;
  char value[kMarkMax + 1];
  const ssize_t got = ::fgetxattr(fd, kTemporaryAttribute, value, sizeof value);
  if (got <= 0) return std::nullopt;
  const std::string_view mark(value, size_t(got));
  const size_t slash = mark.find('/');
  if (slash == std::string_view::npos || mark.size() != slash + 1 + kSealDigits) return std::nullopt;
  const std::string_view stage = mark.substr(0, slash);
  OwnTemporary temp;
  if (stage.size() == 1 && stage[0] == kStageValue[0]) temp.stage = TemporaryStage::Made;
  else if (stage.size() == 1 + kHashDigits && stage[0] == kStageValue[1]) temp.stage = TemporaryStage::Written;
  else if (stage.size() == 1 + kHashDigits && stage[0] == kStageValue[2]) temp.stage = TemporaryStage::Synced;
  else return std::nullopt;
  const std::string key = sealKey();
  if (key.empty() || sealOf(key, sealed(stage, st, fd, document)) != mark.substr(slash + 1)) return std::nullopt;
  temp.id = identityOf(st);
  temp.written = int64_t(st.st_mtim.tv_sec);
  bool more = false;
  if (temp.stage != TemporaryStage::Made && readWhole(fd, maxBytes, temp.bytes, more) && !more &&
      hashText(temp.bytes) == stage.substr(1))
    temp.whole = true;
  else
    temp.bytes.clear();
  return temp;
}

void removeOwnTemporary(const std::string& path, const OwnTemporary& temp) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && identityOf(st).sameFile(temp.id)) ::unlink(path.c_str());
}

}  // namespace platform
