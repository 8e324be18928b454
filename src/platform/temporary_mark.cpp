#include "platform/temporary_mark.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <xxhash.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/file_reading.h"

namespace platform {
namespace {
// The mark, and its value at each stage ("1" is what every temporary got
// before the stages were told apart: made).  Written, it is followed by the
// hash of the bytes written, in 16 hexadecimal digits.
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";
constexpr char kStageValue[] = {'1', '2', '3'};
constexpr size_t kHashDigits = 16;
// No document is near this long; a temporary that is goes unread.
constexpr size_t kReadMax = size_t(1) << 30;

std::string hashText(std::string_view bytes) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
  return digits;
}

// The mark's value; empty when there is none.
std::string markOf(const std::string& path) {
  char mark[kHashDigits + 2];
  const ssize_t got = ::lgetxattr(path.c_str(), kTemporaryAttribute, mark, sizeof mark);
  return got > 0 ? std::string(mark, size_t(got)) : std::string();
}

// When the computer last started, in seconds since 1970.
int64_t startedAt() {
  timespec now {}, up {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  ::clock_gettime(CLOCK_BOOTTIME, &up);
  return int64_t(now.tv_sec) - int64_t(up.tv_sec);
}

}  // namespace

void markTemporary(int fd, TemporaryStage stage) {
  (void)::fsetxattr(fd, kTemporaryAttribute, &kStageValue[int(stage)], 1, 0);
}

void markWrittenWhole(int fd, std::string_view data) {
  const std::string mark = kStageValue[int(TemporaryStage::Written)] + hashText(data);
  (void)::fsetxattr(fd, kTemporaryAttribute, mark.data(), mark.size(), 0);
}

std::optional<TemporaryStage> stageOfTemporary(const std::string& path) {
  const std::string mark = markOf(path);
  if (mark.size() == 1 + kHashDigits && mark[0] == kStageValue[int(TemporaryStage::Written)])
    return TemporaryStage::Written;
  if (mark.size() != 1) return std::nullopt;
  for (int stage = 0; stage < 3; ++stage)
    if (mark[0] == kStageValue[stage]) return TemporaryStage(stage);
  return std::nullopt;
}

bool holdsWholeVersion(const std::string& path) {
  const auto stage = stageOfTemporary(path);
  if (stage == TemporaryStage::Synced) return true;
  if (stage != TemporaryStage::Written) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string mark = markOf(path);
  if (mark.size() == 1) {
    // Marked after its last byte was written: its change time is the mark's.
    // A second's leeway for the two clocks read.
    return int64_t(st.st_ctim.tv_sec) > startedAt() + 1;
  }
  const ReadResult bytes = readFileUpTo(path, kReadMax);
  return bytes.status == ReadStatus::Ok && !bytes.truncated && hashText(bytes.data) == mark.substr(1);
}

}  // namespace platform
