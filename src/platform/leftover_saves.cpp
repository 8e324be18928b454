#include "platform/leftover_saves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "platform/temporary_mark.h"

namespace platform {

void keepFinishedLeftovers(const std::string& path, size_t maxBytes) {
  std::vector<LeftoverTemporary> finished;
  for (LeftoverTemporary& left : leftoverTemporaries(path, maxBytes))
    if (left.temp.whole && !left.temp.bytes.empty()) finished.push_back(std::move(left));
  if (finished.empty()) return;
  // The oldest first: the newest version is kept last.
  std::sort(finished.begin(), finished.end(), [](const LeftoverTemporary& a, const LeftoverTemporary& b) {
    return std::pair(a.temp.id.modifiedNs, a.path) < std::pair(b.temp.id.modifiedNs, b.path);
  });
  const std::string target = resolvedPath(path);
  for (const LeftoverTemporary& left : finished) {
    const std::string& version = left.temp.bytes;
    const ReadResult document = readFileUpTo(target, maxBytes);
    if (document.status == ReadStatus::Ok && !document.truncated && document.data == version) {
      removeOwnTemporary(left.path, left.temp);
      continue;
    }
    // What the file holds now, so that the version is told from it.
    FileState now;
    if (const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
      now = fileStateOf(fd);
      ::close(fd);
    }
    // Dated when its save wrote it.
    const KeptCopy kept = keepSafetyCopy(target, now, version, CopyKind::WaitingVersion, left.temp.written);
    if (!kept.copy) continue;
    // As a run that has ended leaves it: offered until the user lets it go.
    setSafetyCopyAside(*kept.copy);
    removeOwnTemporary(left.path, left.temp);
  }
}

}  // namespace platform
