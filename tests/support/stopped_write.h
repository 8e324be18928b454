// A plain write (platform::writeFile) stopped part-way, as a crash, a kill
// or a power cut stops it: run in a process of its own that ends at the
// step asked for, nothing cleaned up.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_steps.h"
#include "platform/safe_file.h"

namespace fakes {

// Writes `bytes` to `file` in a child process, the disk refusing the steps
// `refused`, stopped just before or `after` the write's `step`-th step:
// whether it was stopped there (false: the write has fewer steps).  The
// steps stay refused after.
inline bool writeStopped(const std::string& file, const std::string& bytes,
                         const std::vector<platform::testing::FailAt>& refused, int step, bool after) {
  platform::testing::failSafeWritesAt(refused, EINVAL);
  const pid_t child = ::fork();
  if (child == 0) {
    platform::testing::recordSteps(true);
    platform::testing::stopAtStep(step, after);
    ::_exit(platform::writeFile(file, bytes).ok() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == platform::testing::kStoppedAtStep;
}

// Writes `bytes` to `file`, stopped once its new file is written whole and
// synced, just before the step that would put it at the name: it is left
// hidden beside the name.  The steps are counted on a write of the same
// name, to be made or replaced as `file` is, in the folder `scratch`.
// Whether it was stopped there.
inline bool writeStoppedWhole(const std::string& file, const std::string& bytes, const std::string& scratch) {
  namespace fs = std::filesystem;
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const std::string counted = (fs::path(scratch) / fs::path(file).filename()).string();
  if (fs::exists(file)) platform::writeFile(counted, "there before");
  platform::testing::recordSteps(true);
  (void)platform::writeFile(counted, bytes);
  const std::vector<platform::testing::StepSeen> steps = platform::testing::stepsSeen();
  platform::testing::recordSteps(false);
  fs::remove_all(scratch);
  const auto named = std::find_if(steps.begin(), steps.end(), [](const platform::testing::StepSeen& s) {
    return s.kind == platform::Change::Rename || s.kind == platform::Change::Link;
  });
  if (named == steps.end()) return false;
  return writeStopped(file, bytes, {}, int(named - steps.begin()) + 1, false);
}

}  // namespace fakes
