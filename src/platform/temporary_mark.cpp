#include "platform/temporary_mark.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>

#include <cstdint>

namespace platform {
namespace {
// The mark, and its value at each stage ("1" is what every temporary got
// before the stages were told apart: made).
constexpr const char* kTemporaryAttribute = "user.vazoduzaz-ave.temporary";
constexpr char kStageValue[] = {'1', '2', '3'};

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

std::optional<TemporaryStage> stageOfTemporary(const std::string& path) {
  char mark[2];
  if (::lgetxattr(path.c_str(), kTemporaryAttribute, mark, sizeof mark) != 1) return std::nullopt;
  for (int stage = 0; stage < 3; ++stage)
    if (mark[0] == kStageValue[stage]) return TemporaryStage(stage);
  return std::nullopt;
}

bool holdsWholeVersion(const std::string& path) {
  const auto stage = stageOfTemporary(path);
  if (stage == TemporaryStage::Synced) return true;
  if (stage != TemporaryStage::Written) return false;
  // Marked after its last byte was written: its change time is the mark's.
  // A second's leeway for the two clocks read.
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && int64_t(st.st_ctim.tv_sec) > startedAt() + 1;
}

}  // namespace platform
