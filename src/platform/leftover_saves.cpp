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
  std::vector<std::string> finished;
  for (const std::string& temp : leftoverTemporaries(path))
    if (holdsWholeVersion(temp)) finished.push_back(temp);
  if (finished.empty()) return;
  // The oldest first: the newest version is kept last.
  auto changed = [](const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? std::pair(int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec))
                                        : std::pair(int64_t(0), int64_t(0));
  };
  std::sort(finished.begin(), finished.end(),
            [&](const std::string& a, const std::string& b) { return changed(a) < changed(b); });
  const std::string target = resolvedPath(path);
  for (const std::string& temp : finished) {
    const ReadResult version = readFileUpTo(temp, maxBytes);
    if (version.status != ReadStatus::Ok || version.truncated || version.data.empty()) continue;
    const ReadResult document = readFileUpTo(target, maxBytes);
    if (document.status == ReadStatus::Ok && !document.truncated && document.data == version.data) {
      ::unlink(temp.c_str());
      continue;
    }
    // What the file holds now, so that the version is told from it.
    FileState now;
    if (const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
      now = fileStateOf(fd);
      ::close(fd);
    }
    // Dated when its save wrote it.
    const KeptCopy kept = keepSafetyCopy(target, now, version.data, CopyKind::WaitingVersion, changed(temp).first);
    if (!kept.copy) continue;
    // As a run that has ended leaves it: offered until the user lets it go.
    setSafetyCopyAside(*kept.copy);
    ::unlink(temp.c_str());
  }
}

}  // namespace platform
